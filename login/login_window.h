#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The account rules of the login window, apart from the window.

// The account must begin with Prefix (either case) and go on with a whole
// number from 1 to 2147483647, every letter O in it read as the digit 0.
// On success the corrected text is put back into Account.
bool CorrectAccount(std::string& Account, std::string_view Prefix);
// The game's account prefix (a setting).
std::string AccountPrefix();
// In a Chinese locale or the Simplified mode: the account begins with one of
// the letter pairs of the "login.card_prefixes" setting (pairs separated by
// one character, "AB,CD"), the start of a prepaid point card's serial.
bool IsPointCardPrefix(std::string_view Account);
// The named-account mode: 4 to 12 letters A-Z (either case) or digits.
bool IsNamedAccount(std::string_view Account);

// Every byte XORed with Key; Key 0 takes the "login.xor_key" setting.
// Applied twice with the same key it gives the text back.
std::string XorText(std::string_view Text, uint8_t Key = 0);
inline std::string XorText2(std::string_view Text, uint8_t Key = 0) {
  return XorText(Text, Key);
}
