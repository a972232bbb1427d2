// The client as the program builds it, headless, against the demo server of
// --demo-gm-console, played by clicks and typed text: the name list that
// comes with the world entry shows the GM console; the page "Function" asks
// for an account's id (16/43), whose answer fills the name list, the
// online list and the letters; two letters picked (the second with Ctrl)
// and a reply typed send one 199/1 each, the server finds both players and
// the replies go out as 199/3 in entry order; a shout line started with
// minutes "1" shouts (199/6) on the first frame a minute after its start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_gm_console.h"
#include "fixtures/fake_game_server.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/tree_list.h"
#include "player/player.h"
#include "shell/dev/dev_console.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "tools/gm_console_window.h"
#include "tools/gm_form.h"
#include "tools/gm_manage.h"
#include "tools/monitor_manager.h"
#include "tools/monitor_window.h"

namespace {

using Scene = fixtures::GmConsoleDemoScene;

class E2eGmConsole : public e2e::InputClientFixture {
 protected:
  static TGmConsoleWindow& Window() { return *GmConsoleWindow; }

  // A click on a control, then frames until done() holds.
  bool ClickOn(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  // A click into an editor, then the text typed there.
  bool TypeInto(const TFq_Editor& editor, const std::string& text) {
    const std::string at = e2e::Centre(editor);
    return Run("2 move " + at + "\n3 press " + at + " left\n4 release " + at + " left\n6 text " +
                   text + "\n",
               nullptr, [&] { return editor.Text == text; });
  }
  // The middle of a row of a grid on the screen.
  static std::string RowAt(const TGmGridView& grid, int32_t row) {
    const TRect r = grid.AbsoluteRect();
    return e2e::PointText(r.Left + 20, r.Top + (row - grid.TopRow()) * TGmGridView::kRowHeight +
                                           TGmGridView::kRowHeight / 2);
  }
  void Golden(const char* name) {
    for (int i = 0; i < 2; ++i)
      Frame();
    EXPECT_EQ(
        fixtures::CheckGolden(std::string("tests/e2e/golden/") + name, ShownFrame(), 800, 600), "");
  }

  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(
        choice.Demo(), [] { return GmConsoleWindow && GmConsoleWindow->Visible; }, "the name list");
  }
};

std::string U32(uint32_t v) {
  return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF),
                     char((v >> 24) & 0xFF)};
}

TEST_F(E2eGmConsole, LettersAreAnsweredAndALineShoutsByInput) {
  const ServerChoice choice("", true, {.GmConsole = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  TGmForm& gm = *GmForm;
  EXPECT_EQ(gm.PageIndex, 0);
  EXPECT_EQ(gm.Memo1, (std::vector<std::string>{"ID:5001 Name: Ben", "ID:5002 Name: Lia",
                                                "ID:5003 Name: Mira"}));
  Golden("gm_console_names.png");

  // The mapped-id query from the page "Function".
  ASSERT_TRUE(ClickOn(*Window().Tabs[TGmForm::kFunctionPage],
                      [] { return GmConsoleWindow->GSIDEdit->Visible; }));
  ASSERT_TRUE(TypeInto(*Window().GSIDEdit, "Xy11234"));
  Golden("gm_console_function.png");
  ASSERT_TRUE(ClickOn(*Window().Button62, [&] { return gm.StringGrid5.size() == 3; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 16, 43),
            (std::vector<std::string>{std::string{char(16), char(43), char(7)} + "Xy11234"}));
  EXPECT_EQ(gm.Memo5, std::vector<std::string>{"Game ID:777"});
  ASSERT_EQ(gm.StringGrid3.size(), 4u);

  // The GM centre: the online list, then the letters.
  ASSERT_TRUE(ClickOn(*Window().Tabs[6], [] { return GmConsoleWindow->StringGrid3->Visible; }));
  Golden("gm_console_online.png");
  ASSERT_TRUE(
      ClickOn(*Window().CentreTabs[2], [] { return GmConsoleWindow->StringGrid5->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(RowAt(*Window().StringGrid5, 1)), nullptr,
                  [&] { return gm.Recipients.size() == 1; }));
  const std::string second = RowAt(*Window().StringGrid5, 2);
  ASSERT_TRUE(Run("2 key 17 down\n3 move " + second + "\n4 press " + second + " left\n5 release " +
                      second + " left\n6 key 17 up\n",
                  nullptr, [&] { return gm.Recipients.size() == 2; }));
  EXPECT_EQ(gm.Recipients, (std::vector<std::string>{"5001", "5003"}));
  ASSERT_TRUE(TypeInto(*Window().Edit4, "on my way"));
  Golden("gm_console_letters.png");
  ASSERT_TRUE(ClickOn(*Window().Button46, [&] { return e2e::Requests(*demo, 199, 3).size() == 2; }))
      << e2e::FirstFailure(*demo);
  const uint32_t own = LocalPlayer->Id;
  const std::string ask = std::string{char(199), char(1)};
  EXPECT_EQ(e2e::Requests(*demo, 199, 1),
            (std::vector<std::string>{ask + U32(Scene::kBenId) + U32(own),
                                      ask + U32(Scene::kMiraId) + U32(own)}));
  // Entry 1 for Ben, entry 2 for Mira, each with the reply text.
  const std::vector<std::string> replies = e2e::Requests(*demo, 199, 3);
  for (size_t k = 0; k < 2; ++k) {
    ASSERT_EQ(replies[k].size(), 2u + 4 + 2 + 4 + 8 + 9);
    EXPECT_EQ(replies[k].substr(2, 4), U32(own));
    EXPECT_EQ(replies[k].substr(6, 2), (std::string{char(k + 1), char(0)}));
    EXPECT_EQ(replies[k].substr(8, 4), U32(k == 0 ? Scene::kBenId : Scene::kMiraId));
    EXPECT_EQ(replies[k].substr(20), "on my way");
  }
  // Both deliveries confirmed: the entries are free again.
  ASSERT_TRUE(Run("", nullptr, [] {
    return GmManage->GmMessageTable[1].Index == 0 && GmManage->GmMessageTable[2].Index == 0;
  }));

  // A shout line: started, silent for a minute, then one 199/6.
  ASSERT_TRUE(ClickOn(*Window().Tabs[7], [] { return GmConsoleWindow->MsgEdits[0]->Visible; }));
  ASSERT_TRUE(TypeInto(*Window().MsgEdits[0], "Market opens now"));
  ASSERT_TRUE(ClickOn(*Window().StartButtons[0], [&] { return gm.Shouts[0].Running; }));
  EXPECT_FALSE(Window().StartButtons[0]->Enabled);
  Golden("gm_console_shout.png");
  session_.Clock().Advance(59'000);
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_TRUE(e2e::Requests(*demo, 199, 6).empty());
  session_.Clock().Advance(1'100);
  ASSERT_TRUE(Run("", nullptr, [&] { return !e2e::Requests(*demo, 199, 6).empty(); }));
  EXPECT_EQ(
      e2e::Requests(*demo, 199, 6),
      (std::vector<std::string>{std::string{char(199), char(6)} + U32(own) + "Market opens now"}));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// "Close Form" on the teleport page hides the console. The demo server's
// rule by requests: the mapped-id query is answered by the name list, which
// shows the console again on its first page, and the centre's data.
TEST_F(E2eGmConsole, CloseFormHidesTheConsoleUntilTheNextNameList) {
  const ServerChoice choice("", true, {.GmConsole = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  // The character choice of the page "Function" is a radio group.
  ASSERT_TRUE(ClickOn(*Window().Tabs[TGmForm::kFunctionPage],
                      [] { return GmConsoleWindow->RoleChoice[1]->Visible; }));
  ASSERT_TRUE(ClickOn(*Window().RoleChoice[1], [] { return GmForm->CharacterChoice == 1; }));
  ASSERT_TRUE(ClickOn(*Window().RoleChoice[0], [] { return GmForm->CharacterChoice == 0; }));
  // The organisation page's grid and memos, filled by nothing.
  ASSERT_TRUE(ClickOn(*Window().Tabs[3], [] { return GmConsoleWindow->StringGrid2->Visible; }));
  EXPECT_TRUE(Window().Memo3->Visible && Window().Memo4->Visible);
  Golden("gm_console_guild.png");
  ASSERT_TRUE(ClickOn(*Window().Tabs[5], [] { return GmConsoleWindow->Button36->Visible; }));
  EXPECT_TRUE(Window().TreeView1->Visible);
  ASSERT_TRUE(ClickOn(*Window().Button36, [] { return !GmConsoleWindow->Visible; }));
  EXPECT_FALSE(GmForm->Visible);
  ExpectAnswers(*demo, std::string{char(16), char(43), char(3)} + "abc",
                {fixtures::GmConsoleEntryBody()}, true);
  EXPECT_TRUE(GmConsoleWindow->Visible);
  EXPECT_EQ(GmForm->PageIndex, 0);
  EXPECT_EQ(GmForm->StringGrid5.size(), 3u);
}

// The server monitor, which nothing in the game shows, opens from the
// developer console's line; its buttons ask the server (major 200) with
// what was typed into its boxes.
TEST_F(E2eGmConsole, TheServerMonitorOpensByItsConsoleLineAndAsksTheServer) {
  const ServerChoice choice("", true, {.GmConsole = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  ASSERT_EQ(shell::RunDevCommand("show TForm5", true), "ok");
  TMonitorWindow& monitor = *MonitorWindow;
  ASSERT_TRUE(Run("", nullptr, [&] { return monitor.Visible && monitor.Edit1->Visible; }));
  const std::string at = e2e::Centre(*monitor.Edit1);
  ASSERT_TRUE(Run("2 move " + at + "\n3 press " + at + " left\n4 release " + at +
                      " left\n5 key 8\n6 text 5002\n",
                  nullptr, [&] { return monitor.Edit1->Text == "5002"; }));
  ASSERT_TRUE(
      ClickOn(*monitor.PlayerButtons[0], [&] { return !e2e::Requests(*demo, 200, 101).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 200, 101),
            (std::vector<std::string>{std::string{char(200), char(101)} + U32(5002)}));
  Golden("monitor_players.png");
  ASSERT_TRUE(ClickOn(*monitor.Tabs[TMonitorWindow::kServerPage],
                      [&] { return monitor.ServerButtons[0]->Visible; }));
  ASSERT_TRUE(
      ClickOn(*monitor.ServerButtons[0], [&] { return !e2e::Requests(*demo, 200, 2).empty(); }));
  ASSERT_TRUE(ClickOn(*monitor.CloseButton, [&] { return !monitor.Visible; }));
  EXPECT_FALSE(Form5->Visible);
}

}  // namespace
