#pragma once
#include <array>
#include <cstdint>

// A guild emblem: 24 x 24 pixels of 4 bits, stored column by column (pixel
// (x, y) is number x * 24 + y; an even number in the high half of its byte),
// each an index into the 16-colour emblem palette. A palette colour of 0 is
// transparent; index 15 always is.
inline constexpr int32_t kEnsignSide = 24;
inline constexpr int32_t kEnsignBytes = 288;
using TEnsignPixels = std::array<uint8_t, kEnsignBytes>;

// All zero (every emblem transparent) until InitEnsignPalette.
extern std::array<uint16_t, 16> EnsignPalette;
uint16_t EnsignPaletteColor(uint8_t Index);
void InitEnsignPalette();

// Pixel n (0..575) of an emblem; ERangeError for another n.
uint8_t GetEnsignPixel(const TEnsignPixels& Emblem, int32_t N);

// Draws the emblem with its top-left corner at (X, Y) into a buffer of
// Width x Height pixels whose rows are Pitch bytes apart; pixels outside the
// buffer and transparent pixels are skipped.
void DrawEnsignClipped(int32_t Width, int32_t Height, const TEnsignPixels& Emblem, uint16_t* Buffer,
                       int32_t Pitch, int32_t X, int32_t Y);
