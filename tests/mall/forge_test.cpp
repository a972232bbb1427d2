// The mall window's forge: the refusals of a cell click, the points and the
// pill selections, the questions and their request, the server's outcomes
// and the mirror of the bag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/mall/forge_chains.h"
#include "features/mall/shopping_form.h"
#include "fixtures/card_writers.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "tests/mall/mall_card_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace forge_cases {
namespace {

using namespace mall_card_fixture;
using Strings = std::vector<std::string>;

constexpr uint16_t kArmour = 1401;      // position 2: forged for points
constexpr uint16_t kBelt = 1402;        // position 6, no chain
constexpr uint16_t kBound = 1403;       // word 413 set
constexpr uint16_t kFlagged = 1404;     // restriction 512 without a chain key
constexpr uint16_t kTimed = 1405;       // a time limit
constexpr uint16_t kThirdStep = 11105;  // column 3 of the chain 19681
constexpr uint16_t kLastStep = 18069;   // the last filled column of the chain 19651

// Builds the item table the fixture installs as ItemTable. An item counts as a chain member when
// it carries restriction 512 together with a chain key in Word20: Blade has 19681 and Crown 19651,
// while Flagged has 512 alone and is refused by the forge.
std::unique_ptr<TFItem> ForgeItems() {
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, kArmour, "Armour").U8(f::EquipPos, 2);
  AddItem(w, kBelt, "Belt").U8(f::EquipPos, 6);
  AddItem(w, kBound, "Bound").U8(f::EquipPos, 1).U16(f::ExclusivePartner, 7);
  AddItem(w, kFlagged, "Flagged").U8(f::EquipPos, 1).U16(f::RestrictFlags, 512);
  AddItem(w, kTimed, "Timed").U8(f::EquipPos, 1).U16(f::TimeLimit, 30);
  AddItem(w, kThirdStep, "Blade")
      .U8(f::EquipPos, 1)
      .U16(f::RestrictFlags, 512)
      .U16(f::Word20, 19681);
  AddItem(w, 11101, "Pill step").U8(f::EquipPos, 1);
  AddItem(w, kLastStep, "Crown")
      .U8(f::EquipPos, 6)
      .U16(f::RestrictFlags, 512)
      .U16(f::Word20, 19651);
  tables::ListNoticeSink notices;
  return LoadItems(w, notices);
}

// Stands in for the question box: it records each question's text and whether it was modal, and
// shows nothing. The inherited OnOK stays set after a press, so a test can press the same question
// twice.
struct TQuestionBox : TFq_TalkMsgFormPlus {
  void ShowMessage(const std::string& text, int32_t, bool modal, bool) override {
    Told.push_back(text);
    LastModal = modal;
  }
  Strings Told;
  bool LastModal = false;
};

class Forge : public MallDrawTest {
 protected:
  // The base SetUp runs first so that the tables and globals assigned here are the ones the tests
  // see. ItemTable and EquipForm are in place before the mall window is built.
  void SetUp() override {
    MallDrawTest::SetUp();
    forge_items_ = ForgeItems();
    ItemTable = forge_items_.get();
    ThingManage = &things_;
    equip_ = std::make_unique<TFq_EquipForm2>();
    EquipForm = equip_.get();
    mall_ = std::make_unique<TKz_ShoppingForm>();
    ShoppingForm = mall_.get();
    mall_->Visible = true;
    // Section 5 is the forge; in any other section SyncForgeCells leaves the cells alone.
    mall_->CurrentSection = 5;
    MsgBox = &asked_;
  }
  // Each global is cleared before the object it points to is destroyed, so none of them dangles
  // while the windows are torn down.
  void TearDown() override {
    MsgBox = nullptr;
    ShoppingForm = nullptr;
    mall_.reset();
    EquipForm = nullptr;
    equip_.reset();
    ThingManage = nullptr;
    MallDrawTest::TearDown();
  }

  // The item in bag slot s, on its record and its icon.
  void Put(uint8_t s, uint16_t item, uint8_t level = 0) {
    // The bag is held twice, as the player's record and as the icon in the equip window, and the
    // forge is checked against both. BusyKind and BusyAux are not touched here, so marks from an
    // earlier step survive a Put.
    LocalPlayer->Inventory[s].ItemId = item;
    LocalPlayer->Inventory[s].Count = 1;
    LocalPlayer->Inventory[s].ForgeLevel = level;
    TWk_EquipImage& icon = Icon(s);
    icon.ItemId = item;
    icon.Count = 1;
    icon.ForgeLevel = level;
    icon.Hint = ItemTable->GetName(item);
  }
  TWk_EquipImage& Icon(uint8_t s) { return *EquipForm->Icons[s]; }
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  // The question's OK, as the box's button presses it.
  void Confirm() {
    // A failed ASSERT leaves only this helper, not the calling test; it still keeps an empty OnOK
    // from being called.
    ASSERT_TRUE(asked_.OnOK);
    asked_.OnOK();
  }

  std::unique_ptr<TFItem> forge_items_;
  TThingManage things_;
  std::unique_ptr<TFq_EquipForm2> equip_;
  std::unique_ptr<TKz_ShoppingForm> mall_;
  TQuestionBox asked_;
  // Only the forge messages are registered, so Receive reaches no other handler of the mall.
  nettest::NetSession net_{RegisterMallForgeMessages};
  Strings told_;
  // Notices are kept as text/milliseconds, for example "Locked/1000". told_ is declared before
  // this box because the callback writes to it, so it is built earlier and destroyed later.
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(Forge, ACellClickRefusesWhatCannotBeForgedAndSelectsNothing) {
  struct Case {
    const char* Name;
    uint16_t Item;
    uint8_t Level;
    Strings Told;
  };
  const Case cases[] = {
      {"position 6 outside a chain", kBelt, 0, {"Can't forge item/1000"}},
      {"word 413", kBound, 0, {"Can't forge this/1000"}},
      {"restriction 512 without a chain key", kFlagged, 0, {"Can't forge item/1000"}},
      {"level 100", kArmour, 100, {"Forging at max/1000"}},
      {"time-limited", kTimed, 0, {"Can't forge timed/1000"}},
      {"empty slot", 0, 0, {}},
  };
  // All rows reuse slot 4. That works because a refusal must leave no selection, mark or cost
  // behind for the next row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Put(4, c.Item, c.Level);
    told_.clear();
    mall_->ForgeCellClick(4);
    EXPECT_EQ(told_, c.Told);
    EXPECT_EQ(mall_->ForgeSelection, 0);
    EXPECT_EQ(Icon(4).BusyKind, 0);
    EXPECT_EQ(mall_->ForgeCost, 0);
  }
  // A slot another window holds is refused by the slot gate.
  Put(4, kArmour);
  // The same armour in an unmarked slot can be selected, so the BusyAux mark alone causes this
  // refusal.
  Icon(4).BusyAux = 2;
  told_.clear();
  mall_->ForgeCellClick(4);
  EXPECT_EQ(told_, Strings{"Locked, can't use item/1000"});
  EXPECT_EQ(mall_->ForgeSelection, 0);
  // Outside the fifty cells nothing happens.
  for (const int32_t slot : {0, 51, -1})
    mall_->ForgeCellClick(slot);
  // Slots count from 1 to 50, and 0 doubles as "nothing selected" in ForgeSelection.
  EXPECT_EQ(mall_->ForgeSelection, 0);
}

TEST_F(Forge, APointsSelectionMarksTheBagIconAndIsReleasedByCancelOrRightClick) {
  Put(7, kArmour, 2);
  Put(9, kArmour);
  mall_->ForgeCellClick(7);
  EXPECT_EQ(mall_->ForgeSelection, 7);
  // BusyKind 8 on the bag icon is the forge's own mark; it has to come and go together with
  // ForgeSelection.
  EXPECT_EQ(Icon(7).BusyKind, 8);
  EXPECT_EQ(mall_->ForgeCost, 3);
  EXPECT_FALSE(mall_->ForgePillMode);
  EXPECT_EQ(mall_->ForgeTargetCell->ItemId, kArmour);
  // For a points item the text is the forge level itself; a chain member takes it from its column
  // instead.
  EXPECT_EQ(mall_->ForgeLevelText(), "+2");

  // The selected cell again: locked, still selected.
  mall_->ForgeCellClick(7);
  // told_ was not cleared before, so this also shows that the first, accepted click gave no
  // notice.
  EXPECT_EQ(told_, Strings{"Locked/1000"});
  EXPECT_EQ(mall_->ForgeSelection, 7);
  // Another cell moves the selection.
  mall_->ForgeCellClick(9);
  EXPECT_EQ(mall_->ForgeSelection, 9);
  // Moving the selection must release the old slot's mark, or slot 7 would stay busy with nothing
  // selected there.
  EXPECT_EQ(Icon(7).BusyKind, 0);
  EXPECT_EQ(Icon(9).BusyKind, 8);
  // A right click elsewhere keeps it; on the selected cell it releases it.
  mall_->ForgeCellRightClick(7);
  EXPECT_EQ(mall_->ForgeSelection, 9);
  mall_->ForgeCellRightClick(9);
  EXPECT_EQ(mall_->ForgeSelection, 0);
  EXPECT_EQ(Icon(9).BusyKind, 0);
  EXPECT_EQ(mall_->ForgeTargetCell->ItemId, 0);
  EXPECT_EQ(mall_->ForgeLevelText(), "0");
  mall_->ForgeCellClick(9);
  mall_->ForgeCancel();
  EXPECT_EQ(mall_->ForgeSelection, 0);
  EXPECT_EQ(mall_->ForgeCost, 0);
}

TEST_F(Forge, APointsForgeAsksThenSendsTheSlotOnlyWithEnoughPoints) {
  Put(7, kArmour);
  mall_->ForgeCellClick(7);
  // The balance is one short of the cost of 3. The question is asked all the same, because the
  // points are checked only when OK is pressed.
  manager_->PointBalance = 2;
  mall_->ForgeConfirmClick();
  ASSERT_EQ(asked_.Told, Strings{"Points:2\rpts for 1 forge3pts\rYou sure?"});
  EXPECT_TRUE(asked_.LastModal);
  Confirm();
  EXPECT_EQ(told_, Strings{"Not enough point/1000"});
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_FALSE(mall_->ForgeRequestPending);

  manager_->PointBalance = 3;
  // This presses the question asked while the balance was 2. It now passes, so the balance is read
  // at the press and not kept from the asking.
  Confirm();
  // The request ends with the slot number: 7 here, and 3 for the chain member in slot 3. Neither
  // the cost nor the item is sent.
  EXPECT_EQ(net_.Sent(), Strings{std::string("\x4B\x03\x07", 3)});
  EXPECT_TRUE(mall_->ForgeRequestPending);
  // While the server decides, nothing moves the selection or sends again.
  mall_->ForgeCancel();
  mall_->ForgeCellRightClick(7);
  mall_->ForgeCellClick(7);
  Confirm();
  EXPECT_EQ(mall_->ForgeSelection, 7);
  EXPECT_EQ(net_.Sent().size(), 1u);
  // Nothing selected: no question.
  asked_.Told.clear();
  // Plays the server's answer by hand; while the flag is set, ForgeCancel would leave slot 7
  // selected.
  mall_->ForgeRequestPending = false;
  mall_->ForgeCancel();
  mall_->ForgeConfirmClick();
  EXPECT_TRUE(asked_.Told.empty());
}

TEST_F(Forge, AChainMemberAsksForItsColumnsPillsAndTheLastStepIsAtMax) {
  Put(3, kThirdStep);
  mall_->ForgeCellClick(3);
  EXPECT_TRUE(mall_->ForgePillMode);
  EXPECT_EQ(mall_->ForgeCost, 0);
  // The level shown is the column less one: column 3 gives +2 although the record's ForgeLevel is
  // 0, and Crown in column 5 gives +4.
  EXPECT_EQ(mall_->ForgeLevelText(), "+2");
  mall_->ForgeConfirmClick();
  ASSERT_EQ(asked_.Told, Strings{"[ Blade ] Enhance\rPill required #R 3 /#R  \rYou sure?"});
  Confirm();
  EXPECT_EQ(net_.Sent(), Strings{std::string("\x4B\x03\x03", 3)});

  // Without this the click on slot 5 would be ignored, since a pending request freezes the
  // selection.
  mall_->ForgeRequestPending = false;
  Put(5, kLastStep);
  mall_->ForgeCellClick(5);
  EXPECT_EQ(mall_->ForgeLevelText(), "+4");
  asked_.Told.clear();
  mall_->ForgeConfirmClick();
  // A last step can still be selected; the refusal comes at the confirm click, before any
  // question.
  EXPECT_EQ(told_, Strings{"Forging at max/1000"});
  EXPECT_TRUE(asked_.Told.empty());

  // No room for the pills' item: refused before asking.
  told_.clear();
  mall_->ForgeCellClick(3);
  // With no inventory grid no room can be found. Blade still has a next step, so the confirm click
  // gets past the maximum check to this one.
  ThingManage->InventoryGrid = nullptr;
  mall_->ForgeConfirmClick();
  EXPECT_EQ(told_, Strings{"Inv is full/1000"});
  EXPECT_TRUE(asked_.Told.empty());
}

TEST_F(Forge, TheRepliesReportRefreshOrReleaseTheSelection) {
  struct Case {
    const char* Name;
    std::string Body;
    Strings Told;
    uint8_t Selection;
    uint8_t Level;
  };
  const Case cases[] = {
      {"succeeded from 0",
       fixtures::ForgeSucceededBody(7, 1),
       {"[ Armour ] Forge succes/3000"},
       7,
       1},
      {"failed", fixtures::ForgeReplyBody(2), {"[ Armour+1 ] Forge failed/3000"}, 7, 1},
      {"succeeded from 1",
       fixtures::ForgeSucceededBody(7, 2),
       {"[ Armour+1 ] Forge succes/3000"},
       7,
       2},
      {"points", fixtures::ForgeReplyBody(4), {"Insufficient points!/3000"}, 7, 2},
      {"pills", fixtures::ForgeReplyBody(5), {"Insufficient forge pills/3000"}, 7, 2},
      {"upgraded", fixtures::ForgeReplyBody(6), {"Upgraded!/3000"}, 0, 2},
      {"upgrade failed", fixtures::ForgeReplyBody(7), {"Upgrade fail/3000"}, 0, 2},
      {"unknown sub-code", fixtures::ForgeReplyBody(8), {}, 7, 2},
  };
  Put(7, kArmour);
  // The rows share one slot and build on each other: the level goes 0, 1, then 2, and a success
  // names the item with the level it had before, so the second one reads "Armour+1".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The upgrade replies 6 and 7 release the selection, so the next row selects again. This must
    // come before the pending flag is set, because a pending request blocks clicks.
    if (mall_->ForgeSelection == 0) mall_->ForgeCellClick(7);
    mall_->ForgeRequestPending = true;
    told_.clear();
    EXPECT_TRUE(Receive(c.Body));
    EXPECT_EQ(told_, c.Told);
    EXPECT_EQ(mall_->ForgeSelection, c.Selection);
    EXPECT_EQ(Icon(7).BusyKind, c.Selection == 0 ? 0 : 8);
    // A reply that tells the player something also ends the request. The unknown sub-code is
    // accepted by Receive, yet tells nothing and leaves the request pending.
    EXPECT_EQ(mall_->ForgeRequestPending, c.Told.empty());
    EXPECT_EQ(LocalPlayer->Inventory[7].ForgeLevel, c.Level);
    EXPECT_EQ(Icon(7).ForgeLevel, c.Level);
  }
}

TEST_F(Forge, TheHeldMarkFollowsSubCodeThreeAndIsClearedWithTheSelection) {
  Put(7, kArmour);
  mall_->ForgeCellClick(7);
  mall_->ForgeRequestPending = true;
  EXPECT_TRUE(Receive(fixtures::ForgeReplyBody(3, {9})));
  // The mark lands on the selected slot 7, and the body's byte 9 appears neither as a slot nor as
  // the mark's value.
  EXPECT_EQ(Icon(7).BusyAux, 4);
  EXPECT_TRUE(mall_->ForgeRequestPending);
  EXPECT_TRUE(Receive(fixtures::ForgeReplyBody(6)));
  EXPECT_EQ(Icon(7).BusyAux, 0);
  EXPECT_EQ(Icon(7).BusyKind, 0);
  // Without its byte the sub-code is refused.
  mall_->ForgeCellClick(7);
  EXPECT_FALSE(Receive(fixtures::ForgeReplyBody(3)));
  EXPECT_EQ(Icon(7).BusyAux, 0);
}

TEST_F(Forge, ASuccessForASlotOutsideTheBagOrAShortBodyChangesNothing) {
  Put(7, kArmour, 4);
  mall_->ForgeCellClick(7);
  mall_->ForgeRequestPending = true;
  for (const std::string& body :
       {fixtures::ForgeSucceededBody(51, 9), fixtures::ForgeSucceededBody(0, 9),
        fixtures::ForgeSucceededBody(255, 9), fixtures::ForgeReplyBody(1, {7}),
        fixtures::ForgeReplyBody(1)}) {
    // Slots 51, 0 and 255 lie outside 1 to 50, and the last two bodies lack the level or both
    // bytes. Each must be refused before the record, the icon or the pending flag is touched.
    EXPECT_FALSE(Receive(body));
    EXPECT_TRUE(told_.empty());
    EXPECT_TRUE(mall_->ForgeRequestPending);
    EXPECT_EQ(mall_->ForgeSelection, 7);
    EXPECT_EQ(LocalPlayer->Inventory[7].ForgeLevel, 4);
    EXPECT_EQ(Icon(7).ForgeLevel, 4);
  }
  EXPECT_FALSE(Receive(std::string("\x4B\x06", 2)));
  // The old level is named after the item.
  EXPECT_TRUE(Receive(fixtures::ForgeSucceededBody(7, 5)));
  // The refused bodies left the request alive, so the valid answer still goes through, naming the
  // old level 4 while setting 5.
  EXPECT_EQ(told_, Strings{"[ Armour+4 ] Forge succes/3000"});
}

TEST_F(Forge, TheCellsMirrorTheBagFiveARowInTheForgeSection) {
  Put(12, kArmour, 3);
  Icon(12).BusyAux = 2;
  mall_->ShowSectionControls();
  EXPECT_TRUE(mall_->ForgeCells[1]->Visible);
  EXPECT_TRUE(mall_->ForgeTargetCell->Visible);
  mall_->SyncForgeCells();
  const TWk_EquipImage& cell = *mall_->ForgeCells[12];
  EXPECT_EQ(cell.ItemId, kArmour);
  EXPECT_EQ(cell.ForgeLevel, 3);
  // The busy mark is copied along with the item, so a slot held elsewhere looks held in the forge
  // too.
  EXPECT_EQ(cell.BusyAux, 2);
  EXPECT_EQ(cell.Hint, "Armour");
  EXPECT_EQ(cell.Draggable, 0);
  // Row 3, column 2 of the grid.
  EXPECT_EQ(cell.Left - mall_->ForgeCells[11]->Left, 38);
  EXPECT_EQ(mall_->ForgeCells[6]->Left, mall_->ForgeCells[1]->Left);
  EXPECT_EQ(mall_->ForgeCells[6]->Top - mall_->ForgeCells[1]->Top, 38);
  // Outside the section the cells neither follow nor show.
  Put(12, kBelt);
  mall_->CurrentSection = 2;
  mall_->SyncForgeCells();
  // The bag now holds the belt, but the cell keeps the armour from the last sync made in the forge
  // section.
  EXPECT_EQ(cell.ItemId, kArmour);
  mall_->ShowSectionControls();
  EXPECT_FALSE(mall_->ForgeCells[1]->Visible);
  EXPECT_FALSE(mall_->ForgeTargetCell->Visible);
}

TEST(UpgradeChains, TheTableFindsColumnsAndNextStepsByKey) {
  ASSERT_EQ(UpgradeChainTable.size(), 19u);
  EXPECT_EQ(UpgradeChainTable[0].Key, 19681);
  // Steps counts from 0 while the columns reported below count from 1, so Steps[6] is column 7.
  EXPECT_EQ(UpgradeChainTable[18].Steps[6], 25608);
  struct Case {
    uint16_t Key, Item;
    int32_t Last, First;
    bool Next;
  };
  // Column 0 means not found, for an item outside the chain as well as for an unknown key. A next
  // step can be missing before column 7: 18069 ends its chain at column 5.
  const Case cases[] = {
      {19681, 11101, 1, 1, true},  {19681, 11117, 7, 7, false}, {19651, 18069, 5, 5, false},
      {19891, 14078, 1, 1, true},  {19891, 14123, 7, 7, false}, {19561, 25224, 4, 4, true},
      {19681, 11102, 0, 0, false}, {20807, 13060, 4, 4, true},  {1, 11101, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Key) + "/" + std::to_string(c.Item));
    EXPECT_EQ(LastChainColumn(c.Key, c.Item), c.Last);
    const TChainPlace p = FirstChainPlace(c.Key, c.Item);
    EXPECT_EQ(p.Column, c.First);
    EXPECT_EQ(p.HasNext, c.Next);
  }
}

}  // namespace
}  // namespace forge_cases
