/*
 * Stores guild emblems as packed 4-bit palette indices, moves them to and from files, and draws
 * them into a 16-bit pixel buffer. Drawing unpacks each pixel with GetEnsignPixel and turns it
 * into a colour through the shared EnsignPalette, so InitEnsignPalette has to run before an emblem
 * becomes visible. The chat text colours are a separate table, filled by the start-up row and
 * partly taken from the numbered emblem colours.
 */
#include "graphics/ensign.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "platform/files.h"

std::array<uint16_t, 16> EnsignPalette{};
std::array<uint32_t, 11> TextColors{};

namespace {

constexpr int32_t kEnsignPixelCount = kEnsignSide * kEnsignSide;

}  // namespace

// The table has 15 entries, so index 15 falls past its end and yields 0, the value the drawing
// skips as transparent.
uint16_t EnsignPaletteColor(uint8_t Index) {
  static constexpr std::array<uint16_t, 15> kColours{0x8000, 0xF800, 0xFC00, 0xFFE0, 0x07E0,
                                                     0x0400, 0x041F, 0x841F, 0x0014, 0x8010,
                                                     0xF810, 0xFC18, 0x0020, 0x8410, 0xFFFF};
  return Index < kColours.size() ? kColours[Index] : 0;
}

void InitEnsignPalette() {
  for (uint8_t i = 0; i < EnsignPalette.size(); ++i)
    EnsignPalette[i] = EnsignPaletteColor(i);
}

uint8_t GetEnsignPixel(const TEnsignPixels& Emblem, int32_t N) {
  if (N < 0 || N >= kEnsignPixelCount) throw ERangeError();
  // Two pixels share a byte: pixel 49 is in byte 24 and, being odd, in its low half.
  const uint8_t byte = Emblem[size_t(N / 2)];
  return N % 2 == 0 ? uint8_t(byte >> 4) : uint8_t(byte & 0x0F);
}

void SetEnsignPixel(TEnsignPixels& Emblem, int32_t N, uint8_t Index) {
  if (N < 0 || N >= kEnsignPixelCount) return;
  uint8_t& byte = Emblem[size_t(N / 2)];
  const uint8_t nibble = Index & 0x0F;
  byte = N % 2 == 0 ? uint8_t((byte & 0x0F) | (nibble << 4)) : uint8_t((byte & 0xF0) | nibble);
}

bool LoadEnsignFile(std::string_view FileName, TEnsignPixels& Emblem) {
  const std::optional<std::string> path = platform::ResolvePath(FileName);
  if (!path) return false;
  // Only the emblem's bytes are read, however long the file is.
  // A short file leaves what it holds in the emblem, the rest as it was.
  const auto bytes = platform::ReadFileRange(*path, 0, kEnsignBytes);
  if (!bytes) return false;
  // The read asked for at most kEnsignBytes, so the copy cannot run past the end of Emblem.
  std::copy(bytes->begin(), bytes->end(), Emblem.begin());
  return bytes->size() == size_t(kEnsignBytes);
}

bool SaveEnsignFile(std::string_view FileName, const TEnsignPixels& Emblem) {
  return platform::WriteFileAtomic(FileName, Emblem.data(), Emblem.size());
}

// Pads to two digits: 7 gives "07", 12 stays "12" and 123 keeps its three digits.
std::string EnsignSampleFileName(int32_t N) {
  const std::string digits = std::to_string(N);
  return "user\\sample" + std::string(digits.size() < 2 ? 1 : 0, '0') + digits + ".ens";
}

std::vector<std::string> ListEnsignFiles() {
  return platform::ListFiles("user\\*.ens");
}

void DrawEnsignClipped(int32_t Width, int32_t Height, const TEnsignPixels& Emblem, uint16_t* Buffer,
                       int32_t Pitch, int32_t X, int32_t Y) {
  if (!Buffer || Pitch <= 0) return;
  for (int32_t r = 0; r < kEnsignSide; ++r) {
    // The sum is made in 64 bits, so a position near the int32_t limits is clipped instead of
    // wrapping back into view.
    const int64_t ty = int64_t(Y) + r;
    if (ty < 0 || ty >= Height) continue;
    for (int32_t c = 0; c < kEnsignSide; ++c) {
      const int64_t tx = int64_t(X) + c;
      if (tx < 0 || tx >= Width) continue;
      const uint16_t colour = EnsignPalette[GetEnsignPixel(Emblem, c * kEnsignSide + r)];
      // Transparency is decided by the colour, not the index, so any palette entry holding 0
      // leaves the buffer as it was.
      if (colour == 0) continue;
      // Pitch counts bytes while Buffer counts 16-bit pixels: x 3, y 2 with a pitch of 1600 gives
      // byte 3206, element 1603.
      const int64_t offset = ty * Pitch + tx * 2;
      Buffer[offset / 2] = colour;
    }
  }
}

void DrawEnsign(const TEnsignPixels& Emblem, int32_t X, int32_t Y) {
  DrawEnsignClipped(ScreenWidth, ScreenHeight, Emblem, FrameBuffer, ScreenWidth * 2, X, Y);
}

uint16_t EnsignColorByNumber(uint8_t N) {
  // Number 1 was $FF0000 as a renderer colour, blue, which has no 16-bit
  // form as written; it is kept as the 16-bit blue.
  static constexpr std::array<uint16_t, 54> kColours{
      0,      0x001F, 0xFD70, 0xFE31, 0xFFB3, 0xC6F3, 0x8653, 0x6E7E, 0x7D3B, 0x8417, 0xBC77,
      0xF4D3, 0xFFFF, 0xE8E4, 0xF324, 0xF4A3, 0xFF80, 0x8E27, 0x052A, 0x057D, 0x2992, 0x6172,
      0x9131, 0xE8AB, 0x8410, 0x9841, 0xA3EA, 0xAD00, 0x5C24, 0x0386, 0x03B4, 0x0250, 0x01AE,
      0x18AC, 0x406C, 0x980B, 0x5ACB, 0x7800, 0x7960, 0x7A40, 0x83C0, 0x4323, 0x02C4, 0x02CF,
      0x01AC, 0x0809, 0x4809, 0x4809, 0,      0xFFFA, 0xCBE0, 0xE2A0, 0xFE04, 0x59A0};
  return N < kColours.size() ? kColours[N] : 0;
}

// The 16-bit values are widened without conversion: colour 17 is 0x8E27 and becomes 0x00008E27,
// read as blue 0, green 0x8E, red 0x27.
void InitTextColors() {
  // Entries 5, 8 and 9 are emblem colours kept as their 16-bit values; the
  // renderer reads them as $00BBGGRR like the others.
  TextColors = {0x009CF7FF,
                0x009CDFC6,
                0x009CCB84,
                0x00F7CF6B,
                0x00F89617,
                EnsignColorByNumber(17),
                0x00FFFFFF,
                0x000000FF,
                EnsignColorByNumber(15),
                EnsignColorByNumber(16),
                0x001594FF};
}

void RegisterStartup_ensign(registration::StartupRegistry& tables) {
  tables.RegisterCreate("TextColors", [] { InitTextColors(); });
}
