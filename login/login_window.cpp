// The login window's account checks, saved accounts and automatic login.
#include "login/login_window.h"

#include <algorithm>

#include "gui/boxes/talk_msg_form.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/settings.h"

namespace {

constexpr int32_t kNoteMs = 3000;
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

void TFq_IDPassored::Show() {
  if (SystemForm && SystemForm->ReconnectState == 2) return;
  Visible = true;
  Wipe(PasswordText);
  Accounts.Load();
  if (AutoLogin && SystemForm && SystemForm->AutoReconnect != 0) {
    RunAutoLogin();
  } else {
    AccountText.clear();
  }
}

void TFq_IDPassored::Hide() {
  Wipe(LastPassword);
  LastPassword = PasswordText;
  LastAccount = AccountText;
  Wipe(PasswordText);
  Visible = false;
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
  if (!SaveAccount) return;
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
