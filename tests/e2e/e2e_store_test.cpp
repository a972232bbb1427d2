// The client as the program builds it, headless, against the scripted
// server, shopping with the elder: the character stands beside him with
// shop coins and goods in her bag; a click on him starts his event, whose
// menu step opens his goods store, its rows inside the window. The pointer
// on a good's icon shows the item pop-up over the store; goods clicked fill
// the cart, a right click on a cart icon takes its entry out again; Buy
// sends the cart (27/1) and closes the store (20/9 with 40); the server
// takes the coins and lays the goods into the bag (23/5). The server opens
// the sell window (27/3), whose coin figure shows what is left; two bag
// slots clicked are marked and Sell sends their slots and the buyer kind
// (27/2); the bag loses them and the coins they fetch show; the market list
// (23/63) fills and shows. The demo server plays the same steps
// (--demo-store).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "fixtures/demo_rules.h"
#include "fixtures/demo_store.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "hud/popups/pop_info_form.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/market_forms.h"
#include "items/npc_shop.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::NpcTalkScene;
using fixtures::BodyWriter;

const std::string kElderClick = BodyWriter(20, 1).u16(Scene::kRole).take();
// Herbs (row 1) and tea (row 3), one of each.
const std::string kPurchase = e2e::B({27, 1, 2, 1, 2, 3, 1});
const std::string kStoreClosed = e2e::B({20, 9, 40});
// The stones of slot 2 and the apples of slot 3, to the goods buyer.
const std::string kSale = e2e::B({27, 2, 2, 3, 1});

constexpr uint16_t P565(uint8_t r, uint8_t g, uint8_t b) {
  return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

std::string Click(int32_t x, int32_t y) {
  const std::string p = std::to_string(x) + " " + std::to_string(y);
  return "2 move " + p + "\n3 press " + p + " left\n4 release " + p + " left\n";
}

std::string RightClick(int32_t x, int32_t y) {
  const std::string p = std::to_string(x) + " " + std::to_string(y);
  return "2 move " + p + "\n3 press " + p + " right\n4 release " + p + " right\n";
}

bool Received(const fixtures::FakeGameServer& server, const std::string& body) {
  const std::vector<std::string> all = server.Received();
  return std::find(all.begin(), all.end(), body) != all.end();
}

bool TimedText(const std::string& text) {
  if (!TimedMsgBox || !TimedMsgBox->Visible) return false;
  auto* box = dynamic_cast<TGy_TalkMsgFormPlus_1*>(TimedMsgBox);
  if (!box) return false;
  for (int i = 1; i <= box->QueueCount; ++i)
    if (box->Queue[size_t(i)].Text == text) return true;
  return false;
}

class E2eStore : public e2e::InputClientFixture {
 protected:
  E2eStore() { platform::SetRng(&rng_); }
  ~E2eStore() override { platform::SetRng(nullptr); }

  // The centre of a goods row of the store.
  static TPoint Row(int32_t row) {
    const TPoint at = NpcStoreForm->AbsolutePos();
    return {at.X + 21 + 120, at.Y + 71 + 59 * row + 20};
  }
  // The centre of a bag slot of the sell window.
  static TPoint SellSlot(int32_t slot) {
    const TPoint at = SaleToNpcForm->Icons[size_t(slot)]->AbsolutePos();
    return {at.X + 16, at.Y + 16};
  }

  // Every step by input; `golden` names the store frame's golden, or none.
  void PlayTheStore(fixtures::FakeGameServer& server, bool golden) {
    ASSERT_TRUE(Run("", nullptr, [] {
      return MapNpcs[Scene::kRole] && LocalPlayer->CountItems(fixtures::StoreScene::kCoin) > 0;
    })) << e2e::FirstFailure(server);
    ASSERT_TRUE(WaitForViewAtRest());
    TMapNpc& elder = *MapNpcs[Scene::kRole];
    const std::optional<e2e::ScreenPoint> onElder = PointOver(
        elder.X - SceneMap->ViewX, elder.Y - SceneMap->ViewY,
        [](const TTargetRecord& t) { return t.Active && t.Kind == 3 && t.Index == Scene::kRole; });
    ASSERT_TRUE(onElder) << "no point of the screen hovers the elder";
    ASSERT_TRUE(Run(Click(onElder->X, onElder->Y), nullptr, [] {
      return NpcStoreForm && NpcStoreForm->Visible;
    })) << e2e::FirstFailure(server);
    EXPECT_TRUE(Received(server, kElderClick));
    EXPECT_EQ(NpcStoreForm->StoreKind, 2);
    EXPECT_EQ(NpcStoreForm->Goods,
              (std::vector<uint16_t>(Scene::kStoreGoods.begin(), Scene::kStoreGoods.end())));
    // The goods rows and every button lie inside the window.
    const TRect window = NpcStoreForm->AbsoluteRect();
    for (const TFq_GrBasic* part : NpcStoreForm->Children) {
      if (!part->Visible) continue;
      const TRect r = part->AbsoluteRect();
      EXPECT_TRUE(r.Left >= window.Left && r.Right <= window.Right && r.Bottom <= window.Bottom)
          << part->ClassTag << " " << r.Left << ".." << r.Right;
    }

    // The pointer on the first good's icon: the item pop-up describes it
    // beside the store.
    const TPoint herbIcon = NpcStoreForm->GoodsIcons[1]->AbsolutePos();
    ASSERT_TRUE(Run(
        "2 move " + std::to_string(herbIcon.X + 16) + " " + std::to_string(herbIcon.Y + 16) + "\n",
        nullptr, [] {
          return !(TimedMsgBox && TimedMsgBox->Visible) && PopInfoForm && PopInfoForm->Visible;
        }));
    for (int i = 0; i < 3; ++i)
      Frame();
    EXPECT_TRUE(PopInfoForm->Visible);
    const TPoint herb = Row(0);
    if (golden) {
      const std::vector<uint16_t> shown = ShownFrame();
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/store_hover_frame.png", shown, 800, 600),
                "");
    }

    // Moving off the icon hides the pop-up.
    const TPoint store0 = NpcStoreForm->AbsolutePos();
    ASSERT_TRUE(
        Run("2 move " + std::to_string(store0.X + 100) + " " + std::to_string(store0.Y + 40) + "\n",
            nullptr, [] { return !PopInfoForm->Visible; }));

    // Herbs twice and tea into the cart; a right click on the herbs' cart
    // icon takes that entry out, and the next herb fills it again.
    const TPoint tea = Row(2);
    ASSERT_TRUE(Run(Click(herb.X, herb.Y), nullptr, [] { return NpcStoreForm->EntryCount == 1; }));
    ASSERT_TRUE(
        Run(Click(herb.X, herb.Y), nullptr, [] { return NpcStoreForm->CartIcons[1]->Count == 2; }));
    ASSERT_TRUE(Run(Click(tea.X, tea.Y), nullptr, [] { return NpcStoreForm->EntryCount == 2; }));
    EXPECT_EQ(NpcStoreForm->Total, 2 * 10 + 6);
    const TPoint cart = NpcStoreForm->CartIcons[1]->AbsolutePos();
    ASSERT_TRUE(Run(RightClick(cart.X + 16, cart.Y + 16), nullptr,
                    [] { return NpcStoreForm->EntryCount == 1; }));
    EXPECT_EQ(NpcStoreForm->Total, 6);
    ASSERT_TRUE(Run(Click(herb.X, herb.Y), nullptr, [] { return NpcStoreForm->EntryCount == 2; }));
    EXPECT_EQ(NpcStoreForm->CartIcons[1]->ItemId, fixtures::NpcTalkScene::kStoreGoods[0]);
    EXPECT_EQ(NpcStoreForm->Total, 10 + 6);
    ASSERT_TRUE(
        Run(Click(herb.X, herb.Y), nullptr, [] { return NpcStoreForm->CartIcons[1]->Count == 2; }));
    EXPECT_EQ(NpcStoreForm->Total, 2 * 10 + 6);
    // The figures as drawn: the total and the 40 coins held.
    Frame();
    const TPoint store = NpcStoreForm->AbsolutePos();
    const TRect figures{store.X + 70, store.Y + 428, store.X + 150, store.Y + 474};
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), figures, "26", 0xFFFFFF));
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), figures, "40", 0x00FFFF));
    // Buy: the purchase goes, the store closes, and the server takes 26
    // coins and lays the two herbs (which do not stack) and the tea into the
    // bag.
    ASSERT_TRUE(Run(Click(store.X + 161 + 33, store.Y + 475 + 12), nullptr, [&] {
      return Received(server, kStoreClosed);
    })) << e2e::FirstFailure(server);
    EXPECT_TRUE(Received(server, kPurchase));
    EXPECT_FALSE(NpcStoreForm->Visible);
    ASSERT_TRUE(Run("", nullptr, [] { return ShopCoinsHeld() == 40 - 26; }))
        << e2e::FirstFailure(server);
    EXPECT_FALSE(TimedText("Not enough Gold!"));
    EXPECT_EQ(LocalPlayer->CountItems(fixtures::NpcTalkScene::kStoreGoods[0]), 2);
    EXPECT_EQ(LocalPlayer->CountItems(fixtures::NpcTalkScene::kStoreGoods[2]), 1);

    // The sell window: stones and apples marked, then Sell.
    ASSERT_TRUE(Run("", nullptr, [] { return SaleToNpcForm && SaleToNpcForm->Visible; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(SaleToNpcForm->BuyerKind, 1);
    // The refusal's text lies over the window's top rows until it goes.
    ASSERT_TRUE(Run("", nullptr, [] { return !(TimedMsgBox && TimedMsgBox->Visible); }));
    const TPoint sale = SaleToNpcForm->AbsolutePos();
    const TRect saleFigures{sale.X + 90, sale.Y + 398, sale.X + 180, sale.Y + 444};
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), saleFigures, "14", 0x00FFFF))
        << "the coins left after the purchase";
    for (int32_t slot : {2, 3}) {
      const TPoint p = SellSlot(slot);
      ASSERT_TRUE(Run(Click(p.X, p.Y), nullptr,
                      [slot] { return EquipForm->Icons[size_t(slot)]->BusyKind == 3; }))
          << "slot " << slot;
    }
    EXPECT_EQ(SaleToNpcForm->SaleValue(), 12 * 3 + 30 * 2);
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), saleFigures, "96", 0xFFFFFF));
    ASSERT_TRUE(Run(Click(sale.X + 37 + 33, sale.Y + 452 + 12), nullptr, [] {
      return SaleNetMenu && SaleNetMenu->Visible;
    })) << e2e::FirstFailure(server);
    EXPECT_TRUE(Received(server, kSale));
    EXPECT_EQ(EquipForm->Icons[2]->BusyKind, 0) << "the sold slots are let go";
    // The stones and apples are gone; their 96 coins join the 14.
    EXPECT_EQ(LocalPlayer->CountItems(fixtures::InventoryScene::kStone), 0);
    EXPECT_EQ(LocalPlayer->CountItems(fixtures::InventoryScene::kApple), 0);
    EXPECT_EQ(ShopCoinsHeld(), 14 + 96);
    Frame();
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), saleFigures, "110", 0x00FFFF));

    // The market list: its entries, the sold one tickable, and its gold.
    Frame();
    EXPECT_EQ(SaleNetMenu->ListGold, int32_t(fixtures::StoreScene::kMarketGold));
    EXPECT_EQ(SaleNetMenu->EntryIcons[1]->ItemId, fixtures::InventoryScene::kApple);
    EXPECT_EQ(SaleNetMenu->States, (std::array<uint8_t, 11>{0, 0, 2, 0, 3, 0, 0, 0, 0, 0, 0}));
    const std::vector<uint16_t> shown = ShownFrame();
    const TPoint forSale = SaleNetMenu->EntryIcons[2]->AbsolutePos();
    // "icon_ForSale" lies over the sold entry's icon: its green strip.
    EXPECT_EQ(shown[size_t(forSale.Y + 26) * 800 + size_t(forSale.X + 30)], P565(60, 110, 70));
  }

  platform::ScriptedRng rng_;
};

TEST_F(E2eStore, TheElderSellsBuysBackAndTheMarketListFills) {
  const fixtures::DemoWorld world = fixtures::StoreWorld();
  fixtures::StoreBag bought = fixtures::StoreStartBag();
  ASSERT_TRUE(fixtures::StoreBuy(bought, kPurchase));
  fixtures::StoreBag sold = bought;
  ASSERT_TRUE(fixtures::StoreSell(sold, kSale));
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  server.Send(fixtures::StoreInventoryBody())
      .ExpectBody(kElderClick)
      .Send(fixtures::StoreMenuStepBody())
      .ExpectBody(kPurchase)
      .Send(BodyWriter(27, 1).u8(0).take())
      .Send(fixtures::StoreBagBody(bought))
      .ExpectBody(kStoreClosed)
      .Send(BodyWriter(20, 8).take())
      .Send(BodyWriter(27, 3).take())
      .ExpectBody(kSale)
      .Send(BodyWriter(27, 2).u8(0).take())
      .Send(fixtures::StoreBagBody(sold))
      .Send(fixtures::MarketListBody());
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  e2e::StartSessionClock(session_.Clock());
  PlayTheStore(server, true);
  EXPECT_EQ(e2e::FirstFailure(server), "");
}

// The demo server of --demo-store played by the same requests.
TEST_F(E2eStore, TheDemoServerPlaysTheStoreByRequests) {
  const ServerChoice choice("", true, {.Store = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  PlayTheStore(*demo, false);
  if (HasFatalFailure()) return;
  // Two potions cost 60 coins of the 110 held; 90 more than the 50 left.
  const std::string potions = e2e::B({27, 1, 1, 4, 2});
  ExpectAnswers(*demo, potions, {BodyWriter(27, 1).u8(0).take()}, true);
  EXPECT_EQ(ShopCoinsHeld(), 50);
  ExpectAnswers(*demo, e2e::B({27, 1, 1, 4, 3}),
                {BodyWriter(27, 1).u8(fixtures::StoreScene::kCoinsShort).take()});
  EXPECT_TRUE(TimedText("Not enough Gold!"));
  EXPECT_EQ(ShopCoinsHeld(), 50);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
