// Renders every style of the three sizes with the fixture fonts into a BMP
// next to the test binary (text_styles.bmp), to look at by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/text/font_test_util.h"

namespace fonttest {
namespace {

TEST_F(FontTest, AllStylesRenderToABitmap) {
  NewTarget(420, 260, Rgb(4, 8, 6));
  const std::string text = "Style \xA4\xA4\xA4\xE5 ok";
  for (uint8_t style = 0; style < 6; ++style) {
    const int32_t y = 8 + 42 * style;
    const auto before = Snapshot();
    Font().TextOut12(8, y, text, 400, 20, 0xFFFFFF, 0x0000C0, style);
    Font().TextOut16(120, y, text, 400, 20, 0x40FFFF, 0x800000, style);
    Font().TextOut12Styled(8, y + 22, text, 0xFFFFFF, 0x0000C0, style);
    Font().TextOut24(240, y, text, 400, 30, 0xFFC0C0, 0x004000, style);
    EXPECT_NE(Snapshot(), before) << int(style);
  }

  fixtures::Picture picture(w_, h_);
  for (int32_t y = 0; y < h_; ++y)
    for (int32_t x = 0; x < w_; ++x) {
      const uint16_t p = Pixel(x, y);
      picture.At(x, y) = {uint8_t((p >> 11) << 3), uint8_t(((p >> 5) & 63) << 2),
                          uint8_t((p & 31) << 3)};
    }
  const fixtures::Bytes bmp = fixtures::MakeBmp(picture);
  const auto path =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "text_styles.bmp";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), std::streamsize(bmp.size()));
  EXPECT_EQ(std::filesystem::file_size(path), bmp.size());
}

}  // namespace
}  // namespace fonttest
