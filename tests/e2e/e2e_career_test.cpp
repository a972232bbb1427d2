// The client as the program builds it, headless, against the demo server of
// --demo-career, by hand: the word "job" said in the chat brings the
// server's 79/1 and the job-change window with its four higher-job figures;
// a click on the Wizard's cell and OK ask, OK in the question sends 79/1
// once and the server's 79/3 answers. "rename" opens the rename window; the
// name typed and confirmed goes out as 10/3 (the card's slot, the name) and
// 10/4 closes the window. "news" fills the bulletin, which the map frame's
// button opens. "robot" asks about the transformation; yes sends 23/160
// with 3 and the rice ball appears on the timed-effect bar; its click
// switches the transformation off (23/160 with 2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/pets/bulletin_form.h"
#include "features/pets/career_form.h"
#include "features/pets/change_role_name.h"
#include "features/pets/time_effect_status.h"
#include "features/travel/map_frame.h"
#include "fixtures/demo_career.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_career.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::CareerScene;
using e2e::Centre;

class E2eCareer : public e2e::InputClientFixture {
 protected:
  bool Say(std::string_view word) {
    if (!InputBar || !InputBar->TextBox) return false;
    return Run(
        "2 click " + Centre(*InputBar->TextBox) + "\n3 text " + std::string(word) + "\n4 key 13\n",
        nullptr, [] { return true; });
  }
  bool ClickOk() {
    return Run(e2e::ClickAt(Centre(*MsgBox->OkButton)), nullptr, [] { return !MsgBox->Visible; });
  }
};

TEST_F(E2eCareer, TheJobRenameBulletinAndTransformationArePlayedByHand) {
  const ServerChoice choice("", true, {.Career = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;

  // The job-change window by the server's 79/1.
  ASSERT_TRUE(Say(Scene::kJobWord));
  ASSERT_TRUE(Pump([] { return CareerForm && CareerForm->Visible; })) << e2e::FirstFailure(*demo);
  TCareerForm& career = *CareerForm;
  EXPECT_EQ(career.Cells[3]->Job, 9);
  const TPoint at = career.AbsolutePos();
  const TPoint cell = TCareerForm::kCellAt[3];
  const std::string wizard =
      std::to_string(at.X + cell.X + 60) + " " + std::to_string(at.Y + cell.Y + 50);
  const std::string near =
      std::to_string(at.X + cell.X + 58) + " " + std::to_string(at.Y + cell.Y + 48);
  // The pointer comes over the cell (its name shows), then clicks it.
  ASSERT_TRUE(Run("2 move " + near + "\n3 move " + wizard + "\n4 click " + wizard + "\n", nullptr,
                  [&] { return career.SelectedCell == 3; }));
  EXPECT_EQ(career.HoveredCell, 3);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(career.SelectedJob, 9);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/career_job.png", ShownFrame(), 800, 600), "");
  ASSERT_TRUE(Run(e2e::ClickAt(Centre(*career.OkButton)), nullptr,
                  [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }));
  EXPECT_NE(MsgBox->Text.find("Want to switch to Wizard"), std::string::npos);
  ASSERT_TRUE(ClickOk());
  ASSERT_TRUE(Pump([&] { return !career.Visible && !e2e::Requests(*demo, 79, 1).empty(); }));
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(e2e::Requests(*demo, 79, 1), std::vector<std::string>{e2e::B({79, 1, 9})});

  // Rename: typed, confirmed and sent as it was typed.
  ASSERT_TRUE(Say(Scene::kRenameWord));
  ASSERT_TRUE(Pump([] { return ChangeRoleName && ChangeRoleName->Visible; }));
  TChangeRoleName& rename = *ChangeRoleName;
  ASSERT_TRUE(Run("2 click " + Centre(*rename.NewName) + "\n3 text Annie\n", nullptr,
                  [&] { return rename.NewName->Text == "Annie"; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/career_rename.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run(e2e::ClickAt(Centre(*rename.OkButton)), nullptr,
                  [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }));
  EXPECT_EQ(MsgBox->Text, "Change name to #RAnnie/#R ?");
  ASSERT_TRUE(ClickOk());
  ASSERT_TRUE(Pump([&] { return !rename.Visible; })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 10, 3),
            std::vector<std::string>{e2e::B({10, 3, 0, 0, 0, 0, 'A', 'n', 'n', 'i', 'e'})});
  EXPECT_TRUE(rename.Done);

  // The bulletin arrives while hidden and shows on the frame's button.
  ASSERT_TRUE(Say(Scene::kNewsWord));
  ASSERT_TRUE(Pump([] { return BulletinForm && BulletinForm->Memo->LineCount >= 3; }));
  EXPECT_FALSE(BulletinForm->Visible);
  ASSERT_TRUE(MainMapFrame && MainMapFrame->BulletinBtn);
  ASSERT_TRUE(Run(e2e::ClickAt(Centre(*MainMapFrame->BulletinBtn)), nullptr,
                  [] { return BulletinForm->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(Centre(*BulletinForm->CloseButton)), nullptr,
                  [] { return !BulletinForm->Visible; }));

  // The transformation: asked, used, shown on the bar and switched off.
  ASSERT_TRUE(Say(Scene::kRobotWord));
  ASSERT_TRUE(Pump([] { return MsgBox->Visible && MsgBox->OkButton->Visible; }));
  EXPECT_EQ(MsgBox->Text, "Transform Time: 2hr5min, use it?");
  ASSERT_TRUE(ClickOk());
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->RiceBallState == 1 && LocalPlayer->TransformNpcId != 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 160), std::vector<std::string>{e2e::B({23, 160, 3})});
  ASSERT_TRUE(Pump([] { return TimeEffectStatusForm->SlotOf(26) != 0; }));
  const TTimeEffectIcon& rice =
      *TimeEffectStatusForm->Icons[size_t(TimeEffectStatusForm->SlotOf(26))];
  ASSERT_TRUE(Run(e2e::ClickAt(Centre(rice)), nullptr, [] {
    return LocalPlayer->RiceBallState == 2;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 160),
            (std::vector<std::string>{e2e::B({23, 160, 3}), e2e::B({23, 160, 2})}));
  EXPECT_EQ(LocalPlayer->TransformNpcId, 0);

  // The Robot Suit from the bag: with the transformation paused, its use
  // asks first; OK sends the item's use and she transforms again.
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; }, 20));
  const TWk_EquipImage& suit = *EquipForm->Icons[Scene::kSuitSlot];
  ASSERT_EQ(suit.ItemId, fixtures::kSampleTransformItem);
  ASSERT_TRUE(Run("2 move " + Centre(suit) + "\n3 dblclick " + Centre(suit) + "\n5 move 790 590\n",
                  nullptr, [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }));
  EXPECT_EQ(MsgBox->Text, "Using will start transform timer");
  ASSERT_TRUE(ClickOk());
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->RiceBallState == 1 && LocalPlayer->TransformNpcId != 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 160).back(), e2e::B({23, 160, 1, Scene::kSuitSlot}));
  EXPECT_EQ(EquipForm->RequestSlot, Scene::kSuitSlot);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The demo's rules by requests.
TEST_F(E2eCareer, TheDemoRulesAnswerTheWordsAndTheRequests) {
  const ServerChoice choice("", true, {.Career = true});
  fixtures::FakeGameServer* server = EnterDemoWorldUntil(
      choice.Demo(), [] { return LocalPlayer != nullptr; }, "the world");
  if (!server) return;
  Settle(*server);
  using fixtures::BodyWriter;
  const fixtures::DemoWorld world = fixtures::CareerWorld();
  const struct {
    const char* What;
    std::string Request;
    std::vector<std::string> Answers;
  } cases[] = {
      {"job", fixtures::CareerWord(Scene::kJobWord), {BodyWriter(79, 1).take()}},
      {"a higher job", e2e::B({79, 1, 8}), {e2e::B({79, 3, 1, 0, 8})}},
      {"a first job", e2e::B({79, 1, 2}), {}},
      {"rename", fixtures::CareerWord(Scene::kRenameWord), {e2e::B({23, 179, 1})}},
      {"a name", e2e::B({10, 3, 0, 0, 0, 0, 'B', 'o'}), {e2e::B({10, 4, 0})}},
      {"no name", e2e::B({10, 3, 0, 0, 0, 0}), {e2e::B({10, 4, 2})}},
      {"robot", fixtures::CareerWord(Scene::kRobotWord), {e2e::B({23, 107, 2, 125, 0})}},
      {"a cut toggle", e2e::B({23, 160}), {}},
      {"another word", fixtures::CareerWord("hello"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ExpectAnswers(*server, c.Request, c.Answers);
  }
  EXPECT_EQ(fixtures::CareerTransformAnswers(world, e2e::B({23, 160, 5})),
            std::vector<std::string>{e2e::B({23, 107, 3, 4})});
  // The suit's use (with its slot) transforms as the question's yes does.
  EXPECT_EQ(fixtures::CareerTransformAnswers(world, e2e::B({23, 160, 1, Scene::kSuitSlot})),
            fixtures::CareerTransformAnswers(world, e2e::B({23, 160, 3})));
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
