/*
 * Runs two windows for the security code: one sets a new code, entered twice, and one opens the
 * lock with it. Both check the entry locally, send a request and stay open until the reply comes
 * in through RevSetCode or RevUnlock. Success updates the lock flags of LocalPlayer and hides the
 * window; failure leaves it open for another try. Hiding or destroying a window wipes its fields,
 * so other code must read an entered code before that.
 */
#include "panels/trade_code_forms.h"

#include <string>
#include <utility>

#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "net/connect.h"
#include "panels/trade_lock_forms.h"
#include "player/player.h"

TRz_SaveTradePassSetForm* SaveTradePassSetForm = nullptr;
TRz_SaveTradeUnLockForm* SaveTradeUnLockForm = nullptr;

namespace {

constexpr const char* kCodeLengthText = "Enter 6-10 letters or numbers";

// Both ends count: 6 and 10 characters pass, 5 and 11 do not. Only the length is looked at, in
// bytes.
bool CodeFieldLengthOk(const TFq_Editor* Field) {
  return Field->Text.size() >= 6 && Field->Text.size() <= 10;
}

bool SameCodeIgnoringCase(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    char a = A[i], b = B[i];
    // Only the letters a to z are folded, by hand and so without regard to the locale; other bytes
    // must match exactly. "Abc123" and "aBC123" count as equal.
    if (a >= 'a' && a <= 'z') a = char(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = char(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// The close and cancel buttons only hide the form, and through Hide they also wipe the code. The
// handlers keep the plain form pointer, so the form must live as long as its buttons.
void AddCodeWindowButtons(TFq_FixedForm* Form, int32_t CloseX, int32_t ButtonsY, int32_t OkX,
                          int32_t CancelX, TFq_GrBasic::Hook Ok) {
  auto* close = new TFq_FixedButton(Form);
  close->SetPicture("Btn_Close_S_1", CloseX, 23, 17, 17, true, 0, 0, 17, 17);
  close->SetHint("Turn off");
  close->CloseSound = true;
  close->OnLeftUp = [Form] { Form->Hide(); };
  auto* cancel = new TFq_FixedButton(Form);
  cancel->SetPicture("Btn_Close_2", CancelX, ButtonsY, 67, 25, true, 0, 0, 67, 25);
  cancel->CloseSound = true;
  cancel->OnLeftUp = [Form] { Form->Hide(); };
  auto* ok = new TFq_FixedButton(Form);
  ok->SetPicture("Btn_OK_2", OkX, ButtonsY, 67, 25, true, 0, 0, 67, 25);
  ok->OnLeftUp = std::move(Ok);
}

}  // namespace

// ---------------------------------------------------------------------------
// Setting the code.

TRz_SaveTradePassSetForm::TRz_SaveTradePassSetForm() {
  ClassTag = "TRz_SaveTradePassSetForm";
  SetPicture("Form_STSetPwd", 180, 150, 440, 300, true, 0, 0, 440, 300);
  AddCodeWindowButtons(this, 417, 271, 142, 223, [this] { Submit(); });
  for (int32_t i = 1; i <= 2; ++i) {
    // The fields stand at heights 138 and 168. The tag is the number that EditorClicked gets back,
    // and it equals the index in Editors, whose entry 0 is not used here.
    TFq_Editor* editor = NewSecurityCodeField(this, 92, 138 + 30 * (i - 1));
    editor->Tag = i;
    editor->OnEnter = [this] { EnterPressed(); };
    editor->OnTab = [this] { TabPressed(); };
    editor->OnLeftUpTag = [this](int32_t No) { EditorClicked(No); };
    Editors[size_t(i)] = editor;
  }
  Visible = false;
}

TRz_SaveTradePassSetForm::~TRz_SaveTradePassSetForm() {
  WipeSecurityCodeField(Editors[1]);
  WipeSecurityCodeField(Editors[2]);
  // The global pointer is cleared only if it still names this window, so destroying an older one
  // does not drop its successor.
  if (SaveTradePassSetForm == this) SaveTradePassSetForm = nullptr;
}

void TRz_SaveTradePassSetForm::FocusCurrent() {
  // CurrentEditor is checked because it serves as an index right after.
  if (InputDevice && CurrentEditor >= 1 && CurrentEditor <= 2)
    InputDevice->SetFocusObject(Editors[CurrentEditor]);
}

void TRz_SaveTradePassSetForm::Show() {
  TFq_FixedForm::Show();
  // Opening starts at the first field, wherever the cursor was when the window was last closed.
  CurrentEditor = 1;
  FocusCurrent();
}

void TRz_SaveTradePassSetForm::Hide() {
  TFq_FixedForm::Hide();
  // A code never stays in a hidden window.
  WipeSecurityCodeField(Editors[1]);
  WipeSecurityCodeField(Editors[2]);
}

void TRz_SaveTradePassSetForm::Submit() {
  // The checks run from the plainest to the finest and the first that fails gives the message. Two
  // equal codes of five characters are refused for their length, and the comparison is made only
  // when both lengths fit.
  const char* refusal = nullptr;
  if (Editors[1]->Text.empty())
    refusal = "Enter new security code";
  else if (Editors[2]->Text.empty())
    refusal = "Repeat the code";
  else if (!CodeFieldLengthOk(Editors[1]) || !CodeFieldLengthOk(Editors[2]))
    refusal = kCodeLengthText;
  else if (!SameCodeIgnoringCase(Editors[1]->Text, Editors[2]->Text))
    refusal = "Com. code and Repeat code doesn't match";
  if (refusal) {
    ShowTimedMessage(refusal, 1'500);
    return;
  }
  // The window stays open until the reply.
  if (FConnect) FConnect->Send(35, 5, 0);
}

void TRz_SaveTradePassSetForm::EnterPressed() {
  // In the first field Enter moves on to the second. In the second the number would become 3, so
  // it is put back to 2 and the code is submitted; the focus is set in both cases, also after a
  // refusal.
  if (++CurrentEditor > 2) {
    CurrentEditor = 2;
    Submit();
  }
  FocusCurrent();
}

void TRz_SaveTradePassSetForm::TabPressed() {
  // Tab goes round: 1 to 2 and 2 back to 1, without submitting.
  CurrentEditor = CurrentEditor >= 2 ? 1 : uint8_t(CurrentEditor + 1);
  FocusCurrent();
}

void TRz_SaveTradePassSetForm::EditorClicked(int32_t No) {
  if (No < 1 || No > 2) return;
  CurrentEditor = uint8_t(No);
  FocusCurrent();
}

void TRz_SaveTradePassSetForm::RevSetCode(uint8_t Result) {
  if (Result == 0) {
    if (LocalPlayer) {
      // Both flags are set: a code now exists, and this session counts as unlocked, so the player
      // need not enter the code just chosen.
      LocalPlayer->SecurityLockSet = 1;
      LocalPlayer->SecurityUnlocked = 1;
    }
    ShowTimedMessage("Set lock pass success", 3'000);
    if (TalkMsgForm) {
      TalkMsgForm->AddMessage(0, "Set lock success, activates next login", 0, 255, 0);
      TalkMsgForm->AddMessage(0, "Go to System -> Security Lock to block items", 0, 255, 0);
    }
    Hide();
  } else if (Result == 3 || Result == 4) {
    ShowTimedMessage("Code shouldn't match with password", 1'500);
  } else {
    ShowTimedMessage("Set lock password failed", 1'500);
  }
}

// ---------------------------------------------------------------------------
// Opening the lock.

TRz_SaveTradeUnLockForm::TRz_SaveTradeUnLockForm() {
  ClassTag = "TRz_SaveTradeUnLockForm";
  SetPicture("Form_STUnLock", 277, 231, 245, 138, true, 0, 0, 245, 138);
  AddCodeWindowButtons(this, 223, 109, 51, 132, [this] { Submit(); });
  Editor = NewSecurityCodeField(this, 92, 62);
  Editor->OnEnter = [this] { Submit(); };
  // With a single field no number is needed, so the click goes straight to FocusEditor.
  Editor->OnLeftUp = [this] { FocusEditor(); };
  Visible = false;
}

TRz_SaveTradeUnLockForm::~TRz_SaveTradeUnLockForm() {
  WipeSecurityCodeField(Editor);
  if (SaveTradeUnLockForm == this) SaveTradeUnLockForm = nullptr;
}

void TRz_SaveTradeUnLockForm::FocusEditor() {
  if (InputDevice) InputDevice->SetFocusObject(Editor);
}

void TRz_SaveTradeUnLockForm::Show() {
  TFq_FixedForm::Show();
  FocusEditor();
}

void TRz_SaveTradeUnLockForm::Hide() {
  TFq_FixedForm::Hide();
  WipeSecurityCodeField(Editor);
}

void TRz_SaveTradeUnLockForm::Submit() {
  // A wrong length is refused without sending anything; the text stays and the field gets the
  // focus back.
  if (!CodeFieldLengthOk(Editor)) {
    ShowTimedMessage(kCodeLengthText, 1'500);
    FocusEditor();
    return;
  }
  if (FConnect) FConnect->Send(35, 6, 0);
}

void TRz_SaveTradeUnLockForm::RevUnlock(uint8_t Result) {
  // Here 1 means success, while RevSetCode takes 0 for it. Other values are treated as a wrong
  // code.
  if (Result == 1) {
    if (LocalPlayer) LocalPlayer->SecurityUnlocked = 1;
    ShowTimedMessage("Unlocked", 1'500);
    Hide();
    return;
  }
  ShowTimedMessage("Wrong pass", 1'500);
  // The failed code is removed and the field focused, so the next try starts empty. On success
  // Hide does the wiping.
  WipeSecurityCodeField(Editor);
  FocusEditor();
}
