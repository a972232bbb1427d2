// The client as the program builds it, headless, against the demo server of
// --demo-line-up (fixtures/demo_line_up.h): by hand, the typed line "lineup"
// has the server open the line-up (86/13); the pony's and Rex's check
// boxes choose them, OK sends them once (86/12, byte for byte) and saves the
// line-up file; "again" resets and reopens the line-up, which shows the
// choice the file kept; Heal all asks the balance (34/1) and the question's
// OK spends a point (88/21). And by requests, as the window would send them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/pets/battle_organ_form.h"
#include "fixtures/demo_line_up.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/mall_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "platform/files.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::LineUpScene;
using fixtures::BodyWriter;

bool LineUpPartnersArrived() {
  return LocalPlayer && LocalPlayer->PetSlotById(Scene::kRexId) == Scene::kRexSlot &&
         LocalPlayer->CurrentPetId == Scene::kMiraId;
}

class E2eLineUp : public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), LineUpPartnersArrived, "the partners");
  }
  bool Say(const std::string& line, const std::function<bool()>& done) {
    return Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " + line + "\n4 key 13\n",
               nullptr, done, 300);
  }
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      Frame();
  }
};

TEST_F(E2eLineUp, TwoPartnersChosenByHandGoOutOnceAndComeBackFromTheFile) {
  const ServerChoice choice("", true, {.LineUp = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  ASSERT_TRUE(Say(std::string(Scene::kOpenWord), [] {
    return BattleOrganForm && BattleOrganForm->Visible;
  })) << e2e::FirstFailure(*server);
  TBattleOrganForm& form = *BattleOrganForm;
  EXPECT_EQ(form.MaxPartners, 2);
  Run("1 move 790 590\n", nullptr, [] { return true; });
  Frames(3);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/line_up_open.png", PixelsOf(form), form.Width,
                                  form.Height),
            "");

  // The pony and Rex by their check boxes, then OK.
  ASSERT_TRUE(Click(*form.CheckBoxes[Scene::kPonySlot],
                    [&] { return form.ChosenIds[Scene::kPonySlot] == Scene::kPonyId; }));
  ASSERT_TRUE(Click(*form.CheckBoxes[Scene::kRexSlot],
                    [&] { return form.ChosenIds[Scene::kRexSlot] == Scene::kRexId; }));
  Frames(2);
  EXPECT_EQ(form.FightingRowCount(), 3);
  ASSERT_TRUE(Click(*form.OkButton, [&] { return !e2e::Requests(*server, 86, 12).empty(); }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 86, 12),
            std::vector<std::string>{
                BodyWriter(86, 12).u8(2).u16(Scene::kPonyId).u16(Scene::kRexId).take()});
  EXPECT_FALSE(form.Visible);
  std::vector<uint8_t> file;
  platform::ForgetDirectoryCache();
  ASSERT_TRUE(
      platform::ReadWholeFile(TBattleOrganForm::LineUpFileName(LocalPlayer->Id), file, 4096));
  EXPECT_EQ(file.size(), 70u);

  // The next line-up, from the file: the same two chosen, drawn so.
  ASSERT_TRUE(Say(std::string(Scene::kAgainWord), [&] {
    return form.Visible && form.ChosenIds[Scene::kPonySlot] == Scene::kPonyId &&
           form.ChosenIds[Scene::kRexSlot] == Scene::kRexId;
  })) << e2e::FirstFailure(*server);
  Run("1 move 790 590\n", nullptr, [] { return true; });
  Frames(3);
  EXPECT_EQ(form.RowStates[Scene::kRexSlot], TBattleOrganForm::kChosen);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/line_up_restored.png", PixelsOf(form),
                                  form.Width, form.Height),
            "");
  // Nothing new went out: the ids sent once wait for a reset, and the
  // reset came before the file was read.
  EXPECT_EQ(e2e::Requests(*server, 86, 12).size(), 1u);

  // Heal all: the balance, then the question and its OK.
  ASSERT_TRUE(Click(*form.HealAllButton, [&] {
    return !e2e::Requests(*server, 34, 1).empty() && !form.WaitingForBalance;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 34, 1), std::vector<std::string>{e2e::B({34, 1, 1})});
  Run("1 move 790 590\n", nullptr, [] { return true; });
  Frames(3);
  if (MsgBox && MsgBox->Visible && MsgBox->OkButton) {
    EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/line_up_heal_all.png", PixelsOf(*MsgBox),
                                    MsgBox->Width, MsgBox->Height),
              "");
    ASSERT_TRUE(Click(*MsgBox->OkButton, [&] { return !e2e::Requests(*server, 88, 21).empty(); }))
        << e2e::FirstFailure(*server);
    EXPECT_EQ(e2e::Requests(*server, 88, 21), std::vector<std::string>{e2e::B({88, 21})});
  } else {
    ADD_FAILURE() << "heal-all asked no question";
  }
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eLineUp, TheLineUpRequestsAreAnsweredByTheDemoServer) {
  const ServerChoice choice("", true, {.LineUp = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  ExpectAnswers(*server, BodyWriter(2, 2).bytes(Scene::kOpenWord).take(),
                {fixtures::LineUpOpenBody()});
  ExpectAnswers(*server, BodyWriter(2, 2).bytes(Scene::kAgainWord).take(),
                {BodyWriter(86, 14).take(), fixtures::LineUpOpenBody()});
  ExpectAnswers(*server, BodyWriter(86, 12).u8(1).u16(Scene::kPonyId).take(), {});
  ExpectAnswers(*server, BodyWriter(86, 13).u8(0).take(), {});
  ExpectAnswers(*server, BodyWriter(34, 1).u8(1).take(),
                {fixtures::PointsBalanceBody(Scene::kPoints, 0)});
  ExpectAnswers(*server, BodyWriter(88, 21).take(), {BodyWriter(86, 16).take()});
  ExpectAnswers(*server, BodyWriter(19, 2).take(), {BodyWriter(19, 2).take()});
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
