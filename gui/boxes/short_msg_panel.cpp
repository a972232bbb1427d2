#include "gui/boxes/short_msg_panel.h"

TFq_TalkMsgFormPlus* MsgBox = nullptr;

void TFq_ShortMsgPanel::ShowMessage(const std::string& text, int32_t durationMs, bool modal,
                                    bool indentWrapped) {
  (void)indentWrapped;
  Text = text;
  DurationMs = durationMs;
  Modal = modal;
  Visible = true;
}
