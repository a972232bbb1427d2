// The extra packs and the tactics bags over the status window's bag: the
// requests on a captured connection (byte for byte), the replies with their
// range checks, the layout by packs owned and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "features/crafting/storage/extra_bag_messages.h"
#include "features/crafting/storage/extra_pack_form.h"
#include "features/crafting/storage/storage_messages.h"
#include "features/crafting/storage/tactics_bag.h"
#include "fixtures/fixture_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/drag_item.h"
#include "items/item_grid.h"
#include "items/storage_window_links.h"
#include "platform/arith_errors.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Shown = std::vector<std::pair<std::string, int32_t>>;
using Bodies = std::vector<std::string>;

constexpr uint16_t kBag = 25154;
constexpr uint16_t kSmallBag = 25155;
constexpr uint16_t kTactic = 25190;
constexpr uint16_t kTactic2 = 25191;
constexpr uint16_t kGroupA = 25175;
constexpr uint16_t kGroupB = 25178;
constexpr uint16_t kBound = 25192;  // word 423 set
constexpr uint16_t kProbe = 10001;

// Points the game's globals at objects owned by this fixture: an item table, the packs window and
// the tactics bag manager. Tests call a window's method and read net_.Sent(), feed a reply through
// Receive, or write player_ directly. Timed texts land in shown_, except where a test puts its own
// box in MsgBox.
class StorageTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, itemtest::kBagPotion, "Potion").U8(f::Kind, 16);
    AddItem(w, itemtest::kBagBox, "Box").U8(f::Width, 2).U8(f::Height, 2);
    AddItem(w, itemtest::kBagRing, "Ring").U8(f::EquipPos, 1);
    for (const auto& [id, name] : {std::pair{kBag, "Bag"}, std::pair{kSmallBag, "Small"},
                                   std::pair{kTactic, "Tactic"}, std::pair{kTactic2, "Tactic2"},
                                   std::pair{kGroupA, "GroupA"}, std::pair{kGroupB, "GroupB"}})
      AddItem(w, id, name).U8(f::EquipPos, 17);
    AddItem(w, kBound, "Bound").U8(f::EquipPos, 17).U16(f::UseCount, 3);
    AddItem(w, kProbe, "Probe");
    storageItems_ = LoadItems(w, notices_);
    // The base fixture has already set up the status window, so the new table has to reach both
    // the global and the bag grid. With only one of them changed, an id such as 25154 could be
    // known to one side and missing from the other.
    ItemTable = storageItems_.get();
    form_->Grid->SetItemTable(ItemTable);
    things_.InventoryGrid = form_->Grid.get();

    packs_ = new TGy_MiniThingGridForm();
    UIHandler->AddWindow(packs_);
    ExtraPackForm = packs_;
    bags_.CreateWindows();
    TacticsBagManage = &bags_;
    // The count has to be set before ApplyPackCount, which lays the cells out from it. Five packs
    // open all 25 cells, so a test about a pack not owned must lower the count itself.
    player_.BagSpace = 5;
    packs_->ApplyPackCount();
    PackPutAllowed = 1;
  }
  void TearDown() override {
    // These globals point at objects that do not outlive the test (bags_ is a plain member), so
    // they are cleared before the base fixture takes down the rest.
    ExtraPackForm = nullptr;
    TacticsBagManage = nullptr;
    PackPutAllowed = 0;
    ItemWindowTest::TearDown();
  }

  // Runs a reply through the same dispatcher as the connection: the first byte picks the handler,
  // the rest is its payload, starting with the minor number. The body must not be empty, since the
  // first byte is read unconditionally. Errors thrown by a handler come straight out to the
  // caller.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // Places an item in both the player's inventory and the window's grid, which are separate stores
  // and must agree. The returned reference is the inventory entry, so a test can go on to set its
  // ContentFlag, the number of a tactics bag.
  TThing& Bagged(int slot, uint16_t id, uint8_t count = 1) {
    TThing& t = Put(slot, id, count);
    uint8_t cell = uint8_t(slot);
    form_->Grid->AddItem(id, count, cell);
    return t;
  }
  // Fills a pack cell in the player's data only. The put, take and move requests see it at once,
  // but the window's cells show it only after Refresh.
  void Pack(int cell, uint16_t id, uint8_t count = 1) {
    player_.ExtraPackItems[size_t(cell)].AddItems(id, count, {});
  }
  // A 32-byte pack record: cell, id, count, zeros, the bag number last.
  static std::string PackRecord(uint8_t cell, uint16_t id, uint8_t count, uint8_t bag = 0) {
    // The id goes low byte first: 25154 is 0x6242 and becomes 0x42, 0x62. Four bytes are written,
    // zeros fill up to 31, and the bag number becomes byte 31, so the record is exactly 32 bytes
    // long.
    std::string r = B({cell, id & 0xFF, id >> 8, count});
    r.resize(31, '\0');
    r.push_back(char(bag));
    return r;
  }

  std::unique_ptr<TFItem> storageItems_;
  TGy_MiniThingGridForm* packs_ = nullptr;
  TOq_TacticsBagManage bags_;
  // Declared before box_, whose callback appends to it. Members are destroyed in reverse order, so
  // the callback never outlives its list.
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{{RegisterStorageMessages, RegisterExtraBagMessages}};
};

TEST_F(StorageTest, PackRequestsCarryTheirCellsInTheirOwnOrder) {
  Bagged(4, itemtest::kBagPotion, 6);
  Pack(2, itemtest::kBagPotion, 9);
  // The put names the inventory slot first, the take the pack cell first.
  EXPECT_TRUE(packs_->PutItem(4, 7, false, 5));
  // Bytes after 68/1 are pack cell 2, bag slot 9, count 3. Swapping the first two would still pass
  // the range checks, as both numbers are valid in either role, so only the byte comparison below
  // catches it.
  EXPECT_TRUE(packs_->TakeItemTo(2, 9, false, 3));
  EXPECT_TRUE(packs_->MoveItem(2, 3, false, 9));
  EXPECT_TRUE(packs_->TakeBack(2));
  EXPECT_EQ(net_.Sent(),
            (Bodies{B({68, 3, 4, 7, 5}), B({68, 1, 2, 9, 3}), B({68, 2, 2, 3, 9}), B({68, 4, 2})}));
}

TEST_F(StorageTest, PackRequestsRefusedSendNothing) {
  Bagged(4, itemtest::kBagPotion, 6);
  Pack(2, itemtest::kBagPotion, 48);
  Bagged(10, kBag).ContentFlag = 3;
  // Only cells 1 to 5 count as owned from here on, which makes cell 6 the first one out of reach
  // for both the put and the move below.
  player_.BagSpace = 1;
  // The numbered bag's refusal is the confirmation box's timed text.
  struct ConfirmRecord : TFq_TalkMsgFormPlus {
    Shown Told;
    void ShowMessage(const std::string& text, int32_t ms, bool, bool) override {
      Told.emplace_back(text, ms);
    }
  } confirm;
  MsgBox = &confirm;
  // The calls run while this array is being initialised, in the order written, so MsgBox must
  // already point at confirm. The limits are each passed by the least amount: 7 of 6 held, 48 + 3
  // = 51 against 50, and 49 of 48.
  const struct {
    const char* What;
    bool Sent;
  } cases[] = {
      {"a cell of a pack not owned", packs_->PutItem(4, 6, false, 1)},
      {"more than the stack holds", packs_->PutItem(4, 1, false, 7)},
      {"a stack passing 50", packs_->PutItem(4, 2, false, 3)},
      {"a numbered tactics bag", packs_->PutItem(10, 1, false, 1)},
      {"taking more than the cell holds", packs_->TakeItemTo(2, 9, false, 49)},
      {"moving beyond the open cells", packs_->MoveItem(2, 6, false, 1)},
  };
  // confirm lives on this test's stack, so the global must let go of it before the test ends.
  MsgBox = nullptr;
  for (const auto& c : cases)
    EXPECT_FALSE(c.Sent) << c.What;
  // A single entry shows that of the six refusals only the numbered bag speaks through this box.
  EXPECT_EQ(confirm.Told, (Shown{{"Clear and close Bag", 1500}}));
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(StorageTest, ABlockedTargetTriesTheNeighboursInKeypadOrder) {
  Bagged(1, itemtest::kBagBox);
  // Cell 5 is the last column: a 2 x 2 box does not fit, its left
  // neighbour does; without the search nothing is sent.
  EXPECT_FALSE(packs_->PutItem(1, 5, false, 1));
  EXPECT_TRUE(packs_->PutItem(1, 5, true, 1));
  // A box at 14 blocks 13: up-left (7) is the first neighbour that fits.
  Pack(14, itemtest::kBagBox);
  // With five cells to a row, the box at 14 covers 14, 15, 19 and 20. One at 13 would need 14 and
  // 19, while one at 7 covers 7, 8, 12 and 13 and touches none of them.
  EXPECT_TRUE(packs_->PutItem(1, 13, true, 1));
  // The request names the cell that was found, 4 or 7, and not the one aimed at, so the search is
  // finished before anything is sent.
  EXPECT_EQ(net_.Sent(), (Bodies{B({68, 3, 1, 4, 1}), B({68, 3, 1, 7, 1})}));
}

TEST_F(StorageTest, OnePackFitsOneRowAndFivePacksTheWholeGrid) {
  const struct {
    uint8_t Packs;
    int32_t Height, CloseY, Cells;
  } cases[] = {{1, 132, 96, 5}, {3, 192, 163, 15}, {5, 260, 231, 25}};
  for (const auto& c : cases) {
    packs_->Reset();
    player_.BagSpace = c.Packs;
    packs_->ApplyPackCount();
    EXPECT_EQ(packs_->Width, 213);
    EXPECT_EQ(packs_->Height, c.Height);
    EXPECT_EQ(packs_->CloseButton->Top, c.CloseY);
    // Cells count from 1 and five belong to a pack, so three packs show 1 to 15 and hide 16 to 25.
    for (int32_t i = 1; i <= 25; ++i)
      EXPECT_EQ(packs_->Cells[size_t(i)]->Visible, i <= c.Cells) << int(c.Packs) << " " << i;
  }
  // One row: a 2 x 2 box has no place in the packs.
  Bagged(1, itemtest::kBagBox);
  // The loop above ends with five packs, so the count has to go back to one for this part.
  player_.BagSpace = 1;
  packs_->ApplyPackCount();
  EXPECT_FALSE(packs_->PutItem(1, 1, true, 1));
}

TEST_F(StorageTest, TheContentsReplyReplacesEveryCell) {
  Pack(5, itemtest::kBagPotion, 3);
  // Incoming 68/4 is the contents list, though outgoing 68/4 is a take-back. It carries no record
  // count: the 32-byte records run to the end of the body. Cell 5 is not listed and must therefore
  // come out empty.
  Receive(B({68, 4}) + PackRecord(2, itemtest::kBagBox, 1, 4) +
          PackRecord(9, itemtest::kBagPotion, 20));
  EXPECT_EQ(player_.ExtraPackItems[5].ItemId, 0);
  EXPECT_EQ(player_.ExtraPackItems[2].ItemId, itemtest::kBagBox);
  EXPECT_EQ(player_.ExtraPackItems[2].ContentFlag, 4);
  EXPECT_EQ(player_.ExtraPackItems[9].Count, 20);
  // The reply changes the player's data; Refresh then brings the window in line, where a box two
  // cells wide gets a wider icon.
  packs_->Refresh();
  EXPECT_EQ(packs_->Cells[2]->Width, 66);
  // A list without records is valid and empties the packs.
  Receive(B({68, 4}));
  for (const TThing& t : player_.ExtraPackItems)
    EXPECT_EQ(t.ItemId, 0);
  // A cell past the packs ends the reply.
  EXPECT_THROW(Receive(B({68, 4}) + PackRecord(26, itemtest::kBagPotion, 1)), ERangeError);
}

TEST_F(StorageTest, PutTakeMoveAndRemoveRepliesMoveTheItems) {
  Bagged(4, itemtest::kBagPotion, 6);
  Receive(B({68, 3, 4, 7, 5}));
  // The put moves 5 of 6 potions, leaving 1 in the bag. Later replies continue from this state: 5
  // splits into 3 and 2, then the 3 join the 1 in slot 4 to make 4.
  EXPECT_EQ(player_.Inventory[4].Count, 1);
  EXPECT_EQ(player_.ExtraPackItems[7].Count, 5);
  Receive(B({68, 2, 7, 8, 2}));
  EXPECT_EQ(player_.ExtraPackItems[7].Count, 3);
  EXPECT_EQ(player_.ExtraPackItems[8].Count, 2);
  Receive(B({68, 1, 7, 4, 3}));
  // A cell whose count reaches zero also loses its item id, and a zero id is what marks a cell as
  // free.
  EXPECT_EQ(player_.ExtraPackItems[7].ItemId, 0);
  EXPECT_EQ(player_.Inventory[4].Count, 4);
  Receive(B({68, 10, 8}));
  EXPECT_EQ(player_.ExtraPackItems[8].ItemId, 0);
  // A removal the cell cannot give adds nothing; 68/5..68/8 change nothing.
  Receive(B({68, 2, 8, 9, 1}));
  for (uint8_t minor = 5; minor <= 8; ++minor)
    Receive(B({68, minor, 9, 9, 9}));
  EXPECT_EQ(player_.ExtraPackItems[9].ItemId, 0);
}

TEST_F(StorageTest, PackRepliesOutsideTheirRangesAreRejected) {
  Bagged(4, itemtest::kBagPotion, 6);
  Pack(2, itemtest::kBagPotion, 9);
  // Bag slots run from 1 to 50 and pack cells from 1 to 25. Every body breaks one of these limits
  // and is otherwise valid, so a dropped check shows up as a missing throw.
  for (const std::string& body :
       {B({68, 3, 51, 2, 1}), B({68, 3, 0, 2, 1}), B({68, 3, 4, 26, 1}), B({68, 1, 2, 51, 1}),
        B({68, 1, 26, 4, 1}), B({68, 2, 2, 26, 1}), B({68, 10, 26})})
    EXPECT_THROW(Receive(body), ERangeError) << int(body[1]);
  // Both stacks are whole, so the range checks come before the first change: a bad target does not
  // cost the source its items.
  EXPECT_EQ(player_.Inventory[4].Count, 6);
  EXPECT_EQ(player_.ExtraPackItems[2].Count, 9);
}

TEST_F(StorageTest, MovingInsideWithdrawOnlyPacksIsRefusedTakingOutStillWorks) {
  PackPutAllowed = 0;
  Pack(1, itemtest::kBagPotion, 4);
  packs_->Refresh();
  TFq_DragItem drag;
  drag.Source = packs_->Cells[1];
  drag.ItemId = itemtest::kBagPotion;
  packs_->DropItem(drag, packs_->Cells[3]);
  EXPECT_EQ(shown_, (Shown{{"This inv for withdraw only", 2000}}));
  EXPECT_EQ(drag.Source, nullptr);
  // The refused drop cleared the drag's source, so it must be set again before the second drop.
  drag.Source = packs_->Cells[1];
  packs_->DropItem(drag, form_->Icons[6]);
  // The drop gives no count of its own; the whole stack of 4 is requested.
  EXPECT_EQ(net_.Sent(), (Bodies{B({68, 1, 1, 6, 4})}));
}

TEST_F(StorageTest, TheRentedStorageRowsSetTheStorableFlagAndThePackCount) {
  Receive(B({23, 136, 2}));
  EXPECT_EQ(PackPutAllowed, 0);
  Receive(B({23, 136, 1}));
  EXPECT_EQ(PackPutAllowed, 1);
  // Value 11 is followed by the number of packs. The handler lays the window out again by itself,
  // as the new height appears without a call to ApplyPackCount.
  Receive(B({23, 136, 11, 2}));
  EXPECT_EQ(player_.BagSpace, 2);
  EXPECT_EQ(packs_->Height, 159);
}

// --- Tactics bags ------------------------------------------------------------------------------

class TacticsTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    // The bag in slot 10 carries number 2, which ties it to Forms[2] and to the stretch of
    // BagContents that starts at 6. Six bags share 30 cells, five each, so bag 2 begins at (2 - 1)
    // x 5 + 1 = 6.
    Bagged(10, kBag).ContentFlag = 2;
    Bagged(11, kTactic);
    bag_ = bags_.Forms[2];
    bag_->OpenAt(10);
    // Drops whatever opening the window sent, so that tests see only their own requests.
    net_.ClearSent();
  }
  TOq_TacticsBagForm* bag_ = nullptr;
};

TEST_F(TacticsTest, APutNamesSlotCellLocationAndCharacter) {
  bag_->PutItem(11, 6, 1);
  EXPECT_EQ(net_.Sent(), (Bodies{B({99, 3, 11, 6, 10, 0})}));
  EXPECT_TRUE(bags_.RequestBytes.empty());
}

TEST_F(TacticsTest, PutsRefusedShowTheirTextAndSendNothing) {
  Bagged(12, kSmallBag);
  Bagged(13, itemtest::kBagRing);
  Bagged(14, kBound);
  Bagged(15, kGroupB);
  player_.BagContents[7] = kGroupA;  // bag 2, second cell
  const struct {
    uint8_t Slot;
    Shown Want;
  } cases[] = {
      {12, {{"Small cant put in", 1500}}},
      {13, {{"Ring cant put in", 1500}}},
      {14, {{"Bound cant put in", 1500}}},
      {15, {}},  // another member of the group: allowed
  };
  for (const auto& c : cases) {
    shown_.clear();
    bag_->PutItem(c.Slot, 6, 1);
    EXPECT_EQ(shown_, c.Want) << int(c.Slot);
  }
  // The same id already lies in cell 7. The target is the free cell 6, so the refusal comes from
  // searching the bag and not from an occupied cell.
  Bagged(16, kGroupA);
  shown_.clear();
  bag_->PutItem(16, 6, 1);
  EXPECT_EQ(shown_, (Shown{{"Can't place, same item", 2000}}));
  // Slot 11 holds a tactic that can otherwise be put in, which leaves the battle role as the only
  // ground for refusal.
  player_.BattleRole = 1;
  shown_.clear();
  bag_->PutItem(11, 6, 1);
  EXPECT_EQ(shown_, (Shown{{"Can't use here", 1300}}));
  EXPECT_EQ(net_.Sent(), (Bodies{B({99, 3, 15, 6, 10, 0})}));
}

TEST_F(TacticsTest, TheWindowShowsItsBagsCellsAndClosesWhenTheBagIsGone) {
  player_.BagContents[6] = kTactic;
  player_.BagContents[1] = kTactic2;  // bag 1's
  bag_->Refresh();
  EXPECT_EQ(bag_->Cells[1]->ItemId, kTactic);
  // The tag keeps the index into BagContents, not the position in the window: first cell, index 6.
  EXPECT_EQ(bag_->Cells[1]->Tag, 6);
  EXPECT_EQ(bag_->Cells[2]->ItemId, 0);
  // The number moves to another bag: the window hides and says so.
  player_.Inventory[10].ContentFlag = 3;
  bag_->Refresh();
  EXPECT_FALSE(bag_->Visible);
  EXPECT_EQ(net_.Sent(), (Bodies{B({99, 6, 2})}));
}

TEST_F(TacticsTest, ASmallBagShowsThreeCells) {
  // The window looks up its bag in slot 10 again on Refresh, so changing the item there is enough
  // to change the layout.
  player_.Inventory[10].ItemId = kSmallBag;
  bag_->Refresh();
  EXPECT_TRUE(bag_->Cells[3]->Visible);
  EXPECT_FALSE(bag_->Cells[4]->Visible);
  EXPECT_EQ(bag_->Cells[1]->Left, 59);
}

TEST_F(TacticsTest, TakingBackNeedsRoomAndClosingWindowThreeSendsItsNumber) {
  bag_->TakeBack(7);
  EXPECT_EQ(net_.Sent(), (Bodies{B({99, 4, 7, 0})}));
  net_.ClearSent();
  // Window 3 was never opened on a bag, so the number in the closing request comes from the window
  // itself.
  bags_.Forms[3]->Show();
  bags_.Forms[3]->CloseButton->Press();
  EXPECT_EQ(net_.Sent(), (Bodies{B({99, 6, 3})}));
}

TEST_F(TacticsTest, RepliesFillTheCellsAndOpenOnlyAMatchingBag) {
  bag_->Hide();
  Receive(B({99, 5, 10, 3}));  // the slot carries number 2
  EXPECT_FALSE(bags_.Forms[3]->Visible);
  EXPECT_FALSE(bag_->Visible);
  Receive(B({99, 5, 10, 2}));
  EXPECT_TRUE(bag_->Visible);
  EXPECT_EQ(bag_->Location, 10);
  Receive(B({99, 3, 11, 6, 2}));
  EXPECT_EQ(player_.BagContents[6], kTactic);
  EXPECT_EQ(player_.Inventory[11].ItemId, 0);
  Receive(B({99, 4, 6}));
  EXPECT_EQ(player_.BagContents[6], 0);
  Receive(B({99, 10, 10, 5}));
  EXPECT_EQ(player_.Inventory[10].ContentFlag, 5);
  // The list keeps unknown items out and stops at a cell past 30.
  EXPECT_THROW(Receive(B({99, 0, 1, kTactic & 0xFF, kTactic >> 8, 2, 0x39, 0x30, 31, 1, 0})),
               ERangeError);
  // The list is made of triplets, cell then id with the low byte first. The first stays applied
  // despite the later throw. The second holds 0x3039 = 12345, which the table lacks, so cell 2
  // stays empty.
  EXPECT_EQ(player_.BagContents[1], kTactic);
  EXPECT_EQ(player_.BagContents[2], 0);
}

TEST_F(TacticsTest, TacticsRepliesOutsideTheirRangesAreRejected) {
  // Window 7 is met after the slot and the cell were written.
  EXPECT_THROW(Receive(B({99, 3, 11, 8, 7})), ERangeError);
  // Unlike the pack replies, this one is not all or nothing: the cell keeps the tactic although
  // the handler threw.
  EXPECT_EQ(player_.BagContents[8], kTactic);
  for (const std::string& body :
       {B({99, 3, 51, 8, 1}), B({99, 3, 11, 31, 1}), B({99, 4, 0}), B({99, 4, 31}),
        B({99, 5, 10, 7}), B({99, 6, 7}), B({99, 10, 10, 7}), B({99, 10, 51, 1})})
    EXPECT_THROW(Receive(body), ERangeError) << int(body[1]);
  // The numbering reply with window 7 was thrown out before it could overwrite the bag's number.
  EXPECT_EQ(player_.Inventory[10].ContentFlag, 2);
}

TEST_F(TacticsTest, AFittedBagNeedsTwoFreeSlotsToGiveUpItsLastItem) {
  // Bag 2 worn in the first row cell (status icon 14, costume slot 7).
  bag_->Hide();
  player_.CostumeLooks[7].ItemId = kBag;
  player_.CostumeLooks[7].BagNumber = 2;
  form_->EquipIcons[14]->ItemId = kBag;
  bags_.OpenFitted(2, 14);
  // A worn bag has a location beyond the 50 bag slots: 57 is 50 plus costume slot 7.
  EXPECT_EQ(bag_->Location, 57);
  EXPECT_TRUE(bag_->Fitted());
  player_.BagContents[6] = kTactic;
  bag_->Refresh();
  ASSERT_TRUE(bag_->Visible);
  EXPECT_EQ(bag_->FitButton->PictureName, "Btn_UnFitEquip_1");
  // One free bag slot left.
  for (int slot = 1; slot <= 50; ++slot)
    if (player_.Inventory[size_t(slot)].ItemId == 0 && slot != 50)
      Bagged(slot, itemtest::kBagPotion);
  // Slot 50 is now the only free one, as slots 10 and 11 were filled in SetUp.
  net_.ClearSent();
  bag_->TakeBack(6);
  EXPECT_EQ(shown_, (Shown{{"No inventory space", 1000}}));
  // With a second item in the bag one free slot is enough.
  player_.BagContents[7] = kTactic2;
  bag_->Refresh();
  bag_->TakeBack(6);
  EXPECT_EQ(net_.Sent(), (Bodies{B({99, 4, 6, 0})}));
}

}  // namespace
