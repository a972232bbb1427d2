#pragma once
#include <cstdint>

#include "minigames/frame/scrolling_road.h"

// The player's car or an obstacle of the road: its frames by kind, its
// place and its crash effect.
class TSport_RacingCar_MoveItem : public TScrollingRoadItem {
 public:
  enum : uint8_t { kNone = 0, kCar = 1, kChaser = 2, kEnemy = 3, kStone = 4 };

  TSport_RacingCar_MoveItem(uint8_t AKind, int32_t X, int32_t Y);
  ~TSport_RacingCar_MoveItem() override;

  void Init(uint8_t AKind, int32_t X, int32_t Y);
  void Animate();
  void Draw() const;
};
