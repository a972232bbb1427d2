/*
 * Parses RIFF animated cursors into ARGB frames and keeps them in a numbered table behind a mutex.
 * ParseAni first walks the chunks and only notes where the header, rates, sequence and icons lie;
 * once the counts are checked it decodes the frames and builds the list of steps. DecodeIcon finds
 * the image inside an ICO or CUR, and DecodeDib merges its colours and mask. A parsed cursor
 * reaches the caller only when the whole of it has passed. The table's setters bump generation_,
 * which tells a drawing table that something may have changed.
 */
#include "platform/cursors.h"

#include <algorithm>
#include <cstring>

#include "platform/bytes.h"
#include "platform/files.h"

namespace platform {
namespace {

// Bounds the work a damaged header can ask for: cursors are 32 x 32 and a
// handful of frames in practice.
constexpr int64_t kMaxSide = 256;
constexpr uint32_t kMaxFrames = 256;
constexpr uint32_t kMaxSteps = 4096;
constexpr uint32_t kJiffiesPerSecond = 60;

struct Span {
  const uint8_t* Data = nullptr;
  int64_t Size = 0;
};

bool IsId(const uint8_t* p, const char* id) {
  return std::memcmp(p, id, 4) == 0;
}

// Walks the chunks of a RIFF body; false when a chunk claims more bytes than
// are left.
template <class F>
bool ForEachChunk(Span body, F&& f) {
  int64_t at = 0;
  while (body.Size - at >= 8) {
    const uint8_t* head = body.Data + at;
    const int64_t len = LoadLE32(head + 4);
    if (len > body.Size - at - 8) return false;
    // A false from the callback ends the walk and counts as a failure of the whole body, just like
    // an oversized chunk.
    if (!f(head, Span{head + 8, len})) return false;
    // Chunk bodies are padded to an even length: a 5-byte body moves on by 8 + 5 + 1 = 14 bytes.
    at += 8 + len + (len & 1);
  }
  return true;
}

bool DecodeDib(Span img, int32_t hotX, int32_t hotY, CursorFrame& out) {
  if (img.Size < 40) return false;
  const uint8_t* d = img.Data;
  const int64_t headerSize = LoadLE32(d);
  if (headerSize < 40 || headerSize > img.Size) return false;
  const int64_t width = int32_t(LoadLE32(d + 4));
  const int64_t height = int32_t(LoadLE32(d + 8)) / 2;  // colour rows, then the mask's
  const int bpp = LoadLE16(d + 14);
  const uint32_t compression = LoadLE32(d + 16);
  const int64_t used = LoadLE32(d + 32);
  if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide || compression != 0) {
    return false;
  }
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
  // A count of zero means the full palette for the depth, for example 16 entries at 4 bits.
  const int64_t paletteCount = bpp <= 8 ? (used != 0 ? used : int64_t(1) << bpp) : 0;
  if (paletteCount > 256) return false;
  // Rows are padded to four bytes in both parts: 33 pixels at 1 bit give (33 + 31) / 32 * 4 = 8
  // bytes.
  const int64_t xorStride = (width * bpp + 31) / 32 * 4;
  const int64_t andStride = (width + 31) / 32 * 4;
  const int64_t paletteAt = headerSize;
  const int64_t xorAt = paletteAt + paletteCount * 4;
  const int64_t andAt = xorAt + xorStride * height;
  if (andAt > img.Size) return false;
  // A 32-bit picture may carry its transparency in alpha alone.
  const bool hasMask = andAt + andStride * height <= img.Size;
  if (!hasMask && bpp != 32) return false;

  // A 32-bit picture whose alpha bytes are all zero would vanish if alpha were believed, so the
  // mask then decides, and without a mask every pixel is opaque. A single nonzero alpha byte makes
  // alpha rule and the mask is ignored.
  bool anyAlpha = false;
  if (bpp == 32) {
    for (int64_t y = 0; y < height && !anyAlpha; ++y)
      for (int64_t x = 0; x < width; ++x)
        if (d[xorAt + y * xorStride + x * 4 + 3] != 0) {
          anyAlpha = true;
          break;
        }
  }

  out.Width = int32_t(width);
  out.Height = int32_t(height);
  out.HotX = std::clamp<int32_t>(hotX, 0, out.Width - 1);
  out.HotY = std::clamp<int32_t>(hotY, 0, out.Height - 1);
  out.Argb.assign(size_t(width * height), 0);
  for (int64_t row = 0; row < height; ++row) {
    const int64_t src = height - 1 - row;  // bottom-up
    const uint8_t* line = d + xorAt + src * xorStride;
    const uint8_t* mask = hasMask ? d + andAt + src * andStride : nullptr;
    for (int64_t x = 0; x < width; ++x) {
      uint32_t bgr = 0;
      uint32_t alpha = 255;
      if (bpp == 32 || bpp == 24) {
        const uint8_t* p = line + x * (bpp / 8);
        bgr = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        if (anyAlpha) alpha = p[3];
      } else {
        const int64_t bit = x * bpp;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0, the low half of the same byte.
        const uint32_t index = (line[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        // An index past a shortened palette stays black instead of reading the pixel data as
        // colours.
        if (index < paletteCount) {
          const uint8_t* p = d + paletteAt + index * 4;
          bgr = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        }
      }
      if (!anyAlpha && mask && ((mask[x / 8] >> (7 - x % 8)) & 1) != 0) alpha = 0;
      // BGR in memory order is the low three bytes of ARGB.
      out.Argb[size_t(row * width + x)] = alpha == 0 ? 0 : (alpha << 24 | bgr);
    }
  }
  return true;
}

// One ICO or CUR file: its first image.
bool DecodeIcon(Span icon, CursorFrame& out) {
  if (icon.Size < 6 + 16) return false;
  const uint8_t* d = icon.Data;
  const uint16_t type = LoadLE16(d + 2);
  if (LoadLE16(d) != 0 || (type != 1 && type != 2) || LoadLE16(d + 4) == 0) return false;
  const uint8_t* entry = d + 6;
  // Only a cursor entry (type 2) holds a hotspot here; in an icon entry the same two fields are
  // the plane count and bit depth.
  const int32_t hotX = type == 2 ? LoadLE16(entry + 4) : 0;
  const int32_t hotY = type == 2 ? LoadLE16(entry + 6) : 0;
  const int64_t bytes = LoadLE32(entry + 8);
  const int64_t offset = LoadLE32(entry + 12);
  // The offset is tested first, so the subtraction cannot go negative, and the sum of two file
  // values is never formed.
  if (offset > icon.Size || bytes > icon.Size - offset) return false;
  return DecodeDib(Span{d + offset, bytes}, hotX, hotY, out);
}

}  // namespace

bool ParseAni(const uint8_t* data, size_t size, AnimatedCursor& out) {
  out = AnimatedCursor{};
  if (!data || size < 12 || !IsId(data, "RIFF") || !IsId(data + 8, "ACON")) return false;
  // The RIFF length leaves out its own 8-byte head. The end is also held to the bytes really
  // present, and anything after it is ignored.
  const int64_t riffEnd = std::min<int64_t>(int64_t(size), 8 + int64_t(LoadLE32(data + 4)));
  if (riffEnd < 12) return false;

  bool haveHeader = false;
  uint32_t frames = 0, steps = 0, jiffies = 0;
  Span rate, seq;
  // These spans point into the caller's data and copy nothing, so they are good only during this
  // call.
  std::vector<Span> icons;
  const bool walked = ForEachChunk(Span{data + 12, riffEnd - 12}, [&](const uint8_t* id, Span c) {
    if (IsId(id, "anih")) {
      if (c.Size < 36) return false;
      haveHeader = true;
      frames = LoadLE32(c.Data + 4);
      steps = LoadLE32(c.Data + 8);
      jiffies = LoadLE32(c.Data + 28);
    } else if (IsId(id, "rate")) {
      rate = c;
    } else if (IsId(id, "seq ")) {
      seq = c;
    } else if (IsId(id, "LIST") && c.Size >= 4 && IsId(c.Data, "fram")) {
      return ForEachChunk(Span{c.Data + 4, c.Size - 4}, [&](const uint8_t* sub, Span s) {
        if (IsId(sub, "icon")) icons.push_back(s);
        return true;
      });
    }
    return true;
  });
  // Surplus icons are tolerated and ignored; too few would leave a frame without a picture.
  if (!walked || !haveHeader || frames == 0 || frames > kMaxFrames || icons.size() < frames) {
    return false;
  }
  // Without a sequence the frames play in order, whatever the step count says.
  if (seq.Data == nullptr) steps = frames;
  if (steps == 0 || steps > kMaxSteps) return false;
  // The sequence and rate tables need four bytes for each step, which lets the loop below index
  // them without further checks.
  if (seq.Data && seq.Size < int64_t(steps) * 4) return false;
  if (rate.Data && rate.Size < int64_t(steps) * 4) return false;

  AnimatedCursor result;
  result.Frames.resize(frames);
  for (uint32_t i = 0; i < frames; ++i)
    if (!DecodeIcon(icons[i], result.Frames[i])) return false;
  for (uint32_t i = 0; i < steps; ++i) {
    const uint32_t frame = seq.Data ? LoadLE32(seq.Data + i * 4) : i;
    if (frame >= frames) return false;
    const uint64_t step = rate.Data ? LoadLE32(rate.Data + i * 4) : jiffies;
    result.Sequence.push_back(frame);
    // Step times count sixtieths of a second: 10 becomes 166 ms. A time of 0 is raised to 1,
    // giving 16 ms.
    result.StepMs.push_back(uint32_t(std::max<uint64_t>(step, 1) * 1000 / kJiffiesPerSecond));
  }
  out = std::move(result);
  return true;
}

bool Cursors::Load(int16_t number, std::string_view gameName) {
  std::vector<uint8_t> bytes;
  auto cursor = std::make_shared<AnimatedCursor>();
  // Reading and parsing happen before the lock is taken, so other threads wait only for the swap
  // of the slot. A replaced cursor lives on while someone still holds its shared pointer.
  const bool ok = ReadWholeFile(gameName, bytes) && ParseAni(bytes.data(), bytes.size(), *cursor);
  std::lock_guard lock(mutex_);
  if (ok) {
    slots_[number] = std::move(cursor);
  } else {
    slots_.erase(number);
  }
  // This moves on failure too, because the slot may just have disappeared from under the cursor
  // being shown.
  ++generation_;
  return ok;
}

bool Cursors::HasSlot(int16_t number) const {
  std::lock_guard lock(mutex_);
  return slots_.count(number) != 0;
}

size_t Cursors::SlotCount() const {
  std::lock_guard lock(mutex_);
  return slots_.size();
}

void Cursors::SetScreenCursor(int16_t number) {
  std::lock_guard lock(mutex_);
  // Setting the same number again must leave generation_ alone: the SDL table restarts the
  // animation at its first step whenever that value changes.
  if (number == screen_) return;
  screen_ = number;
  ++changes_;
  ++generation_;
}

int16_t Cursors::ScreenCursor() const {
  std::lock_guard lock(mutex_);
  return screen_;
}

uint32_t Cursors::Changes() const {
  std::lock_guard lock(mutex_);
  return changes_;
}

void Cursors::SetDisplayCursor(int16_t number) {
  std::lock_guard lock(mutex_);
  if (number == display_) return;
  display_ = number;
  ++generation_;
}

int16_t Cursors::DisplayCursor() const {
  std::lock_guard lock(mutex_);
  return display_;
}

void Cursors::Clear() {
  std::lock_guard lock(mutex_);
  slots_.clear();
  screen_ = 0;
  display_ = 0;
  // changes_ keeps its count through a clear, even if the shown number went back to 0.
  ++generation_;
}

namespace {
Cursors g_headless;
Cursors* g_current = nullptr;
}  // namespace

void SetCursors(Cursors* cursors) {
  g_current = cursors;
}

Cursors& CurrentCursors() {
  return g_current ? *g_current : g_headless;
}

}  // namespace platform
