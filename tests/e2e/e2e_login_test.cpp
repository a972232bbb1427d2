// The client as the program builds it, headless, on the login road against
// the scripted server on 127.0.0.1: the server list connects and says hello,
// the login window sends the login request, the account number and the
// character list come back, and the character chosen is entered.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/registrations.h"
#include "app/sample_install.h"
#include "data/item_table.h"
#include "hud/chat_window.h"
#include "login/login_windows.h"
#include "net/messages/login_messages.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/frame_clock.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "player/player.h"
#include "shell/frame/shell_hooks.h"
#include "shell/main_form.h"
#include "shell/net/game_sockets.h"
#include "shell/start/startup_tables.h"
#include "tests/support/fake_game_server.h"
#include "tests/support/fixture_writers.h"
#include "tests/support/frame_writer.h"
#include "tests/support/server_ini_writer.h"

namespace {

constexpr uint8_t kMask = 0x5A;
constexpr uint32_t kAccountNumber = 5'000;

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s.push_back(char(uint8_t(b)));
  return s;
}

// One record of the character list: slot, name, level and element, then
// the fixed fields with a few values to recognise.
std::string CharacterRecord(uint8_t slot, const std::string& name, uint8_t level) {
  fixtures::BodyWriter w(0);
  w.u8(slot).pstr(name).u8(level).u8(2);
  w.u32(120).u32(150).u32(30).u32(40).i32(777).u32(9'000);  // HP, SP, Exp, gold
  w.u8(1).u8(3).u8(4).u8(5);                                // body, head, face, figure
  w.u32(0).u32(0).u8(0).u8(0).u32(0).u8(1);                 // looks, curve, rank, job
  for (int i = 0; i < 6; ++i)
    w.u16(0).u16(0);  // nothing worn
  return w.take().substr(1);
}

class E2eLogin : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSampleInstallation(dir_.Path());
    fixtures::WriteServerIni(dir_.Path(), {"01[Test]", "Local*127.0.0.1"});
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    platform::ClientSettings().Load();
    platform::SetClock(&clock_);
    platform::SetMessageBoxService(&boxes_);
    SetLoginMaskSource([] { return kMask; });
    shell::ResetHooks();

    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    Form6 = &chat_;
    form_->Tables = &tables_;
    form_->Platform.CreateDisplay = [](const platform::DisplayOptions& o) {
      return std::unique_ptr<platform::Display>(
          std::make_unique<platform::NullDisplay>(o.Width, o.Height, o.Bits));
    };
    form_->Platform.ScreenMode = [](int32_t& w, int32_t& h, int32_t& bits) {
      w = 1024;
      h = 768;
      bits = 16;
    };
    form_->Platform.FrameClock = &frameClock_;
    form_->Platform.ShowFromWorker = [this] { form_->DXDraw1->Flip(); };
    SubsystemOptions options;
    options.Headless = true;
    RegisterSubsystems(tables_, shell::Hooks(), options);
  }

  void TearDown() override {
    if (created_) form_->FormDestroy();
    if (IDPassoredForm == ownLogin_.get()) IDPassoredForm = nullptr;
    if (SelectCharacterForm == ownCharacters_.get()) SelectCharacterForm = nullptr;
    ownLogin_.reset();
    ownCharacters_.reset();
    shell::FreeGameSockets();
    form_.reset();
    Form6 = nullptr;
    Form1 = nullptr;
    shell::ResetHooks();
    SetLoginMaskSource(nullptr);
    platform::SetMessageBoxService(nullptr);
    platform::SetClock(nullptr);
  }

  // Runs the set-up and waits for the loading routine.
  void Start() {
    created_ = true;
    ASSERT_TRUE(form_->FormCreate());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (form_->LoadingDone.load() == 0 && std::chrono::steady_clock::now() < until) {
      ASSERT_FALSE(form_->ReportLoadingFailure());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(form_->LoadingDone.load(), 1);
  }

  // The window table does not list the login and character windows yet;
  // until it does, the test puts in its own so the road can be walked.
  void ProvideLoginWindows() {
    if (!IDPassoredForm) {
      ownLogin_ = std::make_unique<TFq_IDPassored>();
      IDPassoredForm = ownLogin_.get();
    }
    if (!SelectCharacterForm) {
      ownCharacters_ = std::make_unique<TFq_SelectCharacter>();
      SelectCharacterForm = ownCharacters_.get();
    }
  }

  // The headless main loop: socket events, then a frame 30 ms later, until
  // done() holds; false after the frame budget or 5 s of real time.
  bool Pump(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int frame = 0; frame < 2'000 && !done(); ++frame) {
      if (std::chrono::steady_clock::now() > end) return false;
      shell::PollGameSockets();
      clock_.Advance(30);
      form_->WMFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  platform::ManualFrameClock frameClock_;
  platform::RecordingMessageBox boxes_;
  shell::StartupTables tables_;
  TForm6 chat_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TFq_IDPassored> ownLogin_;
  std::unique_ptr<TFq_SelectCharacter> ownCharacters_;
  bool created_ = false;
};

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
  fixtures::FakeGameServer server;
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
