#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Major 3: a character's data. The own character's record fills the local
// player and enters the world; another character's record is a player
// entering the map.
void RegisterEnterWorldMessages(net::Dispatcher& handlers, net::Composer& builders);

// The values of the own-character record that the local player has no
// field for yet, written as they are read: a record cut short keeps what
// came before the cut. Ids, map, position, body type and picture, name, colour digits
// and the worn and look slots go straight to LocalPlayer.
struct TOwnCharacterData {
  uint8_t Present = 0;
  uint16_t Figure1 = 0;
  uint8_t Figure2 = 0;
  uint16_t Figure3 = 0;
  uint16_t Value = 0;
  uint8_t B1 = 0;
  uint8_t B2 = 0;
  std::string SecondText;  // at most 14 bytes
  uint8_t B3 = 0;
  uint8_t BirthYear = 0;  // year - 1900
  uint8_t BirthMonth = 0;
  uint8_t BirthDay = 0;
  uint8_t B4 = 0;
  uint8_t StateByte = 0;  // cleared once the player stands in the world
};
TOwnCharacterData& OwnCharacter();
// The world-list entry 0: the local player's body type and figure.
struct TWorldEntryLook {
  uint8_t BodyType = 0;
  uint16_t Figure3 = 0;
};
TWorldEntryLook& OwnWorldEntry();
void ResetOwnCharacter();

// What a character record reaches beyond the local player and the map;
// an unset slot does nothing unless noted.
struct TEnterWorldLinks {
  // The game-control flags: the server accepted the login; the first record
  // starts the session (logged in, a pending reconnect over); the player
  // stands in the world.
  std::function<bool()> LoggedIn;  // neutral: true (no session is started)
  std::function<void()> BeginSession;
  std::function<void()> EnterWorld;
  // The social window: the second text in its editor, the birth date.
  std::function<void(const std::string& text)> ShowSocialText;
  std::function<void(uint8_t year, uint8_t month, uint8_t day)> ShowBirthDate;
  // Another character, after the world list took the whole payload and
  // before it continues as a player entering the map (from its third step):
  // the friend, guild-member and alliance windows redraw when the id is
  // theirs.
  std::function<void(uint32_t id)> RefreshSocialLists;
};
TEnterWorldLinks& EnterWorldLinks();

// Major 3 as the dispatcher hands it over (no minor: the payload starts
// with the id).
void RevCharacterData(std::string_view payload);
