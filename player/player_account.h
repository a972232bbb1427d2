#pragma once
#include <cstdint>
#include <string>

// The local player's login values: the account number and what the return
// to the server list carries over into the player made anew.
struct TPlayerAccount {
  uint32_t AccountNumber = 0;  // from the digits of the account name
  // The player made anew by the return to the server list: marked new, it
  // carries the character's id in both saved fields and a filler password.
  uint8_t NewMark = 0;
  std::string StoredPassword;
  uint32_t SavedId = 0;
  uint32_t SecondId = 0;
};
