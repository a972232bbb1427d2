// The client as the program builds it, headless, against the demo server's
// stall rules (fixtures/demo_stall.h, --demo-stall), played by input as a
// person plays.
// Her own item stall: Ctrl+G, the item stall button; the apples and the blue
// stones picked from the bag onto two lines, their prices typed, OK: 23/30
// and 23/28 byte for byte. The server opens the stall (the window hides, the
// sign stands over her) and sells two apples at once: the chat tells it.
// Ben's stalls: his item stall's sign stands over him (golden); a double
// click on it sends 23/32 with his id, the goods (23/33) fill the buying
// window (golden); the sword and two apples go into the basket and OK sends
// the purchase. The server then closes his item stall and opens a partner
// stall: a double click asks for it (23/62), his two partners show, Lulu is
// chosen and bought (23/63) and joins Ann's partners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "actors/stall_sign.h"
#include "app/demo_server_start.h"
#include "features/trade/buy_item_stall_form.h"
#include "features/trade/buy_pet_stall_form.h"
#include "features/trade/item_stall_form.h"
#include "features/trade/money_menu.h"
#include "features/trade/stall_cells.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/demo_rules.h"
#include "fixtures/demo_stall.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_stalls.h"
#include "fixtures/stall_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/img_list_item.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "items/item_icon.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/e2e/drawn_text.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_figures.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"

namespace {

using Scene = fixtures::StallScene;
using Bodies = std::vector<std::string>;
using e2e::Centre;
using e2e::ClickAt;
using e2e::PointText;
using e2e::Requests;

constexpr uint32_t kApplePrice = 20;
constexpr uint32_t kStonePrice = 15;

bool ChatHolds(const std::string& text) {
  if (!TalkMsgForm || !TalkMsgForm->ChatList) return false;
  const auto& store = TalkMsgForm->ChatList->Store;
  return std::any_of(store.begin(), store.end(),
                     [&](const Tfq_MsgData& m) { return m.Text.find(text) != std::string::npos; });
}

bool Told(const std::string& text) {
  return TimedMsgBox && TimedMsgBox->Visible && TimedMsgBox->Text.ends_with(text);
}

TPlayers* Ben(const fixtures::DemoWorld& world) {
  const int32_t slot = HumManage ? HumManage->PlayerSlotById(world.OtherId) : 0;
  return slot >= 1 ? PlayersArray[size_t(slot)].get() : nullptr;
}

bool EntryArrived() {
  return LocalPlayer && LocalPlayer->Inventory[Scene::kOwnAppleSlot].ItemId == Scene::kApple &&
         LocalPlayer->OnlineTimeEnough;
}

// The NPC id of Ann's partner in a slot, 0 for none.
uint32_t PartnerIn(uint8_t slot) {
  const TFollowNpc* p = LocalPlayer ? LocalPlayer->Pets[slot].get() : nullptr;
  return p && p->LookReady != 0 ? p->CharId : 0;
}

class E2eStall : public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* EnterStallWorld(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), EntryArrived, "the bag");
  }

  // The last frame shown, cut to a rectangle of the screen.
  std::vector<uint16_t> ScreenPixels(int32_t left, int32_t top, int32_t w, int32_t h) const {
    const std::vector<uint16_t> frame = ShownFrame();
    std::vector<uint16_t> out;
    for (int32_t y = top; y < top + h; ++y)
      for (int32_t x = left; x < left + w; ++x)
        out.push_back(frame.empty() || x >= 800 || y >= 600 ? 0
                                                            : frame[size_t(y) * 800 + size_t(x)]);
    return out;
  }

  // A price typed over the editor's "0".
  bool TypePrice(TFq_Editor& editor, uint32_t price) {
    const std::string text = std::to_string(price);
    return Run(ClickAt(Centre(editor)) + "7 key 8\n8 text " + text + "\n", nullptr,
               [&editor, text] { return editor.Text == text; });
  }

  // A double click on the sign standing over Ben.
  bool DoubleClickBensSign(const fixtures::DemoWorld& world) {
    if (!Run("", nullptr, [&world] {
          const TPlayers* ben = Ben(world);
          return ben && ben->StallSign && ben->StallSign->Width > 0;
        }))
      return false;
    const std::string at = Centre(*Ben(world)->StallSign);
    return Run(
        "2 move " + at + "\n3 dblclick " + at + "\n6 move 700 560\n", nullptr, [] { return true; },
        10);
  }
};

TEST_F(E2eStall, OwnItemStallOpensAndSellsByHand) {
  const ServerChoice choice("", true, {.Stall = true});
  fixtures::FakeGameServer* server = EnterStallWorld(choice);
  if (!server) return;
  ASSERT_TRUE(ItemStallForm && MoneyMenu);

  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 71\n4 key 17 up\n5 move 700 560\n", nullptr,
      [] { return MoneyMenu->Visible; }, 30));
  ASSERT_TRUE(Run(
      ClickAt(Centre(*MoneyMenu->ItemStallButton)), nullptr, [] { return ItemStallForm->Visible; },
      30));
  // The apples onto line 1, the stones onto line 2.
  ASSERT_TRUE(Run(
      ClickAt(Centre(*ItemStallForm->Icons[Scene::kOwnAppleSlot])), nullptr,
      [] { return ItemStallForm->Selling[1].Icon->ItemId == Scene::kApple; }, 30));
  ASSERT_TRUE(Run(
      ClickAt(Centre(*ItemStallForm->Icons[Scene::kOwnStoneSlot])), nullptr,
      [] { return ItemStallForm->Selling[2].Icon->ItemId == Scene::kBlueStone; }, 30))
      << "told: " << (TimedMsgBox ? TimedMsgBox->Text : "") << " at "
      << Centre(*ItemStallForm->Icons[Scene::kOwnStoneSlot]) << " line 1 "
      << ItemStallForm->Selling[1].Icon->ItemId << " line 2 "
      << ItemStallForm->Selling[2].Icon->ItemId;
  ASSERT_TRUE(TypePrice(*ItemStallForm->Selling[1].Price, kApplePrice));
  ASSERT_TRUE(TypePrice(*ItemStallForm->Selling[2].Price, kStonePrice));
  const std::string name = ItemStallForm->NameEditor->Text;
  ASSERT_TRUE(Run(
      ClickAt(Centre(*ItemStallForm->OkButton)), nullptr,
      [server] {
        return LocalPlayer->ItemStallOpen != 0 && !ItemStallForm->Visible &&
               Requests(*server, 23, 28).size() == 1;
      },
      60))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 23, 30),
            Bodies{fixtures::OpenItemStallRequest(name, 1,
                                                  {{Scene::kOwnAppleSlot, kApplePrice, 1, 0},
                                                   {Scene::kOwnStoneSlot, kStonePrice, 1, 0}})});
  EXPECT_EQ(Requests(*server, 23, 28), Bodies{std::string("\x17\x1c", 2)});
  EXPECT_TRUE(Requests(*server, 23, 29).empty());
  ASSERT_TRUE(Run(
      "", nullptr, [] { return ChatHolds("Sold Apple 2pcs"); }, 60));
  // The chat log draws the sale with its words apart.
  ASSERT_TRUE(Run(
      "", nullptr, [] { return true; }, 3));
  EXPECT_EQ(
      e2e::FindDrawnText(ShownFrame(), TalkMsgForm->ChatList->AbsoluteRect(), "Sold Apple 2pcs"),
      "");
  EXPECT_EQ(ItemStallForm->SoldTotal, int32_t(kApplePrice * Scene::kSoldPieces));
  EXPECT_EQ(LocalPlayer->StallName, name.substr(0, 13));

  // The sale's price is in the gold the status bar shows, and the stall
  // window, opened again from the business menu, shows the apples left on
  // its line and in the bag beside it.
  const std::string gold =
      std::to_string(fixtures::ListFigures::Gold + kApplePrice * Scene::kSoldPieces);
  EXPECT_TRUE(Run(
      "", nullptr, [this, &gold] { return e2e::ShownStatusBar(ShownFrame()).Gold == gold; }, 60))
      << "shown " << e2e::ShownStatusBar(ShownFrame()).Gold;
  if (!MoneyMenu->Visible) {
    ASSERT_TRUE(Run(
        "2 key 17 down\n3 key 71\n4 key 17 up\n5 move 700 560\n", nullptr,
        [] { return MoneyMenu->Visible; }, 30));
  }
  ASSERT_TRUE(Run(
      ClickAt(Centre(*MoneyMenu->ItemStallButton)), nullptr, [] { return ItemStallForm->Visible; },
      30));
  const std::string left = std::to_string(Scene::kOwnApples - Scene::kSoldPieces);
  EXPECT_TRUE(Run(
      "", nullptr,
      [this, &left] {
        const std::vector<uint16_t> frame = ShownFrame();
        return e2e::ShownItemCount(frame, *ItemStallForm->Selling[1].Icon) == left &&
               e2e::ShownItemCount(frame, *ItemStallForm->Icons[Scene::kOwnAppleSlot]) == left;
      },
      30))
      << "held " << int(LocalPlayer->Inventory[Scene::kOwnAppleSlot].Count) << ", line "
      << e2e::ShownItemCount(ShownFrame(), *ItemStallForm->Selling[1].Icon) << ", bag "
      << e2e::ShownItemCount(ShownFrame(), *ItemStallForm->Icons[Scene::kOwnAppleSlot]);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eStall, BuyFromBensItemAndPartnerStallsByHand) {
  const ServerChoice choice("", true, {.Stall = true});
  fixtures::FakeGameServer* server = EnterStallWorld(choice);
  if (!server) return;
  const fixtures::DemoWorld world = fixtures::StallWorld();
  ASSERT_TRUE(BuyItemStallForm && BuyPetSallForm);
  ASSERT_TRUE(Run("", nullptr, [&world] {
    const TPlayers* ben = Ben(world);
    return ben && ben->ItemStallOpen != 0;
  }));
  ASSERT_TRUE(WaitForViewAtRest());
  ASSERT_TRUE(Run(
      "", nullptr, [] { return true; }, 3));
  // The sign with his stall's name stands over him.
  {
    const TPlayers& ben = *Ben(world);
    ASSERT_TRUE(ben.StallSign);
    const TRect sign = ben.StallSign->AbsoluteRect();
    const int32_t left = std::max(0, sign.Left - 20), top = std::max(0, sign.Top - 20);
    const int32_t w = 160, h = 120;
    EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/stall_sign.png",
                                    ScreenPixels(left, top, w, h), w, h),
              "");
  }

  // --- His item stall ---
  ASSERT_TRUE(DoubleClickBensSign(world))
      << "sign " << (Ben(world) && Ben(world)->StallSign ? Centre(*Ben(world)->StallSign) : "-");
  ASSERT_TRUE(Run(
      "", nullptr, [] { return BuyItemStallForm->Visible; }, 60))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 23, 32), Bodies{fixtures::StallViewRequest(32, world.OtherId)});
  ASSERT_TRUE(Run(
      "", nullptr, [] { return true; }, 3));
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/stall_buy_window.png", PixelsOf(*BuyItemStallForm),
                            BuyItemStallForm->Width, BuyItemStallForm->Height),
      "");
  // The sword once, the apples twice: two basket slots.
  const TRect list = BuyItemStallForm->GoodsList->AbsoluteRect();
  const auto line = [&list](int32_t i) {
    return PointText(list.Left + 100, list.Top + 59 * i + 28);
  };
  ASSERT_TRUE(Run(
      ClickAt(line(0)), nullptr,
      [] { return BuyItemStallForm->Basket[1]->ItemId == Scene::kSword; }, 30));
  for (int32_t count = 1; count <= 2; ++count)
    ASSERT_TRUE(Run(
        ClickAt(line(1)), nullptr, [count] { return BuyItemStallForm->Basket[2]->Count == count; },
        30));
  ASSERT_TRUE(Run(
      ClickAt(Centre(*BuyItemStallForm->OkButton)), nullptr,
      [] { return !BuyItemStallForm->Visible; }, 30));
  const std::vector<fixtures::StallGoods> goods = fixtures::BenGoods();
  EXPECT_EQ(Requests(*server, 23, 33),
            Bodies{fixtures::StallPurchaseRequest(
                world.OtherId, {{goods[0].Slot, 1, Scene::kSword, goods[0].Tag},
                                {goods[1].Slot, 2, Scene::kApple, goods[1].Tag}})});
  // The server closes his item stall and opens his partner stall.
  ASSERT_TRUE(Run(
      "", nullptr,
      [&world] {
        const TPlayers* ben = Ben(world);
        return ben && ben->ItemStallOpen == 0 && ben->PetStallOpen != 0 &&
               LocalPlayer->Inventory[11].ItemId == Scene::kSword;
      },
      60))
      << e2e::FirstFailure(*server);

  // --- His partner stall ---
  ASSERT_TRUE(DoubleClickBensSign(world));
  ASSERT_TRUE(Run(
      "", nullptr, [] { return BuyPetSallForm->Visible && BuyPetSallForm->PartnerCount == 2; }, 60))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 23, 62), Bodies{fixtures::StallViewRequest(62, world.OtherId)});
  const TRect panel = TZi_BuyPetSallForm::PanelClickRect(1);
  const std::string onLulu =
      PointText(BuyPetSallForm->Left + panel.Left + 60, BuyPetSallForm->Top + panel.Top + 60);
  // The pointer on Lulu's figure (her drawn pixels): her tip names her and
  // shows her figures.
  bool onFigure = false;
  for (int32_t dy = 100; dy <= 150 && !onFigure; dy += 10)
    for (int32_t dx = 76; dx <= 100 && !onFigure; dx += 6) {
      const std::string p =
          PointText(BuyPetSallForm->Left + panel.Left + dx, BuyPetSallForm->Top + panel.Top + dy);
      int32_t frames = 0;
      ASSERT_TRUE(Run("1 move " + p + "\n", nullptr, [&frames] { return ++frames >= 2; }));
      onFigure = BuyPetSallForm->Slots[1]->MouseOver != 0;
    }
  ASSERT_TRUE(onFigure) << "no point of Lulu's figure took the pointer";
  ASSERT_TRUE(Run("", nullptr, [] { return true; }));
  for (const char* shown : {"[Lulu]", "LV: 4", "HP: 70", "Friend60", "AGI:14"})
    EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), TRect{0, 0, 800, 600}, shown), "") << shown;
  ASSERT_TRUE(Run(
      ClickAt(onLulu), nullptr, [] { return BuyPetSallForm->Slots[1]->Selected; }, 30));
  ASSERT_TRUE(Run(
      ClickAt(Centre(*BuyPetSallForm->BuyButton)), nullptr, [] { return !BuyPetSallForm->Visible; },
      30));
  const std::vector<fixtures::StallPartner> partners = fixtures::BenPartners();
  EXPECT_EQ(
      Requests(*server, 23, 63),
      Bodies{fixtures::BodyWriter(23, 63).u32(world.OtherId).u8(partners[0].SourceSlot).take()});
  ASSERT_TRUE(Run(
      "", nullptr,
      [] {
        for (uint8_t slot = 1; slot <= 10; ++slot)
          if (PartnerIn(slot) == Scene::kLulu) return true;
        return false;
      },
      60))
      << e2e::FirstFailure(*server);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// The demo server's own-stall rules, played by requests written straight to
// the connection: the opening is answered by the stall and a sale, a new
// name by the rename, the stop by the close.
TEST_F(E2eStall, TheDemoServerAnswersTheOwnStallRequests) {
  const ServerChoice choice("", true, {.Stall = true});
  fixtures::FakeGameServer* server = EnterStallWorld(choice);
  if (!server) return;
  ASSERT_TRUE(net::Wk_AddSedQueue(
      fixtures::OpenItemStallRequest("Fruit", 3, {{Scene::kOwnStoneSlot, 40, 2, 0}})));
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->ItemStallOpen != 0 &&
           LocalPlayer->Inventory[Scene::kOwnStoneSlot].StallMarked;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(LocalPlayer->StallName, "Fruit");
  EXPECT_EQ(LocalPlayer->StallStyle, 3);
  ASSERT_TRUE(Pump([] { return ChatHolds("Sold Blue Stone 2pcs"); })) << e2e::FirstFailure(*server);

  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::BodyWriter(23, 57).pstr("Fresh Fruit").take()));
  ASSERT_TRUE(Pump([] { return Told("Name changed"); })) << e2e::FirstFailure(*server);
  EXPECT_EQ(LocalPlayer->StallName, "Fresh Fruit");

  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::BodyWriter(23, 31).take()));
  ASSERT_TRUE(Pump([] { return LocalPlayer->ItemStallOpen == 0; })) << e2e::FirstFailure(*server);
  EXPECT_FALSE(LocalPlayer->Inventory[Scene::kOwnStoneSlot].StallMarked);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
