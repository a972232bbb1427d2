/*
 * Builds ".jma" and ".jxa" files in memory, little-endian, with a 14-byte header in front.
 * MakeEntry lays out one entry with block offsets counted from the entry's own start; MakeJma and
 * MakeSharedJma append such entries behind the 28-byte index records and store offsets counted
 * from the start of the file. Buffers start zero-filled, so header and record bytes that are not
 * set stay 0.
 */
#include "tests/support/jma_writers.h"

#include <algorithm>
#include <utility>

namespace fixtures {

namespace {

void Put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
uint32_t StrideOf(uint32_t width) {
  return (width + 3) & ~3u;
}

Bytes MakeEntry(const JmaEntry& e) {
  const size_t frames = e.Frames.size();
  // The palette follows the header and the 40-byte frame records. With two frames it starts at 94,
  // and the first pixel block at 1118.
  const size_t paletteAt = 14 + 40 * frames;
  Bytes out(paletteAt + 1024, 0);
  Put32(out, 10, e.FrameCount.value_or(uint32_t(frames)));
  for (size_t c = 0; c < 256 && c < e.Palette.size(); ++c) {
    out[paletteAt + 4 * c] = e.Palette[c].B;
    out[paletteAt + 4 * c + 1] = e.Palette[c].G;
    out[paletteAt + 4 * c + 2] = e.Palette[c].R;
  }
  for (size_t k = 0; k < frames; ++k) {
    const JmaFrame& f = e.Frames[k];
    const size_t at = 14 + 40 * k;
    const uint32_t stride = StrideOf(f.Width);
    // Taken before the pixels are appended, so it is where this block starts within the entry.
    const uint32_t blockOffset = uint32_t(out.size());
    for (uint32_t y = 0; y < f.Height; ++y)
      for (uint32_t x = 0; x < stride; ++x) {
        // The source advances by the true width, the output by the stride: at width 5, row 1
        // starts at index 5 but 8 bytes into the block. Padding and missing indexes become 0.
        const size_t i = size_t(y) * f.Width + x;
        out.push_back(x < f.Width && i < f.Indexes.size() ? f.Indexes[i] : 0);
      }
    out[at] = f.Present ? 1 : 0;
    Put16(out, at + 12, f.CanvasWidth);
    Put16(out, at + 14, f.CanvasHeight);
    Put16(out, at + 16, f.PictureX);
    Put16(out, at + 18, f.PictureY);
    // An override changes only the stored number; the pixel block is written the same either way.
    Put32(out, at + 20, f.BlockSize.value_or(stride * f.Height));
    Put32(out, at + 24, f.BlockOffset.value_or(blockOffset));
    Put32(out, at + 28, f.Width);
    Put32(out, at + 32, f.Height);
  }
  return out;
}

}  // namespace

Bytes MakeJma(const std::vector<JmaEntry>& entries, std::optional<uint32_t> IndexCount) {
  Bytes out(14 + 28 * entries.size(), 0);
  Put32(out, 10, IndexCount.value_or(uint32_t(entries.size())));
  for (size_t i = 0; i < entries.size(); ++i) {
    const JmaEntry& e = entries[i];
    const size_t at = 14 + 28 * i;
    // The length byte and 19 characters fill the 20 bytes before the entry length at +20; a longer
    // name would run into it.
    const size_t nameLength = std::min<size_t>(e.Name.size(), 19);
    out[at] = uint8_t(nameLength);
    for (size_t c = 0; c < nameLength; ++c)
      out[at + 1 + c] = uint8_t(e.Name[c]);
    const Bytes entry = MakeEntry(e);
    Put32(out, at + 20, e.Length.value_or(uint32_t(entry.size())));
    // The current size is the entry's offset only until the insert below.
    Put32(out, at + 24, e.Offset.value_or(uint32_t(out.size())));
    out.insert(out.end(), entry.begin(), entry.end());
  }
  return out;
}

Bytes MakeSharedJma(const std::vector<JmaEntry>& entries, const std::vector<size_t>& indexToEntry) {
  Bytes out(14 + 28 * indexToEntry.size(), 0);
  Put32(out, 10, uint32_t(indexToEntry.size()));
  std::vector<std::pair<uint32_t, uint32_t>> placed;  // offset, length
  // Entries go first so that their positions are known when the index is filled. Their Length and
  // Offset overrides are not used here, and an entry no record points at is still written.
  for (const JmaEntry& e : entries) {
    const Bytes entry = MakeEntry(e);
    placed.emplace_back(uint32_t(out.size()), uint32_t(entry.size()));
    out.insert(out.end(), entry.begin(), entry.end());
  }
  for (size_t i = 0; i < indexToEntry.size(); ++i) {
    const size_t k = indexToEntry[i];
    if (k >= entries.size()) continue;  // left an empty record
    const size_t at = 14 + 28 * i;
    const std::string& name = entries[k].Name;
    const size_t nameLength = std::min<size_t>(name.size(), 19);
    out[at] = uint8_t(nameLength);
    for (size_t c = 0; c < nameLength; ++c)
      out[at + 1 + c] = uint8_t(name[c]);
    Put32(out, at + 20, placed[k].second);
    Put32(out, at + 24, placed[k].first);
  }
  return out;
}

// Each record takes 89 bytes: the 88 counts, then Highest.
Bytes MakeJxa(const std::vector<JxaRecord>& records) {
  Bytes out(14, 0);
  for (const JxaRecord& r : records) {
    out.insert(out.end(), r.Counts.begin(), r.Counts.end());
    out.push_back(r.Highest);
  }
  return out;
}

JmaFrame SolidJmaFrame(uint32_t w, uint32_t h, uint8_t index) {
  JmaFrame f;
  f.CanvasWidth = uint16_t(w);
  f.CanvasHeight = uint16_t(h);
  f.Width = w;
  f.Height = h;
  f.Indexes.assign(size_t(w) * h, index);
  return f;
}

void WriteJmaSet(const TempDir& dir, const std::string& name, const std::vector<JmaEntry>& entries,
                 const std::vector<JxaRecord>& records) {
  dir.Write("jma/" + name + ".jma", MakeJma(entries));
  dir.Write("jma/" + name + ".jxa", MakeJxa(records));
}

}  // namespace fixtures
