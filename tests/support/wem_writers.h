#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/fixture_writers.h"

// Writers of ground-object records (".wem") and of the "Data\Wem.MMG"
// archive that holds them.
namespace fixtures {

struct WemRecord {
  int32_t Number = 0;  // its decimal text names the picture
  int32_t RecordIntE = 0;
  int32_t DepthCells = 0;
  uint8_t Frames = 1;
  uint16_t FrameInterval = 0;  // ms
  uint16_t Width = 0;          // the whole picture
  uint16_t Height = 0;         // all frames
  uint8_t AlphaByte = 255;
  uint8_t Level = 0;
  // Written as a 22nd byte when set.
  bool HasStartFrame = false;
  uint8_t StartFrame = 0;
};

// The 21- or 22-byte record, little-endian.
Bytes MakeWemRecord(const WemRecord& record);

// A trailing-index archive with one entry "<number>.wem" per record.
Bytes MakeWemArchive(const std::vector<WemRecord>& records);

}  // namespace fixtures
