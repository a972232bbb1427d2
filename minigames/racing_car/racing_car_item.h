#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/rect.h"

class TMLight;

// Whether Ms milliseconds have passed since Stamp.
bool MsElapsed(uint32_t Ms, double Stamp);
// Whether the tick count is past Stamp and less than Ms after it.
bool MsWithin(uint32_t Ms, double Stamp);
// The corners of B, each moved Margin inwards, that lie inside A shrunk by
// Margin: 1 top-left, 2 bottom-left, 4 top-right, 8 bottom-right.
uint8_t CornersInRect(const TRect& A, const TRect& B, int32_t Margin);

// The player's car or an obstacle of the road: its frames, its place and
// its crash effect. The boats of the boating game are the same items.
class TSport_RacingCar_MoveItem {
 public:
  enum : uint8_t { kNone = 0, kCar = 1, kChaser = 2, kEnemy = 3, kStone = 4 };

  TSport_RacingCar_MoveItem(uint8_t AKind, int32_t X, int32_t Y);
  ~TSport_RacingCar_MoveItem();
  TSport_RacingCar_MoveItem(const TSport_RacingCar_MoveItem&) = delete;
  TSport_RacingCar_MoveItem& operator=(const TSport_RacingCar_MoveItem&) = delete;

  uint8_t Kind = kNone;
  std::array<int32_t, 4> Pictures{-1, -1, -1, -1};  // frames 1..4
  TRect Bounds{};
  uint8_t Frame = 0;
  int32_t CentreX = 0, CentreY = 0;
  int32_t Width = 0, Height = 0;
  uint8_t OwnSpeed = 0;
  std::unique_ptr<TMLight> Effect;
  bool Exploding = false;
  uint8_t Swerves = 0;
  bool Visible = true;
  bool Inactive = true;

  void Init(uint8_t AKind, int32_t X, int32_t Y);
  // A width or height of 0 keeps the stored one.
  void SetBounds(int32_t X, int32_t Y, int32_t AWidth, int32_t AHeight);
  void Animate();
  void Draw() const;
  bool Active() const { return !Inactive; }
  // The crash effect, at the centre; its end stops the exploding.
  void DrawExplosion();
};
