#pragma once
#include <string>
#include <vector>

#include "tests/support/fixture_writers.h"

// JPEG files and JPEG packs for tests, benchmarks, fuzz seeds and the sample
// installation, encoded with libjpeg.
namespace fixtures {

struct JpegOptions {
  int Quality = 100;
  bool Greyscale = false;  // one channel: the luminance of each colour
  bool Cmyk = false;       // four channels (R, G, B, 0 written as C, M, Y, K)
  bool Progressive = false;
  int RestartRows = 0;  // restart markers every this many MCU rows (0 none)
};

// A baseline JPEG of the picture. Quality 100 with no chroma subsampling, so
// flat colours come back within a step or two.
Bytes MakeJpeg(const Picture& pic, const JpegOptions& options = {});

// One JPEG picture of a pack: its name without extension and its file.
struct JpegPackEntry {
  std::string Name;
  Bytes Jpeg;
};

// A JPEG pack (".Jmg" in the first format, ".TMeg"-style 36-byte entries in the
// second) whose entries are named Name + ".jpg".
Bytes MakeJpegPack(const std::vector<JpegPackEntry>& entries, bool secondFormat = false);

// A picture whose every 64 x 64 tile has its own flat colour, so drawn tiles
// can be told apart: tile (c, r) is TileColour(c, r).
Picture TiledPicture(int32_t width, int32_t height);
Rgb TileColour(int32_t column, int32_t row);

}  // namespace fixtures

namespace fixtures {

// One row record of the perspective row table: the rows and the 4-bit codes,
// in order; the codes are padded with 0 (writes nothing) to SrcPitch / 2.
struct PxlRow {
  int32_t SrcRow = 0;
  int32_t DstRow = 0;
  std::vector<uint8_t> Codes;
};

// A row table file ("Data\pxlbits.dat"): the 20-byte header (SrcPitch, 0,
// DstPitch, 0, row count) and the records, all little-endian.
Bytes MakePxlBits(int32_t srcPitch, int32_t dstPitch, const std::vector<PxlRow>& rows);

// The records as BlitPxlRows reads them (the file without its header).
Bytes PxlRecords(int32_t srcPitch, const std::vector<PxlRow>& rows);

}  // namespace fixtures
