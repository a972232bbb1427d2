#pragma once
// A temporary installation with the picture database set up the way the
// shell does it, and every global it touches put back after each test; from
// the graphics floor only, so the tests of the folders above use it too.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "graphics/draw_switches.h"
#include "graphics/pic_db.h"
#include "graphics/pic_db_links.h"
#include "graphics/picture_memory.h"
#include "graphics/primitives.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/files.h"

constexpr uint16_t P565(uint8_t r, uint8_t g, uint8_t b) {
  return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A display whose free video memory a test chooses.
class VideoMemoryDisplay : public platform::NullDisplay {
 public:
  std::optional<uint64_t> Free;
  std::optional<uint64_t> FreeVideoMemory() const override { return Free; }
};

class PicDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::MakeSkinTree(dir_);
    platform::SetInstallRoot(dir_.Path());
    savedExeDir_ = ExeDir;
    ExeDir = platform::InstallRoot();
    platform::ForgetDirectoryCache();
    platform::SetClock(&clock_);
    platform::SetAppMinimised(false);
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PictureMemoryTotal = 0;
    ResetDisplaySwitches();
    DrawSwitches() = {};
    platform::SetDeveloperLog(&log_);

    PicDB = new TFq_CachePicDB;
    PicDB->SetSurfaceBudget(&display_, 1'638'400);
    PicDB->SetDXDraw(&display_);
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    PicDB->FreeAllPictures();
    PicDB->FreeTgas();
    PicDB->FreeJpgs();
    PicDB->SkinFolder1 = ExeDir + "menu\\skins\\default\\";
    PicDB->SkinFolder2 = ExeDir + "menu\\skins\\white\\";
  }

  void TearDown() override {
    delete PicDB;
    PicDB = nullptr;
    PicDBLinks() = {};
    platform::SetDeveloperLog(nullptr);
    PictureMemoryTotal = 0;
    KeyColor16 = 0;
    IsRGB565 = true;
    FreeWorkBuffers();
    platform::SetAppMinimised(false);
    platform::SetClock(nullptr);
    platform::ForgetDirectoryCache();
    ResetDisplaySwitches();
    DrawSwitches() = {};
    // A later test without an installation of its own must not find this one.
    ExeDir = savedExeDir_;
  }

  // Writes a file of the installation ('/' separated, real spelling).
  void Write(const std::string& relative, const fixtures::Bytes& bytes) {
    dir_.Write(relative, bytes);
    platform::ForgetDirectoryCache();
  }
  void WriteBmp(const std::string& relative, const fixtures::Picture& pic,
                const fixtures::BmpOptions& options = {}) {
    Write(relative, fixtures::MakeBmp(pic, options));
  }
  static fixtures::Picture Solid(int32_t w, int32_t h, fixtures::Rgb c) {
    return fixtures::Picture(w, h, c);
  }
  static fixtures::Bytes Bmp(int32_t w, int32_t h, fixtures::Rgb c) {
    return fixtures::MakeBmp(Solid(w, h, c));
  }

  static uint16_t Fb(int32_t x, int32_t y) { return FrameBuffer[size_t(y) * 800 + size_t(x)]; }
  // Pixels of the frame buffer's top-left 800 x 600 that are not 0.
  static int CountDrawn() {
    int n = 0;
    for (size_t i = 0; i < size_t(800) * 600; ++i)
      n += FrameBuffer[i] != 0;
    return n;
  }
  // The inclusive box of the drawn pixels, all -1 when none.
  static TRect DrawnBox() {
    TRect box{-1, -1, -1, -1};
    for (int32_t y = 0; y < 600; ++y) {
      for (int32_t x = 0; x < 800; ++x) {
        if (Fb(x, y) == 0) continue;
        if (box.Left < 0 || x < box.Left) box.Left = x;
        if (box.Top < 0) box.Top = y;
        if (x > box.Right) box.Right = x;
        box.Bottom = y;
      }
    }
    return box;
  }

  // What the perspective ground asks of the local player.
  struct PlayerStandIn {
    int32_t X = 0;
    int32_t Y = 0;
    uint8_t RobotStyle = 0;
    uint8_t WearsRobotLook = 0;
  };

  // The perspective ground follows a test's own player (a stand-in, or a
  // player of a floor above in the tests there).
  template <class Player>
  static void FollowPlayer(const Player& player) {
    TPicDBLinks& hooks = PicDBLinks();
    hooks.LocalPlayerInRobotStyle = [&player] {
      return player.RobotStyle != 0 || player.WearsRobotLook != 0;
    };
    hooks.LocalPlayerPosition = [&player](int32_t& x, int32_t& y) {
      x = player.X;
      y = player.Y;
      return true;
    };
  }

  TFq_CachePicDB& Db() { return *PicDB; }
  const Tfq_BmpMem& Entry(int32_t i) { return PicDB->Entries[size_t(i)]; }

  std::string savedExeDir_;
  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  platform::NullDisplay display_;
  platform::DebugLog log_;  // the developer log box
};
