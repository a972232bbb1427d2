#include "login/test_account_windows.h"

#include "data/text_helpers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "login/login_messages.h"
#include "login/login_windows.h"
#include "login/tag_button.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/secret.h"
#include "platform/singletons.h"
#include "player/player.h"
#include "text/chinese.h"

TPhoneLockForm* PhoneLockForm = nullptr;
THv_CBAccChangePass* CBAccChangePass = nullptr;
[[maybe_unused]] const bool kTrackedPhoneLockForm =
    platform::TrackSingleton("PhoneLockForm", PhoneLockForm);
[[maybe_unused]] const bool kTrackedCBAccChangePass =
    platform::TrackSingleton("CBAccChangePass", CBAccChangePass);

namespace {

constexpr uint8_t kAccountMajor = 63;
// Where the page picture goes; everything else is placed from it.
constexpr int32_t kWindowLeft = 202;
constexpr int32_t kWindowTop = 133;

void SendRequest(uint8_t minor, uint32_t arg) {
  if (FConnect) FConnect->Send(kAccountMajor, minor, arg);
}

}  // namespace

TPasswordRefusal CheckTestAccountPassword(std::string_view Password, std::string_view Again) {
  if (HasNonAlnumChar(Password)) return {"Incorrect pass", 3'000};
  if (Password != Again) return {"Pass not match", 2'000};
  if (Password.size() < 4) return {"Password below 4 ch", 2'000};
  if (Password.size() > 12) return {"Password exceed 12 chars", 2'000};
  return {};
}

TPasswordRefusal CheckSecondPasswordRules(std::string_view Password, std::string_view Again,
                                          std::string_view AccountPassword) {
  if (HasNonAlnumChar(Password)) return {"Incorrect pass", 3'000};
  if (Password != Again) return {"Pass not match", 2'000};
  if (Password.size() <= 5) return {"Pass below 6 chars", 2'000};
  if (Password.size() >= 11) return {"Pass exceeds 10 char", 2'000};
  if (Password == AccountPassword) return {"Can't use same pass", 2'000};
  return {};
}

// ---- the phone lock ----

TPhoneLockForm::TPhoneLockForm() {
  ClassTag = "TPhoneLockForm";
  PictureName = "Form_PhoneLock";
}

void TPhoneLockForm::RevPhoneLock(std::string_view Body) {
  const uint8_t value = net::Reader(Body).u8();
  if (value == 0) {
    Hide();
  } else if (value == 1) {
    Show();
  } else if (value == 2) {
    PhoneLockMark = true;
  }
}

void TPhoneLockForm::PaintTree(TFq_HInputDevice& Device) {
  if (Visible) SetActive(true);
  TFq_FixedForm::PaintTree(Device);
}

// ---- the test account's password ----

THv_CBAccChangePass::THv_CBAccChangePass() {
  ClassTag = "THv_CBAccChangePass";
  PictureName = "Form_CBChgPass";
  SetPosition(kWindowLeft, kWindowTop);
  Movable = false;
  DockingAllowed = false;

  for (size_t i = 0; i < Boxes.size(); ++i) {
    auto* box = new TLoginBox(this);
    box->PictureName = "Panel26";
    // Boxes 1 and 3 share a place, as do 2 and 4: one page shows at a time.
    box->SetPosition(310 - kWindowLeft, 240 - kWindowTop + int32_t(i % 2) * 32);
    box->Password = true;
    box->SetInputFilter(2);
    box->OnEnter = [this] { EnterPressed(); };
    Boxes[i] = box;
  }

  OkButton = new TLoginButton(this);
  OkButton->PictureName = "Btn_ok_1";
  OkButton->SetPosition(325 - kWindowLeft, 445 - kWindowTop);
  CancelButton = new TLoginButton(this);
  CancelButton->PictureName = "Btn_Cancel_1";
  CancelButton->SetPosition(432 - kWindowLeft, 445 - kWindowTop);
  ShowPasswordPage();
}

THv_CBAccChangePass::~THv_CBAccChangePass() {
  for (TFq_Editor* box : Boxes)
    if (box) platform::WipeSecret(box->Text);
  platform::WipeSecret(NewPassword);
}

void THv_CBAccChangePass::RevTestAccount(std::string_view Body) {
  std::string name = net::Reader(Body).pstr();
  if (name.empty()) return;
  TestAccount = std::move(name);
  ShowPasswordPage();
  Show();
  if (IDPassoredForm) IDPassoredForm->LoginSentTime = 0;
}

void THv_CBAccChangePass::ShowPasswordPage() {
  PasswordPage = true;
  PictureName = "Form_CBChgPass";
  PictureIndex = -1;
  Boxes[0]->Visible = Boxes[1]->Visible = true;
  Boxes[2]->Visible = Boxes[3]->Visible = false;
  OkButton->OnLeftUp = [this] { ConfirmPassword(); };
  CancelButton->OnLeftUp = [this] { Cancel(); };
}

void THv_CBAccChangePass::ShowSecondPasswordPage() {
  PasswordPage = false;
  PictureName = "Form_CBChgDark";
  PictureIndex = -1;
  Boxes[0]->Visible = Boxes[1]->Visible = false;
  Boxes[2]->Visible = Boxes[3]->Visible = true;
}

void THv_CBAccChangePass::Notify(const TPasswordRefusal& Refusal) {
  ShowTimedMessage(Refusal.Text, Refusal.DurationMs);
}

void THv_CBAccChangePass::ConfirmPassword() {
  const TPasswordRefusal refusal = CheckTestAccountPassword(Boxes[0]->Text, Boxes[1]->Text);
  if (!refusal.Passed()) {
    Notify(refusal);
    return;
  }
  // The request's builder reads the password from the account record; it
  // leaves there as soon as the body is built.
  std::string& outgoing = LoginAccount().TestAccountPassword;
  outgoing = Boxes[0]->Text;
  SendRequest(101, 0);
  platform::WipeSecret(outgoing);
  platform::WipeSecret(NewPassword);
  NewPassword = Boxes[0]->Text;
  keepNewPassword_ = true;
  Hide();
  keepNewPassword_ = false;
}

bool THv_CBAccChangePass::CheckSecondPassword() {
  const TPasswordRefusal refusal =
      CheckSecondPasswordRules(Boxes[2]->Text, Boxes[3]->Text, LoginAccount().RememberedPassword);
  if (refusal.Passed()) return true;
  Notify(refusal);
  return false;
}

void THv_CBAccChangePass::Cancel() {
  if (CancelSent) return;
  CancelSent = true;
  SendRequest(102, 0);
}

void THv_CBAccChangePass::RevPasswordSet(std::string_view Body) {
  const uint32_t number = net::Reader(Body).u32();
  if (IDPassoredForm) {
    IDPassoredForm->AccountText = TestAccount;
    IDPassoredForm->LoginSentTime = 0;
  }
  if (LocalPlayer) LocalPlayer->AccountNumber = number;
  std::string& remembered = LoginAccount().RememberedPassword;
  platform::WipeSecret(remembered);
  remembered = NewPassword.substr(0, 10);
  platform::WipeSecret(NewPassword);
  SendRequest(2, 1);
  if (SelectCharacterForm) SelectCharacterForm->CharacterListBody.clear();
  Hide();
}

void THv_CBAccChangePass::RevRefused(const std::string& Text) {
  if (LocalPlayer) {
    LocalPlayer->Id = 0;
    LocalPlayer->AccountNumber = 0;
  }
  platform::WipeSecret(NewPassword);
  Hide();
  if (IDPassoredForm) IDPassoredForm->Show();
  ShowTimedMessage(Text, 2'000);
}

void THv_CBAccChangePass::FocusBox(int32_t Index) {
  FocusIndex = Index;
  if (Index < 1 || !InputDevice) return;
  InputDevice->SetFocusObject(Boxes[size_t((PasswordPage ? 0 : 2) + Index - 1)]);
}

void THv_CBAccChangePass::EnterPressed() {
  if (FocusIndex >= 2) {
    FocusIndex = 0;
    return;
  }
  FocusBox(FocusIndex + 1);
}

void THv_CBAccChangePass::Paint() {
  TFq_Form::Paint();
  // Each text on one line: the wrap width reaches the screen's edge.
  Tju_Chinese::DrawText(250, 190, 0, 0xFFFFFF, 0, 800 - 250, 16, "CB test account:" + TestAccount);
  Tju_Chinese::DrawText(250, 210, 0, 0xFFFFFF, 0, 800 - 250, 16, "Set a pass");
  Tju_Chinese::DrawText(240, 405, 0, 0xFFFFFF, 0, 800 - 240, 16,
                        "Note: account will be deleted after CB event");
}

void THv_CBAccChangePass::Hide() {
  for (TFq_Editor* box : Boxes) {
    platform::WipeSecret(box->Text);
    box->Clear();
  }
  if (!keepNewPassword_) platform::WipeSecret(NewPassword);
  CancelSent = false;
  FocusIndex = 0;
  TFq_Form::Hide();
}
