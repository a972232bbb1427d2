// The client as the program builds it, headless, against the scripted
// server, balancing the bottle stores: Ann's bag holds both bottles and the
// transfusion kit, and the world entry tells the stores (23/174). Ctrl+I
// opens the bag and a double click on the kit opens the balance window,
// which shows both stores; 5 typed into the SP amount shows a gain of 2,
// and the HP button sends the transfusion (23/169, marked as opened by the
// item). The server's stores come back and the window shows them.
// The lucky star: the calendar holds the running lottery, so its flashing
// button opens the entry page; Join, Capricorn (10), grade 2 and OK place
// the bet (94/4), which the server confirms (102/2): the bet icon stands
// beside the small map. Its click asks for the bet (94/5); the answer (102/4)
// offers change or cancel, and the cancel, confirmed, sends 94/6. The demo
// server plays the same steps (--demo-service-panels).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/travel/map_frame.h"
#include "fixtures/demo_rules.h"
#include "fixtures/demo_service_panels.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "panels/balance_form.h"
#include "panels/lucky_star_forms.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/service_panels_session.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::ServicePanelsScene;
using e2e::Centre;

// Five SP points to the HP store, from the window the kit opened.
const std::string kTransfusion = e2e::B({23, 169, 1, 5, 0, 0, 0, 1});
const std::string kPlaceBet = e2e::B({94, 4, 10, 2});
const std::string kAskBet = e2e::B({94, 5});
const std::string kCancelBet = e2e::B({94, 6});

bool BagIn() {
  return LocalPlayer && LocalPlayer->Inventory[Scene::kKitSlot].ItemId == Scene::kKit &&
         LocalPlayer->HpBottleStore == int32_t(Scene::kHpStore);
}

class E2eServicePanels : public e2e::ServicePanelsFixture {
 protected:
  E2eServicePanels() { platform::SetRng(&rng_); }
  ~E2eServicePanels() override { platform::SetRng(nullptr); }

  // The figures the window writes in its wells, white on the well.
  bool Shows(const TFq_Editor* field, const std::string& text) {
    const TRect r = field->AbsoluteRect();
    return e2e::TextShown(ShownFrame(), TRect{r.Left, r.Top - 2, r.Right, r.Bottom}, text,
                          0xFFFFFF);
  }

  void PlayTheBalance(fixtures::FakeGameServer& server, bool golden) {
    ASSERT_TRUE(Pump(BagIn)) << e2e::FirstFailure(server);
    OpenTheBag();
    if (HasFatalFailure()) return;
    const std::string kit = Centre(*EquipForm->Icons[Scene::kKitSlot]);
    ASSERT_TRUE(Run("2 move " + kit + "\n3 dblclick " + kit + "\n5 move 700 560\n", nullptr, [] {
      return BalanceForm && BalanceForm->Visible;
    })) << e2e::FirstFailure(server);
    EXPECT_TRUE(BalanceForm->OpenedByItem);
    for (int i = 0; i < 3; ++i)
      Frame();
    EXPECT_TRUE(Shows(BalanceForm->HpStoreEditor, "1000"));
    EXPECT_TRUE(Shows(BalanceForm->SpStoreEditor, "600"));
    if (golden) {
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/service_panels_balance.png", ShownFrame(),
                                      800, 600),
                "");
    }

    // 5 typed after the amount's 0 (an emptied amount becomes 0 again at
    // once): half of it would reach the HP store.
    ASSERT_TRUE(Run("2 click " + Centre(*BalanceForm->SpAmountEditor) + "\n4 key 35\n5 text 5\n",
                    nullptr, [] { return BalanceForm->SpAmountEditor->Text == "05"; }))
        << BalanceForm->SpAmountEditor->Text;
    Frame();
    EXPECT_TRUE(Shows(BalanceForm->HpGainEditor, "2"));
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*BalanceForm->ToHpButton)), nullptr, [] {
      return LocalPlayer->HpBottleStore == int32_t(Scene::kHpStore + 2);
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 23, 169), std::vector<std::string>{kTransfusion});
    EXPECT_EQ(LocalPlayer->SpBottleStore, int32_t(Scene::kSpStore - 5));
    for (int i = 0; i < 3; ++i)
      Frame();
    EXPECT_TRUE(Shows(BalanceForm->HpStoreEditor, "1002"));
    EXPECT_TRUE(Shows(BalanceForm->SpStoreEditor, "595"));
    if (golden) {
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/service_panels_transfused.png",
                                      ShownFrame(), 800, 600),
                "");
    }
  }

  void PlayTheLuckyStar(fixtures::FakeGameServer& server, bool golden) {
    // The balance window and the bag put away.
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*BalanceForm->CloseButton)), nullptr,
                    [] { return !BalanceForm->Visible; }));
    ASSERT_TRUE(Run(
        "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 560\n", nullptr,
        [] { return !EquipForm->Visible; }, 20));
    ASSERT_TRUE(MainMapFrame && MainMapFrame->ActivityBtn);
    ASSERT_TRUE(Run("", nullptr, [] { return MainMapFrame->ActivityBtn->Animating; }))
        << "the running lottery flashes the calendar's button";
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*MainMapFrame->ActivityBtn)), nullptr, [] {
      return LuckyStarInfo && LuckyStarInfo->Visible;
    })) << e2e::FirstFailure(server);
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*LuckyStarInfo->JoinButton)), nullptr,
                    [] { return LuckyStarBet->Visible; }));
    EXPECT_FALSE(LuckyStarInfo->Visible);
    EXPECT_TRUE(LuckyStarBet->GradeButtons[2]->Visible);
    EXPECT_FALSE(LuckyStarBet->GradeButtons[3]->Visible) << "level 41 opens two grades";
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*LuckyStarBet->StarButtons[10])), nullptr,
                    [] { return LuckyStarBet->ChosenConstellation == 10; }));
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*LuckyStarBet->GradeButtons[2])), nullptr,
                    [] { return LuckyStarBet->ChosenGrade == 2; }));
    Frame();
    const TPoint form = LuckyStarBet->AbsolutePos();
    EXPECT_TRUE(e2e::TextShown(ShownFrame(),
                               TRect{form.X + 120, form.Y + 320, form.X + 160, form.Y + 345}, "10",
                               0x00FFFF))
        << "grade 2 costs 10 gold";
    if (golden) {
      EXPECT_EQ(
          fixtures::CheckGolden("tests/e2e/golden/service_panels_bet.png", ShownFrame(), 800, 600),
          "");
    }
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*LuckyStarBet->OkButton)), nullptr, [] {
      return LocalPlayer->BetConstellation == 10;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 94, 4), std::vector<std::string>{kPlaceBet});
    EXPECT_FALSE(LuckyStarBet->Visible);
    EXPECT_EQ(LocalPlayer->BetRatio, Scene::kRatio);

    // The bet icon beside the small map asks for the bet, once the bet's
    // summary has gone.
    ASSERT_TRUE(Run("", nullptr, [] {
      return LuckyStarBetInfo->Width == 40 && !(TimedMsgBox && TimedMsgBox->Visible);
    }));
    const std::string icon =
        e2e::PointText(LuckyStarBetInfo->Left + 20, LuckyStarBetInfo->Top + 20);
    ASSERT_TRUE(Run(e2e::ClickAt(icon), nullptr, [] { return MsgBox4 && MsgBox4->Visible; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 94, 5), std::vector<std::string>{kAskBet});
    EXPECT_EQ(MsgBox4->Text, "Zodiac sign:Caprico  Ratio:3   Draw time:20:00   Gained ratio:0");
    // The box lays its buttons out as it opens.
    for (int i = 0; i < 3; ++i)
      Frame();
    if (golden) {
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/service_panels_bet_info.png", ShownFrame(),
                                      800, 600),
                "");
    }
    // Cancel the bet, and confirm.
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*MsgBox4->CloseButton)), nullptr,
                    [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }));

    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*MsgBox->OkButton)), nullptr, [] {
      return LocalPlayer->BetConstellation == 0;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 94, 6), std::vector<std::string>{kCancelBet});
  }

  // The balance, then the lottery.
  void PlayTheRoad(Server& server, bool golden) {
    PlayTheBalance(server, golden);
    if (HasFatalFailure()) return;
    PlayTheLuckyStar(server, golden);
  }

  platform::ScriptedRng rng_;
};

TEST_F(E2eServicePanels, TheKitOpensTheBalanceAndATransfusionMovesHalf) {
  PlayScripted(
      [](Server& server) {
        server.ExpectBody(kTransfusion)
            .Send(fixtures::BottleStoresBody(Scene::kHpStore + 2, Scene::kSpStore - 5))
            .ExpectBody(kPlaceBet)
            .Send(fixtures::BetPlacedBody(kPlaceBet))
            .ExpectBody(kAskBet)
            .Send(fixtures::BodyWriter(102, 4).u8(Scene::kGainedRatio).take())
            .ExpectBody(kCancelBet)
            .Send(fixtures::BodyWriter(102, 3).take());
      },
      [this](Server& server, bool golden) { PlayTheRoad(server, golden); });
}

// The demo server of --demo-service-panels played by the same requests.
TEST_F(E2eServicePanels, TheDemoServerPlaysTheBalanceByRequests) {
  PlayDemo([this](Server& server, bool golden) { PlayTheRoad(server, golden); },
           // More than the store holds changes nothing.
           [this](Server& demo) {
             ExpectAnswers(demo, e2e::B({23, 169, 2, 0xFF, 0xFF, 0, 0, 0}),
                           {fixtures::BottleStoresBody(Scene::kHpStore + 2, Scene::kSpStore - 5)});
           });
}

}  // namespace
