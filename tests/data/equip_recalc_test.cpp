// The equipment previews over a fake figure and a small item table: the
// player's sets as one table of cases, the partner's shares and set levels,
// the range and overflow failures, and the forging window's bonus lines.
#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/calculator.h"
#include "data/equip_bonus_lines.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "platform/arith_errors.h"
#include "tests/support/item_fixture.h"

namespace equip_preview_test {

namespace f = tables::item_field;

// A figure that stores what it is given and logs the setter's calls; the
// computed stats read back their stored value.
class TFakeFigure : public TEquipFigure {
 public:
  int32_t GetAttribute(int32_t index) const override { return StoredAttribute(index); }
  int32_t StoredAttribute(int32_t index) const override {
    if (index < 0 || index > 255) throw ERangeError();
    const auto it = attrs.find(index);
    return it == attrs.end() ? 0 : it->second;
  }
  void StoreAttribute(int32_t index, int32_t value) override { attrs[index] = value; }
  // This path is logged and StoreAttribute is not, so a test can tell whether the calculator went
  // through the setter. Cutting HP reads attribute 205, so a new maximum must be stored before HP
  // is set again.
  void SetAttribute(int32_t index, int32_t value, int32_t) override {
    // HP is cut to its maximum, as the figures' setter does.
    attrs[index] = index == 25 ? std::min(value, StoredAttribute(205)) : value;
    setterCalls.push_back(index);
  }
  TEquipSlotView EquipAt(int32_t position) const override {
    return position >= 0 && position < kEquipPositionCount ? equip[size_t(position)]
                                                           : TEquipSlotView{};
  }
  uint8_t ActorKind() const override { return kind; }
  uint16_t NpcId() const override { return npc; }
  bool IsRepeatedSlotItem(int32_t) const override { return false; }
  bool IsOutrankedSlotItem(int32_t index) const override { return index == outranked; }
  bool IsBarredSlotItem(int32_t) const override { return false; }
  bool IsRepeatedPartnerSlotItem(int32_t) const override { return false; }
  bool IsOutrankedPartnerSlotItem(int32_t index) const override { return index == outranked; }

  // The id overwrites the one in the slot data, which is why Slot() leaves it out. The position is
  // not checked here and must be within 0..kEquipPositionCount - 1.
  TFakeFigure& Wear(int32_t position, uint16_t id, TEquipSlotView slot = {}) {
    slot.ItemId = id;
    equip[size_t(position)] = slot;
    return *this;
  }

  std::map<int32_t, int32_t> attrs;
  std::array<TEquipSlotView, kEquipPositionCount> equip{};
  std::vector<int32_t> setterCalls;
  uint8_t kind = 1;
  uint16_t npc = 0;
  int32_t outranked = -1;
};

// The fixture items.
enum : uint16_t {
  // Bonuses are stored with 100 added: 110 means +10, 90 means -10 and 100 means nothing. A slot
  // stored as 110 qualifies for the flat bonuses (bonus byte, forge, stone, set level) and one
  // stored as 90 does not. They count twice when one slot qualifies and once for each when two do.
  kAtkWeapon = 30001,  // position 3, ATK stored 110: one qualifying slot
  kArmour = 30002,     // position 2, DEF and MDEF stored 110: two
  kWeak = 30003,       // position 4, ATK stored 90
  kBigAtk = 30005,     // position 3, ATK stored 141
  kHpCharm = 30006,    // position 1, max-HP bonus stored 150
  kFiller = 30020,     // no bonus
  kStone = 30010,      // stone of power 5
  kBigStone = 30011,   // stone of power 200
  kBadAttr = 30030,    // bonus attribute 300
  kHuge = 30031,       // ATK stored 2,000,000,000, positions 1 and 2
  kHuge2 = 30032,
  kSpdRing = 30040,       // sub-kind 138: SPD by a percentage
  // Both loyalty weapons get the same record apart from the id, so their class follows from the
  // id.
  kLoyalWeapon = 25025,   // weapon class 1, ATK stored 110
  kLoyalWeapon2 = 25047,  // weapon class 2, ATK stored 110
  kPetCharm = 30050,      // sub-kind 136: the plain affinity share
  kSub142 = 30060,        // sub-kind 142, ATK stored 110
};

class EquipRecalc : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    // The second bonus defaults to 100, the stored form of zero, so an item with one bonus does
    // not gain a second qualifying slot.
    const auto bonusItem = [&](uint16_t id, uint8_t pos, uint16_t a1, int32_t v1, uint16_t a2 = 0,
                               int32_t v2 = 100) -> fixtures::TableRecord& {
      return AddItem(w, id)
          .U8(f::EquipPos, pos)
          .U16(f::BonusAttr1, a1)
          .I32(f::BonusValue1, v1)
          .U16(f::BonusAttr2, a2)
          .I32(f::BonusValue2, v2);
    };
    bonusItem(kAtkWeapon, 3, 210, 110);
    bonusItem(kArmour, 2, 211, 110, 216, 110);
    bonusItem(kWeak, 4, 210, 90);
    bonusItem(kBigAtk, 3, 210, 141);
    bonusItem(kHpCharm, 1, 207, 150);
    bonusItem(kBadAttr, 1, 300, 110);
    bonusItem(kHuge, 1, 210, 2'000'000'000);
    bonusItem(kHuge2, 2, 210, 2'000'000'000);
    bonusItem(kSpdRing, 5, 214, 120).U8(f::SubKind, 138);
    bonusItem(kLoyalWeapon, 6, 210, 110);
    bonusItem(kLoyalWeapon2, 6, 210, 110);
    bonusItem(kSub142, 11, 210, 110).U8(f::SubKind, 142);
    // Companion group 1 (21109, 23075) and group 6 (21110, 23079, 24127).
    bonusItem(21109, 1, 210, 110);
    bonusItem(23075, 2, 211, 110, 216, 110);
    for (uint16_t id : {21110, 23079, 24127})
      bonusItem(id, 1, 210, 110);
    AddItem(w, kFiller).U8(f::EquipPos, 18);
    AddItem(w, kPetCharm).U8(f::SubKind, 136);
    AddItem(w, kStone).U8(f::Kind, 52).U8(f::Rank, 5);
    AddItem(w, kBigStone).U8(f::Kind, 52).U8(f::Rank, 200);
    for (uint16_t id : {25117, 25163, 25164, 25165, 25170, 25172, 25175, 25178})
      AddItem(w, id);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices).release();
    ASSERT_TRUE(notices.Notices.empty());
  }
  static void TearDownTestSuite() {
    delete items_;
    items_ = nullptr;
  }
  void SetUp() override { ItemTable = items_; }
  // The links must be cleared as well as the table: tests store lambdas in them that capture local
  // variables by reference, and a later call would reach variables that are gone.
  void TearDown() override {
    ItemTable = nullptr;
    CalculatorLinks() = {};
  }

  static std::map<int32_t, int32_t> Bonuses(const TFakeFigure& h) {
    std::map<int32_t, int32_t> out;
    for (int32_t a : {207, 208, 210, 211, 214, 215, 216})
      out[a] = h.StoredAttribute(a);
    return out;
  }

  static TFItem* items_;
  const TCalculator calc_;
};

TFItem* EquipRecalc::items_ = nullptr;

TEquipSlotView Slot(uint8_t bonusByte, uint8_t forge = 0, uint16_t socket = 0, uint8_t tuning = 0) {
  TEquipSlotView s;
  s.BonusByte = bonusByte;
  s.ForgeLevel = forge;
  s.SocketItemId = socket;
  s.TuningByte = tuning;
  return s;
}

TEST_F(EquipRecalc, PlayerSets) {
  struct Case {
    const char* Name;
    // Position, then item id and slot data. An attribute missing from Expected must end at 0, so a
    // bonus that lands on the wrong one fails too.
    std::vector<std::pair<int32_t, std::pair<uint16_t, TEquipSlotView>>> Worn;
    std::map<int32_t, int32_t> Before;  // attributes set first
    std::map<int32_t, int32_t> Expected;
  };
  const std::map<int32_t, int32_t> strJob7{{28, 200}, {31, 7}};
  // Some of the sums: stored 110 is 10, and bonus byte 3 adds 2 * 3 for one slot (16) but 3 for
  // each of two (13). Tuning 0x9A holds 9 for the first slot and A for the second: 10 - 1 = 9 and
  // 10 - 2 = 8. With 25170, ATK is 100 + 16 = 116, a fifth of it is 23, and the total is 16 + 23 =
  // 39. The speed ring is stored as 120, so 20 percent of 55 gives 11.
  const Case cases[] = {
      {"one qualifying slot: bonus byte twice", {{3, {kAtkWeapon, Slot(3)}}}, {}, {{210, 16}}},
      {"two qualifying slots: bonus byte once",
       {{2, {kArmour, Slot(3)}}},
       {},
       {{211, 13}, {216, 13}}},
      {"forge 10, one slot: 32", {{3, {kAtkWeapon, Slot(0, 10)}}}, {}, {{210, 42}}},
      {"forge 10, two slots: 16 each", {{2, {kArmour, Slot(0, 10)}}}, {}, {{211, 26}, {216, 26}}},
      {"forge 11 adds nothing", {{3, {kAtkWeapon, Slot(0, 11)}}}, {}, {{210, 10}}},
      {"stone twice for one slot", {{3, {kAtkWeapon, Slot(0, 0, kStone)}}}, {}, {{210, 20}}},
      {"stone once for two slots",
       {{2, {kArmour, Slot(0, 0, kStone)}}},
       {},
       {{211, 15}, {216, 15}}},
      {"tuning nibbles -1 and -2", {{2, {kArmour, Slot(0, 0, 0, 0x9A)}}}, {}, {{211, 9}, {216, 8}}},
      {"set level doubled for one slot, plain for two",
       {{1, {21109, {}}}, {2, {23075, {}}}},
       {},
       {{210, 12}, {211, 11}, {216, 11}}},
      {"stored 90: -10 and no flat bonuses", {{4, {kWeak, Slot(3, 10, kStone)}}}, {}, {{210, -10}}},
      {"specialised job 7: 41 + 21", {{3, {kBigAtk, {}}}}, strJob7, {{210, 62}}},
      {"an item's bonus replaces the figure's", {{3, {kAtkWeapon, {}}}}, {{210, 5}}, {{210, 10}}},
      {"25172 with position 19: DEF and MDEF 100",
       {{10, {25172, {}}}, {19, {kFiller, {}}}},
       {{211, 7}, {216, 7}, {210, 3}},
       {{211, 100}, {216, 100}}},
      {"25172 without position 19: all reset",
       {{10, {25172, {}}}},
       {{211, 7}, {216, 7}, {210, 3}},
       {}},
      {"25170: a fifth of ATK and its bonuses",
       {{3, {kAtkWeapon, Slot(3)}}, {8, {25170, {}}}, {19, {kFiller, {}}}},
       {{41, 100}},
       {{210, 16 + 23}}},
      {"one level item adds its level value",
       {{9, {25178, {}}}, {19, {kFiller, {}}}},
       {},
       {{210, 25}}},
      {"two level items add nothing",
       {{9, {25178, {}}}, {11, {25175, {}}}, {19, {kFiller, {}}}},
       {},
       {}},
      {"an outranked row item does not count", {{14, {25178, {}}}, {19, {kFiller, {}}}}, {}, {}},
      {"sub-kind 138: a percentage of SPD", {{5, {kSpdRing, {}}}}, {{45, 55}}, {{214, 11}}},
  };
  TFakeFigure player;  // the level value reads effective level 100: 25
  player.attrs[40] = 100;
  // The level is read through this link and not from the figure being dressed, which has no
  // attribute 40 in these cases.
  CalculatorLinks().LocalFigure = [&](uint8_t) -> const TAttributeReader* { return &player; };
  for (const Case& c : cases) {
    TFakeFigure h;
    h.outranked = 7;
    for (const auto& [pos, item] : c.Worn)
      h.Wear(pos, item.first, item.second);
    for (const auto& [a, v] : c.Before)
      h.attrs[a] = v;
    EXPECT_EQ(calc_.RecalcEquipment(h, true, true), 0) << c.Name;
    std::map<int32_t, int32_t> expected{{207, 0}, {208, 0}, {210, 0}, {211, 0},
                                        {214, 0}, {215, 0}, {216, 0}};
    for (const auto& [a, v] : c.Expected)
      expected[a] = v;
    EXPECT_EQ(Bonuses(h), expected) << c.Name;
  }
}

TEST_F(EquipRecalc, MaximumHpFollowsItsBonusOnlyWhenWritten) {
  // With an empty formula table maximum HP is its bonus; HP is cut to it.
  for (const bool write : {true, false}) {
    TFakeFigure h;
    h.attrs = {{205, 400}, {25, 400}};
    // Stored 150 gives a bonus of 50 in attribute 207. Both runs store it, but it reaches the
    // maximum in 205, and HP in 25 through the setter's cut, just when write is set.
    h.Wear(1, kHpCharm);
    calc_.RecalcEquipment(h, write, false);  // the second pass would reset first
    EXPECT_EQ(h.StoredAttribute(207), 50);
    EXPECT_EQ(h.StoredAttribute(205), write ? 50 : 400) << write;
    EXPECT_EQ(h.StoredAttribute(25), write ? 50 : 400) << write;
  }
  TFakeFigure empty;
  empty.attrs = {{207, 9}, {205, 9}, {25, 9}};
  calc_.RecalcEquipment(empty, false, true);
  EXPECT_EQ(empty.StoredAttribute(207), 0);
  EXPECT_EQ(empty.StoredAttribute(205), 0) << "the reset rewrites the maximum always";
}

TEST_F(EquipRecalc, RangeAndOverflowFailures) {
  const auto run = [&](std::vector<std::pair<int32_t, std::pair<uint16_t, TEquipSlotView>>> worn,
                       bool partner) {
    TFakeFigure h;
    // RecalcEquipmentEx needs a partner kind: with the default kind 1 it ends with zeros, as the
    // next test shows, and the partner half of these checks would not throw.
    h.kind = 4;
    for (const auto& [pos, item] : worn)
      h.Wear(pos, item.first, item.second);
    if (partner) return calc_.RecalcEquipmentEx(h, true, true);
    return calc_.RecalcEquipment(h, true, true);
  };
  for (const bool partner : {false, true}) {
    EXPECT_THROW(run({{1, {kBadAttr, {}}}}, partner), ERangeError) << partner;
    // One qualifying slot takes the stone twice, and 2 * 200 = 400 is out of range. The armour
    // further down takes it once for each slot, and 200 passes.
    EXPECT_THROW(run({{3, {kAtkWeapon, Slot(0, 0, kBigStone)}}}, partner), ERangeError) << partner;
    // Each bonus is 1,999,999,900 and fits in int32_t by itself; the sum 3,999,999,800 is above
    // 2,147,483,647, so it takes both items to overflow.
    EXPECT_THROW(run({{1, {kHuge, {}}}, {2, {kHuge2, {}}}}, partner), EIntOverflow) << partner;
  }
  EXPECT_NO_THROW(run({{2, {kArmour, Slot(0, 0, kBigStone)}}}, false)) << "once for two: 200";
}

TEST_F(EquipRecalc, PartnerOfAnotherKindEndsWithZerosAndNoSetter) {
  TFakeFigure h;
  h.kind = 1;
  // The bonuses start above zero so that the zeros at the end prove a reset. The maximum in 205
  // keeps its 77 even though write is set.
  h.attrs = {{210, 5}, {207, 6}, {205, 77}};
  h.Wear(3, kAtkWeapon).Wear(19, kFiller);
  calc_.RecalcEquipmentEx(h, true, true);
  EXPECT_EQ(h.StoredAttribute(210), 0);
  EXPECT_EQ(h.StoredAttribute(207), 0);
  EXPECT_EQ(h.StoredAttribute(205), 77);
  EXPECT_TRUE(h.setterCalls.empty());
}

TEST_F(EquipRecalc, PartnerGroupSixSetLevel) {
  // Three group-6 items: partner 12009 counts c = 3 (+5 on the set level,
  // doubled for one slot), any other partner gets the group-6 level 4.
  for (const auto& [npc, expected] : {std::pair<uint16_t, int32_t>{12009, 3 * (10 + 16)},
                                      std::pair<uint16_t, int32_t>{12004, 3 * (10 + 4)}}) {
    // For 12009 the set level is 3 + 5 = 8, doubled to 16 for each item, so the three items give
    // 78. For 12004 each item adds 4 and the sum is 42.
    TFakeFigure h;
    h.kind = 4;
    h.npc = npc;
    h.Wear(1, 21110).Wear(2, 23079).Wear(3, 24127);
    calc_.RecalcEquipmentEx(h, true, true);
    EXPECT_EQ(h.StoredAttribute(210), expected) << npc;
  }
}

TEST_F(EquipRecalc, SubKind142CountsInTheSecondGroupForPartnersOnly) {
  for (const bool partner : {false, true}) {
    TFakeFigure h;
    // The kind is the same in both runs, so the difference comes from the method called. Position
    // 19 is filled because PlayerSets shows 25172 having no effect without it; the player's 0 must
    // not come from an empty position 19.
    h.kind = 4;
    h.Wear(10, kSub142).Wear(19, kFiller);
    if (partner) {
      calc_.RecalcEquipmentEx(h, true, true);
    } else {
      calc_.RecalcEquipment(h, true, true);
    }
    EXPECT_EQ(h.StoredAttribute(210), partner ? 10 : 0) << partner;
  }
}

TEST_F(EquipRecalc, PartnerLoyaltyShares) {
  struct Case {
    const char* Name;
    uint16_t Weapon;
    int32_t Loyalty;
    std::vector<uint16_t> Tuners;
    int32_t Atk;
  };
  // ATK 100: the base extra is the share of 100, the weapon's own 10 gets
  // the share of 10 on top.
  const Case cases[] = {
      {"factor 8", kLoyalWeapon, 50, {25165}, 400 + 10 + 40},
      {"25165 beats 25164", kLoyalWeapon, 50, {25164, 25165}, 400 + 10 + 40},
      {"factor 6", kLoyalWeapon, 50, {25164}, 300 + 10 + 30},
      {"loyalty 0: no tuning extra", kLoyalWeapon, 0, {25165}, 10},
      {"class 2 halves the factor", kLoyalWeapon2, 50, {25165}, 200 + 10 + 20},
  };
  for (const Case& c : cases) {
    TFakeFigure h;
    h.kind = 14;
    h.attrs = {{41, 100}, {65, c.Loyalty}};
    h.Wear(6, c.Weapon).Wear(19, kFiller);
    int32_t pos = 9;
    for (uint16_t t : c.Tuners)
      h.Wear(pos++, t);
    calc_.RecalcEquipmentEx(h, true, true);
    // The cases fit base * factor * loyalty / 100. With factor 8 and loyalty 50, the base 100
    // gives 400 and the weapon's 10 gives 40; with the 10 itself that is 450. Class 2 works with
    // factor 4: 200 + 10 + 20 = 230.
    EXPECT_EQ(h.StoredAttribute(210), c.Atk) << c.Name;
  }
}

TEST_F(EquipRecalc, PetAffinityShares) {
  std::map<int32_t, int32_t> table{{1, 30}, {2, 60}, {3, 50}, {4, 90}, {6, 0}};
  // The table is captured by reference, so the change to entry 6 below takes effect without
  // setting the link again.
  CalculatorLinks().PetTableValue = [&](uint32_t npc, int32_t n) {
    return npc == 12004 ? table[n] : 0;
  };
  TFakeFigure h;
  h.kind = 4;
  h.npc = 12004;
  EXPECT_EQ(calc_.PetAffinityShare(h, 50), 0) << "no affinity item";
  h.Wear(12, kPetCharm).Wear(13, 25117);
  // 50 * 60 / 100 = 30. The full share comes to 70 percent here, ten points more than m: 50 * 70 /
  // 100 = 35.
  EXPECT_EQ(calc_.PetAffinityShare(h, 50), 30);  // m = 60
  EXPECT_EQ(calc_.PetAffinityShareFull(h, 50), 35);
  EXPECT_EQ(calc_.PetAffinityShareHalf(h, 50), 0) << "no 25119";
  table[6] = 60;  // hate of 50 or more counts against: m = 40
  EXPECT_EQ(calc_.PetAffinityShare(h, 50), 20);
  // With m = 40 the full share is 50 percent. 5 gives 2.5, which rounding half up would make 3,
  // and 15 gives 7.5, which cutting off would make 7, so the two results together rule out both.
  EXPECT_EQ(calc_.PetAffinityShareFull(h, 5), 2) << "2.5 halves to even";
  EXPECT_EQ(calc_.PetAffinityShareFull(h, 15), 8) << "7.5 halves to even";
}

TEST_F(EquipRecalc, BonusLines) {
  // This test loads its own small table and points ItemTable at it, so ids 1 to 4 mean these
  // records. SetUp puts the shared table back for the next test.
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 1).U8(f::EquipPos, 3).U16(f::BonusAttr1, 210).I32(f::BonusValue1, 110);
  AddItem(w, 2)
      .U8(f::EquipPos, 2)
      .U16(f::BonusAttr1, 210)
      .I32(f::BonusValue1, 90)
      .U16(f::BonusAttr2, 211)
      .I32(f::BonusValue2, 120);
  AddItem(w, 3).U8(f::Kind, 52).U8(f::Rank, 5);
  AddItem(w, 4).U8(f::EquipPos, 1).U16(f::BonusAttr1, 250).I32(f::BonusValue1, 130);
  tables::ListNoticeSink notices;
  const std::unique_ptr<TFItem> items = LoadItems(w, notices);
  ItemTable = items.get();

  rStrItemAttr r;
  // After the id come the bonus byte, forge level, stone and tuning byte. One slot qualifies, so
  // byte 2 gives 4 and forge 3 gives 6, and the total is 10 + 4 + 6 = 20. The line leaves out the
  // forge part that the summary shows.
  EquipBonusLines(1, 2, 3, 0, 0, r);
  EXPECT_EQ(r.Summary, "ATK:+10+4+6");
  EXPECT_EQ(r.Lines[0], "+10+4");
  EXPECT_EQ(r.Totals[0], 20);
  EXPECT_EQ(r.BonusBytePart, 4);
  EXPECT_EQ(r.ForgePart, 6);

  // Slot 1 below 100 with tuning +1 shows its negative sum and no parts;
  // the stone leads the summary's parts and follows the bonus byte on the
  // line.
  EquipBonusLines(2, 2, 0, 3, 0x10, r);
  // In slot 1, stored 90 is -10 and tuning makes it -9. Slot 2 alone qualifies, so the stone of
  // power 5 counts as 10 and byte 2 as 4: 20 + 10 + 4 = 34.
  EXPECT_EQ(r.Summary, "ATK:-9, DEF:+20+10+4");
  EXPECT_EQ(r.Lines[0], "+-9");
  EXPECT_EQ(r.Lines[1], "+20+4+10");
  EXPECT_EQ(r.Totals[0], -9);
  EXPECT_EQ(r.Totals[1], 34);
  // Bonuses holds the item's own value without the tuning and Totals the value with it: -10
  // against -9.
  EXPECT_EQ(r.Bonuses[0], -10);

  EquipBonusLines(4, 2, 255, 0, 0, r);
  EXPECT_EQ(r.Summary, "") << "attribute 250 is skipped; forge 255 adds nothing";
  EXPECT_EQ(r.ForgePart, 0);
  EquipBonusLines(999, 2, 3, 0, 0, r);
  EXPECT_EQ(r.Summary, "");
}

}  // namespace equip_preview_test
