#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "features/city/world/village_attacker.h"

// Every army of the strategic map: three per city (1..2000) and three per
// NPC base (1..10), made once and reused. The war replies start them and
// show them from reported positions; the map ticks them every frame, also
// while it is closed.
class TVillageArmies {
 public:
  static constexpr int32_t kCities = 2000;
  static constexpr int32_t kBases = 10;
  static constexpr int32_t kSlots = 3;

  TVillageArmies();
  TVillageArmies(const TVillageArmies&) = delete;
  TVillageArmies& operator=(const TVillageArmies&) = delete;

  // [source][slot]; source 0 and slot 0 are never used.
  std::array<std::array<TVillageAttacker, kSlots + 1>, kCities + 1> CityAttackers;
  std::array<std::array<TVillageAttacker, kSlots + 1>, kBases + 1> BaseAttackers;

  // Checked access: RangeError for a city above 2000, a base above 10 or a
  // slot outside 1..3. An army reached here is ticked until it is idle.
  TVillageAttacker& CityArmy(int32_t city, int32_t slot);
  TVillageAttacker& BaseArmy(int32_t base, int32_t slot);

  // The starts of the war replies; each does nothing when its first two
  // ids are 0.
  void StartCityArmy(int32_t source, int32_t target, int32_t slot, uint8_t kind, bool toBase);
  void StartBaseArmy(int32_t base, int32_t city);
  void ResumeCityArmy(int32_t source, int32_t target, int32_t x, int32_t y, int32_t slot,
                      uint8_t forces, bool toBase);
  void ResumeBaseArmy(int32_t base, int32_t city, int32_t x, int32_t y, int32_t slot);

  // Once a frame: cities 1..2000 then bases 1..10, slots 1..3, of those
  // not idle (an idle army's tick does nothing).
  void Tick(bool mapVisible);
  // The armies the next tick walks.
  size_t AwakeCount() const { return awake_.size(); }
  void ResetAttackers();
  void ResetCity(int32_t city);
  void ResetBase(int32_t base);

  // The top-left corner of a block on the world picture: a city's (from
  // the registry) or an NPC base's (from its record).
  static bool CityCorner(int32_t city, int32_t& x, int32_t& y);
  static bool BaseCorner(int32_t base, int32_t& x, int32_t& y);

 private:
  // The armies that may march or fight, in the tick's order: a city's
  // army as city x 4 + slot, a base's after every city's.
  void Wake(int32_t key);
  std::vector<int32_t> awake_;
};

// The one set of armies, made on first use.
TVillageArmies& VillageArmies();
