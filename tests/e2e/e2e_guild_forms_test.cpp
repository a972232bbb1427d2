// The guild's smaller windows against the demo server of --demo-guild-forms
// (fixtures/demo_guild_forms.h), played by requests written straight to the
// connection, and played by hand: the guild tab's rules button opens the
// rules editor, a line typed and OK go out as one 39/9 and come back as the
// guild's rules (39/11); "duty" brings the duty value and the status
// window's duties button shows it in the duty window; its recruiting row
// opens the recruit picker, whose hovered troop shows its costs and whose
// click picks it; the weapon information window steps to the next weapon;
// a line drawn on the guild window's emblem page and Upload send this
// page's 288 bytes (39/18), and Store lists the drawing in the strip beside
// the guild's emblem the answer brought; "guild" opens the creation window,
// whose typed name and Enter found the guild (39/1). Each window is
// compared with its golden picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/guild/guild_create_form.h"
#include "features/guild/guild_duty_form.h"
#include "features/guild/guild_emblem_editor.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_page.h"
#include "features/guild/guild_rules_form.h"
#include "features/guild/guild_window.h"
#include "features/guild/recruit_picker.h"
#include "features/guild/weapon_info_form.h"
#include "features/social/social_form.h"
#include "fixtures/demo_guild_forms.h"
#include "fixtures/demo_guild_marriage.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/guild_battle_writers.h"
#include "gui/forms/form.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/status_info_form.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::GuildFormsScene;
using Bodies = std::vector<std::string>;
using e2e::Centre;
using fixtures::BodyWriter;

bool GuildFormsReady() {
  return LocalPlayer && LocalPlayer->GuildId == fixtures::GuildMarriageScene::kGuildId &&
         OrganManage && ArmyCreateForm && ChangeDeclareForm && ArmyDuty && ArmyRecruit &&
         ArmyWeaponInfo && StatusInfoForm && InputBar;
}

class E2eGuildForms : public e2e::InputClientFixture {
 protected:
  E2eGuildForms() { platform::SetRng(&rng_); }
  ~E2eGuildForms() override { platform::SetRng(nullptr); }

  fixtures::FakeGameServer* Enter() {
    return EnterDemoWorldUntil(choice_.Demo(), GuildFormsReady, "the guild and its windows");
  }
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(Centre(control)), nullptr, done);
  }
  bool Say(std::string_view word) {
    return Run("2 click " + Centre(*InputBar->TextBox) + "\n3 text " + std::string(word) +
                   "\n4 key 13\n5 move 790 590\n",
               nullptr, [] { return true; });
  }
  void ExpectGolden(const char* name, const TFq_GrBasic& window) {
    EXPECT_EQ(fixtures::CheckGolden(std::string("tests/e2e/golden/") + name, PixelsOf(window),
                                    window.Width, window.Height),
              "")
        << name;
  }

  const ServerChoice choice_{"", true, {.GuildForms = true}};
  platform::ScriptedRng rng_;
};

TEST_F(E2eGuildForms, TheDemoRulesAnswerEveryGuildFormRequest) {
  fixtures::FakeGameServer* server = Enter();
  if (!server) return;
  struct Case {
    const char* What;
    std::string Request;
    Bodies Answers;
  };
  const Case cases[] = {
      {"guild", BodyWriter(2, 2).bytes(Scene::kCreateWord).take(), {BodyWriter(39, 40).take()}},
      {"duty",
       BodyWriter(2, 2).bytes(Scene::kDutyWord).take(),
       {BodyWriter(38, 1).u32(Scene::kDutyValue).take()}},
      {"a taken name",
       BodyWriter(39, 1).bytes(fixtures::GuildMarriageScene::kGuildName).take(),
       {BodyWriter(39, 1).u8(5).take()}},
      {"a new name", BodyWriter(39, 1).bytes("Oak Tree").take(), {BodyWriter(39, 1).u8(0).take()}},
      {"rules",
       BodyWriter(39, 9).bytes("Be kind").take(),
       {BodyWriter(39, 11).bytes("Be kind").take()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ExpectAnswers(*server, c.Request, c.Answers, true);
  }
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eGuildForms, EachWindowIsPlayedByHand) {
  fixtures::FakeGameServer* server = Enter();
  if (!server) return;
  ASSERT_TRUE(WaitForViewAtRest());

  // --- The guild tab's rules button: the rules editor; a line typed and sent ---
  ASSERT_TRUE(Run("2 key 17 down\n3 key 69\n4 key 17 up\n5 move 790 590\n", nullptr,
                  [] { return EmotiomForm && EmotiomForm->Visible; }));
  ASSERT_TRUE(Click(*EmotiomForm->GuildTabBack, [] { return EmotiomForm->GuildTabShown; }));
  ASSERT_TRUE(GuildPages && GuildPages->EditRulesButton->Visible);
  TFq_ChangeDeclareForm& rules = *ChangeDeclareForm;
  ASSERT_TRUE(Click(*GuildPages->EditRulesButton, [&] { return rules.Visible; }));
  EXPECT_EQ(rules.Left, EmotiomForm->Left);
  EXPECT_EQ(rules.Top, EmotiomForm->Top + 76);
  const std::string memo = Centre(*rules.Memo);
  ASSERT_TRUE(Run("2 move " + memo + "\n3 press " + memo + " left\n4 release " + memo +
                      " left\n5 text Share the well\n6 move 790 590\n",
                  nullptr,
                  [&] { return rules.Memo->Text.find("Share the well") != std::string::npos; }))
      << "[" << rules.Memo->Text << "]";
  const std::string typed = rules.Memo->Text;
  Still(3);
  ExpectGolden("guild_forms_rules.png", rules);
  ASSERT_TRUE(Click(*rules.OkButton, [&] {
    return !rules.Visible && OrganManage->RulesText == typed;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 39, 9), Bodies{BodyWriter(39, 9).bytes(typed).take()});
  EXPECT_EQ(GuildPages->NoticeMemo->Text.substr(0, 14), "Share the well");
  ASSERT_TRUE(Run("2 key 17 down\n3 key 69\n4 key 17 up\n5 move 790 590\n", nullptr,
                  [] { return !EmotiomForm->Visible; }));

  // --- "duty", then the status window's duties button: the duty window ---
  ASSERT_TRUE(Say(Scene::kDutyWord));
  ASSERT_TRUE(Pump([] { return LocalPlayer->DutyValue == Scene::kDutyValue; }));
  ASSERT_TRUE(Run("2 key 17 down\n3 key 65\n4 key 17 up\n5 move 790 590\n", nullptr,
                  [] { return StatusInfoForm->Visible; }));
  TFq_ArmyDuty& duty = *ArmyDuty;
  ASSERT_TRUE(Click(*StatusInfoForm->DutiesButton, [&] { return duty.Visible; }));
  Still(3);
  ExpectGolden("guild_forms_duty.png", duty);

  // --- The recruiting row's picture: the picker; a troop hovered, then picked ---
  const TPoint d = duty.AbsolutePos();
  const std::string recruit =
      e2e::PointText(d.X + 30, d.Y + 48 + 42 * TFq_ArmyDuty::kRecruitRow + 10);
  TFq_ArmyRecruit& picker = *ArmyRecruit;
  ASSERT_TRUE(Run(e2e::ClickAt(recruit), nullptr, [&] { return picker.Visible; }));
  ASSERT_EQ(picker.Options.size(), 11u);
  const TPoint l = picker.List->AbsolutePos();
  const std::string third = e2e::PointText(l.X + 40, l.Y + 2 * picker.List->LineHeight + 5);
  ASSERT_TRUE(
      Run("2 move " + third + "\n", nullptr, [&] { return picker.List->CursorIndex() == 2; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/guild_forms_recruit.png", PixelsOf(picker),
                                  picker.Width, picker.Height),
            "");
  ASSERT_TRUE(Run("2 press " + third + " left\n3 release " + third + " left\n4 move 790 590\n",
                  nullptr, [&] { return !picker.Visible; }));
  EXPECT_EQ(duty.ChosenTroop, 3);
  ASSERT_TRUE(Click(*duty.CloseButton, [&] { return !duty.Visible; }));
  ASSERT_TRUE(Click(*StatusInfoForm->SmallCloseButton, [] { return !StatusInfoForm->Visible; }));

  // --- The guild window (Ctrl+O): its Weaponry button shows weapon kind 1 ---
  ASSERT_TRUE(Run("2 key 17 down\n3 key 79\n4 key 17 up\n5 move 790 590\n", nullptr,
                  [] { return ArmyForm && ArmyForm->Visible; }));
  TFq_ArmyForm& guild = *ArmyForm;
  ASSERT_TRUE(Click(*guild.Tabs[2], [&] { return guild.Page == TFq_ArmyForm::kWeaponry; }));
  TFq_ArmyWeaponInfo& weapon = *ArmyWeaponInfo;
  ASSERT_TRUE(Click(*guild.WeaponButtons[0], [&] { return weapon.Visible && weapon.Kind == 1; }));
  ASSERT_TRUE(Click(*weapon.NextButton, [&] { return weapon.Kind == 2; }));
  Still(3);
  ExpectGolden("guild_forms_weapon.png", weapon);
  ASSERT_TRUE(Click(*weapon.CloseButton, [&] { return !weapon.Visible; }));

  // --- The guild window's Emblem page: a colour, a line, Upload ---
  ASSERT_TRUE(Click(*guild.Tabs[3], [&] { return guild.Page == TFq_ArmyForm::kEmblem; }));
  ASSERT_TRUE(guild.EmblemPage);
  TGuildEmblemEditor& page = *guild.EmblemPage;
  ASSERT_TRUE(page.IsOpen());
  ASSERT_TRUE(page.UploadButton->Visible) << "Ann leads the guild";
  const TPoint h = guild.AbsolutePos();
  const auto cell = [&](int32_t x, int32_t y) {
    return e2e::PointText(h.X + 25 + 10 * x + 5, h.Y + 125 + 10 * y + 5);
  };
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(h.X + 144 + 15 * 2 + 5, h.Y + 376 + 15 + 5)), nullptr,
                  [&] { return page.Core.Colour == 10; }));
  ASSERT_TRUE(Click(*page.ToolButtons[1], [&] { return page.Core.Tool == TEmblemEditor::kLine; }));
  ASSERT_TRUE(Run("2 move " + cell(2, 3) + "\n3 press " + cell(2, 3) + " left\n4 move " +
                      cell(20, 14) + "\n5 move " + cell(21, 15) + "\n6 release " + cell(21, 15) +
                      " left\n7 move 790 590\n",
                  nullptr, [&] { return page.Core.Canvas[21 * 24 + 15] == 10; }));
  EXPECT_EQ(page.Core.Canvas[2 * 24 + 3], 10);
  EXPECT_EQ(guild.AbsolutePos().X, h.X) << "a stroke does not drag the window";
  Still(3);
  ExpectGolden("guild_forms_emblem.png", guild);
  ASSERT_TRUE(Click(*page.UploadButton, [&] { return !e2e::Requests(*server, 39, 18).empty(); }))
      << e2e::FirstFailure(*server);
  page.Core.PackCanvas();
  EXPECT_EQ(e2e::Requests(*server, 39, 18),
            Bodies{fixtures::EmblemUploadRequest(
                fixtures::Bytes(page.Core.Packed.begin(), page.Core.Packed.end()))});
  // Store writes the drawing as the player's own emblem file; the strip
  // lists it after the guild's emblem, which the upload's answer brought.
  ASSERT_TRUE(Click(*page.StoreButton, [&] {
    return page.Core.EmblemNames == std::vector<std::string>{"Guild Icon", "MySample"};
  })) << page.Core.EmblemNames.size();
  EXPECT_EQ(page.Core.EmblemList[0], page.Core.Canvas);
  EXPECT_EQ(page.Core.EmblemList[1], page.Core.Canvas);
  ASSERT_TRUE(Run("2 key 17 down\n3 key 79\n4 key 17 up\n5 move 790 590\n", nullptr,
                  [&] { return !guild.Visible; }));

  // --- "guild": the creation window; a name typed and Enter ---
  ASSERT_TRUE(Say(Scene::kCreateWord));
  TFq_ArmyCreateForm& create = *ArmyCreateForm;
  ASSERT_TRUE(Pump([&] { return create.Visible; })) << e2e::FirstFailure(*server);
  const std::string name = Centre(*create.NameEditor);
  ASSERT_TRUE(Run("2 move " + name + "\n3 press " + name + " left\n4 release " + name +
                      " left\n5 text Oak Tree\n6 move 790 590\n",
                  nullptr, [&] { return create.NameEditor->Text == "Oak Tree"; }));
  Still(3);
  ExpectGolden("guild_forms_create.png", create);
  ASSERT_TRUE(Run("2 key 13\n", nullptr, [&] {
    return !create.Visible && OrganManage->GuildName == "Oak Tree";
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 39, 1), Bodies{BodyWriter(39, 1).bytes("Oak Tree").take()});
  EXPECT_TRUE(create.NameEditor->Text.empty());
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
