#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace net {
class Reader;
}

// The client's copy of the strategic world map: every city of the server's
// world, where it stands on the 50 x 50 grid, who owns it and which guild it
// belongs to, the occupation flags on grid cells and the ten NPC bases. It
// keeps only what the major-90 replies tell it, answers a few lookups, and
// holds the payload every major-90 request is composed from.

struct TVillageRec {
  uint16_t X = 0;       // grid column 1..50
  uint16_t Y = 0;       // grid row 1..50
  int32_t OwnerId = 0;  // 0: no city under this id
  uint16_t InfoNumber = 0;
};

// One occupation flag on a grid cell.
struct TOccupyRec {
  int32_t OwnerId = 0;    // 0: no flag
  std::string OwnerName;  // at most 16 bytes
  uint8_t Kind = 0;       // 1 reserved site, 2 subordinate town, 3 site offered for colonising
  int32_t WorldX = 0;
  int32_t WorldY = 0;
  int32_t ThumbX = 0;
  int32_t ThumbY = 0;
};

// One NPC base as the server sends it: a raw block of which bytes 1 (base
// NPC index), 2 (column), 3 (row) and 6 (destroyed) are read.
struct TNpcBaseRec {
  static constexpr size_t kSize = 520;
  std::array<uint8_t, kSize> Raw{};
  uint8_t NpcIndex() const { return Raw[1]; }
  uint8_t X() const { return Raw[2]; }
  uint8_t Y() const { return Raw[3]; }
  bool Destroyed() const { return Raw[6] != 0; }
};

class TWorldVillageManage {
 public:
  static constexpr int32_t kCities = 2000;
  static constexpr int32_t kCells = 50;
  static constexpr int32_t kNpcBases = 10;

  TWorldVillageManage();
  TWorldVillageManage(const TWorldVillageManage&) = delete;
  TWorldVillageManage& operator=(const TWorldVillageManage&) = delete;

  // Per-city arrays are indexed by the city id; entry 0 is never used.
  std::array<TVillageRec, kCities + 1> Villages{};
  std::array<std::string, kCities + 1> Names;
  std::array<std::string, kCities + 1> GuildNames;
  std::array<int32_t, kCities + 1> GuildIds{};
  std::array<uint8_t, kCities + 1> Built{};  // 0: still being founded
  std::array<uint8_t, kCities + 1> Protected{};
  std::array<uint16_t, kCities + 1> Prosperity{};
  std::array<uint16_t, kCities + 1> Military{};
  std::array<std::array<uint8_t, kCells + 1>, kCells + 1> CityGrid{};      // [x][y]
  std::array<std::array<TOccupyRec, kCells + 1>, kCells + 1> OccupyCells;  // [x][y]
  int32_t NpcBaseCount = 0;
  std::array<TNpcBaseRec, kNpcBases + 1> NpcBases{};
  std::array<uint8_t, 4> SlotKinds{};
  std::array<uint8_t, 4> SlotForces{};
  std::array<uint16_t, 4> SlotTargets{};
  uint8_t CurrentSlot = 0;
  uint8_t ColonizeX = 0;
  uint8_t ColonizeY = 0;
  int32_t CityCount = 0;  // kept between 0 and 2000
  // The payload of the next major-90 request: emptied and rebuilt just
  // before each send, appended unchanged by the composer.
  std::string RequestPayload;
  // The local player's reserved building site (set by its own flag).
  bool OwnSiteOn = false;
  uint8_t OwnSiteX = 0;
  uint8_t OwnSiteY = 0;

  // --- Lookups (pure) ---------------------------------------------------------
  static bool CellInWorld(int32_t x, int32_t y);
  static bool ValidCityId(int32_t id);
  int32_t OwnerOf(int32_t id) const;
  uint16_t InfoNumberOf(int32_t id) const;
  // The name of the lowest city id the owner holds; "" when none.
  std::string CityNameOfOwner(int32_t owner) const;
  // The highest city id of exactly that name; 0 when none.
  uint16_t CityIdByName(std::string_view name) const;
  // 1 outside the world.
  uint8_t CellTaken(int32_t x, int32_t y) const;
  // Cities of the guild (0 for guild 0), saturated at 255.
  uint8_t CountGuildCities(int32_t guild) const;
  // Both cities are in a guild and b's is one of the player's alliance.
  bool IsAllyCity(int32_t a, int32_t b) const;
  // The own city (the local player's) stands on the map.
  bool OwnCityOnMap() const;
  // Announces the city's cell and centres the strategic map on it.
  void CentreOnCity(int32_t id) const;

  // --- Checked access: RangeError for an id above 2000 or a cell above 50 -----
  TVillageRec& City(int32_t id);
  uint8_t& GridCell(int32_t x, int32_t y);

  // --- Updates -----------------------------------------------------------------
  void StoreCity(int32_t id, int32_t owner, uint16_t x, uint16_t y, uint16_t info,
                 const std::string& name);
  void RemoveCity(int32_t id);
  // The record emptied (place, owner, names, guild) and its three armies reset.
  void ClearCityRecord(int32_t id);
  // No NPC bases: the count 0 and all eleven records zeroed.
  void ClearNpcBases();
  // The icon of base 1..10 shows its record: ruined or standing, on its cell.
  void UpdateNpcBaseIcon(int32_t index);
  void MoveCity(int32_t id, uint16_t x, uint16_t y, bool clearOld = true);
  void SetCityStatus(int32_t id, uint16_t prosperity, uint16_t military, uint16_t info);
  void SetCityGuild(int32_t id, int32_t guild, const std::string& name);
  void ClearCityGuild(int32_t id);
  void SetProtected(int32_t id, uint8_t flag);
  void SetBuiltByOwner(int32_t owner, uint8_t value);
  void StoreOccupyCell(int32_t x, int32_t y, int32_t owner, uint8_t kind, const std::string& name);
  void ClearOccupyCell(int32_t x, int32_t y);
  void ClearAllOccupyCells();
  // World entry: the records and the grid only.
  void ResetWorld();

  // --- Questions ---------------------------------------------------------------
  void AskBuildHere(int32_t x, int32_t y);
  void AskColonize(int32_t x, int32_t y);

  // --- Replies (payload from the minor on) -------------------------------------
  void RecvCityFounded(std::string_view payload);       // 2, 100
  void RecvCityRemoved(std::string_view payload);       // 3, 101
  void RecvCityBuilt(std::string_view payload);         // 19
  void RecvCityStatus(std::string_view payload);        // 21
  void RecvCityRuined(std::string_view payload);        // 23
  void RecvCityGuild(std::string_view payload);         // 24
  void RecvCityGuildCleared(std::string_view payload);  // 25
  void RecvAskBuildHere(std::string_view payload);      // 40
  void RecvOccupyList(std::string_view payload);        // 41
  void RecvOccupyCell(std::string_view payload);        // 42
  void RecvOccupyCleared(std::string_view payload);     // 43
  void RecvReserveResult(std::string_view payload);     // 45
  void RecvAskColonize(std::string_view payload);       // 46
  void RecvProtectionList(std::string_view payload);    // 47
  void RecvProtection(std::string_view payload);        // 48
  void RecvCityMoved(std::string_view payload);         // 49
  void RecvCityMovedKeep(std::string_view payload);     // 57
  void RecvNpcBasesRebuilt(std::string_view payload);   // 111
  void RecvUpgradeNotice(std::string_view payload);     // 112
  // The city lists and the NPC bases.
  void RecvCityList(std::string_view payload);       // 1
  void RecvCityListMore(std::string_view payload);   // 113
  void RecvCitiesRemoved(std::string_view payload);  // 99
  void RecvNpcBases(std::string_view payload);       // 10
  void RecvNpcBaseState(std::string_view payload);   // 11
  void RecvNpcBaseAlarm(std::string_view payload);   // 14
  // The point charges 50, 51, 54, 55, 56 (answered without the registry).
  static void RecvPointNotice(std::string_view payload);

  // --- Requests: each empties RequestPayload, fills it and sends ---------------
  // The callers' rule checks (fort level 2, battle, attack) come first.
  bool RequestFoundCity(int32_t x, int32_t y, int32_t kind, int32_t fortSlot);      // 5
  bool RequestFoundCityPaid(int32_t x, int32_t y, int32_t kind, int32_t fortSlot);  // 35
  bool RequestMoveCity(int32_t x, int32_t y, int32_t id);                           // 34
  bool RequestMoveCityByItem(int32_t x, int32_t y, int32_t id, int32_t invSlot);    // 36
  bool RequestDeleteCity(int32_t id);                                               // 3
  bool RequestVisit(int32_t id);                                                    // 32
  bool SendColonize();                                                              // 17

  // --- The city war -------------------------------------------------------------
  // An attack, a defence or a visit from the own city: minor 4 to a city, 6
  // to an NPC base 1..10; the soldier groups come from the send-soldiers
  // choice. Refused (nothing sent) without both ids.
  bool RequestAttack(int32_t own, int32_t target, uint8_t kind, uint8_t slot, bool toBase);
  // Troops to the own subordinate town on (x, y) (minor 18).
  bool RequestOccupyTroops(int32_t own, int32_t x, int32_t y, uint8_t kind, uint8_t slot);
  bool RequestCancel(uint8_t slot);  // 9
  // The ready slot goes into battle (minor 12); refused once too late.
  bool LaunchAttack();
  // The tribute answer (103): only while a demand is open.
  bool AcceptTribute();
  bool RefuseTribute();
  // The launch question of a ready slot.
  void AskLaunch(uint8_t slot);
  // The player's war-ready flag from the map's three ready marks.
  void UpdateAttackFlag();
  // The name of an NPC base's NPC ("" when unknown).
  std::string BaseNpcName(int32_t base) const;
  // The NPC id of a base record's NPC index 0..10 (0 outside).
  static uint32_t BaseNpcId(uint8_t npcIndex);

  // The war replies (payload from the minor on).
  void RecvAttackDispatched(std::string_view payload);      // 4
  void RecvBaseAttackDispatched(std::string_view payload);  // 15
  void RecvAttackRefused(std::string_view payload);         // 5
  void RecvAttacksWithdrawn(std::string_view payload);      // 9
  void RecvCityBattle(std::string_view payload);            // 12
  void RecvCityAlarms(std::string_view payload);            // 105
  void RecvBaseAlarms(std::string_view payload);            // 106
  void RecvSlotEnded(std::string_view payload);             // 13
  void RecvTroopsToBase(std::string_view payload);          // 16
  void RecvMarchBegun(std::string_view payload);            // 102, 103
  void RecvMarchesUnderWay(std::string_view payload);       // 104, 107
  void RecvBaseMarchBegun(std::string_view payload);        // 108
  void RecvBaseMarchesUnderWay(std::string_view payload);   // 110
  void RecvEnterAnswer(std::string_view payload);           // 17
  void RecvAttackSlot(std::string_view payload);            // 20
  void RecvAttackReady(std::string_view payload);           // 18
  void RecvSlotCleared(std::string_view payload);           // 22
  void RecvJoinSlots(std::string_view payload);             // 30
  void RecvTribute(std::string_view payload);               // 109

 private:
  // One city entry of the lists; true when its owner is non-zero.
  bool ReadCityEntry(net::Reader& r);
  bool FoundCityChecks(int32_t x, int32_t y, int32_t kind, int32_t fortSlot, bool paid);
  void SendRequest(uint8_t minor);
  void StoreReadySlot(uint8_t slot, uint8_t kind, uint8_t soldiers, bool enter, bool active);
};

extern TWorldVillageManage* WorldVillageManage;

// A line in the second timed box (mid-screen) for ms.
void WorldTimedBox2(const std::string& text, int32_t ms);

// The demand of base 1..10 in the tribute box (the main message box while
// that is not made), its speaker the base's NPC, OK accepting and Cancel
// refusing; hidden.
void WorldTributeBoxShow(const std::string& text, int32_t base);
void WorldTributeBoxHide();
