#pragma once
#include <cstdint>

// The horse a character rides: what its speed bonus is made from.
class THorse {
 public:
  uint8_t State = 0;   // 0 fit; other values slow it down
  uint16_t Kind = 0;   // the horse's kind (1010, 1091 ...)
  uint32_t NpcId = 0;  // its NPC record (byte 37 tunes kind 1010)

  // Pixels per millisecond added to the rider's speed.
  double SpeedBonus() const;
};
