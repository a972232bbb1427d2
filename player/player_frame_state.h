#pragma once
#include <cstdint>

// What the local player's frame counts down and lights (player_frame.cpp):
// the countdown, the transport, GPS and smoke lights and the figures shown
// beside the player.
struct TPlayerFrameState {
  int32_t PanelHidden = 0;
  int32_t CountdownValue = 0;  // seconds left while CountdownOn
  // Tick count of the last decrement; whoever starts the countdown sets it.
  uint32_t CountdownLastTick = 0;
  uint8_t TransportLightOn = 0;
  uint8_t TransportDue = 0;
  uint32_t TransportStart = 0;
  uint32_t TransportTime = 0;
  uint8_t GpsLightOn = 0;
  uint8_t GpsDue = 0;
  uint32_t GpsStart = 0;
  uint32_t GpsTime = 0;
  uint8_t SmokeOn = 0;
  uint32_t SmokeStart = 0;
  uint32_t SmokeTime = 0;
  uint8_t EmoteLightsOn = 0;
  uint8_t WalkerMode = 0;
  uint8_t VisitorMode = 0;
  uint8_t CampLightOn = 0;
  uint8_t RecruitProgress = 0;
  uint32_t RecruitTick = 0;
};
