/*
 * Plain state without methods: the field's Update moves the phases on, and the picture indexes
 * start at -1, except the path arrows, which start at 0.
 */
#pragma once
#include <array>
#include <cstdint>

// The pictures of the field's markers, icons and buttons with their frame
// sizes and phases (field_draw.cpp, field_overlays.cpp, side_banner.cpp).
struct TFieldPictures {
  // Time of the last phase step; once TimePassed(250, PhaseTime) holds, Update advances all five
  // phases together and sets this anew.
  double PhaseTime = 0;
  int32_t RingPicture = -1;
  // Wraps after 3, as PhaseB and PhaseC do; PhaseD wraps after 2 and PhaseE after 1.
  uint8_t PhaseA = 0;
  uint16_t RingWidth = 0;
  uint16_t RingFrameHeight = 0;
  int32_t WaitPicture = -1;
  int32_t ThinkPicture = -1;
  int32_t RetreatPicture = -1;
  uint8_t PhaseC = 0;
  uint16_t ThinkWidth = 0;
  uint16_t ThinkFrameHeight = 0;
  int32_t ViewButtonPicture = -1;
  uint16_t ViewButtonWidth = 0;
  uint16_t ViewButtonFrameHeight = 0;
  uint8_t PhaseD = 0;
  int32_t TargetMarkerPicture = -1;
  uint8_t PhaseE = 0;
  uint16_t TargetMarkerWidth = 0;
  uint16_t TargetMarkerFrameHeight = 0;
  int32_t ClockPicture = -1;
  int32_t MySidePicture = -1;
  int32_t EnemySidePicture = -1;
  int32_t DefendSidePicture = -1;
  int32_t AttackSidePicture = -1;
  std::array<int32_t, 3> MissionPictures{-1, -1, -1};
  int32_t ActedPicture = -1;
  int32_t AttackIconPicture = -1;
  int32_t DefendIconPicture = -1;
  std::array<int32_t, 5> AnglePictures{-1, -1, -1, -1, -1};
  int32_t AngleIconWidth = 0;
  int32_t AngleIconFrameHeight = 0;
  // Update sets this along with PhaseTime, but its test for the next step reads only PhaseTime.
  double PhaseBTime = 0;
  int32_t PhaseB = 0;
  int32_t RoundHeadPicture = -1;
  int32_t RoundEndPicture = -1;
  std::array<int32_t, 16> PathArrowPictures{};
  std::array<int32_t, 4> OddRowChips{-1, -1, -1, -1};
  std::array<int32_t, 4> BackPictures{-1, -1, -1, -1};
};
