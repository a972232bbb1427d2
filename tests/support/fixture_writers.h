#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writers of small files in the game's real formats, for tests, benchmarks,
// fuzz seeds and the sample installation. Nothing here reads them back.
namespace fixtures {

using Bytes = std::vector<uint8_t>;

struct Rgb {
  uint8_t R = 0, G = 0, B = 0;
};

// A picture as 24-bit colours, top row first.
struct Picture {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<Rgb> Pixels;  // Width x Height

  Picture() = default;
  Picture(int32_t w, int32_t h, Rgb fill = {});
  Rgb& At(int32_t x, int32_t y) { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
};

struct BmpOptions {
  int BitsPerPixel = 24;  // 1, 4, 8 (palette), 16 (5-5-5), 24 or 32 (B, G, R, 0)
  bool TopDown = false;   // negative height
  // For 1-, 4- and 8-bit files: the colour count written in the header (0 =
  // all 2^bits implied). The palette is built from the picture's distinct
  // colours (at most 2^bits).
  int32_t ColourCount = -1;  // -1: the number of palette entries used
  bool Rle8 = false;         // 8-bit only, bottom-up: run-length coded rows
};

// A Windows BMP file (14-byte file header, 40-byte information header).
Bytes MakeBmp(const Picture& pic, const BmpOptions& options = {});

// Offsets of BMP header fields, for tests that make a header lie.
enum BmpField : size_t {
  BmpDataOffset = 10,
  BmpWidth = 18,
  BmpHeight = 22,
  BmpBitCount = 28,
  BmpCompression = 30,
  BmpColourCount = 46,
};

// Overwrites a little-endian 32-bit (or 16-bit) value inside a file.
void SetLe32(Bytes& bytes, size_t at, uint32_t value);
void SetLe16(Bytes& bytes, size_t at, uint16_t value);
// The first Size bytes of a file (a file cut short).
Bytes Truncated(const Bytes& bytes, size_t size);

// One entry of a picture pack: the stored name (with its extension) and the
// payload bytes.
struct PackEntry {
  std::string Name;
  Bytes Payload;
};

// Where entry n of a pack's index starts (for tests that make it lie).
size_t PackEntryOffset(size_t n, bool secondFormat);

// A pack with its index at the start. First format: 2-byte count and 32-byte
// entries; second format: 2-byte count and 36-byte entries. Payloads follow
// the index in order. A name longer than 20 (first format) is cut; in the
// second format the full length byte and up to 22 name bytes are stored.
Bytes MakePackFirstFormat(const std::vector<PackEntry>& entries);
Bytes MakePackSecondFormat(const std::vector<PackEntry>& entries);

// A list file: a title line, a number line, then one name per line (CR LF).
Bytes MakeListFile(const std::vector<std::string>& names, const std::string& title = "list",
                   const std::string& number = "0");

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }  // no trailing slash
  // Writes a file at a relative path ('/' separated), creating folders.
  void Write(const std::string& relative, const Bytes& bytes) const;
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::string path_;
};

// Writes the skin folders and pic folder of an installation with mixed-case
// names: Menu/Skins/Default, Menu/Skins/WHITE, Pic.
void MakeSkinTree(const TempDir& dir);

}  // namespace fixtures
