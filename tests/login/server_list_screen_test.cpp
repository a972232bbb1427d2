// The server list's doors, state icons and tips, status probe, TopLine and
// automatic reconnection.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/server_ini_writer.h"
#include "gui/input/input_device.h"
#include "gui/lists/select_text.h"
#include "hud/system_form.h"
#include "login/login_doors.h"
#include "login/login_windows.h"
#include "login/reconnect_store.h"
#include "login/register_windows.h"
#include "net/connect.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "platform/locale.h"
#include "player/player.h"
#include "tests/login/login_paint_fixture.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/recorded_windows.h"
#include "text/draw_font.h"

namespace {

using Lines = std::vector<std::string>;

TEST(LoginDoors, OffsetsFollowTheElapsedTime) {
  struct Case {
    double ms;
    int32_t offset;
  } cases[] = {{0, 0}, {-5, 0}, {1, 1}, {100, 52}, {200, 105}, {264, 138}, {265, 139}, {9e9, 139}};
  for (const Case& c : cases)
    EXPECT_EQ(DoorOffsetAfter(c.ms), c.offset) << c.ms;
}

class ServerListScreen : public LoginPaintTest {
 protected:
  void SetUp() override {
    LoginPaintTest::SetUp();
    Solid("LoginLeft", 10, 10, kRed);
    Solid("LoginRight", 10, 10, kGreen);
    Solid("Form_ServerList", 10, 10, kBlue);
    // One 18 x 18 cell per state, stacked: state s is grey level 40 + 40s.
    fixtures::Picture icons(18, 90);
    for (int32_t y = 0; y < 90; ++y)
      for (int32_t x = 0; x < 18; ++x)
        icons.At(x, y) = StateColour(y / 18);
    PicDB->AddPicture(fixtures::MakeBmp(icons), "icon_ServerSignal", "", 0, true);
    ServerStatusTable.fill(0);
    ServerNumberTable.fill(0);
    choices_.clear();
    ProbeRowRandom() = [this](int32_t count) {
      choices_.push_back(count);
      return count - 1;
    };
    SelectServerForm = &window_;
    IDPassoredForm = &login_;
    SystemForm = &system_;
  }
  void TearDown() override {
    ProbeRowRandom() = nullptr;
    SelectServerForm = nullptr;
    IDPassoredForm = nullptr;
    SystemForm = nullptr;
    TFConnect::SetComposer(nullptr);
    FConnect = nullptr;
    SendQueue = nullptr;
    delete ClientSocket1;
    ClientSocket1 = nullptr;
    delete ClientSocket3;
    ClientSocket3 = nullptr;
    SocketOpenedFlag = 0;
    StatusPendingBytes.clear();
    ClearReconnectRecords();
    KeptPlayerId() = 0;
    LoginPaintTest::TearDown();
  }
  static fixtures::Rgb StateColour(int32_t s) {
    const uint8_t v = uint8_t(40 + 40 * s);
    return {v, v, v};
  }
  void WriteIni(const Lines& lines) {
    dir_.Write("SERVER.INI", fixtures::MakeServerIni(lines));
    platform::ForgetDirectoryCache();
  }
  // The doors run to their end from a start on a shown window.
  void OpenDoors() {
    window_.StartDoors(1);
    clock_.Advance(300);
    window_.Paint();
    ASSERT_TRUE(window_.Doors.Open);
  }
  // The game socket aimed at a local listener, with a composer whose hello
  // is one zero byte and whose login request names the boxes.
  void Connectable(fixtures::Listener& server) {
    ClientSocket1 = new platform::TcpSocket(server.Port());
    FConnect = &connect_;
    SendQueue = &queue_;
    TFConnect::SetComposer([this](uint8_t major, uint8_t minor, int32_t) {
      if (major == 0) return std::string(1, '\0');
      return std::to_string(major) + "/" + std::to_string(minor) + " " + login_.AccountText + " " +
             login_.PasswordText;
    });
  }
  // The bodies queued so far (frames without their four header bytes).
  Lines Queued() {
    Lines bodies;
    for (const std::string& frame : queue_)
      bodies.push_back(frame.size() >= 4 ? frame.substr(4) : frame);
    queue_.clear();
    return bodies;
  }

  std::vector<int32_t> choices_;
  TPlayer player_;
  TFConnect connect_;
  StringQueue queue_;
  TFq_SystemForm system_;
  TFq_IDPassored login_;
  TFq_SelectServer window_;
};

TEST_F(ServerListScreen, DoorsSlideOpenThenTheFrameAndControlsShow) {
  WriteIni({"01[Test]", "A*127.0.0.1"});
  window_.Show();
  window_.StartDoors(1);
  EXPECT_TRUE(window_.Doors.SoundPlayed);
  clock_.Advance(100);
  // The frame asks for the opening on every login frame; the run goes on.
  window_.OpenDoor(1);
  window_.Paint();
  EXPECT_EQ(Fb(52, 83), Rgb565(kRed));
  EXPECT_EQ(Fb(51, 83), 0);
  EXPECT_EQ(Fb(541 - 52, 121), Rgb565(kGreen));
  EXPECT_FALSE(window_.GroupList->Visible);
  EXPECT_FALSE(window_.Doors.Open);

  ClearFrame();
  clock_.Advance(165);
  window_.OpenDoor(1);
  window_.Paint();
  EXPECT_TRUE(window_.Doors.Open);
  EXPECT_EQ(Fb(139, 83), Rgb565(kBlue));
  EXPECT_EQ(Fb(139, 120), 0);  // no door any more
  EXPECT_TRUE(window_.GroupList->Visible);
  EXPECT_TRUE(window_.ServerList->Visible);

  // Hiding closes them again; a hidden window ignores a start.
  window_.Hide();
  EXPECT_FALSE(window_.Doors.Open);
  EXPECT_FALSE(window_.Doors.SoundPlayed);
  window_.StartDoors(1);
  EXPECT_EQ(window_.Doors.StartTick, 0);
}

// A click on a server marks it for "Next", and the mark stays when the mouse
// goes there.
TEST_F(ServerListScreen, AClickedServerStaysMarkedAndNextConnectsIt) {
  fixtures::Listener server;
  Connectable(server);
  WriteIni({"01[Test]", "A*127.0.0.1", "B*127.0.0.1"});
  window_.Show();
  OpenDoors();
  window_.SelectGroup(0);
  TFq_HInputDevice router;
  router.MouseX = 480;
  router.MouseY = 152 + 34 + 10;
  window_.PaintTree(router);
  router.InputMouseDown(mbLeft, 0, router.MouseX, router.MouseY);
  router.InputMouseUp(mbLeft, 0, router.MouseX, router.MouseY);
  EXPECT_EQ(window_.ServerList->SelectedIndex, 1);
  router.MouseX = 0;
  router.MouseY = 0;
  for (int frame = 0; frame < 2; ++frame) {
    ClearFrame();
    router.ClearStopObject();
    window_.PaintTree(router);
  }
  EXPECT_NE(Fb(480, 152 + 34 + 10), 0);
  EXPECT_EQ(Fb(480, 152 + 10), 0);
  window_.ButtonClick(2);
  EXPECT_EQ(window_.Rows.ChosenServer, 1);
  EXPECT_FALSE(window_.Visible);
}

TEST_F(ServerListScreen, StateIconsFollowTheVisibleRowsWithATipUnderTheMouse) {
  WriteIni({"01[Test]2", "A*127.0.0.1", "B*127.0.0.1", "C*127.0.0.1"});
  ServerStatusTable[201] = 1;
  ServerStatusTable[202] = 7;  // out of range: shown as 0, "Offine"
  ServerStatusTable[203] = 3;
  window_.Show();
  window_.SelectGroup(0);
  ASSERT_EQ(window_.Rows.States, (std::vector<uint8_t>{1, 0, 3}));
  OpenDoors();
  ClearFrame();
  mouse_.x = 0;
  window_.Paint();
  EXPECT_EQ(Fb(580, 153), Rgb565(StateColour(1)));
  EXPECT_EQ(Fb(597, 170), Rgb565(StateColour(1)));
  EXPECT_EQ(Fb(580, 187), Rgb565(StateColour(0)));
  EXPECT_EQ(Fb(580, 221), Rgb565(StateColour(3)));
  EXPECT_EQ(Fb(580, 255), 0);  // no fourth row
  EXPECT_EQ(Fb(620, 221), 0);  // no tip

  // Scrolled by one row the icons move up; the mouse on the third icon
  // brings the tip's frame (blue) at (620, its y).
  window_.ServerList->TopIndex = 1;
  mouse_.x = 585;
  mouse_.y = 190;
  ClearFrame();
  window_.Paint();
  EXPECT_EQ(Fb(580, 153), Rgb565(StateColour(0)));
  EXPECT_EQ(Fb(580, 187), Rgb565(StateColour(3)));
  EXPECT_EQ(Fb(580, 221), 0);
  EXPECT_EQ(Fb(620, 187), ColorToRGB565(0xFF0000));
  EXPECT_EQ(Fb(620, 153), 0);
}

TEST_F(ServerListScreen, ChoosingAGroupProbesOneOfItsServersUnlessAReconnectRuns) {
  fixtures::Listener probe;
  WriteIni({"01[One]", "A*127.0.0.1", "B*127.0.0.1", "02[Two]", "C*127.0.0.1"});
  ClientSocket3 = new platform::TcpSocket(probe.Port());
  StatusPendingBytes = "\x01";
  window_.Show();
  window_.SelectGroup(0);
  EXPECT_EQ(choices_, (std::vector<int32_t>{2}));
  EXPECT_TRUE(ClientSocket3->Active());
  EXPECT_EQ(ClientSocket3->Address, "127.0.0.1");
  EXPECT_EQ(SocketOpenedFlag, 1);
  EXPECT_TRUE(StatusPendingBytes.empty());
  EXPECT_GE(probe.Accept(), 0);

  // A new group closes the probe and opens it again.
  window_.SelectGroup(1);
  EXPECT_EQ(choices_, (std::vector<int32_t>{2, 1}));
  EXPECT_TRUE(ClientSocket3->Active());

  // While a reconnection logs in by itself there is no probe.
  system_.AutoReconnect = 1;
  login_.AutoLogin = true;
  window_.SelectGroup(0);
  EXPECT_EQ(choices_.size(), 2u);
}

TEST_F(ServerListScreen, TopLineIsSavedAmongTheOtherKeysAndOpensAtTheFirstRow) {
  WriteIni({"01[One]", "A*127.0.0.1", "B*127.0.0.1", "C*127.0.0.1"});
  dir_.Write("user/save.dat", std::string("Volume=3\r\nTopLine=2\r\nName=x\r\n"));
  platform::ForgetDirectoryCache();
  window_.Show();
  // The list is empty when the value is read, so it opens at the top.
  EXPECT_EQ(window_.TopLine, 0);
  window_.SelectGroup(0);
  window_.ServerList->TopIndex = 1;
  window_.TopLine = 1;
  window_.Hide();
  std::vector<uint8_t> data;
  platform::ForgetDirectoryCache();
  ASSERT_TRUE(platform::ReadWholeFile("user/save.dat", data));
  EXPECT_EQ(std::string(data.begin(), data.end()), "Volume=3\r\nTopLine=1\r\nName=x\r\n");

  // Without the file the key is written alone.
  std::filesystem::remove(dir_.Path() + "/user/save.dat");
  platform::ForgetDirectoryCache();
  window_.Show();
  window_.Hide();
  platform::ForgetDirectoryCache();
  ASSERT_TRUE(platform::ReadWholeFile("user/save.dat", data));
  EXPECT_EQ(std::string(data.begin(), data.end()), "TopLine=0\r\n");
}

TEST_F(ServerListScreen, SimplifiedModeShowsTheNamesInBig5AndKeepsTheTags) {
  const std::string gbMiddle = "\xD6\xD0", big5Middle = "\xA4\xA4";
  WriteIni({"01[" + gbMiddle + "]", gbMiddle + "*127.0.0.1"});
  const uint32_t was = platform::ThreadLocale();
  for (const bool simplified : {false, true}) {
    platform::SetThreadLocale(simplified ? 0x0804 : 0x0404);
    window_.Show();
    window_.SelectGroup(0);
    const std::string shown = simplified ? big5Middle : gbMiddle;
    EXPECT_EQ(window_.GroupList->Lines, (Lines{shown}));
    EXPECT_EQ(window_.ServerList->Lines, (Lines{shown}));
    EXPECT_EQ(GlobalServerTags().ServerTags[1], gbMiddle);
  }
  platform::SetThreadLocale(was);
}

TEST_F(ServerListScreen, ShowIsSkippedWhileAReconnectWaitsOrRuns) {
  WriteIni({"01[One]", "A*127.0.0.1"});
  for (const uint8_t state : {1, 2}) {
    system_.ReconnectState = state;
    window_.Show();
    EXPECT_FALSE(window_.Visible);
  }
  system_.ReconnectState = 0;
  window_.Show();
  EXPECT_TRUE(window_.Visible);
}

TEST_F(ServerListScreen, AutomaticReconnectionUsesTheKeptRecordEveryFiveSeconds) {
  fixtures::Listener server;
  WriteIni({"01[One]", "A*127.0.0.1", "02[Two]", "B*127.0.0.1", "C*127.0.0.1"});
  Connectable(server);
  system_.AutoReconnect = 1;
  login_.AutoLogin = true;
  login_.AccountText = "Xy5";
  KeptPlayerId() = 31;
  player_.AccountNumber = 5;
  LocalPlayer = &player_;
  SaveReconnectRecord(ReconnectKeyOf(31), {1, 1, "Xy5", "pw", 2});
  window_.Show();

  // The doors' frame tries at once: group row 1, server row 1.
  window_.Paint();
  EXPECT_TRUE(ClientSocket1->Active());
  EXPECT_EQ(ClientSocket1->Address, "127.0.0.1");
  EXPECT_EQ(window_.Rows.ServerNumber, 2);
  EXPECT_EQ(window_.ReconnectKey, 5);
  EXPECT_EQ(Queued(), (Lines{std::string(1, '\0')}));
  EXPECT_GE(server.Accept(), 0);

  // A dropped attempt is retried only once 5 s have passed.
  ClientSocket1->Close();
  clock_.Advance(4'000);
  window_.Paint();
  EXPECT_FALSE(ClientSocket1->Active());
  clock_.Advance(1'000);
  window_.Paint();
  EXPECT_TRUE(ClientSocket1->Active());
  LocalPlayer = nullptr;

  // No record for the kept player: the option goes off and the list shows.
  ClientSocket1->Close();
  KeptPlayerId() = 32;
  window_.AutoReconnectDone = false;
  window_.TryAutoReconnect();
  EXPECT_EQ(system_.AutoReconnect, 0);
  EXPECT_TRUE(window_.Visible);
}

TEST_F(ServerListScreen, ASwitchLogsInWithTheReconnectDataOnAnAddressOrTheFirstServer) {
  fixtures::Listener server;
  WriteIni({"01[One]", "A*127.0.0.1"});
  Connectable(server);
  login_.SetReconnect("Xy7", "secret");
  window_.Show();
  for (const bool byAddress : {true, false}) {
    SCOPED_TRACE(byAddress);
    ClientSocket1->Close();
    window_.Show();
    if (byAddress) {
      window_.ConnectToServer("127.0.0.1");
    } else {
      window_.Relogin();
    }
    EXPECT_TRUE(ClientSocket1->Active());
    EXPECT_FALSE(window_.Visible);
    EXPECT_EQ(Queued(), (Lines{std::string(1, '\0'), "63/1 Xy7 secret"}));
    EXPECT_TRUE(login_.PasswordText.empty());
  }
  // An empty address does nothing.
  ClientSocket1->Close();
  window_.ConnectToServer("");
  EXPECT_FALSE(ClientSocket1->Active());
  // An address that names its port reaches that port on its host.
  fixtures::Listener second;
  const std::string address = "127.0.0.1:" + std::to_string(second.Port());
  window_.ConnectToServer(address);
  EXPECT_TRUE(ClientSocket1->Active());
  EXPECT_EQ(ClientSocket1->Address, "127.0.0.1");
  EXPECT_EQ(ClientSocket1->Port, second.Port());
}

TEST_F(ServerListScreen, AReconnectionAlreadyLoggingInConnectsWithoutAHello) {
  fixtures::Listener server;
  WriteIni({"01[One]", "A*127.0.0.1"});
  Connectable(server);
  window_.Show();
  window_.SelectGroup(0);
  system_.AutoReconnect = 1;
  login_.AutoLogin = true;
  window_.AutoReconnectDone = true;
  window_.ConnectServer(0);
  EXPECT_TRUE(ClientSocket1->Active());
  EXPECT_TRUE(Queued().empty());
}

}  // namespace
