/*
 * Offers copy and cancel buttons for one chat line. Before the buttons are used, the caller sets
 * Line and FromWorldLog and places them with MoveTo; CopyLine then finds the matching log and puts
 * the line's text on the clipboard. Two globals may point to instances, and the destructor clears
 * whichever one names it.
 */
#include "hud/chat_copy_form.h"

#include <string>

#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/chat_window.h"
#include "platform/clipboard.h"

TTalkForm* TalkCopyForm = nullptr;
TTalkForm* DetachedTalkCopyForm = nullptr;

namespace {

// The list the chosen line was taken from: the detached window's logs hold
// the same lines while that window is open.
TFq_CharMsg* SourceList(bool World) {
  // Decided when copy is clicked, not when the line was chosen.
  const bool detached = Form6 && Form6->Visible;
  TTalkMsgForm* log = nullptr;
  if (detached) {
    log = World ? DetachedWorldMsgForm : DetachedTalkMsgForm;
  } else {
    log = World ? static_cast<TTalkMsgForm*>(WorldMsgForm) : TalkMsgForm;
  }
  // A log window that does not exist yields null, which CopyLine takes as nothing to copy.
  return log ? log->ChatList : nullptr;
}

}  // namespace

TTalkForm::~TTalkForm() {
  if (TalkCopyForm == this) TalkCopyForm = nullptr;
  if (DetachedTalkCopyForm == this) DetachedTalkCopyForm = nullptr;
}

TTalkForm::TTalkForm() {
  ClassTag = "TTalkForm";
  CopyButton = new TFq_FixedButton(this);
  CopyButton->SetPicture("Btn_Copy", 100, 475, ButtonWidth, ButtonHeight, true, 0, 0, ButtonWidth,
                         ButtonHeight);
  CopyButton->OnLeftUp = [this] { CopyLine(); };
  CancelButton = new TFq_FixedButton(this);
  CancelButton->SetPicture("Btn_Cancel_4", 100, 500, ButtonWidth, ButtonHeight, true, 0, 0,
                           ButtonWidth, ButtonHeight);
  CancelButton->OnLeftUp = [this] { Cancel(); };
  Visible = false;
}

// Setting the picture again is what moves a button. For X = 40 and Y = 300, both stand at left 50,
// copy at top 250 and cancel at 275, ending at 300. The sums use 64 bits so that extreme
// coordinates do not overflow them.
void TTalkForm::MoveTo(int32_t X, int32_t Y) {
  const int64_t left = int64_t(X) + 10;
  const int64_t copyTop = int64_t(Y) - 2 * int64_t(ButtonHeight);
  const int64_t cancelTop = int64_t(Y) - ButtonHeight;
  CopyButton->SetPicture("Btn_Copy", int32_t(left), int32_t(copyTop), ButtonWidth, ButtonHeight,
                         true, 0, 0, ButtonWidth, ButtonHeight);
  CancelButton->SetPicture("Btn_Cancel_4", int32_t(left), int32_t(cancelTop), ButtonWidth,
                           ButtonHeight, true, 0, 0, ButtonWidth, ButtonHeight);
}

void TTalkForm::CopyLine() {
  platform::Clipboard& clipboard = platform::CurrentClipboard();
  // Emptied first, so when no list is found the clipboard ends up empty instead of holding older
  // text.
  clipboard.SetText({});
  if (TFq_CharMsg* list = SourceList(FromWorldLog)) clipboard.SetText(list->GetMessageText(Line));
  Hide();
}

void TTalkForm::Cancel() {
  Hide();
}

void TTalkForm::Hide() {
  TFq_FixedForm::Hide();
}
