#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFq_Button;
class TFq_Editor;

// The disconnect notice window: the reason text and the buttons that fit it.
// Its callers set the text and the buttons' visibility below; each drawing
// (and each showing) passes them on to the window's own controls.
class TQo_WillCloseForm1 : public TFq_Form {
 public:
  using TFq_Form::SetPicture;

  TQo_WillCloseForm1();

  struct Control {
    bool Visible = false;
  };
  Control TextBox{true};
  std::string Text;          // the text box's text
  Control BackButton{true};  // back to the server list
  Control ExitButton{true};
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
  void Show() override;
  // Draws the notice; with the automatic reconnection on it goes straight
  // back to the server list instead of waiting for a click.
  void PaintTree(TFq_HInputDevice& Device) override;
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

  // The controls that draw the state above.
  TFq_Editor* TextEditor = nullptr;
  TFq_Button* BackBtn = nullptr;
  TFq_Button* UpdateBtn = nullptr;
  TFq_Button* ExitBtn = nullptr;
  TFq_Button* OverBtn = nullptr;

 private:
  // Passes the text, the picture and the buttons' visibility to the
  // controls.
  void ApplyState();
  bool AutoReturnApplies() const;
  std::string shownPicture_;  // the picture last given to the panel
};

extern TQo_WillCloseForm1* WillCloseForm1;
