// The login window's account checks, saved accounts and automatic login.
#include "login/login_window.h"

#include <algorithm>
#include <optional>

#include "data/text_helpers.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/web_page_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/combo_box.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "login/program_runner.h"
#include "login/reconnect_store.h"
#include "login/tag_button.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/secret.h"
#include "platform/settings.h"
#include "text/draw_font.h"
#include "text/helpers.h"

namespace {

constexpr int32_t kNoteMs = 3000;
constexpr int32_t kBoxLength = 12;
// Must stay nonzero, since XOR with 0 would leave the text as it is.
constexpr uint8_t kFallbackXorKey = 0xA5;
constexpr uint32_t kAnimFrameMs = 80;
constexpr const char* kPointCardNote =
    "This looks like the serial number of a point card. Apply for a game account on the "
    "official site: 1. go to the game's site; 2. log in the account.";
constexpr const char* kTickedPicture = "btn_Check_1";
constexpr const char* kUntickedPicture = "btn_UnCheck_1";

// Changes ASCII letters only and ignores the locale; other bytes, such as those of multibyte text,
// pass through unchanged.
char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

}  // namespace

std::string AccountPrefix() {
  return platform::ClientSettings().Get("login.prefix");
}

// Works on a copy of the part after the prefix and writes Account only on success, so a refused
// text stays as typed. With prefix "AB", "ab1O5" becomes "ab105": the prefix keeps its typed case.
bool CorrectAccount(std::string& Account, std::string_view Prefix) {
  if (Prefix.empty() || Account.size() <= Prefix.size()) return false;
  for (size_t i = 0; i < Prefix.size(); ++i)
    if (Upper(Account[i]) != Upper(Prefix[i])) return false;
  std::string rest = Account.substr(Prefix.size());
  std::replace_if(
      rest.begin(), rest.end(), [](char c) { return c == 'O' || c == 'o'; }, '0');
  // Digits only, within a signed 32-bit number: the account number field
  // must carry exactly what the box shows.
  int64_t value = 0;
  // Testing the limit after each digit keeps value below 21,474,836,480, so a long run of digits
  // cannot overflow it. Leading zeros pass and are kept: "007" counts as 7 but stays "007".
  for (char c : rest) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    if (value > 2147483647) return false;
  }
  if (value == 0) return false;
  Account = Account.substr(0, Prefix.size()) + rest;
  return true;
}

bool IsNamedAccount(std::string_view Account) {
  if (Account.size() < 4 || Account.size() > 12) return false;
  return !HasNonAlnumChar(Account);
}

std::string XorText(std::string_view Text, uint8_t Key) {
  if (Key == 0) {
    // A setting outside 1 to 255 falls back to kFallbackXorKey. Text coded with Key 0 can be
    // decoded with Key 0 only while this setting gives the same key.
    const int64_t setting = platform::ClientSettings().GetInt("login.xor_key");
    Key = (setting > 0 && setting < 256) ? uint8_t(setting) : kFallbackXorKey;
  }
  std::string out(Text);
  for (char& c : out)
    c = char(uint8_t(c) ^ Key);
  return out;
}

// Builds the children and ties their events to this window's methods. Enter in the password box
// and the login button share LoginClicked, so both take the same checks.
TFq_IDPassored::TFq_IDPassored() {
  ClassTag = "TFq_IDPassored";
  SetPosition(0, 0);
  SetSize(800, 600);
  Movable = false;
  DockingAllowed = false;

  // The boxes and buttons sit on the frame picture drawn at (260, 87).
  // Its size, arrow and list come with its picture (TLoginComboBox).
  AccountBox = new TLoginComboBox(this);
  AccountBox->ClassTag = "IDField";
  AccountBox->PictureName = "Panel26";
  AccountBox->SetPosition(340, 205);
  AccountBox->ReadOnly = false;
  AccountBox->SetMaxLength(kBoxLength);
  AccountBox->OnEnter = [this] { AccountBoxEntered(); };
  AccountBox->List->NarrowHover = true;
  AccountBox->List->OnItemSelect = [this](int32_t Index) { ChooseSavedAccount(Index); };
  AccountBox->List->OnItemRightClick = [this](int32_t Index) {
    std::string name;
    if (AccountBox->List->GetLine(Index, name)) AskDeleteAccount(name);
  };

  PasswordBox = new TLoginBox(this);
  PasswordBox->PictureName = "Panel26";
  PasswordBox->SetPosition(340, 240);
  PasswordBox->SetMaxLength(kBoxLength);
  PasswordBox->Password = true;
  PasswordBox->OnEnter = [this] { LoginClicked(); };

  LoginButton = new TLoginButton(this);
  LoginButton->PictureName = "Btn_Login_L";
  LoginButton->SetPosition(300, 320);
  LoginButton->OnLeftUp = [this] { LoginClicked(); };

  PrevButton = new TLoginButton(this);
  PrevButton->PictureName = "Btn_Prev_L";
  PrevButton->SetPosition(420, 320);
  PrevButton->OnLeftUp = [this] { ResetLogin(); };

  ApplyButton = new TLoginButton(this);
  ApplyButton->PictureName = "Btn_applyID_1";
  ApplyButton->SetPosition(440, 278);
  ApplyButton->OnLeftUp = [this] { OpenApplyPage(); };

  SaveBox = new TLoginButton(this);
  // Starts ticked to match SaveAccount's initial true; ToggleSaveAccount keeps the two in step
  // afterwards.
  SaveBox->SetPicture(kTickedPicture, 364, 281, 16, 16, true, 0, 0, 16, 16);
  SaveBox->OnLeftUp = [this] { ToggleSaveAccount(); };
  // Comes last because it walks the children and uses AccountBox, which must exist by then. Paint
  // shows the controls once the animation ends.
  SetControlsVisible(false);
}

// Goes through every child, so a control added to the window is hidden and shown with the rest.
// The list is hidden after the loop, which may just have shown it.
void TFq_IDPassored::SetControlsVisible(bool On) {
  for (TFq_GrBasic* child : Children)
    child->SetVisible(On);
  // The drop-down opens only on its arrow.
  AccountBox->List->Hide();
}

// Makes Paint play the frames again. Callers also hide the controls, because Paint shows them only
// when a run of the animation ends.
void TFq_IDPassored::RestartAnimation() {
  AnimStart = Now();
  AnimFrame = 0;
  AnimDone = false;
}

void TFq_IDPassored::Paint() {
  if (!Visible) return;
  const auto draw = [this](const char* name, int32_t x, int32_t y) {
    const int32_t picture = PicDB ? PicDB->IndexOfName(name) : -1;
    if (picture >= 0) PicDB->Draw(picture, Left + x, Top + y, true, 0);
  };
  if (!AnimDone) {
    // At most one frame is passed per call, so infrequent painting stretches the animation rather
    // than skipping a picture.
    if (TimePassed(kAnimFrameMs, AnimStart)) {
      ++AnimFrame;
      AnimStart = Now();
    }
    if (AnimFrame < 2) {
      draw(AnimFrame == 0 ? "LoginAnime_01" : "LoginAnime_02", 289, 164);
      return;
    }
    // Reached when AnimFrame becomes 2. The flag makes the controls appear once per run, and the
    // same call goes on to draw the frame picture.
    AnimDone = true;
    SetControlsVisible(true);
  }
  draw("Form_IDPassword_1", 260, 87);
  draw("Icon_SaveAcc", 382, 281);
}

void TFq_IDPassored::ToggleSaveAccount() {
  SaveAccount = !SaveAccount;
  SaveBox->PictureName = SaveAccount ? kTickedPicture : kUntickedPicture;
  // The index goes with the old picture, so it is dropped together with the name.
  SaveBox->PictureIndex = -1;
}

void TFq_IDPassored::LoadAccounts() {
  // Emptied first, since this runs again after each save, deletion and showing and would otherwise
  // repeat the names.
  AccountBox->ClearItems();
  for (const std::string& name : Accounts.Names())
    AccountBox->AddItem(name);
}

void TFq_IDPassored::ChooseSavedAccount(int32_t Index) {
  std::string name;
  // The name is read before the box handles the selection. An index without a line leaves
  // AccountText and the focus alone.
  const bool known = AccountBox->List->GetLine(Index, name);
  AccountBox->ItemSelected(Index);
  if (!known) return;
  AccountText = name;
  if (InputDevice) InputDevice->SetFocusObject(PasswordBox);
}

bool TFq_IDPassored::OpenApplyPage() {
  return Form2().ShowPage("", platform::ClientSettings().Get("login.apply_url"));
}

TFq_IDPassored::~TFq_IDPassored() {
  // Covers the password copies this window holds, including the one in the editor. The base
  // class's destructor runs after this body.
  platform::WipeSecret(PasswordText);
  platform::WipeSecret(LastPassword);
  platform::WipeSecret(ReconnectPassword);
  if (PasswordBox) platform::WipeSecret(PasswordBox->Text);
}

void TFq_IDPassored::WipePasswordBox() {
  platform::WipeSecret(PasswordText);
  if (!PasswordBox) return;
  platform::WipeSecret(PasswordBox->Text);
  PasswordBox->Clear();
}

// Copies the editors' texts into AccountText and PasswordText, which are what Login checks. On
// success Hide has already moved them to LastAccount and LastPassword and wiped the password.
bool TFq_IDPassored::LoginClicked() {
  AccountText = AccountBox->Text;
  platform::WipeSecret(PasswordText);
  PasswordText = PasswordBox->Text;
  const bool sent = Login();
  // A refused account is cleared in the box too; the password box keeps its
  // text for another try, so the copy goes.
  if (!sent) {
    // AccountText is empty after a failed account check, but holds the corrected account when just
    // the password was missing, so "ab1O5" then shows as "ab105".
    AccountBox->SetText(AccountText);
    platform::WipeSecret(PasswordText);
  }
  return sent;
}

void TFq_IDPassored::AccountBoxEntered() {
  AccountText = AccountBox->Text;
  const bool ok = AccountEntered();
  // Written back in both cases: the corrected account on success, an empty box on refusal.
  AccountBox->SetText(AccountText);
  if (ok && InputDevice) InputDevice->SetFocusObject(PasswordBox);
}

void TFq_IDPassored::Show() {
  if (SystemForm && SystemForm->ReconnectState == 2) return;
  TFq_Form::Show();
  if (InputDevice) InputDevice->SetFocusObject(AccountBox);
  // Must precede RunAutoLogin, which fills PasswordText itself; a wipe after it would come too
  // late or destroy the new password.
  WipePasswordBox();
  RestartAnimation();
  SetControlsVisible(false);
  Accounts.Load();
  LoadAccounts();
  if (AutoLogin && SystemForm && SystemForm->AutoReconnect != 0) {
    // Relies on AccountText surviving the last Hide, which does not clear it. When the login goes
    // out, Login hides the window again before Show returns.
    RunAutoLogin();
  } else {
    AccountText.clear();
    AccountBox->Clear();
  }
}

void TFq_IDPassored::Hide() {
  platform::WipeSecret(LastPassword);
  // Has to be copied before WipePasswordBox erases PasswordText. A second Hide in a row replaces
  // LastPassword with the wiped text.
  LastPassword = PasswordText;
  LastAccount = AccountText;
  WipePasswordBox();
  RestartAnimation();
  SetControlsVisible(false);
  TFq_Form::Hide();
}

void TFq_IDPassored::ShowNote(const std::string& Text, int32_t DurationMs) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(Text, DurationMs, false, false);
}

// Shared by Enter in the account box and by Login. In the normal mode CorrectAccount may rewrite
// AccountText, while the named mode only tests it; a refusal empties it in both.
bool TFq_IDPassored::AccountEntered() {
  const bool ok =
      NamedMode ? IsNamedAccount(AccountText) : CorrectAccount(AccountText, AccountPrefix());
  if (!ok) {
    ShowNote("Wrong account", kNoteMs);
    AccountText.clear();
  }
  return ok;
}

bool IsPointCardPrefix(std::string_view Account) {
  if (Account.size() < 2 || !(IsChineseLocale() || IsSimplifiedChinese())) return false;
  const std::string prefix{Upper(Account[0]), Upper(Account[1])};
  const std::string pairs = platform::ClientSettings().Get("login.card_prefixes");
  // Steps over two letters and a separator, whose value is not tested. For "AB,CD" at takes 0 and
  // 3 and stops at 6; the bound keeps a lone last letter from being read as a pair.
  for (size_t at = 0; at + 2 <= pairs.size(); at += 3) {
    if (Upper(pairs[at]) == prefix[0] && Upper(pairs[at + 1]) == prefix[1]) return true;
  }
  return false;
}

std::function<void(bool)> TFq_IDPassored::BeforeLogin;
std::function<void()> TFq_IDPassored::StopMovie;

bool TFq_IDPassored::Login() {
  // Runs before any check, so its resets happen for refused attempts too.
  if (BeforeLogin) BeforeLogin(NamedMode);
  // Tested ahead of AccountEntered, whose refusal would clear the text with the less helpful
  // "Wrong account".
  if (!NamedMode && IsPointCardPrefix(AccountText)) {
    ShowNote(kPointCardNote, kNoteMs);
    AccountText.clear();
    return false;
  }
  if (!AccountEntered()) return false;
  if (PasswordText.empty()) {
    ShowNote("Enter pass", kNoteMs);
    return false;
  }
  // The request is built from the boxes, so it goes out before Hide wipes them.
  if (FConnect) FConnect->Send(63, NamedMode ? 4 : 1, 0);
  Hide();
  // Set after the checks, so a refused attempt leaves the earlier value; ResetLogin puts it back
  // to 0.
  LoginSentTime = double(GetTickCount());
  return true;
}

void TFq_IDPassored::SaveAccounts() {
  // Uses LastAccount, which Hide filled when the login went out, because AccountText may have been
  // cleared since.
  if (!SaveAccount || LastAccount.empty()) return;
  Accounts.Add(LastAccount);
  Accounts.Save();
  LoadAccounts();
}

void TFq_IDPassored::DeleteAccount(const std::string& Name) {
  Accounts.Remove(Name);
  Accounts.Save();
  LoadAccounts();
}

void TFq_IDPassored::AskDeleteAccount(const std::string& Name) {
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "Delete this record: " + Name + "?", true, [this, Name] { DeleteAccount(Name); }, [] {},
      false);
}

// Needs AccountText from the earlier login and a reconnect record for the kept player. A missing
// record switches AutoReconnect off; a record of another account just ends the attempt and leaves
// the option on.
bool TFq_IDPassored::RunAutoLogin() {
  if (!AutoLogin || AccountText.empty()) return false;
  const int64_t key = ReconnectKeyOf(KeptPlayerId());
  if (SelectServerForm) SelectServerForm->ReconnectKey = key;
  std::optional<TReconnectRecord> record = FindReconnectRecord(key);
  if (!record) {
    // Nothing to log in with: the option goes off.
    if (SystemForm) SystemForm->AutoReconnect = 0;
    return false;
  }
  platform::WipeSecret(PasswordText);
  // The comparison is exact, including case, so a password is not sent with an account it was not
  // stored for.
  if (record->Account == AccountText) PasswordText = record->Password;
  platform::WipeSecret(record->Password);
  // An empty password skips Login altogether, so neither BeforeLogin nor the "Enter pass" note
  // runs for an automatic attempt.
  const bool sent = !PasswordText.empty() && Login();
  if (!sent) platform::WipeSecret(PasswordText);
  return sent;
}

void TFq_IDPassored::SetReconnect(const std::string& Account, const std::string& Password) {
  ReconnectAccount = Account;
  // Zeroed before the assignment, which could otherwise release the old buffer with its bytes
  // intact. Password must therefore not refer to ReconnectPassword itself.
  platform::WipeSecret(ReconnectPassword);
  ReconnectPassword = Password;
}

void TFq_IDPassored::ClearReconnect() {
  ReconnectAccount.clear();
  platform::WipeSecret(ReconnectPassword);
}
