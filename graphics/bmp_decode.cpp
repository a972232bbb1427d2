/*
 * Turns a BMP file held in memory into 16-bit 5-6-5 pixels, top row first. ParseLayout must
 * succeed before any pixel is touched: it checks the header, palette and data bounds and fills a
 * Layout that the decoders then rely on. DecodeBmp builds a table of converted palette colours and
 * hands the work to DecodeRle for run-length data or to DecodeRows for the rest. Both write only
 * where picture and target overlap, and every colour passes through BmpLoaderPixel, which keeps 0
 * for the key colour.
 */
#include "graphics/bmp_decode.h"
#include "platform/bytes.h"

#include <algorithm>
#include <bit>

namespace {

// Larger pictures than this are taken for damaged headers: the biggest the
// game draws is a screen, and a decode must not ask for gigabytes.
constexpr int64_t kMaxSide = 32767;
// 33,554,432 pixels, so 8192 x 4096 still passes; at two bytes each the output stays within 64
// MiB.
constexpr int64_t kMaxPixels = int64_t(1) << 25;

constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

// One colour field of a 16- or 32-bit pixel. Mask 0x7C00 gives Shift 10 and Max 31.
struct Channel {
  uint32_t Mask = 0;
  int Shift = 0;
  uint32_t Max = 0;  // Mask >> Shift

  explicit Channel(uint32_t mask = 0) : Mask(mask) {
    if (mask) {
      Shift = std::countr_zero(mask);
      Max = mask >> Shift;
    }
  }
  // Scales the field to 0..255.
  uint8_t Extract(uint32_t v) const {
    // An empty mask leaves Max at 0, which would otherwise be the divisor below.
    if (!Max) return 0;
    // Held in 64 bits because a wide mask times 255 overflows 32. Adding half of Max rounds to
    // nearest: 16 in a five-bit field gives (4080 + 15) / 31 = 132.
    const uint64_t x = (v & Mask) >> Shift;
    return uint8_t((x * 255 + Max / 2) / Max);
  }
};

struct Layout {
  int32_t Width = 0;
  int32_t Height = 0;
  bool TopDown = false;
  int Bpp = 0;
  uint32_t Compression = kRgb;
  int64_t DataOffset = 0;
  int64_t RowBytes = 0;
  int64_t PaletteOffset = 0;
  int64_t PaletteCount = 0;
  int PaletteEntrySize = 4;
  Channel Red, Green, Blue;
};

// Returns false on the first rule broken, and l may then be half filled, so callers use it only
// after true.
bool ParseLayout(const uint8_t* data, size_t size, Layout& l) {
  const int64_t fileSize = int64_t(size);
  // 18 bytes are needed to reach the end of the header size field.
  if (!data || fileSize < 18 || data[0] != 'B' || data[1] != 'M') return false;
  const int64_t headerSize = platform::LoadLE32(data + 14);
  // The core header, the information header, and its longer versions.
  if (headerSize != 12 && headerSize != 40 && headerSize < 52) return false;
  // Covers the fixed field reads below: they end at byte 26 for the core header and byte 50 for
  // the others.
  if (14 + headerSize > fileSize) return false;

  int64_t width, height, colourCount = 0;
  if (headerSize == 12) {  // the old core header: 16-bit sizes, 3-byte palette entries
    width = platform::LoadLE16(data + 18);
    height = platform::LoadLE16(data + 20);
    l.Bpp = int(platform::LoadLE16(data + 24));
    l.PaletteEntrySize = 3;
  } else {
    width = int32_t(platform::LoadLE32(data + 18));
    height = int32_t(platform::LoadLE32(data + 22));
    l.Bpp = int(platform::LoadLE16(data + 28));
    l.Compression = platform::LoadLE32(data + 30);
    colourCount = platform::LoadLE32(data + 46);
  }
  // A negative height marks rows stored from the top. The value is already 64-bit, so negating the
  // lowest 32-bit number is well defined.
  if (height < 0) {
    l.TopDown = true;
    height = -height;
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      width * height > kMaxPixels)
    return false;
  l.Width = int32_t(width);
  l.Height = int32_t(height);

  switch (l.Compression) {
    case kRgb:
      if (l.Bpp != 1 && l.Bpp != 4 && l.Bpp != 8 && l.Bpp != 16 && l.Bpp != 24 && l.Bpp != 32)
        return false;
      break;
    case kRle8:
      // DecodeRle counts its rows from the bottom, so a top-down picture is refused.
      if (l.Bpp != 8 || l.TopDown) return false;
      break;
    case kRle4:
      if (l.Bpp != 4 || l.TopDown) return false;
      break;
    case kBitFields:
      if (l.Bpp != 16 && l.Bpp != 32) return false;
      break;
    default:
      return false;
  }

  int64_t afterHeader = 14 + headerSize;
  if (l.Compression == kBitFields) {
    // A plain information header is followed by the three masks; the longer
    // headers hold them at the same place inside.
    if (headerSize == 40) afterHeader += 12;
    if (afterHeader > fileSize) return false;
    // The masks end at byte 66: the 12 bytes just added cover that for a 40-byte header, and a
    // header of 52 or more contains them.
    l.Red = Channel(platform::LoadLE32(data + 54));
    l.Green = Channel(platform::LoadLE32(data + 58));
    l.Blue = Channel(platform::LoadLE32(data + 62));
  } else if (l.Bpp == 16) {
    l.Red = Channel(0x7C00);
    l.Green = Channel(0x03E0);
    l.Blue = Channel(0x001F);
  } else if (l.Bpp == 32) {
    l.Red = Channel(0xFF0000);
    l.Green = Channel(0x00FF00);
    l.Blue = Channel(0x0000FF);
  }

  if (l.Bpp <= 8) {
    const int64_t most = int64_t(1) << l.Bpp;
    // A colour count of 0 means the full palette, 256 entries at 8 bits. A larger count than the
    // depth allows is refused, which also keeps DecodeBmp's 256-entry table from overflowing.
    l.PaletteCount = colourCount == 0 ? most : colourCount;
    if (l.PaletteCount > most) return false;
    l.PaletteOffset = afterHeader;
    if (l.PaletteOffset + l.PaletteCount * l.PaletteEntrySize > fileSize) return false;
    afterHeader = l.PaletteOffset + l.PaletteCount * l.PaletteEntrySize;
  }

  // Some writers leave the data offset 0: the pixels then follow the palette.
  const int64_t offset = platform::LoadLE32(data + 10);
  l.DataOffset = offset == 0 ? afterHeader : offset;
  if (l.DataOffset < 14 + headerSize || l.DataOffset > fileSize) return false;
  // Rows are padded to four bytes: 3 pixels at 24 bits take 9 bytes and are stored in 12.
  l.RowBytes = ((width * l.Bpp + 31) / 32) * 4;
  // Uncompressed rows must all be present, since DecodeRows reads without further checks.
  // Run-length data has no size known in advance, so DecodeRle checks as it goes.
  if (l.Compression == kRgb || l.Compression == kBitFields) {
    if (l.DataOffset + l.RowBytes * height > fileSize) return false;
  }
  return true;
}

// Writes into the overlap of the picture and the target, rows counted from
// the top.
struct Target {
  uint16_t* Out;
  // Counted in pixels, not bytes; it may exceed Width, and the cells beyond the overlap keep their
  // content.
  int32_t Pitch;
  int32_t Width;   // overlap
  int32_t Height;  // overlap
};

void DecodeRows(const uint8_t* data, const Layout& l, const uint16_t* lut, uint32_t add, bool apply,
                const Target& t) {
  for (int32_t y = 0; y < t.Height; ++y) {
    // In a bottom-up picture of height 10, target row 0 comes from stored row 9.
    const int64_t srcRow = l.TopDown ? y : l.Height - 1 - y;
    const uint8_t* row = data + l.DataOffset + srcRow * l.RowBytes;
    uint16_t* dst = t.Out + int64_t(y) * t.Pitch;
    switch (l.Bpp) {
      case 1:
        // The leftmost pixel sits in the highest bit of its byte; at 4 bits it is likewise the
        // high half.
        for (int32_t x = 0; x < t.Width; ++x)
          dst[x] = lut[(row[x >> 3] >> (7 - (x & 7))) & 1];
        break;
      case 4:
        for (int32_t x = 0; x < t.Width; ++x)
          dst[x] = lut[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
        break;
      case 8:
        for (int32_t x = 0; x < t.Width; ++x)
          dst[x] = lut[row[x]];
        break;
      case 24:
        for (int32_t x = 0; x < t.Width; ++x) {
          // Stored as blue, green, red.
          const uint8_t* p = row + int64_t(x) * 3;
          dst[x] = BmpLoaderPixel(p[2], p[1], p[0], add, apply);
        }
        break;
      case 16:
      case 32: {
        const int bytes = l.Bpp / 8;
        for (int32_t x = 0; x < t.Width; ++x) {
          const uint8_t* p = row + int64_t(x) * bytes;
          const uint32_t v = bytes == 2 ? platform::LoadLE16(p) : platform::LoadLE32(p);
          dst[x] =
              BmpLoaderPixel(l.Red.Extract(v), l.Green.Extract(v), l.Blue.Extract(v), add, apply);
        }
        break;
      }
      default:
        break;
    }
  }
}

// Run-length coded rows (bottom-up only). Pixels the codes skip stay black;
// codes that run out early end the picture there.
void DecodeRle(const uint8_t* data, size_t size, const Layout& l, const uint16_t* lut,
               uint16_t black, const Target& t) {
  for (int32_t y = 0; y < t.Height; ++y)
    std::fill_n(t.Out + int64_t(y) * t.Pitch, t.Width, black);

  const bool four = l.Compression == kRle4;
  const uint8_t* p = data + l.DataOffset;
  const uint8_t* const end = data + size;
  int64_t x = 0, y = 0;  // y counts from the bottom row
  // Sees the current y by reference and drops whatever falls outside the target, so the loop below
  // may run past a row's end and still keep its position in the codes.
  auto put = [&](int64_t px, uint8_t index) {
    const int64_t top = l.Height - 1 - y;
    if (px < t.Width && top >= 0 && top < t.Height) t.Out[top * t.Pitch + px] = lut[index];
  };
  while (end - p >= 2 && y < l.Height) {
    const uint8_t n = p[0], code = p[1];
    p += 2;
    if (n > 0) {
      // At 4 bits the two halves of code alternate: n = 5 with 0x12 gives 1, 2, 1, 2, 1.
      for (int i = 0; i < n; ++i)
        put(x + i, four ? uint8_t((i & 1) ? code & 15 : code >> 4) : code);
      x += n;
    } else if (code == 0) {
      x = 0;
      ++y;
    } else if (code == 1) {
      break;
    } else if (code == 2) {
      // A jump: the next two bytes move right and up, leaving the skipped pixels black.
      if (end - p < 2) break;
      x += p[0];
      y += p[1];
      p += 2;
    } else {
      // A literal run of 3 or more pixels, padded to an even byte count: 5 pixels at 4 bits use 3
      // bytes and occupy 4. If the data is cut short, the pixels present are drawn before the loop
      // ends.
      const int64_t bytes = four ? (code + 1) / 2 : code;
      const int64_t have = std::min<int64_t>(bytes, end - p);
      for (int i = 0; i < code; ++i) {
        const int64_t at = four ? i / 2 : i;
        if (at >= have) break;
        put(x + i, four ? uint8_t((i & 1) ? p[at] & 15 : p[at] >> 4) : p[at]);
      }
      x += code;
      const int64_t padded = (bytes + 1) & ~int64_t(1);
      if (end - p < padded) break;
      p += padded;
    }
  }
}

}  // namespace

uint16_t BmpLoaderPixel(uint8_t R, uint8_t G, uint8_t B, uint32_t ColourAdd, bool ApplyColourAdd) {
  uint32_t r = R, g = G, b = B;
  // Black must stay visible, so it never becomes the key colour.
  if (r < 8 && g < 8 && b < 8) b = 8;
  // Pure green becomes the key value 0, before any colour is added. No other input gives 0: darker
  // colours were raised above, and adding never lowers a channel.
  if (r == 0 && g == 255 && b == 0) return 0;
  // Black, now (0, 0, 8), is left untinted and comes out as 1. ColourAdd holds red in bits 16-23,
  // green in 8-15 and blue in 0-7; each sum stops at 255.
  if (ApplyColourAdd && !(r == 0 && g == 0 && b == 8)) {
    b = std::min<uint32_t>(255, b + (ColourAdd & 0xFF));
    g = std::min<uint32_t>(255, g + ((ColourAdd >> 8) & 0xFF));
    r = std::min<uint32_t>(255, r + ((ColourAdd >> 16) & 0xFF));
  }
  return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// Leaves info unchanged on failure. For run-length pictures success says nothing about the pixel
// codes being complete.
bool ReadBmpInfo(const uint8_t* data, size_t size, BmpInfo& info) {
  Layout l;
  if (!ParseLayout(data, size, l)) return false;
  info.Width = l.Width;
  info.Height = l.Height;
  return true;
}

// Out must hold OutWidth * OutHeight pixels. A smaller picture fills only the top left corner, a
// larger one is cropped, and an empty target succeeds without needing Out.
bool DecodeBmp(const uint8_t* data, size_t size, uint32_t ColourAdd, bool ApplyColourAdd,
               uint16_t* Out, int32_t OutWidth, int32_t OutHeight) {
  Layout l;
  if (!ParseLayout(data, size, l)) return false;
  if (OutWidth <= 0 || OutHeight <= 0) return true;
  if (!Out) return false;

  const uint16_t black = BmpLoaderPixel(0, 0, 0, ColourAdd, ApplyColourAdd);
  // Indexes past the colour count show black.
  uint16_t lut[256];
  std::fill_n(lut, 256, black);
  for (int64_t i = 0; i < l.PaletteCount; ++i) {
    const uint8_t* e = data + l.PaletteOffset + i * l.PaletteEntrySize;
    lut[i] = BmpLoaderPixel(e[2], e[1], e[0], ColourAdd, ApplyColourAdd);
  }

  const Target t{Out, OutWidth, std::min(l.Width, OutWidth), std::min(l.Height, OutHeight)};
  if (l.Compression == kRle8 || l.Compression == kRle4)
    DecodeRle(data, size, l, lut, black, t);
  else
    DecodeRows(data, l, lut, ColourAdd, ApplyColourAdd, t);
  return true;
}

bool DecodeBmp(const std::vector<uint8_t>& bytes, uint32_t ColourAdd, bool ApplyColourAdd,
               std::vector<uint16_t>& out, BmpInfo& info) {
  BmpInfo read;
  if (!ReadBmpInfo(bytes.data(), bytes.size(), read)) return false;
  // Decoded into a local buffer and swapped in at the end, so a failure leaves out and info as
  // they were.
  std::vector<uint16_t> pixels(size_t(read.Width) * size_t(read.Height));
  if (!DecodeBmp(bytes.data(), bytes.size(), ColourAdd, ApplyColourAdd, pixels.data(), read.Width,
                 read.Height))
    return false;
  out.swap(pixels);
  info = read;
  return true;
}
