#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// Game constants read by index from several feature folders: map, item, NPC
// and skill numbers, grid cells, costs and limits. All are fixed for the whole
// run. Widths follow the game: byte uint8_t, word uint16_t, int int32_t.

// A table indexed First..Last as the game indexes it. At() answers a value of
// all zeros for an index outside the range, since many indexes come from the
// server or from data files.
template <typename T, int First, int Last>
struct IndexedTable {
  static_assert(First <= Last);
  static constexpr int kFirst = First;
  static constexpr int kLast = Last;

  std::array<T, Last - First + 1> values;

  static constexpr bool Has(int index) { return index >= First && index <= Last; }
  constexpr T At(int index) const {
    return Has(index) ? values[static_cast<std::size_t>(index - First)] : T{};
  }
};

template <std::size_t N>
using ByteRecord = std::array<uint8_t, N>;
template <std::size_t N>
using WordRecord = std::array<uint16_t, N>;
template <std::size_t N>
using IntRecord = std::array<int32_t, N>;

// Castles and guild war.
extern const IndexedTable<uint16_t, 1, 3> CastleMaps;
extern const IndexedTable<int32_t, 1, 3> CastleFightIds;
extern const IndexedTable<ByteRecord<2>, 1, 3> CastleCells;
extern const IndexedTable<ByteRecord<2>, 1, 3> CastleRanges;
extern const WordRecord<3> CastleEditLimits;
inline constexpr int32_t SpecialBattleMap = 21441;
extern const IndexedTable<uint16_t, 1, 2> MercenaryNpcIds;
extern const IndexedTable<WordRecord<3>, 1, 2> MercenaryStats;  // by mercenary kind
extern const IndexedTable<uint16_t, 1, 3> MercenaryCosts;
extern const ByteRecord<3> MercenaryLevels;
extern const ByteRecord<2> MercenaryPair;
extern const IndexedTable<int32_t, 1, 11> ArmyWeaponNpcIds;
// Per army kind: Gold, Food, Ore, Wood, Clot (the order of ResourceNames).
extern const IndexedTable<IntRecord<5>, 1, 11> ArmyResourceCosts;
extern const IndexedTable<int32_t, 5, 11> DonationItemIds;

// Cities, maps and travel.
extern const IndexedTable<uint16_t, 0, 2> TwoMapTable;
extern const IndexedTable<IntRecord<3>, 0, 3> CityGridCells;  // (0, x, y)
extern const IndexedTable<int32_t, 0, 8> SpaMaps;
extern const IndexedTable<IntRecord<4>, 0, 32> TeleportPoints;   // (0, map, x, y)
extern const IndexedTable<WordRecord<6>, 0, 9> TransportPoints;  // third word: a map
extern const IndexedTable<WordRecord<7>, 0, 13> HomeMapTable;    // third word: a map

// Items, characters and skills.
extern const IndexedTable<uint16_t, 0, 10> BagItemIds;
extern const WordRecord<6> CraftItemsA;
extern const WordRecord<6> CraftItemsB;
extern const IndexedTable<int32_t, 0, 3> BuffNpcIds;  // by effect kind
extern const IndexedTable<WordRecord<5>, 0, 6> EffectFlagTable;
extern const IndexedTable<WordRecord<3>, 0, 50> RevivalCosts;  // third word: Stars
extern const IntRecord<4> PlayerSlotTable4;

// Group (0-4), tier (0-3), record (0-10) of six words (0, a, b, c, 0, 0).
using SkillComboRecord = WordRecord<6>;
using SkillComboTier = std::array<SkillComboRecord, 11>;
using SkillComboGroup = std::array<SkillComboTier, 4>;
extern const std::array<SkillComboGroup, 5> SkillComboTable;

// Prize machines: item numbers shown as prizes.
extern const IndexedTable<int32_t, 0, 12> EggPrizesA;
extern const IndexedTable<int32_t, 0, 12> EggPrizesB;
extern const IndexedTable<int32_t, 0, 12> EggPrizeCounts;
extern const IndexedTable<int32_t, 0, 10> MachinePrizesA;
extern const IndexedTable<int32_t, 0, 10> MachinePrizesB;
extern const IndexedTable<int32_t, 0, 10> MachinePrizesC;
extern const IndexedTable<int32_t, 0, 10> MachinePrizesD;
