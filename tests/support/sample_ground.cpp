// The sample installation's world (kept apart from the record writers, so
// they need no JPEG encoder).
#include <filesystem>
#include <fstream>

#include "tests/support/jpeg_writers.h"
#include "tests/support/map_writers.h"
#include "tests/support/wem_writers.h"

namespace fixtures {

namespace {

// Grass with a sandy path and a pond, in gentle stripes so scrolling shows.
Picture MeadowPicture(int32_t width, int32_t height) {
  Picture p(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      // Two shades alternate in squares of 40 pixels: the one at (0, 0) gets wave 0, the next at
      // (40, 0) gets 12. The largest channel reaches 142, inside a byte.
      const int32_t wave = ((x / 40 + y / 40) % 2) * 12;
      Rgb c{uint8_t(60 + wave), uint8_t(130 + wave), uint8_t(50 + wave / 2)};
      // The path drops one pixel for every six across: at x = 600 it covers rows 281 to 329.
      if (y > 180 + x / 6 && y < 230 + x / 6) c = Rgb{190, 170, 120};
      // The pond is an ellipse about (600, 440) with radii 100 and 80. WriteSampleGround blocks
      // the cells under its bounding box, so the two must move together.
      const double dx = (x - 600) / 100.0, dy = (y - 440) / 80.0;
      if (dx * dx + dy * dy < 1.0) c = Rgb{50, 90, 190};
      p.At(x, y) = c;
    }
  return p;
}

// A tree on the transparent key colour.
Picture TreePicture() {
  Picture p(64, 96, Rgb{0, 255, 0});
  for (int32_t y = 0; y < 96; ++y)
    for (int32_t x = 0; x < 64; ++x) {
      const double dx = (x - 32) / 30.0, dy = (y - 34) / 32.0;
      // The crown is tested before the trunk and hides its top: at x = 32 the trunk first shows in
      // row 66.
      if (dx * dx + dy * dy < 1.0)
        p.At(x, y) = Rgb{uint8_t(30 + y / 4), uint8_t(100 + y / 2), 40};
      else if (y >= 60 && x >= 27 && x < 37)
        p.At(x, y) = Rgb{110, 70, 30};
    }
  return p;
}

void WriteFile(const std::string& Folder, const std::string& relative, const Bytes& bytes) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(Folder) / relative;
  // Opening an ofstream creates no folders, so the parent must exist first.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

void WriteSampleGround(const std::string& Folder) {
  constexpr int32_t kWidth = 1200, kHeight = 900;
  // Cells are 20 pixels square, which gives 60 across and 45 down.
  constexpr int32_t kAcross = kWidth / 20, kDown = kHeight / 20;
  MapRecord meadow;
  meadow.Width = kWidth;
  meadow.Height = kHeight;
  meadow.Layers = {{100, 0, 0}};
  meadow.CellsAcross = kAcross;
  meadow.CellsDown = kDown;
  // Open ground (0) everywhere but the pond: water (2) blocks walking.
  meadow.Cells.assign(size_t(kAcross) * kDown, 0);
  // Columns 25 to 34 and rows 18 to 25 are pixels 500 to 699 and 360 to 519, the box around the
  // drawn pond, so its grassy corners block too. Cells are stored column by column: (25, 18) is
  // index 25 * 45 + 18 = 1143.
  for (int32_t x = 25; x < 35; ++x)
    for (int32_t y = 18; y < 26; ++y)
      meadow.Cells[size_t(x) * kDown + size_t(y)] = 2;
  // The numbers 5001 and 5002 return in the tree records and in the picture names below; change
  // them together.
  meadow.GroundObjs = {{5001, 300, 250}, {5002, 900, 620}};
  meadow.SmallMapName = "m100";
  WriteFile(Folder, "Data/Ground.MMG", MakeGroundArchive({{100, MakeMapRecord(meadow)}}));

  JpegOptions quality;
  quality.Quality = 85;
  WriteFile(Folder, "pic/map.Jmg",
            MakeJpegPack({{"100", MakeJpeg(MeadowPicture(kWidth, kHeight), quality)}}));

  std::vector<WemRecord> trees(2);
  for (size_t i = 0; i < trees.size(); ++i) {
    trees[i].Number = 5001 + int32_t(i);
    // The size TreePicture draws.
    trees[i].Width = 64;
    trees[i].Height = 96;
    trees[i].Level = 3;
  }
  WriteFile(Folder, "Data/Wem.MMG", MakeWemArchive(trees));
  const Bytes tree = MakeBmp(TreePicture());
  WriteFile(Folder, "pic/images_2.Bmg",
            MakePackFirstFormat({{"5001.bmp", tree}, {"5002.bmp", tree}}));
}

}  // namespace fixtures
