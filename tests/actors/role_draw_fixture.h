#pragma once
// A drawing world for the layer tests: a 160 x 96 frame buffer, the main
// mouse, the main window and game control, no local player, and animation
// sets written by the fixture writers into a temporary installation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/human.h"
#include "actors/role_draw.h"
#include "actors/role_show.h"
#include "fixtures/jma_writers.h"
#include "graphics/mouse_info.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "tests/graphics/pixel_canvas.h"
#include "tests/support/actor_links.h"

namespace roledrawtest {

constexpr uint16_t kBack = 0x1234;

class RoleDrawTest : public ::testing::Test {
 protected:
  static constexpr int32_t kW = 160;
  static constexpr int32_t kH = 96;

  void SetUp() override {
    fixtures::WireActorContext();
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    platform::SetClock(&clock_);
    saved_ = {Form1, FCtrl, FrameBuffer, ScreenWidth, ScreenHeight, MouseInfo, LocalPlayer};
    Form1 = &form_;
    FCtrl = &ctrl_;
    FrameBuffer = canvas_.Data();
    ScreenWidth = kW;
    ScreenHeight = kH;
    mouse_.x = -500;
    mouse_.y = -500;
    MouseInfo = &mouse_;
    LocalPlayer = nullptr;
    ResetRoleDrawLinks();
  }
  void TearDown() override {
    Form1 = saved_.Form;
    FCtrl = saved_.Ctrl;
    FrameBuffer = saved_.Buffer;
    ScreenWidth = saved_.Width;
    ScreenHeight = saved_.Height;
    MouseInfo = saved_.Mouse;
    LocalPlayer = saved_.Local;
    ResetRoleDrawLinks();
    platform::SetClock(nullptr);
  }

  std::unique_ptr<Trole_show> Make(const std::string& name,
                                   const std::vector<fixtures::JmaEntry>& entries,
                                   const std::vector<fixtures::JxaRecord>& records) {
    fixtures::WriteJmaSet(dir_, name, entries, records);
    platform::ForgetDirectoryCache();
    return std::make_unique<Trole_show>(name, true);
  }
  void Clear() { std::fill(canvas_.px.begin(), canvas_.px.end(), kBack); }

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  TForm1 form_;
  TFCtrl ctrl_;
  TMouseInfo mouse_;
  PixelCanvas canvas_{kW, kH, kBack};
  struct Saved {
    TForm1* Form;
    TFCtrl* Ctrl;
    uint16_t* Buffer;
    uint16_t Width, Height;
    TMouseInfo* Mouse;
    TPlayer* Local;
  } saved_{};
};

}  // namespace roledrawtest
