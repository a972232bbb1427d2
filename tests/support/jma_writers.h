#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fixture_writers.h"

// Writers of the layered animation sets: ".jma" (index, entries, frame
// records, palettes, pixel blocks) and ".jxa" (frames per action).
namespace fixtures {

struct JmaFrame {
  bool Present = true;
  uint16_t CanvasWidth = 0;
  uint16_t CanvasHeight = 0;
  uint16_t PictureX = 0;
  uint16_t PictureY = 0;
  uint32_t Width = 0;
  uint32_t Height = 0;
  // Width × Height palette indexes, top row first (rows are padded to 4
  // bytes when written).
  std::vector<uint8_t> Indexes;
  // Written in place of the true values, for files that lie.
  std::optional<uint32_t> BlockSize;
  std::optional<uint32_t> BlockOffset;
};

// Frames are stored action after action, as the ".jxa" counts them.
struct JmaEntry {
  std::string Name = "entry";  // empty: an empty index record
  std::vector<JmaFrame> Frames;
  // 256 colours; missing ones are written black.
  std::vector<Rgb> Palette;
  std::optional<uint32_t> Length;      // index record's entry length
  std::optional<uint32_t> Offset;      // index record's entry offset
  std::optional<uint32_t> FrameCount;  // the entry header's F
};

// A ".jma" of the entries, laid out one after another behind the index.
// IndexCount overrides the N written in the header.
Bytes MakeJma(const std::vector<JmaEntry>& entries, std::optional<uint32_t> IndexCount = {});

struct JxaRecord {
  std::array<uint8_t, 88> Counts{};  // frames of action 0..87
  uint8_t Highest = 0;
};
Bytes MakeJxa(const std::vector<JxaRecord>& records);

// A frame of w × h pixels all of one palette index, on a canvas of the same
// size.
JmaFrame SolidJmaFrame(uint32_t w, uint32_t h, uint8_t index);

// A ".jma" whose index records share entries: record i points at the bytes
// of entries[indexToEntry[i]], each entry written once (and named after it).
Bytes MakeSharedJma(const std::vector<JmaEntry>& entries, const std::vector<size_t>& indexToEntry);

// Writes jma/<name>.jma and jma/<name>.jxa under the folder.
void WriteJmaSet(const TempDir& dir, const std::string& name, const std::vector<JmaEntry>& entries,
                 const std::vector<JxaRecord>& records);

}  // namespace fixtures
