#include "app/sample_install.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "tests/support/fixture_writers.h"

namespace {

using fixtures::Picture;
using fixtures::Rgb;

constexpr Rgb kKey{0, 255, 0};  // pure green: transparent once decoded

Picture Background() {
  Picture p(800, 600);
  for (int32_t y = 0; y < p.Height; ++y)
    for (int32_t x = 0; x < p.Width; ++x)
      p.At(x, y) =
          Rgb{uint8_t(20 + y * 60 / 600), uint8_t(40 + y * 100 / 600), uint8_t(90 + x * 120 / 800)};
  return p;
}

Picture Orb(int32_t size, Rgb colour) {
  Picture p(size, size, kKey);
  const double r = size / 2.0 - 1;
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x) {
      const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      // Few shades, so the picture also fits an 8-bit palette.
      const double shade = std::round((1.0 - 0.6 * d / r) * 16) / 16;
      p.At(x, y) =
          Rgb{uint8_t(colour.R * shade), uint8_t(colour.G * shade), uint8_t(colour.B * shade)};
    }
  return p;
}

Picture Panel(int32_t w, int32_t h) {
  Picture p(w, h, Rgb{60, 50, 40});
  for (int32_t x = 0; x < w; ++x)
    p.At(x, 0) = p.At(x, h - 1) = Rgb{200, 180, 120};
  for (int32_t y = 0; y < h; ++y)
    p.At(0, y) = p.At(w - 1, y) = Rgb{200, 180, 120};
  return p;
}

}  // namespace

void WriteSampleInstallation(const std::string& Folder) {
  namespace fs = std::filesystem;
  if (fs::exists(fs::path(Folder) / "pic" / "images.Bmg")) return;
  fs::create_directories(fs::path(Folder) / "pic");
  fs::create_directories(fs::path(Folder) / "menu" / "skins" / "default");
  fs::create_directories(fs::path(Folder) / "menu" / "skins" / "white");

  auto write = [&](const fs::path& rel, const fixtures::Bytes& bytes) {
    std::ofstream out(fs::path(Folder) / rel, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  };

  std::vector<fixtures::PackEntry> entries;
  entries.push_back({"Sky_1.bmp", fixtures::MakeBmp(Background())});
  entries.push_back({"Orb_Red.bmp", fixtures::MakeBmp(Orb(64, Rgb{250, 80, 60}))});
  entries.push_back({"Orb_Blue.bmp", fixtures::MakeBmp(Orb(48, Rgb{80, 140, 250}), {8})});
  entries.push_back({"Orb_Gold.bmp", fixtures::MakeBmp(Orb(96, Rgb{250, 210, 90}))});
  write("pic/images.Bmg", fixtures::MakePackFirstFormat(entries));
  write("pic/1.bls", fixtures::MakeListFile({"Orb_Gold"}, "sample", "1"));
  write("menu/skins/default/NormalPanel.bmp", fixtures::MakeBmp(Panel(300, 120)));
  write("pic/startup.bmp", fixtures::MakeBmp(Panel(200, 40)));
}
