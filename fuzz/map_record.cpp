// The scene map's record reader, with the look-ups that read what it filled.
#include <cstddef>
#include <cstdint>
#include <span>

#include "world/map.h"
#include "world/map_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TMap map;  // made once: a map makes its cells and objects up front
  map.Reset();
  map.GroundObjNames.clear();
  TMapRecordWork work;
  ReadMapRecord(std::span<const uint8_t>(data, size), map, work);
  for (const TMapRecordWork::Layer& layer : work.Layers)
    map.AddLayer(layer.X, layer.Y, layer.Picture);
  if (map.CellsAcross > MaxCells || map.CellsDown > MaxCells ||
      map.SoundAreaCount > MaxSoundAreas || map.TileRows > MaxTileRows ||
      map.TileColumns > MaxTileRows || work.GroundObjsRead > MaxGroundObjs ||
      map.LayerCount > MaxLayers)
    __builtin_trap();
  // The width comes from the input, so it may be INT32_MIN: negate it
  // wrapping, as the look-ups must take any coordinate.
  const int32_t negWidth = static_cast<int32_t>(0u - static_cast<uint32_t>(map.Width));
  const int32_t points[][2] = {
      {0, 0}, {1, 1}, {map.Width, map.Height}, {negWidth, 20}, {INT32_MAX, INT32_MIN}};
  for (const auto& p : points) {
    map.CellAt(p[0], p[1]);
    map.SoundAreaAt(p[0] / 20, p[1] / 20);
    map.CenterView(p[0], p[1]);
  }
  return 0;
}
