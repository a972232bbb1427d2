// The city lists and the NPC base replies of major 90 into the registry.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "features/city/world/world_village_manage.h"
#include "features/city/world/world_village_reach.h"
#include "net/field_codec.h"
#include "net/field_reader.h"

bool TWorldVillageManage::ReadCityEntry(net::Reader& r) {
  const uint16_t id = r.u16();
  const int32_t owner = r.i32();
  const uint16_t x = r.u16();
  const uint16_t y = r.u16();
  const uint16_t info = r.u16();
  const uint16_t prosperity = r.u16();
  std::string name = r.pstr();
  std::string guildName = r.pstr();
  const int32_t guild = r.i32();
  const uint16_t military = r.u16();
  const uint8_t built = r.u8();
  // An id above 2000 ends the list before anything of the entry is kept; a
  // cell above 50 after its fields are kept, before the grid is touched.
  TVillageRec& v = City(id);
  v.OwnerId = owner;
  v.X = x;
  v.Y = y;
  v.InfoNumber = info;
  Prosperity[id] = prosperity;
  Names[id] = std::move(name);
  GuildNames[id] = std::move(guildName);
  GuildIds[id] = guild;
  Military[id] = military;
  GridCell(x, y) = 1;
  Built[id] = built == 1 ? 1 : 0;
  return owner != 0;
}

void TWorldVillageManage::RecvCityList(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t count = r.u16();
  for (size_t x = 1; x <= kCells; ++x)
    for (size_t y = 1; y <= kCells; ++y)
      CityGrid[x][y] = 0;
  Villages.fill(TVillageRec{});
  CityCount = 0;
  // A bad or missing entry ends the list silently, without the refresh.
  try {
    for (uint32_t k = 0; k < count; ++k)
      if (ReadCityEntry(r) && CityCount < kCities) ++CityCount;
  } catch (const net::RangeError&) {
    return;
  }
  WorldMapRefreshCityIcons();
}

void TWorldVillageManage::RecvCityListMore(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t count = r.u16();
  int32_t owned = 0;
  try {
    for (uint32_t k = 0; k < count; ++k)
      if (ReadCityEntry(r)) ++owned;
  } catch (const net::RangeError&) {
    return;
  }
  CityCount = CityCount + owned > kCities ? kCities : CityCount + owned;
  WorldMapRefreshCityIcons();
}

void TWorldVillageManage::RecvCitiesRemoved(std::string_view payload) {
  net::Reader r(payload);
  const int32_t count = r.i32();
  // An id above 2000 raises at its record: the removals before it stay.
  for (int32_t k = 0; k < count; ++k) {
    // Ids past the body's end read as 0: one pass of them does it all.
    const bool last = r.remaining() < 4;
    const int32_t id = r.i32();
    TVillageRec& v = City(id);
    GridCell(v.X, v.Y) = 0;
    if (v.OwnerId != 0 && CityCount > 0) --CityCount;
    ClearCityRecord(id);
    if (last) return;
  }
}

void TWorldVillageManage::RecvNpcBases(std::string_view payload) {
  net::Reader r(payload);
  if (r.atEnd()) return;
  const uint8_t count = r.u8();
  ClearNpcBases();
  if (count == 0 || count > kNpcBases) return;
  for (uint8_t k = 0; k < count; ++k) {
    const uint8_t index = r.u8();
    const std::string block = r.bytes(TNpcBaseRec::kSize);
    if (index == 0 || index > kNpcBases) return;
    // A block cut short keeps zeros after the bytes that came.
    TNpcBaseRec& base = NpcBases[index];
    base = TNpcBaseRec{};
    for (size_t i = 0; i < block.size(); ++i)
      base.Raw[i] = uint8_t(block[i]);
    UpdateNpcBaseIcon(index);
  }
  NpcBaseCount = count;
}

void TWorldVillageManage::RecvNpcBaseState(std::string_view payload) {
  net::Reader r(payload);
  if (r.remaining() < 2) return;
  const uint8_t index = r.u8();
  const uint8_t destroyed = r.u8();
  if (index < 1 || index > kNpcBases) return;
  NpcBases[index].Raw[6] = destroyed;
  UpdateNpcBaseIcon(index);
}

void TWorldVillageManage::RecvNpcBaseAlarm(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t index = r.u8();
  const uint16_t flag = r.u16();
  if (index > kNpcBases) throw net::RangeError("NPC base " + std::to_string(index));
  if (flag > 255) throw net::RangeError("alarm flag " + std::to_string(flag));
  if (index == 0) return;
  WorldMapSetBaseAlarm(index, uint8_t(flag));
}
