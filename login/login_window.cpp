// The login window's account checks, saved accounts and automatic login.
#include "login/login_window.h"

#include <algorithm>

#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/settings.h"

namespace {

constexpr int32_t kNoteMs = 3000;
constexpr int32_t kBoxLength = 12;
constexpr uint8_t kFallbackXorKey = 0xA5;

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

void Wipe(std::string& s) {
  std::fill(s.begin(), s.end(), '\0');
  s.clear();
}

}  // namespace

std::string AccountPrefix() {
  return platform::ClientSettings().Get("login.prefix");
}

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
  return std::all_of(Account.begin(), Account.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

std::string XorText(std::string_view Text, uint8_t Key) {
  if (Key == 0) {
    const int64_t setting = platform::ClientSettings().GetInt("login.xor_key");
    Key = (setting > 0 && setting < 256) ? uint8_t(setting) : kFallbackXorKey;
  }
  std::string out(Text);
  for (char& c : out)
    c = char(uint8_t(c) ^ Key);
  return out;
}

TFq_IDPassored::TFq_IDPassored() {
  ClassTag = "TFq_IDPassored";
  SetPosition(0, 0);
  SetSize(800, 600);
  Movable = false;
  DockingAllowed = false;

  // The boxes and buttons sit on the frame picture drawn at (260, 87).
  AccountBox = new TFq_Editor(this);
  AccountBox->PictureName = "Panel26";
  AccountBox->SetPosition(340, 205);
  AccountBox->SetMaxLength(kBoxLength);
  AccountBox->OnEnter = [this] { AccountBoxEntered(); };

  PasswordBox = new TFq_Editor(this);
  PasswordBox->PictureName = "Panel26";
  PasswordBox->SetPosition(340, 240);
  PasswordBox->SetMaxLength(kBoxLength);
  PasswordBox->Password = true;
  PasswordBox->OnEnter = [this] { LoginClicked(); };

  LoginButton = new TFq_FixedButton(this);
  LoginButton->PictureName = "Btn_Login_L";
  LoginButton->SetPosition(300, 320);
  LoginButton->OnLeftUp = [this] { LoginClicked(); };

  PrevButton = new TFq_FixedButton(this);
  PrevButton->PictureName = "Btn_Prev_L";
  PrevButton->SetPosition(420, 320);
  PrevButton->OnLeftUp = [this] { ResetLogin(); };
}

TFq_IDPassored::~TFq_IDPassored() {
  Wipe(PasswordText);
  Wipe(LastPassword);
  Wipe(ReconnectPassword);
  if (PasswordBox) Wipe(PasswordBox->Text);
}

void TFq_IDPassored::WipePasswordBox() {
  Wipe(PasswordText);
  if (!PasswordBox) return;
  Wipe(PasswordBox->Text);
  PasswordBox->Clear();
}

bool TFq_IDPassored::LoginClicked() {
  AccountText = AccountBox->Text;
  Wipe(PasswordText);
  PasswordText = PasswordBox->Text;
  const bool sent = Login();
  // A refused account is cleared in the box too; the password box keeps its
  // text for another try, so the copy goes.
  if (!sent) {
    AccountBox->SetText(AccountText);
    Wipe(PasswordText);
  }
  return sent;
}

void TFq_IDPassored::AccountBoxEntered() {
  AccountText = AccountBox->Text;
  AccountEntered();
  AccountBox->SetText(AccountText);
}

void TFq_IDPassored::Show() {
  if (SystemForm && SystemForm->ReconnectState == 2) return;
  TFq_Form::Show();
  WipePasswordBox();
  Accounts.Load();
  if (AutoLogin && SystemForm && SystemForm->AutoReconnect != 0) {
    RunAutoLogin();
  } else {
    AccountText.clear();
    AccountBox->Clear();
  }
}

void TFq_IDPassored::Hide() {
  Wipe(LastPassword);
  LastPassword = PasswordText;
  LastAccount = AccountText;
  WipePasswordBox();
  TFq_Form::Hide();
}

void TFq_IDPassored::ShowNote(const std::string& Text, int32_t DurationMs) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(Text, DurationMs, false, false);
}

bool TFq_IDPassored::AccountEntered() {
  const bool ok =
      NamedMode ? IsNamedAccount(AccountText) : CorrectAccount(AccountText, AccountPrefix());
  if (!ok) {
    ShowNote("Wrong account", kNoteMs);
    AccountText.clear();
  }
  return ok;
}

bool TFq_IDPassored::Login() {
  if (!AccountEntered()) return false;
  if (PasswordText.empty()) {
    ShowNote("Enter pass", kNoteMs);
    return false;
  }
  // The request is built from the boxes, so it goes out before Hide wipes them.
  if (FConnect) FConnect->Send(63, NamedMode ? 4 : 1, 0);
  Hide();
  LoginSentTime = double(GetTickCount());
  return true;
}

void TFq_IDPassored::SaveAccounts() {
  if (!SaveAccount || LastAccount.empty()) return;
  Accounts.Add(LastAccount);
  Accounts.Save();
}

void TFq_IDPassored::DeleteAccount(const std::string& Name) {
  Accounts.Remove(Name);
  Accounts.Save();
}

void TFq_IDPassored::AskDeleteAccount(const std::string& Name) {
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "Delete this record: " + Name + "?", true, [this, Name] { DeleteAccount(Name); }, [] {},
      false);
}

bool TFq_IDPassored::RunAutoLogin() {
  if (!AutoLogin || AccountText.empty()) return false;
  if (ReconnectPassword.empty()) {
    // Nothing to log in with: the option goes off, as with a missing file.
    if (SystemForm) SystemForm->AutoReconnect = 0;
    return false;
  }
  if (ReconnectAccount != AccountText) return false;
  PasswordText = ReconnectPassword;
  return Login();
}

void TFq_IDPassored::SetReconnect(const std::string& Account, const std::string& Password) {
  ReconnectAccount = Account;
  Wipe(ReconnectPassword);
  ReconnectPassword = Password;
}

void TFq_IDPassored::ClearReconnect() {
  ReconnectAccount.clear();
  Wipe(ReconnectPassword);
}
