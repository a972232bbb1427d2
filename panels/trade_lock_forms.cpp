/*
 * Runs the trade lock's settings, change-code and remove-lock windows and the messages between
 * them and the server. A window checks the player's input, then calls FConnect->Send with a
 * message number; the builder registered for that number takes the body from the window's fields,
 * so these must still be filled when it runs. Replies reach the Rev methods through the handlers
 * registered at the end. SecurityLockSet and SecurityUnlocked of LocalPlayer decide which actions
 * are open, and Enabled of the settings window gates the showing of all three windows.
 */
#include "panels/trade_lock_forms.h"

#include <string>

#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "panels/trade_code_forms.h"
#include "platform/registration.h"
#include "platform/secret.h"
#include "player/player.h"

// Each window's destructor resets its own pointer, and the code below tests these for null before
// using them, so a window may be missing at any time.
TExchangeLockForm* ExchangeLockForm = nullptr;
TExchangeLockChangForm* ExchangeLockChangForm = nullptr;
TExchangeLockCancelForm* ExchangeLockCancelForm = nullptr;

namespace {

constexpr const char* kBoxOn = "btn_Check_1";
constexpr const char* kBoxOff = "btn_UnCheck_1";
constexpr const char* kOpenLockFirst = "Open the lock first";

// Creates the control under Parent. The forms keep plain pointers to what this returns, and their
// destructors here do not delete them.
template <class T>
T* NewLockControl(TFq_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                  int32_t H) {
  auto* control = new T(Parent);
  control->SetPicture(Picture, X, Y, W, H, true, 0, 0, W, H);
  return control;
}

// Passes the control's present Left and Top back in, so a new picture keeps its place even when
// the size changes, as when the lock icon goes from 14x16 to 14x18.
void RepictureLockControl(TFq_GrBasic* Control, const std::string& Picture, int32_t W, int32_t H) {
  if (Control) Control->SetPicture(Picture, Control->Left, Control->Top, W, H, true, 0, 0, W, H);
}

void ToggleLockWindow(TFq_FixedForm* Window) {
  if (Window) Window->Toggle();
}

// Without a LocalPlayer the code counts as not set, and LockOpen likewise counts as closed, so the
// buttons fall back to offering a new code.
bool LockCodeSet() {
  return LocalPlayer && LocalPlayer->SecurityLockSet != 0;
}

bool LockOpen() {
  return LocalPlayer && LocalPlayer->SecurityUnlocked != 0;
}

// The change and remove windows depend on this too: they refuse to show, and hide after painting,
// once the settings window is gone or disabled.
bool LockWindowEnabled() {
  return ExchangeLockForm && ExchangeLockForm->Enabled == 1;
}

// Counts bytes with both ends included: 6 and 10 pass, 5 and 11 do not. The code field already
// stops input at 10, but a code that is too short has to be caught here.
bool CodeLengthOk(const std::string& Code) {
  return Code.size() >= 6 && Code.size() <= 10;
}

// Folds only a to z, so "abc123" equals "ABC123", while any other byte must match exactly. The
// result does not depend on the locale.
bool SameIgnoringCase(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    char a = A[i], b = B[i];
    if (a >= 'a' && a <= 'z') a = char(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = char(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// Gives a window its corner cross, its Close button and its OK button; the cross and Close share
// one hook. The cross is 17 wide and starts at Width - 23, which leaves a margin of 6: for a width
// of 440 it covers 417 to 434.
void AddCloseButtons(TFq_FixedForm* Form, int32_t Width, int32_t BottomY, int32_t OkX,
                     int32_t CloseX, TFq_FixedButton::Hook Close, TFq_FixedButton::Hook Ok) {
  auto* top = NewLockControl<TFq_FixedButton>(Form, "Btn_Close_S_1", Width - 23, 6, 17, 17);
  top->CloseSound = true;
  top->OnLeftUp = Close;
  auto* close = NewLockControl<TFq_FixedButton>(Form, "Btn_Close_2", CloseX, BottomY, 67, 25);
  close->CloseSound = true;
  close->OnLeftUp = Close;
  NewLockControl<TFq_FixedButton>(Form, "Btn_OK_2", OkX, BottomY, 67, 25)->OnLeftUp = Ok;
}

}  // namespace

// The maximum of 10 matches the upper bound in CodeLengthOk; change the two together.
TFq_Editor* NewSecurityCodeField(TFq_GrBasic* Parent, int32_t X, int32_t Y) {
  TFq_Editor* field = NewTextField(Parent, X, Y, 103, 12);
  field->ClassTag = "IDField";  // typed and pasted letters become capitals
  field->SetInputFilter(2);
  field->SetMaxLength(10);
  field->Password = true;
  field->AllowPaste = true;
  return field;
}

// Emptying a std::string may leave its old characters in the buffer, so the text is wiped while it
// is still there and cleared afterwards.
void WipeSecurityCodeField(TFq_Editor* Field) {
  if (!Field) return;
  platform::WipeSecret(Field->Text);
  Field->Clear();
}

bool TradeLockFeatureOn() {
  return LockWindowEnabled();
}

// ---------------------------------------------------------------------------
// The settings window.

TExchangeLockForm::TExchangeLockForm() {
  ClassTag = "TExchangeLockForm";
  SetPicture("Form_ExchangeLock", 307, 154, 186, 292, true, 0, 0, 186, 292);
  CloseTopButton = NewLockControl<TFq_FixedButton>(this, "Btn_Close_S_1", 163, 6, 17, 17);
  CloseTopButton->CloseSound = true;
  CloseTopButton->OnLeftUp = [this] { CloseAsked(); };
  LockIcon = NewLockControl<TFq_panel>(this, "Icon_Savelock", 144, 7, 14, 16);
  LockIcon->SetHint("Security lock: locked");
  LockIcon->Visible = false;
  LockIcon->OnLeftUp = [this] { OpenUnlock(); };
  // Boxes count from 1 and entry 0 of the arrays stays unused. The rows are 18 apart, so boxes 1
  // to 4 sit at 40, 58, 76 and 94. Tag carries the box number into the shared click hook.
  for (int32_t box = 1; box <= 4; ++box) {
    auto* button = NewLockControl<TFq_FixedButton>(this, kBoxOff, 24, 40 + 18 * (box - 1), 16, 16);
    button->Tag = box;
    button->OnLeftUpTag = [this](int32_t No) { ToggleBox(No); };
    BoxButtons[size_t(box)] = button;
  }
  // These two buttons and UnlockGrey occupy the same rectangle; RefreshButtons leaves exactly one
  // of the three visible. The change and remove buttons are paired with their grey pictures in the
  // same way.
  UnlockButton = NewLockControl<TFq_FixedButton>(this, "Btn_STUnLock", 29, 128, 127, 25);
  UnlockButton->OnLeftUp = [this] { OpenUnlock(); };
  SetCodeButton = NewLockControl<TFq_FixedButton>(this, "Btn_STSetPwd", 29, 128, 127, 25);
  SetCodeButton->OnLeftUp = [this] { OpenSetCode(); };
  UnlockGrey = NewLockControl<TFq_panel>(this, "Btn_STUnLock_g", 29, 128, 127, 25);
  ChangeButton = NewLockControl<TFq_FixedButton>(this, "Btn_ExchangeLockChang", 29, 160, 127, 25);
  ChangeButton->OnLeftUp = [this] { OpenChangeCode(); };
  ChangeGrey = NewLockControl<TFq_panel>(this, "Btn_ExcLockChg_g", 29, 160, 127, 25);
  RemoveButton = NewLockControl<TFq_FixedButton>(this, "Btn_ExchangeLockDel", 29, 192, 127, 25);
  RemoveButton->OnLeftUp = [this] { OpenRemoveLock(); };
  RemoveGrey = NewLockControl<TFq_panel>(this, "Btn_ExcLockDel_g", 29, 192, 127, 25);
  OkButton = NewLockControl<TFq_FixedButton>(this, "Btn_OK_2", 20, 256, 67, 25);
  OkButton->OnLeftUp = [this] { SaveSettings(); };
  CloseButton = NewLockControl<TFq_FixedButton>(this, "Btn_Close_2", 99, 256, 67, 25);
  CloseButton->CloseSound = true;
  CloseButton->OnLeftUp = [this] { CloseAsked(); };
  // Has to come after the creation of the buttons and grey panels, because RefreshButtons uses
  // them without null tests.
  RefreshButtons();
  Visible = false;
}

// Compares with this first, so destroying an older window does not reset a pointer that already
// names its successor.
TExchangeLockForm::~TExchangeLockForm() {
  if (ExchangeLockForm == this) ExchangeLockForm = nullptr;
}

// Sends 94/16 with the single byte 1. RequestText must be set before Send because
// BuildLockSettings copies the body from it; saving uses the same message with byte 2 and the
// flags.
void TExchangeLockForm::Show() {
  if (Enabled == 0) return;
  TFq_FixedForm::Show();
  RequestText = std::string(1, '\x01');
  if (FConnect) FConnect->Send(94, 16, 0);
}

// Reads the player's lock state again at each paint, so a change made by a reply shows without
// anyone notifying this window. A window whose feature was switched off while open closes itself
// here.
void TExchangeLockForm::Paint() {
  RefreshButtons();
  RefreshIcon();
  TFq_FixedForm::Paint();
  if (Enabled == 0) Hide();
}

void TExchangeLockForm::ShowBoxPictures() {
  for (size_t box = 1; box <= 4; ++box)
    RepictureLockControl(BoxButtons[box], Boxes[box] ? kBoxOn : kBoxOff, 16, 16);
}

// Boxes holds 0 or 1, so 1 minus the value flips it. With all four ticked, clicking box 2 first
// gives 1, 0, 1, 1 and then clears box 4, leaving 1, 0, 1, 0. Clearing box 4 itself leaves the
// other three ticked, and ticking the first three one by one does not tick box 4.
void TExchangeLockForm::ToggleBox(int32_t Box) {
  if (Box < 1 || Box > 4) return;
  const size_t n = size_t(Box);
  Boxes[n] = uint8_t(1 - Boxes[n]);
  // Box 4 stands for all kinds: clearing another box clears it, ticking it
  // ticks all.
  if (n <= 3 && Boxes[4] == 1) Boxes[4] = 0;
  if (Boxes[4] == 1) Boxes = {0, 1, 1, 1, 1};
  ShowBoxPictures();
}

// Box 1 is kind 1, box 3 is kind 5, box 4 is flag 9, and box 2 covers kinds 2, 3, 4, 6 and 7
// together. With only box 2 ticked the flags 1 to 9 become 0,1,1,1,0,1,1,0,0. On the way back kind
// 2 alone speaks for the whole group.
void TExchangeLockForm::MapBoxes(int32_t Direction) {
  if (Direction == 1) {
    const uint8_t items = Boxes[2] != 0 ? 1 : 0;
    KindFlags = {0, Boxes[1], items, items, items, Boxes[3], items, items, 0, Boxes[4]};
  } else if (Direction == 2) {
    Boxes = {0, KindFlags[1], KindFlags[2], KindFlags[5], KindFlags[9]};
  }
}

// KindFlags holds the last settings received or sent, and Boxes what the player sees, so a
// difference means unsaved clicks. It compares the same four flags that MapBoxes(2) reads.
bool TExchangeLockForm::BoxesSaved() const {
  return Boxes[1] == KindFlags[1] && Boxes[2] == KindFlags[2] && Boxes[3] == KindFlags[5] &&
         Boxes[4] == KindFlags[9];
}

// Clears both sides together; clearing one alone would make BoxesSaved report unsaved changes.
void TExchangeLockForm::ClearBoxes() {
  Boxes = {};
  KindFlags = {};
  ShowBoxPictures();
}

// Unchanged boxes just close the window. Otherwise the lock must be open: a closed lock leads to
// the unlock window, and a lock without a code to the window that sets one. In both of these cases
// the clicks stay in Boxes, so the player can press OK again afterwards.
void TExchangeLockForm::SaveSettings() {
  if (BoxesSaved()) {
    Hide();
    return;
  }
  if (LockOpen()) {
    MapBoxes(1);
    // The body is byte 2 followed by flags 1 to 9 as raw 0 or 1 bytes, ten bytes in all.
    // MapBoxes(1) has to run first, since the loop reads KindFlags.
    RequestText = std::string(1, '\x02');
    for (size_t k = 1; k <= 9; ++k)
      RequestText.push_back(char(KindFlags[k]));
    // The window stays open until the server confirms (104/14 kind 2).
    if (FConnect) FConnect->Send(94, 16, 0);
  } else if (LockCodeSet()) {
    ShowTimedMessage("Enter unlock password to change settings", 2'500);
    if (SaveTradeUnLockForm) SaveTradeUnLockForm->Show();
  } else {
    ShowTimedMessage(kOpenLockFirst, 2'500);
    ToggleLockWindow(SaveTradePassSetForm);
  }
}

// Asks before dropping unsaved clicks. Hiding does not restore Boxes; they are overwritten when
// the next 104/13 arrives.
void TExchangeLockForm::CloseAsked() {
  if (BoxesSaved()) {
    Hide();
    return;
  }
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "Closing will not save the changes. Are you sure to close?", true, [this] { Hide(); }, [] {},
      false);
}

void TExchangeLockForm::OpenSetCode() {
  ToggleLockWindow(SaveTradePassSetForm);
}

// An open lock needs no code, so the player is only told that it closes again at the next login.
// The lock icon and the unlock button both lead here.
void TExchangeLockForm::OpenUnlock() {
  if (LocalPlayer && LocalPlayer->SecurityUnlocked == 1) {
    ShowTimedMessage("Unlocked! But will be locked upon next login", 1'500);
    return;
  }
  ToggleLockWindow(SaveTradeUnLockForm);
}

// Without a code there is nothing to change, so the player is sent to the window that sets the
// first one.
void TExchangeLockForm::OpenChangeCode() {
  if (LockCodeSet()) {
    if (ExchangeLockChangForm) ExchangeLockChangForm->Show();
    return;
  }
  ShowTimedMessage(kOpenLockFirst, 2'500);
  ToggleLockWindow(SaveTradePassSetForm);
}

void TExchangeLockForm::OpenRemoveLock() {
  if (LockCodeSet()) {
    if (ExchangeLockCancelForm) ExchangeLockCancelForm->Show();
    return;
  }
  ShowTimedMessage(kOpenLockFirst, 1'500);
}

// Shows one control per place. No code: set-code button, change and remove grey. Code set and lock
// closed: unlock button, change and remove active. Code set and lock open: the grey unlock picture
// instead of the button.
void TExchangeLockForm::RefreshButtons() {
  const bool set = LockCodeSet();
  const bool open = LockOpen();
  SetCodeButton->Visible = !set;
  UnlockButton->Visible = set && !open;
  UnlockGrey->Visible = set && open;
  ChangeButton->Visible = set;
  ChangeGrey->Visible = !set;
  RemoveButton->Visible = set;
  RemoveGrey->Visible = !set;
}

// ShownOpen remembers which picture is loaded, so SetPicture runs on a change of state and not at
// every paint. Its initial 0 matches the locked picture loaded by the constructor.
void TExchangeLockForm::RefreshIcon() {
  const uint8_t open = LockOpen() ? 1 : 0;
  if (open != ShownOpen) {
    ShownOpen = open;
    if (open) {
      RepictureLockControl(LockIcon, "Icon_UnSavelock", 14, 18);
      LockIcon->SetHint("Security lock: unlocked");
    } else {
      RepictureLockControl(LockIcon, "Icon_Savelock", 14, 16);
      LockIcon->SetHint("Security lock: locked");
    }
  }
  LockIcon->Visible = Enabled == 1 && LockCodeSet();
}

// Byte 0 is skipped; bytes 1 and 2 form a mask, low byte first, where bit k - 1 stands for flag k.
// Bytes 0x13 and 0x01 give mask 0x0113, so flags 1, 2, 5 and 9 are set and all four boxes appear
// ticked. Unsaved clicks are overwritten. LocalPlayer receives kinds 1 to 7, without the unused
// flag 8 and the box flag 9.
void TExchangeLockForm::RevLockedKinds(std::string_view Payload) {
  // A short mask counts its missing bytes as 0.
  const uint8_t low = Payload.size() > 1 ? uint8_t(Payload[1]) : 0;
  const uint8_t high = Payload.size() > 2 ? uint8_t(Payload[2]) : 0;
  const uint16_t mask = uint16_t(low | (high << 8));
  for (size_t k = 1; k <= 9; ++k)
    KindFlags[k] = uint8_t((mask >> (k - 1)) & 1);
  MapBoxes(2);
  ShowBoxPictures();
  if (LocalPlayer)
    for (size_t k = 1; k <= 7; ++k)
      LocalPlayer->LockedKinds[k] = KindFlags[k];
}

// The first byte picks the notice. Kind 2 confirms a save and closes the window that SaveSettings
// left open. Kind 3 switches the feature: 1 turns it on, while another value or a missing byte
// turns it off. It also shows or hides the button in SystemForm, and open lock windows then close
// at their next paint.
void TExchangeLockForm::RevLockStatus(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t kind = r.u8();
  switch (kind) {
    case 1:
      if (r.u8() == 2) ShowTimedMessage("Player trade locked", 2'000);
      break;
    case 2:
      ShowTimedMessage("Setting complete", 2'000);
      Hide();
      break;
    case 3: {
      const uint8_t value = r.atEnd() ? 0 : r.u8();
      Enabled = value == 1 ? 1 : 0;
      if (SystemForm && SystemForm->ExchangeLockButton) {
        TFq_FixedButton* button = SystemForm->ExchangeLockButton;
        button->Visible = Enabled == 1;
        if (Enabled == 1) RepictureLockControl(button, "Btn_ExchangeLockSet", 88, 25);
      }
      break;
    }
    case 4:
      ShowTimedMessage(kOpenLockFirst, 2'000);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// The change-code window.

TExchangeLockChangForm::TExchangeLockChangForm() {
  ClassTag = "TExchangeLockChangForm";
  SetPicture("Form_ExchangeLockChang", 180, 150, 440, 300, true, 0, 0, 440, 300);
  AddCloseButtons(
      this, 440, 262, 142, 231, [this] { Hide(); }, [this] { Submit(); });
  // Fields 1 to 3 are the current code, the new code and its repetition, in rows 29 apart at 90,
  // 119 and 148. Tag tells FocusField which one was clicked.
  for (int32_t i = 1; i <= 3; ++i) {
    TFq_Editor* field = NewSecurityCodeField(this, 200, 90 + 29 * (i - 1));
    field->Tag = i;
    field->OnTab = [this] { FocusNext(); };
    field->OnLeftUpTag = [this](int32_t No) { FocusField(No); };
    Fields[size_t(i)] = field;
  }
  Visible = false;
}

TExchangeLockChangForm::~TExchangeLockChangForm() {
  // The derived destructor body runs before that of the base class, so the codes are wiped before
  // the form's own teardown begins.
  WipeFields();
  if (ExchangeLockChangForm == this) ExchangeLockChangForm = nullptr;
}

void TExchangeLockChangForm::WipeFields() {
  for (size_t i = 1; i <= 3; ++i)
    WipeSecurityCodeField(Fields[i]);
}

// Starts with empty fields on each opening. When the feature is off it returns before touching
// anything.
void TExchangeLockChangForm::Show() {
  if (!LockWindowEnabled()) return;
  TFq_FixedForm::Show();
  WipeFields();
}

void TExchangeLockChangForm::Hide() {
  TFq_FixedForm::Hide();
  // Codes never wait in a hidden window.
  WipeFields();
}

void TExchangeLockChangForm::Paint() {
  TFq_FixedForm::Paint();
  if (!LockWindowEnabled()) Hide();
}

// The tests run from empty fields to length to comparison, so the player gets the first message
// that applies. The codes stay in the fields after Send because BuildChangeCode reads them there;
// Hide wipes them.
void TExchangeLockChangForm::Submit() {
  const std::string& current = Fields[1]->Text;
  const std::string& fresh = Fields[2]->Text;
  const std::string& again = Fields[3]->Text;
  const char* refusal = nullptr;
  if (current.empty())
    refusal = "Enter the code";
  else if (fresh.empty())
    refusal = "Enter new security code";
  else if (again.empty())
    refusal = "Repeat the code";
  else if (!CodeLengthOk(current) || !CodeLengthOk(fresh) || !CodeLengthOk(again))
    refusal = "Enter 6-10 letters or numbers";
  else if (!SameIgnoringCase(fresh, again))
    refusal = "Com. code and Repeat code doesn't match";
  else if (SameIgnoringCase(current, fresh))
    refusal = "New code is same";
  if (refusal) {
    ShowTimedMessage(refusal, 1'500);
    return;
  }
  if (FConnect) FConnect->Send(35, 7, 0);
}

// Tab goes round fields 1, 2, 3 and back to 1. The initial 0 makes the first Tab land on field 1.
void TExchangeLockChangForm::FocusNext() {
  FocusIndex = FocusIndex >= 3 ? 1 : uint8_t(FocusIndex + 1);
  if (InputDevice) InputDevice->SetFocusObject(Fields[FocusIndex]);
}

// The range test keeps a wrong tag out of Fields, and storing the number lets the next Tab
// continue from the clicked field.
void TExchangeLockChangForm::FocusField(int32_t No) {
  if (No < 1 || No > 3) return;
  FocusIndex = uint8_t(No);
  if (InputDevice) InputDevice->SetFocusObject(Fields[FocusIndex]);
}

// Result 0 closes the window and thereby wipes the codes. After a refusal the window stays open
// with its fields filled, so the player can correct one entry.
void TExchangeLockChangForm::RevChangeResult(uint8_t Result) {
  if (Result == 0) {
    ShowTimedMessage("Code changed!", 1'500);
    Hide();
  } else if (Result == 6 || Result == 7) {
    ShowTimedMessage("Code shouldn't match with password", 1'500);
  } else {
    ShowTimedMessage("Wrong pass", 1'500);
  }
}

// ---------------------------------------------------------------------------
// The remove-lock window.

TExchangeLockCancelForm::TExchangeLockCancelForm() {
  ClassTag = "TExchangeLockCancelForm";
  SetPicture("Form_ExchangeLockCancel", 277, 224, 245, 151, true, 0, 0, 245, 151);
  AddCloseButtons(
      this, 245, 114, 40, 138, [this] { Hide(); }, [this] { Submit(); });
  Field = NewSecurityCodeField(this, 90, 70);
  Visible = false;
}

TExchangeLockCancelForm::~TExchangeLockCancelForm() {
  WipeField();
  if (ExchangeLockCancelForm == this) ExchangeLockCancelForm = nullptr;
}

void TExchangeLockCancelForm::WipeField() {
  WipeSecurityCodeField(Field);
}

void TExchangeLockCancelForm::Show() {
  if (!LockWindowEnabled()) return;
  TFq_FixedForm::Show();
  WipeField();
}

void TExchangeLockCancelForm::Hide() {
  TFq_FixedForm::Hide();
  WipeField();
}

void TExchangeLockCancelForm::Paint() {
  TFq_FixedForm::Paint();
  if (!LockWindowEnabled()) Hide();
}

// Checks the code locally, then asks. The code has to stay in the field while the question is
// open, since SendRemove starts the message whose builder reads it. Answering no goes to
// CancelRemove, which hides the window and wipes the field.
void TExchangeLockCancelForm::Submit() {
  const std::string& code = Field->Text;
  if (code.empty()) {
    ShowTimedMessage("Enter the code", 1'500);
    return;
  }
  if (!CodeLengthOk(code)) {
    ShowTimedMessage("Enter 6-10 letters or numbers", 1'500);
    return;
  }
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "Disabling the lock may risk your account security. Are you sure to disable?", true,
      [this] { SendRemove(); }, [this] { CancelRemove(); }, false);
}

void TExchangeLockCancelForm::SendRemove() {
  if (FConnect) FConnect->Send(35, 8, 0);
}

void TExchangeLockCancelForm::CancelRemove() {
  Hide();
}

// A refusal leaves the window open for another try. Success also resets the player's lock state
// and locked kinds here, so that RefreshButtons and the settings boxes show an account without a
// lock at once.
void TExchangeLockCancelForm::RevRemoveResult(uint8_t Result) {
  if (Result != 0) {
    ShowTimedMessage("Wrong pass", 1'500);
    return;
  }
  ShowTimedMessage("Lock removed", 1'500);
  Hide();
  if (LocalPlayer) {
    LocalPlayer->SecurityLockSet = 0;
    LocalPlayer->SecurityUnlocked = 0;
    for (size_t k = 1; k <= 7; ++k)
      LocalPlayer->LockedKinds[k] = 0;
  }
  if (ExchangeLockForm) ExchangeLockForm->ClearBoxes();
}

// ---------------------------------------------------------------------------
// Messages.

namespace {

constexpr const char* kTradeLockOwner = "trade lock";

// Returns a reference, so the missing-field case needs a string that outlives the call; hence the
// static one.
const std::string& LockFieldText(TFq_Editor* Field) {
  static const std::string empty;
  return Field ? Field->Text : empty;
}

// Takes the body from RequestText, whose first byte tells a query from a save. Without the window
// it adds no body.
void BuildLockSettings(uint8_t, uint32_t, net::BodyList& out) {
  if (!ExchangeLockForm) return;
  net::Body body(94, 16);
  body.bytes(ExchangeLockForm->RequestText);
  out.add(body);
}

// Sends the code once, from the second field, which holds the repetition. The four builders that
// carry a code pass true to add, unlike the settings message.
void BuildSetCode(uint8_t, uint32_t, net::BodyList& out) {
  if (!SaveTradePassSetForm) return;
  net::Body body(35, 5);
  body.pstr(LockFieldText(SaveTradePassSetForm->Editors[2]));
  out.add(body, true);
}

void BuildUnlock(uint8_t, uint32_t, net::BodyList& out) {
  if (!SaveTradeUnLockForm) return;
  net::Body body(35, 6);
  body.pstr(LockFieldText(SaveTradeUnLockForm->Editor));
  out.add(body, true);
}

// Sends the current and the new code; the repetition in field 3 serves the check in Submit and is
// not sent.
void BuildChangeCode(uint8_t, uint32_t, net::BodyList& out) {
  if (!ExchangeLockChangForm) return;
  net::Body body(35, 7);
  body.pstr(LockFieldText(ExchangeLockChangForm->Fields[1]))
      .pstr(LockFieldText(ExchangeLockChangForm->Fields[2]));
  out.add(body, true);
}

void BuildRemoveLock(uint8_t, uint32_t, net::BodyList& out) {
  if (!ExchangeLockCancelForm) return;
  net::Body body(35, 8);
  body.pstr(LockFieldText(ExchangeLockCancelForm->Field));
  out.add(body, true);
}

// One reply number serves four requests: sub-code 1 answers setting, 2 unlocking, 3 changing and 4
// removing the code. The result goes to the matching window if it exists; other sub-codes are
// ignored.
void RevCodeResult(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t sub = r.u8();
  const uint8_t result = r.atEnd() ? 0 : r.u8();
  switch (sub) {
    case 1:
    case 2:
      if (sub == 1 && SaveTradePassSetForm) SaveTradePassSetForm->RevSetCode(result);
      if (sub == 2 && SaveTradeUnLockForm) SaveTradeUnLockForm->RevUnlock(result);
      break;
    case 3:
      if (ExchangeLockChangForm) ExchangeLockChangForm->RevChangeResult(result);
      break;
    case 4:
      if (ExchangeLockCancelForm) ExchangeLockCancelForm->RevRemoveResult(result);
      break;
    default:
      break;
  }
}

}  // namespace

void RegisterTradeLockMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(94, 16, BuildLockSettings, kTradeLockOwner);
  Builders.on(35, 5, BuildSetCode, kTradeLockOwner);
  Builders.on(35, 6, BuildUnlock, kTradeLockOwner);
  Builders.on(35, 7, BuildChangeCode, kTradeLockOwner);
  Builders.on(35, 8, BuildRemoveLock, kTradeLockOwner);
  Handlers.on(
      104, 13,
      [](std::string_view p) {
        if (ExchangeLockForm) ExchangeLockForm->RevLockedKinds(p);
      },
      kTradeLockOwner);
  Handlers.on(
      104, 14,
      [](std::string_view p) {
        if (ExchangeLockForm) ExchangeLockForm->RevLockStatus(p);
      },
      kTradeLockOwner);
  Handlers.on(35, 5, RevCodeResult, kTradeLockOwner);
}

// Runs ClearBoxes as a named step, so boxes and flags from an earlier session do not linger until
// the server sends new ones.
void RegisterTradeLockSteps(registration::StepRegistry& Entry) {
  Entry.Register("TradeLockForm", [] {
    if (ExchangeLockForm) ExchangeLockForm->ClearBoxes();
  });
}
