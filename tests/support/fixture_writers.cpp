#include "tests/support/fixture_writers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace fixtures {
namespace {

void Put16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void Set32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

}  // namespace

Picture::Picture(int32_t w, int32_t h, Rgb fill)
    : Width(w), Height(h), Pixels(size_t(w) * size_t(h), fill) {}

Bytes MakeBmp(const Picture& pic, const BmpOptions& options) {
  const bool eight = options.BitsPerPixel == 8;
  std::vector<Rgb> palette;
  std::vector<uint8_t> indexes;
  if (eight) {
    std::map<uint32_t, uint8_t> seen;
    for (const Rgb& c : pic.Pixels) {
      const uint32_t key = uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | c.B;
      auto it = seen.find(key);
      if (it == seen.end()) {
        if (palette.size() == 256) throw std::runtime_error("more than 256 colours");
        it = seen.emplace(key, uint8_t(palette.size())).first;
        palette.push_back(c);
      }
      indexes.push_back(it->second);
    }
  }
  int32_t colourCount = options.ColourCount >= 0 ? options.ColourCount : int32_t(palette.size());
  // The palette written holds the colour count's entries (256 when it is 0).
  const size_t paletteEntries = eight ? (colourCount == 0 ? 256u : size_t(colourCount)) : 0u;
  palette.resize(std::max(palette.size(), paletteEntries));

  const int bpp = eight ? 8 : 24;
  const size_t rowBytes = ((size_t(pic.Width) * size_t(bpp) + 31) / 32) * 4;
  const size_t dataOffset = 14 + 40 + paletteEntries * 4;
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, 0);  // file size, set below
  Put32(b, 0);
  Put32(b, uint32_t(dataOffset));
  Put32(b, 40);
  Put32(b, uint32_t(pic.Width));
  Put32(b, uint32_t(options.TopDown ? -pic.Height : pic.Height));
  Put16(b, 1);
  Put16(b, uint32_t(bpp));
  Put32(b, 0);  // no compression
  Put32(b, uint32_t(rowBytes * size_t(pic.Height)));
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, eight ? uint32_t(colourCount) : 0u);
  Put32(b, 0);
  for (size_t i = 0; i < paletteEntries; ++i) {
    b.push_back(palette[i].B);
    b.push_back(palette[i].G);
    b.push_back(palette[i].R);
    b.push_back(0);
  }
  for (int32_t r = 0; r < pic.Height; ++r) {
    const int32_t y = options.TopDown ? r : pic.Height - 1 - r;
    const size_t start = b.size();
    for (int32_t x = 0; x < pic.Width; ++x) {
      const size_t i = size_t(y) * size_t(pic.Width) + size_t(x);
      if (eight) {
        b.push_back(indexes[i]);
      } else {
        b.push_back(pic.Pixels[i].B);
        b.push_back(pic.Pixels[i].G);
        b.push_back(pic.Pixels[i].R);
      }
    }
    b.resize(start + rowBytes, 0);
  }
  Set32(b, 2, uint32_t(b.size()));
  return b;
}

namespace {

Bytes MakePack(const std::vector<PackEntry>& entries, bool second) {
  const size_t entrySize = second ? 36 : 32;
  Bytes b;
  Put16(b, uint32_t(entries.size()));
  const size_t indexStart = b.size();
  b.resize(indexStart + entrySize * entries.size(), 0);
  for (size_t n = 0; n < entries.size(); ++n) {
    const PackEntry& e = entries[n];
    const size_t at = indexStart + n * entrySize;
    const uint32_t offset = uint32_t(b.size());
    if (second) {
      const size_t len = std::min<size_t>(e.Name.size(), 22);
      b[at + 1] = uint8_t(e.Name.size());
      std::copy_n(e.Name.begin(), len, b.begin() + long(at + 2));
    } else {
      const size_t len = std::min<size_t>(e.Name.size(), 20);
      b[at] = uint8_t(len);
      std::copy_n(e.Name.begin(), len, b.begin() + long(at + 1));
    }
    Set32(b, at + 24, offset);
    Set32(b, at + 28, uint32_t(e.Payload.size()));
    b.insert(b.end(), e.Payload.begin(), e.Payload.end());
  }
  return b;
}

}  // namespace

Bytes MakePackFirstFormat(const std::vector<PackEntry>& entries) {
  return MakePack(entries, false);
}
Bytes MakePackSecondFormat(const std::vector<PackEntry>& entries) {
  return MakePack(entries, true);
}

Bytes MakeListFile(const std::vector<std::string>& names, const std::string& title,
                   const std::string& number) {
  std::string text = title + "\r\n" + number + "\r\n";
  for (const std::string& n : names)
    text += n + "\r\n";
  return Bytes(text.begin(), text.end());
}

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "clientXXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const Bytes& bytes) const {
  const std::filesystem::path p = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  Write(relative, Bytes(text.begin(), text.end()));
}

void MakeSkinTree(const TempDir& dir) {
  std::filesystem::create_directories(std::filesystem::path(dir.Path()) / "Menu/Skins/Default");
  std::filesystem::create_directories(std::filesystem::path(dir.Path()) / "Menu/Skins/WHITE");
  std::filesystem::create_directories(std::filesystem::path(dir.Path()) / "Pic");
}

}  // namespace fixtures
