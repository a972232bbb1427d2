// The client as the program builds it, headless, against the demo server of
// --demo-mall-buy (fixtures/demo_mall_buy.h), played by input as a person
// plays: the mall opens on the twelve goods, pages to the second page, tries
// the straw hat on, buys three potions through the quantity window, gives
// the hat to Ben through the gift window, and the points shop opens on its
// word and takes the level-up offer.
// The entry brings twelve goods for mall points on the normal goods' first
// tab. A purchase of three potions is settled line by line and stored; a
// gift to Ben is paid and told, and a second one finds his room full; the
// local lines "points" and "level up" bring the points shop's offers and
// its level-up offer, whose acceptance raises the level and lowers the
// balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/mall/eight_twelve_form.h"
#include "features/mall/obt_item_form.h"
#include "features/mall/shopping_count_form.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_gift_form.h"
#include "features/mall/shopping_manager.h"
#include "fixtures/demo_mall.h"
#include "fixtures/demo_mall_buy.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/main_buttons.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/e2e/drawn_text.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_figures.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MallBuyScene;
using Bodies = std::vector<std::string>;
using e2e::Requests;

bool ChatHolds(const std::string& text) {
  if (!TalkMsgForm || !TalkMsgForm->ChatList) return false;
  const auto& store = TalkMsgForm->ChatList->Store;
  return std::any_of(store.begin(), store.end(),
                     [&](const Tfq_MsgData& m) { return m.Text.find(text) != std::string::npos; });
}

// The timed message box holds a line with this text.
bool Told(const std::string& text) {
  const auto* box = dynamic_cast<const TGy_TalkMsgFormPlus_1*>(TimedMsgBox);
  if (!box || !box->Visible) return false;
  for (int32_t i = 1; i <= box->QueueCount; ++i)
    if (box->Queue[size_t(i)].Text == text) return true;
  return false;
}

// The offer number of a catalogue good.
uint16_t OfferNoOf(uint16_t item) {
  for (const fixtures::CatalogueRecord& r : fixtures::MallBuyCatalogue())
    if (r.ItemId == item) return r.OfferNo;
  return 0;
}

// A purchase or gift line: item, category, quantity, offer number.
fixtures::BodyWriter& Line(fixtures::BodyWriter& w, uint16_t item, uint8_t quantity) {
  return w.u8(1).u16(item).u8(Scene::kGoodsCategory).u8(quantity).u16(OfferNoOf(item));
}

std::string Purchase(uint16_t item, uint8_t quantity) {
  fixtures::BodyWriter w(75, 1);
  return Line(w, item, quantity).take();
}

std::string Gift(uint8_t minor, uint32_t receiver, uint16_t item, uint8_t quantity) {
  fixtures::BodyWriter w(75, minor);
  w.u32(receiver);
  return Line(w, item, quantity).take();
}

bool EntryArrived() {
  return ShoppingManager && ShoppingManager->CatalogueValid && LocalPlayer &&
         LocalPlayer->Money == int32_t(fixtures::MallScene::kGoldCoins) && ObtItemForm;
}

int32_t StoreUsed() {
  return ObtItemForm ? TObtItemForm::kSlots - ObtItemForm->FreeSlotCount() : 0;
}

using e2e::Centre;
using e2e::ClickAt;
using e2e::PointText;

class E2eMallBuy : public e2e::InputClientFixture {
 protected:
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done, int frames = 60) {
    return Run(ClickAt(Centre(control)), nullptr, done, frames);
  }

  // A line typed into an editor: clicked, emptied, typed.
  bool TypeInto(const TFq_GrBasic& editor, const std::string& text, size_t erase,
                const std::function<bool()>& done) {
    std::string script = "2 move " + Centre(editor) + "\n3 click " + Centre(editor) + "\n";
    int frame = 4;
    for (size_t i = 0; i < erase; ++i)
      script += std::to_string(frame++) + " key 8\n";
    script += std::to_string(frame + 1) + " text " + text + "\n";
    return Run(script, nullptr, done, 60);
  }

  // A local chat line, typed and sent.
  bool Say(const std::string& line, const std::function<bool()>& done) {
    const std::string box = Centre(*InputBar->TextBox);
    return Run(
        "2 move " + box + "\n3 click " + box + "\n4 text " + line + "\n5 key 13\n6 move 700 590\n",
        nullptr, done, 120);
  }

  std::string Golden(const char* file, const TFq_GrBasic& window) {
    return fixtures::CheckGolden(file, PixelsOf(window), window.Width, window.Height);
  }
};

TEST_F(E2eMallBuy, PageTryOnBuyThreeGiveToBenAndLevelUpByHand) {
  const ServerChoice choice("", true, {.MallBuy = true});
  const fixtures::DemoWorld world;
  fixtures::FakeGameServer* server =
      EnterDemoWorldUntil(choice.Demo(), EntryArrived, "the catalogue");
  if (!server) return;
  ASSERT_TRUE(ShoppingForm && ShoppingCountForm && ShoppingGiftForm && EightTwelveForm &&
              MainBtnForm && MainBtnForm->Buttons[6] && InputBar);

  // The mall button opens the front page; the goods tab shows its first
  // eight, the arrow the last four.
  ASSERT_TRUE(Click(*MainBtnForm->Buttons[6], [] {
    return ShoppingForm->Visible && ShoppingManager->PointBalance > 0;
  })) << e2e::FirstFailure(*server);
  ASSERT_TRUE(Run(
      "", nullptr, [] { return !TimedMsgBox->Visible; }, 200));
  ASSERT_TRUE(Click(*ShoppingForm->TabButtons[2], [] { return ShoppingForm->CurrentTab == 2; }));
  ASSERT_TRUE(Run(
      "", nullptr, [] { return ShoppingForm->BuyButtons[8]->Visible; }, 10));
  ASSERT_TRUE(Click(*ShoppingForm->NextPageButton, [] {
    return ShoppingManager->CurrentPage == 2 && ShoppingForm->BuyButtons[4]->Visible &&
           !ShoppingForm->BuyButtons[5]->Visible;
  }));
  ASSERT_TRUE(Run(
      "", nullptr, [] { return true; }, 3));
  EXPECT_EQ(Golden("tests/e2e/golden/mall_buy_page2.png", *ShoppingForm), "");
  ASSERT_TRUE(Click(*ShoppingForm->PrevPageButton, [] {
    return ShoppingManager->CurrentPage == 1 && ShoppingForm->BuyButtons[8]->Visible;
  }));

  // A click on the hat's picture dresses the preview figure in it.
  const TRect hat = ShoppingForm->SlotRects[1];
  const std::string onHat = PointText(hat.Left + 30, hat.Top + 30);
  ASSERT_TRUE(Run(
      "2 move " + onHat + "\n4 press " + onHat + " left\n5 release " + onHat +
          " left\n6 move 700 590\n",
      nullptr, [] { return ShoppingForm->TryOnItems[1] == Scene::kCostume; }, 30));
  EXPECT_TRUE(Told("Try on [Straw Hat]"));
  ASSERT_TRUE(Run(
      "", nullptr, [] { return !TimedMsgBox->Visible; }, 400));
  EXPECT_EQ(Golden("tests/e2e/golden/mall_buy_try_on.png", *ShoppingForm), "");

  // Three potions: the quantity window takes the amount, its OK pays
  // through the balance asked first.
  ASSERT_TRUE(Click(*ShoppingForm->BuyButtons[5], [] { return ShoppingCountForm->Visible; }));
  ASSERT_TRUE(TypeInto(*ShoppingCountForm->QuantityEditor, "3", 1, [] { return true; }));
  ASSERT_TRUE(Click(
      *ShoppingCountForm->OkButton, [] { return StoreUsed() == 1; }, 200))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 75, 1), Bodies{Purchase(Scene::kBought, Scene::kQuantity)});
  ASSERT_TRUE(Run("", nullptr, [] { return ChatHolds("Buy Potion 3pcs success. Spent: 90"); }));
  // The second box tells it over the mall, its words apart.
  int frames = 0;
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return TimedMsgBox2->Visible && ++frames > 10; }, 30));
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), TimedMsgBox2->AbsoluteRect(), "Buy Potion 3pcs"), "");
  ASSERT_TRUE(Run(
      "", nullptr, [] { return !TimedMsgBox->Visible && !TimedMsgBox2->Visible; }, 400));

  // The hat for Ben: his name typed into the gift window.
  ASSERT_TRUE(Click(*ShoppingForm->GiftButtons[1], [] { return ShoppingGiftForm->Visible; }));
  ASSERT_TRUE(TypeInto(*ShoppingGiftForm->NameEditor, world.OtherName, 0, [] { return true; }));
  ASSERT_TRUE(Click(
      *ShoppingGiftForm->OkButton, [] { return Told("Gift for Ben: 1 pcs Straw Hat"); }, 200))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 75, 7), Bodies{Gift(7, world.OtherId, Scene::kCostume, 1)});
  EXPECT_FALSE(ShoppingGiftForm->Visible);
  EXPECT_TRUE(Run(
      "", nullptr,
      [this] {
        // Its first words: the rest of the line may wrap.
        return TimedMsgBox->Opened &&
               e2e::ShowsText(ShownFrame(), TimedMsgBox->AbsoluteRect(), "Gift for Ben: 1 pcs");
      },
      60))
      << "the gift's notice is not drawn";
  // A second gift the same way (the window keeps his name): his room for
  // gifts is full, and the screen says so. The notices stand over the gift
  // button until they go.
  ASSERT_TRUE(Run(
      "", nullptr, [] { return !TimedMsgBox->Visible && !TimedMsgBox2->Visible; }, 400));
  ASSERT_TRUE(Click(*ShoppingForm->GiftButtons[1], [] { return ShoppingGiftForm->Visible; }));
  EXPECT_EQ(ShoppingGiftForm->NameEditor->Text, world.OtherName);
  ASSERT_TRUE(Click(
      *ShoppingGiftForm->OkButton, [] { return Told("Ben has no space for gifts"); }, 200))
      << e2e::FirstFailure(*server);
  EXPECT_TRUE(Run(
      "", nullptr,
      [this] {
        return TimedMsgBox->Opened && e2e::ShowsText(ShownFrame(), TimedMsgBox->AbsoluteRect(),
                                                     "Ben has no space for gifts");
      },
      60))
      << "the full room's notice is not drawn";
  EXPECT_EQ(Requests(*server, 75, 7).size(), 2u);
  ASSERT_TRUE(Click(*ShoppingForm->CloseButton, [] { return !ShoppingForm->Visible; }));
  ASSERT_TRUE(Run(
      "", nullptr, [] { return !TimedMsgBox->Visible && !TimedMsgBox2->Visible; }, 400));

  // The points shop opens on its word with the server's offers.
  ASSERT_TRUE(Say(Scene::kShopWord, [] { return EightTwelveForm->Visible; }))
      << e2e::FirstFailure(*server);
  ASSERT_TRUE(Run(
      "", nullptr, [] { return true; }, 3));
  EXPECT_EQ(Golden("tests/e2e/golden/mall_buy_points_shop.png", *EightTwelveForm), "");
  ASSERT_TRUE(Click(*EightTwelveForm->CloseButton, [] { return !EightTwelveForm->Visible; }));

  // The level-up offer is asked in a box; its OK accepts (80/2) and the
  // server confirms: one level up for eleven points.
  const int32_t before = LocalPlayer->MallPoints;
  ASSERT_TRUE(Say(Scene::kLevelUpWord, [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }))
      << e2e::FirstFailure(*server);
  ASSERT_TRUE(Run(
      "", nullptr, [] { return true; }, 3));
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), MsgBox->AbsoluteRect(),
                               "for LV " + std::to_string(Scene::kLevel + 1) + "?"),
            "");
  ASSERT_TRUE(Click(
      *MsgBox->OkButton,
      [&] {
        return LocalPlayer->GetAttribute(35) == Scene::kLevel + 1 &&
               LocalPlayer->MallPoints == before - int32_t(Scene::kLevelUpPoints);
      },
      200))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 80, 2), Bodies{fixtures::BodyWriter(80, 2).take()});
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// The demo server's rules, played by requests written straight to the
// connection.
TEST_F(E2eMallBuy, TheDemoServerAnswersTheMallBuyRequests) {
  const ServerChoice choice("", true, {.MallBuy = true});
  const fixtures::DemoWorld world;
  fixtures::FakeGameServer* server =
      EnterDemoWorldUntil(choice.Demo(), EntryArrived, "the catalogue");
  if (!server) return;
  // Twelve goods on the first tab, two pages of eight, the hat first.
  EXPECT_EQ(size_t(ShoppingManager->PointOffers.Count[1]), Scene::kGoodsOffers);
  EXPECT_EQ(ShoppingManager->PointOffers.Cat1[1].ItemId, Scene::kCostume);

  // Three potions for points: the report, the goods in the store.
  ASSERT_TRUE(net::Wk_AddSedQueue(Purchase(Scene::kBought, Scene::kQuantity)));
  ASSERT_TRUE(Pump([] {
    return StoreUsed() == 1 && ChatHolds("Buy Potion 3pcs success. Spent: 90");
  })) << e2e::FirstFailure(*server);

  // The hat for Ben, paid in points and told; his room then is full.
  ASSERT_TRUE(net::Wk_AddSedQueue(Gift(7, world.OtherId, Scene::kCostume, 1)));
  ASSERT_TRUE(Pump([] {
    return ChatHolds("Buy Straw Hat 1pcs success. Spent: 40") &&
           Told("Gift for Ben: 1 pcs Straw Hat");
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(StoreUsed(), 1);  // a gift lands with Ben, not in her store
  ASSERT_TRUE(net::Wk_AddSedQueue(Gift(8, world.OtherId, Scene::kCostume, 1)));
  ASSERT_TRUE(Pump([] { return Told("Ben has no space for gifts"); }))
      << e2e::FirstFailure(*server);

  // The points shop's words, then the level-up's acceptance.
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::BodyWriter(2, 2).bytes(Scene::kShopWord).take()));
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::BodyWriter(2, 2).bytes(Scene::kLevelUpWord).take()));
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::BodyWriter(80, 2).take()));
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->GetAttribute(35) == Scene::kLevel + 1 &&
           LocalPlayer->MallPoints ==
               int32_t(fixtures::MallScene::kPointsA + fixtures::MallScene::kPointsB -
                       Scene::kQuantity * Scene::kBoughtPoints - Scene::kCostumePoints -
                       Scene::kLevelUpPoints);
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 2, 2).size(), 2u);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
