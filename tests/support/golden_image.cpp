#include "tests/support/golden_image.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

namespace fixtures {

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

bool Regenerating() {
  const char* v = std::getenv("CLIENT_REGENERATE_GOLDEN");
  return v && std::string_view(v) != "" && std::string_view(v) != "0";
}

}  // namespace

std::string SourcePath(const std::string& relative) {
  return (std::filesystem::path(CLIENT_SOURCE_ROOT) / relative).string();
}

bool WritePng565(const std::string& path, const std::vector<uint16_t>& pixels, int32_t width,
                 int32_t height) {
  if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) return false;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  File f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> row(size_t(width) * 3);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint16_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
      row[size_t(x) * 3] = uint8_t((p >> 11) << 3);
      row[size_t(x) * 3 + 1] = uint8_t(((p >> 5) & 0x3F) << 2);
      row[size_t(x) * 3 + 2] = uint8_t((p & 0x1F) << 3);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool ReadPng565(const std::string& path, std::vector<uint16_t>& pixels, int32_t& width,
                int32_t& height) {
  File f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, f.get());
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (w == 0 || h == 0 || w > 4096 || h > 4096 || png_get_rowbytes(png, info) != w * 3) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  std::vector<uint8_t> row(size_t(w) * 3);
  pixels.assign(size_t(w) * size_t(h), 0);
  for (png_uint_32 y = 0; y < h; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (png_uint_32 x = 0; x < w; ++x) {
      const uint8_t* c = &row[size_t(x) * 3];
      pixels[size_t(y) * w + x] = uint16_t(((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3));
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  width = int32_t(w);
  height = int32_t(h);
  return true;
}

std::string CheckGolden(const std::string& relative, const std::vector<uint16_t>& pixels,
                        int32_t width, int32_t height) {
  const std::string path = SourcePath(relative);
  if (Regenerating()) return WritePng565(path, pixels, width, height) ? "" : "cannot write " + path;
  std::vector<uint16_t> golden;
  int32_t w = 0, h = 0;
  if (!ReadPng565(path, golden, w, h))
    return "cannot read " + path + " (set CLIENT_REGENERATE_GOLDEN=1 to write it)";
  if (w != width || h != height || pixels.size() != golden.size())
    return "size " + std::to_string(width) + "x" + std::to_string(height) + ", golden " +
           std::to_string(w) + "x" + std::to_string(h);
  size_t differing = 0, first = 0;
  for (size_t i = 0; i < golden.size(); ++i) {
    if (golden[i] == pixels[i]) continue;
    if (differing++ == 0) first = i;
  }
  if (differing == 0) return "";
  // The frame drawn, beside the test's working folder, to look at.
  const std::string actual = std::filesystem::path(relative).stem().string() + ".actual.png";
  WritePng565(actual, pixels, width, height);
  char at[160];
  std::snprintf(at, sizeof at, "%zu pixels differ; first at (%zu, %zu): %04X, golden %04X",
                differing, first % size_t(w), first / size_t(w), unsigned(pixels[first]),
                unsigned(golden[first]));
  return std::string(at) + "; drawn: " + actual;
}

}  // namespace fixtures
