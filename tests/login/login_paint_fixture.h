#pragma once
// A headless login screen for drawing tests: a picture database over solid
// pictures made by code, the frame buffer, a stepped clock, the mouse and a
// temporary installation folder; every global touched is put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixtures/fixture_writers.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "graphics/primitives.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/settings.h"

constexpr uint16_t Rgb565(fixtures::Rgb c) {
  return uint16_t(((c.R >> 3) << 11) | ((c.G >> 2) << 5) | (c.B >> 3));
}

class LoginPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    ExeDir = platform::InstallRoot();
    platform::ForgetDirectoryCache();
    platform::SetClock(&clock_);
    platform::SetAppMinimised(false);
    was565_ = IsRGB565;
    IsRGB565 = true;
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PictureMemoryTotal = 0;
    PicDB = new TFq_CachePicDB;
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    MouseInfo = &mouse_;
    ClearFrame();
  }
  void TearDown() override {
    MouseInfo = nullptr;
    delete PicDB;
    PicDB = nullptr;
    PictureMemoryTotal = 0;
    FreeWorkBuffers();
    IsRGB565 = was565_;
    platform::ClientSettings().Clear();
    platform::SetClock(nullptr);
    platform::SetInstallRoot(".");
    platform::ForgetDirectoryCache();
  }

  // A picture of one colour under a name.
  void Solid(const std::string& name, int32_t w, int32_t h, fixtures::Rgb colour) {
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, colour)), name, "", 0, true);
  }
  static uint16_t Fb(int32_t x, int32_t y) { return FrameBuffer[size_t(y) * 800 + size_t(x)]; }
  static void ClearFrame() { std::fill_n(FrameBuffer, kFrameBufferBytes / 2, uint16_t{0}); }

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  TMouseInfo mouse_;
  bool was565_ = true;
};

// Colours the drawing tests tell apart (none is the transparent key).
inline constexpr fixtures::Rgb kRed{248, 0, 0};
inline constexpr fixtures::Rgb kGreen{0, 252, 0};
inline constexpr fixtures::Rgb kBlue{0, 0, 248};
inline constexpr fixtures::Rgb kGrey{128, 128, 128};
inline constexpr fixtures::Rgb kYellow{248, 252, 0};
