#include "graphics/ensign.h"

#include "platform/arith_errors.h"

std::array<uint16_t, 16> EnsignPalette{};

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
  if (N < 0 || N >= kEnsignSide * kEnsignSide) throw ERangeError();
  const uint8_t byte = Emblem[size_t(N / 2)];
  return N % 2 == 0 ? uint8_t(byte >> 4) : uint8_t(byte & 0x0F);
}

void DrawEnsignClipped(int32_t Width, int32_t Height, const TEnsignPixels& Emblem, uint16_t* Buffer,
                       int32_t Pitch, int32_t X, int32_t Y) {
  if (!Buffer || Pitch <= 0) return;
  for (int32_t r = 0; r < kEnsignSide; ++r) {
    const int64_t ty = int64_t(Y) + r;
    if (ty < 0 || ty >= Height) continue;
    for (int32_t c = 0; c < kEnsignSide; ++c) {
      const int64_t tx = int64_t(X) + c;
      if (tx < 0 || tx >= Width) continue;
      const uint16_t colour = EnsignPalette[GetEnsignPixel(Emblem, c * kEnsignSide + r)];
      if (colour == 0) continue;
      const int64_t offset = ty * Pitch + tx * 2;
      Buffer[offset / 2] = colour;
    }
  }
}
