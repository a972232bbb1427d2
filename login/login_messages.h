#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Major 63, the account half of the login road: the login request (account,
// password, client version and the masked size of the item table file), the
// character list, the choice of a character, leaving the account and the
// test account's password.
void RegisterLoginMessages(net::Dispatcher& handlers, net::Composer& builders);

// The client version every login request carries.
constexpr uint16_t kClientVersion = 1163;

// What the login road keeps of the account besides the local player's id
// and account number.
struct TLoginAccount {
  std::string AccountName;  // the account text the last login sent
  std::string AccountText;  // the server's account text (63/3)
  // Overwritten with a placeholder when a login goes out; never sent.
  std::string RememberedPassword;
  // The slot a reconnect enters with once the character list arrives.
  uint8_t ReconnectSlot = 0;
  // The new password of the test-account window (63/101); its window wipes
  // it on hide.
  std::string TestAccountPassword;
};
TLoginAccount& LoginAccount();
// Wipes every secret of the login road and empties the record.
void ResetLoginAccount();

// The placeholder put over the remembered password when a login goes out.
inline constexpr std::string_view kRememberedPasswordPlaceholder = "000000";

// The mask byte of a login request, 0 to 254; random unless a test sets it.
using MaskSource = std::function<uint8_t()>;
void SetLoginMaskSource(MaskSource source);

// The account number formed by the account text from its third character
// on, read as a decimal number; 0 when that is not one.
uint32_t AccountNumberOf(std::string_view accountText);
// The item file check: the decimal size of the item table file, each byte
// XORed with Mask; empty when the size is unknown.
std::string ItemFileCheck(int64_t itemFileSize, uint8_t mask);
