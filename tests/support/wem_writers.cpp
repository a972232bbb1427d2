/*
 * Serializes ground-object records field by field in little-endian order and packs them, one entry
 * each, through the shared archive writer.
 */
#include "tests/support/wem_writers.h"

#include <string>

#include "tests/support/sound_writers.h"

namespace fixtures {
namespace {

void Put32(Bytes& out, int32_t v) {
  const uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i)
    out.push_back(uint8_t(u >> (8 * i)));
}

void Put16(Bytes& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

}  // namespace

Bytes MakeWemRecord(const WemRecord& r) {
  Bytes out;
  Put32(out, r.Number);
  Put32(out, r.RecordIntE);
  Put32(out, r.DepthCells);
  out.push_back(r.Frames);
  Put16(out, r.FrameInterval);
  Put16(out, r.Width);
  Put16(out, r.Height);
  out.push_back(r.AlphaByte);
  out.push_back(r.Level);
  // The fields above take 12 + 1 + 6 + 2 = 21 bytes, so this optional one lands at offset 21.
  if (r.HasStartFrame) out.push_back(r.StartFrame);
  return out;
}

Bytes MakeWemArchive(const std::vector<WemRecord>& records) {
  std::vector<ArchiveEntry> entries;
  entries.reserve(records.size());
  // Even -2147483648 gives a 15-character name, so no name is cut at the 20 stored bytes.
  for (const WemRecord& r : records)
    entries.push_back({std::to_string(r.Number) + ".wem", MakeWemRecord(r)});
  return MakeTrailingIndexArchive(entries);
}

}  // namespace fixtures
