// The buyer's item stall window: a 23/33 reply filling its lines (and where
// a bad reply stops), the basket's rules, the purchase body, its refusals
// (space counted as the bag grid stacks, gold summed wide, a mini-game), and
// the mall queries of a right click.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/trade/buy_item_stall_form.h"
#include "features/trade/stall_cells.h"
#include "features/trade/stall_windows.h"
#include "fixtures/stall_writers.h"
#include "gui/input/input_device.h"
#include "gui/lists/img_list_item.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_grid.h"
#include "items/item_menu.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "items/throw_num_menu.h"
#include "net/field_codec.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace buy_item_stall_test {
namespace {

namespace f = tables::item_field;
using fixtures::StallGoods;
using Strings = std::vector<std::string>;
using Shown = std::vector<std::pair<std::string, int32_t>>;

// Reply bodies go through the message dispatcher into the stall window, and the tests read back
// its goods lines, its basket and what it sends. Moving pieces takes them from a line's Stock into
// a basket slot, and returning the slot puts them back. A purchase ends either in one request
// recorded by the net session or in a timed text recorded in shown_. The item table, player, bag
// grid and window are reached through globals, so the fixture sets them before a test body runs.
constexpr uint32_t kSeller = 7002;
constexpr uint16_t kSword = 1001;  // a weapon, one piece per bag cell
constexpr uint16_t kHerb = 1010;   // stacks to 50; the mall sells it (75/10)
constexpr uint16_t kGem = 1011;    // kind 26 (75/11)
// Left out of the table built below, so a record naming it fails the item lookup.
constexpr uint16_t kUnknown = 1999;

class BuyItemStall : public ::testing::Test {
 protected:
  BuyItemStall() {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    // Attribute 210 with value 130 is the only bonus in this table. With a record's UpgradeLevel 2
    // and BonusAdjust 0x30 it is shown as "ATK:+33+4".
    AddItem(w, kSword, "Sword")
        .U8(f::Kind, 1)
        .U8(f::EquipPos, 1)
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 130);
    AddItem(w, kHerb, "Herb").U8(f::Kind, 2).U16(f::Content, 5);
    AddItem(w, kGem, "Gem").U8(f::Kind, 26);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    LocalPlayer = &player_;
    player_.Gold = 1'000'000;
    // The purchase's room check reaches the bag only through this pointer, so whatever a test puts
    // into grid_ is what the check counts against.
    things_.InventoryGrid = &grid_;
    ThingManage = &things_;
    ThrowNumMenu = nullptr;
    // Drops hooks that an earlier test may have set, such as MiniGameRunning, which would refuse
    // every purchase here.
    ItemWindowLinks() = {};
    gui::ResetWindowFacades();
    window_ = std::make_unique<TGy_BuyItemStallForm>();
    BuyItemStallForm = window_.get();
  }
  ~BuyItemStall() override {
    // The window goes first, while the table, player and grid it may reach through globals still
    // exist. After a test that released it to a handler this does nothing.
    window_.reset();
    ThrowNumMenu = nullptr;
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    ItemWindowLinks() = {};
    gui::ResetWindowFacades();
  }

  // The first byte of a body picks the message, as 23 does in 23/33; the handler gets the rest,
  // beginning with the second number.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // Mode 1 prices each piece and mode 2 the whole lot. The tag follows from the slot, so a request
  // can be checked by eye: slot 7 must come back with tag 107.
  static StallGoods Line(uint8_t slot, uint16_t id, uint8_t stock, uint32_t price,
                         uint8_t mode = 1) {
    StallGoods g;
    g.Slot = slot;
    g.ItemId = id;
    g.Stock = stock;
    g.Price = price;
    g.Mode = mode;
    g.Tag = 100 + slot;
    return g;
  }
  void Open(const std::vector<StallGoods>& goods, int32_t cardPrice = 0) {
    Receive(fixtures::StallGoodsBody(kSeller, 30, 0, cardPrice, goods));
  }
  // Fills bag cells 1..n with swords, one each.
  void FillBag(uint8_t n) {
    for (uint8_t i = 0; i < n; ++i) {
      uint8_t cell = 0;
      // Swords take a cell each, so n calls use up n cells. Herbs would pile up in stacks of 50
      // and leave cells free.
      grid_.AddItem(kSword, 1, cell);
    }
  }
  // Basket slots count from 1, goods lines from 0. This goes through the global and not window_,
  // so it still works once a test has released window_ to a handler; Column and Click do not.
  TGy_SelectImage& Basket(int32_t i) { return *BuyItemStallForm->Basket[size_t(i)]; }
  std::string Column(int32_t line, int box) const {
    return std::string(window_->GoodsList->LineItems[size_t(line)].Texts[box].Text());
  }
  // The press carries the shift state and the click only the line, so both calls are needed, in
  // this order.
  void Click(int32_t line, uint8_t shift = ssLeft) {
    window_->ListLeftDown(shift);
    window_->ListClick(line);
  }

  nettest::NetSession net_{
      RegisterBuyItemStallMessages,
      [](net::Dispatcher&, net::Composer& builders) { RegisterItemMenuRequests(builders); }};
  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TGY_ItemGrid grid_{nullptr, 50, 50};
  TThingManage things_;
  Shown shown_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  std::unique_ptr<TGy_BuyItemStallForm> window_;
};

TEST_F(BuyItemStall, TheReplyFillsTheCardAndGoodsLines) {
  StallGoods sword = Line(4, kSword, 1, 1500);
  sword.UpgradeLevel = 2;
  sword.BonusAdjust = 0x30;
  Open({sword, Line(9, kHerb, 12, 800, 2)}, 5000);
  ASSERT_TRUE(window_->Visible);
  EXPECT_EQ(window_->OwnerId, kSeller);
  ASSERT_EQ(window_->LineCount, 3);
  ASSERT_EQ(window_->GoodsList->Count(), 3);
  // The card has no record of its own: slot 99 and item id 65535 mark it, and the same two values
  // go back in a purchase request.
  EXPECT_EQ(window_->Lines[0].Slot, 99);
  EXPECT_EQ(window_->Lines[0].ItemId, 65535);
  EXPECT_EQ(Column(0, 1), "Points card 30Day");
  EXPECT_EQ(Column(0, 3), "5000");
  EXPECT_EQ(Column(1, 1), "Sword+2");
  EXPECT_EQ(Column(1, 2), "ATK:+33+4 State: 100/100");
  EXPECT_EQ(Column(1, 3), "1500");
  // The price's place tells the mode: X 334 for a price per piece, 399 for a lot, as on the herb
  // line below.
  EXPECT_EQ(window_->GoodsList->LineItems[1].Texts[3].X, 334);
  EXPECT_EQ(Column(2, 1), "Herb");
  EXPECT_EQ(window_->GoodsList->LineItems[2].Texts[3].X, 399);
  EXPECT_EQ(window_->GoodsList->LineItems[2].Pictures[1].Number, 12);

  // Every reply starts from an empty window.
  Open({Line(2, kHerb, 1, 5)});
  EXPECT_EQ(window_->LineCount, 1);
  EXPECT_EQ(window_->Lines[0].ItemId, kHerb);
}

TEST_F(BuyItemStall, ABadRecordEndsTheListWithTheLinesBeforeKept) {
  StallGoods enhanced = Line(3, kSword, 1, 10);
  enhanced.EnhanceLevel = 11;
  // The window holds five lines, the card included. Without a card the sixth record is dropped;
  // with one, only four records fit, 1 + 4 = 5.
  const std::vector<StallGoods> six = {Line(1, kHerb, 1, 1), Line(2, kHerb, 1, 1),
                                       Line(3, kHerb, 1, 1), Line(4, kHerb, 1, 1),
                                       Line(5, kHerb, 1, 1), Line(6, kHerb, 1, 1)};
  // Cut is the number of bytes dropped from the end of the body, and Lines how many lines must
  // remain. Reading stops at the bad record and does not skip it: with the unknown item second of
  // three, the good third record is not shown either, so one line is left.
  struct Case {
    const char* Name;
    std::vector<StallGoods> Goods;
    size_t Cut;
    int32_t CardPrice;
    int32_t Lines;
  } cases[] = {
      {"a record ending early", {Line(1, kHerb, 1, 1), Line(2, kHerb, 1, 1)}, 1, 0, 1},
      {"an item the table does not hold",
       {Line(1, kHerb, 1, 1), Line(2, kUnknown, 1, 1), Line(3, kHerb, 1, 1)},
       0,
       0,
       1},
      {"an enhancement past the share table", {Line(1, kHerb, 1, 1), enhanced}, 0, 0, 1},
      {"a seller slot past the bag", {Line(1, kHerb, 1, 1), Line(51, kHerb, 1, 1)}, 0, 0, 1},
      {"a sixth line", six, 0, 0, 5},
      {"a fifth record after the card", six, 0, 900, 5},
  };
  for (const Case& c : cases) {
    Receive(fixtures::StallGoodsBody(kSeller, 0, 7, c.CardPrice, c.Goods, c.Cut));
    EXPECT_TRUE(window_->Visible) << c.Name;
    EXPECT_EQ(window_->LineCount, c.Lines) << c.Name;
    EXPECT_EQ(window_->GoodsList->Count(), c.Lines) << c.Name;
  }
  // A header cut short is refused before the window changes.
  window_->Hide();
  // With no goods and no card the body is the header alone, so cutting one byte cuts the header.
  // The window is hidden first so that its staying hidden proves something.
  EXPECT_THROW(Receive(fixtures::StallGoodsBody(kSeller, 0, 0, 0, {}, 1)), net::RangeError);
  EXPECT_FALSE(window_->Visible);
}

TEST_F(BuyItemStall, TheBasketTakesPiecesByTheLineRules) {
  // Each line sets up one rule: a price per piece, a lot, the price at which a call may take only
  // one piece, more stock than a basket slot holds, and a line to fill the fifth slot.
  Open({Line(1, kHerb, 3, 10), Line(2, kHerb, 12, 500, 2), Line(3, kSword, 2, 9'999'999),
        Line(4, kHerb, 60, 1), Line(5, kHerb, 50, 1)});
  // One piece per click from a unit-priced line; the fourth click finds no stock.
  for (int i = 0; i < 3; ++i)
    Click(0);
  EXPECT_EQ(window_->Lines[0].Stock, 0);
  EXPECT_EQ(Basket(1).Count, 3);
  EXPECT_EQ(Basket(1).SourceSlot, 1);
  EXPECT_FALSE(window_->CanBuy(0, 1));
  // A click needs its press on the list first.
  window_->ListClick(1);
  EXPECT_EQ(window_->Lines[1].Stock, 12);
  // A lot moves whole.
  Click(1);
  EXPECT_EQ(window_->Lines[1].Stock, 0);
  EXPECT_EQ(Basket(2).Count, 12);
  // The dearest goods go one piece per call.
  EXPECT_FALSE(window_->CanBuy(2, 2));
  EXPECT_TRUE(window_->CanBuy(2, 1));
  EXPECT_EQ(Basket(3).Count, 1);
  // A basket slot holds at most 50 pieces of one line.
  EXPECT_TRUE(window_->CanBuy(3, 40));
  EXPECT_TRUE(window_->CanBuy(3, 10));
  // True does not mean that pieces moved. 40 + 10 have filled the slot, so these 5 are cut to
  // none, and the stock stays at 60 - 50 = 10.
  EXPECT_TRUE(window_->CanBuy(3, 5));
  EXPECT_EQ(Basket(4).Count, 50);
  EXPECT_EQ(window_->Lines[3].Stock, 10);
  EXPECT_TRUE(window_->CanBuy(4, 1));
  // Slots count from 1, so 0 means that none is free.
  EXPECT_EQ(window_->FreeBasketSlot(), 0);
  // Returning a slot gives back exactly what it held and frees it.
  Basket(2).OnRightUpTag(2);
  EXPECT_EQ(window_->Lines[1].Stock, 12);
  EXPECT_EQ(Basket(2).ItemId, 0);
  EXPECT_EQ(window_->FreeBasketSlot(), 2);
  // The goods from seller slot 5 lie in basket slot 5; those from seller slot 2 have just been
  // returned, so the answer for them is 0.
  EXPECT_EQ(window_->BasketSlotOfGoods(5), 5);
  EXPECT_EQ(window_->BasketSlotOfGoods(2), 0);
}

TEST_F(BuyItemStall, ClicksAtTheWindowsScreenPlacesBuy) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  TFq_HInputDevice device;
  TFq_UIHandler handler(&device);
  TGy_BuyItemStallForm* w = window_.release();  // the handler frees its windows
  BuyItemStallForm = w;
  handler.AddWindow(w);
  TWk_ThrowThingNumMenu* menu = new TWk_ThrowThingNumMenu();
  // Made with new because the handler frees this window too.
  handler.AddWindow(menu);
  menu->Visible = false;
  ThrowNumMenu = menu;
  Open({Line(7, kSword, 1, 1500), Line(9, kHerb, 20, 30), Line(3, kGem, 4, 10)});
  // The click places below are screen coordinates worked out from this corner, so a moved window
  // must fail here first.
  ASSERT_EQ(w->Left, 131);
  ASSERT_EQ(w->Top, 70);
  // The control under the pointer is found by the frame drawn after a move.
  const auto frame = [&] {
    device.ClearStopObject();
    handler.DrawWindows();
  };
  const auto click = [&](TMouseButton button, uint8_t shift, int32_t x, int32_t y) {
    device.InputMouseMove(0, x, y);
    frame();
    device.InputMouseMove(0, x, y);
    frame();
    // The press includes the button's own bit in the shift state, while the release carries only
    // the keys held. Only a left button is followed by a click event; the basket's right click
    // acts on release.
    device.InputMouseDown(button, uint8_t(shift | (button == mbLeft ? ssLeft : ssRight)), x, y);
    device.InputMouseUp(button, shift, x, y);
    if (button == mbLeft) device.InputClick();
  };
  // Lines 1..3 at y 168, 227 and 286 (x 253); basket slot i at 182 + 34 (i - 1), 477.
  click(mbLeft, 0, 253, 168);
  click(mbLeft, 0, 253, 227);
  click(mbLeft, 0, 253, 227);
  EXPECT_EQ(Basket(1).Count, 1);
  EXPECT_EQ(Basket(2).Count, 2);
  click(mbLeft, ssCtrl, 253, 286);
  EXPECT_TRUE(menu->Visible);
  EXPECT_EQ(w->PendingLine, 2);
  menu->Hide();
  click(mbRight, 0, 182 + 34, 477);
  EXPECT_EQ(Basket(2).ItemId, 0);
  EXPECT_EQ(w->Lines[1].Stock, 20);
  click(mbLeft, 0, 253, 227);
  // OK at 343, 512.
  click(mbLeft, 0, 343, 512);
  EXPECT_EQ(net_.Sent(), Strings{fixtures::StallPurchaseRequest(
                             kSeller, {{7, 1, kSword, 107}, {9, 1, kHerb, 109}})});
  EXPECT_FALSE(w->Visible);
  // FreeWindows deletes the dialog, so the global must let go of it first.
  ThrowNumMenu = nullptr;
  handler.FreeWindows();
  FreeWorkBuffers();
}

TEST_F(BuyItemStall, AFullBasketRefusesAnotherLine) {
  Open({Line(1, kHerb, 1, 1), Line(2, kHerb, 1, 1), Line(3, kHerb, 1, 1), Line(4, kHerb, 1, 1),
        Line(5, kHerb, 1, 1)});
  for (int32_t line = 0; line < 5; ++line)
    ASSERT_TRUE(window_->CanBuy(line, 1));
  Basket(3).OnRightUpTag(3);
  window_->Lines[2].Slot = 44;  // goods of another seller slot than any in the basket
  ASSERT_TRUE(window_->CanBuy(2, 1));
  EXPECT_EQ(Basket(3).SourceSlot, 44);
  // Buying emptied this line. Fresh stock and a slot number not in the basket leave the full
  // basket as the only reason to refuse: there is stock, and no existing basket entry to add to.
  window_->Lines[1].Stock = 1;
  window_->Lines[1].Slot = 45;
  EXPECT_FALSE(window_->CanBuy(1, 1));
}

TEST_F(BuyItemStall, CtrlWithAButtonAsksTheCountDialog) {
  TWk_ThrowThingNumMenu menu;
  ThrowNumMenu = &menu;
  Open({Line(1, kHerb, 12, 10), Line(2, kHerb, 7, 10, 2)});
  // A lot is offered whole, 7 of 7. The line with a price per piece starts at 1 and is capped by
  // its stock of 12.
  Click(1, ssCtrl | ssLeft);
  EXPECT_TRUE(menu.Visible);
  EXPECT_EQ(window_->PendingLine, 1);
  EXPECT_EQ(menu.CountField->Text, "7");
  Click(0, ssCtrl | ssRight);
  EXPECT_EQ(window_->PendingLine, 0);
  EXPECT_EQ(menu.CountField->Text, "1");
  EXPECT_EQ(menu.Cap(), 12);
  // Shift with Ctrl is no count request.
  menu.Hide();
  Click(0, ssCtrl | ssShift | ssLeft);
  EXPECT_FALSE(menu.Visible);
  // The click counted as a plain one and moved a single piece.
  EXPECT_EQ(Basket(1).Count, 1);
}

TEST_F(BuyItemStall, TheOkButtonSendsTheBasketAndHides) {
  Open({Line(7, kSword, 1, 1500), Line(9, kHerb, 20, 30)});
  ASSERT_TRUE(window_->CanBuy(0, 1));
  ASSERT_TRUE(window_->CanBuy(1, 5));
  window_->OkButton->Press();
  // Each entry is the seller's slot, the count, the item id and the record's tag, in basket order.
  EXPECT_EQ(net_.Sent(), Strings{fixtures::StallPurchaseRequest(
                             kSeller, {{7, 1, kSword, 107}, {9, 5, kHerb, 109}})});
  EXPECT_FALSE(window_->Visible);
  EXPECT_TRUE(shown_.empty());

  // An empty basket sends the owner alone.
  net_.ClearSent();
  Open({Line(7, kSword, 1, 1500)});
  window_->BuyClick();
  EXPECT_EQ(net_.Sent(), Strings{fixtures::StallPurchaseRequest(kSeller, {})});
}

TEST_F(BuyItemStall, TheCostIsSummedWideAgainstTheGold) {
  Open({Line(1, kHerb, 50, 9'999'998), Line(2, kHerb, 50, 9'999'998), Line(3, kHerb, 50, 9'999'998),
        Line(4, kHerb, 50, 9'999'998), Line(5, kHerb, 50, 9'999'998)});
  for (int32_t line = 0; line < 5; ++line)
    ASSERT_TRUE(window_->CanBuy(line, 50));
  // 5 x 50 x 9,999,998 = 2,499,999,500, above the 2,147,483,647 a signed 32-bit sum can hold.
  // Wrapped, it would be negative and pass the gold check. The price is one below the 9,999,999
  // that allows only single pieces, so 50 can go in at once.
  EXPECT_EQ(window_->BasketCost(), 2'499'999'500);
  player_.Gold = 9'999'999;  // the most a player carries
  window_->BuyClick();
  EXPECT_EQ(shown_, (Shown{{"Not enough gold", 1200}}));
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_TRUE(window_->Visible);
  EXPECT_TRUE(window_->PurchaseText.empty());
  // A lot costs its price whatever its count.
  Open({Line(1, kHerb, 30, 700, 2)});
  ASSERT_TRUE(window_->CanBuy(0, 1));
  // Priced by its 30 pieces, the lot would come to 21,000.
  EXPECT_EQ(window_->BasketCost(), 700);
}

TEST_F(BuyItemStall, RoomIsCountedAsTheBagGridStacks) {
  FillBag(48);
  uint8_t cell = 0;
  // Cells 1 to 48 hold swords, cell 49 has room for 5 more herbs and cell 50 is empty. So 50 herbs
  // split into 5 on the stack and 45 in cell 50, which leaves no cell for a sword, while a sword
  // with 5 herbs fits exactly.
  ASSERT_EQ(grid_.AddItem(kHerb, 45, cell), 45);  // cell 49
  Open({Line(1, kSword, 1, 1), Line(2, kSword, 1, 1), Line(3, kHerb, 50, 1)});
  struct Case {
    const char* Name;
    std::vector<std::pair<int32_t, int32_t>> Buys;  // line, count
    bool Sent;
  } cases[] = {
      {"one sword in the last cell", {{0, 1}}, true},
      {"two swords for one cell", {{0, 1}, {1, 1}}, false},
      {"herbs topping up the stack", {{2, 5}}, true},
      {"herbs filling the stack and the last cell", {{2, 50}}, true},
      {"herbs in the last cell and a sword", {{2, 50}, {0, 1}}, false},
      {"a sword and herbs on the stack", {{0, 1}, {2, 5}}, true},
  };
  for (const Case& c : cases) {
    // Opened again for each case: a sent purchase hides the window, and a refused one leaves its
    // basket filled.
    Open({Line(1, kSword, 1, 1), Line(2, kSword, 1, 1), Line(3, kHerb, 50, 1)});
    shown_.clear();
    net_.ClearSent();
    for (const auto& [line, count] : c.Buys)
      ASSERT_TRUE(window_->CanBuy(line, count)) << c.Name;
    window_->BuyClick();
    EXPECT_EQ(net_.Sent().size(), c.Sent ? 1u : 0u) << c.Name;
    EXPECT_EQ(shown_, (c.Sent ? Shown{} : Shown{{"Not enough space", 3000}})) << c.Name;
    EXPECT_EQ(window_->Visible, !c.Sent) << c.Name;
  }
  // The bag grid itself is never changed by the check.
  EXPECT_EQ(grid_.FreeCells(), 1);
}

TEST_F(BuyItemStall, ThePointsCardNeedsNoRoom) {
  FillBag(50);
  Open({}, 5000);
  ASSERT_EQ(window_->LineCount, 1);
  ASSERT_TRUE(window_->CanBuy(0, 1));
  EXPECT_EQ(Basket(1).PictureName, "icon_Card");
  window_->BuyClick();
  // The card's tag is 0, since no goods record stands behind it.
  EXPECT_EQ(net_.Sent(), Strings{fixtures::StallPurchaseRequest(kSeller, {{99, 1, 65535, 0}})});
}

TEST_F(BuyItemStall, AMiniGameRefusesThePurchase) {
  // Gold and room are both plentiful here, so only this hook can cause the refusal.
  ItemWindowLinks().MiniGameRunning = [] { return true; };
  Open({Line(1, kHerb, 1, 1)});
  ASSERT_TRUE(window_->CanBuy(0, 1));
  window_->BuyClick();
  EXPECT_EQ(shown_, (Shown{{"Disabled for now", 1200}}));
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(BuyItemStall, ARightClickAsksTheMallAboutItsItems) {
  uint16_t kept = 0;
  // The hook holds a reference to a local, and the fixture does not reset these links, so it must
  // be cleared before the test returns.
  StallWindowLinks().SetMallBoxQueryItem = [&kept](uint16_t item) { kept = item; };
  Open({Line(1, kHerb, 1, 1), Line(2, kGem, 1, 1), Line(3, kSword, 1, 1)});
  window_->ListRightUp(2);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(kept, 0);
  window_->ListRightUp(0);
  EXPECT_EQ(kept, kHerb);
  window_->ListRightUp(1);
  EXPECT_EQ(kept, kGem);
  StallWindowLinks().SetMallBoxQueryItem = nullptr;
  // The item id travels low byte first: 1010 is 0x03F2, sent as 0xF2, 0x03. The sword asked
  // nothing.
  EXPECT_EQ(net_.Sent(), (Strings{nettest::B({75, 10, kHerb & 0xFF, kHerb >> 8}),
                                  nettest::B({75, 11, kGem & 0xFF, kGem >> 8})}));
}

}  // namespace
}  // namespace buy_item_stall_test
