#pragma once
#include <cstdint>
#include <string>

// The message panel every box of the game is. For now it keeps what it was
// asked to show; drawing, wrapping and closing come with the toolkit's boxes.
class TFq_ShortMsgPanel {
 public:
  virtual ~TFq_ShortMsgPanel() = default;
  // Shows Text for DurationMs (0: until closed), modal or not.
  virtual void ShowMessage(const std::string& Text, int32_t DurationMs, bool Modal,
                           bool IndentWrapped);
  bool Visible = false;
  std::string Text;
  int32_t DurationMs = 0;
  bool Modal = false;
};

// The dialogue and message box.
class TFq_TalkMsgFormPlus : public TFq_ShortMsgPanel {};

// Confirmations and questions of every subsystem.
extern TFq_TalkMsgFormPlus* MsgBox;
