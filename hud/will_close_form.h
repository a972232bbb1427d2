#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

// The disconnect notice window: the reason text and the buttons that fit it.
// For now it keeps what it was asked to show; drawing and the buttons'
// actions come with the main interface.
class TQo_WillCloseForm1 : public TFq_Form {
 public:
  using TFq_Form::SetPicture;

  struct Control {
    bool Visible = false;
  };
  Control TextBox{true};
  std::string Text;    // the text box's text
  Control BackButton;  // back to the server list
  Control ExitButton;
  Control UpdateButton;
  Control ExitButton2;  // the second exit button

  // The window's picture (empty: its own) and the part of it shown, placed
  // at X, Y.
  std::string PictureName;
  int32_t PictureX = 0;
  int32_t PictureY = 0;
  int32_t PictureWidth = 0;
  int32_t PictureHeight = 0;
  void SetPicture(const std::string& Name, int32_t X, int32_t Y, int32_t Width, int32_t Height);

  // Hidden, the notice returns to its normal look: no text (nor the
  // connection's reason text), its own picture, the text box shown.
  void Hide() override;
  // The back button: hidden, the automatic reconnection armed when it
  // applies, back to the server list, the settings window's reconnection
  // state reset.
  void BackToServerList();
  // The exit button: hidden, 100 ms, then the main window closes as its
  // close command does (asking first).
  void ExitGame();
  // The update button: the program starts again, its other copies are asked
  // to close, and the main window closes without asking.
  void RunUpdater();
};

extern TQo_WillCloseForm1* WillCloseForm1;
