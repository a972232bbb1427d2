// The client as the program builds it, headless, against the demo server
// the program starts when it plays the sample installation: the server list
// names the demo server, any account logs in, the first character enters
// the sample map, and a click by input walks the character; a person gets
// there with the mouse and the keys alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/players_array.h"
#include "app/demo_server_start.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/fixture_writers.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/talk_settings.h"
#include "login/login_windows.h"
#include "platform/sdl_input.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "shell/input/form_input.h"
#include "shell/input/input_script.h"
#include "shell/world/game_control.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/session_client.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using E2eDemo = e2e::ClientFixture;

bool Arrived(const THuman& actor) {
  return actor.PathCount > 0 && actor.PathIndex >= actor.PathCount && actor.PosX == actor.DestX &&
         actor.PosY == actor.DestY;
}

TEST_F(E2eDemo, AnyAccountEntersTheSampleMapAndWalksByInput) {
  const fixtures::DemoWorld world;
  // As the program chooses it without --data-dir and --server.
  const ServerChoice choice("", true);
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  ASSERT_TRUE(SelectServerForm && FCtrl && ClientSocket1);
  ProvideLoginWindows();

  // The list names the demo server with its port; nothing sets the socket's.
  SelectServerForm->Show();
  SelectServerForm->SelectGroup(0);
  ASSERT_EQ(SelectServerForm->Rows.ServerAddresses.size(), 1u);
  SelectServerForm->ConnectServer(0);
  EXPECT_EQ(ClientSocket1->Port, demo->Port());
  ASSERT_TRUE(Pump([] { return LocalPlayer && LocalPlayer->WelcomeLine == 1; }));

  IDPassoredForm->AccountText = "Xy1234";
  IDPassoredForm->PasswordText = "anything";
  ASSERT_TRUE(IDPassoredForm->Login());
  ASSERT_TRUE(Pump([] { return !SelectCharacterForm->CharacterListBody.empty(); }));
  SelectCharacterForm->ButtonClick(1);
  ASSERT_TRUE(Pump([] { return FCtrl->InWorld == 1; }));
  ASSERT_TRUE(SceneMap);
  EXPECT_EQ(LocalPlayer->PosX, world.X);
  EXPECT_EQ(LocalPlayer->PosY, world.Y);

  // A click on open ground, by the input path the program's --input takes.
  std::vector<std::string> errors;
  shell::InputScript script =
      shell::InputScript::Parse("5 move 400 300\n40 click 300 450\n", errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  shell::FormInputSink sink(*form_);
  platform::InputTranslator input(sink);
  int32_t frame = 0;
  session_.BeforeFrame = [&] { script.DeliverDue(++frame, input); };
  const bool walked = session_.Pump(
      [&] {
        return script.Finished() && frame > 45 && Arrived(*LocalPlayer) &&
               (LocalPlayer->PosX != world.X || LocalPlayer->PosY != world.Y);
      },
      2'000, std::chrono::seconds(30));
  session_.BeforeFrame = nullptr;
  ASSERT_TRUE(walked) << "Ann at " << LocalPlayer->PosX << "," << LocalPlayer->PosY;

  // The walk went to the server, which walked the other character too.
  const std::vector<std::string> received = demo->Received();
  EXPECT_TRUE(std::any_of(received.begin(), received.end(), [](const std::string& b) {
    return b.size() >= 2 && b[0] == 6 && b[1] == 1;
  }));
  const auto other = [&world]() -> const TPlayers* {
    const int32_t slot = HumManage ? HumManage->PlayerSlotById(world.OtherId) : 0;
    return slot >= 1 ? PlayersArray[size_t(slot)].get() : nullptr;
  };
  const auto cell = [](int32_t pixel) { return pixel / 20; };
  EXPECT_TRUE(Pump([&] {
    return other() && Arrived(*other()) && cell(other()->PosX) == cell(world.OtherToX) &&
           cell(other()->PosY) == cell(world.OtherToY);
  })) << (other() ? std::to_string(other()->PosX) + "," + std::to_string(other()->PosY)
                  : std::string("no other character"));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

TEST_F(E2eDemo, TwoPasswordsPlayTheServersRefusals) {
  const ServerChoice choice("", true);
  ASSERT_TRUE(choice.Demo());
  Start();
  ASSERT_TRUE(SelectServerForm && IDPassoredForm);
  auto* timed = dynamic_cast<TGy_TalkMsgFormPlus_1*>(TimedMsgBox);
  ASSERT_TRUE(timed);
  ProvideLoginWindows();
  SelectServerForm->Show();
  SelectServerForm->SelectGroup(0);
  SelectServerForm->ConnectServer(0);
  ASSERT_TRUE(Pump([] { return LocalPlayer && LocalPlayer->WelcomeLine == 1; }));
  struct Case {
    const char* password;
    const char* shown;
  } cases[] = {{"wrong", "Wrong password"}, {"busy", "Unable to connect, try again"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    IDPassoredForm->AccountText = "Xy1234";
    IDPassoredForm->PasswordText = c.password;
    const uint8_t before = timed->QueueCount;
    ASSERT_TRUE(IDPassoredForm->Login());
    ASSERT_TRUE(Pump([&] { return timed->QueueCount > before; }));
    EXPECT_EQ(timed->Queue[timed->QueueCount].Text, c.shown);
  }
  EXPECT_FALSE(SelectCharacterForm->Visible);
}

// The whole road by input events only, at the places the sample
// installation draws its controls: each step is a script played through the
// program's input path, then frames until the screen it leads to is up.
using E2eDemoByHand = e2e::InputClientFixture;

TEST_F(E2eDemoByHand, ClicksAndKeysLeadFromTheServerListIntoTheWorld) {
  const fixtures::DemoWorld world;
  const ServerChoice choice("", true);
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  ASSERT_TRUE(SelectServerForm && IDPassoredForm && SelectCharacterForm && FCtrl);
  ASSERT_TRUE(Pump([] { return SelectServerForm->Visible && SelectServerForm->Doors.Open; }));

  // The group "Demo", its server, then "Next".
  Play("2 click 200 152\n");
  ASSERT_EQ(SelectServerForm->ServerList->Count(), 1);
  Play("2 click 500 170\n4 click 470 532\n");
  ASSERT_TRUE(Pump([] { return IDPassoredForm->Visible && IDPassoredForm->AnimDone; }))
      << "the server list " << (SelectServerForm->Visible ? "stayed" : "went");

  // A click in the account box, the account and Enter, the password, and the
  // login button. The account box ("IDField") types letters as capitals.
  Play("2 click 400 187\n3 text Xy1\n4 key 13\n5 text secret\n7 click 331 305\n");
  EXPECT_EQ(IDPassoredForm->AccountText, "XY1");
  ASSERT_TRUE(Pump([] {
    return SelectCharacterForm->Visible && SelectCharacterForm->EnterButtons[0]->Visible;
  })) << e2e::FirstFailure(*demo);

  // The login button of the first character.
  Play("2 click 235 470\n");
  ASSERT_TRUE(Pump([] { return FCtrl->InWorld == 1; })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(LocalPlayer);
  EXPECT_EQ(LocalPlayer->PosX, world.X);
  EXPECT_EQ(LocalPlayer->PosY, world.Y);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The files under a folder, relative to it ('/' separated), sorted.
std::vector<std::string> FilesUnder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
  std::sort(files.begin(), files.end());
  return files;
}

// A run by input from the server list into the world, a walk, and the close
// with the saves that follow, in a working folder that starts empty: what
// the player's run saves lands in the installation's User folder, and nothing
// appears where the program was started.
TEST(E2eDemoFiles, ARunWritesIntoItsInstallationOnly) {
  namespace fs = std::filesystem;
  const fixtures::TempDir install;
  const fixtures::TempDir work;
  const fs::path started = fs::current_path();
  fs::current_path(work.Path());
  const ServerChoice choice("", true);
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  std::vector<std::string> before;
  std::string chatLayout;
  {
    e2e::SessionClient session(install.Path());
    before = FilesUnder(install.Path());
    std::string why;
    ASSERT_TRUE(session.Start(why)) << why;
    shell::FormInputSink sink(session.Form());
    platform::InputTranslator input(sink);
    const auto play = [&](std::string_view lines, const std::function<bool()>& then) {
      std::vector<std::string> errors;
      shell::InputScript script = shell::InputScript::Parse(lines, errors);
      if (!errors.empty()) return false;
      int32_t frame = 0;
      session.BeforeFrame = [&] { script.DeliverDue(++frame, input); };
      const bool done = session.Pump([&] { return script.Finished() && then(); });
      session.BeforeFrame = nullptr;
      return done;
    };
    ASSERT_TRUE(
        session.Pump([] { return SelectServerForm->Visible && SelectServerForm->Doors.Open; }));
    ASSERT_TRUE(play("2 click 200 152\n", [] { return true; }));
    ASSERT_TRUE(play("2 click 500 170\n4 click 470 532\n",
                     [] { return IDPassoredForm->Visible && IDPassoredForm->AnimDone; }));
    // The account is kept (the tick box beside the login button is ticked).
    ASSERT_TRUE(play("2 click 400 187\n3 text Xy1\n4 key 13\n5 text secret\n7 click 331 305\n", [] {
      return SelectCharacterForm->Visible && SelectCharacterForm->EnterButtons[0]->Visible;
    })) << e2e::FirstFailure(*demo);
    ASSERT_TRUE(play("2 click 235 470\n", [] { return FCtrl->InWorld == 1; }))
        << e2e::FirstFailure(*demo);
    // The chat window's layout is saved at the close, under this name.
    chatLayout = "User/" + PlayerSettingsName(LocalPlayerBase()->CharId, false).substr(5);
    ASSERT_TRUE(play("5 move 400 300\n10 click 300 450\n", [] {
      return LocalPlayer->PathCount > 0 && LocalPlayer->PathIndex >= LocalPlayer->PathCount;
    }));
  }
  fs::current_path(started);
  EXPECT_EQ(FilesUnder(work.Path()), std::vector<std::string>{});
  std::vector<std::string> made;
  for (const std::string& file : FilesUnder(install.Path()))
    if (!std::binary_search(before.begin(), before.end(), file)) made.push_back(file);
  EXPECT_THAT(made, ::testing::Each(::testing::StartsWith("User/")));
  EXPECT_THAT(made, ::testing::IsSupersetOf({std::string("User/save.dat"),
                                             std::string("User/LoginSave.dat"), chatLayout}));
}

}  // namespace
