// The client as the program builds it, headless, against the demo server's
// trade rules (fixtures/demo_trade.h, --demo-trade), played by input as a
// person plays: a right click on Ben, Trade, the items kind: exactly one
// 25/1 with his id, and the pairing opens the trade window. The spice box is
// picked from the bag, 100 gold typed, OK: 25/2 byte for byte, and Ben's
// offer (25/3) fills the upper grid (golden: the window). Trade: 25/3 with 1,
// "Trade complete", the window closes and the bag and the gold change.
// The business menu (Ctrl+G) opens the auction (95/0 with 1): three stands;
// the bid button of the second and the bid window's OK send 95/2 at one gold
// above the price, which the won bid takes from the gold the status bar
// shows. The partner trade that follows adds Ben's gold to what is left.
// Last, the local line "lock" has the server lock trading; the next trade
// is refused with the lock's text and sends nothing.
// The partner trade: right click on Ben, Trade, the partners kind: 25/10
// with his id opens the partner trade window. The right arrow picks Mira,
// OK sends 25/11 (no gold, her slot) and Ben's offer (25/12) fills the left
// side; Trade sends 25/12 with 1, "Trade complete" hides the window and
// Lulu stands in Mira's slot of the partner list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "app/demo_server_start.h"
#include "features/trade/auction_manage.h"
#include "features/trade/auction_windows.h"
#include "features/trade/money_menu.h"
#include "features/trade/partner_trade_menu.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/demo_auction.h"
#include "fixtures/demo_rules.h"
#include "fixtures/demo_trade.h"
#include "fixtures/demo_trade_lock.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/partner_writers.h"
#include "graphics/mouse_info.h"
#include "gui/base/gr_basic.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "items/item_icon.h"
#include "items/trade_item_form.h"
#include "net/queues.h"
#include "panels/player_rb_form.h"
#include "panels/trade_rb_form.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_figures.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::TradeScene;
using Bodies = std::vector<std::string>;
using e2e::Centre;
using e2e::ClickAt;
using e2e::PointText;
using e2e::Requests;

constexpr int32_t kTradeButton = 10;       // the player popup's Trade
constexpr int32_t kItemKindButton = 1;     // the trade-kind popup's items
constexpr int32_t kPartnerKindButton = 2;  // and its partners
constexpr uint32_t kOfferedGold = 100;

// The middle of a control placed at (x, y), w x h, in a window.
std::string InWindow(const TFq_GrBasic& window, int32_t x, int32_t y, int32_t w, int32_t h) {
  return PointText(window.Left + x + w / 2, window.Top + y + h / 2);
}

// The timed box's newest line (it keeps the lines still shown above it).
bool Told(const std::string& text) {
  return TimedMsgBox && TimedMsgBox->Visible && TimedMsgBox->Text.ends_with(text);
}

// The NPC id of Ann's partner in a slot, 0 for none.
uint32_t PartnerIn(uint8_t slot) {
  const TFollowNpc* p = LocalPlayer ? LocalPlayer->Pets[slot].get() : nullptr;
  return p && p->LookReady != 0 ? p->CharId : 0;
}

bool EntryArrived() {
  return LocalPlayer && LocalPlayer->Inventory[Scene::kOwnBoxSlot].ItemId == Scene::kSpiceBox &&
         LocalPlayer->OnlineTimeEnough;
}

class E2eTrade : public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* EnterTradeWorld(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), EntryArrived, "the bag");
  }

  // The first point above Ben's feet that the frame hovers him with.
  std::optional<e2e::ScreenPoint> PointOnBen(uint32_t benId) {
    if (!WaitForViewAtRest()) return std::nullopt;
    const int32_t slot = HumManage ? HumManage->PlayerSlotById(benId) : 0;
    if (slot < 1 || !PlayersArray[size_t(slot)]) return std::nullopt;
    const TPlayers& ben = *PlayersArray[size_t(slot)];
    return PointOver(
        ben.PosX - SceneMap->ViewX, ben.PosY - SceneMap->ViewY,
        [slot](const TTargetRecord& t) { return t.Active && t.Kind == 2 && t.Index == slot; });
  }

  // Right click on Ben, Trade, then a kind of the trade popup, which goes
  // unless the security lock refuses.
  bool AskBenForTrade(uint32_t benId, int32_t kindButton, bool refused = false) {
    const std::optional<e2e::ScreenPoint> on = PointOnBen(benId);
    if (!on) {
      ADD_FAILURE() << "no point of the screen hovers Ben";
      return false;
    }
    if (!Run(
            "2 rclick " + PointText(on->X, on->Y) + "\n", nullptr,
            [] { return PlayerRBForm && PlayerRBForm->Visible; }, 30))
      return false;
    const TFq_FixedButton* trade = PlayerRBForm->Buttons[kTradeButton];
    if (!trade || !trade->Visible) {
      ADD_FAILURE() << "the player popup has no Trade button";
      return false;
    }
    if (!Run(
            ClickAt(Centre(*trade)), nullptr, [] { return TradeRBForm && TradeRBForm->Visible; },
            30))
      return false;
    return Run(
        ClickAt(Centre(*TradeRBForm->Buttons[kindButton])), nullptr,
        [refused] { return refused ? Told("Unlock to trade items") : !TradeRBForm->Visible; }, 30);
  }
  // The status bar's gold as the last frame shows it reaches `gold`.
  bool ShowsGold(uint32_t gold) {
    return Run(
        "", nullptr,
        [this, gold] { return e2e::ShownStatusBar(ShownFrame()).Gold == std::to_string(gold); },
        60);
  }

  // The partner trade by hand: right click on Ben, Trade, the partners
  // kind; the right arrow picks Mira, OK offers her with no gold, Ben's
  // offer fills the left side, Trade ends it ("Trade complete").
  void TradeMiraForLulu(fixtures::FakeGameServer& server, const fixtures::DemoWorld& world) {
    ASSERT_TRUE(AskBenForTrade(world.OtherId, kPartnerKindButton));
    ASSERT_TRUE(Run(
        "", nullptr, [] { return TradeFNpcMenu->Visible; }, 60))
        << e2e::FirstFailure(server);
    ASSERT_TRUE(Run(
        ClickAt(InWindow(*TradeFNpcMenu, 431, 216, 27, 17)), nullptr,
        [] { return TradeFNpcMenu->PartnerSlot == Scene::kMiraSlot; }, 30))
        << "partner slot " << int(TradeFNpcMenu->PartnerSlot);
    ASSERT_TRUE(Run(
        ClickAt(InWindow(*TradeFNpcMenu, 118, 411, 67, 25)), nullptr,
        [] { return TradeFNpcMenu->OfferReceived && TradeFNpcMenu->TradeButton->Visible; }, 60))
        << e2e::FirstFailure(server) << " told: " << (TimedMsgBox ? TimedMsgBox->Text : "");
    ASSERT_TRUE(Run(
        ClickAt(InWindow(*TradeFNpcMenu, 199, 411, 67, 25)), nullptr,
        [] { return !TradeFNpcMenu->Visible && Told("Trade complete"); }, 60))
        << e2e::FirstFailure(server);
  }
};

TEST_F(E2eTrade, TradeWithBenAuctionAndLockByHand) {
  const ServerChoice choice("", true, {.Trade = true});
  fixtures::FakeGameServer* server = EnterTradeWorld(choice);
  if (!server) return;
  const fixtures::DemoWorld world = fixtures::TradeWorld();
  ASSERT_TRUE(TradeItemForm);

  // --- The item trade ---
  ASSERT_TRUE(AskBenForTrade(world.OtherId, kItemKindButton));
  ASSERT_TRUE(Run(
      "", nullptr, [] { return TradeItemForm->Visible; }, 60))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 25, 1), Bodies{fixtures::TradeAskRequest(world.OtherId)});
  EXPECT_EQ(MouseMode, 0);

  // The spice box picked from the bag lands on the own grid's first cell.
  const TWk_EquipImage& box = *TradeItemForm->Icons[Scene::kOwnBoxSlot];
  ASSERT_TRUE(Run(
      ClickAt(Centre(box)), nullptr, [] { return TradeItemForm->OwnEntries[1] != 0; }, 30));
  EXPECT_EQ(TradeItemForm->OwnEntries[1], Scene::kOwnBoxSlot);
  EXPECT_EQ(TradeItemForm->OfferedCount, 1);

  // The gold typed over the "0", then OK: 25/2 with the gold and the slot.
  const std::string gold = Centre(*TradeItemForm->OwnGold);
  ASSERT_TRUE(Run(ClickAt(gold) + "7 key 8\n8 text " + std::to_string(kOfferedGold) + "\n", nullptr,
                  [] { return TradeItemForm->OwnGold->Text == std::to_string(kOfferedGold); }))
      << "gold editor: \"" << TradeItemForm->OwnGold->Text << "\"";
  ASSERT_TRUE(Run(
      ClickAt(Centre(*TradeItemForm->OkButton)), nullptr,
      [] { return TradeItemForm->PartnerOfferReceived && TradeItemForm->TradeButton->Visible; },
      60))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 25, 2),
            Bodies{fixtures::TradeOfferRequest(kOfferedGold, {Scene::kOwnBoxSlot})});
  ASSERT_TRUE(Run(
      "", nullptr, [] { return true; }, 3));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/trade_window.png", PixelsOf(*TradeItemForm),
                                  TradeItemForm->Width, TradeItemForm->Height),
            "");

  // Trade: 25/3 with 1; the server's end closes the window, which tells the
  // server once more (25/3 with 2); Ben's stones lie in the bag.
  ASSERT_TRUE(Run(
      ClickAt(Centre(*TradeItemForm->TradeButton)), nullptr,
      [&] {
        return !TradeItemForm->Visible && Told("Trade complete") &&
               Requests(*server, 25, 3).size() == 2;
      },
      60))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 25, 3),
            (Bodies{fixtures::TradeAnswerRequest(1), fixtures::TradeAnswerRequest(2)}));
  ASSERT_TRUE(Run("", nullptr, [] {
    return LocalPlayer->Inventory[3].ItemId == Scene::kBlueStone &&
           LocalPlayer->Gold ==
               int32_t(fixtures::ListFigures::Gold - kOfferedGold + Scene::kBenGold);
  }));
  EXPECT_EQ(LocalPlayer->Inventory[3].Count, Scene::kBenStones);
  uint32_t held = fixtures::ListFigures::Gold - kOfferedGold + Scene::kBenGold;
  EXPECT_TRUE(ShowsGold(held)) << "shown " << e2e::ShownStatusBar(ShownFrame()).Gold;

  // --- The auction ---
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 71\n4 key 17 up\n5 move 700 560\n", nullptr,
      [] { return MoneyMenu && MoneyMenu->Visible; }, 30));
  ASSERT_TRUE(Run(
      ClickAt(Centre(*MoneyMenu->AuctionButton)), nullptr,
      [] { return AuctionManage && AuctionManage->Visible && AuctionManage->Stands[2].Present; },
      60))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 95, 0), Bodies{std::string("\x5f\x00\x01", 3)});
  using Auction = fixtures::AuctionDemoScene;
  EXPECT_EQ(AuctionManage->Stands[2].Price, Auction::kKnightSwordPrice);
  // The second stand's bid button, then OK at the price the window offers.
  ASSERT_TRUE(Run(
      ClickAt(Centre(*AuctionManage->Stands[2].BidButton)), nullptr,
      [] { return AuctionManage->BidForm && AuctionManage->BidForm->Visible; }, 30));
  ASSERT_TRUE(Run(
      ClickAt(InWindow(*AuctionManage->BidForm, 34, 110, 67, 25)), nullptr,
      [&] { return !Requests(*server, 95, 2).empty(); }, 60))
      << e2e::FirstFailure(*server);
  const uint32_t bid = Auction::kKnightSwordPrice + 1;
  EXPECT_EQ(Requests(*server, 95, 2),
            Bodies{fixtures::BodyWriter(95, 2).u8(2).u32(bid).u16(Auction::kKnightSword).take()});
  // The auction window closes on its own button: 95/0 with 0.
  ASSERT_TRUE(Run(
      ClickAt(InWindow(*AuctionManage, 357, 458, 88, 25)), nullptr,
      [] { return !AuctionManage->Visible; }, 30));
  EXPECT_EQ(Requests(*server, 95, 0).back(), std::string("\x5f\x00\x00", 3));
  // The won bid is paid.
  held -= bid;
  EXPECT_TRUE(ShowsGold(held)) << "shown " << e2e::ShownStatusBar(ShownFrame()).Gold;

  // --- The partner trade: Ben's gold comes on top of what is left ---
  TradeMiraForLulu(*server, world);
  if (HasFatalFailure()) return;
  held += Scene::kBenPartnerGold;
  EXPECT_TRUE(ShowsGold(held)) << "shown " << e2e::ShownStatusBar(ShownFrame()).Gold;

  // --- The lock ---
  ASSERT_TRUE(Run(
      ClickAt(Centre(*InputBar->TextBox)) + "7 text " + Scene::kLockWord + "\n8 key 13\n", nullptr,
      [] { return LocalPlayer->SecurityLockSet != 0; }, 60))
      << e2e::FirstFailure(*server) << " said: "
      << (Requests(*server, 2, 2).empty() ? "nothing" : Requests(*server, 2, 2).back());
  ASSERT_TRUE(AskBenForTrade(world.OtherId, kItemKindButton, true));
  ASSERT_TRUE(Run(
      "", nullptr, [] { return true; }, 10));
  EXPECT_EQ(Requests(*server, 25, 1).size(), 1u);
  EXPECT_FALSE(TradeItemForm->Visible);
}

// The demo server's lock rules, played by requests written straight to the
// connection (the lock and code windows that send them are played in a
// window): a wrong code is refused, the demo's code unlocks, the saved kinds
// come back as their mask, and removing the lock with the code clears it.
TEST_F(E2eTrade, TheDemoServerAnswersTheLockWindows) {
  const ServerChoice choice("", true, {.Trade = true});
  fixtures::FakeGameServer* server = EnterTradeWorld(choice);
  if (!server) return;
  using Lock = fixtures::TradeLockDemoScene;
  const auto code = [](uint8_t minor, const std::string& text) {
    return fixtures::BodyWriter(35, minor).pstr(text).take();
  };
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::BodyWriter(2, 2).bytes(Scene::kLockWord).take()));
  ASSERT_TRUE(Pump([] { return LocalPlayer->SecurityLockSet != 0; })) << e2e::FirstFailure(*server);

  ASSERT_TRUE(net::Wk_AddSedQueue(code(6, "WRONG1")));
  ASSERT_TRUE(Pump([] { return Told("Wrong pass"); })) << e2e::FirstFailure(*server);
  EXPECT_EQ(LocalPlayer->SecurityUnlocked, 0);
  ASSERT_TRUE(net::Wk_AddSedQueue(code(6, Lock::kDemoLockCode)));
  ASSERT_TRUE(Pump([] { return LocalPlayer->SecurityUnlocked == 1; }))
      << e2e::FirstFailure(*server);

  // Buying and discarding ticked (kinds 1 and 5): mask 0x0011.
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::BodyWriter(94, 16)
                                      .u8(2)
                                      .u8(1)
                                      .u8(0)
                                      .u8(0)
                                      .u8(0)
                                      .u8(1)
                                      .u8(0)
                                      .u8(0)
                                      .u8(0)
                                      .u8(0)
                                      .take()));
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->LockedKinds[1] == 1 && LocalPlayer->LockedKinds[5] == 1;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(LocalPlayer->LockedKinds[2], 0);
  // Asking again (the lock window's opening) brings the saved kinds back.
  LocalPlayer->LockedKinds = {};
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::BodyWriter(94, 16).u8(1).take()));
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->LockedKinds[1] == 1 && LocalPlayer->LockedKinds[5] == 1;
  })) << e2e::FirstFailure(*server);

  ASSERT_TRUE(net::Wk_AddSedQueue(code(8, Lock::kDemoLockCode)));
  ASSERT_TRUE(Pump([] { return LocalPlayer->SecurityLockSet == 0; })) << e2e::FirstFailure(*server);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// The partner trade: right click on Ben, Trade, the partners kind; the
// right arrow picks Mira, OK offers her, Ben's offer fills the left side,
// Trade ends it and Lulu stands in Mira's slot.
TEST_F(E2eTrade, PartnerTradeWithBenByHand) {
  const ServerChoice choice("", true, {.Trade = true});
  fixtures::FakeGameServer* server = EnterTradeWorld(choice);
  if (!server) return;
  const fixtures::DemoWorld world = fixtures::TradeWorld();
  ASSERT_TRUE(TradeFNpcMenu);
  using Partners = fixtures::PartnerScene;
  ASSERT_TRUE(Pump([] {
    return PartnerIn(Scene::kMiraSlot) == Partners::kFollowerId &&
           PartnerIn(Scene::kPonySlot) == Partners::kRidePetId;
  })) << "Ann's partners did not arrive";

  ASSERT_TRUE(AskBenForTrade(world.OtherId, kPartnerKindButton));
  ASSERT_TRUE(Run(
      "", nullptr, [] { return TradeFNpcMenu->Visible; }, 60))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 25, 10), Bodies{fixtures::PartnerTradeAskRequest(world.OtherId)});
  EXPECT_EQ(MouseMode, 0);
  EXPECT_EQ(std::pair(TradeFNpcMenu->Left, TradeFNpcMenu->Top), std::pair(171, 80));
  EXPECT_FALSE(TradeFNpcMenu->TradeButton->Visible);

  // The right arrow picks the first of her partners.
  ASSERT_TRUE(Run(
      ClickAt(InWindow(*TradeFNpcMenu, 431, 216, 27, 17)), nullptr,
      [] { return TradeFNpcMenu->PartnerSlot == Scene::kMiraSlot; }, 30))
      << "partner slot " << int(TradeFNpcMenu->PartnerSlot);

  // OK: 25/11 with no gold and her slot; Ben's offer fills the left side
  // and the Trade button shows.
  ASSERT_TRUE(Run(
      ClickAt(InWindow(*TradeFNpcMenu, 118, 411, 67, 25)), nullptr,
      [] { return TradeFNpcMenu->OfferReceived && TradeFNpcMenu->TradeButton->Visible; }, 60))
      << e2e::FirstFailure(*server) << " told: " << (TimedMsgBox ? TimedMsgBox->Text : "");
  EXPECT_EQ(Requests(*server, 25, 11),
            Bodies{fixtures::PartnerTradeOfferRequest(0, Scene::kMiraSlot)});
  EXPECT_EQ(Requests(*server, 25, 11).front(), std::string("\x19\x0b\0\0\0\0\x01", 7));
  EXPECT_EQ(TradeFNpcMenu->OtherGold->Text, std::to_string(Scene::kBenPartnerGold));
  EXPECT_EQ(TradeFNpcMenu->OwnGold->Text, "0");
  EXPECT_EQ(TradeFNpcMenu->OtherWorn[3]->ItemId, Scene::kBenPartnerSword);
  EXPECT_TRUE(TradeFNpcMenu->OtherWorn[3]->Visible);
  EXPECT_EQ(TradeFNpcMenu->OtherName->Text, PlayersArray[size_t(TradeFNpcMenu->TargetSlot)]->Name);

  // Trade: 25/12 with 1; "Trade complete" hides the window; the new list
  // has Lulu in Mira's slot, the pony stays; Ben's gold arrives.
  ASSERT_TRUE(Run(
      ClickAt(InWindow(*TradeFNpcMenu, 199, 411, 67, 25)), nullptr,
      [] { return !TradeFNpcMenu->Visible && Told("Trade complete"); }, 60))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 25, 12), Bodies{fixtures::PartnerTradeAnswerRequest(1)});
  ASSERT_TRUE(Run("", nullptr, [] {
    return PartnerIn(Scene::kMiraSlot) == Scene::kBenPartner &&
           LocalPlayer->Gold == int32_t(fixtures::ListFigures::Gold + Scene::kBenPartnerGold);
  }));
  EXPECT_EQ(PartnerIn(Scene::kPonySlot), Partners::kRidePetId);
  EXPECT_EQ(TradeFNpcMenu->PartnerSlot, 0);
  EXPECT_TRUE(ShowsGold(fixtures::ListFigures::Gold + Scene::kBenPartnerGold))
      << "shown " << e2e::ShownStatusBar(ShownFrame()).Gold;
}

}  // namespace
