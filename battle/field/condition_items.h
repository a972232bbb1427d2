#pragma once
// The condition item lists of the mission messages (86/3 and 86/7): the
// items read one after the other by their list's sub-code, and the display
// lines of the reach, area and count conditions.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TFightField;

// The 13-byte condition item, in wire order.
struct TConditionItem {
  uint8_t Kind = 0;  // 2 or 11 win, 3 lose
  uint16_t Sub = 0;
  uint16_t P1 = 0;
  uint16_t P2 = 0;
  uint8_t Flag = 0;
  uint32_t P3 = 0;
  uint8_t Group = 0;
};

// A condition's 22-byte source record: byte 0 zero, bytes 1..13 the item as
// it came, the rest zero.
using TConditionSource = std::array<uint8_t, 22>;

// One item of a list, with what its sub-code adds: 2 a reach condition
// (target cell, area rows and columns, and for kind 2, sub 4, P2 0 the
// player id), 3 a fighter condition (NPC id, side), 4 an area condition
// (NPC id, side, target cell, rows, columns), 5 a count condition (NPC id,
// side); 1 the item alone.
struct TConditionRead {
  uint8_t SubCode = 0;
  TConditionItem Item;
  TConditionSource Source{};
  uint8_t X = 0;
  uint8_t Y = 0;
  uint8_t AreaRows = 0;     // A
  uint8_t AreaColumns = 0;  // B
  uint32_t PlayerId = 0;
  uint16_t NpcId = 0;
  uint8_t Side = 0;
};

// Reads the list of an 86/3 or 86/7 payload (from the minor on: sub-code,
// count, then the items) and hands each whole item over in order. An item
// that runs past the body ends the reading; those before it were handed
// over. Sub-codes other than 1..5 read nothing.
void ReadConditionItems(std::string_view payload,
                        const std::function<void(const TConditionRead&)>& each);

// The reach line: for a player named by id who stands on the field as a
// player fighter (kind 1 or 2), "玩家" + name (21 bytes) + "到達" (25) +
// "紅色目標區" (35), Big5; otherwise "Player reached target".
std::string ReachConditionLine(const TConditionRead& read, const TFightField& field);
// The area line: the side word, the NPC's name and " Reach " with the rank
// word of battle 11374002, + "Target Area".
std::string AreaConditionLine(const TConditionRead& read, int32_t battleCode);
// The count line: kind 2 counts the named NPCs down, kind 3 their
// reinforcements; other kinds show the side word alone.
std::string CountConditionLine(const TConditionRead& read);
// The stored line: at most 40 bytes, never half a Big5 character.
std::string ConditionLineCut(const std::string& line);

// The Big5 words of the lines.
namespace big5 {
inline constexpr std::string_view kPlayer = "\xaa\xb1\xae\x61";   // player
inline constexpr std::string_view kReached = "\xa8\xec\xb9\x46";  // reached
inline constexpr std::string_view kRedTargetArea =
    "\xac\xf5\xa6\xe2\xa5\xd8\xbc\xd0\xb0\xcf";                   // red target area
inline constexpr std::string_view kNeutral = "\xa4\xa4\xa5\xdf";  // neutral
}  // namespace big5
