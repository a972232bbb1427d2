// The bench figures: set "003a" with one frame of 100 x 120 on a 120 x 160
// canvas, about a sixth transparent, and a 256-colour palette; or a crowd's
// worth of looks, directions and frames.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "fixtures/jma_writers.h"

// A width x height frame at (10, 20) on its canvas, about a sixth of it
// transparent, its pixels drawn from the running seed.
inline fixtures::JmaFrame BenchNoiseFrame(uint16_t canvasWidth, uint16_t canvasHeight,
                                          uint32_t width, uint32_t height, uint32_t& seed) {
  fixtures::JmaFrame f;
  f.CanvasWidth = canvasWidth;
  f.CanvasHeight = canvasHeight;
  f.PictureX = 10;
  f.PictureY = 20;
  f.Width = width;
  f.Height = height;
  f.Indexes.reserve(size_t(width) * height);
  for (uint32_t i = 0; i < width * height; ++i) {
    seed = seed * 1103515245 + 12345;
    const uint8_t v = uint8_t(seed >> 16);
    f.Indexes.push_back(v < 40 ? 0 : v);
  }
  return f;
}

inline void WriteBenchFigure(const fixtures::TempDir& dir) {
  fixtures::JmaEntry e;
  uint32_t seed = 12345;
  e.Frames.push_back(BenchNoiseFrame(120, 160, 100, 120, seed));
  for (int c = 0; c < 256; ++c)
    e.Palette.push_back({uint8_t(c), uint8_t(255 - c), uint8_t(c / 2)});
  fixtures::JxaRecord r;
  r.Counts[0] = 1;
  fixtures::WriteJmaSet(dir, "003a", {e}, {r});
}

// A crowd's figures: set "003a" with 10 looks (entries 1000..1009, each its
// own palette), each with 8 directions (actions 0..7) of 8 frames, every
// frame its own 100 x 120 picture on a 120 x 160 canvas, about a sixth
// transparent.
inline void WriteBenchCrowd(const fixtures::TempDir& dir) {
  constexpr int kLooks = 10, kDirections = 8, kFrames = 8;
  std::vector<fixtures::JmaEntry> entries;
  std::vector<fixtures::JxaRecord> records;
  uint32_t seed = 777;
  for (int look = 0; look < kLooks; ++look) {
    fixtures::JmaEntry e;
    fixtures::JxaRecord r;
    for (int d = 0; d < kDirections; ++d) {
      r.Counts[size_t(d)] = kFrames;
      for (int n = 0; n < kFrames; ++n)
        e.Frames.push_back(BenchNoiseFrame(120, 160, 100, 120, seed));
    }
    for (int c = 0; c < 256; ++c)
      e.Palette.push_back({uint8_t(c + 25 * look), uint8_t(255 - c), uint8_t(c / 2 + 9 * look)});
    r.Highest = kDirections - 1;
    entries.push_back(std::move(e));
    records.push_back(r);
  }
  fixtures::WriteJmaSet(dir, "003a", entries, records);
}
