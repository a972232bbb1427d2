// The guild storehouse and the contribution card: marking refuses in the
// game's order, the gains follow the marks by material group, a deposit
// sends the marked slots, the replies release the marks and set the stocks,
// and the card reads the member table.
#include "panels/org_storehouse_forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "gui/lists/editor.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace org_storehouse_test {
namespace {

using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

// The material group picks the stock and the rank byte gives the worth of one piece. Groups 1 and
// 11 both count for A.
constexpr uint16_t kOreA = 40'001;    // group 1 (A), worth 4
constexpr uint16_t kClothB = 40'002;  // group 5 (B), worth 3
constexpr uint16_t kGemC = 40'003;    // group 7 (C), worth 5
constexpr uint16_t kNoGroup = 40'004;
constexpr uint16_t kNoTrade = 40'005;
constexpr uint16_t kSubKind = 40'006;
constexpr uint16_t kWrongKind = 40'007;
constexpr uint16_t kCostly = 40'008;  // group 11 (A), worth 250

// Low byte first, as the stock reply expects: 70,000 is 0x11170 and becomes 70 11 01 00.
std::string Le32(uint32_t v) {
  return B({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)});
}

class OrgStoreHouseTest : public ::testing::Test {
 protected:
  OrgStoreHouseTest() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    // Returns the row by reference, so a call such as mat(...).U16(...) adds to the row in the
    // writer and not to a copy.
    const auto mat = [&](uint16_t id, uint8_t kind, uint16_t group, uint8_t worth) -> auto& {
      return AddItem(w, id, "Mat").U8(f::Kind, kind).U16(f::Material, group).U8(f::Rank, worth);
    };
    mat(kOreA, 3, 1, 4);
    mat(kClothB, 12, 5, 3);
    mat(kGemC, 35, 7, 5);
    mat(kNoGroup, 3, 8, 5);
    // This row and the two after it use group 1, which can be stored, so the flag, the sub-kind or
    // the kind is the only reason left to refuse.
    mat(kNoTrade, 3, 1, 5).U16(f::RestrictFlags, 2);
    mat(kSubKind, 3, 1, 5).U8(f::SubKind, 4);
    mat(kWrongKind, 10, 1, 5);
    mat(kCostly, 3, 11, 250);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    LocalPlayer = &player_;
    ThingManage = &things_;
    // Held by pointer so that the destructor can destroy it at a chosen moment, after EquipForm is
    // cleared and while the item table is still set.
    equip_ = std::make_unique<TFq_EquipForm2>();
    EquipForm = equip_.get();
    OrganManage = &organ_;
    OrgStoreHouseForm = &store_;
  }
  ~OrgStoreHouseTest() override {
    OrgStoreHouseForm = nullptr;
    OrganManage = nullptr;
    EquipForm = nullptr;
    equip_.reset();
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    // The member table is global and the card test fills it, so it is emptied for the tests that
    // follow.
    GuildMembers = {};
    GuildMemberCount = 0;
  }

  // Fills the bag slot and its icon alike, because the tests read the mark from the icon and the
  // item from the inventory. Fields such as ForgeLevel are not reset; the returned reference lets
  // a test set them.
  TThing& Put(uint8_t slot, uint16_t id, uint8_t count = 1) {
    player_.Inventory[slot].ItemId = id;
    player_.Inventory[slot].Count = count;
    Icon(slot).ItemId = id;
    Icon(slot).Count = count;
    return player_.Inventory[slot];
  }
  TWk_EquipImage& Icon(uint8_t s) { return *EquipForm->Icons[s]; }
  Told Said() { return std::exchange(told_, {}); }
  // The totals are recomputed first, since the editors show the result of the last refresh. The
  // three numbers come in the order C, A, B.
  std::string Gains() {
    store_.RefreshTotals();
    return store_.GainEditors[1]->Text + "," + store_.GainEditors[2]->Text + "," +
           store_.GainEditors[3]->Text;
  }

  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TThingManage things_;
  std::unique_ptr<TFq_EquipForm2> equip_;
  TWk_OrganManage organ_;
  TLy_OrgStoreHouseForm store_;
  nettest::NetSession net_{RegisterOrgStoreHouseMessages};
  Told told_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(OrgStoreHouseTest, MarkingRefusesWhatCannotBeStoredInTheGamesOrder) {
  struct Case {
    const char* Name;
    uint16_t Id;
    uint8_t Forge;
    uint16_t Gem;
    uint8_t InUse;
    const char* Told;
  };
  // Rows with two faults fix the order: a forged item with a gem is told about the forging, a gem
  // in use about the gem, and an untradeable item in use about the trade ban. The storable row has
  // to come last, because its mark stays on slot 7.
  const Case cases[] = {
      {"forged before the gem", kOreA, 2, 9, 0, "Can't store forged/2000"},
      {"a gem", kOreA, 0, 9, 1, "Cant store item with gem/2000"},
      {"untradeable", kNoTrade, 0, 0, 1, "Can't store this/2000"},
      {"a sub-kind", kSubKind, 0, 0, 0, "Can't store this/2000"},
      {"kind 10", kWrongKind, 0, 0, 0, "Can't store this/2000"},
      {"no group", kNoGroup, 0, 0, 0, "Can't store this/2000"},
      {"in use", kOreA, 0, 0, 1, "Put things away before deposit!/2000"},
      {"storable", kOreA, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TThing& t = Put(7, c.Id);
    // Put leaves these fields alone, so each case writes all of them and frees the icon before
    // marking.
    t.ForgeLevel = c.Forge;
    t.InsertedItemId = c.Gem;
    t.VehicleState = c.InUse;
    Icon(7).BusyKind = 0;
    store_.MarkItem(7);
    EXPECT_EQ(Said(), c.Told ? Told{c.Told} : Told{});
    EXPECT_EQ(Icon(7).BusyKind, c.Told ? 0 : TLy_OrgStoreHouseForm::kStoreBusy);
    EXPECT_EQ(store_.DepositMarks[7], c.Told ? 0 : 1);
  }
  // Marked already, empty, or a count of 0: nothing, silently.
  store_.MarkItem(7);
  store_.MarkItem(8);
  // The slot has an id but no pieces, and it is treated like an empty one.
  Put(9, kOreA, 0);
  store_.MarkItem(9);
  // One past the last bag slot, 50; the call has to return without touching a mark.
  store_.MarkItem(51);
  EXPECT_EQ(Said(), Told{});
  EXPECT_EQ(store_.DepositMarks[9], 0);
}

TEST_F(OrgStoreHouseTest, ASlotHeldByAnotherFeatureStaysAsItIs) {
  Put(3, kOreA);
  Icon(3).BusyKind = 12;
  store_.MarkItem(3);
  // Unmarking releases only what this window marked. Slot 3 has no deposit mark, so the other
  // feature's 12 survives.
  store_.UnmarkItem(3);
  EXPECT_EQ(Icon(3).BusyKind, 12);
  EXPECT_EQ(store_.DepositMarks[3], 0);
  EXPECT_FALSE(Said().empty()) << "the busy gate tells the player why";
  Put(4, kOreA);
  // A lock flag refuses with its own text, and the icon stays free.
  Icon(4).LockFlags[0] = 1;
  store_.MarkItem(4);
  EXPECT_EQ(Said(), Told{"Locked, can't use item/2000"});
  EXPECT_EQ(Icon(4).BusyKind, 0);
}

TEST_F(OrgStoreHouseTest, GainsFollowTheMarksAndADepositSendsTheMarkedSlots) {
  Put(12, kOreA, 3);
  Put(5, kGemC, 1);
  Put(20, kClothB, 2);
  store_.DepositClick();
  EXPECT_EQ(Said(), Told{"Select items to store/2000"});
  // Marked as 12 and then 5, yet the request lists 5 before 12: the slots go out in bag order, not
  // in the order of the clicks.
  store_.MarkItem(12);
  store_.MarkItem(5);
  // 3 x 4 in A, 1 x 5 in C: the editors pair C, A, B with stocks 1, 2, 3.
  EXPECT_EQ(Gains(), "5,12,0");
  EXPECT_EQ(store_.GainTotal, 17u);
  store_.DepositClick();
  EXPECT_EQ(net_.Sent(), Bodies{B({39, 63, 5, 12})});
  EXPECT_EQ(store_.DepositMarks[5], 1) << "marks stay until the server answers";

  // Taking out the ore and adding the cloth leaves 1 x 5 in C and 2 x 3 in B, so the A figure
  // falls back to 0.
  store_.UnmarkItem(12);
  store_.MarkItem(20);
  EXPECT_EQ(Gains(), "5,0,6");
  net_.ClearSent();
  store_.UnmarkItem(20);
  Put(6, kOreA, 1);
  // The minimum applies to the sum over all groups, so 5 in C and 4 in A fall one short of 10.
  store_.MarkItem(6);  // 5 + 4 = 9
  store_.DepositClick();
  EXPECT_EQ(Said(), Told{"Min exchange is 10 units/2000"});
  EXPECT_EQ(net_.Sent(), Bodies{});
}

TEST_F(OrgStoreHouseTest, GainsOfManyCostlyStacksAreNotCutTo16Bits) {
  // Each stack is worth 50 x 250 = 12,500, so six of them already pass 65,535. All fifty make
  // 625,000, and the editor text has to show the full figure.
  for (uint8_t s = 1; s <= 50; ++s) {
    Put(s, kCostly, 50);
    store_.MarkItem(s);
  }
  store_.RefreshTotals();
  EXPECT_EQ(store_.GroupGainA, 50u * 50u * 250u);
  EXPECT_EQ(store_.GainEditors[2]->Text, "625000");
}

TEST_F(OrgStoreHouseTest, RepliesSetTheStocksAndReleaseTheMarks) {
  EXPECT_TRUE(net_.Connect.DispatchBody(B({39, 69}) + Le32(70'000) + Le32(2) + Le32(3)));
  // The three values land in entries 1 to 3, and entry 0 stays unused.
  EXPECT_EQ(player_.GuildResources, (std::array<int32_t, 4>{0, 70'000, 2, 3}));
  store_.RefreshTotals();
  EXPECT_EQ(store_.StockEditors[1]->Text, "70000");
  // A short body leaves the missing values at 0.
  EXPECT_TRUE(net_.Connect.DispatchBody(B({39, 69}) + Le32(9) + B({1, 2})));
  // The old 2 and 3 are overwritten with 0, not kept, and the two stray bytes do not form a value.
  EXPECT_EQ(player_.GuildResources, (std::array<int32_t, 4>{0, 9, 0, 0}));

  Put(2, kOreA);
  Put(3, kGemC);
  store_.MarkItem(2);
  store_.MarkItem(3);
  Icon(4).BusyKind = 12;
  // The reply releases every slot this window marked and nothing else, so the 12 on slot 4
  // remains.
  EXPECT_TRUE(net_.Connect.DispatchBody(B({39, 70})));
  EXPECT_EQ(Icon(2).BusyKind, 0);
  EXPECT_EQ(Icon(4).BusyKind, 12);
  EXPECT_EQ(store_.DepositMarks[3], 0);

  // Marks do not survive the window: opening it and hiding it both release them, so no bag slot
  // stays blocked without a visible reason.
  store_.MarkItem(2);
  store_.Show();
  EXPECT_EQ(Icon(2).BusyKind, 0) << "reopening releases every mark";
  store_.MarkItem(2);
  store_.Hide();
  EXPECT_EQ(store_.DepositMarks[2], 0);

  EXPECT_TRUE(net_.Connect.DispatchBody(B({104, 8})));
  EXPECT_TRUE(store_.Visible);
}

TEST_F(OrgStoreHouseTest, NoticesByKind) {
  EXPECT_TRUE(net_.Connect.DispatchBody(B({39, 73, 1})));
  EXPECT_EQ(Said(), Told{"Guild Resources System suspended/1500"});
  // After the kind come two 16-bit numbers, low byte first: 7 0 is 7 and 1 1 is 257.
  EXPECT_TRUE(net_.Connect.DispatchBody(B({39, 73, 12, 7, 0, 1, 1})));
  EXPECT_EQ(Said(), Told{" donate 7Guild mats, obtained257Guild Deposit/1500"});
  // A body without a kind, a kind 12 that is cut short, and the kinds 5 and 11 are all accepted
  // without a message.
  for (const std::string& body :
       {B({39, 73}), B({39, 73, 12, 1}), B({39, 73, 5, 1, 1, 1, 1}), B({39, 73, 11, 1, 0, 0, 0})}) {
    EXPECT_TRUE(net_.Connect.DispatchBody(body));
    EXPECT_EQ(Said(), Told{});
  }
}

TEST_F(OrgStoreHouseTest, TheCardShowsTheMembersFiguresAndTheOwnRank) {
  // Members are counted from 1, so entry 0 is left out.
  GuildMemberCount = 2;
  GuildMembers[1].Id = 500;
  GuildMembers[1].Name = "Bo";
  GuildMembers[1].ArmyRank = 1;
  GuildMembers[2].Id = 600;
  GuildMembers[2].Name = "Ann";
  GuildMembers[2].ArmyRank = 2;
  GuildMembers[2].Contribution = 11;
  GuildMembers[2].ContributionB = 22;
  GuildMembers[2].ContributionC = 33;
  player_.CharId = 600;
  // The player is Ann, whose table rank is 2. The different value 9 in attribute 67 shows which of
  // the two sources the own card uses.
  player_.StoreAttribute(67, 9);
  TContributiveInfoForm card;
  card.ShowMember(2);
  EXPECT_TRUE(card.Visible);
  EXPECT_EQ(card.MemberName, "Ann");
  EXPECT_EQ(card.Rank, 9) << "the own card shows the player's own rank";
  std::string figures;
  for (size_t k = 1; k <= 4; ++k)
    figures += card.ValueEditors[k]->Text + ",";
  // The editors run C, B, an unset figure, and then Contribution, which is not the order of the
  // fields above.
  EXPECT_EQ(figures, "33,22,0,11,");
  card.ShowMember(1);
  // Bo is not the player, so his rank comes from the member table.
  EXPECT_EQ(card.Rank, 1);
  EXPECT_STREQ(ArmyRankTitles[9], "Captain");
}

}  // namespace
}  // namespace org_storehouse_test
