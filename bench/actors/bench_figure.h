// The bench figure: set "003a" with one frame of 100 x 120 on a 120 x 160
// canvas, about a sixth transparent, and a 256-colour palette.
#pragma once
#include <cstdint>

#include "fixtures/fixture_writers.h"
#include "fixtures/jma_writers.h"

inline void WriteBenchFigure(const fixtures::TempDir& dir) {
  fixtures::JmaEntry e;
  fixtures::JmaFrame f;
  f.CanvasWidth = 120;
  f.CanvasHeight = 160;
  f.PictureX = 10;
  f.PictureY = 20;
  f.Width = 100;
  f.Height = 120;
  uint32_t seed = 12345;
  for (uint32_t i = 0; i < 100 * 120; ++i) {
    seed = seed * 1103515245 + 12345;
    const uint8_t v = uint8_t(seed >> 16);
    f.Indexes.push_back(v < 40 ? 0 : v);
  }
  e.Frames.push_back(f);
  for (int c = 0; c < 256; ++c)
    e.Palette.push_back({uint8_t(c), uint8_t(255 - c), uint8_t(c / 2)});
  fixtures::JxaRecord r;
  r.Counts[0] = 1;
  fixtures::WriteJmaSet(dir, "003a", {e}, {r});
}
