/*
 * Defines the lookup tables that the rest of the program reads by number. HomeMapTable and
 * SkillComboTable are assembled by constexpr helpers, while the others are written out as brace
 * lists. A list shorter than its table leaves the remaining entries zero, and IndexedTable::At
 * gives the same zeros for an index out of range, so a reader of At cannot tell the two apart. The
 * header has to stay included: its extern declarations give these constexpr objects external
 * linkage, which they would otherwise lack.
 */
#include "text/constant_tables.h"

#include <initializer_list>

// Castles and guild war.
constexpr IndexedTable<uint16_t, 1, 3> CastleMaps{{10504, 10505, 10506}};
// Indexes start at 1, so At(1) is 99997 and At(0) is 0. The values exceed 65535 and would not fit
// the uint16_t used for the maps above.
constexpr IndexedTable<int32_t, 1, 3> CastleFightIds{{99997, 99996, 99995}};
// The braces open the table, its std::array, the plain array inside that, and then the first
// record. With a level missing, the first pair would be taken as the initialiser of the whole
// array.
constexpr IndexedTable<ByteRecord<2>, 1, 3> CastleCells{{{{7, 37}, {13, 64}, {11, 37}}}};
constexpr IndexedTable<ByteRecord<2>, 1, 3> CastleRanges{{{{13, 4}, {26, 4}, {13, 5}}}};
constexpr WordRecord<3> CastleEditLimits{100, 20, 30};
constexpr IndexedTable<uint16_t, 1, 2> MercenaryNpcIds{{17927, 17929}};
constexpr IndexedTable<WordRecord<3>, 1, 2> MercenaryStats{{{{30, 50, 20}, {80, 40, 30}}}};
constexpr IndexedTable<uint16_t, 1, 3> MercenaryCosts{{10, 100, 40}};
constexpr ByteRecord<3> MercenaryLevels{15, 15, 15};
constexpr ByteRecord<2> MercenaryPair{12, 129};
// All eleven entries are zero, so At answers 0 for an index in range just as for one outside it.
constexpr IndexedTable<int32_t, 1, 11> ArmyWeaponNpcIds{};
// Row n of the list is kind n, counted from 1: At(1) is 30 Gold, 600 Food, no Ore, 25 Wood and 25
// Clot.
constexpr IndexedTable<IntRecord<5>, 1, 11> ArmyResourceCosts{{{
    {30, 600, 0, 25, 25},
    {100, 1000, 0, 50, 50},
    {250, 1800, 100, 100, 100},
    {650, 3500, 200, 100, 100},
    {200, 0, 0, 500, 100},
    {300, 0, 0, 1800, 0},
    {500, 0, 0, 1300, 1000},
    {400, 0, 1400, 800, 0},
    {700, 0, 500, 1000, 1000},
    {700, 0, 1400, 1000, 800},
    {1200, 2400, 200, 1000, 400},
}}};
// The first entry belongs to index 5, not 0: At(5) is 53005, At(11) is 53011, and At(4) falls
// outside and gives 0.
constexpr IndexedTable<int32_t, 5, 11> DonationItemIds{
    {53005, 53006, 53007, 53008, 53009, 53010, 53011}};

// Cities, maps and travel.
constexpr IndexedTable<uint16_t, 0, 2> TwoMapTable{{0, 58002, 60016}};
// Index 0 is a zero record, so it reads the same as an index out of range; At(2) gives x 46 and y
// 38.
constexpr IndexedTable<IntRecord<3>, 0, 3> CityGridCells{
    {{{0, 0, 0}, {0, 40, 38}, {0, 46, 38}, {0, 54, 38}}}};
constexpr IndexedTable<int32_t, 0, 8> SpaMaps{
    {0, 11034, 10193, 11183, 11185, 11568, 13008, 12965, 11911}};
// Four records stand on a row, so the index is 4 * row + column, both from 0: At(5) is {0, 60007,
// 1040, 1335}. Inserting a record shifts the index of every later one.
constexpr IndexedTable<IntRecord<4>, 0, 32> TeleportPoints{{{
    {0, 0, 0, 0},           {0, 12100, 1800, 1300}, {0, 12300, 2062, 1735}, {0, 60006, 5180, 4675},
    {0, 60005, 1002, 1295}, {0, 60007, 1040, 1335}, {0, 60004, 5750, 1955}, {0, 60008, 1750, 3900},
    {0, 12355, 690, 1090},  {0, 60013, 3045, 5235}, {0, 12356, 1580, 1255}, {0, 60011, 5145, 355},
    {0, 60012, 2845, 780},  {0, 60002, 2862, 4575}, {0, 60000, 2900, 3055}, {0, 60003, 2142, 5175},
    {0, 12500, 3122, 1755}, {0, 11127, 3040, 340},  {0, 10069, 1840, 2075}, {0, 10070, 3460, 1775},
    {0, 12367, 674, 1352},  {0, 60015, 4040, 355},  {0, 12286, 3180, 875},  {0, 12281, 340, 415},
    {0, 12105, 2000, 1555}, {0, 12601, 342, 415},   {0, 11145, 3362, 1795}, {0, 11135, 1900, 1495},
    {0, 11152, 620, 470},   {0, 12700, 2500, 2110}, {0, 12850, 2240, 1695}, {0, 12800, 1182, 2575},
    {0, 60009, 1442, 1315},
}}};
// Records 3 to 5 differ only in their second word, and so do records 6 to 9, so a change to what a
// group shares has to be made in each of its records.
constexpr IndexedTable<WordRecord<6>, 0, 9> TransportPoints{{{
    {0, 0, 0, 0, 0, 0},
    {0, 13003, 10119, 1, 499, 380},
    {0, 13005, 10120, 1, 375, 455},
    {0, 13007, 10081, 1, 555, 518},
    {0, 13009, 10081, 1, 555, 518},
    {0, 13011, 10081, 1, 555, 518},
    {0, 13015, 10081, 2, 427, 361},
    {0, 12023, 10081, 2, 427, 361},
    {0, 13017, 10081, 2, 427, 361},
    {0, 12001, 10081, 2, 427, 361},
}}};

namespace {

// Record 0 is left zero because the loop starts at 1, and the last four words of each record stay
// zero too. Entry 6, for example, becomes {0, 22001, 21002, 0, 0, 0, 0}, while entry 5 gets 21001
// as its third word.
constexpr IndexedTable<WordRecord<7>, 0, 13> BuildHomeMapTable() {
  IndexedTable<WordRecord<7>, 0, 13> table{};
  for (int entry = 1; entry <= 13; ++entry) {
    const bool second = entry == 3 || entry == 6 || entry == 7 || entry == 12;
    // The cast is needed: the conditional yields an int that is not a constant here, and narrowing
    // it inside braces would not compile.
    table.values[static_cast<size_t>(entry)] = {0, 22001, uint16_t(second ? 21002 : 21001)};
  }
  return table;
}

}  // namespace

constexpr IndexedTable<WordRecord<7>, 0, 13> HomeMapTable = BuildHomeMapTable();

// Items, characters and skills.
constexpr IndexedTable<uint16_t, 0, 10> BagItemIds{
    {0, 30222, 34006, 34031, 34058, 34209, 36002, 36003, 34195, 34025, 37105}};
constexpr WordRecord<6> CraftItemsA{39096, 39302, 39117, 39118, 39119, 39434};
constexpr WordRecord<6> CraftItemsB{39301, 39303, 39437, 39439, 39440, 39438};
constexpr IndexedTable<int32_t, 0, 3> BuffNpcIds{{0, 15993, 15994, 15995}};
constexpr IndexedTable<WordRecord<5>, 0, 6> EffectFlagTable{{{
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
    {100, 0, 0, 0, 0},
    {100, 0, 0, 0, 0},
    {100, 0, 0, 0, 0},
    {100, 0, 0, 0, 0},
    {100, 0, 0, 0, 0},
}}};
// Only indexes 0 to 6 are listed. Indexes 7 to 50 are in range, so Has accepts them, yet they hold
// zero records with a cost of 0 Stars. At(2) costs 4.
constexpr IndexedTable<WordRecord<3>, 0, 50> RevivalCosts{{{
    {0, 0, 0},
    {17162, 13055, 2},
    {14156, 13087, 4},
    {14162, 13203, 6},
    {14081, 13173, 5},
    {14609, 13071, 8},
    {14175, 13151, 6},
}}};
constexpr IntRecord<4> PlayerSlotTable4{};

namespace {

using Triple = std::array<uint16_t, 3>;

// Fills records 1, 2, ... of a tier with (0, a, b, c, 0, 0).
constexpr void FillTier(SkillComboTier& tier, std::initializer_list<Triple> records) {
  // Record 0 is skipped and stays zero, which leaves room for ten records in a tier of eleven. A
  // longer list would index past the array, and constant evaluation turns that into a compile
  // error.
  size_t k = 1;
  for (const Triple& r : records)
    tier[k++] = {0, r[0], r[1], r[2], 0, 0};
}

// Tier 3 records hold only a.
constexpr void FillTopTier(SkillComboTier& tier, std::initializer_list<uint16_t> skills) {
  size_t k = 1;
  for (uint16_t a : skills)
    tier[k++] = {0, a, 0, 0, 0, 0};
}

// Group 0, and tier 0 of each group, are left zero so that numbers counted from 1 index the table
// directly. For example, [1][1][2] is {0, 11017, 11086, 11065, 0, 0}.
constexpr std::array<SkillComboGroup, 5> BuildSkillComboTable() {
  std::array<SkillComboGroup, 5> t{};
  FillTier(t[1][1], {{15085, 11085, 15074},
                     {11017, 11086, 11065},
                     {11087, 11071, 11088},
                     {15083, 12025, 15084},
                     {15049, 15020, 15043},
                     {15146, 15144, 15147}});
  FillTier(t[1][2], {{12006, 21301, 15094},
                     {15056, 11090, 11091},
                     {11019, 11093, 11092},
                     {11031, 11094, 11105},
                     {15086, 15087, 15088},
                     {11107, 15152, 15153},
                     {12018, 11061, 15154}});
  FillTopTier(t[1][3], {11057, 12043, 12048, 11055, 15070, 15035, 15066});
  FillTier(t[2][1], {{15091, 15092, 15093},
                     {11001, 15062, 15063},
                     {11044, 11004, 11096},
                     {15019, 15059, 15073},
                     {12007, 11010, 21201},
                     {15156, 15155, 15157}});
  FillTier(t[2][2], {{15097, 15096, 15095},
                     {11040, 11022, 11100},
                     {11110, 15098, 15099},
                     {11113, 12002, 11058},
                     {11024, 15010, 15011},
                     {15158, 15159, 15160}});
  // These ten skills fill the tier completely; the array has no room for another.
  FillTopTier(t[2][3], {15100, 11042, 15075, 11080, 11051, 11043, 12042, 12041, 11053, 15042});
  FillTier(t[3][1], {{11016, 11029, 11025},
                     {15101, 20003, 15089},
                     {11114, 11115, 12022},
                     {12039, 12034, 12038},
                     {15102, 15015, 15103},
                     {15044, 15017, 15045}});
  FillTier(t[3][2], {{11166, 15104, 15105},
                     {11005, 30000, 15110},
                     {11034, 11117, 15106},
                     {15109, 15107, 15108},
                     {15111, 12021, 12024},
                     {11035, 15112, 11059}});
  FillTopTier(t[3][3], {11056, 11002, 11072, 12045, 11003, 15171});
  FillTier(t[4][1], {{11007, 11014, 15113},
                     {15079, 15080, 15081},
                     {15117, 12009, 15129},
                     {15002, 11045, 15061},
                     {11046, 11098, 12032},
                     {15114, 15115, 15116},
                     {15128, 15130, 15131},
                     {15120, 15121, 11012},
                     {21401, 11023, 20001}});
  FillTier(t[4][2], {{30002, 15122, 11050},
                     {11015, 15009, 15018},
                     {15123, 15000, 15124},
                     {15125, 15126, 15127},
                     {15048, 15050, 15051},
                     {15161, 15162, 15163}});
  FillTopTier(t[4][3], {11052, 11073, 12046, 15032, 15036, 11026});
  return t;
}

}  // namespace

// These are plain nested arrays without an At, so the reader must keep group, tier and record in
// range itself.
constexpr std::array<SkillComboGroup, 5> SkillComboTable = BuildSkillComboTable();

// Prize machines.
constexpr IndexedTable<int32_t, 0, 12> EggPrizesA{
    {0, 34113, 35002, 34167, 25054, 25055, 14040, 22141, 25053, 14062, 12041, 22136, 25045}};
constexpr IndexedTable<int32_t, 0, 12> EggPrizesB{
    {0, 35038, 34115, 35037, 25145, 25146, 23114, 24155, 22134, 22008, 23154, 25148, 25147}};
constexpr IndexedTable<int32_t, 0, 12> EggPrizeCounts{{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
// Index 0 holds an item number here, unlike the egg tables above, where it is 0. At(0) is 32402,
// so a 0 from At means the index was outside 0 to 10.
constexpr IndexedTable<int32_t, 0, 10> MachinePrizesA{
    {32402, 61009, 61008, 61007, 61006, 61005, 61004, 61003, 61002, 61001, 61000}};
constexpr IndexedTable<int32_t, 0, 10> MachinePrizesB{
    {30063, 62011, 62010, 62007, 62006, 62005, 62004, 62003, 62002, 62001, 62000}};
constexpr IndexedTable<int32_t, 0, 10> MachinePrizesC{
    {32402, 25095, 25094, 25093, 25092, 25091, 25090, 25089, 25088, 35007, 33029}};
constexpr IndexedTable<int32_t, 0, 10> MachinePrizesD{
    {30063, 62009, 34152, 21159, 24125, 23132, 34020, 34015, 34016, 32162, 33019}};
