// The city, occupation and NPC-base replies of major 90 into the registry.
#include <cstdint>
#include <string>
#include <string_view>

#include "features/city/model/struct_manage.h"
#include "features/city/world/world_village_manage.h"
#include "features/city/world/world_village_reach.h"
#include "hud/chat_log.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

// Owner 0 marks an id without a city, so it is refused before the comparison; otherwise a player
// whose CharId is still 0 would seem to own every empty record. Without a LocalPlayer nothing
// counts as local.
bool WorldIsLocal(int32_t owner) {
  return owner != 0 && LocalPlayer && owner == int32_t(LocalPlayer->CharId);
}

// The line is dropped when the chat form does not exist; nothing is queued for later.
void WorldChat(uint32_t sender, const std::string& text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(sender, text, 0, 255, 0);
}

// "Upgrade not open"
constexpr const char* kUpgradeClosed = "\xAA\x40\xAF\xC5\xA4\xA3\xB6\x7D\xA9\xF1";

}  // namespace

// The payload starts at the minor, yet the field reads begin behind it with the city id. All
// fields go into locals before StoreCity, so a read that throws leaves the registry as it was.
void TWorldVillageManage::RecvCityFounded(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t id = r.u16();
  const int32_t owner = r.i32();
  const uint16_t x = r.u16();
  const uint16_t y = r.u16();
  const uint16_t info = r.u16();
  const std::string name = r.pstr();
  StoreCity(id, owner, x, y, info, name);
  // Another player's city is only recorded. The windows, the map and the box react to the local
  // player's own founding alone.
  if (!WorldIsLocal(owner)) return;
  CityWindowsOnCityFounded();
  WorldMapHide();
  CityTimedBox("City has been founded", 2000);
}

void TWorldVillageManage::RecvCityRemoved(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t id = r.u16();
  // Entry 0 of the per-city arrays is never a city, so id 0 ends here without a notice.
  if (id == 0) return;
  const TVillageRec& v = City(id);
  // v refers to the live record, not to a copy. Its cell and owner therefore have to be used
  // before RemoveCity is called on the same id.
  GridCell(v.X, v.Y) = 0;
  if (WorldIsLocal(v.OwnerId)) CityTimedBox("City been destroyed", 2000);
  RemoveCity(id);
}

// The reply names the owner and not a city id, so the flag goes through the lookup by owner.
void TWorldVillageManage::RecvCityBuilt(std::string_view payload) {
  net::Reader r(payload);
  SetBuiltByOwner(r.i32(), 1);
}

void TWorldVillageManage::RecvCityStatus(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t id = r.u16();
  const uint16_t prosperity = r.u16();
  const uint16_t military = r.u16();
  const uint16_t info = r.u16();
  SetCityStatus(id, prosperity, military, info);
}

// Only a notice: no record changes here. The attacker comes first in the payload but second in the
// text, so attacker "A" and victim "B" give "B's City by A ruined".
void TWorldVillageManage::RecvCityRuined(std::string_view payload) {
  net::Reader r(payload);
  const std::string attacker = r.pstr();
  const std::string victim = r.pstr();
  const std::string text = victim + "'s City by " + attacker + " ruined";
  CityTimedBox(text, 2000);
  WorldChat(0, text);
}

void TWorldVillageManage::RecvCityGuild(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t id = r.u16();
  const int32_t guild = r.i32();
  const std::string name = r.pstr();
  SetCityGuild(id, guild, name);
}

void TWorldVillageManage::RecvCityGuildCleared(std::string_view payload) {
  net::Reader r(payload);
  ClearCityGuild(r.u16());
}

void TWorldVillageManage::RecvAskBuildHere(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t x = r.u8();
  const uint8_t y = r.u8();
  AskBuildHere(x, y);
}

// The list replaces every flag the client holds, it does not add to them. Reading the count before
// the clearing means a payload too short even for the count leaves the old flags standing.
void TWorldVillageManage::RecvOccupyList(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t count = r.u16();
  ClearAllOccupyCells();
  // A malformed tail ends the list where it starts.
  try {
    // Each entry is read completely before it is stored. With a count of 5 and a third entry cut
    // off in its name, the first two flags stay and the broken one leaves no trace.
    for (uint32_t k = 0; k < count; ++k) {
      const int32_t owner = r.i32();
      const uint8_t x = r.u8();
      const uint8_t y = r.u8();
      const uint8_t kind = r.u8();
      const std::string name = r.pstr();
      StoreOccupyCell(x, y, owner, kind, name);
    }
  } catch (const net::RangeError&) {
  }
}

// One entry in the layout of the list, without a count. If a read fails, nothing is stored and the
// cell keeps its former flag.
void TWorldVillageManage::RecvOccupyCell(std::string_view payload) {
  net::Reader r(payload);
  try {
    const int32_t owner = r.i32();
    const uint8_t x = r.u8();
    const uint8_t y = r.u8();
    const uint8_t kind = r.u8();
    const std::string name = r.pstr();
    StoreOccupyCell(x, y, owner, kind, name);
  } catch (const net::RangeError&) {
  }
}

void TWorldVillageManage::RecvOccupyCleared(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t x = r.u8();
  const uint8_t y = r.u8();
  ClearOccupyCell(x, y);
}

void TWorldVillageManage::RecvReserveResult(std::string_view payload) {
  static constexpr const char* kTexts[] = {nullptr,
                                           "Reserved land expire",
                                           "Area reserved",
                                           "Reserve space for Fort LV up",
                                           "City has been robbed",
                                           "Server is busy",
                                           "Unavailable"};
  net::Reader r(payload);
  const uint8_t result = r.u8();
  // Index 0 of the table is a null placeholder so that the code can be used as the index directly:
  // 2 shows "Area reserved". The range test keeps 0 and codes above 6 away from the table; they
  // show nothing.
  if (result >= 1 && result <= 6) CityTimedBox(kTexts[result], 2000);
}

void TWorldVillageManage::RecvAskColonize(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t x = r.u8();
  const uint8_t y = r.u8();
  AskColonize(x, y);
}

// The flags carry no ids: the first belongs to city 1, the second to city 2 and so on. Nothing is
// cleared beforehand, so cities behind the end of a short list keep the flag they had.
void TWorldVillageManage::RecvProtectionList(std::string_view payload) {
  net::Reader r(payload);
  // A short list sets the flags it has; the read past its end stops it.
  for (size_t id = 1; id <= kCities; ++id)
    Protected[id] = r.boolean() ? 1 : 0;
}

void TWorldVillageManage::RecvProtection(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t id = r.u16();
  const uint8_t flag = r.u8();
  // A value other than 0 or 1 is ignored and the city's flag stays unchanged.
  if (flag <= 1) SetProtected(id, flag);
}

// The owner decides only whether the box appears; the move itself goes by the city id. MoveCity
// runs here with its default, clearOld true.
void TWorldVillageManage::RecvCityMoved(std::string_view payload) {
  net::Reader r(payload);
  const int32_t owner = r.i32();
  const uint16_t id = r.u16();
  const uint16_t x = r.u16();
  const uint16_t y = r.u16();
  MoveCity(id, x, y);
  if (WorldIsLocal(owner)) CityTimedBox("City moved to new place", 2000);
}

void TWorldVillageManage::RecvCityMovedKeep(std::string_view payload) {
  net::Reader r(payload);
  const int32_t owner = r.i32();
  const uint16_t id = r.u16();
  const uint16_t x = r.u16();
  const uint16_t y = r.u16();
  const bool keepOld = r.boolean();
  // The wire flag says keep while the parameter says clear, hence the negation: a true keepOld
  // passes clearOld as false.
  MoveCity(id, x, y, !keepOld);
  if (WorldIsLocal(owner)) CityTimedBox("City moved to new place", 2000);
}

// There is no count: each byte up to the end of the payload is one base number.
void TWorldVillageManage::RecvNpcBasesRebuilt(std::string_view payload) {
  net::Reader r(payload);
  while (!r.atEnd()) {
    const uint8_t base = r.u8();
    // The byte is already consumed, so skipping still moves the loop on. Bytes 3, 0, 10 rebuild
    // bases 3 and 10. The test also protects the index into NpcBases, whose entry 0 is no base.
    if (base < 1 || base > kNpcBases) continue;
    // Byte 6 is what Destroyed() reads. It has to be zero before the icon is updated, because the
    // icon is drawn from the record.
    NpcBases[base].Raw[6] = 0;
    UpdateNpcBaseIcon(base);
  }
}

// Kinds other than 1 and 2 show nothing.
void TWorldVillageManage::RecvUpgradeNotice(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t kind = r.u8();
  if (kind == 1) CityTimedBox(CityCut(CityBuildingName(100) + kUpgradeClosed, 24), 2000);
  if (kind == 2) CityTimedBox("Send troops off", 2000);
}

// Static, so it works while no registry exists. Five minors share it, which is why it asks the
// reader for the minor. Only 51 and 54 read an amount, as a u32: 51 with 300 writes "City move
// paid300pts".
void TWorldVillageManage::RecvPointNotice(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t minor = r.minor();
  // Sender of the two chat lines; 0 while there is no local player.
  const uint32_t self = LocalPlayer ? LocalPlayer->CharId : 0;
  switch (minor) {
    case 50:
      return CityTimedBox("Can't move. Points fault", 2000);
    case 51:
      return WorldChat(self, "City move paid" + std::to_string(r.u32()) + "pts");
    case 54:
      return WorldChat(self, "Building here require Points" + std::to_string(r.u32()) + "pts");
    case 55:
      return CityTimedBox("Points deduction failed", 2000);
    case 56:
      return CityTimedBox("Max number of Cities reached", 2000);
    default:
      return;
  }
}
