/*
 * Keeps the client's picture of the strategic map: cities in parallel arrays indexed by id, the
 * grid of taken cells, the NPC bases and the occupied cells. Plain lookups answer a bad id or cell
 * with a neutral value, while changes to cities go through City and GridCell, which throw
 * net::RangeError. Id 0 is no city, and the methods that change one city by id skip it, apart from
 * ClearCityRecord. Storing, moving or removing a city has to keep record and grid in step, and
 * several changes are passed on to the map's icons.
 */
#include "features/city/world/world_village_manage.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "features/city/model/struct_manage.h"
#include "features/city/world/map_village.h"
#include "features/city/world/village_armies.h"
#include "features/city/world/world_village_reach.h"
#include "features/guild/alliance_info_form.h"
#include "net/field_codec.h"
#include "player/local_player.h"
#include "player/player.h"

TWorldVillageManage* WorldVillageManage = nullptr;

namespace {
// 0 means no player is known. Empty records have owner 0 as well, so callers must rule out 0
// before they compare.
int32_t WorldLocalId() {
  return LocalPlayer ? int32_t(LocalPlayer->CharId) : 0;
}
}  // namespace

TWorldVillageManage::TWorldVillageManage() = default;

bool TWorldVillageManage::CellInWorld(int32_t x, int32_t y) {
  return x >= 1 && x <= kCells && y >= 1 && y <= kCells;
}

bool TWorldVillageManage::ValidCityId(int32_t id) {
  return id >= 1 && id <= kCities;
}

int32_t TWorldVillageManage::OwnerOf(int32_t id) const {
  return ValidCityId(id) ? Villages[size_t(id)].OwnerId : 0;
}

uint16_t TWorldVillageManage::InfoNumberOf(int32_t id) const {
  // A record without an owner reports 0, whatever number it still holds.
  if (!ValidCityId(id) || Villages[size_t(id)].OwnerId == 0) return 0;
  return Villages[size_t(id)].InfoNumber;
}

std::string TWorldVillageManage::CityNameOfOwner(int32_t owner) const {
  // Empty records carry owner 0 and keep their old names.
  if (owner == 0) return {};
  for (size_t id = 1; id <= kCities; ++id)
    if (Villages[id].OwnerId == owner) return Names[id];
  return {};
}

// The search doesn't stop at a match, so the highest id with that name wins; 0 means none.
uint16_t TWorldVillageManage::CityIdByName(std::string_view name) const {
  uint16_t found = 0;
  for (size_t id = 1; id <= kCities; ++id)
    if (Names[id] == name) found = uint16_t(id);
  return found;
}

uint8_t TWorldVillageManage::CellTaken(int32_t x, int32_t y) const {
  // A cell outside the world counts as taken, so a caller needs no range check of its own.
  return CellInWorld(x, y) ? CityGrid[size_t(x)][size_t(y)] : 1;
}

uint8_t TWorldVillageManage::CountGuildCities(int32_t guild) const {
  if (guild == 0) return 0;
  int32_t n = 0;
  for (size_t id = 1; id <= kCities; ++id)
    if (GuildIds[id] == guild) ++n;
  // The count is a byte; a guild of more cities than that reads as full.
  return uint8_t(n > 255 ? 255 : n);
}

// City a only has to be in some guild; it is b's guild that is looked for among the three alliance
// entries. Without the alliance window the answer is false.
bool TWorldVillageManage::IsAllyCity(int32_t a, int32_t b) const {
  if (!ValidCityId(a) || !ValidCityId(b)) return false;
  const int32_t guildB = GuildIds[size_t(b)];
  if (GuildIds[size_t(a)] == 0 || guildB == 0 || !AllianceInfoForm) return false;
  for (size_t i = 1; i <= 3; ++i)
    if (AllianceInfoForm->Entries[i].GuildId == guildB) return true;
  return false;
}

bool TWorldVillageManage::OwnCityOnMap() const {
  const int32_t own = WorldLocalId();
  // Without this test an unknown player would match the first empty record.
  if (own == 0) return false;
  for (size_t id = 1; id <= kCities; ++id)
    if (Villages[id].OwnerId == own) return true;
  return false;
}

void TWorldVillageManage::CentreOnCity(int32_t id) const {
  if (!ValidCityId(id)) return;
  const TVillageRec& v = Villages[size_t(id)];
  CityTimedBox("X:" + std::to_string(v.X) + "," + "Y:" + std::to_string(v.Y), 2000);
  WorldMapCentreOnCity(id);
}

// The range check for the city arrays: callers run it before they index Names, GuildIds and the
// others, which have no check themselves. Id 0 passes, unlike in ValidCityId.
TVillageRec& TWorldVillageManage::City(int32_t id) {
  if (id < 0 || id > kCities) throw net::RangeError("city id " + std::to_string(id));
  return Villages[size_t(id)];
}

// Row and column 0 are accepted here, though CellInWorld leaves them out of the world.
uint8_t& TWorldVillageManage::GridCell(int32_t x, int32_t y) {
  if (x < 0 || x > kCells || y < 0 || y > kCells)
    throw net::RangeError("world cell " + std::to_string(x) + "," + std::to_string(y));
  return CityGrid[size_t(x)][size_t(y)];
}

void TWorldVillageManage::StoreCity(int32_t id, int32_t owner, uint16_t x, uint16_t y,
                                    uint16_t info, const std::string& name) {
  if (id == 0) return;
  // Throws on a bad id before anything is stored.
  TVillageRec& v = City(id);
  v.OwnerId = owner;
  v.X = x;
  v.Y = y;
  v.InfoNumber = info;
  Names[size_t(id)] = name;
  // A cell outside the world ends here: the record and the name stay.
  GridCell(x, y) = 1;
  Built[size_t(id)] = 0;
  WorldMapRefreshCityIcon(id);
  Protected[size_t(id)] = 1;
  if (owner != 0 && CityCount < kCities) ++CityCount;
}

void TWorldVillageManage::RemoveCity(int32_t id) {
  if (id == 0) return;
  TVillageRec& v = City(id);
  // The cell and the owner are read from the record, so the grid and the count are settled before
  // ClearCityRecord wipes it.
  GridCell(v.X, v.Y) = 0;
  if (v.OwnerId != 0 && CityCount > 0) --CityCount;
  ClearCityRecord(id);
}

// Leaves the grid and CityCount to the caller, who still needs the old cell and owner for them.
// The city's armies are reset along with the record.
void TWorldVillageManage::ClearCityRecord(int32_t id) {
  City(id) = TVillageRec{};
  Names[size_t(id)].clear();
  GuildNames[size_t(id)].clear();
  GuildIds[size_t(id)] = 0;
  VillageArmies().ResetCity(id);
}

void TWorldVillageManage::ClearNpcBases() {
  NpcBaseCount = 0;
  NpcBases.fill(TNpcBaseRec{});
}

void TWorldVillageManage::UpdateNpcBaseIcon(int32_t index) {
  // A bad index is dropped silently here, not thrown as for cities.
  if (index < 1 || index > kNpcBases) return;
  const TNpcBaseRec& base = NpcBases[size_t(index)];
  VillageMapIcons().Base(index).ShowRecord(base.Destroyed(), base.X(), base.Y());
}

void TWorldVillageManage::MoveCity(int32_t id, uint16_t x, uint16_t y, bool clearOld) {
  if (id == 0) return;
  TVillageRec& v = City(id);
  if (clearOld) {
    // The old cell is known only until X and Y are overwritten below.
    GridCell(v.X, v.Y) = 0;
  }
  v.X = x;
  v.Y = y;
  // A new cell out of range throws here: the record already has the new position, but the icon
  // isn't moved.
  GridCell(x, y) = 1;
  WorldMapMoveCityIcon(id);
}

void TWorldVillageManage::SetCityStatus(int32_t id, uint16_t prosperity, uint16_t military,
                                        uint16_t info) {
  if (id == 0) return;
  City(id).InfoNumber = info;
  Prosperity[size_t(id)] = prosperity;
  Military[size_t(id)] = military;
}

void TWorldVillageManage::SetCityGuild(int32_t id, int32_t guild, const std::string& name) {
  if (id == 0) return;
  // Called for its range check alone; the result isn't needed.
  City(id);
  GuildIds[size_t(id)] = guild;
  GuildNames[size_t(id)] = name;
}

void TWorldVillageManage::ClearCityGuild(int32_t id) {
  if (id == 0) return;
  City(id);
  GuildIds[size_t(id)] = 0;
  GuildNames[size_t(id)].clear();
}

void TWorldVillageManage::SetProtected(int32_t id, uint8_t flag) {
  if (id == 0) return;
  City(id);
  Protected[size_t(id)] = flag;
}

// Changes the first city found for the owner and stops there; an owner without a city changes
// nothing.
void TWorldVillageManage::SetBuiltByOwner(int32_t owner, uint8_t value) {
  for (size_t id = 1; id <= kCities; ++id) {
    if (Villages[id].OwnerId != owner) continue;
    Built[id] = value;
    WorldMapRefreshCityIcon(int32_t(id));
    return;
  }
}

// Stores the occupier of a cell with its pixel positions worked out once. Cells count from 1 and
// measure 80 by 64 on the map, 5 by 4 on the thumbnail: cell (3, 2) gives world (160, 64) and
// thumbnail (14, 4).
void TWorldVillageManage::StoreOccupyCell(int32_t x, int32_t y, int32_t owner, uint8_t kind,
                                          const std::string& name) {
  if (!CellInWorld(x, y)) return;
  TOccupyRec& c = OccupyCells[size_t(x)][size_t(y)];
  c.OwnerId = owner;
  c.Kind = kind;
  c.OwnerName = CityCut(name, 16);
  c.WorldX = (x - 1) * 80;
  c.WorldY = (y - 1) * 64;
  c.ThumbX = x * 5 - 1;
  c.ThumbY = (y - 1) * 4;
  // The test for owner 0 keeps an ownerless cell from passing as the player's site while no player
  // is known.
  if (kind != 2 && owner != 0 && owner == WorldLocalId()) {
    OwnSiteOn = true;
    OwnSiteX = uint8_t(x);
    OwnSiteY = uint8_t(y);
  }
}

void TWorldVillageManage::ClearOccupyCell(int32_t x, int32_t y) {
  if (!CellInWorld(x, y)) return;
  TOccupyRec& c = OccupyCells[size_t(x)][size_t(y)];
  // Compared before the cell is emptied below, since the owner is lost then.
  if (c.OwnerId != 0 && c.OwnerId == WorldLocalId()) {
    OwnSiteOn = false;
    OwnSiteX = 0;
    OwnSiteY = 0;
  }
  c = TOccupyRec{};
}

void TWorldVillageManage::ClearAllOccupyCells() {
  for (auto& column : OccupyCells)
    for (TOccupyRec& c : column)
      c = TOccupyRec{};
}

// Empties the records and the grid only. Names and guilds stay in their arrays, so owner 0 is what
// marks a record as empty.
void TWorldVillageManage::ResetWorld() {
  Villages.fill(TVillageRec{});
  for (auto& column : CityGrid)
    column.fill(0);
}
