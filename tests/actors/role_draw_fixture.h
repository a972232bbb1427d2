/*
 * Points the global frame buffer, screen size, mouse, clock and install root at objects the
 * fixture owns, so that drawing code runs unchanged and its pixels can be read back from the
 * canvas. SetUp keeps the display and mouse globals before replacing them, and TearDown puts them
 * back. A test makes its animation set with Make, draws, and compares the canvas with the
 * background colour, calling Clear between drawings.
 */
#pragma once
// A drawing world for the layer tests: a 160 x 96 frame buffer, the main
// mouse, the actors' world without a local player, and animation sets
// written by the fixture writers into a temporary installation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/human.h"
#include "actors/role_draw.h"
#include "actors/role_show.h"
#include "fixtures/jma_writers.h"
#include "graphics/draw_switches.h"
#include "graphics/mouse_info.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "tests/actors/actor_world.h"
#include "tests/graphics/pixel_canvas.h"

namespace roledrawtest {

// A pixel still holding this value counts as not drawn.
constexpr uint16_t kBack = 0x1234;

class RoleDrawTest : public ::testing::Test {
 protected:
  static constexpr int32_t kW = 160;
  static constexpr int32_t kH = 96;

  void SetUp() override {
    ResetDisplaySwitches();
    DrawSwitches() = {};
    world_.Install();
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    platform::SetClock(&clock_);
    saved_ = {FrameBuffer, ScreenWidth, ScreenHeight, MouseInfo};
    FrameBuffer = canvas_.Data();
    ScreenWidth = kW;
    ScreenHeight = kH;
    // Far outside the canvas, so nothing is hovered until a test moves the mouse.
    mouse_.x = -500;
    mouse_.y = -500;
    MouseInfo = &mouse_;
    ResetRoleDrawLinks();
  }
  void TearDown() override {
    FrameBuffer = saved_.Buffer;
    ScreenWidth = saved_.Width;
    ScreenHeight = saved_.Height;
    MouseInfo = saved_.Mouse;
    ResetRoleDrawLinks();
    actortest::ActorWorld::Remove();
    ResetDisplaySwitches();
    DrawSwitches() = {};
    platform::SetClock(nullptr);
  }

  std::unique_ptr<Trole_show> Make(const std::string& name,
                                   const std::vector<fixtures::JmaEntry>& entries,
                                   const std::vector<fixtures::JxaRecord>& records) {
    fixtures::WriteJmaSet(dir_, name, entries, records);
    // The set's files are new on disk, so the cached listing is dropped before the set looks for
    // them.
    platform::ForgetDirectoryCache();
    return std::make_unique<Trole_show>(name, true);
  }
  void Clear() { std::fill(canvas_.px.begin(), canvas_.px.end(), kBack); }

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  actortest::ActorWorld world_;
  TMouseInfo mouse_;
  PixelCanvas canvas_{kW, kH, kBack};
  struct Saved {
    uint16_t* Buffer;
    uint16_t Width, Height;
    TMouseInfo* Mouse;
  } saved_{};
};

}  // namespace roledrawtest
