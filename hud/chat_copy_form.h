#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

// The two buttons a right click on a chat line's name offers: "copy" puts
// the whole message of that line on the clipboard, "cancel" closes them.
class TTalkForm : public TFq_FixedForm {
 public:
  TTalkForm();
  ~TTalkForm() override;

  TFq_FixedButton* CopyButton = nullptr;  // children, owned by the window
  TFq_FixedButton* CancelButton = nullptr;
  int32_t Line = 0;
  int32_t ButtonWidth = 56;
  int32_t ButtonHeight = 25;
  bool FromWorldLog = false;

  void SetLine(int32_t Index) { Line = Index; }
  // The buttons stand one above the other, ending at Y.
  void MoveTo(int32_t X, int32_t Y);
  void CopyLine();
  void Cancel();
  void Hide() override;
};

extern TTalkForm* TalkCopyForm;
// The second instance, a window of the detachable chat window.
extern TTalkForm* DetachedTalkCopyForm;
