// The battle map's cache file, read into a battle picture of the kind the
// first byte chooses (1 scene map with its block reaching past the picture,
// 2 single picture, 3 a 7 x 6-tile large picture); the rest is the file.
// Nothing may read past the input or write outside the picture; a refused
// file changes no pixel, a damaged one leaves the picture black.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "features/travel/small_map.h"

namespace {

void CheckFightMap(bool ok) {
  if (!ok) __builtin_trap();
}

void FightMapFuzzLayout(TFq_SmallMap& s, uint8_t kind) {
  s.ZoomDivisor = TFq_SmallMap::FightZoom;
  s.FightMapKind = kind;
  s.BattleActive = 1;
  s.BattleWidth = 141;
  s.BattleHeight = 90;
  s.CentringOffsetX = 30;
  s.CentringOffsetY = 13;
  s.BattlePixels.assign(141 * 90, 7);
  TMapInfo& p = s.BattlePart;
  p.Version = TMapInfo::kVersion;
  p.Check = TMapInfo::kCheck;
  p.Stamp = 3;
  p.Name = "59209";
  if (kind == 3) {
    p.TileCols = 7;
    p.TileRows = 6;
  } else if (kind == 1) {
    s.FullWidth = 640;
    s.FullHeight = 512;
    p.OriginX = 70;
    p.OriginY = -20;
  } else {
    s.FullWidth = 320;
    s.FullHeight = 240;
  }
  p.ClearCells();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t kind = uint8_t(1 + data[0] % 3);
  TFq_SmallMap s;
  FightMapFuzzLayout(s, kind);
  const std::span<const uint8_t> file(data + 1, size - 1);
  const bool applied = s.ApplyFightCacheBytes(file);
  CheckFightMap(s.BattlePixels.size() == 141 * 90);
  CheckFightMap(s.BattlePart.Cells.size() ==
                size_t(s.BattlePart.TileCols) * size_t(s.BattlePart.TileRows));
  CheckFightMap(s.BattlePart.Complete == 0 || s.BattlePart.Complete == 1);
  CheckFightMap(s.FightMapKind == kind);
  if (!applied) {
    CheckFightMap(s.BattlePart.Complete == 0);
    const bool untouched = std::all_of(s.BattlePixels.begin(), s.BattlePixels.end(),
                                       [](uint16_t v) { return v == 7; });
    const bool black = std::all_of(s.BattlePixels.begin(), s.BattlePixels.end(),
                                   [](uint16_t v) { return v == 0; });
    CheckFightMap(untouched || black);
  }
  // What was taken writes back no longer than the file it came from.
  if (applied && (kind == 3 || s.BattlePart.Complete == 1))
    CheckFightMap(s.FightCacheBytes().size() <= file.size());
  return 0;
}
