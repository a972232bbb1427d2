#include "tests/e2e/session_client.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/registrations.h"
#include "app/sample_install.h"
#include "data/item_table.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/server_ini_writer.h"
#include "hud/chat_log.h"
#include "hud/chat_window.h"
#include "login/alt_new_role.h"
#include "login/change_color_form.h"
#include "login/create_character.h"
#include "login/dye_window.h"
#include "login/face_select.h"
#include "login/login_messages.h"
#include "login/login_windows.h"
#include "login/password_window.h"
#include "login/prize_form.h"
#include "login/robot_style.h"
#include "login/role_viewer.h"
#include "login/test_account_windows.h"
#include "net/connect.h"
#include "net/game_sockets.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "player/player.h"
#include "shell/frame/shell_links.h"
#include "shell/loading/window_factories.h"
#include "shell/main_form.h"
#include "shell/net/socket_events.h"
#include "shell/world/game_control.h"
#include "shell/world/world_entry.h"
#include "tests/support/sample/sample_copy.h"

namespace e2e {

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s.push_back(char(uint8_t(b)));
  return s;
}

std::string CharacterRecord(uint8_t slot, const std::string& name, uint8_t level) {
  return fixtures::CharacterListRecord(slot, name, level);
}

// The requests of the road into the world the tests look at.
std::string EnteringBody() {
  return B({0x3F, 0x02, 0x01});
}
std::string WorldPlayersBody() {
  return B({37, 1}) + "127.0.0.1";
}

std::string OnlineStateRequest() {
  return B({5, 7, 0});
}

// The server's side of the road from the hello into the world: server
// information, the login of "Xy5000", the character list with "Ann", the
// choice of slot 1, the own character's record, then the world entry's
// requests in order.
void ScriptRoadIntoWorld(fixtures::FakeGameServer& server, const std::string& ownRecord) {
  const std::string check = ItemFileCheck(ItemFileSize, kMask);
  const std::string login = B({0x3F, 0x01, 0x04, 0x88, 0x13, 0x00, 0x00, 'X', 'y', 0x8B, 0x04, 'a',
                               'b', 'c', 'd', int(check.size()), kMask}) +
                            check;
  server.ExpectBody(B({0}))
      .Send(fixtures::BodyWriter(1, 9).u16(1'101).u8(0).bytes("Test").take())
      .ExpectBody(login)
      .Send(fixtures::BodyWriter(63, 2).u32(kAccountNumber).take())
      .Send(fixtures::BodyWriter(63, 1).bytes(CharacterRecord(1, "Ann", 10)).take())
      .ExpectBody(EnteringBody())
      .Send(ownRecord)
      .ExpectBody(WorldPlayersBody())
      // Entering the world tells the server the character is online.
      .ExpectBody(OnlineStateRequest())
      .ExpectBody(B({23, 66}))
      .ExpectBody(B({23, 52}))
      .ExpectBody(B({23, 54}))
      // The world entry's last step asks for the guild battle table.
      .ExpectBody(B({39, 61, 0}));
}

void ScriptDemoWorldEntry(fixtures::FakeGameServer& server, const fixtures::DemoWorld& world) {
  fixtures::CharacterRecordBuilder own;
  own.Id = world.AccountNumber;
  own.Map = world.Map;
  own.X = world.X;
  own.Y = world.Y;
  own.Name = "Ann";
  ScriptRoadIntoWorld(server, own.Body());
  server.Send(B({5, 4})).Send(fixtures::OtherPlayerBody(world.OtherId, world.Map, world.OtherX,
                                                        world.OtherY, world.OtherName));
}

std::string FirstFailure(const fixtures::FakeGameServer& server) {
  const std::vector<std::string> failures = server.Failures();
  return failures.empty() ? "" : failures[0];
}

SessionClient::SessionClient(const std::string& folder, bool window) : window_(window) {
  CopySampleInstallation(folder);
  fixtures::WriteServerIni(folder, {"01[Test]", "Local*127.0.0.1"});
  platform::SetInstallRoot(folder);
  platform::ForgetDirectoryCache();
  platform::ClientSettings().Load();
  platform::SetClock(&clock_);
  platform::SetMessageBoxService(&boxes_);
  SetLoginMaskSource([] { return kMask; });
  shell::ResetShellLinks();

  form_ = std::make_unique<TForm1>();
  chat_ = std::make_unique<TForm6>();
  Form1 = form_.get();
  Form6 = chat_.get();
  form_->Tables = &tables_;
  if (window_) {
    form_->Platform.CreateDisplay = [](const platform::DisplayOptions& o) {
      return platform::CreateSdlDisplay(o);
    };
    form_->Platform.ForceDisplayMode = 2;
  } else {
    form_->Platform.CreateDisplay = [](const platform::DisplayOptions& o) {
      return std::unique_ptr<platform::Display>(
          std::make_unique<platform::NullDisplay>(o.Width, o.Height, o.Bits));
    };
  }
  form_->Platform.ScreenMode = [](int32_t& w, int32_t& h, int32_t& bits) {
    w = 1024;
    h = 768;
    bits = 16;
  };
  form_->Platform.FrameClock = &frameClock_;
  form_->Platform.ShowFromWorker = [this] { form_->DXDraw1->Flip(); };
  SubsystemOptions options;
  options.Headless = !window_;
  RegisterSubsystems(tables_, options);
}

namespace {

// One line for the road's frame-time report: the program, the test, then
// each frame's microseconds.
void AppendFrameTimes(const std::string& label, const std::vector<uint32_t>& micros) {
  const char* file = std::getenv("E2E_FRAME_TIMES");
  if (!file || !*file || micros.empty()) return;
  std::string line = program_invocation_short_name;
  line += ' ';
  line += label.empty() ? "-" : label;
  for (const uint32_t m : micros)
    line += ' ' + std::to_string(m);
  line += '\n';
  if (std::FILE* out = std::fopen(file, "a")) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fclose(out);
  }
}

}  // namespace

SessionClient::~SessionClient() {
  AppendFrameTimes(Label, frameMicros_);
  if (created_) form_->FormDestroy();
  // The window system has freed the loaded windows; their globals still
  // point at them.
  TalkMsgForm = nullptr;
  WorldMsgForm = nullptr;
  SelectServerForm = nullptr;
  IDPassoredForm = nullptr;
  SelectCharacterForm = nullptr;
  PhoneLockForm = nullptr;
  CBAccChangePass = nullptr;
  CreateCharacterForm = nullptr;
  ChangeColorForm = nullptr;
  IdAndPwForm = nullptr;
  ShowHumInfoForm = nullptr;
  FaceSelForm = nullptr;
  ManselForm = nullptr;
  HairDyeForm = nullptr;
  RobotStyleForm = nullptr;
  InputPwAndDarkPw = nullptr;
  ownLogin_.reset();
  ownCharacters_.reset();
  net::FreeGameSockets();
  form_.reset();
  Form6 = nullptr;
  Form1 = nullptr;
  chat_.reset();
  // What the program's registrations filled, so that a second session in
  // this process registers afresh.
  shell::ResetProgramWindowFactories();
  shell::ResetWorldEntry();
  shell::ResetShellLinks();
  SetLoginMaskSource(nullptr);
  platform::SetMessageBoxService(nullptr);
  platform::SetClock(nullptr);
}

bool SessionClient::Start(std::string& why) {
  created_ = true;
  if (!form_->FormCreate()) {
    why = "the set-up failed";
    return false;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (form_->LoadingDone.load() == 0 && std::chrono::steady_clock::now() < until) {
    if (form_->ReportLoadingFailure()) {
      why = "loading failed at " + form_->LoadingStep;
      return false;
    }
    if (window_) platform::PumpSdlEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (form_->LoadingDone.load() != 1) {
    why = "loading did not finish";
    return false;
  }
  return true;
}

void SessionClient::ProvideLoginWindows() {
  if (!IDPassoredForm) {
    ownLogin_ = std::make_unique<TFq_IDPassored>();
    IDPassoredForm = ownLogin_.get();
  }
  if (!SelectCharacterForm) {
    ownCharacters_ = std::make_unique<TFq_SelectCharacter>();
    SelectCharacterForm = ownCharacters_.get();
  }
}

void SessionClient::Frame() {
  SettleConnection();
  net::PollGameSockets();
  if (window_) {
    if (!platform::PumpSdlEvents()) open_ = false;
    // Paced to the frame period on the real clock, so a person can follow.
    const auto now = std::chrono::steady_clock::now();
    if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
    nextFrame_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFrameMs);
  }
  clock_.Advance(kFrameMs);
  if (BeforeFrame) BeforeFrame();
  timespec from{}, to{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &from);
  form_->WMFrame();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &to);
  const int64_t micros =
      (int64_t(to.tv_sec) - from.tv_sec) * 1'000'000 + (int64_t(to.tv_nsec) - from.tv_nsec) / 1'000;
  frameMicros_.push_back(uint32_t(std::clamp<int64_t>(micros, 0, UINT32_MAX)));
  ++framesRun_;
}

bool SessionClient::Pump(const std::function<bool()>& done, int maxFrames,
                         std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // What done() asks of the server (the requests it has read) is as far on
  // every run when the connection is settled first.
  const auto settledDone = [&] {
    SettleConnection();
    return done();
  };
  for (int frame = 0; frame < maxFrames && !settledDone() && open_; ++frame) {
    // A window runs in real time: only the frame budget bounds it.
    if (!window_ && std::chrono::steady_clock::now() > end) return false;
    Frame();
  }
  return settledDone();
}

bool SessionClient::RoadIntoWorld(fixtures::FakeGameServer& server, std::string& why) {
  auto failed = [&server, &why](const std::string& step) {
    const std::vector<std::string> failures = server.Failures();
    why = step + (failures.empty() ? "" : ": " + failures[0]);
    return false;
  };
  if (!SelectServerForm || !FCtrl || !ClientSocket1) return failed("the program is incomplete");
  ProvideLoginWindows();
  SelectServerForm->Show();
  SelectServerForm->SelectGroup(0);
  ClientSocket1->Port = server.Port();
  SelectServerForm->ConnectServer(0);
  if (!Pump([] { return LocalPlayer && LocalPlayer->WelcomeLine == 1; }))
    return failed("no server information");
  IDPassoredForm->AccountText = "Xy5000";
  IDPassoredForm->PasswordText = "abcd";
  // A road after a log-out waits for the new list, not the last one, which
  // would arrive after the choice and show over the world.
  SelectCharacterForm->CharacterListBody.clear();
  if (!IDPassoredForm->Login()) return failed("the login was refused");
  if (!Pump([] { return !SelectCharacterForm->CharacterListBody.empty(); }))
    return failed("no character list");
  // The login button of slot 1, as a click gives it: the list hides.
  SelectCharacterForm->ButtonClick(1);
  if (!Pump([] { return FCtrl->InWorld == 1; })) return failed("not in the world");
  return true;
}

namespace {

constexpr uint32_t kSessionFirstTicks = 1'000'000;  // the stepped clock's own start
constexpr double kSessionStartNow = 46'000.5;
constexpr uint32_t kSessionStartAt = kSessionFirstTicks + 50'000;
constexpr uint32_t kSessionRoundTicks = 10'000;

}  // namespace

void StartSessionClock(platform::SteppedClock& clock) {
  uint32_t start = kSessionStartAt;
  if (clock.TickCount() >= start)
    start = clock.TickCount() + (kSessionRoundTicks - clock.TickCount() % kSessionRoundTicks);
  clock.SetTicks(start);
  clock.SetNow(kSessionStartNow + double(start - kSessionFirstTicks) / 86'400'000.0);
  // The jump is no time the player spent idle: the world was just entered.
  if (Form1) Form1->LastInputTick = start;
}

bool SettleConnection() {
  // The ends of the game connection last seen up, for the requests that
  // left just before it was closed.
  static uint16_t serverPort = 0;
  static uint16_t clientPort = 0;
  // Only a server that never comes to rest ends the wait; the frame then
  // runs with what has come, as it did before.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    // The status probe's connection is made or refused before the frame
    // too; nothing of the tests answers on its port.
    const platform::TcpSocket* status = ClientSocket3;
    bool settled = !(status && status->Active() && !status->Connected());
    const platform::TcpSocket* socket = ClientSocket1;
    if (settled && socket && socket->Active()) {
      // A connection being made: until it is made or refused.
      settled = socket->Connected();
      if (settled) {
        serverPort = socket->RemotePort();
        clientPort = socket->LocalPort();
        const fixtures::FakeGameServer::Conversation peer =
            fixtures::FakeGameServer::With(serverPort, clientPort, socket->BytesSent());
        settled = !peer.Known || (peer.AtRest && socket->BytesReceived() >= peer.Sent);
      }
    } else if (settled && socket && clientPort != 0) {
      // Closed: the server has read what was sent before the close.
      const fixtures::FakeGameServer::Conversation peer =
          fixtures::FakeGameServer::With(serverPort, clientPort, socket->BytesSent());
      settled = !peer.Talking || peer.AtRest;
    }
    if (settled) return true;
    if (std::chrono::steady_clock::now() > until) {
      std::fprintf(stderr, "the scripted server did not come to rest\n");
      return false;
    }
    // Taking in what has come (a connection's completion included) lets a
    // server blocked on a full socket go on; the bodies wait in the receive
    // queue for the frame as ever.
    net::PollGameSockets();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

bool WaitFor(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return done();
}

void TakeInMessages() {
  SettleConnection();
  net::PollGameSockets();
}

}  // namespace e2e
