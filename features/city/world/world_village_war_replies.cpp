// The city war's replies of major 90: marches begun and under way, alarms,
// the player's attack slots, the launch question and NPC base tributes.
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "features/city/model/struct_manage.h"
#include "features/city/world/village_armies.h"
#include "features/city/world/world_village_manage.h"
#include "features/city/world/world_village_reach.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

// Owner 0 means nobody and is ruled out first, so it can't match a local player whose id is still
// 0.
bool WarIsLocal(int32_t owner) {
  return owner != 0 && LocalPlayer && owner == int32_t(LocalPlayer->CharId);
}

// Writes the flag directly, where UpdateAttackFlag works it out from the map's slots.
void WarSetReady(bool on) {
  if (LocalPlayer) LocalPlayer->CityWarReady = on ? 1 : 0;
}

// "本", "大人命令", "交出", "黃金"
constexpr const char* kTributeThe = "\xA5\xBB";
constexpr const char* kTributeOrders = "\xA4\x6A\xA4\x48\xA9\x52\xA5\x4F";
constexpr const char* kTributeHandOver = "\xA5\xE6\xA5\x58";
constexpr const char* kTributeGold = "\xB6\xC0\xAA\xF7";

// One row of the refusal table: the message and how long it shows in milliseconds. A null Text
// marks a code that has no message.
struct TWarRefusal {
  const char* Text;
  int32_t Ms;
};

// The refusal code is the row number, so rows must keep their places and unused codes need their
// empty rows. Code 11 gives "Qty not assigned" for 1000 ms, and code 31, after the six empty rows
// 25 to 30, gives "Your IP is stolen".
const TWarRefusal* WarRefusalOf(uint8_t code) {
  static const TWarRefusal kTable[] = {
      {nullptr, 0},
      {"Can't attack, City destroyed", 2000},
      {"Fort hasn't reached LV2", 2000},
      {"Upgrade Fort to LV2", 2000},
      {"Target Fort is not LV2", 2000},
      {"Don't attack target", 2000},
      {"Target invulnerable", 2000},
      {"Castle protected from attack", 2000},
      {"Protected, can't attack", 2000},
      {"Offensive schedule is full", 2000},
      {"Can't attack other targets during attack", 2000},
      {"Qty not assigned", 1000},
      {"City not exist", 1000},
      {"Troops dispatched", 1000},
      {"Hades base destroyed", 1000},
      {"Too late to enter", 1000},
      {"Low food, decrease soldiers", 2000},
      {nullptr, 0},
      {"Can't defend diff. guild", 2000},
      {"Target City been destoyed", 2000},
      {"No Manifesto to enter personally.", 2000},
      {"Target City is protected", 2000},
      {"Protection is on!", 2000},
      {"Attack 1 City to 4 times/day", 2000},
      {"Have to be ally", 2000},
      {nullptr, 0},
      {nullptr, 0},
      {nullptr, 0},
      {nullptr, 0},
      {nullptr, 0},
      {nullptr, 0},
      {"Your IP is stolen", 2000},
      {"Reached max city robbery", 2000},
      {"Can't enter. Protection is on", 2000},
      {"Can't enter. Protection Medal is on", 2000},
  };
  // The size test must come before the row is read. The table has 35 rows, so code 35 and above
  // give null, the same as an empty row.
  if (code >= std::size(kTable) || !kTable[code].Text) return nullptr;
  return &kTable[code];
}

}  // namespace

// A slot the server reports ready: its kind and soldiers, the war-ready
// flag and the map's mark. A slot above 3 raises the range error.
void TWorldVillageManage::StoreReadySlot(uint8_t slot, uint8_t kind, uint8_t soldiers, bool enter,
                                         bool active) {
  if (slot > 3) throw net::RangeError("attack slot " + std::to_string(slot));
  SlotKinds[slot] = kind;
  SlotForces[slot] = soldiers;
  // The flag is raised outright, with no recount, because one ready slot is enough.
  // RecvEnterAnswer and RecvAttackSlot both end up here once the server accepts.
  WarSetReady(true);
  WorldMapMarkSlotReady(slot, active);
  if (enter) WorldTimedBox2("Enter City", 2000);
}

// The fields must be read in this order, as the reader moves on with each call. Kinds 9 and 28
// announce an attack, 26 and 32 a reinforcement; another kind shows no message but its march still
// begins.
void TWorldVillageManage::RecvAttackDispatched(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t own = r.u16();
  const uint16_t target = r.u16();
  const uint8_t kind = r.u8();
  const uint8_t slot = r.u8();
  const uint8_t soldiers = r.u8();
  if (kind == 9 || kind == 28) CityTimedBox("Attack the City", 2000);
  if (kind == 26 || kind == 32) CityTimedBox("Reinf. village", 2000);
  WorldMapBeginMarch(own, target, slot, kind, soldiers, false);
}

// Same layout as a city march with a base number in the target's place. Only kinds 9 and 26 are
// announced, and the final true tells the map that the target is a base.
void TWorldVillageManage::RecvBaseAttackDispatched(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t own = r.u16();
  const uint16_t base = r.u16();
  const uint8_t kind = r.u8();
  const uint8_t slot = r.u8();
  const uint8_t soldiers = r.u8();
  if (kind == 9) CityTimedBox("Attack the City", 2000);
  if (kind == 26) CityTimedBox("Reinf. village", 2000);
  WorldMapBeginMarch(own, base, slot, kind, soldiers, true);
}

// A code without a message is ignored quietly.
void TWorldVillageManage::RecvAttackRefused(std::string_view payload) {
  net::Reader r(payload);
  if (const TWarRefusal* refusal = WarRefusalOf(r.u8())) CityTimedBox(refusal->Text, refusal->Ms);
}

void TWorldVillageManage::RecvAttacksWithdrawn(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t city = r.u16();
  // City 0 is ignored as naming no city, while a number above kCities raises the range error
  // before it reaches the armies.
  if (city == 0) return;
  if (city > kCities) throw net::RangeError("city " + std::to_string(city));
  VillageArmies().ResetCity(city);
}

void TWorldVillageManage::RecvCityBattle(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t city = r.u16();
  const uint8_t on = r.u8();
  if (city > kCities) throw net::RangeError("city " + std::to_string(city));
  // A nonzero byte of whatever size becomes 1, so the map receives only 0 or 1.
  WorldMapSetCityAlarm(city, on != 0 ? 1 : 0);
}

// Entries take effect as they are read: with a bad city in third place, the first two alarms are
// already set when the range error is raised. The list only raises alarms; RecvCityBattle is what
// can lower one.
void TWorldVillageManage::RecvCityAlarms(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t count = r.u16();
  for (uint32_t k = 0; k < count; ++k) {
    const uint16_t city = r.u16();
    if (city > kCities) throw net::RangeError("city " + std::to_string(city));
    WorldMapSetCityAlarm(city, 1);
  }
}

// Works like the city list but checks against kNpcBases and marks bases.
void TWorldVillageManage::RecvBaseAlarms(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t count = r.u16();
  for (uint32_t k = 0; k < count; ++k) {
    const uint16_t base = r.u16();
    if (base > kNpcBases) throw net::RangeError("NPC base " + std::to_string(base));
    WorldMapSetBaseAlarm(base, 1);
  }
}

// The player's own march is ended through the map's slot state, another city's by resetting its
// army in VillageArmies. OwnerOf decides between them, so the city's owner must already be known
// for the local case to be recognised.
void TWorldVillageManage::RecvSlotEnded(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t city = r.u16();
  const uint8_t slot = r.u8();
  if (city == 0) return;
  if (WarIsLocal(OwnerOf(city))) {
    WorldMapEndMarchKeepReady(slot);
    return;
  }
  VillageArmies().CityArmy(city, slot).Reset();
}

// The message carries no kind, so 0 is passed in its place.
void TWorldVillageManage::RecvTroopsToBase(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t own = r.u16();
  const uint16_t base = r.u16();
  const uint8_t slot = r.u8();
  VillageArmies().StartCityArmy(own, base, slot, 0, true);
}

// Two minors share this layout. Minor 103 only leaves out the message; the army starts in both
// cases.
void TWorldVillageManage::RecvMarchBegun(std::string_view payload) {
  net::Reader r(payload);
  const bool silent = r.minor() == 103;
  const uint16_t origin = r.u16();
  const uint16_t target = r.u16();
  const uint8_t kind = r.u8();
  const uint8_t slot = r.u8();
  if (!silent) {
    if (kind == 9 || kind == 28) CityTimedBox("Attack incoming", 2000);
    if (kind == 26 || kind == 32) CityTimedBox("Reinf. approaching", 2000);
  }
  VillageArmies().StartCityArmy(origin, target, slot, kind, false);
}

// Restores marches that are already on their way, so each record holds a current position as well
// as its two ends. Minor 107 says the targets are bases, for the whole list.
void TWorldVillageManage::RecvMarchesUnderWay(std::string_view payload) {
  net::Reader r(payload);
  const bool toBase = r.minor() == 107;
  const uint16_t count = r.u16();
  for (uint32_t k = 0; k < count; ++k) {
    // A record is two words, two 32-bit coordinates and two bytes: 4 + 8 + 2 = 14. Asking for all
    // of it first means a record cut short is noticed before its fields are read. Change the
    // number together with the reads below.
    r.need(14);
    const uint16_t origin = r.u16();
    const uint16_t target = r.u16();
    const int32_t x = r.i32();
    const int32_t y = r.i32();
    const uint8_t slot = r.u8();
    const uint8_t soldiers = r.u8();
    VillageArmies().ResumeCityArmy(origin, target, x, y, slot, soldiers, toBase);
  }
}

// Here the base is the attacker, so its number comes first and the city's second.
void TWorldVillageManage::RecvBaseMarchBegun(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t base = r.u16();
  const uint16_t city = r.u16();
  VillageArmies().StartBaseArmy(base, city);
}

void TWorldVillageManage::RecvBaseMarchesUnderWay(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t count = r.u16();
  for (uint32_t k = 0; k < count; ++k) {
    // The record has the same 14 bytes as in RecvMarchesUnderWay, counting the last byte that is
    // read but not used.
    r.need(14);
    const uint16_t base = r.u16();
    const uint16_t city = r.u16();
    const int32_t x = r.i32();
    const int32_t y = r.i32();
    const uint8_t slot = r.u8();
    // Skips the record's last byte. Without this read the next base number would start one byte
    // too early and the rest of the list would be misread.
    r.u8();
    VillageArmies().ResumeBaseArmy(base, city, x, y, slot);
  }
}

// All five fields are read before the answer is judged, so a refusal that is too short changes
// nothing either. An acceptance stores the slot as ready, and a refusal resets its march.
void TWorldVillageManage::RecvEnterAnswer(std::string_view payload) {
  // A short answer or a slot above 3 ends here silently.
  try {
    net::Reader r(payload);
    const bool accepted = r.boolean();
    const uint8_t slot = r.u8();
    const uint8_t kind = r.u8();
    const uint8_t soldiers = r.u8();
    const bool enter = r.boolean();
    if (!accepted) {
      // Reset first, recount second: the war flag then reflects the slots without this one.
      WorldMapResetMarch(slot);
      UpdateAttackFlag();
      WorldTimedBox2("Too late to enter", 2000);
      return;
    }
    StoreReadySlot(slot, kind, soldiers, enter, false);
  } catch (const net::RangeError&) {
  }
}

// Unlike RecvEnterAnswer this also carries the target, and it marks the slot as active. A refusal
// is dropped without a message.
void TWorldVillageManage::RecvAttackSlot(std::string_view payload) {
  try {
    net::Reader r(payload);
    const bool accepted = r.boolean();
    const uint8_t slot = r.u8();
    const uint8_t kind = r.u8();
    const uint8_t soldiers = r.u8();
    const uint16_t target = r.u16();
    const bool toBase = r.boolean();
    const bool enter = r.boolean();
    if (!accepted) return;
    // StoreReadySlot makes the same test, but only after the target would have been written, so a
    // bad slot has to be caught here.
    if (slot > 3) throw net::RangeError("attack slot " + std::to_string(slot));
    WorldMapSetSlotTarget(slot, target, toBase);
    StoreReadySlot(slot, kind, soldiers, enter, true);
  } catch (const net::RangeError&) {
  }
}

// The flag is tested before the payload is read, so a player with no attack ready gets the notice
// whatever the message holds.
void TWorldVillageManage::RecvAttackReady(std::string_view payload) {
  if (!LocalPlayer || LocalPlayer->CityWarReady == 0) {
    WorldTimedBox2("Too late to enter", 2000);
    return;
  }
  net::Reader r(payload);
  const uint8_t pairs = r.u8();
  uint8_t lowest = 0;
  for (uint8_t k = 0; k < pairs; ++k) {
    const uint8_t slot = r.u8();
    r.u8();  // minutes left: the server's, not shown
    // A slot of 0 is an empty entry. Its second byte has already been read, so skipping it keeps
    // the pairs aligned.
    if (slot == 0) continue;
    if (slot > 3) throw net::RangeError("attack slot " + std::to_string(slot));
    // Only one question can be put, so the lowest slot wins: entries for slots 3, 0 and 2 lead to
    // AskLaunch(2).
    if (lowest == 0 || slot < lowest) lowest = slot;
  }
  // Asked after the whole list is read. A bad slot raises the range error first, so no question
  // appears in that case.
  if (lowest != 0) AskLaunch(lowest);
}

// A message without its slot byte is ignored, because the range error from the read is caught
// here.
void TWorldVillageManage::RecvSlotCleared(std::string_view payload) {
  try {
    net::Reader r(payload);
    WorldMapResetMarch(r.u8());
  } catch (const net::RangeError&) {
  }
}

void TWorldVillageManage::RecvJoinSlots(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t places = r.u8();
  if (places != 0)
    CityTimedBox("Almost max players, slot remain:" + std::to_string(places) + "Join the battle",
                 2000);
  else
    CityTimedBox("Cant join, max number of players", 2000);
}

// One message with four meanings, chosen by kind: 1 makes a demand, 2 ends it, 3 resets the base's
// army and 4 announces its approach.
void TWorldVillageManage::RecvTribute(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t kind = r.u8();
  const uint8_t base = r.u8();
  // Unknown kinds leave before the base is checked, so they never raise the range error.
  if (kind != 1 && kind != 2 && kind != 3 && kind != 4) return;
  if (base > kNpcBases) throw net::RangeError("NPC base " + std::to_string(base));
  // May be empty, for base 0 or when there is no NPC table, and the texts below are then built
  // without a name.
  const std::string npc = BaseNpcName(base);
  switch (kind) {
    case 1: {
      // Only a demand carries the three amounts, 32 bits each in the order gold, ore, food. They
      // are read into variables first because reads placed inside the long text expression below
      // would be harder to keep in order.
      const uint32_t gold = r.u32();
      const uint32_t ore = r.u32();
      const uint32_t food = r.u32();
      const std::string player = LocalPlayer ? LocalPlayer->Name : std::string();
      const std::string text = std::string(kTributeThe) + npc + kTributeOrders + player +
                               kTributeHandOver + kTributeGold + "#R" + std::to_string(gold) +
                               "/#R" + "pcs " + "," + "Ore" + "#R" + std::to_string(ore) + "/#R" +
                               "pcs " + "," + "food" + "#R" + std::to_string(food) + "/#R" +
                               "pcs " + "," + "We let you go!";
      WorldTributeBoxShow(text, base);
      // AcceptTribute and RefuseTribute send nothing unless this flag is set, so the box's buttons
      // depend on it.
      if (LocalPlayer) LocalPlayer->CityTributePending = 1;
      break;
    }
    case 2:
      // Clearing the flag along with hiding the box means an answer given afterwards is no longer
      // sent.
      WorldTributeBoxHide();
      if (LocalPlayer) LocalPlayer->CityTributePending = 0;
      break;
    case 3:
      VillageArmies().ResetBase(base);
      break;
    default:
      // Kinds other than 1 to 4 were turned away above, so this branch is kind 4 alone.
      WorldTimedBox2(npc + "Going to to our City", 2000);
      break;
  }
}
