#pragma once
// A screen for the chat tests: the frame buffer, a picture database over
// pictures made by code, a stepped clock, the local player and the chat
// services; every global touched is put back after each test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "platform/clock.h"

class TPlayer;

constexpr uint16_t To565(fixtures::Rgb c) {
  return uint16_t(((c.R >> 3) << 11) | ((c.G >> 2) << 5) | (c.B >> 3));
}

class ChatTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kOwnId = 4711;

  void SetUp() override;
  void TearDown() override;

  int32_t AddPicture(const std::string& name, const fixtures::Picture& picture);
  // "icon_expre_<n>": frame 0 in one colour over frame 1 in another.
  void AddEmoticon(int32_t n, fixtures::Rgb frame0, fixtures::Rgb frame1);
  // Loads the fixture fonts so text is drawn.
  void UseFonts();

  // The lines the chat lists handed to the player's chat archive.
  const std::vector<std::string>& Archived() const;

  static uint16_t Fb(int32_t x, int32_t y);
  static void ClearFrameBuffer();

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  TPlayer* player_ = nullptr;
  bool fonts_ = false;
};
