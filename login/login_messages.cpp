/*
 * Builds the major 63 requests for login, slot choice, leaving and the test account, and routes
 * the server's answers. The two login builders take their texts from IDPassoredForm, reset the
 * account record through PrepareLogin and end with the item file check. Answers go to the
 * character list, the test account window, the local player or the shared LoginAccount record. A
 * character list that arrives during a reconnection also enters the game with the slot kept in
 * that record.
 */
#include "login/login_messages.h"

#include <algorithm>
#include <random>

#include "data/item_table.h"
#include "data/map_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "login/test_account_windows.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/secret.h"
#include "player/player.h"

namespace {

constexpr const char* kLoginOwner = "login messages";
constexpr uint8_t kLoginMajor = 63;
constexpr uint8_t kReconnecting = 2;

// Empty until SetLoginMaskSource fills it; being a local static, it exists from its first use,
// whatever the start-up order.
MaskSource& MaskSlot() {
  static MaskSource source;
  return source;
}

uint8_t NextMask() {
  if (MaskSlot()) return MaskSlot()();
  static std::mt19937 engine{std::random_device{}()};
  // Draws 0..254, so 255 never comes from here. The distribution works on int because the standard
  // does not allow it on a byte type.
  return uint8_t(std::uniform_int_distribution<int>(0, 254)(engine));
}

// A length byte where the field is at most 255 bytes long.
uint8_t LengthByte(std::string_view text) {
  // 255 bytes still pass; 256 raise, where a plain cast would wrap to 0.
  if (text.size() > 255) throw net::RangeError("field longer than 255 bytes");
  return uint8_t(text.size());
}

// The local player as a login leaves it before the request is built.
void PrepareLogin(const std::string& account) {
  // Zeroed so that no earlier login's number survives. BuildLogin sets the new number itself;
  // after a named login it comes with the server's 63/2.
  if (LocalPlayer) LocalPlayer->AccountNumber = 0;
  TLoginAccount& record = LoginAccount();
  // Wiped before the assignment, which alone could leave the tail of a longer password in the
  // buffer.
  platform::WipeSecret(record.RememberedPassword);
  record.RememberedPassword.assign(kRememberedPasswordPlaceholder);
  record.AccountName = account;
}

void AddItemCheck(net::Body& body) {
  const uint8_t mask = NextMask();
  const std::string check = ItemFileCheck(ItemFileSize, mask);
  // The length goes first, then the mask, then the masked digits. With no known file size the
  // length is 0 and the mask still follows.
  body.u8(uint8_t(check.size())).u8(mask).bytes(check);
}

void BuildLogin(uint8_t, uint32_t, net::BodyList& out) {
  if (!IDPassoredForm) return;
  const std::string& account = IDPassoredForm->AccountText;
  const std::string& password = IDPassoredForm->PasswordText;
  // Measured before PrepareLogin, so a password that is too long raises while the record is still
  // untouched.
  const uint8_t passwordLength = LengthByte(password);
  PrepareLogin(account);
  // The text "ab123" gives 123; a text without a valid number gives 0, and the request is built
  // with that.
  const uint32_t number = AccountNumberOf(account);
  // Has to follow PrepareLogin, which zeroes the number.
  if (LocalPlayer) LocalPlayer->AccountNumber = number;
  net::Body body(kLoginMajor, 1);
  body.u8(passwordLength).u32(number);
  // The prefix as typed; two blanks stand in for a shorter text.
  body.bytes(account.size() >= 2 ? std::string_view(account).substr(0, 2) : "  ");
  body.u16(kClientVersion).bytes(password);
  AddItemCheck(body);
  out.add(body, true);
}

void BuildNamedLogin(uint8_t, uint32_t, net::BodyList& out) {
  if (!IDPassoredForm) return;
  const std::string& account = IDPassoredForm->AccountText;
  const std::string& password = IDPassoredForm->PasswordText;
  // Called only for the exception: both lengths are checked before PrepareLogin changes anything.
  LengthByte(account);
  LengthByte(password);
  PrepareLogin(account);
  net::Body body(kLoginMajor, 4);
  body.pstr(account).pstr(password).u16(kClientVersion);
  AddItemCheck(body);
  out.add(body, true);
}

void BuildChoose(uint8_t, uint32_t slot, net::BodyList& out) {
  // The slot travels as one byte, so 0 and anything above 255 add no body.
  if (slot == 0 || slot > 255) return;
  // A game master's account has no second character.
  if (slot == 2 && LocalPlayer) {
    const uint8_t kind = AccountKind(int32_t(LocalPlayer->AccountNumber));
    if (kind >= 105 && kind <= 107) return;
  }
  out.add(net::Body(kLoginMajor, 2).u8(uint8_t(slot)).take());
}

void BuildLeave(uint8_t, uint32_t, net::BodyList& out) {
  if (LocalPlayer) {
    // Building the request already clears the player, so code that needs the account number, such
    // as the choice of the reconnect slot, must read it earlier.
    LocalPlayer->Id = 0;
    LocalPlayer->AccountNumber = 0;
  }
  out.add(net::Body(kLoginMajor, 0).take());
}

void BuildTestPassword(uint8_t, uint32_t, net::BodyList& out) {
  const std::string& password = LoginAccount().TestAccountPassword;
  net::Body body(kLoginMajor, 101);
  body.pstr(password);
  out.add(body, true);
}

void RevCharacterList(std::string_view payload) {
  if (SelectCharacterForm) SelectCharacterForm->RevCharacterList(payload);
  // The window has taken the list by now. Outside a reconnection the choice of slot is left to the
  // player.
  if (!SystemForm || SystemForm->ReconnectState != kReconnecting) return;
  const uint8_t slot = LoginAccount().ReconnectSlot;
  // A kept slot other than 1 or 2 leaves the list open instead of entering.
  if ((slot != 1 && slot != 2) || !SelectCharacterForm) return;
  // Entered as a click on the slot's button enters: the list goes.
  SelectCharacterForm->EnterGame(slot);
  SelectCharacterForm->Hide();
}

void RevAccountNumber(std::string_view payload) {
  // A payload that is too short raises here, and the old number stays.
  const uint32_t number = net::Reader(payload).u32();
  if (LocalPlayer) LocalPlayer->AccountNumber = number;
}

void RevAccountText(std::string_view payload) {
  LoginAccount().AccountText = net::Reader(payload).rest();
}

void TestAccountNotice(const char* text) {
  // The timed box is used only when the test account window does not exist; with neither, the text
  // is dropped.
  if (CBAccChangePass) {
    CBAccChangePass->RevRefused(text);
  } else if (TimedMsgBox) {
    TimedMsgBox->ShowMessage(text, 2'000, false, false);
  }
}

}  // namespace

TLoginAccount& LoginAccount() {
  static TLoginAccount record;
  return record;
}

void ResetLoginAccount() {
  TLoginAccount& record = LoginAccount();
  // Both passwords are wiped first, because replacing the record need not clear their old bytes.
  platform::WipeSecret(record.RememberedPassword);
  platform::WipeSecret(record.TestAccountPassword);
  record = TLoginAccount{};
}

void SetLoginMaskSource(MaskSource source) {
  // Setting an empty source brings back the built-in random mask.
  MaskSlot() = std::move(source);
}

uint32_t AccountNumberOf(std::string_view accountText) {
  // The rest behind a leading 0, as a signed 32-bit decimal: anything else
  // (a sign, a blank, a letter, an overflow) is no number.
  const std::string_view rest = accountText.size() > 2 ? accountText.substr(2) : "";
  // Held in 64 bits so that the step past the limit cannot overflow: 2147483647 behind the prefix
  // is accepted, 2147483648 gives 0. A text of two characters or fewer also gives 0.
  int64_t value = 0;
  for (const char c : rest) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) return 0;
  }
  return uint32_t(value);
}

std::string ItemFileCheck(int64_t itemFileSize, uint8_t mask) {
  if (itemFileSize <= 0) return {};
  std::string text = std::to_string(itemFileSize);
  // Each digit is XORed with the mask, so applying the same mask again restores it. Size 12 with
  // mask 1 becomes "03"; mask 0 leaves the digits plain.
  for (char& c : text)
    c = char(uint8_t(c) ^ mask);
  return text;
}

// A minor means different things in each direction: 63/1 goes out as the login and comes in as the
// character list.
void RegisterLoginMessages(net::Dispatcher& handlers, net::Composer& builders) {
  builders.on(kLoginMajor, 0, BuildLeave, kLoginOwner);
  builders.on(kLoginMajor, 1, BuildLogin, kLoginOwner);
  builders.on(kLoginMajor, 2, BuildChoose, kLoginOwner);
  builders.on(
      kLoginMajor, 3,
      [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(kLoginMajor, 3).take()); },
      kLoginOwner);
  builders.on(kLoginMajor, 4, BuildNamedLogin, kLoginOwner);
  builders.on(kLoginMajor, 101, BuildTestPassword, kLoginOwner);
  builders.on(
      kLoginMajor, 102,
      [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(kLoginMajor, 102).take()); },
      kLoginOwner);

  handlers.on(kLoginMajor, 1, RevCharacterList, kLoginOwner);
  handlers.on(kLoginMajor, 2, RevAccountNumber, kLoginOwner);
  handlers.on(kLoginMajor, 3, RevAccountText, kLoginOwner);
  // The window is looked up when the message arrives, so it may be created after registration;
  // without it the answer is ignored.
  handlers.on(
      kLoginMajor, 100,
      [](std::string_view payload) {
        if (CBAccChangePass) CBAccChangePass->RevTestAccount(payload);
      },
      kLoginOwner);
  handlers.on(
      kLoginMajor, 101,
      [](std::string_view payload) {
        if (CBAccChangePass) CBAccChangePass->RevPasswordSet(payload);
      },
      kLoginOwner);
  // For 102 to 104 the minor alone picks the text; the payload is not read.
  handlers.on(
      kLoginMajor, 102, [](std::string_view) { TestAccountNotice("Account cancel"); }, kLoginOwner);
  handlers.on(
      kLoginMajor, 103,
      [](std::string_view) { TestAccountNotice("Same IP can use 20accounts a day"); }, kLoginOwner);
  handlers.on(
      kLoginMajor, 104, [](std::string_view) { TestAccountNotice("Server is busy"); }, kLoginOwner);
}
