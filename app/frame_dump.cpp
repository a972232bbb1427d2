#include "app/frame_dump.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "tests/support/fixture_writers.h"

namespace {

bool EndsWithPng(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

std::vector<uint8_t> ToRgb(const std::vector<uint16_t>& pixels) {
  std::vector<uint8_t> rgb;
  rgb.reserve(pixels.size() * 3);
  for (uint16_t p : pixels) {
    rgb.push_back(uint8_t((p >> 11) << 3));
    rgb.push_back(uint8_t(((p >> 5) & 0x3F) << 2));
    rgb.push_back(uint8_t((p & 0x1F) << 3));
  }
  return rgb;
}

bool SavePng(const std::string& path, const std::vector<uint8_t>& rgb, int32_t w, int32_t h) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < h; ++y)
    png_write_row(png, const_cast<png_bytep>(rgb.data() + size_t(y) * size_t(w) * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool SaveFrame(const std::string& path, const std::vector<uint16_t>& pixels, int32_t width,
               int32_t height) {
  if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height)) return false;
  const std::vector<uint8_t> rgb = ToRgb(pixels);
  if (EndsWithPng(path)) return SavePng(path, rgb, width, height);
  fixtures::Picture pic(width, height);
  for (size_t i = 0; i < pic.Pixels.size(); ++i)
    pic.Pixels[i] = fixtures::Rgb{rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]};
  const fixtures::Bytes bmp = fixtures::MakeBmp(pic);
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  return f && std::fwrite(bmp.data(), 1, bmp.size(), f.get()) == bmp.size();
}
