// The line the city message log keeps for one city event (92/61).
#include <cstdint>
#include <string>
#include <string_view>

#include "data/lookups.h"
#include "data/npc_table.h"
#include "features/city/model/struct_manage.h"
#include "features/city/world/world_village_manage.h"

namespace {

// Reads the low byte first: 0x34, 0x12 gives 0x1234. A word that would run past the end reads as
// 0.
uint16_t CityEventWord(std::string_view record, size_t at) {
  if (at + 2 > record.size()) return 0;
  return uint16_t(uint8_t(record[at]) | uint8_t(record[at + 1]) << 8);
}

std::string CityEventNpcName() {
  return NpcTable ? NpcTable->GetName(17514) : std::string();
}

// The amount follows the word directly, so "Ore" and 5 give "Ore5pcs " with a trailing blank.
std::string CityPcs(const char* what, uint32_t n) {
  return what + std::to_string(n) + "pcs ";
}

// Big5 words of the event texts.
constexpr const char* kByPlayer = "\xB3\x51\xAA\xB1\xAE\x61";  // "by the player"
constexpr const char* kBy = "\xB3\x51";                        // "by"
constexpr const char* kDestroyed = "\xAF\x7D\xC3\x61";         // "destroyed"

}  // namespace

// Turns a 15-byte record into one line. Byte 0 is the type, the word at 1 the kind, and the words
// at 7, 9, 11 and 13 are amounts whose meaning depends on the type; d ends exactly at byte 15.
// Bytes 3 to 6 matter to type 18 alone. A shorter record and an unknown type both give an empty
// text.
std::string TStructManage::CityEventText(std::string_view record, const std::string& name) {
  if (record.size() < 15) return {};
  const uint8_t type = uint8_t(record[0]);
  const uint16_t kind = CityEventWord(record, 1);
  const uint16_t a = CityEventWord(record, 7);
  const uint16_t b = CityEventWord(record, 9);
  const uint16_t c = CityEventWord(record, 11);
  const uint16_t d = CityEventWord(record, 13);
  const std::string building = CityBuildingName(kind);
  switch (type) {
    case 1:
      return "City raid [" + name + "]" + "Attack";
    case 2:
      return "City " + name + "Base" + "Attack";
    case 3:
      return CityCut(building + "broken", 20);
    case 5:
    case 6:
      return "Hades attacks City";
    case 7:
      return "Radar lured Hades attack on City";
    case 8:
      // The cuts are made before the name is appended, so they limit the building part and leave
      // the name whole.
      return CityCut(CityCut(building + kByPlayer, 20) + "[", 21) + name + "]" + " Broken";
    case 9:
      return CityCut(CityCut(building + "Hades Army", 24) + kDestroyed, 28);
    case 10:
      return CityCut(building + kBy, 16) + name + "Gld" + " Broken";
    case 11: {
      std::string text = CityCut("Auto repair" + building, 22);
      if (a == 0 && b == 0 && c == 0) return text + "No resource cost";
      text += "Spent ";
      if (a != 0) text += CityPcs("gold", a);
      if (b != 0) text += CityPcs("Ore", b);
      if (c != 0) text += CityPcs("food", c);
      return text;
    }
    case 12: {
      std::string text = "City fought off Hades. Lost ";
      // A comma is added only if a later amount follows: a = 5, b = 0, d = 3 gives "gold5pcs
      // ,people3pcs ".
      if (a != 0) text += CityPcs("gold", a) + (b != 0 || d != 0 ? "," : "");
      if (b != 0) text += CityPcs("Ore", b) + (d != 0 ? "," : "");
      if (d != 0) text += CityPcs("people", d);
      return text;
    }
    case 13:
      return CityCut(CityCut(building + "Search for  ", 26) + CityItemName(a), 40) +
             std::to_string(b) + "pcs ";
    case 14:
      return CityCut(building + "Gate collapsed due to post damage ", 48);
    case 15:
      return "Auto-protection cost" + std::to_string(a) + "pcs " + "Ore" + std::to_string(b) +
             "pcs ";
    case 16:
      return CityCut(CityCut("got " + CityEventNpcName(), 14) + "attack ", 18);
    case 17:
      return CityCut(CityCut(CityCut(building + kBy, 16) + CityEventNpcName(), 26) + kDestroyed,
                     30);
    case 18: {
      // The city number is 32 bits wide, low word first: the words 5 and 1 make 65541.
      const uint32_t city = uint32_t(CityEventWord(record, 3)) | uint32_t(CityEventWord(record, 5))
                                                                     << 16;
      // The bound is tested before Names is indexed; a higher number, or no village manager,
      // leaves the name empty.
      std::string text =
          (WorldVillageManage && city <= 2000 ? WorldVillageManage->Names[size_t(city)]
                                              : std::string()) +
          "Used on Guild" + CityItemName(CityCardItem(kind));
      // In this type the kind is a card number, which CityCardItem turns into an item, and only
      // card 3 lists losses.
      if (kind == 3)
        text += "Total loss: " + std::to_string(a) + "Gold" + std::to_string(b) + "Ore" +
                std::to_string(c) + "Food";
      return text;
    }
    default:
      return {};
  }
}
