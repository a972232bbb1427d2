#include "app/frame_dump.h"

#include <png.h>

#include <cstdio>
#include <memory>

// After <cstdio>: it needs FILE and size_t declared first.
#include <jpeglib.h>

#include "tests/support/fixture_writers.h"

namespace {

bool EndsWith(const std::string& path, const char* suffix) {
  const std::string s(suffix);
  if (path.size() < s.size()) return false;
  std::string ext = path.substr(path.size() - s.size());
  for (char& c : ext)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == s;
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

bool SaveJpeg(const std::string& path, const std::vector<uint8_t>& rgb, int32_t w, int32_t h) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f) return false;
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f.get());
  cinfo.image_width = JDIMENSION(w);
  cinfo.image_height = JDIMENSION(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 92, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + size_t(cinfo.next_scanline) * size_t(w) * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

bool SaveFrame(const std::string& path, const std::vector<uint16_t>& pixels, int32_t width,
               int32_t height) {
  if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height)) return false;
  const std::vector<uint8_t> rgb = ToRgb(pixels);
  if (EndsWith(path, ".png")) return SavePng(path, rgb, width, height);
  if (EndsWith(path, ".jpg") || EndsWith(path, ".jpeg")) return SaveJpeg(path, rgb, width, height);
  fixtures::Picture pic(width, height);
  for (size_t i = 0; i < pic.Pixels.size(); ++i)
    pic.Pixels[i] = fixtures::Rgb{rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]};
  const fixtures::Bytes bmp = fixtures::MakeBmp(pic);
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  return f && std::fwrite(bmp.data(), 1, bmp.size(), f.get()) == bmp.size();
}
