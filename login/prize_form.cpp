/*
 * Carries one prize claim from the server's opening message to its answer. RevOpen stores the kind
 * and shows the form, EnterPressed walks the player from account to password, and Submit sends
 * message 21 with the kind as its minor number, for which BuildClaim reads the two editors
 * directly. The kind therefore has to be set before Submit, and the editors must still hold their
 * texts when the body is built. RevPrizeResult then closes the form or leaves it open for another
 * try.
 */
#include "login/prize_form.h"

#include <charconv>

#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "login/tag_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/secret.h"
#include "platform/settings.h"
#include "platform/singletons.h"

TGy_IdAndPwForm* IdAndPwForm = nullptr;
[[maybe_unused]] const bool kTrackedIdAndPwForm =
    platform::TrackSingleton("IdAndPwForm", IdAndPwForm);

namespace {

constexpr const char* kPrizeOwner = "event-prize form";
constexpr const char* kPrizeResultOwner = "event announcements (sub-code 7: event-prize form)";
constexpr int32_t kPrizeNoteMs = 1'500;

void Note(const char* Text) {
  ShowTimedMessage(Text, kPrizeNoteMs);
}

// The account prefix every game account begins with (a setting).
bool HasPrefix(const std::string& Account) {
  const std::string prefix = platform::ClientSettings().Get("login.prefix");
  // The empty test matters when the setting is empty too: an empty prefix matches every other
  // account, but an empty account is still refused.
  return !Account.empty() && Account.size() >= prefix.size() &&
         Account.compare(0, prefix.size(), prefix) == 0;
}

// With a prefix of "ev", "ev12" passes, while "ev" alone and "ev1x" fail: at least one digit must
// follow, and nothing but digits.
bool PrefixAndNumber(const std::string& Account) {
  if (!HasPrefix(Account)) return false;
  const size_t from = platform::ClientSettings().Get("login.prefix").size();
  if (Account.size() <= from) return false;
  for (size_t i = from; i < Account.size(); ++i)
    if (Account[i] < '0' || Account[i] > '9') return false;
  return true;
}

void Wipe(TFq_Editor* Editor) {
  if (!Editor) return;
  // The characters are overwritten before Clear, while the editor's text still holds them.
  platform::WipeSecret(Editor->Text);
  Editor->Clear();
}

// pstr account, pstr password; nothing without the form.
void BuildClaim(uint8_t minor, uint32_t, net::BodyList& out) {
  if (!IdAndPwForm) return;
  net::Body body(21, minor);
  body.pstr(IdAndPwForm->AccountEditor->Text).pstr(IdAndPwForm->PasswordEditor->Text);
  out.add(body, true);
}

}  // namespace

TGy_IdAndPwForm::TGy_IdAndPwForm() {
  ClassTag = "TGy_IdAndPwForm";
  PictureName = "Form_CBFill";
  SetSize(313, 227);
  // Both editors come from this lambda and differ only in place, tag and masking. The tag is also
  // the InputStep value a click sets, so 1 and 2 must agree with the steps in EnterPressed.
  const auto editor = [this](int32_t Top, int32_t Tag, bool Masked) {
    auto* box = new TLoginBox(this);
    box->SetPosition(150, Top);
    box->SetSize(136, 12);
    box->SetInputFilter(2);
    box->SetMaxLength(16);
    box->Password = Masked;
    box->Tag = Tag;
    box->OnEnter = [this] { EnterPressed(); };
    box->OnTab = [this] { EnterPressed(); };
    box->OnLeftUpTag = [this](int32_t T) { SetFocusStep(T); };
    return box;
  };
  AccountEditor = editor(92, 1, false);
  PasswordEditor = editor(136, 2, true);
  OkButton = new TLoginButton(this);
  OkButton->PictureName = "Btn_Ok_s";
  OkButton->SetPosition(86, 198);
  OkButton->SetSize(67, 25);
  OkButton->OnLeftUp = [this] { Submit(); };
  auto* cancel = new TLoginButton(this);
  cancel->PictureName = "Btn_Cancel_s";
  cancel->SetPosition(166, 195);
  cancel->SetSize(67, 25);
  cancel->OnLeftUp = [this] { Hide(); };
  auto* close = new TLoginButton(this);
  close->PictureName = "Btn_Close_s_1";
  close->SetPosition(291, 23);
  close->SetSize(17, 17);
  close->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

TGy_IdAndPwForm::~TGy_IdAndPwForm() {
  if (AccountEditor) platform::WipeSecret(AccountEditor->Text);
  if (PasswordEditor) platform::WipeSecret(PasswordEditor->Text);
}

void TGy_IdAndPwForm::ClearFields() {
  Wipe(AccountEditor);
  Wipe(PasswordEditor);
}

void TGy_IdAndPwForm::Show() {
  // 313 and 227 repeat the size set in the constructor. On an 800 by 600 screen the form lands at
  // 243, 186; the signed casts keep the result right if the screen is smaller than the form.
  SetPosition((int32_t(ScreenWidth) - 313) / 2, (int32_t(ScreenHeight) - 227) / 2);
  TFq_FixedForm::Show();
  ClearFields();
}

void TGy_IdAndPwForm::Hide() {
  // Another account's password is not left in a hidden window.
  ClearFields();
  TFq_FixedForm::Hide();
}

void TGy_IdAndPwForm::SetFocusStep(int32_t Step) {
  InputStep = uint8_t(Step);
}

void TGy_IdAndPwForm::EnterPressed() {
  // Kinds 3 and 4 skip these checks and move on whatever was typed; Submit's own tests still apply
  // to them.
  if (PrizeKind == 1 || PrizeKind == 2) {
    if (InputStep == 1 && !PrefixAndNumber(AccountEditor->Text)) {
      Note("Wrong account");
      Wipe(AccountEditor);
      return;
    }
    if (InputStep == 2) {
      // Lengths 4 to 12 go through. The editor itself takes up to 16, so 13 to 16 can be typed and
      // are refused here.
      const size_t n = PasswordEditor->Text.size();
      const char* refusal = n == 0   ? "Enter pass"
                            : n <= 3 ? "Pass too short"
                            : n > 12 ? "Password exceed 12 chars"
                                     : nullptr;
      if (refusal) {
        Note(refusal);
        Wipe(PasswordEditor);
        return;
      }
    }
  }
  // The step moves only after its field has passed, so a refused field keeps its step and the next
  // Enter tests it again.
  ++InputStep;
  if (InputStep == 1 && InputDevice) InputDevice->SetFocusObject(AccountEditor);
  if (InputStep == 2 && InputDevice) InputDevice->SetFocusObject(PasswordEditor);
  if (InputStep == 3) Submit();
}

void TGy_IdAndPwForm::Submit() {
  // Kind 0, the value before RevOpen has run, sends nothing; the range matches the kinds that are
  // given a builder below.
  if (PrizeKind < 1 || PrizeKind > 4) return;
  if (!HasPrefix(AccountEditor->Text)) {
    Note("Wrong account");
    Wipe(AccountEditor);
    return;
  }
  if (PasswordEditor->Text.empty()) {
    Note("Enter pass");
    Wipe(PasswordEditor);
    return;
  }
  // The form is not hidden here, since BuildClaim takes the texts from its editors and a refusal
  // lets the player correct them.
  if (FConnect) FConnect->Send(21, PrizeKind, 0);
}

void TGy_IdAndPwForm::SetPrizeKind(uint8_t Kind) {
  PrizeKind = Kind;
}

void TGy_IdAndPwForm::RevOpen(std::string_view Payload) {
  SetPrizeKind(net::Reader(Payload).u8());
  Show();
}

void TGy_IdAndPwForm::RevPrizeResult(std::string_view Payload) {
  net::Reader r(Payload);
  r.u8();  // the sub-code
  static constexpr const char* kTexts[6] = {nullptr,           "CB event incomplete",
                                            "Redeemed prizes", "Wrong account",
                                            "Wrong pass",      "Account not listed for reward"};
  const uint8_t result = r.u8();
  // Stops values past the end of the six-entry table before one is used as an index.
  if (result > 5) return;
  if (kTexts[result]) Note(kTexts[result]);
  // 0, 1 and 2 end the claim, 0 without a message; 3 to 5 are refusals and keep the form and its
  // texts.
  if (result <= 2) Hide();
}

void RegisterPrizeFormMessages(net::Dispatcher& handlers, net::Composer& builders) {
  for (uint8_t kind = 1; kind <= 4; ++kind)
    builders.on(21, kind, BuildClaim, kPrizeOwner);
  handlers.on(
      21, 1,
      [](std::string_view payload) {
        if (IdAndPwForm) IdAndPwForm->RevOpen(payload);
      },
      kPrizeOwner);
  handlers.on(
      21, 3, [](std::string_view) { Note("Incorrect passw"); }, kPrizeOwner);
  // The payload still starts with the sub-code that selected this handler, which is why
  // RevPrizeResult reads one byte before the result.
  handlers.onSub(
      20, 55, 7,
      [](std::string_view payload) {
        if (IdAndPwForm) IdAndPwForm->RevPrizeResult(payload);
      },
      kPrizeResultOwner);
}
