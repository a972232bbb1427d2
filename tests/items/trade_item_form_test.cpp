// The item trade window: where offered items are placed, which bag items may
// be picked, the offer (25/2), accepting (25/3 with 1), the close that ends
// every trade (25/3 with 2), and the window drawn with both offers.
#include <gtest/gtest.h>
#include <algorithm>

#include <charconv>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_trade_window.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "items/inventory_messages.h"
#include "items/item_grid.h"
#include "items/trade_item_form.h"
#include "net/body_writer.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {
namespace {

namespace f = tables::item_field;
using fixtures::BodyWriter;
using nettest::B;
using Shown = std::vector<std::pair<std::string, int32_t>>;

constexpr uint16_t kGem = 4001;    // 1 x 1
constexpr uint16_t kPearl = 4002;  // 1 x 1
constexpr uint16_t kBox = 4003;    // 2 x 2
constexpr uint16_t kCrate = 4004;  // 5 x 4: the whole offer grid
constexpr uint16_t kPole = 4005;   // 6 x 1: wider than the grid
constexpr uint16_t kTower = 4006;  // 1 x 5: higher than the grid
constexpr uint16_t kChair = 4007;  // furniture
constexpr uint16_t kSled = 4008;   // a vehicle
constexpr uint16_t kToken = 4009;  // cannot be traded
constexpr uint16_t kHeld = 4010;   // held back by the item table
constexpr uint16_t kPurse = 34232;
constexpr uint16_t kPouch = 25154;  // a bag item

// The two trade requests as the trade managers build them from the
// window's fields: the gold typed and the slot string, or the answer byte.
void TradeItemTestRows(net::Dispatcher&, net::Composer& builders) {
  builders.on(
      25, 2,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!TradeItemForm) return;
        const std::string& text = TradeItemForm->OwnGold->Text;
        uint32_t gold = 0;
        std::from_chars(text.data(), text.data() + text.size(), gold);
        out.add(net::Body(25, 2).u32(gold).bytes(TradeItemForm->SlotString));
      },
      "test");
  builders.on(
      25, 3,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (TradeItemForm) out.add(net::Body(25, 3).u8(TradeItemForm->AnswerByte));
      },
      "test");
}

class TradeItemFormTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kGem, "Gem").U8(f::Kind, 16).U16(f::Picture, kGem);
    AddItem(w, kPearl, "Pearl").U8(f::Kind, 16).U16(f::Picture, kPearl);
    AddItem(w, kBox, "Box").U8(f::Width, 2).U8(f::Height, 2).U16(f::Picture, kBox);
    AddItem(w, kCrate, "Crate").U8(f::Width, 5).U8(f::Height, 4);
    AddItem(w, kPole, "Pole").U8(f::Width, 6).U8(f::Height, 1);
    AddItem(w, kTower, "Tower").U8(f::Width, 1).U8(f::Height, 5);
    AddItem(w, kChair, "Chair").U8(f::Kind, 29);
    AddItem(w, kSled, "Sled").U8(f::Kind, 39);
    AddItem(w, kToken, "Token").U16(f::RestrictFlags, 2);
    AddItem(w, kHeld, "Held").U8(f::HeldBack, 1);
    AddItem(w, kPurse, "Purse");
    AddItem(w, kPouch, "Pouch");
    tradeItems_ = LoadItems(w, notices_);
    ItemTable = tradeItems_.get();
    form_->Grid->SetItemTable(nullptr);
    player_.Gold = 500;
    CreatePlayersArray();
    trade_ = new TGy_TradeItemForm();
    trade_->Grid->SetItemTable(nullptr);
    UIHandler->AddWindow(trade_);
    TradeItemForm = trade_;
    InfoMsgBox = &box_;
  }
  void TearDown() override {
    InfoMsgBox = nullptr;
    TradeItemForm = nullptr;
    InventoryMessageLinks() = {};
    FreePlayersArray();
    ItemWindowTest::TearDown();
  }

  // A bag item, shown by the status window and the trade window.
  TThing& PutItem(int slot, uint16_t id, uint8_t count = 1) {
    TThing& t = Put(slot, id, count);
    uint8_t cell = uint8_t(slot);
    form_->Grid->AddItem(id, count, cell);
    form_->SyncFromInventory();
    trade_->SyncFromInventory();
    return t;
  }
  // A press and a release on bag icons.
  void Pick(int down, int up) {
    trade_->InventoryIconDown(down);
    trade_->InventoryIconUp(up);
  }
  void Pick(int slot) { Pick(slot, slot); }
  uint8_t Busy(int slot) { return form_->Icons[size_t(slot)]->BusyKind; }
  // The anchor of the own offer entry holding a bag slot; 0 none.
  int AnchorOf(int slot) {
    for (int n = 1; n <= TGy_TradeItemForm::kCells; ++n)
      if (trade_->OwnEntries[size_t(n)] == slot) return n;
    return 0;
  }
  void Open() {
    PlayersArray[7] = std::make_unique<TPlayers>(7);
    PlayersArray[7]->CharId = 900;
    PlayersArray[7]->Name = "Ben";
    trade_->OpenWith(900);
  }
  // The partner's offer as the trade manager stores it.
  void PartnerOffers(int anchor, uint16_t id) {
    TThing::TAttributes a;
    player_.PartnerTradeItems[size_t(anchor)].AddItems(id, 1, a);
    trade_->PartnerOfferReceived = true;
  }

  std::unique_ptr<TFItem> tradeItems_;
  TGy_TradeItemForm* trade_ = nullptr;
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{{TradeItemTestRows}};
};

TEST_F(TradeItemFormTest, OpensOnlyForAPlayerInViewAndCentred) {
  trade_->OpenWith(900);  // nobody has this id
  EXPECT_FALSE(trade_->Visible);
  Open();
  EXPECT_TRUE(trade_->Visible);
  EXPECT_EQ(trade_->PartnerName->Text, "Ben");
  EXPECT_EQ(trade_->PartnerSlot, 7);
  EXPECT_EQ(trade_->Left, (800 - 394) / 2);
  EXPECT_EQ(trade_->Top, (600 - 442) / 2);
  EXPECT_TRUE(trade_->OkButton->Visible);
  EXPECT_FALSE(trade_->TradeButton->Visible);
}

// Items go to the first anchor in reading order where the whole footprint
// lies inside the 5 x 4 grid on free cells.
TEST_F(TradeItemFormTest, OfferedItemsTakeTheFirstAnchorWhereTheyFit) {
  const struct {
    const char* what;
    std::vector<uint16_t> items;  // offered from slots 1, 2, ... in order
    std::vector<int> anchors;     // 0: not added
  } cases[] = {
      {"an empty grid", {kBox}, {1}},
      // Columns 4 and 5 still take it.
      {"beside three gems", {kGem, kGem, kGem, kBox}, {1, 2, 3, 4}},
      // Anchor 5 is free but its column has no neighbour; row 2 starts at 6.
      {"beside four gems", {kGem, kGem, kGem, kGem, kBox}, {1, 2, 3, 4, 6}},
      {"a crate fills all", {kCrate, kGem}, {1, 0}},
      {"a crate after a gem", {kGem, kCrate}, {1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    for (size_t i = 0; i < c.items.size(); ++i)
      PutItem(int(i) + 1, c.items[i]);
    for (size_t i = 0; i < c.items.size(); ++i)
      Pick(int(i) + 1);
    for (size_t i = 0; i < c.items.size(); ++i) {
      const int slot = int(i) + 1;
      EXPECT_EQ(AnchorOf(slot), c.anchors[i]) << "slot " << slot;
      EXPECT_EQ(Busy(slot), c.anchors[i] ? 2 : 0) << "slot " << slot;
      if (c.anchors[i]) {
        EXPECT_EQ(player_.OwnTradeItems[size_t(c.anchors[i])].ItemId, c.items[i]);
        EXPECT_EQ(trade_->OwnIcons[size_t(c.anchors[i])]->ItemId, c.items[i]);
      }
    }
    trade_->CloseTrade();
    for (size_t i = 0; i < c.items.size(); ++i)
      player_.Inventory[i + 1].Clear();
    form_->Grid->Clear();
  }
  net_.ClearSent();
  // The crate's cells all point at anchor 1.
  Open();
  PutItem(1, kCrate);
  Pick(1);
  for (int n = 1; n <= 20; ++n)
    EXPECT_EQ(trade_->OwnCells[size_t(n)], 1) << n;
}

TEST_F(TradeItemFormTest, PickingRefusals) {
  const struct {
    const char* what;
    uint16_t id;
    void (*setup)(TThing&);
    Shown shown;
  } cases[] = {
      {"too wide", kPole, nullptr, {{"Can't sell directly, too big!", 2000}}},
      {"too high", kTower, nullptr, {{"Can't sell directly, too big!", 2000}}},
      {"furniture", kChair, nullptr, {{"Not an item", 2000}}},
      {"a vehicle", kSled, nullptr, {{"Not an item", 2000}}},
      // Refused at the press and again at the release.
      {"a full purse",
       kPurse,
       [](TThing& t) { t.Content = 3; },
       {{"Can't trade this", 2000}, {"Can't trade this", 2000}}},
      {"not tradable", kToken, nullptr, {{"Can't trade this", 2000}}},
      {"forged", kGem, [](TThing& t) { t.ForgeLevel = 2; }, {{"Can't trade this", 2000}}},
      {"socketed",
       kGem,
       [](TThing& t) { t.InsertedItemId = kPearl; },
       {{"Can't trade this", 2000}}},
      {"a filled bag",
       kPouch,
       [](TThing& t) { t.ContentFlag = 1; },
       {{"Clear and close Pouch", 1500}}},
      {"another look", kGem, [](TThing& t) { t.LookItemId = kPearl; }, {}},
      {"held back", kHeld, nullptr, {}},
  };
  Open();
  int slot = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shown_.clear();
    TThing& t = PutItem(++slot, c.id);
    if (c.setup) c.setup(t);
    Pick(slot);
    EXPECT_EQ(shown_, c.shown);
    EXPECT_EQ(Busy(slot), 0);
    EXPECT_EQ(AnchorOf(slot), 0);
  }
  EXPECT_EQ(trade_->OfferedCount, 0);
  // An ammunition id lets a not-tradable or forged item through.
  TThing& ammo = PutItem(++slot, kToken);
  ammo.AmmoItemId = 7;
  shown_.clear();
  Pick(slot);
  EXPECT_EQ(shown_, Shown{});
  EXPECT_EQ(Busy(slot), 2);
  // A slot held by another window is refused with that window's text.
  PutItem(++slot, kGem);
  form_->Icons[size_t(slot)]->BusyKind = 5;
  trade_->InventoryIconDown(slot);
  EXPECT_FALSE(trade_->Pressed);
  trade_->InventoryIconUp(slot);
  EXPECT_EQ(AnchorOf(slot), 0);
}

TEST_F(TradeItemFormTest, AReleaseOnAnotherIconAddsItUnlessTheSameItem) {
  Open();
  PutItem(1, kGem);
  PutItem(2, kGem);
  PutItem(3, kPearl);
  Pick(1, 2);  // the same item on another slot: nothing
  EXPECT_EQ(trade_->OfferedCount, 0);
  Pick(1, 3);
  EXPECT_EQ(AnchorOf(3), 1);
  EXPECT_EQ(AnchorOf(1), 0);
  // A release without a press on a bag icon does nothing.
  trade_->InventoryIconUp(2);
  EXPECT_EQ(AnchorOf(2), 0);
  // Releasing on an offered item does not take it out.
  Pick(3);
  EXPECT_EQ(AnchorOf(3), 1);
  EXPECT_EQ(trade_->OfferedCount, 1);
}

TEST_F(TradeItemFormTest, TheMainWindowTakesTheReleaseOfAPressOnce) {
  Open();
  PutItem(1, kGem);
  EXPECT_FALSE(trade_->TakePickingRelease());
  trade_->InventoryIconDown(1);  // released outside any icon
  EXPECT_TRUE(trade_->TakePickingRelease());
  EXPECT_FALSE(trade_->TakePickingRelease());
  EXPECT_EQ(trade_->OfferedCount, 0);
}

TEST_F(TradeItemFormTest, RightReleaseTakesAnItemOutUntilTheOfferIsSent) {
  Open();
  PutItem(1, kBox);
  PutItem(2, kGem, 5);
  Pick(1);
  Pick(2);
  ASSERT_EQ(AnchorOf(2), 3);
  EXPECT_EQ(player_.OwnTradeItems[3].Count, 5);
  // Any cell of the box takes the box out.
  trade_->OfferIconRightUp(7);
  EXPECT_EQ(AnchorOf(1), 0);
  EXPECT_EQ(Busy(1), 0);
  EXPECT_EQ(form_->Icons[1]->Draggable, 1);
  EXPECT_TRUE(player_.OwnTradeItems[1].Empty());
  for (int cell : {1, 2, 6, 7})
    EXPECT_EQ(trade_->OwnCells[size_t(cell)], 0) << cell;
  EXPECT_EQ(trade_->OfferedCount, 1);
  trade_->OfferIconRightUp(20);  // a free cell
  EXPECT_EQ(trade_->OfferedCount, 1);

  trade_->OkClick();
  EXPECT_FALSE(trade_->OkButton->Visible);
  trade_->OfferIconRightUp(3);
  Pick(1);
  EXPECT_EQ(AnchorOf(2), 3);
  EXPECT_EQ(AnchorOf(1), 0);
  EXPECT_FALSE(trade_->OkButton->Visible);
}

TEST_F(TradeItemFormTest, OkSendsTheGoldAndTheOfferedSlots) {
  Open();
  PutItem(4, kGem);
  PutItem(9, kBox);
  Pick(9);
  Pick(4);
  const struct {
    const char* typed;
    std::vector<std::string> sent;
    Shown shown;
  } cases[] = {
      {"501", {}, {{"Not enough gold", 1200}}},
      {"500", {BodyWriter(25, 2).u32(500).u8(9).u8(4).take()}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    shown_.clear();
    net_.ClearSent();
    trade_->OwnGold->SetText(c.typed);
    trade_->OkClick();
    EXPECT_EQ(net_.Sent(), c.sent);
    EXPECT_EQ(shown_, c.shown);
  }
  EXPECT_TRUE(trade_->OwnOfferSent);
  // Nothing typed counts as no gold.
  trade_->CloseTrade();
  net_.ClearSent();
  Open();
  trade_->OwnGold->SetText("");
  trade_->OkClick();
  EXPECT_EQ(trade_->OwnGold->Text, "0");
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{BodyWriter(25, 2).u32(0).take()});
}

// Trade shows once the own offer was sent and the partner's arrived.
TEST_F(TradeItemFormTest, TradeShowsOnlyOnceBothOffersAreIn) {
  for (const bool partnerFirst : {true, false}) {
    SCOPED_TRACE(partnerFirst ? "partner first" : "own first");
    Open();
    trade_->Paint();
    EXPECT_FALSE(trade_->TradeButton->Visible);
    if (partnerFirst) {
      PartnerOffers(1, kGem);
      trade_->Paint();
      EXPECT_FALSE(trade_->TradeButton->Visible);
      trade_->OkClick();
    } else {
      trade_->OkClick();
      trade_->Paint();
      EXPECT_FALSE(trade_->TradeButton->Visible);
      PartnerOffers(1, kGem);
    }
    trade_->Paint();
    EXPECT_TRUE(trade_->TradeButton->Visible);
    EXPECT_EQ(trade_->PartnerIcons[1]->ItemId, kGem);
    trade_->CloseTrade();
  }
}

TEST_F(TradeItemFormTest, TradeAcceptsWhenThePartnersItemsFit) {
  Open();
  PutItem(1, kGem);
  Pick(1);
  trade_->OkClick();
  PartnerOffers(1, kBox);
  trade_->PartnerCells[1] = 1;
  trade_->Paint();
  net_.ClearSent();
  trade_->TradeClick();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({25, 3, 1})});
  EXPECT_FALSE(trade_->TradeButton->Visible);
  EXPECT_FALSE(trade_->OkButton->Visible);
  EXPECT_EQ(trade_->OwnCells[1], 0);
  EXPECT_EQ(trade_->PartnerCells[1], 0);
  EXPECT_TRUE(trade_->Visible);  // until the server's result
}

TEST_F(TradeItemFormTest, TradeIsRefusedWhenTheBagCannotTakeThePartnersItems) {
  Open();
  // Columns 1-4 full in every row, column 5 free: a 2 x 2 box finds no place,
  // while a gem would.
  for (int slot = 1; slot <= 50; ++slot)
    if (slot % 5 != 0) PutItem(slot, kGem);
  PartnerOffers(2, kGem);
  EXPECT_TRUE(trade_->PartnerItemsFit());
  PartnerOffers(4, kBox);
  net_.ClearSent();
  trade_->TradeClick();
  EXPECT_EQ(shown_, (Shown{{"Can't trade, inventory full", 2000}}));
  EXPECT_TRUE(net_.Sent().empty());
  // Nor during a mini-game.
  shown_.clear();
  InventoryMessageLinks().MiniGameNumber = [] { return uint8_t(3); };
  trade_->TradeClick();
  EXPECT_EQ(shown_, (Shown{{"Disabled for now", 2000}}));
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(TradeItemFormTest, CloseAlwaysTellsTheServerAndLetsEverythingGo) {
  Open();
  PutItem(1, kBox);
  PutItem(2, kGem);
  Pick(1);
  Pick(2);
  trade_->OwnGold->SetText("40");
  trade_->OkClick();
  PartnerOffers(1, kPearl);
  trade_->PartnerGold->SetText("77");
  trade_->Paint();
  net_.ClearSent();
  // The server's "Trade complete" ends the trade through the same close.
  trade_->CloseTrade();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({25, 3, 2})});
  EXPECT_FALSE(trade_->Visible);
  EXPECT_EQ(Busy(1), 0);
  EXPECT_EQ(Busy(2), 0);
  EXPECT_EQ(form_->Icons[1]->Draggable, 1);
  for (int n = 1; n <= 20; ++n) {
    EXPECT_TRUE(player_.OwnTradeItems[size_t(n)].Empty()) << n;
    EXPECT_TRUE(player_.PartnerTradeItems[size_t(n)].Empty()) << n;
    EXPECT_EQ(trade_->OwnCells[size_t(n)], 0) << n;
    EXPECT_EQ(trade_->PartnerIcons[size_t(n)]->ItemId, 0) << n;
  }
  EXPECT_EQ(trade_->PartnerName->Text, "");
  EXPECT_EQ(trade_->PartnerGold->Text, "0");
  EXPECT_EQ(trade_->OwnGold->Text, "0");
  EXPECT_FALSE(trade_->PartnerOfferReceived);
  EXPECT_FALSE(trade_->OwnOfferSent);
  EXPECT_EQ(trade_->OfferedCount, 0);
  // The next trade starts afresh.
  Open();
  EXPECT_TRUE(trade_->OkButton->Visible);
  EXPECT_FALSE(trade_->TradeButton->Visible);
  Pick(1);
  EXPECT_EQ(AnchorOf(1), 1);
}

// An offered item that another lock takes shows as free in this window; it
// never blocks later offers, and 20 items stay the limit.
TEST_F(TradeItemFormTest, ALockedOfferedItemNeverBlocksTheOffer) {
  Open();
  for (int slot = 1; slot <= 21; ++slot)
    PutItem(slot, slot % 2 ? kGem : kPearl);
  Pick(1);
  form_->Icons[1]->LockFlags[2] = 1;
  for (int frame = 0; frame < 300; ++frame)
    trade_->Paint();
  EXPECT_EQ(trade_->Icons[1]->BusyKind, 0);
  EXPECT_EQ(Busy(1), 2);
  form_->Icons[1]->LockFlags[2] = 0;
  for (int slot = 2; slot <= 21; ++slot)
    Pick(slot);
  EXPECT_EQ(trade_->OfferedCount, 20);
  EXPECT_EQ(AnchorOf(20), 20);
  EXPECT_EQ(AnchorOf(21), 0);
}

// The window with an own and a partner offer after OK: the sample
// installation's window picture, the item pictures with their footprints,
// the gray OK and the shown Trade and Close buttons.
TEST_F(TradeItemFormTest, TheOpenWindowWithBothOffers) {
  for (const auto& p : fixtures::SampleTradeWindowPictures())
    Db().AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
  const auto button = [](fixtures::Rgb c) {
    fixtures::Picture p(67, 75, c);
    for (int32_t x = 0; x < 67; ++x)
      p.At(x, 12) = {255, 255, 255};
    return p;
  };
  Db().AddPicture(fixtures::MakeBmp(button({40, 140, 60})), "Btn_ok_s", "", 0, true);
  Db().AddPicture(fixtures::MakeBmp(button({40, 80, 160})), "Btn_Trade_2", "", 0, true);
  Db().AddPicture(fixtures::MakeBmp(button({160, 50, 40})), "Btn_close_2", "", 0, true);
  Db().AddPicture(fixtures::MakeBmp(fixtures::Picture(17, 51, {160, 50, 40})), "Btn_Close_s_1", "",
                  0, true);
  Solid("btn_ok_gray", 67, 25, {90, 90, 90});
  Solid("btn_trade_gray", 67, 25, {90, 90, 90});
  Solid(std::to_string(kGem), 32, 32, {200, 40, 40});
  Solid(std::to_string(kPearl), 32, 32, {230, 230, 230});
  Solid(std::to_string(kBox), 66, 66, {160, 100, 30});
  // The bag's footprint frame under the box.
  fixtures::Picture frame(66, 66, {0, 255, 0});
  for (int32_t i = 0; i < 66; ++i)
    frame.At(i, 0) = frame.At(i, 65) = frame.At(0, i) = frame.At(65, i) = {255, 255, 0};
  Db().AddPicture(fixtures::MakeBmp(frame), "2x2Grid", "", 0, true);
  LoadGridPictures();
  delete trade_;
  trade_ = new TGy_TradeItemForm();
  trade_->Grid->SetItemTable(nullptr);
  UIHandler->AddWindow(trade_);
  TradeItemForm = trade_;

  Open();
  PutItem(1, kBox);
  PutItem(3, kGem);
  PutItem(13, kPearl);
  Pick(1);
  Pick(3);
  trade_->OkClick();
  PartnerOffers(1, kPearl);
  PartnerOffers(3, kBox);
  form_->Hide();  // the status window would lie over the bag
  device_.MouseX = -100;
  device_.MouseY = -100;
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  device_.ClearStopObject();
  UIHandler->DrawWindows();
  ASSERT_TRUE(trade_->TradeButton->Visible);

  std::vector<uint16_t> window;
  for (int32_t y = 0; y < trade_->Height; ++y)
    for (int32_t x = 0; x < trade_->Width; ++x)
      window.push_back(Fb(trade_->Left + x, trade_->Top + y));
  EXPECT_EQ(fixtures::CheckGolden("tests/items/golden/trade_item_form.png", window, trade_->Width,
                                  trade_->Height),
            "");
}

}  // namespace
}  // namespace itemtest
