// The client as the program builds it, headless, with the sample
// installation, a stepped clock and a server list naming 127.0.0.1: the
// fixture of the end-to-end tests against the scripted server.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/registrations.h"
#include "app/sample_install.h"
#include "hud/chat_window.h"
#include "login/login_windows.h"
#include "net/connect.h"
#include "net/messages/families.h"
#include "net/messages/login_messages.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/frame_clock.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "shell/frame/shell_hooks.h"
#include "shell/main_form.h"
#include "shell/net/game_sockets.h"
#include "shell/start/startup_tables.h"
#include "tests/support/fixture_writers.h"
#include "tests/support/frame_writer.h"
#include "tests/support/server_ini_writer.h"

namespace e2e {

constexpr uint8_t kMask = 0x5A;
constexpr uint32_t kAccountNumber = 5'000;

inline std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s.push_back(char(uint8_t(b)));
  return s;
}

// One record of the character list: slot, name, level and element, then
// the fixed fields with a few values to recognise.
inline std::string CharacterRecord(uint8_t slot, const std::string& name, uint8_t level) {
  fixtures::BodyWriter w(0);
  w.u8(slot).pstr(name).u8(level).u8(2);
  w.u32(120).u32(150).u32(30).u32(40).i32(777).u32(9'000);  // HP, SP, Exp, gold
  w.u8(1).u8(3).u8(4).u8(5);                                // body, head, face, figure
  w.u32(0).u32(0).u8(0).u8(0).u32(0).u8(1);                 // looks, curve, rank, job
  for (int i = 0; i < 6; ++i)
    w.u16(0).u16(0);  // nothing worn
  return w.take().substr(1);
}

class ClientFixture : public ::testing::Test {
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
    // The program's own request and reply tables go back before it frees
    // them.
    if (ownConnect_ && FConnect == ownConnect_.get()) FConnect = programConnect_;
    if (created_) form_->FormDestroy();
    ownConnect_.reset();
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

  // Message families the program's list does not carry yet: when the
  // program's tables have no reply of Major, the test runs on tables of its
  // own with the program's families plus these.
  void ProvideFamilies(uint8_t major, const std::string& probe,
                       const std::function<void(TFConnect&)>& addFamilies) {
    if (!FConnect || !FConnect->Handlers.ownerOf(major, probe).empty()) return;
    if (!ownConnect_) {
      programConnect_ = FConnect;
      ownConnect_ = std::make_unique<TFConnect>();
      RegisterMessageFamilies(ownConnect_->Handlers, ownConnect_->Builders);
    }
    addFamilies(*ownConnect_);
    FConnect = ownConnect_.get();
  }

  // The headless main loop: socket events, then a frame 30 ms later, until
  // done() holds; false after the frame budget or 5 s of real time.
  bool Pump(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int frame = 0; frame < 2'000 && !done(); ++frame) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  void Frame() {
    shell::PollGameSockets();
    clock_.Advance(30);
    form_->WMFrame();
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
  std::unique_ptr<TFConnect> ownConnect_;
  TFConnect* programConnect_ = nullptr;
  bool created_ = false;
};

}  // namespace e2e
