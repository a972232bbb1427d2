#pragma once
#include <gtest/gtest.h>
#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "gui/boxes/short_msg_panel.h"
#include "hud/chat_window.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/message_box.h"
#include "shell/main_form.h"
#include "shell/start/startup_tables.h"

// Colours of the test installation's pictures, exact in RGB565.
constexpr fixtures::Rgb kBackColour{0x40, 0x80, 0xC0};   // "Anim_load0"
constexpr fixtures::Rgb kBack2Colour{0xC0, 0x40, 0x80};  // "Anim_load1"
constexpr fixtures::Rgb kWebLooks[3] = {{0x08, 0xF8, 0x10}, {0xF8, 0x08, 0x10}, {0x10, 0x10, 0xF8}};
constexpr int32_t kWebWidth = 40;
constexpr int32_t kWebLookHeight = 30;

uint16_t To565(fixtures::Rgb c);

// Writes an installation with the start-up pictures into a temporary folder.
void WriteShellInstall(const fixtures::TempDir& dir);

// Windows of other subsystems that count what the frame asks of them.
struct SpySystemForm : TFq_SystemForm {
  int Logouts = 0, Exits = 0;
  void Logout() override { ++Logouts; }
  void ExitGame() override { ++Exits; }
};
struct SpySelectServer : TFq_SelectServer {
  int Doors = 0, Relogins = 0;
  std::vector<std::string> Connects;
  std::function<void()> OnDoor;  // runs inside the login pass's frame
  void OpenDoor(int32_t) override {
    ++Doors;
    if (OnDoor) OnDoor();
  }
  void ConnectToServer(const std::string& a) override { Connects.push_back(a); }
  void Relogin() override { ++Relogins; }
};
struct SpyIDPassored : TFq_IDPassored {
  int Resets = 0;
  void ResetLogin() override {
    ++Resets;
    TFq_IDPassored::ResetLogin();
  }
};
struct SpySelectCharacter : TFq_SelectCharacter {
  std::vector<int> Entered;
  void EnterGame(uint8_t Mode) override { Entered.push_back(Mode); }
};

// A main window over a test installation, headless, on a stepped clock,
// with its own start-up tables. Start() runs the set-up and waits for the
// loading routine.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs FormCreate; true when it succeeded.
  bool Create();
  // Runs FormCreate and waits until loading is done.
  void Start();
  void Destroy();
  // Runs one frame message after moving the clock by Ms.
  void Frame(uint32_t Ms = 30);
  // The main display's back surface (what was last presented into it).
  std::vector<uint16_t> Back() const;
  platform::NullDisplay& Display() const;
  uint16_t BackPixel(int32_t x, int32_t y) const;

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  platform::ManualFrameClock frameClock_;
  platform::RecordingMessageBox boxes_;
  shell::StartupTables tables_;
  std::unique_ptr<TForm1> form_;
  std::vector<std::string> trace_;
  int32_t displayBits_ = 16;
  bool failDisplay_ = false;
  bool created_ = false;
  bool destroyed_ = false;
};
