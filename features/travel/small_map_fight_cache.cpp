// The battle picture's cache file: a header, then per kind the drawn tiles
// (kind 3) or the whole reduced picture as one block (kinds 1 and 2).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "features/travel/small_map.h"
#include "features/travel/small_map_cache_io.h"
#include "platform/byte_cursor.h"
#include "platform/files.h"

namespace {

// Thrown by the cursor when the bytes run out, and caught in ApplyFightCacheBytes, so no single
// read there needs its own length check.
struct FightMapShortCache {};
using FightMapCursor = platform::ByteCursor<FightMapShortCache>;

// The battle name as a whole decimal number, or none: a name that is not one
// must not reach a file name.
std::optional<uint32_t> FightMapNumber(const std::string& name) {
  uint32_t n = 0;
  const char* first = name.data();
  const char* last = first + name.size();
  // The test for an empty name comes first because the next two read the first character.
  if (name.empty() || *first < '0' || *first > '9') return std::nullopt;
  const auto [end, ec] = std::from_chars(first, last, n);
  // Both tests are needed: "12a" parses as 12 but stops before the end, and "4294967296" reaches
  // the end but does not fit 32 bits.
  if (ec != std::errc{} || end != last) return std::nullopt;
  return n;
}

// Kinds 1 and 2 keep their kind in 4 bytes, kind 3 in 1.
size_t FightKindWidth(uint8_t kind) {
  return kind == 3 ? 1 : 4;
}

}  // namespace

// An empty result means there is no cache file for this battle, and both LoadFightMapData and
// SaveFightMapData stop on it. The suffix keeps kinds 2 and 3 of one battle apart, since they
// share the prefix: J<n>G.MapData against J<n>.MapData.
std::string TFq_SmallMap::FightCacheFileName() const {
  const char* prefix = nullptr;
  const char* suffix = "";
  switch (FightMapKind) {
    case 1:
      prefix = "M";
      break;
    case 2:
      prefix = "J";
      suffix = "G";
      break;
    case 3:
      prefix = "J";
      break;
    default:
      return {};
  }
  const std::optional<uint32_t> number = FightMapNumber(BattlePart.Name);
  if (!number) return {};
  // XOR with a fixed mask is one-to-one, so two battle numbers never share a file name.
  const uint32_t n = *number ^ kNameMask;
  return "user\\Map\\" + std::string(prefix) + std::to_string(n) + suffix + ".MapData";
}

// Field order and widths must match the reads in ApplyFightCacheBytes. The header takes 15 bytes
// for kinds 1 and 2, and 12 for kind 3. Block and tile sizes are not stored, so both sides must
// work them out in the same way.
std::vector<uint8_t> TFq_SmallMap::FightCacheBytes() const {
  std::vector<uint8_t> out;
  const TMapInfo& part = BattlePart;
  small_map_io::Put16(out, part.Version);
  small_map_io::Put32(out, part.Check);
  small_map_io::Put32(out, part.Stamp);
  if (FightKindWidth(FightMapKind) == 4)
    small_map_io::Put32(out, FightMapKind);
  else
    out.push_back(FightMapKind);
  out.push_back(part.Complete);

  const int32_t z = Zoom();
  if (FightMapKind == 3) {
    // Flags are written only for an incomplete picture; a complete one implies that every inner
    // cell is drawn. The outer ring of cells is left out: 5 columns by 4 rows give 3 x 2 = 6
    // flags, column by column.
    if (part.Complete != 1) {
      for (int32_t c = 1; c <= part.TileCols - 2; ++c)
        for (int32_t r = 1; r <= part.TileRows - 2; ++r)
          out.push_back(part.Cell(c, r) ? 1 : 0);
    }
    const int32_t t = TileSide();
    for (int32_t c = 1; c <= part.TileCols - 2; ++c)
      for (int32_t r = 1; r <= part.TileRows - 2; ++r) {
        // Skipped cells leave no gap in the file: flags 1, 0, 1 are followed by two tiles, not
        // three.
        if (part.Complete != 1 && !part.Cell(c, r)) continue;
        small_map_io::PutBlock(out, BattlePixels, BattleWidth, BattleHeight,
                               CentringOffsetX + part.OriginX + c * t,
                               CentringOffsetY + part.OriginY + r * t, t, t);
      }
    return out;
  }
  // The reduced picture without its padding, from where the map starts.
  small_map_io::PutBlock(out, BattlePixels, BattleWidth, BattleHeight,
                         CentringOffsetX + part.OriginX, CentringOffsetY + part.OriginY,
                         std::clamp(FullWidth / z, 0, MaxPictureSide),
                         std::clamp(FullHeight / z, 0, MaxPictureSide));
  return out;
}

// Header, flags and pixel length are all checked before the first pixel is copied, so a rejected
// file never leaves half a picture. True does not promise pixels: an incomplete file of kind 1 or
// 2 is accepted with nothing taken from it.
bool TFq_SmallMap::ApplyFightCacheBytes(std::span<const uint8_t> bytes) {
  TMapInfo& part = BattlePart;
  const int32_t z = Zoom();
  const int32_t t = TileSide();
  const int32_t blockW = std::clamp(FullWidth / z, 0, MaxPictureSide);
  const int32_t blockH = std::clamp(FullHeight / z, 0, MaxPictureSide);
  uint8_t complete = 0;
  std::vector<uint8_t> cells;  // kind 3, incomplete: the inner cells' flags
  size_t at = 0;               // where the pixels start
  try {
    FightMapCursor in(bytes);
    const uint16_t version = in.U16();
    const uint32_t check = in.U32();
    const uint32_t stamp = in.U32();
    // Another layout, another picture or another kind of battle map: the
    // file is left alone whole.
    const auto refuse = [&part] {
      // Only the progress is reset here; unlike the short-file path below, the pixels stay as they
      // are.
      part.Complete = 0;
      part.ClearCells();
      return false;
    };
    if (version != part.Version || check != part.Check || stamp != part.Stamp) return refuse();
    // The width follows the kind in use now, not the file's, because the file's kind is not known
    // until it has been read.
    const uint32_t kind = FightKindWidth(FightMapKind) == 4 ? in.U32() : in.U8();
    if (kind != FightMapKind) return refuse();
    complete = in.U8();
    if (FightMapKind == 3) {
      // Must equal the number of rounds of the tile loop below, which takes one flag per round.
      const size_t inner = size_t(part.InnerCells());
      size_t drawn = inner;
      if (complete != 1) {
        const auto flags = in.Bytes(inner);
        cells.assign(flags.begin(), flags.end());
        // Counts exactly the flags equal to 1, the same test the tile loop makes, so the length
        // checked and the length read agree.
        drawn = size_t(std::count(cells.begin(), cells.end(), uint8_t{1}));
      }
      // TakeBlock gets a bare pointer without a length, so this check is what bounds its reads.
      // With 16-pixel tiles and 10 drawn cells, 10 x 512 = 5120 bytes must remain.
      in.Need(drawn, size_t(t) * size_t(t) * 2);
    } else if (complete == 1) {
      in.Need(size_t(blockW) * size_t(blockH), 2);
    }
    at = in.Position();
  } catch (const FightMapShortCache&) {
    // A short or damaged file: the picture is built again from black.
    part.Complete = 0;
    part.ClearCells();
    ClearFightPixels();
    return false;
  }

  part.Complete = complete == 1 ? 1 : 0;
  if (FightMapKind != 3) {
    if (part.Complete)
      small_map_io::TakeBlock(bytes.data() + at, BattlePixels, BattleWidth, BattleHeight,
                              CentringOffsetX + part.OriginX, CentringOffsetY + part.OriginY,
                              blockW, blockH);
    return true;
  }
  size_t flag = 0;
  for (int32_t c = 1; c <= part.TileCols - 2; ++c)
    for (int32_t r = 1; r <= part.TileRows - 2; ++r) {
      // For a complete file the left side decides alone, so the empty cells vector is never
      // indexed.
      const bool drawn = part.Complete == 1 || cells[flag++] == 1;
      part.Cell(c, r) = drawn ? 1 : 0;
      if (!drawn) continue;
      small_map_io::TakeBlock(bytes.data() + at, BattlePixels, BattleWidth, BattleHeight,
                              CentringOffsetX + part.OriginX + c * t,
                              CentringOffsetY + part.OriginY + r * t, t, t);
      // Moves on only after a drawn tile, since missing ones take no room in the file.
      at += size_t(t) * size_t(t) * 2;
    }
  return true;
}

void TFq_SmallMap::LoadFightMapData() {
  if (BattlePixels.empty()) return;
  try {
    const std::string name = FightCacheFileName();
    if (name.empty() || !platform::FileExists(name)) return;
    std::vector<uint8_t> bytes;
    // Unreadable is handled as damaged.
    if (!platform::ReadWholeFile(name, bytes)) bytes.clear();
    // Cleared bytes fail at the first header read and so take the short-file path.
    ApplyFightCacheBytes(bytes);
  } catch (...) {
    // Reached by other exceptions, such as failed allocations, which ApplyFightCacheBytes does not
    // catch itself.
    BattlePart.Complete = 0;
    BattlePart.ClearCells();
    ClearFightPixels();
  }
}

void TFq_SmallMap::SaveFightMapData() {
  if (!BattleActive || BattlePixels.empty()) return;
  try {
    const std::string name = FightCacheFileName();
    // The name is tested first, so a battle without a file name does not create the folder.
    if (name.empty() || !platform::CreateDir("user\\Map")) return;
    const std::vector<uint8_t> bytes = FightCacheBytes();
    // A failed write leaves the file before it.
    (void)platform::WriteFileAtomic(name, bytes.data(), bytes.size());
  } catch (...) {
  }
}
