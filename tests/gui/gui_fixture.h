#pragma once
// A screen for toolkit tests: a picture database over pictures made by code,
// the frame buffer, a router, a window manager and the sounds the sound player
// starts; every
// global touched is put back after each test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "graphics/mouse_info.h"
#include "gui/forms/fixed_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "platform/audio.h"
#include "platform/clock.h"

constexpr uint16_t To565(fixtures::Rgb c) {
  return uint16_t(((c.R >> 3) << 11) | ((c.G >> 2) << 5) | (c.B >> 3));
}

// A sound played, with the tick count at that moment.
struct PlayedSound {
  std::string File;  // relative to the program folder
  uint32_t Tick = 0;
  friend bool operator==(const PlayedSound&, const PlayedSound&) = default;
};

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Registers a picture in the database and answers its index.
  int32_t AddPicture(const std::string& name, const fixtures::Picture& picture);
  int32_t AddSolid(const std::string& name, int32_t w, int32_t h, fixtures::Rgb colour);

  // A window drawn as one picture (a solid colour of its size), shown and
  // registered unless told otherwise.
  TFq_FixedForm* NewWindow(const std::string& picture, int32_t left, int32_t top, int32_t w,
                           int32_t h, bool show = true);

  // One frame of the main screen: the stop object cleared, the windows drawn.
  void Frame();
  void MoveMouse(int32_t x, int32_t y) { device_.InputMouseMove(0, x, y); }
  // Moves the mouse, draws a frame (which finds what lies there) and presses
  // or releases the left button.
  bool PressAt(int32_t x, int32_t y, TMouseButton button = mbLeft);
  void ReleaseAt(int32_t x, int32_t y, TMouseButton button = mbLeft);

  // A short silent wave file at path (under the program folder).
  void WriteWave(const std::string& path);

  static uint16_t Fb(int32_t x, int32_t y);
  static void ClearFrameBuffer();

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  TFq_HInputDevice device_;
  TFq_UIHandler* handler_ = nullptr;
  TMouseInfo mouse_;
  platform::NullAudioDevice audio_;
  std::vector<PlayedSound> sounds_;

 private:
  void StartSound();
};
