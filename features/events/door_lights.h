#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"

// One animated light sprite at a map point: a vertical strip of equal frames,
// drawn additively. The door-light set keeps one per lit door; the city keeps
// one over a building being placed.
class TWk_DoorLight {
 public:
  // Resolves the picture (loading it on first use) and takes its width and
  // frame height. A frame count of 0 counts as 1.
  void Setup(const std::string& picture, int32_t x, int32_t y, uint8_t intensity, int32_t frameTime,
             uint8_t frameCount);
  // Draws the current frame centred on X with its lower quarter below Y, then
  // moves on a frame once the frame time has passed.
  void Draw();
  // The source rows and the screen point of the current frame.
  TRect SourceRect() const;
  TPoint ScreenPoint(int32_t viewX, int32_t viewY) const;

  int32_t X = 0;  // map pixels
  int32_t Y = 0;
  int32_t PictureIndex = -1;
  uint8_t Intensity = 0;
  int32_t FrameTime = 0;  // ms
  uint8_t FrameCount = 1;
  uint8_t Frame = 0;
  int32_t Width = 0;
  int32_t FrameHeight = 0;
  uint32_t LastChange = 0;
  // A new light's last change lies far back: its first drawing moves on.
  bool Changed = false;
};

// The door lights of the current scene, 1..Count (at most 30).
class TWk_Door {
 public:
  static constexpr uint8_t kMaxLights = 30;

  void Clear();
  // Nothing once 30 lights stand.
  void Add(const std::string& picture, int32_t x, int32_t y, uint8_t intensity, int32_t frameTime,
           uint8_t frameCount);
  // The lights inside the view (edges included); none while a mini-game runs
  // or the quiz window shows.
  void DrawAll();

  uint8_t Count = 0;
  std::array<std::unique_ptr<TWk_DoorLight>, kMaxLights + 1> Lights{};
};

// Made by the start-up rows (event_startup.cpp); none before.
extern TWk_Door* DoorLights;
