// Seeds of the JPEG decoder: the forms the encoder writes, damaged ones, and
// row tables.
#include "fixtures/jpeg_writers.h"

#include <utility>

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteJpegSeeds(const std::string& root) {
  const fixtures::Picture pic = fixtures::TiledPicture(150, 70);
  fixtures::JpegOptions grey, cmyk, progressive, restarts, low;
  grey.Greyscale = true;
  cmyk.Cmyk = true;
  progressive.Progressive = true;
  restarts.RestartRows = 1;
  low.Quality = 30;
  const fixtures::Bytes good = fixtures::MakeJpeg(pic);
  fixtures::Bytes huge = good;
  for (size_t k = 0; k + 8 < huge.size(); ++k) {
    if (huge[k] == 0xFF && huge[k + 1] == 0xC0) {
      huge[k + 5] = huge[k + 7] = 0xFF;  // 65,535 x 65,535
      huge[k + 6] = huge[k + 8] = 0xFF;
      break;
    }
  }
  std::vector<fixtures::PxlRow> rows;
  for (int32_t r = 0; r < 30; ++r)
    rows.push_back({r, r, {5, 10, 1, 0, 3, 7, 15, 9, 6, 2, 8, 4}});
  const std::pair<const char*, fixtures::Bytes> seeds[] = {
      {"baseline", good},
      {"grey", fixtures::MakeJpeg(pic, grey)},
      {"cmyk", fixtures::MakeJpeg(pic, cmyk)},
      {"progressive", fixtures::MakeJpeg(pic, progressive)},
      {"restarts", fixtures::MakeJpeg(pic, restarts)},
      {"low_quality", fixtures::MakeJpeg(pic, low)},
      {"one_pixel", fixtures::MakeJpeg(fixtures::Picture(1, 1, {9, 9, 9}))},
      {"truncated", fixtures::Truncated(good, good.size() * 3 / 4)},
      {"header_only", fixtures::Truncated(good, 200)},
      {"huge_header", huge},
      {"pxlbits", fixtures::MakePxlBits(64, 48, rows)},
  };
  for (const auto& [name, bytes] : seeds)
    WriteSeed(root, "jpeg", name, bytes);
}

}  // namespace fuzzseeds
