// The strategic map's picture cache and block map readers: the first byte
// picks the reader (0 the block map, 1 the cache as given, 2 the cache with
// a complete thumbnail part before the bytes, so they land in the world
// part). Nothing is written outside the pictures, exactly the cells the
// bytes hold in full are filled, and the block map keeps the bytes read.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "features/city/map/strategic_map.h"

namespace {

using Map = TVillageStrategicMap;

struct StratFuzzPictures {
  std::vector<uint16_t> Thumb = std::vector<uint16_t>(size_t(Map::kThumbWidth) * Map::kThumbHeight);
  std::vector<uint16_t> World = std::vector<uint16_t>(size_t(Map::kWorldWidth) * Map::kWorldHeight);
};

// The first pixel of cell n of a part: tile column n / 50, row n % 50.
uint16_t& StratFirstPixel(std::vector<uint16_t>& picture, int32_t width, int32_t side, int32_t n) {
  return picture[size_t((n % 50) * side) * size_t(width) + size_t((n / 50) * side)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0] % 3;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (mode == 0) {
    std::array<std::array<uint8_t, 51>, 51> blocks{};
    ReadStrategicBlockMap(bytes, blocks);
    const std::string back = WriteStrategicBlockMap(blocks);
    if (back.size() != Map::kBlockMapBytes) __builtin_trap();
    const size_t kept = std::min(bytes.size(), Map::kBlockMapBytes);
    if (back.compare(0, kept, bytes.substr(0, kept)) != 0) __builtin_trap();
    for (size_t i = kept; i < back.size(); ++i)
      if (back[i] != 0) __builtin_trap();
    for (size_t i = 0; i < 51; ++i)
      if (blocks[0][i] != 0 || blocks[i][0] != 0) __builtin_trap();
    return 0;
  }
  static StratFuzzPictures pictures;
  std::string file;
  if (mode == 2) file.assign(Map::kThumbPartBytes, '\x01');
  file.append(bytes);
  // Every cell starts marked; a cell read in full takes the file's first pixel.
  const uint16_t mark = 0xA5A5;
  for (int32_t n = 0; n < 3150; ++n) {
    StratFirstPixel(pictures.Thumb, Map::kThumbWidth, 4, n) = mark;
    StratFirstPixel(pictures.World, Map::kWorldWidth, 64, n) = mark;
  }
  ReadStrategicMapCache(file, pictures.Thumb.data(), pictures.World.data());
  const size_t thumbCells = std::min<size_t>(file.size() / 32, 3150);
  const size_t worldCells =
      thumbCells < 3150 ? 0 : std::min<size_t>((file.size() - Map::kThumbPartBytes) / 8192, 3150);
  for (int32_t n = 0; n < 3150; ++n) {
    uint16_t t = StratFirstPixel(pictures.Thumb, Map::kThumbWidth, 4, n);
    uint16_t w = StratFirstPixel(pictures.World, Map::kWorldWidth, 64, n);
    uint16_t ft = 0, fw = 0;
    if (size_t(n) < thumbCells) std::memcpy(&ft, file.data() + size_t(n) * 32, 2);
    if (size_t(n) < worldCells)
      std::memcpy(&fw, file.data() + Map::kThumbPartBytes + size_t(n) * 8192, 2);
    if (t != (size_t(n) < thumbCells ? ft : mark)) __builtin_trap();
    if (w != (size_t(n) < worldCells ? fw : mark)) __builtin_trap();
  }
  return 0;
}
