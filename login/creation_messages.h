#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Major 9: the name check (9/2) and the creation of a character (9/1, and
// 9/3 through the test account's second password); the server answers the
// name check with 9/3.
void RegisterCreationMessages(net::Dispatcher& handlers, net::Composer& builders);

// What the next creation request carries; the creation window fills it
// right before sending and wipes the passwords right after.
struct TCreateCharacterRequest {
  uint8_t Model = 0;  // 3 male, 4 female
  uint8_t Style = 0;  // 0..4
  uint8_t StyleWord = 0;
  uint32_t ColourCode1 = 0;
  uint32_t ColourCode2 = 0;
  uint8_t Element = 0;
  // 1 Strength, 2 Constitution, 3 Intelligence, 4 Wisdom, 5 Agility.
  std::array<uint8_t, 6> Stats{};
  uint8_t Personality = 0;
  uint8_t NoPasswordStep = 0;
  std::string Name;
  std::string Password;
  std::string SecondPassword;
};
TCreateCharacterRequest& CreateCharacterRequest();
// Zeroes both passwords and empties them.
void WipeCreateCharacterRequest();
