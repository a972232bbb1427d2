// The client as the program builds it, headless, against the demo server's
// mall rules (fixtures/demo_mall.h, --demo-mall), played by input as a
// person plays.
// At the entry the server switches an activity flag on (the chat tells it),
// tells the point balance and sends the catalogue. The mall button opens the
// mall (34/1 with 0), answered by the balance and a catalogue update; the
// gold goods section shows its cards (golden); two buy buttons buy a cap and
// a potion with gold coins (75/5 byte for byte), which land in the
// obtained-items store; the normal goods buy a herb with points, through the
// quantity window's OK, the balance request (34/1 with 1) and its answer
// (35/4), then 75/1. The bag's withdraw button opens the store (golden), a
// line pressed and "get" sends the withdrawal (80/21), and the cap arrives in
// the bag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/mall/activity_manager.h"
#include "features/mall/obt_item_form.h"
#include "features/mall/shopping_count_form.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "fixtures/demo_mall.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/lists/img_list_item.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/main_buttons.h"
#include "items/equip_form.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_figures.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MallScene;
using Bodies = std::vector<std::string>;
using e2e::Centre;
using e2e::ClickAt;
using e2e::PointText;
using e2e::Requests;

bool ChatHolds(const std::string& text) {
  if (!TalkMsgForm || !TalkMsgForm->ChatList) return false;
  const auto& store = TalkMsgForm->ChatList->Store;
  return std::any_of(store.begin(), store.end(),
                     [&](const Tfq_MsgData& m) { return m.Text.find(text) != std::string::npos; });
}

// A purchase request as the client composes it: the line count, then the
// item, category, quantity and offer number of each line.
std::string Purchase(uint8_t minor, uint16_t item, uint8_t category, uint8_t quantity,
                     uint16_t offerNo) {
  return fixtures::BodyWriter(75, minor)
      .u8(1)
      .u16(item)
      .u8(category)
      .u8(quantity)
      .u16(offerNo)
      .take();
}

bool EntryArrived() {
  return ShoppingManager && ShoppingManager->CatalogueValid && LocalPlayer &&
         LocalPlayer->Money == int32_t(Scene::kGoldCoins) && ObtItemForm;
}

int32_t StoreUsed() {
  return ObtItemForm ? TObtItemForm::kSlots - ObtItemForm->FreeSlotCount() : 0;
}

class E2eMall : public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* EnterMallWorld(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), EntryArrived, "the catalogue");
  }

  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done, int frames = 60) {
    return Run(ClickAt(Centre(control)), nullptr, done, frames);
  }

  std::string Golden(const char* file, const TFq_GrBasic& window) {
    return fixtures::CheckGolden(file, PixelsOf(window), window.Width, window.Height);
  }
};

TEST_F(E2eMall, BuyWithGoldAndPointsAndWithdrawFromTheStoreByHand) {
  const ServerChoice choice("", true, {.Mall = true});
  fixtures::FakeGameServer* server = EnterMallWorld(choice);
  if (!server) return;
  ASSERT_TRUE(ShoppingForm && MainBtnForm && MainBtnForm->Buttons[6] && EquipForm);
  // The entry's activity flag is told in the chat.
  ASSERT_TRUE(Pump([] { return ChatHolds("Christmas Double EXP has begun!"); }));
  EXPECT_TRUE(ActivityOn(Scene::kFlag));

  // The mall button opens the mall and asks the balance; the answer and a
  // catalogue update follow.
  // Whatever the entry showed has gone, as it has for a player who looks
  // round first.
  ASSERT_TRUE(Run(
      "", nullptr, [] { return !TimedMsgBox->Visible; }, 200));
  ASSERT_TRUE(Click(*MainBtnForm->Buttons[6], [] { return ShoppingForm->Visible; }));
  ASSERT_TRUE(Run("", nullptr, [&] { return !Requests(*server, 34, 1).empty(); }));
  EXPECT_EQ(Requests(*server, 34, 1), Bodies{std::string("\x22\x01\x00", 3)});
  ASSERT_TRUE(Run("", nullptr, [] {
    return ShoppingManager->PointBalance == int32_t(Scene::kPointsA + Scene::kPointsB) &&
           ShoppingManager->GoldOffers.Count[1] == 3;
  })) << e2e::FirstFailure(*server);
  // The balance's answer puts her game points in a box over the mall.
  const std::string told =
      "Your Game Points: " + std::to_string(Scene::kPointsA + Scene::kPointsB) + "pts";
  EXPECT_TRUE(Run("", nullptr, [this, &told] {
    return TimedMsgBox->Visible && e2e::ShowsText(ShownFrame(), TimedMsgBox->AbsoluteRect(), told);
  })) << "no box with the game points";
  ASSERT_TRUE(Run(
      "", nullptr, [] { return !TimedMsgBox->Visible; }, 200));
  EXPECT_EQ(Golden("tests/e2e/golden/mall_window.png", *ShoppingForm), "");

  // The gold goods open on their front page; their first tab holds three
  // cards on the first page.
  ASSERT_TRUE(
      Click(*ShoppingForm->SectionButtons[4], [] { return ShoppingForm->CurrentSection == 4; }));
  ASSERT_TRUE(Click(*ShoppingForm->TabButtons[2], [] { return ShoppingForm->CurrentTab == 2; }));
  ASSERT_TRUE(Run(
      "", nullptr, [] { return true; }, 3));
  EXPECT_EQ(Golden("tests/e2e/golden/mall_gold_goods.png", *ShoppingForm), "");

  // The cap (slot 2), then the potion (slot 1), each bought at once.
  ASSERT_TRUE(Click(*ShoppingForm->BuyButtons[2], [] { return StoreUsed() == 1; }))
      << e2e::FirstFailure(*server);
  ASSERT_TRUE(Run(
      "", nullptr, [] { return !TimedMsgBox2->Visible; }, 200));
  ASSERT_TRUE(Click(*ShoppingForm->BuyButtons[1], [] { return StoreUsed() == 2; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 75, 5),
            (Bodies{Purchase(5, Scene::kCap, 1, 1, 12), Purchase(5, Scene::kPotion, 1, 1, 11)}));
  ASSERT_TRUE(Run("", nullptr, [] {
    return LocalPlayer->Money == int32_t(Scene::kGoldCoins - 80 - 40) &&
           ShoppingManager->CartCount == 0;
  }));

  // The normal goods: the herb for points, through the balance asked first.
  ASSERT_TRUE(
      Click(*ShoppingForm->SectionButtons[2], [] { return ShoppingForm->CurrentSection == 2; }));
  ASSERT_TRUE(Click(*ShoppingForm->BuyButtons[2], [] { return ShoppingCountForm->Visible; }));
  // The quantity window opens on one herb; OK buys it.
  ASSERT_TRUE(Click(*ShoppingCountForm->OkButton, [] { return StoreUsed() == 3; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 34, 1),
            (Bodies{std::string("\x22\x01\x00", 3), std::string("\x22\x01\x01", 3)}));
  EXPECT_EQ(Requests(*server, 75, 1), Bodies{Purchase(1, Scene::kHerb, 1, 1, 13)});
  ASSERT_TRUE(Run("", nullptr, [] { return ChatHolds(" success. Spent: 9"); }));
  ASSERT_TRUE(Click(*ShoppingForm->CloseButton, [] { return !ShoppingForm->Visible; }));

  // The bag's withdraw button opens the store; its first line is the cap.
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 560\n", nullptr,
      [] { return EquipForm->Visible; }, 30));
  ASSERT_TRUE(Click(*EquipForm->WithdrawButton, [] { return ObtItemForm->Visible; }));
  ASSERT_TRUE(Run(
      "", nullptr, [] { return true; }, 3));
  EXPECT_EQ(Golden("tests/e2e/golden/mall_store.png", *ObtItemForm), "");
  const TRect list = ObtItemForm->ItemList->AbsoluteRect();
  const std::string onCap = ClickAt(PointText(list.Left + 60, list.Top + 16));
  ASSERT_TRUE(Run(
      onCap, nullptr, [] { return ObtItemForm->ToGetButton->Visible; }, 30));
  // The actions come up over the list; cancel, lying on it, takes the click.
  ASSERT_TRUE(Click(*ObtItemForm->CancelButton, [] { return !ObtItemForm->ToGetButton->Visible; }));
  ASSERT_TRUE(Run(
      onCap, nullptr, [] { return ObtItemForm->ToGetButton->Visible; }, 30));
  ASSERT_TRUE(Click(*ObtItemForm->ToGetButton, [] {
    return LocalPlayer->Inventory[1].ItemId == Scene::kCap && StoreUsed() == 2;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 80, 21),
            Bodies{fixtures::BodyWriter(80, 21).u8(1).u16(Scene::kCap).u8(1).take()});
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// The demo server's mall rules, played by requests written straight to the
// connection: a bonus purchase is settled and stored, a withdrawal empties
// its slot into the bag.
TEST_F(E2eMall, TheDemoServerAnswersTheMallRequests) {
  const ServerChoice choice("", true, {.Mall = true});
  fixtures::FakeGameServer* server = EnterMallWorld(choice);
  if (!server) return;
  ASSERT_TRUE(net::Wk_AddSedQueue(Purchase(6, Scene::kApple, 3, 2, 14)));
  ASSERT_TRUE(Pump([] { return StoreUsed() == 1; })) << e2e::FirstFailure(*server);
  ASSERT_TRUE(
      net::Wk_AddSedQueue(fixtures::BodyWriter(80, 21).u8(1).u16(Scene::kApple).u8(10).take()));
  ASSERT_TRUE(Pump([] {
    return StoreUsed() == 0 && LocalPlayer->Inventory[1].ItemId == Scene::kApple &&
           LocalPlayer->Inventory[1].Count == 10;
  })) << e2e::FirstFailure(*server);
  ASSERT_TRUE(net::Wk_AddSedQueue(std::string("\x22\x01\x00", 3)));
  ASSERT_TRUE(Pump([] { return ShoppingManager->GoldOffers.Count[1] == 3; }))
      << e2e::FirstFailure(*server);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
