// The small map's cache file: per part a header and the drawn-cell flags,
// then the reduced tiles' pixels.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "features/travel/small_map.h"
#include "features/travel/small_map_cache_io.h"
#include "platform/byte_cursor.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

// Turns the reduced world picture into cache file bytes and back. CacheBytes and ApplyCacheBytes
// walk parts and inner tiles in the same order, headers and flags first, then pixel blocks, so a
// change to one needs the same change to the other. The parse finishes before cached data is
// applied; this empty type is thrown when the bytes run out and ends it from wherever it stands.
// LoadMapData and SaveMapData add the file access.
struct SmallMapShortCache {};
using SmallMapCursor = platform::ByteCursor<SmallMapShortCache>;

// What the file says of one part before anything is applied.
struct SmallMapCachedPart {
  uint8_t Kind = 0;
  uint8_t Complete = 0;
  std::vector<uint8_t> Cells;  // inner cells, column-major; empty when complete
};

bool SmallMapOnHouseFloor() {
  return LocalPlayer && (LocalPlayer->FloorKind == 5 || LocalPlayer->FloorKind == 6);
}

}  // namespace

// The mask is XORed onto the low 16 bits, so map 1 becomes 0x5A3D and its file "23101.MapData". On
// floor kinds 5 and 6 the first part's picture number replaces the map number, so the parts must
// exist before the name is asked for.
std::string TFq_SmallMap::CacheFileName() const {
  int32_t number = MapNumber;
  if (SmallMapOnHouseFloor() && !Parts.empty() && !Parts[0].Name.empty())
    number = std::atoi(Parts[0].Name.c_str());
  const uint16_t n = uint16_t(uint16_t(number) ^ kNameMask);
  return "user\\Map\\" + std::to_string(n) + ".MapData";
}

std::vector<uint8_t> TFq_SmallMap::CacheBytes() const {
  std::vector<uint8_t> out;
  for (const TMapInfo& part : Parts) {
    small_map_io::Put16(out, part.Version);
    small_map_io::Put32(out, part.Check);
    small_map_io::Put32(out, part.Stamp);
    out.push_back(part.Kind);
    out.push_back(part.Complete);
    // A complete part stores no flags, since the reader then takes its inner cells as drawn.
    if (part.Complete == 1) continue;
    for (int32_t c = 1; c <= part.TileCols - 2; ++c)
      for (int32_t r = 1; r <= part.TileRows - 2; ++r)
        out.push_back(part.Cell(c, r) ? 1 : 0);
  }
  const int32_t t = TileSide();
  for (const TMapInfo& part : Parts) {
    for (int32_t c = 1; c <= part.TileCols - 2; ++c) {
      for (int32_t r = 1; r <= part.TileRows - 2; ++r) {
        // Only drawn tiles get a block, so the reader needs the flags to place them. At zoom 16 a
        // tile is 64 / 16 = 4 pixels wide and its block 4 * 4 * 2 = 32 bytes.
        if (part.Complete != 1 && !part.Cell(c, r)) continue;
        small_map_io::PutBlock(out, Pixels, Width, Height, part.OriginX + c * t + CentringOffsetX,
                               part.OriginY + r * t + CentringOffsetY, t, t);
      }
    }
  }
  return out;
}

bool TFq_SmallMap::ApplyCacheBytes(std::span<const uint8_t> bytes) {
  std::vector<SmallMapCachedPart> cached(Parts.size());
  size_t pixelTiles = 0;
  size_t at = 0;  // where the pixel section starts
  try {
    SmallMapCursor in(bytes);
    for (size_t i = 0; i < Parts.size(); ++i) {
      const TMapInfo& part = Parts[i];
      const uint16_t version = in.U16();
      const uint32_t check = in.U32();
      const uint32_t stamp = in.U32();
      // A file of other pictures or another layout is left alone whole.
      if (version != part.Version || check != part.Check || stamp != part.Stamp) return false;
      cached[i].Kind = in.U8();
      cached[i].Complete = in.U8();
      const size_t inner = size_t(part.InnerCells());
      if (cached[i].Complete == 1) {
        pixelTiles += inner;
      } else {
        const auto flags = in.Bytes(inner);
        cached[i].Cells.assign(flags.begin(), flags.end());
        pixelTiles += size_t(std::count(flags.begin(), flags.end(), uint8_t{1}));
      }
    }
    const size_t t = size_t(TileSide());
    // Checking the whole pixel section here lets the second pass copy blocks without asking the
    // cursor again. Ten drawn 4 x 4 tiles need 320 bytes.
    in.Need(pixelTiles, t * t * 2);
    at = in.Position();
  } catch (const SmallMapShortCache&) {
    // A short or damaged file: everything is drawn again from the start.
    for (TMapInfo& part : Parts) {
      // Flags and pixels are dropped together, as a cell left at 1 would pass for drawn on a black
      // picture.
      part.Complete = 0;
      part.ClearCells();
    }
    ClearPicture();
    return false;
  }

  const int32_t t = TileSide();
  for (size_t i = 0; i < Parts.size(); ++i) {
    TMapInfo& part = Parts[i];
    part.Kind = cached[i].Kind;
    part.Complete = cached[i].Complete == 1 ? 1 : 0;
    size_t flag = 0;
    for (int32_t c = 1; c <= part.TileCols - 2; ++c) {
      for (int32_t r = 1; r <= part.TileRows - 2; ++r) {
        // The flag index moves only for an incomplete part; a complete one has no flags to read.
        const bool drawn = part.Complete == 1 || cached[i].Cells[flag++] == 1;
        part.Cell(c, r) = drawn ? 1 : 0;
        if (!drawn) continue;
        small_map_io::TakeBlock(bytes.data() + at, Pixels, Width, Height,
                                part.OriginX + c * t + CentringOffsetX,
                                part.OriginY + r * t + CentringOffsetY, t, t);
        at += size_t(t) * size_t(t) * 2;
      }
    }
  }
  return true;
}

void TFq_SmallMap::LoadMapData() {
  if (UsesMiniPictures || !Attached()) return;
  const std::string name = CacheFileName();
  if (!platform::FileExists(name)) return;
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(name, bytes)) {
    // Unreadable is handled as damaged.
    bytes.clear();
  }
  ApplyCacheBytes(bytes);
}

void TFq_SmallMap::SaveMapData() {
  // The pixels must still be there, so a save has to come before the picture is dropped.
  if (UsesMiniPictures || !Attached()) return;
  if (!platform::CreateDir("user\\Map")) return;
  const std::vector<uint8_t> bytes = CacheBytes();
  // A failed write leaves the file before it; nothing else depends on it.
  (void)platform::WriteFileAtomic(CacheFileName(), bytes.data(), bytes.size());
}
