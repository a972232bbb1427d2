/*
 * Answers membership and lookup questions about companions, partners and their items by scanning
 * constant id tables. The group and gear tests go through GroupOf and GearOf, which return a
 * pointer to the matching table row, so two items belong together when both lookups give the same
 * pointer. Groups 1..6 and 7..12 hold two kinds of item for the same six owners, while group 20 is
 * a set of id ranges outside the table with no owner. The two functions that read the NPC or item
 * table handle a null table themselves.
 */
#include "data/companion_rules.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"

namespace {

// The position is the index that CompanionIndexOfId returns and IsMainCompanion tests, so
// reordering the entries changes which companions count as main. Entry 0 is a filler: the lookups
// start at 1, and index 0 means no match.
constexpr uint16_t kCompanions[10] = {0,     12002, 12004, 12007, 12009,
                                      12011, 12015, 12017, 12052, 12028};

// Number does more than name the row: the weapon tests accept 1..6 and the skill tests 7..12, so a
// new row's number decides which tests see it.
struct Group {
  uint8_t Number;
  uint16_t Owner;
  std::array<uint16_t, 5> Items;  // 0: unused
};

// An item stands in one row only. GroupOf stops at the first hit, so an item entered twice would
// be known only by its earlier group.
constexpr Group kGroups[] = {
    {1, 12004, {10049, 21109, 23075, 24096, 0}},
    {2, 12002, {20054, 21113, 23080, 24100, 0}},
    {3, 12017, {18037, 21114, 23081, 24101, 0}},
    {4, 12015, {14041, 21115, 23082, 24102, 0}},
    {5, 12007, {10050, 21116, 23083, 24103, 0}},
    {6, 12009, {10052, 21110, 23079, 24127, 0}},
    {7, 12009, {10067, 10081, 21252, 23189, 24216}},
    {8, 12004, {10065, 10080, 21242, 23179, 24206}},
    {9, 12002, {20060, 20065, 21244, 23181, 24208}},
    {10, 12017, {14079, 14101, 21246, 23183, 24210}},
    {11, 12015, {14078, 14099, 21248, 23185, 24212}},
    {12, 12007, {10066, 10082, 21250, 23187, 24214}},
};

bool InGroup20(uint16_t item) {
  return (item >= 21203 && item <= 21216) || item == 22147 || (item >= 23130 && item <= 23143) ||
         (item >= 24173 && item <= 24179) || item == 25149;
}

const Group* GroupOf(uint16_t item) {
  // Unused entries in Items are 0, so without this test item 0 would be found in group 1.
  if (item == 0) return nullptr;
  for (const Group& g : kGroups)
    if (std::find(g.Items.begin(), g.Items.end(), item) != g.Items.end()) return &g;
  return nullptr;
}

struct GearPair {
  uint16_t A;
  uint16_t B;
  uint16_t Owner;
};

constexpr GearPair kGearPairs[] = {
    {21156, 24137, 12004}, {21157, 24138, 12002}, {21158, 24139, 12017},
    {21159, 24140, 12015}, {21160, 24141, 12007}, {21161, 24142, 12009},
};

const GearPair* GearOf(uint16_t item) {
  if (item == 0) return nullptr;
  for (const GearPair& p : kGearPairs)
    if (p.A == item || p.B == item) return &p;
  return nullptr;
}

// The row number comes from the NPC record, so rows must keep their places. Unlike the groups,
// rows share items (23070 is in rows 2, 3, 6 and 7), so an item alone does not tell its row.
constexpr std::array<uint16_t, 6> kEquipLists[28] = {
    {0, 0, 0, 0, 0, 0},
    {21000, 24000, 23003, 0, 0, 0},
    {21080, 23070, 24074, 0, 0, 0},
    {21081, 23070, 24074, 0, 0, 0},
    {21082, 23071, 24075, 0, 0, 0},
    {21083, 23071, 24075, 0, 0, 0},
    {21080, 23070, 24074, 0, 0, 25010},
    {21081, 23070, 24074, 0, 0, 25010},
    {21082, 23071, 24075, 0, 0, 25010},
    {21083, 23071, 24075, 0, 0, 25010},
    {21089, 23073, 24082, 0, 0, 25010},
    {21091, 23074, 24083, 0, 0, 0},
    {21092, 0, 24075, 0, 0, 0},
    {21093, 0, 24074, 0, 0, 0},
    {21095, 0, 24075, 0, 0, 0},
    {21094, 0, 24074, 0, 0, 0},
    {21096, 0, 24074, 0, 0, 25015},
    {21016, 24016, 23004, 0, 0, 0},
    {21109, 23075, 24096, 0, 0, 25010},
    {21113, 23080, 24100, 0, 0, 25010},
    {21114, 23081, 24101, 0, 0, 25010},
    {21115, 23082, 24102, 0, 0, 25010},
    {21116, 23083, 24103, 0, 0, 25010},
    {0, 0, 0, 0, 11064, 0},
    {21161, 24142, 0, 0, 0, 0},
    {21225, 23161, 22200, 24188, 0, 0},
    {0, 0, 0, 0, 20058, 0},
    {0, 0, 0, 0, 11077, 0},
};

struct SpecialCostume {
  uint32_t NpcId;
  std::array<uint16_t, 4> Items;
};

// Entries left out become 0, so 12002 has {19010, 20502, 0, 0}. For 12064 the item sits in the
// last place on purpose of position, with zeros before it.
constexpr SpecialCostume kSpecialCostumes[] = {
    {12002, {19010, 20502}}, {12004, {19011, 10500}}, {12017, {19013}},
    {12015, {19040, 20503}}, {12007, {19041, 20506}}, {12064, {0, 0, 0, 21503}},
};

struct PartnerPair {
  uint16_t Partner;
  uint16_t Skill;
  uint16_t A;
  uint16_t B;  // 0: a pair of one item
};

constexpr PartnerPair kPartnerPairs[] = {
    {40519, 21102, 20059, 20061}, {40520, 21106, 10064, 10069}, {40522, 21110, 14076, 14080},
    {40525, 21114, 12045, 12047}, {40527, 21118, 12046, 12048}, {40529, 21122, 15057, 15058},
    {40530, 21126, 11080, 11083}, {40531, 21130, 11081, 11084}, {40532, 21134, 20062, 20063},
    {40534, 21141, 20064, 0},     {40535, 21145, 10070, 0},
};

// Rejecting item 0 first keeps an empty item from matching the 0 that marks a pair of one item.
bool PairHolds(const PartnerPair& p, uint16_t item) {
  return item != 0 && (item == p.A || item == p.B);
}

// Both ends of a range are inclusive, so a single id is written as {x, x}.
bool InRanges(uint16_t item, std::initializer_list<std::pair<uint16_t, uint16_t>> ranges) {
  for (const auto& [lo, hi] : ranges)
    if (item >= lo && item <= hi) return true;
  return false;
}

}  // namespace

uint8_t CompanionIndexOfId(uint32_t npcId) {
  for (uint8_t i = 1; i <= 9; ++i)
    if (kCompanions[i] == npcId) return i;
  return 0;
}

uint16_t CompanionIdOfIndex(int32_t index) {
  return index >= 1 && index <= 9 ? kCompanions[index] : 0;
}

bool IsMainCompanion(uint32_t npcId) {
  const uint8_t i = CompanionIndexOfId(npcId);
  // Indexes 5, 8 and 9 are 12009, 12052 and 12028; the other six companions are main.
  return i != 0 && i != 5 && i != 8 && i != 9;
}

uint8_t CompanionEquipGroup(uint16_t item) {
  if (const Group* g = GroupOf(item)) return g->Number;
  return InGroup20(item) ? 20 : 0;
}

bool IsCompanionWeapon(uint32_t npcId, uint16_t item) {
  // Group 20 is accepted before the NPC is looked at, so these items pass for any npcId, even one
  // that is no companion.
  if (InGroup20(item)) return true;
  const Group* g = GroupOf(item);
  return g && g->Number <= 6 && g->Owner == npcId;
}

// The order of the arguments matters, because only b may come from group 20: (10049, 21203) holds,
// while (21203, 10049) does not, since GroupOf finds no row for 21203.
bool IsCompanionWeaponPair(uint16_t a, uint16_t b) {
  const Group* g = GroupOf(a);
  if (!g || g->Number > 6) return false;
  return GroupOf(b) == g || InGroup20(b);
}

bool IsCompanionGear(uint32_t npcId, uint16_t item) {
  const GearPair* p = GearOf(item);
  return p && p->Owner == npcId;
}

bool IsCompanionGearPair(uint16_t a, uint16_t b) {
  const GearPair* p = GearOf(a);
  // The null test on p is needed because two items without a gear pair both give null and would
  // otherwise compare as equal.
  return p && p == GearOf(b);
}

bool IsCompanionSkill(uint32_t npcId, uint16_t item) {
  const Group* g = GroupOf(item);
  return g && g->Number >= 7 && g->Owner == npcId;
}

bool IsCompanionSkillPair(uint16_t a, uint16_t b) {
  const Group* g = GroupOf(a);
  if (!g || g->Number < 7) return false;
  return GroupOf(b) == g || InGroup20(b);
}

bool IsCompanionWeapon6(uint16_t item) {
  return item == 10052 || item == 21110 || item == 22147 || item == 23079 || item == 24127 ||
         item == 25149;
}

bool IsCompanionEquip(uint32_t npcId, uint16_t item) {
  // The lists are padded with 0, so item 0 has to be refused here or it would be found in nearly
  // any row.
  if (!NpcTable || item == 0) return false;
  const int32_t row = NpcTable->RecordOf(npcId).I32(tables::npc_field::CompanionRow);
  // Rows beyond the lists name none.
  if (row < 1 || row > 27) return false;
  const auto& list = kEquipLists[row];
  return std::find(list.begin(), list.end(), item) != list.end();
}

const std::array<uint16_t, 6>* CompanionGearRow(int32_t row) {
  return row >= 1 && row <= 27 ? &kEquipLists[row] : nullptr;
}

const std::array<uint16_t, 4>* SpecialCostumeRow(uint32_t npcId) {
  for (const SpecialCostume& row : kSpecialCostumes)
    if (row.NpcId == npcId) return &row.Items;
  return nullptr;
}

// Covers the items of every two-item row in kPartnerPairs, and 18047 besides. The ids are repeated
// here by hand, so a change to that table does not reach this test.
bool IsSpecialEquip2(uint16_t item) {
  return InRanges(item, {{10064, 10064},
                         {10069, 10069},
                         {11080, 11081},
                         {11083, 11084},
                         {12045, 12048},
                         {14076, 14076},
                         {14080, 14080},
                         {15057, 15058},
                         {18047, 18047},
                         {20059, 20059},
                         {20061, 20063}});
}

// Takes in all ids of IsSpecialEquip2, both items of each gear pair and the items of groups 7..12,
// plus a few ids in no table here. Groups 1..6 and 20 are left out. A new gear pair or skill group
// item must be added to these ranges as well.
bool IsSpecialEquip(uint16_t item) {
  return InRanges(item,
                  {{10064, 10067}, {10069, 10069}, {10080, 10082}, {11080, 11081}, {11083, 11084},
                   {12045, 12048}, {14044, 14044}, {14047, 14048}, {14065, 14065}, {14067, 14067},
                   {14076, 14076}, {14078, 14080}, {14099, 14099}, {14101, 14101}, {15057, 15058},
                   {18047, 18047}, {20059, 20063}, {20065, 20065}, {21156, 21161}, {21242, 21242},
                   {21244, 21244}, {21246, 21246}, {21248, 21248}, {21250, 21250}, {21252, 21252},
                   {23179, 23179}, {23181, 23181}, {23183, 23183}, {23185, 23185}, {23187, 23187},
                   {23189, 23189}, {24137, 24142}, {24206, 24206}, {24208, 24208}, {24210, 24210},
                   {24212, 24212}, {24214, 24214}, {24216, 24216}});
}

bool IsItem21191Set(uint16_t item) {
  return item >= 21191 && item <= 21194;
}

bool PartnerItemFits(uint32_t npcId, uint16_t item) {
  // Each partner has one row, so the first row with its id settles the answer.
  for (const PartnerPair& p : kPartnerPairs)
    if (p.Partner == npcId) return PairHolds(p, item);
  return false;
}

// Works in two steps: an NPC outside kPartnerPairs passes at once, then the row is chosen by the
// skill and not by the partner. Skill 21102, for instance, demands item 20059 or 20061, and a
// skill without a row passes.
bool PartnerSkillItemOk(uint32_t npcId, uint16_t skillId, uint32_t itemRecord) {
  const bool special = std::any_of(std::begin(kPartnerPairs), std::end(kPartnerPairs),
                                   [&](const PartnerPair& p) { return p.Partner == npcId; });
  if (!special) return true;
  for (const PartnerPair& p : kPartnerPairs) {
    if (p.Skill != skillId) continue;
    // With no item table the id becomes 0, which PairHolds refuses, so a listed skill is then
    // denied.
    const uint16_t item =
        ItemTable ? ItemTable->Record(itemRecord).U16(tables::item_field::Id) : uint16_t(0);
    return PairHolds(p, item);
  }
  return true;
}

uint8_t MotionBodyType(uint32_t npcId, uint8_t bodyType, uint8_t actorKind) {
  if ((npcId == 12007 || npcId == 12017) && actorKind != 1 && actorKind != 2) return 2;
  return bodyType;
}

bool IsSpecialCompanionForm(bool isPlayer, uint8_t actorKind, uint32_t id, uint8_t formFlag,
                            uint16_t slot12Item) {
  if (isPlayer || actorKind == 1 || actorKind == 2) return false;
  return id == 12052 && formFlag == 1 && slot12Item == 19071;
}

bool IsNpcGroup18082(uint32_t npcId) {
  return npcId >= 18082 && npcId <= 18087;
}

bool IsActorOfNpcGroup18082(uint8_t actorKind, uint32_t id) {
  return actorKind != 1 && actorKind != 2 && IsNpcGroup18082(id);
}

// Skill 21088 in mode 2 becomes 21094 - 2 = 21092. None of the resulting ids is itself one of the
// three starting ids, so a second call on the same variable changes nothing.
void CompanionSkillVariant(uint16_t& skillId, int32_t mode) {
  if (mode < 0 || mode > 2) return;
  uint16_t first = 0;
  if (skillId == 14079) first = 14082;
  if (skillId == 21088) first = 21094;
  if (skillId == 21090) first = 21097;
  if (first != 0) skillId = uint16_t(first - mode);
}

bool IsNpc14230(uint32_t npcId) {
  return npcId == 14230;
}
