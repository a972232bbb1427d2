// The auction windows: the stands' sell, bid and cancel clicks with their
// refusals, the sell and bid windows' choices and checks, the unit price,
// the bonus lines, the information window's pages and log, and the main
// window's picture.
#include "features/trade/auction_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/attribute_codes.h"
#include "fixtures/sample_auction.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "net/body_writer.h"
#include "net/game_sockets.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace auctiontest {
namespace {

namespace f = tables::item_field;
using Shown = std::vector<std::pair<std::string, int32_t>>;

constexpr uint16_t kSword = 5001;    // bonus ATK +5 and Bulletproof +3 (sub-kind 119: "%")
constexpr uint16_t kHerbs = 5002;    // a plain stack
constexpr uint16_t kChest = 5003;    // 2 x 2
constexpr uint16_t kTonic = 5004;    // an HP item of sub-kind 154: used ones stay
constexpr uint16_t kLamp = 5005;     // has uses (word 423)
constexpr uint16_t kTicket = 34232;  // refused while it holds something
constexpr uint16_t kPouch = 25154;   // a bag: refused while it is filled
// The player's CharId. A stand whose SellerId or BidderId equals it counts as the player's own
// item or own standing bid, and the bid button then refuses.
constexpr uint32_t kOwnId = 700;

// The server number that makes the auction's branch. The auction model
// reads it; this is the one place a test sets it.
void SetAuctionServer(uint16_t number) {
  ChosenServerNumber = number;
}

// Builds a small item table, a player who passes the usual checks and an auction window reachable
// through the AuctionManage global. Tests fill a stand with List, press its buttons or call the
// sub-windows directly, then read two records: shown_ for the timed notices and net_.Sent() for
// the request bodies.
class AuctionWindowsTest : public itemtest::ItemWindowTest {
 protected:
  // The base fixture runs first because player_, form_ and notices_ come from it. ItemTable is
  // pointed at the new table before the auction window is built.
  void SetUp() override {
    ItemWindowTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kSword, "Sword")
        .U8(f::SubKind, 119)
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 105)
        .U16(f::BonusAttr2, 100)
        .I32(f::BonusValue2, 103);
    AddItem(w, kHerbs, "Herbs").U8(f::Kind, 16);
    AddItem(w, kChest, "Chest").U8(f::Width, 2).U8(f::Height, 2);
    AddItem(w, kTonic, "Tonic").U8(f::SubKind, 154).U16(f::BonusAttr1, 25).I32(f::BonusValue1, 150);
    AddItem(w, kLamp, "Lamp").U16(f::UseCount, 20);
    AddItem(w, kTicket, "Ticket");
    AddItem(w, kPouch, "Pouch");
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    player_.CharId = kOwnId;
    player_.Name = "Ann";
    // Level 20 and enough online time pass the sell button's checks, so a test that wants a
    // refusal has to lower them itself. The gold of 1000 is the limit for the bid checks: 1001 is
    // refused.
    player_.SetAttribute(attr::kLevel, 20);
    player_.OnlineTimeEnough = 1;
    player_.Gold = 1000;
    auction_ = std::make_unique<TOq_AuctionManage>();
    AuctionManage = auction_.get();
    auction_->Visible = true;  // its buttons answer only while it shows
    // Set anew before each test of this fixture, since the off-branch test leaves 102 behind.
    SetAuctionServer(101);
  }
  // The global is cleared before its object is destroyed, so no code can reach a dead window
  // through it. Both steps come before the base fixture's own teardown.
  void TearDown() override {
    AuctionManage = nullptr;
    auction_.reset();  // its sub-windows with it
    ItemWindowTest::TearDown();
  }
  // Skips a test of the sell and bid paths when the auction's branch cannot
  // be set to 1 here.
  bool Branch1() const { return TOq_AuctionManage::IsBranch1(); }

  // The index goes straight into Stands. The tests use stands 1 to 3, and CurrentStand 0 means
  // that no stand has been chosen.
  TOq_AucInlet& Stand(int i) { return auction_->Stands[size_t(i)]; }
  // Sets the four listing fields and nothing else. SellerId, BidderId and OwnQueuePos keep what an
  // earlier case put there, so a loop that depends on them must set them in every case.
  void List(int i, uint16_t id, uint32_t price, uint8_t count = 1) {
    TOq_AucInlet& s = Stand(i);
    s.Present = 1;
    s.Price = price;
    s.ItemIcon->ItemId = id;
    s.ItemIcon->Count = count;
  }
  // The mark on an inventory slot's icon: 27 while the slot is chosen for sale, 0 once the choice
  // is taken back.
  uint8_t Busy(int slot) { return form_->Icons[size_t(slot)]->BusyKind; }

  // Owns the table that ItemTable points to, so it must live as long as a test may look items up.
  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TOq_AuctionManage> auction_;
  // Declared before box_, whose callback appends to it, so it is built first and destroyed last.
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  // The two requests as the composer is asked for them, with the fields the
  // windows set for them.
  nettest::NetSession net_{{[](net::Dispatcher&, net::Composer& builders) {
    // The fields are read from AuctionManage while the body is being built. The sell window must
    // therefore set SellPrice before it asks for the request and clear ChosenSlot after it; in the
    // other order the body would carry a stale price or slot 0.
    builders.on(
        95, 1,
        [](uint8_t, uint32_t, net::BodyList& out) {
          out.add(net::Body(95, 1)
                      .u8(AuctionManage->CurrentStand)
                      .u8(AuctionManage->ChosenSlot)
                      .u32(AuctionManage->SellPrice));
        },
        "test");
    builders.on(
        95, 2,
        [](uint8_t, uint32_t, net::BodyList& out) {
          // The item id comes from BidItemId, the id noted when the bid window opened, and not
          // from the icon now on the stand.
          const TOq_AucInlet& s = AuctionManage->Stands[AuctionManage->CurrentStand];
          out.add(net::Body(95, 2)
                      .u8(AuctionManage->CurrentStand)
                      .u32(AuctionManage->BidPrice)
                      .u16(s.BidItemId));
        },
        "test");
  }}};
};

// --- Formatting ------------------------------------------------------------------------

TEST(AuctionUnitPrice, CutsToTwoDecimalsAndDropsTrailingZeros) {
  // The value is cut, not rounded: 2 / 3 gives 0.66, and 9999999 / 7 = 1428571.2857 gives
  // 1428571.28. Zeros go from the end of the decimals only, so 2.05 and 10 keep theirs. A count of
  // 0 divides as 1, so 7 on 0 gives 7.
  const struct {
    uint32_t bid;
    int32_t count;
    const char* text;
  } cases[] = {
      {5, 2, "2.5"}, {205, 100, "2.05"},         {1, 4, "0.25"}, {6, 3, "2"},   {2, 3, "0.66"},
      {7, 0, "7"},   {9999999, 7, "1428571.28"}, {0, 5, "0"},    {10, 1, "10"}, {101, 50, "2.02"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AuctionUnitPrice(c.bid, c.count), c.text) << c.bid << " on " << c.count;
}

// The table stores a bonus with 100 added, so 105 reads as +5. The high nibble of the modifiers
// changes slot 1 and the low nibble slot 2. In these cases 2 adds 2, while 9, 13 and 15 subtract
// 1, 5 and 7, which is 8 minus the nibble. With 0x92 the sword shows 5 - 1 = 4 and 3 + 2 = 5%. A
// bonus brought down to 0 still gets its line, but a stored 100 gets none, whatever its modifiers.
TEST_F(AuctionWindowsTest, BonusLinesTakeTheModifiersAndThePercentSign) {
  const struct {
    uint16_t id;
    int slot;
    uint8_t modifiers;
    const char* line;
  } cases[] = {
      {kSword, 1, 0x00, "ATK: +5"},
      {kSword, 2, 0x00, "Bulletproof: +3%"},
      {kSword, 1, 0x92, "ATK: +4"},  // high nibble 9: minus 1
      {kSword, 2, 0x92, "Bulletproof: +5%"},
      {kSword, 1, 0xD0, "ATK: +0"},  // minus 5
      {kSword, 1, 0xF0, "ATK: -2"},  // minus 7
      {kHerbs, 1, 0x77, ""},         // stored 100: no line
      {kTonic, 1, 0x00, ""},         // an HP item of its own kind
      {9999, 1, 0x00, ""},           // unknown item
  };
  for (const auto& c : cases)
    EXPECT_EQ(AuctionBonusLine(c.id, c.slot, c.modifiers), c.line)
        << c.id << " slot " << c.slot << " modifiers " << int(c.modifiers);
}

// --- The stands' clicks ---------------------------------------------------------------

TEST_F(AuctionWindowsTest, OffBranchOneBothButtonsOfEveryStandSendThePlayerThere) {
  SetAuctionServer(102);
  if (TOq_AuctionManage::IsBranch1()) GTEST_SKIP() << "the auction's branch is not set here";
  for (int i = 1; i <= 3; ++i) {
    List(i, kHerbs, 10);
    // Positions 0, 1 and 2 cover stands with and without an own item, so the branch notice is
    // shown to come before the check for an own item.
    Stand(i).OwnQueuePos = uint8_t(i - 1);
    Stand(i).SellButton->Press();
    Stand(i).BidButton->Press();
  }
  // Three stands with two presses each give six equal notices. CurrentStand staying 0 shows that
  // the refusal comes before the stand is chosen.
  EXPECT_EQ(shown_, Shown(6, {"Go to branch 1 for ", 1000}));
  EXPECT_FALSE(auction_->SellForm->Visible);
  EXPECT_FALSE(auction_->BidForm->Visible);
  EXPECT_EQ(auction_->CurrentStand, 0);
}

TEST_F(AuctionWindowsTest, SellButtonRefusesInOrder) {
  if (!Branch1()) GTEST_SKIP() << "the auction's branch cannot be set to 1 here";
  // The first row breaks every rule at once and each later row lifts one, so the single notice per
  // row proves the order: wedding, level, online time, own item. Level 9 is refused and 10 passes.
  const struct {
    uint8_t wedding, level, online, ownPos;
    Shown shown;
  } cases[] = {
      {1, 5, 0, 1, {{"Wedding in progress", 1000}}},
      {0, 9, 0, 1, {{"Have to be LV10 to open!", 2000}}},
      {0, 10, 0, 1, {{"Blocked. Online time not enough", 2000}}},
      {0, 10, 1, 3, {{"Your item on auction", 2000}}},
      {0, 10, 1, 0, {}},
  };
  for (const auto& c : cases) {
    shown_.clear();
    player_.WeddingInProgress = c.wedding;
    player_.SetAttribute(attr::kLevel, c.level);
    player_.OnlineTimeEnough = c.online;
    Stand(2).OwnQueuePos = c.ownPos;
    Stand(2).SellButton->Press();
    EXPECT_EQ(shown_, c.shown) << int(c.level) << " " << int(c.ownPos);
    // The row that opens the window has to stay last, because nothing in this loop closes it
    // again.
    EXPECT_EQ(auction_->SellForm->Visible, c.shown.empty());
  }
  EXPECT_EQ(auction_->CurrentStand, 2);
  EXPECT_EQ(auction_->SellForm->PriceEdit->Text, "1");
}

TEST_F(AuctionWindowsTest, BidButtonRefusesInOrderAndOpensAtPricePlusOne) {
  if (!Branch1()) GTEST_SKIP() << "the auction's branch cannot be set to 1 here";
  // The first row has every reason to refuse and shows the wedding notice. The second shows that
  // an empty stand refuses silently, even with the player's id as seller and bidder. A stand with
  // another player's bid (6) or with none (0) opens the window.
  const struct {
    uint8_t wedding;
    uint32_t present, seller, bidder;
    Shown shown;
    bool opens;
  } cases[] = {
      {1, 0, kOwnId, kOwnId, {{"Wedding in progress", 1000}}, false},
      {0, 0, kOwnId, kOwnId, {}, false},
      {0, 1, kOwnId, 0, {{"Can't bid on your item", 2000}}, false},
      {0, 1, 5, kOwnId, {{"You've bid on this item", 2000}}, false},
      {0, 1, 5, 6, {}, true},
      {0, 1, 5, 0, {}, true},
  };
  for (const auto& c : cases) {
    shown_.clear();
    // Closed before each press, so that a window left open by one row can't pass for the next
    // row's result.
    auction_->BidForm->Visible = false;
    player_.WeddingInProgress = c.wedding;
    List(3, kSword, 41);
    // Must follow List, which sets Present to 1.
    Stand(3).Present = c.present;
    Stand(3).SellerId = c.seller;
    Stand(3).BidderId = c.bidder;
    Stand(3).BidButton->Press();
    EXPECT_EQ(shown_, c.shown) << c.seller << " " << c.bidder;
    EXPECT_EQ(auction_->BidForm->Visible, c.opens);
  }
  EXPECT_EQ(auction_->CurrentStand, 3);
  // Opening the window notes the item on the stand, and OK later compares against this to notice
  // that the listing has changed. The proposed bid is the price plus one: 41 gives 42.
  EXPECT_EQ(Stand(3).BidItemId, kSword);
  EXPECT_EQ(auction_->BidForm->BidEdit->Text, "42");
}

// --- The bid window -------------------------------------------------------------------

TEST_F(AuctionWindowsTest, BidOkChecksSlotGoldItemAndPriceBeforeSending) {
  List(1, kHerbs, 100, 4);
  auction_->CurrentStand = 1;
  Stand(1).BidItemId = kHerbs;
  // Fills all the slots from 1 to 50, so the first row finds no room for the item.
  for (int s = 1; s <= 50; ++s)
    Put(s, kHerbs, 1);
  // Each refused row breaks one condition. The price on the stand is 100, so 100 is too low and
  // 101 is the lowest bid accepted. An empty bid does nothing: no notice, no request, and the
  // window stays open.
  const struct {
    int emptySlots;
    const char* bid;
    uint16_t onStand;
    Shown shown;
    bool sent;
  } cases[] = {
      {0, "101", kHerbs, {{"Make sure to have 1 slot", 1200}}, false},
      {1, "1001", kHerbs, {{"Not enough gold", 2000}}, false},
      {1, "101", kSword, {{"Your auction bid ended", 2000}}, false},
      {1, "100", kHerbs, {{"Can't bid lower", 2000}}, false},
      {1, "", kHerbs, {}, false},
      {1, "101", kHerbs, {}, true},
  };
  for (const auto& c : cases) {
    shown_.clear();
    // Slot 50 stays empty from the second row on, since nothing fills it again.
    if (c.emptySlots) player_.Inventory[50].Clear();
    Stand(1).ItemIcon->ItemId = c.onStand;
    auction_->BidForm->Visible = true;
    auction_->BidForm->BidEdit->Text = c.bid;
    auction_->BidForm->OkClick();
    EXPECT_EQ(shown_, c.shown) << c.bid;
    // The window closes after a sent bid, and also when the item on the stand is no longer the one
    // it was opened for. After the other refusals it stays open, so the player can correct the
    // bid.
    const bool closes = c.sent || c.onStand != kHerbs;
    EXPECT_EQ(auction_->BidForm->Visible, !closes) << c.bid;
  }
  EXPECT_EQ(net_.Sent(),
            std::vector<std::string>{net::Body(95, 2).u8(1).u32(101).u16(kHerbs).take()});
}

TEST_F(AuctionWindowsTest, BidWindowShowsTheUnitPriceOfTheStack) {
  // The window opens at 4 + 1 = 5, and with the count of 0 raised to 1 the unit price is 5 as
  // well.
  List(2, kHerbs, 4, 0);
  auction_->CurrentStand = 2;
  TOq_AucBidForm& bid = *auction_->BidForm;
  bid.Show();
  bid.RefreshUnitPrice();
  EXPECT_EQ(Stand(2).ItemIcon->Count, 1);  // a count of 0 counts as one piece
  EXPECT_EQ(bid.UnitPriceEdit->Text, "5");
  Stand(2).ItemIcon->Count = 100;
  bid.BidEdit->SetText("205");
  bid.RefreshUnitPrice();
  EXPECT_EQ(bid.UnitPriceEdit->Text, "2.05");
  // An empty bid is written back as 0 by the refresh, so the field itself changes along with the
  // unit price.
  bid.BidEdit->SetText("");
  bid.RefreshUnitPrice();
  EXPECT_EQ(bid.BidEdit->Text, "0");
  EXPECT_EQ(bid.UnitPriceEdit->Text, "0");
}

// --- The sell window ------------------------------------------------------------------

TEST_F(AuctionWindowsTest, ChoosingAnItemRefusesWhatCannotBeSold) {
  // The choice is also copied to the information window's icon for the current stand, which is why
  // ListingIcons[1] is checked below.
  auction_->CurrentStand = 1;
  TOq_AucSellForm& sell = *auction_->SellForm;
  Put(1, kChest, 1);
  Put(2, kTicket, 1).Content = 3;
  Put(3, kTonic, 1).Value1 = 1;
  Put(4, kLamp, 1).Wear = 9;
  Put(5, kHerbs, 7);
  form_->Icons[5]->BusyKind = 6;
  Put(6, kPouch, 1).ContentFlag = 2;
  Put(7, kSword, 1);
  Put(8, kHerbs, 3);
  form_->SyncFromInventory();
  // Set again so that slot 5 is locked when it is chosen, whatever the sync did to the mark.
  form_->Icons[5]->BusyKind = 6;
  const std::string chestRefusal =
      std::string("Chest\xA4\xA3\xA5\x69\xA9\xE7\xBD\xE6");  // "不可拍賣" after the name
  const struct {
    int slot;
    Shown shown;
  } cases[] = {
      {1, {{chestRefusal, 2000}}},
      {2, {{"Can't trade this", 2000}}},
      {3, {{"Tonic: can't trade used item!", 2000}}},
      {4, {{"Lamp: durability is low", 2000}}},
      {5, {{"Locked, can't use item", 2000}}},
      {6, {}},  // told in the question box
      {9, {}},  // empty
  };
  for (const auto& c : cases) {
    shown_.clear();
    sell.ChooseItem(c.slot);
    EXPECT_EQ(shown_, c.shown) << c.slot;
    // A refused choice must leave no slot chosen, or OK could send it.
    EXPECT_EQ(auction_->ChosenSlot, 0) << c.slot;
  }
  sell.ChooseItem(7);
  EXPECT_EQ(auction_->ChosenSlot, 7);
  EXPECT_EQ(Busy(7), 27);
  EXPECT_EQ(sell.Preview->ItemId, kSword);
  EXPECT_EQ(auction_->InfoForm->ListingIcons[1]->ItemId, kSword);
  // A second choice takes the mark off the first.
  sell.ChooseItem(8);
  EXPECT_EQ(Busy(7), 0);
  EXPECT_EQ(Busy(8), 27);
  EXPECT_EQ(sell.Preview->Count, 3);
  // The window's cancel clears the choice and its mark.
  sell.ClearChoice();
  EXPECT_EQ(Busy(8), 0);
  EXPECT_EQ(auction_->ChosenSlot, 0);
  EXPECT_EQ(sell.Preview->ItemId, 0);
}

// Valid prices run from 1 to 9999998: 0 and 9999999 are both refused, and an empty field does
// nothing. A queue of 197 still takes one more item, while 198 counts as full.
TEST_F(AuctionWindowsTest, SellOkRefusesWrongPricesAndAFullQueue) {
  auction_->CurrentStand = 2;
  TOq_AucSellForm& sell = *auction_->SellForm;
  Put(4, kSword, 1);
  form_->SyncFromInventory();
  const struct {
    const char* price;
    uint8_t queue;
    Shown shown;
    bool sent;
  } cases[] = {
      {"0000", 0, {{"Wrong setting", 2000}}, false},
      {"9999999", 0, {{"Wrong setting", 2000}}, false},
      {"", 0, {}, false},
      {"50", 198, {{"Max queue. Try again later", 2000}}, false},
      {"1", 197, {}, true},
      {"9999998", 0, {}, true},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    shown_.clear();
    // Chosen anew in each row, because a sent request clears the choice and the end of the loop
    // clears what a refused one leaves.
    sell.ChooseItem(4);
    Stand(2).QueueCount = c.queue;
    sell.PriceEdit->Text = c.price;
    sell.OkClick();
    EXPECT_EQ(shown_, c.shown) << c.price;
    if (c.sent) {
      expected.push_back(net::Body(95, 1).u8(2).u8(4).u32(uint32_t(std::stoul(c.price))).take());
      // OK also notes the price at the stand as the player's own.
      EXPECT_EQ(Stand(2).OwnPrice, std::stoul(c.price));
      EXPECT_EQ(auction_->ChosenSlot, 0);  // the choice is cleared after the request
      EXPECT_EQ(Busy(4), 0);
    } else {
      EXPECT_EQ(auction_->ChosenSlot, 4) << c.price;
    }
    sell.ClearChoice();
  }
  EXPECT_EQ(net_.Sent(), expected);
  // Without a chosen item OK does nothing.
  shown_.clear();
  // With an item chosen, a price of 0 would bring up the wrong setting notice. The silence shows
  // that the missing choice is checked first.
  sell.PriceEdit->Text = "0";
  sell.OkClick();
  EXPECT_TRUE(shown_.empty());
}

// --- The main window's sell buttons and the information window ----------------------

TEST_F(AuctionWindowsTest, CancelShowsOnlyWhileTheOwnItemHasNoBid) {
  // Position 0 means no own item here, so the button sells. Position 1 is the item now on the
  // stand: once it has a bidder the button is hidden and drops back to the sell picture. At
  // position 3 the item is still waiting, so the bidder belongs to another item and cancelling
  // stays possible.
  const struct {
    uint8_t ownPos;
    uint32_t bidder;
    bool mainVisible;
    const char* mainPicture;
    bool infoCancel;
  } cases[] = {
      {0, 0, true, "btn_Auc_1", false},   {0, 9, true, "btn_Auc_1", false},
      {1, 0, true, "Btn_Cancel_7", true}, {1, 9, false, "btn_Auc_1", false},
      {3, 9, true, "Btn_Cancel_7", true},
  };
  TOq_AucInfoForm& info = *auction_->InfoForm;
  auction_->Visible = true;
  info.Visible = true;
  for (const auto& c : cases) {
    List(1, kSword, 10);
    Stand(1).OwnQueuePos = c.ownPos;
    Stand(1).BidderId = c.bidder;
    // Both windows set their buttons' visibility, picture and hint while painting, so the checks
    // have to come after it.
    auction_->Paint();
    info.PaintTree(device_);
    TFq_FixedButton& b = *Stand(1).SellButton;
    EXPECT_EQ(b.Visible, c.mainVisible) << int(c.ownPos) << " " << c.bidder;
    EXPECT_EQ(b.PictureName, c.mainPicture) << int(c.ownPos) << " " << c.bidder;
    EXPECT_EQ(b.Hint,
              std::string(c.mainPicture) == "Btn_Cancel_7" ? "Cancel Sale" : "Sell an item");
    EXPECT_EQ(info.CancelButtons[1]->Visible, c.infoCancel);
    EXPECT_EQ(info.ListingIcons[1]->Visible, c.ownPos != 0);
  }
  // The cancel button asks first, naming the item put up at that stand.
  TFq_TalkMsgFormPlus question;
  TFq_TalkMsgFormPlus* const saved = MsgBox;
  // The global points at a local object until it is restored at the end. The checks in between are
  // EXPECT ones, which carry on after a failure; an ASSERT would return early and leave MsgBox
  // pointing at a dead object.
  MsgBox = &question;
  info.ListingIcons[1]->ItemId = kSword;
  Stand(1).OwnQueuePos = 1;
  Stand(1).BidderId = 0;
  auction_->Paint();
  Stand(1).SellButton->Press();
  std::string asked;
  // The box may hold its text in several lines, so they are joined before the comparison.
  for (const std::string& line : question.Lines)
    asked += line;
  EXPECT_EQ(asked, "Cancel [ Sword] auction?");
  EXPECT_TRUE(question.OnOK != nullptr);
  // Pressing cancel sends nothing by itself. The action waits in OnOK for the player's answer.
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_FALSE(auction_->SellForm->Visible);
  MsgBox = saved;
}

// LogPos counts back from the newest line, which is the last in AuctionLog: with three lines,
// position 0 shows index 2 and position 2 shows index 0. It stops at both ends and does not wrap
// around.
TEST_F(AuctionWindowsTest, LogPageStepsThroughLinesAndDeletesTheOneShown) {
  TOq_AucInfoForm& info = *auction_->InfoForm;
  info.Show();
  EXPECT_FALSE(info.LineButtons[0]->Visible);
  info.ShowLogPage();
  EXPECT_TRUE(info.LineButtons[2]->Visible);
  EXPECT_EQ(info.PictureName, "Form_AucInfo_1");
  // An empty log shows nothing and deletes nothing.
  EXPECT_EQ(info.ShownLine(), "");
  info.NextLine();
  EXPECT_EQ(info.LogPos, 0);
  info.DeleteLine();

  auction_->LoadLog();  // as the window's opening does
  auction_->AuctionLog = {"a", "b", "c"};
  EXPECT_EQ(info.ShownLine(), "c");  // the newest first
  info.NextLine();
  EXPECT_EQ(info.ShownLine(), "b");
  info.NextLine();
  info.NextLine();  // stops at the oldest
  EXPECT_EQ(info.LogPos, 2);
  EXPECT_EQ(info.ShownLine(), "a");
  info.PrevLine();
  info.PrevLine();
  info.PrevLine();  // stops at the newest
  EXPECT_EQ(info.LogPos, 0);

  // Position 1 of three lines is index 3 - 1 - 1 = 1, so "b" goes. A delete sets the position back
  // to 0, and the newest line shows again.
  info.NextLine();
  info.DeleteLine();
  EXPECT_EQ(auction_->AuctionLog, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(info.LogPos, 0);
  info.NextLine();
  info.DeleteLine();  // at the oldest line: the oldest goes
  EXPECT_EQ(auction_->AuctionLog, std::vector<std::string>{"c"});
  // Each delete writes the file.
  auction_->AuctionLog.clear();
  auction_->LoadLog();
  EXPECT_EQ(auction_->AuctionLog, std::vector<std::string>{"c"});
  info.DeleteLine();
  EXPECT_TRUE(auction_->AuctionLog.empty());

  // Showing the window again turns to the listings page.
  info.Show();
  EXPECT_EQ(info.PictureName, "Form_AucInfo_2");
  EXPECT_TRUE(info.ListingsTab->StayDown);
  EXPECT_FALSE(info.LogTab->StayDown);
}

// --- The main window's picture ------------------------------------------------------

TEST_F(AuctionWindowsTest, MainWindowWithTwoStandsMatchesGolden) {
  // The pictures and fonts must be on disk before the window below is built. Earlier failed
  // lookups are remembered in both the directory cache and PicDB, so both must forget them or the
  // new files would not be found.
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleAuctionPictures(dir_.Path());
  fixtures::WriteSampleFonts(dir_.Path());
  platform::ForgetDirectoryCache();
  PicDB->ForgetMisses();  // the fixture's window looked before they existed
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  // A second window is needed because the fixture's own was built before the pictures were there.
  auto auction = std::make_unique<TOq_AuctionManage>();
  AuctionManage = auction.get();
  TOq_AuctionManage& m = *auction;
  const auto list = [&](int i, uint16_t id, uint32_t price, uint8_t count, uint8_t modifiers) {
    TOq_AucInlet& s = m.Stands[size_t(i)];
    s.Present = 1;
    s.Price = price;
    s.Countdown = 12;
    s.ItemIcon->ItemId = id;
    s.ItemIcon->Count = count;
    s.ItemIcon->Attribute3 = modifiers;
    // The icon is a plain square whose red part comes from the id, so the items can be told apart:
    // 5001 % 7 = 3 gives 90, and 5002 % 7 = 4 gives 120.
    s.ItemIcon->PictureIndex = Solid(std::to_string(id), 32, 32, {uint8_t(id % 7 * 30), 120, 90});
  };
  list(1, kSword, 250, 1, 0x92);
  // The own id and the same name as the bidder's: one picture on every branch.
  m.Stands[1].BidderId = kOwnId;
  m.Stands[1].BidderName = "Ann";
  m.Stands[1].QueueCount = 2;
  // The waiting items are filled in from index 1, so a QueueCount of 2 goes with entries 1 and 2.
  m.Stands[1].QueuedItems[1] = kHerbs;
  m.Stands[1].QueuedItems[2] = kLamp;
  list(3, kHerbs, 40, 12, 0);
  m.Stands[3].OwnQueuePos = 1;
  m.Visible = true;
  // Keeps the pointer off the window, so no button is drawn as pointed at.
  device_.MouseX = -100;
  // An index of -1 means the picture was not found. Checking it here tells a missing file apart
  // from a drawing difference.
  EXPECT_NE(m.AucIconPic, -1);
  m.PaintTree(device_);
  std::vector<uint16_t> shot;
  // Reads the window's area row by row from the frame buffer. The 583 by 487 size must match the
  // one passed to CheckGolden, or the pixels would fall into the wrong rows.
  for (int32_t y = m.Top; y < m.Top + 487; ++y)
    for (int32_t x = m.Left; x < m.Left + 583; ++x)
      shot.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/trade/golden/auction_main.png", shot, 583, 487), "");
  // The local window is destroyed at the end of this test, so the global goes back to the
  // fixture's window first.
  AuctionManage = auction_.get();
  delete DrawFont;
  DrawFont = nullptr;
  // The glyph caches belong to the class and outlive the deleted object, so they are emptied
  // separately to keep these sample glyphs out of later tests.
  TDrawFont::ResetGlyphCaches();
}

}  // namespace
}  // namespace auctiontest
