// The client as the program builds it, headless, against the demo server of
// --demo-guild-window (fixtures/demo_guild_window.h): played by requests
// written straight to the connection as the guild windows would send them,
// and played by hand: the guild window opened by its key and paged by its
// tabs, the member list paged, a member kicked while the table moves under
// the question, a member's command window opened and both its commands
// sent, the own presence chosen and the guild disbanded.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_member_list.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_window.h"
#include "features/guild/member_command_form.h"
#include "features/social/personal_profile.h"
#include "fixtures/demo_guild_window.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "net/queues.h"
#include "panels/donate_forms.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/world_players.h"

namespace {

using GwScene = fixtures::GuildWindowScene;
using fixtures::BodyWriter;

bool GuildWindowGuildIn() {
  return OrganManage && GuildMemberCount == GwScene::kSlots &&
         OrganManage->GuildCounters[11] == 33 && OrganManage->Resources[7] == 705 && WHumManage &&
         WHumManage->WorldPlayerByName("Cal") != nullptr &&
         WHumManage->WorldPlayerByName("Dan") != nullptr;
}

// The entry (1..count) holding the id; 0 when none.
int32_t GuildWindowEntryOf(uint32_t id) {
  for (int32_t k = 1; k <= GuildMemberSlotsInUse(); ++k)
    if (GuildMembers[size_t(k)].Id == id) return k;
  return 0;
}

class E2eGuildWindow : public e2e::InputClientFixture {
 protected:
  E2eGuildWindow() { platform::SetRng(&rng_); }
  ~E2eGuildWindow() override { platform::SetRng(nullptr); }

  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), GuildWindowGuildIn, "the grown guild");
  }
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  bool CtrlKey(char key, const std::function<bool()>& done) {
    return Run(
        "2 key 17 down\n3 key " + std::to_string(int(key)) + "\n4 key 17 up\n5 move 700 590\n",
        nullptr, done);
  }
  void Still(int frames) {
    Play("2 move 700 590\n");
    for (int i = 0; i < frames; ++i)
      Frame();
  }
  static std::function<bool()> Asked(const fixtures::FakeGameServer& server, uint8_t major,
                                     uint8_t minor, size_t before) {
    return [&server, major, minor, before] {
      return e2e::Requests(server, major, minor).size() > before;
    };
  }
  void Golden(const char* name) {
    EXPECT_EQ(
        fixtures::CheckGolden(std::string("tests/e2e/golden/") + name, ShownFrame(), 800, 600), "");
  }
  platform::ScriptedRng rng_;
};

TEST_F(E2eGuildWindow, TheDemoServerAnswersTheGuildWindowRequests) {
  const ServerChoice choice("", true, {.GuildWindow = true});
  const fixtures::DemoWorld world = fixtures::GuildWindowWorld();
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  const struct {
    const char* What;
    std::string Request;
    std::vector<std::string> Answers;
  } cases[] = {
      {"Lia kicked",
       BodyWriter(39, 7).u32(GwScene::kLiaId).take(),
       {BodyWriter(39, 7).u8(0).u32(GwScene::kLiaId).take(),
        BodyWriter(39, 6).u32(GwScene::kLiaId).take()}},
      {"the leader cannot be kicked", BodyWriter(39, 7).u32(world.AccountNumber).take(), {}},
      {"Cal appointed",
       BodyWriter(39, 10).u32(GwScene::kCalId).take(),
       {BodyWriter(39, 12).u32(GwScene::kCalId).take()}},
      {"Cal removed",
       BodyWriter(39, 11).u32(GwScene::kCalId).take(),
       {BodyWriter(39, 13).u32(GwScene::kCalId).take()}},
      {"the leadership offered", BodyWriter(39, 12).u32(GwScene::kDanId).take(), {}},
      {"a member command", BodyWriter(39, 16).u32(GwScene::kDanId).u8(1).u8(2).u8(1).take(), {}},
      {"busy", BodyWriter(5, 7).u8(2).take(), {}},
      {"disbanded", BodyWriter(39, 8).take(), {BodyWriter(39, 10).u8(0).take()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ExpectAnswers(*server, c.Request, c.Answers);
  }
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eGuildWindow, AnnRunsHerGuildFromTheGuildWindowByHand) {
  const ServerChoice choice("", true, {.GuildWindow = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  ASSERT_TRUE(ArmyForm && ArmyList && ArmyCommand && MsgBox);

  // --- Ctrl+O: the Info page; the leader's commands, Disband with the date ---
  ASSERT_TRUE(CtrlKey('O', [] { return ArmyForm->Visible; }));
  Still(10);
  EXPECT_EQ(ArmyForm->Page, TFq_ArmyForm::kInfo);
  std::vector<bool> shown;
  for (const TFq_FixedButton* b : ArmyForm->Commands)
    shown.push_back(b->Visible);
  EXPECT_EQ(shown, std::vector<bool>({true, true, false, true, true, true}));
  EXPECT_EQ(OnlineMemberCount, 4);  // Ann, Ben, Cal and Dan
  Golden("guild_window_info.png");

  // --- The Resources and Weaponry tabs ---
  ASSERT_TRUE(Click(*ArmyForm->Tabs[1], [] { return ArmyForm->Page == TFq_ArmyForm::kResources; }));
  Still(5);
  EXPECT_TRUE(ArmyForm->DonateButton->Visible);
  Golden("guild_window_resources.png");
  // Donate opens the donation window with Ann's contribution, and closes it.
  ASSERT_TRUE(Click(*ArmyForm->DonateButton, [] { return DonateForm && DonateForm->Visible; }));
  EXPECT_EQ(DonateForm->CurrentContribution, 500);
  ASSERT_TRUE(Click(*ArmyForm->DonateButton, [] { return !DonateForm->Visible; }));
  ASSERT_TRUE(Click(*ArmyForm->Tabs[2], [] { return ArmyForm->Page == TFq_ArmyForm::kWeaponry; }));
  Still(5);
  EXPECT_TRUE(ArmyForm->WeaponBankButton->Visible);
  Golden("guild_window_weaponry.png");
  ASSERT_TRUE(
      Click(*ArmyForm->WeaponBankButton, [] { return ArmyWeaponBank && ArmyWeaponBank->Visible; }));
  ASSERT_TRUE(Click(*ArmyForm->WeaponBankButton, [] { return !ArmyWeaponBank->Visible; }));
  ASSERT_TRUE(Click(*ArmyForm->Tabs[0], [] { return ArmyForm->Page == TFq_ArmyForm::kInfo; }));

  // --- The member list: page 1 with the leader and Ben, page 2 the members ---
  ASSERT_TRUE(Click(*ArmyForm->Commands[1], [] { return ArmyList->Visible; }));
  Still(5);
  EXPECT_EQ(ArmyList->Page, 0);
  const auto rowShown = [](int32_t row) {
    std::vector<bool> v;
    for (const TFq_FixedButton* b : ArmyList->RowButtons[size_t(row)])
      v.push_back(b->Visible);
    return v;
  };
  EXPECT_EQ(rowShown(1), std::vector<bool>({false, false, false, true}));  // Ann herself
  EXPECT_EQ(rowShown(2), std::vector<bool>({true, true, true, false}));    // Ben, her vice
  Golden("guild_member_list_first.png");
  ASSERT_TRUE(Click(*ArmyList->NextButton, [] { return ArmyList->Page == 1; }));
  ASSERT_TRUE(Click(*ArmyList->NextButton, [] { return true; }));
  Still(5);
  EXPECT_EQ(ArmyList->Page, 1);                                         // nine slots make two pages
  EXPECT_EQ(rowShown(4), std::vector<bool>({true, true, true, true}));  // Eve
  Golden("guild_member_list_second.png");

  // --- Eve's kick asked; Lia leaves before the answer; OK kicks Eve ---
  ASSERT_EQ(GuildWindowEntryOf(GwScene::kEveId), 9);
  ASSERT_TRUE(Click(*ArmyList->RowButtons[4][TFq_ArmyList::kExpel],
                    [] { return MsgBox->Visible && MsgBox->Text == "Kick this member?"; }));
  ASSERT_TRUE(net::Wk_AddSedQueue(BodyWriter(39, 7).u32(GwScene::kLiaId).take()));
  ASSERT_TRUE(Pump([] { return GuildMemberCount == 8; })) << e2e::FirstFailure(*server);
  ASSERT_TRUE(Click(*MsgBox->OkButton, Asked(*server, 39, 7, 1))) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 39, 7),
            std::vector<std::string>({BodyWriter(39, 7).u32(GwScene::kLiaId).take(),
                                      BodyWriter(39, 7).u32(GwScene::kEveId).take()}));
  ASSERT_TRUE(Pump([] { return GuildWindowEntryOf(GwScene::kEveId) == 0; }));

  // --- Cal's command window: the task-master mark, then his army type ---
  const int32_t cal = GuildWindowEntryOf(GwScene::kCalId);
  ASSERT_EQ(cal / TFq_ArmyList::kRows, 1);
  const int32_t calRow = cal % TFq_ArmyList::kRows;
  ASSERT_TRUE(Click(*ArmyList->RowButtons[size_t(calRow)][TFq_ArmyList::kCommand],
                    [] { return ArmyCommand->Visible; }));
  Still(5);
  EXPECT_EQ(ArmyCommand->Entry, cal);
  EXPECT_TRUE(ArmyCommand->Commands[0]->Visible);
  Golden("guild_member_command.png");
  ASSERT_TRUE(Click(*ArmyCommand->Commands[0], Asked(*server, 39, 16, 0)));
  ASSERT_TRUE(Click(*ArmyCommand->Commands[1], Asked(*server, 39, 16, 1)));
  EXPECT_EQ(
      e2e::Requests(*server, 39, 16),
      std::vector<std::string>({BodyWriter(39, 16).u32(GwScene::kCalId).u8(1).u8(1).u8(1).take(),
                                BodyWriter(39, 16).u32(GwScene::kCalId).u8(1).u8(2).u8(1).take()}));
  ASSERT_TRUE(Click(*ArmyCommand->CloseButton, [] { return !ArmyCommand->Visible; }));

  // --- The own presence: the state button opens the choices; Busy goes out ---
  ASSERT_TRUE(Click(*ArmyList->StateButtons[0], [] { return ArmyList->StateButtons[3]->Visible; }));
  EXPECT_FALSE(ArmyList->StateButtons[0]->Visible);
  // (the world entry sends the presence once already)
  const size_t presences = e2e::Requests(*server, 5, 7).size();
  ASSERT_TRUE(Click(*ArmyList->StateButtons[3], Asked(*server, 5, 7, presences)));
  EXPECT_EQ(e2e::Requests(*server, 5, 7).back(), BodyWriter(5, 7).u8(2).take());
  EXPECT_TRUE(ArmyList->StateButtons[0]->Visible);
  ASSERT_TRUE(Click(*ArmyList->CloseButton, [] { return !ArmyList->Visible; }));

  // --- Disband, OK: one 39/8; the answer closes the guild window ---
  ASSERT_TRUE(Click(*ArmyForm->Commands[5],
                    [] { return MsgBox->Visible && MsgBox->Text == "Disband the guild?"; }));
  ASSERT_TRUE(Click(*MsgBox->OkButton, Asked(*server, 39, 8, 0))) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 39, 8), std::vector<std::string>({BodyWriter(39, 8).take()}));
  ASSERT_TRUE(Pump([] { return !ArmyForm->Visible && OrganManage->GuildName.empty(); }));
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
