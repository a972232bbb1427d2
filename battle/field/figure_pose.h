#pragma once
#include <cstdint>

// A skill motion names its poses for a figure facing right. Figures with
// their own pose tables have many poses only as a front/back pair and a few
// side views; this turns an authored pose and layer into the ones to draw
// for the figure's facing (0..7, counter-clockwise from up).
struct TFigurePose {
  uint8_t Pose = 0;
  uint8_t Layer = 0;
  friend constexpr bool operator==(TFigurePose, TFigurePose) = default;
};

// Layers below 4 mark front/back views, 4 and above side views. Codes with
// no rule come back unchanged.
TFigurePose MapFigurePose(uint8_t pose, uint8_t layer, uint8_t facing);
