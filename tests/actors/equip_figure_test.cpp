// A figure's part-row tests and its equipment as the bonus recomputation
// reads it through the adapter.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "actors/base_player.h"
#include "actors/equip_figure_adapter.h"
#include "actors/follow_npc.h"
#include "actors/row_slot_items.h"
#include "data/calculator.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "tests/support/item_fixture.h"

namespace equip_figure_test {

namespace f = tables::item_field;

// The item and NPC tables are built once for the suite and owned by the two static pointers. Each
// test only borrows them through the global table pointers, which are cleared after it, so a test
// must not change the tables.
class EquipFigure : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    // The ranks decide which item of a group outranks another. The ones with rank 0 are there
    // because a lookup needs the item to be in the table.
    for (const auto& [id, rank] : std::vector<std::pair<uint16_t, uint8_t>>{{25088, 3},
                                                                            {25089, 9},
                                                                            {25090, 1},
                                                                            {25198, 5},
                                                                            {25064, 1},
                                                                            {25213, 2},
                                                                            {25110, 0},
                                                                            {25120, 0},
                                                                            {25121, 0},
                                                                            {25207, 0},
                                                                            {25208, 0},
                                                                            {30001, 0}})
      AddItem(w, id).U8(f::Rank, rank);
    // This item belongs to partner 12004, the one NPC written below, so the repeat rule for a
    // partner's own item can be tested on a figure with that NPC id.
    AddItem(w, 30002).U16(f::ExclusivePartner, 12004);
    AddItem(w, 30003).U8(f::EquipPos, 3).U16(f::BonusAttr1, 207).I32(f::BonusValue1, 150);
    AddItem(w, 30004).U8(f::Kind, 52).U8(f::Rank, 4);
    tables::ListNoticeSink notices;
    // The suite takes ownership from the returned pointer here and must delete the table itself in
    // TearDownTestSuite.
    items_ = LoadItems(w, notices).release();
    fixtures::TableFileWriter npcs(tables::kNpcLayout, kTestKeys);
    npcs.Add().U16(tables::npc_field::Id, 12004);
    npcs_ = new TFNpc();
    const fixtures::Bytes bytes = npcs.Write();
    npcs_->LoadFromBytes(bytes, kTestKeys, notices);
    // One sink gathers the notices of both loads, so a bad row in either table stops the suite
    // before any test reads it.
    ASSERT_TRUE(notices.Notices.empty());
  }
  static void TearDownTestSuite() {
    delete items_;
    delete npcs_;
    items_ = nullptr;
    npcs_ = nullptr;
  }
  void SetUp() override {
    ItemTable = items_;
    NpcTable = npcs_;
  }
  void TearDown() override {
    ItemTable = nullptr;
    NpcTable = nullptr;
  }

  static TFItem* items_;
  static TFNpc* npcs_;
};

TFItem* EquipFigure::items_ = nullptr;
TFNpc* EquipFigure::npcs_ = nullptr;

// Entry i of a row goes into part slot 7 + i, and Index names the slot asked about. Each row is
// put to the three plain tests and to the two partner forms.
TEST_F(EquipFigure, RowTests) {
  struct Case {
    const char* Name;
    std::vector<uint16_t> Row;  // part slots 7, 8, ...
    int32_t Index;
    bool Repeated, Outranked, Barred, PartnerRepeated, PartnerOutranked;
  };
  // A repeat looks only at lower slots, so of two 25090 the one in slot 8 is repeated and the one
  // in slot 7 is not. Outranking also looks at higher slots: 25088 in slot 7 loses to 25089 in
  // slot 8, rank 3 against 9. Rank alone does not decide: 25198 has rank 5 and still does not
  // outrank 25088.
  const Case cases[] = {
      {"a listed item again", {25090, 25090}, 8, true, false, false, false, false},
      {"the first of two is not repeated", {25090, 25090}, 7, false, false, false, false, false},
      {"25207 and 25208 stand for each other", {25207, 25208}, 8, true, false, false, false, false},
      {"an unlisted item may repeat", {30001, 30001}, 8, false, false, false, false, false},
      {"a partner's own item repeats for it", {30002, 30002}, 8, false, false, false, true, false},
      {"25110 repeats for partners", {25110, 25110}, 8, false, false, false, true, false},
      {"a higher rank of the group outranks", {25088, 25089}, 7, false, true, false, false, true},
      {"25198 does not outrank 25088", {25088, 25198}, 7, false, false, false, false, false},
      {"a plain group-one item outranks 25198", {25198, 25089}, 7, false, true, false, false, true},
      {"a partner-only group", {25064, 25213}, 7, false, false, false, false, true},
      {"25120 barred by 25208", {25120, 25208}, 7, false, false, true, false, false},
      {"25121 needs 25207", {25121, 25208}, 7, false, false, false, false, false},
      {"outside the row", {25090, 25090}, 12, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    THuman h;
    h.NpcRecordIndex = 1;  // NPC 12004
    for (size_t i = 0; i < c.Row.size(); ++i)
      h.CostumeLooks[7 + i].ItemId = c.Row[i];
    EXPECT_EQ(h.IsRepeatedSlotItem(c.Index), c.Repeated) << c.Name;
    EXPECT_EQ(h.IsOutrankedSlotItem(c.Index), c.Outranked) << c.Name;
    EXPECT_EQ(h.IsBarredSlotItem(c.Index), c.Barred) << c.Name;
    // The partner form of the repeat test adds cases to the plain one, so whatever repeats for a
    // player must repeat here too. The outranked column for partners is the whole expected answer
    // by itself.
    EXPECT_EQ(IsRepeatedRowItem(h, c.Index, true), c.Repeated || c.PartnerRepeated) << c.Name;
    EXPECT_EQ(IsOutrankedRowItem(h, c.Index, true), c.PartnerOutranked) << c.Name;
  }
  // The same pair repeats under the plain rule, so the false answer comes from the NPC record
  // index left unset.
  THuman noNpc;
  noNpc.CostumeLooks[7].ItemId = noNpc.CostumeLooks[8].ItemId = 25090;
  EXPECT_FALSE(IsRepeatedRowItem(noNpc, 8, true)) << "a partner form needs an NPC id";
}

TEST_F(EquipFigure, AccessoryNamesAndCostumeFormsAnswerAsThePartRowTests) {
  // A player wearing 25090 twice, the stronger 25088 of its family, and 25120
  // with its upgrade 25208; its pet 2 wears 25121 with 25207.
  TBasePlayer player(5);
  player.CharId = 77;
  // The row fills slots 7 to 11: slot 9 repeats slot 7, slot 8 outranks slot 7, and slot 11 holds
  // the upgrade of slot 10.
  const uint16_t row[] = {25090, 25088, 25090, 25120, 25208};
  for (size_t i = 0; i < 5; ++i)
    player.CostumeLooks[7 + i].ItemId = row[i];
  player.Pets[2] = std::make_unique<TFollowNpc>(-1, 0);
  TFollowNpc& pet = *player.Pets[2];
  pet.CostumeLooks[8].ItemId = 25121;
  pet.CostumeLooks[10].ItemId = 25207;

  EXPECT_FALSE(player.IsRepeatedAccessory(7));
  EXPECT_TRUE(player.IsRepeatedAccessory(9));
  EXPECT_TRUE(player.HasStrongerAccessory(7)) << "25088 (rank 3) outranks 25090 (rank 1)";
  EXPECT_FALSE(player.HasStrongerAccessory(8));
  // The first argument picks the wearer: 0 is the player and other numbers are pets. Slot 10 holds
  // 25120, whose upgrade 25208 is in slot 11.
  EXPECT_TRUE(player.HasUpgradedAccessory(0, 10));
  EXPECT_FALSE(player.HasUpgradedAccessory(0, 11)) << "the upgrade itself still counts";
  EXPECT_FALSE(player.HasUpgradedAccessory(0, 6));
  EXPECT_FALSE(player.HasUpgradedAccessory(2, 8)) << "pet 2 is not yet a pet of the player";
  // Having a pet object is not enough: the pet counts only once it has a character id. The same
  // question was answered false just before.
  pet.CharId = 9;
  EXPECT_TRUE(player.HasUpgradedAccessory(2, 8));
  // Only pet 2 was made, so these members have nobody to ask, and the answer is false.
  for (const int32_t member : {1, 3, 11, -1})
    EXPECT_FALSE(player.HasUpgradedAccessory(member, 8)) << member;

  // 25090 is worn in slots 7 and 9, and the lower one is returned. Zero means not found, which is
  // clear because part slots start at 7.
  EXPECT_EQ(player.AccessorySlotOf(25090), 7);
  EXPECT_EQ(player.AccessorySlotOf(25208), 11);
  EXPECT_EQ(player.AccessorySlotOf(25121), 0);
  EXPECT_EQ(player.AccessorySlotOf(25112), 0) << "not in the item table";
  // The low 16 bits of this number are 25090, which is worn. The zero shows that the number is not
  // cut to 16 bits before the search.
  EXPECT_EQ(player.AccessorySlotOf(0x10000 + 25090), 0);
  EXPECT_EQ(player.PetAccessorySlotOf(2, 25207), 10);
  // Member 0 is the player, not a pet, so the pet search finds nothing although the player wears
  // 25090.
  EXPECT_EQ(player.PetAccessorySlotOf(0, 25090), 0);
  EXPECT_EQ(player.PetAccessorySlotOf(11, 25207), 0);
  EXPECT_EQ(player.PetAccessorySlotOf(3, 25207), 0);

  // The costume forms take the partner rules for a follower only: 25110 and
  // the partner group count for the pet, not for the player.
  player.CostumeLooks[7].ItemId = player.CostumeLooks[8].ItemId = 25110;
  player.CostumeLooks[9].ItemId = 25064;
  player.CostumeLooks[10].ItemId = 25213;
  pet.NpcRecordIndex = 1;  // NPC 12004
  // The pet gets the same slots 7 to 11 as the player, replacing its 25121 and 25207, so the
  // differing answers below come from the figure and not from the row.
  for (int32_t i = 7; i <= 11; ++i)
    pet.CostumeLooks[size_t(i)] = player.CostumeLooks[size_t(i)];
  EXPECT_FALSE(THuman::IsDuplicateCostume(player, 8));
  EXPECT_TRUE(THuman::IsDuplicateCostume(pet, 8));
  EXPECT_FALSE(THuman::IsOutrankedCostume(player, 9));
  EXPECT_TRUE(THuman::IsOutrankedCostume(pet, 9));
  EXPECT_FALSE(THuman::IsDuplicateCostume(pet, 7)) << "slot 7 has no lower slot";
}

// The adapter gives worn and part slots one numbering: position 3 is worn slot 3, and position 19
// is costume look 12, 7 lower. Some fields change name on the way: Attribute1 becomes BonusByte,
// InsertedItemId becomes SocketItemId and Attribute3 becomes TuningByte.
TEST_F(EquipFigure, AdapterReadsTheWornAndPartSlots) {
  THuman h;
  h.Kind = 4;
  h.NpcRecordIndex = 1;
  TEquip& worn = h.EquipLooks[3];
  worn.ItemId = 30003;
  worn.Attribute1 = 2;
  worn.ForgeLevel = 7;
  worn.InsertedItemId = 30004;
  worn.Attribute3 = 0x12;
  h.CostumeLooks[12].ItemId = 25110;
  const THumanEquipFigure figure(h);
  const TEquipSlotView s = figure.EquipAt(3);
  EXPECT_EQ(s.ItemId, 30003);
  EXPECT_EQ(s.BonusByte, 2);
  EXPECT_EQ(s.ForgeLevel, 7);
  EXPECT_EQ(s.SocketItemId, 30004);
  EXPECT_EQ(s.TuningByte, 0x12);
  EXPECT_EQ(figure.EquipAt(19).ItemId, 25110);
  EXPECT_EQ(figure.EquipAt(20).ItemId, 0);
  EXPECT_EQ(figure.ActorKind(), 4);
  EXPECT_EQ(figure.NpcId(), 12004);
}

TEST_F(EquipFigure, RecomputationThroughTheFiguresSetter) {
  // A max-HP item of bonus 50 and bonus byte 2 (twice for one slot) on a
  // real figure: the setter refreshes maximum HP and the reset HP follows.
  THuman h;
  h.EquipLooks[3].ItemId = 30003;
  h.EquipLooks[3].Attribute1 = 2;
  // Attribute 25 is the current HP. It starts at 1000 so that the recomputation has a value to
  // bring down to the new maximum in attribute 205.
  h.StoreAttribute(25, 1000);
  THumanEquipFigure figure(h);
  const TCalculator calc;
  calc.RecalcEquipment(figure, true, false);
  // The bonus 50 and the bonus byte 2 counted twice make 50 + 2 x 2 = 54.
  EXPECT_EQ(h.StoredAttribute(207), 54);
  EXPECT_EQ(h.StoredAttribute(205), calc.MaxHp(h));
  // The equalities around this line would also hold if both values were zero, so the maximum must
  // be shown to be above it.
  EXPECT_GT(h.StoredAttribute(205), 0);
  EXPECT_EQ(h.StoredAttribute(25), h.StoredAttribute(205)) << "HP cut to the new maximum";
}

}  // namespace equip_figure_test
