// The client as the program builds it, headless, on the login road against
// the scripted server on 127.0.0.1: the server list connects and says hello,
// the login window sends the login request, the account number and the
// character list come back, and the character chosen is entered.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/fight_scene_tables.h"
#include "data/item_table.h"
#include "data/scene_info.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/fight_scene_writers.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "login/login_windows.h"
#include "platform/files.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "tests/e2e/e2e_client.h"

namespace {

using e2e::B;
using e2e::CharacterRecord;
using e2e::kAccountNumber;
using e2e::kMask;

using E2eLogin = e2e::ClientFixture;

// A port on 127.0.0.1 that nothing listens on: bound once, then let go.
uint16_t ClosedLocalPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    if (fd >= 0) close(fd);
    return 0;
  }
  close(fd);
  return ntohs(a.sin_port);
}

TEST_F(E2eLogin, RefusedServerSendsThePlayerBackToTheListWithAMessage) {
  Start();
  ASSERT_TRUE(SelectServerForm);
  ASSERT_TRUE(MsgBox);
  ProvideLoginWindows();
  const uint16_t port = ClosedLocalPort();
  ASSERT_NE(port, 0);
  SelectServerForm->Show();
  SelectServerForm->SelectGroup(0);
  ClientSocket1->Port = port;
  SelectServerForm->ConnectServer(0);
  ASSERT_FALSE(SelectServerForm->Visible);
  ASSERT_TRUE(Pump([] { return SelectServerForm->Visible; }));
  EXPECT_TRUE(MsgBox->Visible);
  EXPECT_EQ(MsgBox->Text, "Could not connect to server");
  EXPECT_FALSE(ClientSocket1->Connected());
  EXPECT_FALSE(IDPassoredForm->Visible);
  // The list works again: the next choice connects anew.
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  server.ExpectBody(B({0}));
  server.Start();
  ClientSocket1->Port = server.Port();
  SelectServerForm->SelectGroup(0);
  SelectServerForm->ConnectServer(0);
  ASSERT_TRUE(Pump([&] { return server.Received().size() >= 1; }));
  EXPECT_EQ(server.Received()[0], B({0}));
}

// The started client without a server list: the list window says why in the
// login screen's box, and the developer log names the file once.
TEST_F(E2eLogin, AMissingServerListIsToldInABoxAndTheLog) {
  Start();
  ASSERT_TRUE(SelectServerForm && MsgBox && Form1);
  std::filesystem::remove(std::filesystem::path(dir_.Path()) / "SERVER.INI");
  platform::ForgetDirectoryCache();
  SelectServerForm->Show();
  SelectServerForm->Show();
  EXPECT_TRUE(SelectServerForm->GroupList->Lines.empty());
  EXPECT_TRUE(MsgBox->Visible);
  EXPECT_EQ(MsgBox->Text,
            "The server list SERVER.INI is missing or damaged: there is no server to choose.");
  const std::vector<std::string>& log = Form1->Memo1.Lines();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Cannot load SERVER.INI: missing"), 1);
}

// The sample installation's battle grounds and scene-info records are loaded
// at start and answer their look-ups.
TEST_F(E2eLogin, TheStartedClientAnswersTheBattleGroundAndSceneInfoLookUps) {
  Start();
  ASSERT_TRUE(FightSceneTable && FightEnterTable);
  const uint16_t entry = FightEnterTable->IndexOf(59001);
  ASSERT_EQ(entry, 1);
  const uint16_t scene = FightEnterTable->Record(entry).SceneNumber;
  EXPECT_EQ(scene, 20001);
  EXPECT_EQ(FightEnterTable->Record(entry).PointCount, 2);
  const uint16_t chip = FightSceneTable->IndexOf(scene);
  ASSERT_EQ(chip, 2);
  EXPECT_EQ(FightSceneTable->Record(chip).GroundMap, 100);
  EXPECT_EQ(FightSceneTable->Record(chip).CellCount, 9);
  EXPECT_EQ(FightSceneTable->IndexOf(FightEnterTable->Record(2).SceneNumber), 1);
  TSceneInfoRecord info;
  ASSERT_TRUE(SceneInfoOf(100, 2, info));
  EXPECT_EQ(info.Name, "Meadow Well");
  EXPECT_FALSE(SceneInfoOf(12003, 2, info));
  for (const auto& box : boxes_.Log)
    EXPECT_EQ(box.Text.find("missing"), std::string::npos) << box.Text;
}

// A battle-ground file that cannot be opened stops the set-up at its marker.
TEST_F(E2eLogin, AMissingChipFileStopsTheSetUpWithItsMarker) {
  ASSERT_EQ(std::remove((dir_.Path() + "/Data/Chip.dat").c_str()), 0);
  platform::ForgetDirectoryCache();
  std::string why;
  EXPECT_FALSE(session_.Start(why));
  ASSERT_FALSE(boxes_.Log.empty());
  EXPECT_EQ(boxes_.Log.back().Text, std::string(ProgramShortName) + " error: e7");
  EXPECT_EQ(FightEnterTable, nullptr);  // the rows after it did not run
}

// A cut battle-entry file is no stop: it shows its text, the set-up goes on,
// and the empty table has not even the fallback entry.
TEST_F(E2eLogin, ACutEntryFileShowsItsTextAndTheSetUpGoesOnWithAnEmptyTable) {
  fixtures::WriteCutFightSceneTables(dir_.Path(), fixtures::FightTableFile::Enter);
  platform::ForgetDirectoryCache();
  Start();
  ASSERT_TRUE(FightSceneTable && FightEnterTable);
  EXPECT_EQ(FightEnterTable->Count(), 0);
  EXPECT_EQ(FightEnterTable->IndexOf(59001), 0);
  EXPECT_EQ(size_t(FightSceneTable->Count()), fixtures::SampleChipRecords().size());
  size_t shown = 0;
  for (const auto& box : boxes_.Log)
    shown += box.Text == "Enter.dat missing";
  EXPECT_EQ(shown, 1u);
}

// Without the skill motion file the set-up shows its box and stops at the
// motion table's marker; the tables after it are not made.
TEST_F(E2eLogin, AMissingSkillMotionFileStopsTheSetUp) {
  ASSERT_EQ(std::remove((dir_.Path() + "/Data/SkillData.MBTM").c_str()), 0);
  platform::ForgetDirectoryCache();
  std::string why;
  EXPECT_FALSE(session_.Start(why));
  ASSERT_GE(boxes_.Log.size(), 2u);
  EXPECT_EQ(boxes_.Log[boxes_.Log.size() - 2].Text, "SkillData.MBTM missing");
  EXPECT_EQ(boxes_.Log.back().Text, std::string(ProgramShortName) + " error: e7");
  EXPECT_EQ(FightSceneTable, nullptr);
}

TEST_F(E2eLogin, HelloLoginCharacterListAndEntering) {
  const std::string list = fixtures::BodyWriter(63, 1).bytes(CharacterRecord(1, "Ann", 10)).take();
  const std::string entering = B({0x3F, 0x02, 0x01});
  Start();
  ASSERT_TRUE(SelectServerForm);
  ProvideLoginWindows();
  ASSERT_TRUE(LocalPlayer);
  ASSERT_TRUE(ClientSocket1);
  ASSERT_GT(ItemFileSize, 0);

  // The login request byte for byte: password length, account number, the
  // account's prefix, the client version, the password, and the check of
  // the item table the loading read.
  const std::string check = ItemFileCheck(ItemFileSize, kMask);
  const std::string login = B({0x3F, 0x01, 0x04, 0x88, 0x13, 0x00, 0x00, 'X', 'y', 0x8B, 0x04, 'a',
                               'b', 'c', 'd', int(check.size()), kMask}) +
                            check;
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  server.ExpectBody(B({0}))
      .ExpectBody(login)
      .Send(fixtures::BodyWriter(63, 2).u32(kAccountNumber).take())
      .Send(list)
      .ExpectBody(entering);
  server.Start();

  // The server list: the file's one group, its one server, connected.
  SelectServerForm->Show();
  ASSERT_EQ(SelectServerForm->Rows.List().Groups.size(), 1u);
  SelectServerForm->SelectGroup(0);
  ASSERT_EQ(SelectServerForm->Rows.ServerAddresses.size(), 1u);
  EXPECT_EQ(SelectServerForm->Rows.ServerAddresses[0], "127.0.0.1");
  // The list names hosts only; the game port is the socket's.
  ClientSocket1->Port = server.Port();
  SelectServerForm->ConnectServer(0);
  ASSERT_TRUE(Pump([&] { return server.Received().size() >= 1; }));
  EXPECT_EQ(server.Received()[0], B({0}));
  EXPECT_EQ(SelectServerForm->Rows.ChosenServer, 0);

  // The login window: account and password, then the request.
  IDPassoredForm->AccountText = "Xy5000";
  IDPassoredForm->PasswordText = "abcd";
  ASSERT_TRUE(IDPassoredForm->Login());
  EXPECT_NE(IDPassoredForm->LoginSentTime, 0);
  // The request took the number from the account typed; the server's 63/2
  // has to bring it back.
  EXPECT_EQ(LocalPlayer->AccountNumber, kAccountNumber);
  LocalPlayer->AccountNumber = 0;
  ASSERT_TRUE(Pump([&] { return !SelectCharacterForm->CharacterListBody.empty(); }))
      << (server.Failures().empty() ? "" : server.Failures()[0]);

  ASSERT_GE(server.Received().size(), 2u);
  EXPECT_EQ(server.Received()[1], login);

  // The replies: the account number and the list shown.
  EXPECT_EQ(LocalPlayer->AccountNumber, kAccountNumber);
  EXPECT_EQ(SelectCharacterForm->CharacterListBody, list.substr(1));
  EXPECT_TRUE(SelectCharacterForm->Visible);
  EXPECT_EQ(SelectCharacterForm->Characters[1].Name, "Ann");
  EXPECT_EQ(SelectCharacterForm->Characters[1].Level, 10);
  EXPECT_EQ(SelectCharacterForm->Characters[1].Gold, 9'000u);
  EXPECT_TRUE(SelectCharacterForm->Characters[2].Name.empty());
  EXPECT_EQ(IDPassoredForm->LoginSentTime, 0);

  // The choice of the first character.
  SelectCharacterForm->EnterGame(1);
  EXPECT_EQ(SelectCharacterForm->LastSlot, 1);
  ASSERT_TRUE(Pump([&] { return server.Done(); }));
  EXPECT_TRUE(server.Wait()) << (server.Failures().empty() ? "" : server.Failures()[0]);
  ASSERT_EQ(server.Received().size(), 3u);
  EXPECT_EQ(server.Received()[2], entering);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

}  // namespace
