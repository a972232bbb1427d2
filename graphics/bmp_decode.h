#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Reading Windows BMP pictures into the stored 16-bit form: RGB565, top row
// first, pitch = width x 2. Every pixel goes through the loader rules: near
// black (all channels below 8) becomes blue 8; pure green (0, 255, 0) becomes
// 0, the key colour; otherwise ColourAdd is added per channel with saturation
// (byte 0 blue, 1 green, 2 red), except to (0, 0, 8).

struct BmpInfo {
  int32_t Width = 0;
  int32_t Height = 0;  // absolute
};

// The stored 16-bit value of one 24-bit pixel under the loader rules; with
// ApplyColourAdd false only the near-black and pure-green rules apply.
uint16_t BmpLoaderPixel(uint8_t R, uint8_t G, uint8_t B, uint32_t ColourAdd, bool ApplyColourAdd);

// Reads the header of a BMP held in memory. False for anything that is not a
// readable 1-, 4-, 8-, 16-, 24- or 32-bit (or RLE8/RLE4) picture of sane size
// whose pixel data and palette lie inside the bytes.
bool ReadBmpInfo(const uint8_t* data, size_t size, BmpInfo& info);

// Decodes into Out, which holds room for OutWidth x OutHeight pixels. Where
// the picture's size differs, the overlap is written and the rest of Out is
// left as it is. False when the bytes are not a readable picture (Out
// untouched).
bool DecodeBmp(const uint8_t* data, size_t size, uint32_t ColourAdd, bool ApplyColourAdd,
               uint16_t* Out, int32_t OutWidth, int32_t OutHeight);

// Convenience: decodes into a new vector of Width x Height pixels.
bool DecodeBmp(const std::vector<uint8_t>& bytes, uint32_t ColourAdd, bool ApplyColourAdd,
               std::vector<uint16_t>& out, BmpInfo& info);
