// The obtained-items store: its replies filling and emptying the slots (and
// what a bad reply leaves), the three withdraw buttons with their request
// bodies and refusals, the "Added to Extra" news outside prize games, the
// line icons of larger items, and the world-entry clear.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/mall/mall_links.h"
#include "features/mall/obt_item_form.h"
#include "features/mall/obt_item_messages.h"
#include "fixtures/obt_store_writers.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/lists/img_list_item.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "net/field_codec.h"
#include "platform/registration.h"
#include "player/layouts.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/mall/cart_fixture.h"
#include "tests/support/gain_sound.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace obt_store_test {
namespace {

namespace f = tables::item_field;
using fixtures::StoreEntry;
using fixtures::StorePair;
using nettest::B;
using Shown = std::vector<std::pair<std::string, int32_t>>;
using Bodies = std::vector<std::string>;

constexpr uint16_t kSword = 1001;  // one piece per bag cell
constexpr uint16_t kHerb = 1010;   // stacks
constexpr uint16_t kTable = 1020;  // a house item kept in the furniture records
constexpr uint16_t kWide = 1030;   // 3 x 1 cells
constexpr uint16_t kTall = 1031;   // 1 x 2 cells
constexpr uint16_t kBlock = 1032;  // 2 x 2 cells
constexpr uint16_t kToldInChat = 35069;
constexpr uint16_t kUnknown = 1999;

class ObtStore : public ::testing::Test {
 protected:
  ObtStore() {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kSword, "Sword").U8(f::Kind, 1).U8(f::EquipPos, 1);
    AddItem(w, kHerb, "Herb").U8(f::Kind, 2);
    AddItem(w, kTable, "Table")
        .U8(f::Kind, 28)
        .U8(f::Width, 2)
        .U8(f::Height, 2)
        .U8(f::PlaceByte1, 1)
        .U8(f::PlaceByte2, 1)
        .U8(f::PlaceByte3, 1);
    AddItem(w, kWide, "Spear").U8(f::Kind, 1).U8(f::Width, 3);
    AddItem(w, kTall, "Staff").U8(f::Kind, 1).U8(f::Height, 2);
    AddItem(w, kBlock, "Chest").U8(f::Kind, 1).U8(f::Width, 2).U8(f::Height, 2);
    AddItem(w, kToldInChat, "Ticket").U8(f::Kind, 2);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    LocalPlayer = &player_;
    things_.InventoryGrid = &grid_;
    ThingManage = &things_;
    MallLinks() = {};
    TimedMsgBox2 = &mid_;
    window_ = std::make_unique<TObtItemForm>();
    ObtItemForm = window_.get();
  }
  ~ObtStore() override {
    window_.reset();
    TimedMsgBox2 = nullptr;
    TalkMsgForm = nullptr;
    MallLinks() = {};
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }

  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  void Store(const std::vector<StoreEntry>& entries) { Receive(fixtures::StoreListBody(entries)); }
  // Leaves n of the bag's 50 cells empty.
  void LeaveFreeCells(int32_t n) {
    for (int32_t i = 0; i < 50 - n; ++i) {
      uint8_t cell = 0;
      ASSERT_EQ(grid_.AddItem(kSword, 1, cell), 1);
    }
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TLineItem& line : window_->ItemList->LineItems)
      names.emplace_back(line.Texts[1].Text());
    return names;
  }
  std::vector<int> ListedCounts() const {
    std::vector<int> counts;
    for (const TLineItem& line : window_->ItemList->LineItems)
      counts.push_back(line.Pictures[1].Number);
    return counts;
  }
  Shown MidScreen() const {
    Shown out;
    for (int i = 1; i <= mid_.QueueCount; ++i)
      out.emplace_back(mid_.Queue[size_t(i)].Text, mid_.Queue[size_t(i)].DurationMs);
    return out;
  }
  static std::string Withdraw(uint8_t slot, uint16_t id, uint8_t count) {
    return B({80, 21, slot, id & 0xFF, id >> 8, count});
  }
  // Presses line `line` with the mouse at the window's (100, 200).
  void Press(int32_t line) {
    const TPoint at = window_->AbsolutePos();
    window_->LinePressed(line, at.X + 100, at.Y + 200);
  }

  nettest::NetSession net_{RegisterObtItemMessages};
  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TGY_ItemGrid grid_{nullptr, 50, 50};
  TThingManage things_;
  TGy_TalkMsgFormPlus_2 mid_;
  Shown shown_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  std::unique_ptr<TObtItemForm> window_;
};

// --- The list reply --------------------------------------------------------------------

TEST_F(ObtStore, TheListReplyFillsTheSlotsInMessageOrderWithCountsBelowAHundred) {
  window_->Hide();
  Store({{7, kSword, 1},
         {2, kHerb, 150},
         {9, kHerb, 0},
         {0, kHerb, 4},
         {201, kHerb, 4},
         {4, kUnknown, 3}});
  EXPECT_FALSE(window_->Visible);  // the list does not open the window
  EXPECT_TRUE(window_->HasItems);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Sword", "Herb"}));
  EXPECT_EQ(ListedCounts(), (std::vector<int>{1, 50}));
  EXPECT_EQ(window_->ItemList->LineData, (std::vector<std::string>{"7", "2"}));
  EXPECT_EQ(window_->Slots[2].Count, 50);
  // An entry with count 0, a slot outside the store and an unknown item
  // take no slot.
  EXPECT_EQ(window_->Slots[9].ItemId, 0);
  EXPECT_EQ(window_->Slots[4].ItemId, 0);
  EXPECT_EQ(window_->FreeSlotCount(), 198);

  // The reduced count is what a withdraw asks for.
  Press(1);
  EXPECT_EQ(window_->SelectedSlot, 2);
  window_->WithdrawSelected();
  EXPECT_EQ(net_.Sent(), Bodies{Withdraw(2, kHerb, 50)});

  // Every list starts from an empty store; an empty list leaves nothing.
  Store({{5, kHerb, 3}});
  EXPECT_EQ(window_->Slots[7].ItemId, 0);
  EXPECT_EQ(window_->FreeSlotCount(), 199);
  Store({});
  EXPECT_FALSE(window_->HasItems);
  EXPECT_EQ(window_->ItemList->Count(), 0);
  EXPECT_EQ(window_->FreeSlotCount(), 200);
}

TEST_F(ObtStore, ABadListReplyStopsAtItsFirstUnreadableEntryOrIsRefusedWhole) {
  // Cut inside the second entry: the first stays.
  Receive(fixtures::StoreListBody({{1, kSword, 1}, {2, kHerb, 5}}, -1, 1));
  EXPECT_EQ(window_->ItemList->Count(), 1);
  EXPECT_EQ(window_->Slots[2].ItemId, 0);
  // More entries declared than sent: those sent count.
  Receive(fixtures::StoreListBody({{3, kHerb, 5}}, 4));
  EXPECT_EQ(window_->Slots[3].ItemId, kHerb);
  EXPECT_EQ(window_->Slots[1].ItemId, 0);
  // More entries than the store has slots: refused, the store as it was.
  EXPECT_THROW(Receive(fixtures::StoreListBody({{1, kSword, 1}}, 201)), net::RangeError);
  EXPECT_EQ(window_->Slots[3].ItemId, kHerb);
  EXPECT_EQ(window_->Slots[1].ItemId, 0);
  // No count byte at all changes nothing either.
  Receive(B({80, 21}));
  EXPECT_EQ(window_->Slots[3].ItemId, kHerb);
}

TEST_F(ObtStore, FreeSlotsCountASlotWithAnItemButNoCountAsUsed) {
  EXPECT_EQ(window_->FreeSlotCount(), 200);
  Receive(fixtures::StoreItemAddedBody(kHerb, 0, 5));
  EXPECT_EQ(window_->FreeSlotCount(), 199);
  // It is not listed and does not count as waiting.
  EXPECT_FALSE(window_->HasItems);
  EXPECT_EQ(window_->ItemList->Count(), 0);
}

// --- Removal and additions -------------------------------------------------------------

TEST_F(ObtStore, ASlotIsEmptiedOnlyWhenItsItemAndCountMatch) {
  struct Case {
    const char* Name;
    std::string Body;
  } unchanged[] = {
      {"another item", fixtures::StoreSlotRemovedBody(kSword, 3, 4)},
      {"another count", fixtures::StoreSlotRemovedBody(kHerb, 2, 4)},
      {"a slot outside the store", fixtures::StoreSlotRemovedBody(kHerb, 3, 0)},
      {"a body cut short", fixtures::StoreSlotRemovedBody(kHerb, 3, 4).substr(0, 5)},
  };
  Store({{4, kHerb, 3}, {6, kSword, 1}});
  window_->Show();
  for (const Case& c : unchanged) {
    Receive(c.Body);
    EXPECT_EQ(window_->Slots[4].ItemId, kHerb) << c.Name;
    EXPECT_EQ(window_->ItemList->Count(), 2) << c.Name;
  }
  Receive(fixtures::StoreSlotRemovedBody(kHerb, 3, 4));
  EXPECT_EQ(window_->Slots[4].ItemId, 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"Sword"});
  EXPECT_TRUE(window_->Visible);
  // The last item gone, the window closes itself.
  Receive(fixtures::StoreSlotRemovedBody(kSword, 1, 6));
  EXPECT_FALSE(window_->HasItems);
  EXPECT_FALSE(window_->Visible);
}

TEST_F(ObtStore, AnAddedItemIsToldMidScreenWithTheGainSoundOrInChatForTickets) {
  fixtures::GainSoundCapture sound;
  TTalkMsgForm chat;
  TalkMsgForm = &chat;
  Receive(fixtures::StoreItemAddedBody(kHerb, 2, 8));
  EXPECT_EQ(window_->Slots[8].ItemId, kHerb);
  EXPECT_EQ(Names(), std::vector<std::string>{"Herb"});
  EXPECT_EQ(MidScreen(), (Shown{{"Added to Extra 2 pcs Herb", 1300}}));
  EXPECT_EQ(sound.Played(), 1);
  EXPECT_FALSE(window_->FromPrizeGame);

  // An occupied slot: nothing changes and nothing is told.
  Receive(fixtures::StoreItemAddedBody(kSword, 1, 8));
  EXPECT_EQ(window_->Slots[8].ItemId, kHerb);
  EXPECT_EQ(MidScreen().size(), 1u);
  // Outside the store, or cut short: nothing either.
  Receive(fixtures::StoreItemAddedBody(kSword, 1, 201));
  Receive(fixtures::StoreItemAddedBody(kSword, 1, 9).substr(0, 5));
  EXPECT_EQ(window_->FreeSlotCount(), 199);
  EXPECT_EQ(MidScreen().size(), 1u);
  EXPECT_EQ(sound.Played(), 0);

  Receive(fixtures::StoreItemAddedBody(kToldInChat, 3, 1));
  ASSERT_EQ(chat.ChatList->Store.size(), 1u);
  EXPECT_EQ(chat.ChatList->Store[0].Text, "(System):Added to Extra 3 pcs Ticket");
  EXPECT_EQ(MidScreen().size(), 1u);
  EXPECT_EQ(sound.Played(), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ticket", "Herb"}));
}

TEST_F(ObtStore, SeveralSlotsFilledAtOnceTellTheMessagesCountAndStopAtABadPair) {
  Receive(fixtures::StoreItemsAddedBody(kHerb, {{3, 10}, {5, 20}}, 30));
  EXPECT_EQ(window_->Slots[3].Count, 10);
  EXPECT_EQ(window_->Slots[5].Count, 20);
  EXPECT_EQ(MidScreen(), (Shown{{"Added to Extra 30 pcs Herb", 1300}}));
  EXPECT_EQ(window_->ItemList->Count(), 2);

  // A slot holding the same item is filled again; one holding another item
  // ends the reply with what was stored before it, untold and unlisted.
  Store({{7, kSword, 1}, {3, kHerb, 10}});
  Receive(fixtures::StoreItemsAddedBody(kSword, {{7, 2}, {8, 2}, {3, 1}, {9, 4}}, 9));
  EXPECT_EQ(window_->Slots[7].Count, 2);
  EXPECT_EQ(window_->Slots[8].ItemId, kSword);
  EXPECT_EQ(window_->Slots[3].ItemId, kHerb);
  EXPECT_EQ(window_->Slots[9].ItemId, 0);
  EXPECT_EQ(window_->ItemList->Count(), 2);
  EXPECT_EQ(MidScreen().size(), 1u);
  // A slot outside the store ends it the same way.
  Receive(fixtures::StoreItemsAddedBody(kSword, {{10, 1}, {0, 1}}, 2));
  EXPECT_EQ(window_->Slots[10].ItemId, kSword);
  EXPECT_EQ(MidScreen().size(), 1u);
}

TEST_F(ObtStore, PrizeGamesTellTheirOwnPrizes) {
  struct Case {
    uint8_t Game;
    bool OnePrize;    // 80/23 stays silent
    bool BatchPrize;  // 80/24 stays silent
  } cases[] = {{0, false, false}, {6, true, false}, {8, true, true},   {10, true, true},
               {19, true, true},  {30, true, true}, {37, true, false}, {7, false, false}};
  for (const Case& c : cases) {
    uint8_t game = c.Game;
    MallLinks().MiniGameType = [&game] { return game; };
    Store({});
    mid_.QueueClear();
    Receive(fixtures::StoreItemAddedBody(kHerb, 1, 1));
    EXPECT_EQ(window_->FromPrizeGame, c.OnePrize) << int(c.Game);
    EXPECT_EQ(mid_.QueueCount, c.OnePrize ? 0 : 1) << int(c.Game);
    EXPECT_EQ(window_->Slots[1].ItemId, kHerb) << int(c.Game);
    mid_.QueueClear();
    Receive(fixtures::StoreItemsAddedBody(kHerb, {{2, 1}}, 1));
    EXPECT_EQ(window_->FromPrizeGame, c.BatchPrize) << int(c.Game);
    EXPECT_EQ(mid_.QueueCount, c.BatchPrize ? 0 : 1) << int(c.Game);
    // Either way the prize is listed.
    EXPECT_EQ(window_->ItemList->Count(), 2) << int(c.Game);
  }
}

TEST_F(ObtStore, TheServersRefusalIsShownAndTheSlotsStay) {
  Store({{1, kHerb, 2}});
  Receive(B({80, 25}));
  EXPECT_EQ(shown_, (Shown{{"Unable to get, you are not the owner", 1500}}));
  EXPECT_EQ(window_->Slots[1].ItemId, kHerb);
}

// --- Withdrawing -----------------------------------------------------------------------

TEST_F(ObtStore, APressedLineOffersItsActionsBesideTheMouseAndWithdrawsItsSlot) {
  Store({{12, kSword, 1}, {40, kHerb, 7}});
  EXPECT_FALSE(window_->ToGetButton->Visible);
  Press(1);
  EXPECT_EQ(window_->SelectedSlot, 40);
  EXPECT_EQ(window_->WithdrawText, B({40, kHerb & 0xFF, kHerb >> 8, 7}));
  for (TFq_FixedButton* b : {window_->ToGetButton, window_->ToGetAllButton, window_->CancelButton})
    EXPECT_TRUE(b->Visible);
  EXPECT_EQ(window_->ToGetButton->Left, 120);
  EXPECT_EQ(window_->ToGetButton->Top, 150);
  EXPECT_EQ(window_->ToGetAllButton->Top, 175);
  EXPECT_EQ(window_->CancelButton->Left, 120);
  EXPECT_EQ(window_->CancelButton->Top, 200);
  // The request goes out; the slot stays until the server empties it.
  window_->ToGetButton->OnLeftUp();
  EXPECT_EQ(net_.Sent(), Bodies{Withdraw(40, kHerb, 7)});
  EXPECT_FALSE(window_->ToGetButton->Visible);
  EXPECT_EQ(window_->Slots[40].ItemId, kHerb);
  // A press beside the lines chooses nothing.
  window_->SelectedSlot = 0;
  Press(2);
  Press(-1);
  EXPECT_EQ(window_->SelectedSlot, 0);
  window_->WithdrawSelected();
  EXPECT_EQ(net_.Sent().size(), 1u);
}

TEST_F(ObtStore, AWithdrawRefusedForRoomTellsWhichRoom) {
  struct Case {
    const char* Name;
    uint16_t Item;
    int32_t FreeCells;
    bool HouseFull;
    const char* Refusal;  // nullptr: sent
  } cases[] = {
      {"bag room", kSword, 1, false, nullptr},
      {"a full bag", kSword, 0, false, "No inventory space"},
      {"a stack joins no full bag", kHerb, 0, false, "No inventory space"},
      {"a house item with a free record", kTable, 0, false, nullptr},
      {"a house item, all records used", kTable, 50, true, "Funiture is full"},
  };
  for (const Case& c : cases) {
    grid_.Clear();
    LeaveFreeCells(c.FreeCells);
    FillHouseRecords(*player_.HomeLayout, c.HouseFull ? kTable : 0);
    net_.ClearSent();
    shown_.clear();
    Store({{3, c.Item, 1}});
    Press(0);
    window_->WithdrawSelected();
    if (c.Refusal) {
      EXPECT_TRUE(net_.Sent().empty()) << c.Name;
      EXPECT_EQ(shown_, (Shown{{c.Refusal, 1500}})) << c.Name;
    } else {
      EXPECT_EQ(net_.Sent(), Bodies{Withdraw(3, c.Item, 1)}) << c.Name;
      EXPECT_TRUE(shown_.empty()) << c.Name;
    }
  }
}

TEST_F(ObtStore, BulkWithdrawsStopWhenTheFreeCellsRunOut) {
  LeaveFreeCells(3);
  Store({{1, kSword, 1},
         {2, kSword, 1},
         {4, kHerb, 5},
         {3, kSword, 1},
         {5, kSword, 1},
         {6, kSword, 1}});
  // Everything: every slot takes a cell; the fourth finds none and says so.
  window_->WithdrawAll();
  EXPECT_EQ(net_.Sent(),
            (Bodies{Withdraw(1, kSword, 1), Withdraw(2, kSword, 1), Withdraw(3, kSword, 1)}));
  EXPECT_EQ(shown_, (Shown{{"No inventory space", 1500}}));

  // All of the pressed item: three swords, then a silent stop.
  net_.ClearSent();
  shown_.clear();
  Store({{1, kSword, 1}, {2, kSword, 1}, {3, kSword, 1}, {5, kSword, 1}, {6, kSword, 1}});
  Press(0);
  window_->ToGetAllButton->OnLeftUp();
  EXPECT_EQ(net_.Sent(),
            (Bodies{Withdraw(1, kSword, 1), Withdraw(2, kSword, 1), Withdraw(3, kSword, 1)}));
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(window_->SelectedSlot, 3);
  EXPECT_FALSE(window_->ToGetAllButton->Visible);

  // A stacking item takes no cell of its own each time.
  net_.ClearSent();
  Store({{1, kHerb, 5}, {2, kHerb, 5}, {3, kHerb, 5}, {4, kHerb, 5}});
  Press(0);
  window_->WithdrawAllOfItem();
  EXPECT_EQ(net_.Sent().size(), 4u);
}

TEST_F(ObtStore, BulkWithdrawsWithAFullBagOrAnEmptyStoreSendNothing) {
  window_->WithdrawAll();
  EXPECT_EQ(shown_, (Shown{{"Nothing to withdraw", 1500}}));
  shown_.clear();
  LeaveFreeCells(0);
  Store({{1, kHerb, 5}});
  window_->WithdrawAll();
  Press(0);
  window_->WithdrawAllOfItem();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(shown_, (Shown{{"No inventory space", 1500}, {"No inventory space", 1500}}));
  // Without a pressed slot the item's withdraw does nothing.
  shown_.clear();
  window_->WithdrawAllOfItem();
  EXPECT_TRUE(shown_.empty());
}

// --- Icons and clearing ----------------------------------------------------------------

TEST_F(ObtStore, ALargerItemsIconIsItsBagAreaShrunkIntoTheBox) {
  struct Case {
    uint16_t Item;
    int32_t W, H;  // drawn size
    int32_t SrcW, SrcH;
  } cases[] = {
      {kSword, 32, 32, 0, 0},    // one cell: the picture as it is
      {kWide, 34, 11, 100, 32},  // the width is further from the box
      {kTall, 16, 34, 32, 66},   // the height is further
      {kBlock, 34, 34, 66, 66},  // a tie scales by the width
  };
  for (const Case& c : cases) {
    Store({{1, c.Item, 2}});
    ASSERT_EQ(window_->ItemList->Count(), 1);
    const TLineItemPicture& p = window_->ItemList->LineItems[0].Pictures[1];
    EXPECT_EQ(p.PictureWidth, c.W) << c.Item;
    EXPECT_EQ(p.PictureHeight, c.H) << c.Item;
    EXPECT_EQ(p.SrcRight, c.SrcW) << c.Item;
    EXPECT_EQ(p.SrcBottom, c.SrcH) << c.Item;
    EXPECT_EQ(p.DstRight, c.SrcW ? c.W : 0) << c.Item;
    EXPECT_EQ(p.Number, 2) << c.Item;
  }
}

class StepRows : public registration::StepRegistry {
 public:
  void Register(std::string_view Key, registration::Action Run) override {
    Rows.emplace_back(std::string(Key), std::move(Run));
  }
  std::vector<std::pair<std::string, registration::Action>> Rows;
};

TEST_F(ObtStore, EnteringTheWorldEmptiesTheStore) {
  StepRows rows;
  RegisterObtItemEntry(rows);
  ASSERT_EQ(rows.Rows.size(), 1u);
  EXPECT_EQ(rows.Rows[0].first, "ObtItemForm");
  Store({{1, kHerb, 2}, {2, kSword, 1}});
  rows.Rows[0].second();
  EXPECT_FALSE(window_->HasItems);
  EXPECT_EQ(window_->ItemList->Count(), 0);
  EXPECT_EQ(window_->FreeSlotCount(), 200);
}

}  // namespace
}  // namespace obt_store_test
