/*
 * Builds BMP pictures, packs and list files as byte vectors in memory, and writes such bytes into
 * a temporary folder. Small helpers append or overwrite little-endian values. The builders append
 * header or index fields first and fill in sizes and offsets once the data's length is known.
 * Tests can then damage the finished bytes with the public setters or Truncated before TempDir
 * writes them out.
 */
#include "tests/support/fixture_writers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace fixtures {
namespace {

// Shifts put the low byte first on any host: 0x1234 becomes 34 12. Bits above the low 16 are
// dropped.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Overwrites four bytes that must already exist; there is no bounds check here, so SetLe32 does
// its own before calling.
void Set32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

}  // namespace

Picture::Picture(int32_t w, int32_t h, Rgb fill)
    : Width(w), Height(h), Pixels(size_t(w) * size_t(h), fill) {}

namespace {

// Run-length codes of one row of 8-bit indexes: repeats as (count, index),
// stretches of 3 or more differing indexes in absolute mode, then end of line.
void EncodeRle8Row(const uint8_t* row, size_t width, Bytes& b) {
  size_t x = 0;
  while (x < width) {
    size_t run = 1;
    // A count is one byte, so a longer repeat is split: 300 equal pixels give runs of 255 and 45.
    while (x + run < width && run < 255 && row[x + run] == row[x])
      ++run;
    if (run >= 2) {
      b.push_back(uint8_t(run));
      b.push_back(row[x]);
      x += run;
      continue;
    }
    size_t literal = 1;
    // The stretch stops before a pixel that equals its right neighbour, so that pair can start a
    // run of its own.
    while (x + literal < width && literal < 255 &&
           !(x + literal + 1 < width && row[x + literal] == row[x + literal + 1]))
      ++literal;
    // After a 0 byte the values 0, 1 and 2 are escape codes (end of line, end of picture, delta),
    // so absolute mode cannot express stretches shorter than 3. Those go out as runs of one.
    if (literal >= 3) {
      b.push_back(0);
      b.push_back(uint8_t(literal));
      b.insert(b.end(), row + x, row + x + literal);
      // Absolute data must fill whole 16-bit words, so an odd stretch gets a padding byte.
      if (literal & 1) b.push_back(0);
    } else {
      for (size_t i = 0; i < literal; ++i) {
        b.push_back(1);
        b.push_back(row[x + i]);
      }
    }
    x += literal;
  }
  b.push_back(0);
  b.push_back(0);
}

}  // namespace

// The headers, the palette and the rows are appended in file order, so each header field lands at
// its fixed offset. Throws when the options contradict each other or the picture has too many
// colours for its palette.
Bytes MakeBmp(const Picture& pic, const BmpOptions& options) {
  int bpp = options.BitsPerPixel;
  // Any other depth falls back to 24 instead of failing.
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 32) bpp = 24;
  const bool paletted = bpp <= 8;
  const bool rle = options.Rle8;
  if (rle && (bpp != 8 || options.TopDown)) throw std::runtime_error("RLE8 needs 8-bit bottom-up");
  const size_t maxColours = paletted ? size_t(1) << bpp : 0;
  std::vector<Rgb> palette;
  std::vector<uint8_t> indexes;
  if (paletted) {
    // Palette entries are numbered in the order their colours first appear in the picture, top row
    // first.
    std::map<uint32_t, uint8_t> seen;
    for (const Rgb& c : pic.Pixels) {
      const uint32_t key = uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | c.B;
      auto it = seen.find(key);
      if (it == seen.end()) {
        // Checked before adding, so exactly 2^bits colours still fit and an index never exceeds
        // 255.
        if (palette.size() == maxColours) throw std::runtime_error("too many colours");
        it = seen.emplace(key, uint8_t(palette.size())).first;
        palette.push_back(c);
      }
      indexes.push_back(it->second);
    }
  }
  int32_t colourCount = options.ColourCount >= 0 ? options.ColourCount : int32_t(palette.size());
  // The palette written holds the colour count's entries (all when it is 0).
  const size_t paletteEntries =
      paletted ? (colourCount == 0 ? maxColours : size_t(colourCount)) : 0u;
  // Pads with black so that the palette loop below can read every entry it writes. Three colours
  // in a 4-bit file with a colour count of 0 give 16 entries, 13 of them padding. A count below
  // the colours used writes only that many entries.
  palette.resize(std::max(palette.size(), paletteEntries));

  // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits are 9 bytes, stored as 12.
  const size_t rowBytes = ((size_t(pic.Width) * size_t(bpp) + 31) / 32) * 4;
  const size_t dataOffset = 14 + 40 + paletteEntries * 4;
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, 0);  // file size, set below
  Put32(b, 0);
  Put32(b, uint32_t(dataOffset));
  Put32(b, 40);
  Put32(b, uint32_t(pic.Width));
  Put32(b, uint32_t(options.TopDown ? -pic.Height : pic.Height));
  Put16(b, 1);
  Put16(b, uint32_t(bpp));
  Put32(b, rle ? 1 : 0);                              // compression
  Put32(b, uint32_t(rowBytes * size_t(pic.Height)));  // set below for RLE
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, paletted ? uint32_t(colourCount) : 0u);
  Put32(b, 0);
  for (size_t i = 0; i < paletteEntries; ++i) {
    b.push_back(palette[i].B);
    b.push_back(palette[i].G);
    b.push_back(palette[i].R);
    b.push_back(0);
  }
  for (int32_t r = 0; r < pic.Height; ++r) {
    // Bottom-up files start with the last picture row: at height 3, r = 0 takes y = 2.
    const int32_t y = options.TopDown ? r : pic.Height - 1 - r;
    const size_t first = size_t(y) * size_t(pic.Width);
    if (rle) {
      EncodeRle8Row(indexes.data() + first, size_t(pic.Width), b);
      continue;
    }
    const size_t start = b.size();
    // The zero fill matters: the 1- and 4-bit cases only OR bits in, and the row padding and the
    // fourth byte of 32-bit pixels are never written.
    b.resize(start + rowBytes, 0);
    for (int32_t x = 0; x < pic.Width; ++x) {
      const size_t i = first + size_t(x);
      const Rgb& c = pic.Pixels[i];
      uint8_t* p = b.data() + start;
      switch (bpp) {
        case 1:
          // The leftmost pixel is the highest bit: x = 10 goes to byte 1, bit 5.
          p[x / 8] |= uint8_t(indexes[i] << (7 - x % 8));
          break;
        case 4:
          p[x / 2] |= uint8_t(indexes[i] << (x % 2 ? 0 : 4));
          break;
        case 8:
          p[x] = indexes[i];
          break;
        case 16: {
          // Keeps the top five bits of each channel, so white becomes 0x7FFF, stored as FF 7F.
          const uint32_t v =
              uint32_t(c.R >> 3) << 10 | uint32_t(c.G >> 3) << 5 | uint32_t(c.B >> 3);
          p[2 * x] = uint8_t(v);
          p[2 * x + 1] = uint8_t(v >> 8);
          break;
        }
        case 32:
          p[4 * x] = c.B;
          p[4 * x + 1] = c.G;
          p[4 * x + 2] = c.R;
          break;
        default:
          p[3 * x] = c.B;
          p[3 * x + 1] = c.G;
          p[3 * x + 2] = c.R;
          break;
      }
    }
  }
  if (rle) {
    b.push_back(0);
    b.push_back(1);  // end of picture
    // The image size at offset 34 is known only now, because coded rows vary in length. It
    // includes the end markers.
    Set32(b, 34, uint32_t(b.size() - dataOffset));
  }
  Set32(b, 2, uint32_t(b.size()));
  return b;
}

void SetLe32(Bytes& bytes, size_t at, uint32_t value) {
  if (at + 4 > bytes.size()) throw std::out_of_range("SetLe32 past the end");
  Set32(bytes, at, value);
}

void SetLe16(Bytes& bytes, size_t at, uint16_t value) {
  if (at + 2 > bytes.size()) throw std::out_of_range("SetLe16 past the end");
  bytes[at] = uint8_t(value);
  bytes[at + 1] = uint8_t(value >> 8);
}

Bytes Truncated(const Bytes& bytes, size_t size) {
  // A size beyond the end yields a full copy.
  return Bytes(bytes.begin(), bytes.begin() + long(std::min(size, bytes.size())));
}

size_t PackEntryOffset(size_t n, bool secondFormat) {
  return 2 + n * (secondFormat ? 36 : 32);
}

namespace {

// Reserves the whole index first, so the buffer's size at each turn is the next payload's offset.
// Two first-format entries with payloads of 5 and 7 bytes get offsets 66 and 71.
Bytes MakePack(const std::vector<PackEntry>& entries, bool second) {
  const size_t entrySize = second ? 36 : 32;
  Bytes b;
  Put16(b, uint32_t(entries.size()));
  const size_t indexStart = b.size();
  b.resize(indexStart + entrySize * entries.size(), 0);
  for (size_t n = 0; n < entries.size(); ++n) {
    const PackEntry& e = entries[n];
    const size_t at = indexStart + n * entrySize;
    const uint32_t offset = uint32_t(b.size());
    if (second) {
      const size_t len = std::min<size_t>(e.Name.size(), 22);
      // The length byte holds the uncut length, so a name of 30 bytes says 30 while only 22 are
      // stored. The byte before it stays 0.
      b[at + 1] = uint8_t(e.Name.size());
      std::copy_n(e.Name.begin(), len, b.begin() + long(at + 2));
    } else {
      const size_t len = std::min<size_t>(e.Name.size(), 20);
      b[at] = uint8_t(len);
      std::copy_n(e.Name.begin(), len, b.begin() + long(at + 1));
    }
    // Both formats keep offset and size at 24 and 28, just past the longest name; the second
    // format's last four bytes stay 0.
    Set32(b, at + 24, offset);
    Set32(b, at + 28, uint32_t(e.Payload.size()));
    b.insert(b.end(), e.Payload.begin(), e.Payload.end());
  }
  return b;
}

}  // namespace

Bytes MakePackFirstFormat(const std::vector<PackEntry>& entries) {
  return MakePack(entries, false);
}
Bytes MakePackSecondFormat(const std::vector<PackEntry>& entries) {
  return MakePack(entries, true);
}

Bytes MakeListFile(const std::vector<std::string>& names, const std::string& title,
                   const std::string& number) {
  std::string text = title + "\r\n" + number + "\r\n";
  for (const std::string& n : names)
    text += n + "\r\n";
  return Bytes(text.begin(), text.end());
}

TempDir::TempDir() {
  // mkdtemp replaces the six X characters in place, so the template must be a writable string.
  std::string templ = (std::filesystem::temp_directory_path() / "clientXXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  // The error code overload reports failure without throwing, which a destructor must not do; a
  // folder that cannot be removed is left behind.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const Bytes& bytes) const {
  const std::filesystem::path p = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A failed open also leaves the stream in a failed state, so it is caught here too.
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  Write(relative, Bytes(text.begin(), text.end()));
}

// Creates empty folders only. Existing ones are accepted, so it can be called again on the same
// folder.
void MakeSkinTree(const TempDir& dir) {
  std::filesystem::create_directories(std::filesystem::path(dir.Path()) / "Menu/Skins/Default");
  std::filesystem::create_directories(std::filesystem::path(dir.Path()) / "Menu/Skins/WHITE");
  std::filesystem::create_directories(std::filesystem::path(dir.Path()) / "Pic");
}

}  // namespace fixtures
