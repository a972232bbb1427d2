#pragma once
#include <cstdint>

#include "gui/forms/form.h"

// The holder of one teleport target: the windows that ask for a teleport
// write it here and the teleport request (major 7) reads it. A plain form
// made at loading with the other windows and never shown.
class TVu_Twinkle : public TFq_Form {
 public:
  // The map number is a 16-bit value kept in a 32-bit field.
  void SetTarget(uint16_t map, int32_t x, int32_t y);

  uint32_t TargetMap = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
};

// Made with the other windows at loading; none before.
extern TVu_Twinkle* Vu_Twinkle;
