// Seeds of the BMP reader: every accepted form and a few impossible ones.
#include "fuzz/seeds/pack_seeds.h"

#include <utility>

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

// WriteSeed gets the folder "bmp" and the seed's name. MakeBmp builds a sound file first, and the
// impossible forms come from editing its bytes afterwards.
void WriteBmpSeeds(const std::string& root) {
  using fixtures::BmpOptions;
  const fixtures::Rgb colours[4] = {{0, 0, 0}, {0, 255, 0}, {250, 100, 20}, {3, 5, 7}};
  fixtures::Picture pic(7, 3);
  // Halving x gives runs of two equal pixels, and adding y shifts the pattern by one colour per
  // row. Row 0 takes colours 0 0 1 1 2 2 3 and row 1 takes 1 1 2 2 3 3 0, so the RLE seed has
  // short runs to pack.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x)
      pic.At(x, y) = colours[(x / 2 + y) % 4];
  // One bit per pixel allows just two colours, so the four-colour picture cannot serve here. Nine
  // pixels need a second byte in the row.
  fixtures::Picture two(9, 2, colours[0]);
  two.At(3, 1) = colours[2];

  const std::pair<const char*, fixtures::Bytes> seeds[] = {
      {"bits24", fixtures::MakeBmp(pic)},
      {"bits24_top_down", fixtures::MakeBmp(pic, {24, true, -1, false})},
      {"bits32", fixtures::MakeBmp(pic, {32, false, -1, false})},
      {"bits16", fixtures::MakeBmp(pic, {16, false, -1, false})},
      {"bits8", fixtures::MakeBmp(pic, {8, false, -1, false})},
      {"bits8_count0", fixtures::MakeBmp(pic, {8, false, 0, false})},
      {"bits4", fixtures::MakeBmp(pic, {4, false, -1, false})},
      {"bits1", fixtures::MakeBmp(two, {1, false, -1, false})},
      {"rle8", fixtures::MakeBmp(pic, {8, false, -1, true})},
  };
  for (const auto& [name, bytes] : seeds)
    WriteSeed(root, "bmp", name, bytes);

  const fixtures::Bytes good = fixtures::MakeBmp(pic);
  WriteSeed(root, "bmp", "truncated", fixtures::Truncated(good, good.size() - 5));
  fixtures::Bytes wide = good;
  // Patches the header and leaves the pixel bytes as they were for width 7. At 24 bits a row of
  // 2^30 pixels takes 3 * 2^30 bytes, more than a signed 32-bit size can hold.
  fixtures::SetLe32(wide, fixtures::BmpWidth, 1u << 30);
  WriteSeed(root, "bmp", "width_huge", wide);
  fixtures::Bytes rle4 = fixtures::MakeBmp(pic, {4, false, -1, false});
  // Compression 2 is RLE4 in the BMP format, so a reader takes the raw 4-bit rows as run codes.
  fixtures::SetLe32(rle4, fixtures::BmpCompression, 2);
  WriteSeed(root, "bmp", "rle4_from_raw", rle4);
}

}  // namespace fuzzseeds
