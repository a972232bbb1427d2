// The client as the program builds it, headless, against the demo server of
// --demo-partner-potential. By hand: Ctrl+I opens the status window, its
// forging menu the potential button, which opens the potential window on
// Ann; a click on Mira's row shows her ring and stats, Strengthen spends a
// stone on her (23/131) and the server's answer (23/238) lights one more
// mark. "upgrade" typed in the chat has the server open the upgrade window
// (44/2) on Mira beside the courier she would become; OK sends her slot
// (44/1) and the answer shows "Reborn!". "pray" typed brings the prayer
// question on Rex (66/21, 66/22); choosing him plays the light over the
// elder and sends its end (66/23); Agree in the server's cut-scene question
// sends the revival (66/24) with the rose petal in the bag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/light.h"
#include "app/demo_server_start.h"
#include "features/pets/npc_upgrade_form.h"
#include "features/pets/potential_form.h"
#include "features/pets/reborn_form.h"
#include "fixtures/demo_partner_potential.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/partner_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/img_list_item.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "items/equip_form.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::PartnerPotentialScene;
using fixtures::BodyWriter;

const std::string kTryOnMira = e2e::B({23, 131, Scene::kStoneSlot, Scene::kMiraSlot});
const std::string kUpgradeMira = e2e::B({44, 1, Scene::kMiraSlot});
const std::string kPrayedForRex = e2e::B(
    {66, 23, fixtures::PartnerScene::kCourierId & 0xFF, fixtures::PartnerScene::kCourierId >> 8});
const std::string kReviveRex = e2e::B(
    {66, 24, fixtures::PartnerScene::kCourierId & 0xFF, fixtures::PartnerScene::kCourierId >> 8});

TFq_TalkMsgFormPlus* ChoiceBoxShown() {
  for (TFq_TalkMsgFormPlus* box : {MsgBox4, MsgBox})
    if (box && box->Visible && box->ChoiceList && box->ChoiceList->Visible &&
        box->ChoiceList->Count() > 0)
      return box;
  return nullptr;
}

class E2ePartnerPotential : public e2e::InputClientFixture {
 protected:
  // The demo world entered with the bag and both partners in and the
  // status window open; nullptr on failure.
  fixtures::FakeGameServer* EnterDemo(const ServerChoice& choice) {
    fixtures::FakeGameServer* demo = EnterDemoWorldUntil(
        choice.Demo(),
        [] {
          return LocalPlayer && LocalPlayer->PetCount == 2 &&
                 LocalPlayer->Inventory[Scene::kStoneSlot].ItemId != 0;
        },
        "the bag and the partners");
    if (!demo) return nullptr;
    if (!Run(
            "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; },
            20)) {
      ADD_FAILURE() << "the status window did not open";
      return nullptr;
    }
    return demo;
  }

  void Say(const std::string& word) {
    ASSERT_TRUE(Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " + word +
                        "\n4 key 13\n5 move 790 590\n",
                    nullptr, [] { return true; }));
  }

  void Golden(const char* name) {
    for (int i = 0; i < 3; ++i)
      Frame();
    EXPECT_EQ(
        fixtures::CheckGolden(std::string("tests/e2e/golden/") + name, ShownFrame(), 800, 600), "");
  }
};

TEST_F(E2ePartnerPotential, TheStatusWindowsPotentialButtonRaisesMira) {
  // The flames start at random frames: fixed ones for the picture.
  platform::ScriptedRng flames({4, 7, 1, 10});
  platform::SetRng(&flames);
  struct RngBack {
    ~RngBack() { platform::SetRng(nullptr); }
  } back;
  const ServerChoice choice("", true, {.PartnerPotential = true});
  fixtures::FakeGameServer* demo = EnterDemo(choice);
  if (!demo) return;
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EquipForm->ForgeMenuButton)), nullptr,
                  [] { return EquipForm->PotentialButton->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EquipForm->PotentialButton)), nullptr,
                  [] { return PotentialForm && PotentialForm->Visible; }));
  TPotentialForm& form = *PotentialForm;
  EXPECT_EQ(form.SelectedRow, 0);
  EXPECT_EQ(form.RowList->Count(), 3);  // Ann, Mira and Rex on page 1
  // Mira's row: the second line of the list.
  const TPoint list = form.RowList->AbsolutePos();
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(list.X + 120, list.Y + 33 + 16)), nullptr,
                  [&] { return form.SelectedRow == 1; }));
  EXPECT_EQ(form.DisplayedLevel, Scene::kMiraPotential);
  EXPECT_EQ(form.StatValues[0], 23 - 2);  // STR less the bonus of level 2
  EXPECT_EQ(form.ToolCount(2), Scene::kStones);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*form.StrengthenButton)), nullptr, [&] {
    return form.DisplayedLevel == Scene::kMiraPotential + 1;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 131), std::vector<std::string>{kTryOnMira});
  EXPECT_EQ(LocalPlayer->Pets[Scene::kMiraSlot]->Potential, Scene::kMiraPotential + 1);
  // The new mark's flame starts again from its first picture.
  EXPECT_LT(form.Flames[Scene::kMiraPotential + 1], 3);
  // Each drawn frame moves the flames on, and how many frames the answer
  // took varies from run to run: fixed ones for the picture.
  for (size_t k = 0; k < form.Flames.size(); ++k)
    form.Flames[k] = uint8_t(k % 12);
  Golden("partner_potential_raised.png");
  ASSERT_TRUE(
      Run(e2e::ClickAt(e2e::Centre(*form.LeaveButton)), nullptr, [&] { return !form.Visible; }));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2ePartnerPotential, TheUpgradeWindowSendsTheShownPartner) {
  const ServerChoice choice("", true, {.PartnerPotential = true});
  fixtures::FakeGameServer* demo = EnterDemo(choice);
  if (!demo) return;
  Say(Scene::kUpgradeWord);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("", nullptr, [] { return NPCUpgradeForm && NPCUpgradeForm->Visible; }))
      << e2e::FirstFailure(*demo);
  TFq_NPCUpgradeForm& form = *NPCUpgradeForm;
  ASSERT_EQ(form.Candidates.size(), 1u);
  EXPECT_EQ(form.Figures[1]->CharId, fixtures::PartnerScene::kCourierId);
  Golden("partner_upgrade_window.png");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*form.OkButton)), nullptr, [] {
    return TimedMsgBox && TimedMsgBox->Visible && TimedMsgBox->Text == "Reborn!";
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 44, 1), std::vector<std::string>{kUpgradeMira});
  EXPECT_FALSE(form.Visible);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2ePartnerPotential, APrayerForRexPlaysTheLightAndRevivesHim) {
  const ServerChoice choice("", true, {.PartnerPotential = true});
  fixtures::FakeGameServer* demo = EnterDemo(choice);
  if (!demo) return;
  Say(Scene::kPrayWord);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("", nullptr, [] { return ChoiceBoxShown() != nullptr; }))
      << e2e::FirstFailure(*demo);
  EXPECT_TRUE(RebornForm->Visible);
  Golden("partner_revival_prayer.png");
  const auto clickLine = [this](int32_t line) {
    const TFq_SelectText& choices = *ChoiceBoxShown()->ChoiceList;
    const TPoint at = choices.AbsolutePos();
    return e2e::ClickAt(e2e::PointText(
        at.X + 40,
        at.Y + line * (choices.LineHeight + choices.LineSpacing) + choices.LineHeight / 2));
  };
  ASSERT_TRUE(Run(clickLine(0), nullptr, [] { return RebornForm->Stage == 2; }))
      << e2e::FirstFailure(*demo);
  // The light rises over the elder from the sample's frames (64 x 120),
  // then its end goes out once.
  ASSERT_TRUE(Run("", nullptr,
                  [] { return RebornForm->Stage != 2 || RebornForm->Light->PictureIndex >= 0; }));
  EXPECT_GE(RebornForm->Light->PictureIndex, 0);
  EXPECT_EQ(RebornForm->Light->BoxWidth, 64);
  EXPECT_EQ(RebornForm->Light->BoxHeight, 120);
  ASSERT_TRUE(Run(
      "", nullptr, [] { return RebornForm->Stage == 3 && ChoiceBoxShown() != nullptr; }, 200))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 66, 23), std::vector<std::string>{kPrayedForRex});
  ASSERT_TRUE(Run(clickLine(0), nullptr, [&] { return !e2e::Requests(*demo, 66, 24).empty(); }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 66, 24), std::vector<std::string>{kReviveRex});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The demo server's rules played by requests.
TEST_F(E2ePartnerPotential, TheDemoServerPlaysTheTriesByRequests) {
  const ServerChoice choice("", true, {.PartnerPotential = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("", nullptr, [] { return LocalPlayer && LocalPlayer->PetCount == 2; }))
      << e2e::FirstFailure(*demo);
  ExpectAnswers(*demo, kTryOnMira, {BodyWriter(23, 238).u8(1).u8(1).u8(3).take()});
  ExpectAnswers(*demo, kTryOnMira, {BodyWriter(23, 238).u8(1).u8(1).u8(4).take()});
  // The top reached: the level stays, a failure.
  ExpectAnswers(*demo, kTryOnMira, {BodyWriter(23, 238).u8(1).u8(1).u8(4).take()});
  EXPECT_EQ(LocalPlayer->Pets[Scene::kMiraSlot]->Potential, Scene::kTopPotential);
  ExpectAnswers(*demo, kUpgradeMira, {BodyWriter(44, 1).u8(0).take()});
  ExpectAnswers(*demo, BodyWriter(2, 2).bytes(Scene::kUpgradeWord).take(),
                {BodyWriter(44, 2).take()});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
