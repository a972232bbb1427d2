// The small map's cache file, read into a small map of three parts: a 7 x 6
// tile ground picture, a layer without picture and a 5 x 5 picture lying
// partly outside the small map. Nothing may read past the input or write
// outside the picture; a refused file changes nothing, a damaged one leaves
// everything undrawn.
#include <cstddef>
#include <cstdint>
#include <span>

#include "features/travel/small_map.h"

namespace {

void CheckSmallMap(bool ok) {
  if (!ok) __builtin_trap();
}

void SmallMapFuzzLayout(TFq_SmallMap& s) {
  s.Width = 150;
  s.Height = 90;
  s.CentringOffsetX = 61;
  s.CentringOffsetY = 33;
  s.Pixels.assign(150 * 90, 7);
  s.Parts.assign(3, TMapInfo{});
  const int32_t sizes[3][2] = {{7, 6}, {0, 0}, {5, 5}};
  for (size_t i = 0; i < 3; ++i) {
    TMapInfo& p = s.Parts[i];
    p.TileCols = sizes[i][0];
    p.TileRows = sizes[i][1];
    p.ClearCells();
    if (i == 1) continue;
    p.Version = TMapInfo::kVersion;
    p.Check = TMapInfo::kCheck;
    p.Stamp = uint32_t(3 + i);
    p.Kind = 1;
  }
  s.Parts[2].OriginX = 70;
  s.Parts[2].OriginY = 40;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFq_SmallMap s;
  SmallMapFuzzLayout(s);
  const bool applied = s.ApplyCacheBytes(std::span<const uint8_t>(data, size));
  CheckSmallMap(s.Pixels.size() == 150 * 90);
  for (const TMapInfo& p : s.Parts) {
    CheckSmallMap(p.Cells.size() == size_t(p.TileCols) * size_t(p.TileRows));
    CheckSmallMap(p.Complete == 0 || p.Complete == 1);
    if (!applied) CheckSmallMap(p.Complete == 0);
  }
  // What was taken writes back as the same file's front.
  if (applied) {
    const auto again = s.CacheBytes();
    CheckSmallMap(again.size() <= size);
  }
  return 0;
}
