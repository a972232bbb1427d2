// The furniture trade window: which bag items may be offered, the offer
// (25/41), accepting and cancelling (25/42), the partner's offer on the
// 50-cell grid and the server's results.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/players_array.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_grid.h"
#include "items/trade_utensil_form.h"
#include "player/inventory_links.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {
namespace {

namespace f = tables::item_field;
using fixtures::BodyWriter;
using nettest::B;
using Shown = std::vector<std::pair<std::string, int32_t>>;

constexpr uint16_t kBigSofa = 3101;  // furniture, 3 x 3
constexpr uint16_t kBed = 3102;      // furniture, 1 x 1
constexpr uint16_t kWall = 3103;     // furniture, 5 x 10
constexpr uint16_t kCart = 3104;     // a vehicle
constexpr uint16_t kVase = 3105;     // furniture that cannot be traded (bit 2)
constexpr uint16_t kTonic = 3106;    // a potion

// The window under test and the status window share one bag. PutItem fills a slot and both views
// of it, ToggleMark sets the BusyKind that Busy reads from the status window, and Receive plays
// the server.
class TradeUtensilTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    // Kinds 29 and 30 both serve as furniture here and 39 as a vehicle, while 16 is a kind this
    // window refuses. The bed, cart, vase and tonic set no size of their own.
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kBigSofa, "Sofa").U8(f::Kind, 29).U8(f::Width, 3).U8(f::Height, 3);
    AddItem(w, kBed, "Bed").U8(f::Kind, 30);
    AddItem(w, kWall, "Wall").U8(f::Kind, 29).U8(f::Width, 5).U8(f::Height, 10);
    AddItem(w, kCart, "Cart").U8(f::Kind, 39);
    AddItem(w, kVase, "Vase").U8(f::Kind, 29).U16(f::RestrictFlags, 2);
    AddItem(w, kTonic, "Tonic").U8(f::Kind, 16);
    tradeItems_ = LoadItems(w, notices_);
    ItemTable = tradeItems_.get();
    // ThingManage is looked up on each call, not captured, so the link follows whatever manager
    // the base fixture has set up. TearDown empties the links again, so that no later test calls
    // through it.
    PlayerInventoryLinks().CanUseSlot = [](uint8_t s) { return ThingManage->CanUseSlot(s); };
    player_.Gold = 500;
    form_->Grid->SetItemTable(nullptr);
    trade_ = new TGy_TradeUtensilForm();
    UIHandler->AddWindow(trade_);
    TradeUtensilForm = trade_;
  }
  void TearDown() override {
    TradeUtensilForm = nullptr;
    PlayerInventoryLinks() = {};
    ItemWindowTest::TearDown();
  }
  // The first byte picks the handler, and the handler gets the rest, starting with the second
  // number: 25, 40 arrives as message 25 with a body that begins with 40. The body must not be
  // empty, as substr(1) would throw.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // A bag item on the status window's grid and in the trade window's view.
  TThing& PutItem(int slot, uint16_t id) {
    // The slot is filled first, since both syncs read the bag. The returned reference is the bag's
    // own item, so a test can still change its state afterwards.
    TThing& t = Put(slot, id, 1);
    uint8_t cell = uint8_t(slot);
    form_->Grid->AddItem(id, 1, cell);
    form_->SyncFromInventory();
    trade_->SyncFromInventory();
    return t;
  }
  uint8_t Busy(int slot) { return form_->Icons[size_t(slot)]->BusyKind; }

  std::unique_ptr<TFItem> tradeItems_;
  TGy_TradeUtensilForm* trade_ = nullptr;
  // Declared before box_, whose callback appends to it, so it is built earlier and destroyed
  // later.
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{{RegisterTradeUtensilMessages}};
};

TEST_F(TradeUtensilTest, OnlyTradableLargeItemsAreMarked) {
  Receive(BodyWriter(25, 40).u32(999).take());  // a partner out of view
  ASSERT_TRUE(trade_->Visible);
  EXPECT_EQ(trade_->PartnerName->Text, "");
  const struct {
    uint16_t id;
    uint8_t vehicleState, forge;
    Shown shown;
    uint8_t busy;
  } cases[] = {
      {kBed, 0, 0, {}, 2},
      {kTonic, 0, 0, {{"Can't trade in this mode", 2000}}, 0},
      {kCart, 1, 0, {{"Can't do during transport", 2000}}, 0},
      {kCart, 0, 0, {}, 2},
      {kVase, 0, 0, {{"Item can't be traded", 2000}}, 0},
      {kBed, 0, 3, {{"Item can't be traded", 2000}}, 0},
  };
  int slot = 0;
  for (const auto& c : cases) {
    shown_.clear();
    TThing& t = PutItem(++slot, c.id);
    // Set after the sync but before the click, so the refusal has to come from the item's state at
    // the moment of marking.
    t.VehicleState = c.vehicleState;
    t.ForgeLevel = c.forge;
    trade_->ToggleMark(slot);
    EXPECT_EQ(shown_, c.shown) << c.id;
    EXPECT_EQ(Busy(slot), c.busy) << c.id;
  }
  // Rows one and four, the plain bed and the cart that is not in transport, are the two that stay
  // marked.
  EXPECT_EQ(trade_->MarkedCount, 2);
  trade_->ToggleMark(1);  // a second click unmarks
  EXPECT_EQ(Busy(1), 0);
  EXPECT_EQ(trade_->MarkedCount, 1);
}

TEST_F(TradeUtensilTest, OkSendsGoldAndAnchorsThenOnlyTradeAndCloseAct) {
  Receive(BodyWriter(25, 40).u32(999).take());
  PutItem(3, kBed);
  PutItem(9, kBed);
  // Marked as 9 then 3, yet sent below as 3 then 9: the offer lists slots in rising order, not in
  // the order of the clicks.
  trade_->ToggleMark(9);
  trade_->ToggleMark(3);
  // SetUp gives the player 500 gold, so 600 is refused before anything is sent and 250 passes.
  trade_->OwnGold->SetText("600");
  trade_->OkClick();
  EXPECT_EQ(shown_, (Shown{{"Not enough gold", 1200}}));
  EXPECT_TRUE(net_.Sent().empty());
  trade_->OwnGold->SetText("250");
  trade_->OkClick();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{BodyWriter(25, 41).u32(250).u8(3).u8(9).take()});
  EXPECT_FALSE(trade_->OkButton->Visible);
  EXPECT_TRUE(trade_->TradeButton->Visible);
  // After OK the marks stay as they are.
  trade_->ToggleMark(3);
  EXPECT_EQ(Busy(3), 2);
  net_.ClearSent();
  trade_->TradeClick();
  // Cancelling still sends its answer after an accept, so the server gets both, in click order.
  trade_->CancelTrade();
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({25, 42, 1}), B({25, 42, 2})}));

  // The server's result: its text, the window closed, the marks let go.
  Receive(B({25, 42, 4}));
  EXPECT_EQ(shown_.back(), (std::pair<std::string, int32_t>{"Trade complete", 3000}));
  EXPECT_FALSE(trade_->Visible);
  EXPECT_EQ(Busy(3), 0);
  // The first result closed the window. Without a fresh opening, the last check would hold even if
  // result 15 closed nothing.
  Receive(BodyWriter(25, 40).u32(999).take());
  Receive(B({25, 42, 15}));
  EXPECT_EQ(shown_.back(), (std::pair<std::string, int32_t>{"Trade interrupt", 1000}));
  EXPECT_FALSE(trade_->Visible);
}

TEST_F(TradeUtensilTest, APartnerItemThatDoesNotFitEndsTheOffer) {
  Receive(BodyWriter(25, 40).u32(999).take());
  // After the gold, each item takes nine bytes: a 16-bit id, a 32-bit, a 16-bit and an 8-bit
  // value. The last one comes out as the icon's Wear, 9 for the sofa.
  BodyWriter w(25, 41);
  w.u32(1'234);
  w.u16(kBigSofa).u32(7).u16(8).u8(9);
  w.u16(kWall).u32(0).u16(0).u8(0);  // 5 x 10 does not fit beside the sofa
  w.u16(kBed).u32(0).u16(0).u8(0);
  Receive(w.take());
  EXPECT_EQ(trade_->PartnerGold->Text, "1234");
  EXPECT_EQ(trade_->PartnerIcons[1]->ItemId, kBigSofa);
  EXPECT_EQ(trade_->PartnerIcons[1]->Width, 100);
  EXPECT_EQ(trade_->PartnerIcons[1]->Wear, 9);
  // The wall needs all 50 cells and the sofa holds nine. The bed would fit in the 41 left, but it
  // comes after the wall and is dropped too, so reading stops at the first item without a place.
  for (int i = 2; i <= 50; ++i)
    EXPECT_EQ(trade_->PartnerIcons[size_t(i)]->ItemId, 0) << i;
}

}  // namespace
}  // namespace itemtest
