/*
 * Writes a frame of 16-bit pixels to disk in the format its file name asks for. SaveFrame checks
 * the size and trims the pixels to exactly one picture. It then hands them to the PNG writer as
 * they are, or widens them to 8-bit channels for the JPEG and BMP encoders, whose bytes go through
 * WriteBytes.
 */
#include "app/frame_dump.h"

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <memory>

#include "fixtures/fixture_writers.h"
#include "fixtures/jpeg_writers.h"
#include "fixtures/png_file.h"
#include "platform/bytes.h"

namespace {

// Only the path is lowered, so the suffix must be given in lower case: "A.PNG" matches ".png".
bool EndsWith(const std::string& path, const char* suffix) {
  const std::string s(suffix);
  if (path.size() < s.size()) return false;
  std::string ext = path.substr(path.size() - s.size());
  for (char& c : ext)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == s;
}

bool WriteBytes(const std::string& path, const fixtures::Bytes& bytes) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  return f && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
}

}  // namespace

bool SaveFrame(const std::string& path, const std::vector<uint16_t>& pixels, int32_t width,
               int32_t height) {
  // Multiplied as size_t because two large int32_t factors could overflow. Spare pixels at the end
  // are allowed and are cut off below.
  if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height)) return false;
  const std::vector<uint16_t> frame(pixels.begin(),
                                    pixels.begin() + ptrdiff_t(size_t(width) * size_t(height)));
  if (EndsWith(path, ".png")) return fixtures::WritePng565(path, frame, width, height);
  fixtures::Picture pic(width, height);
  for (size_t i = 0; i < pic.Pixels.size(); ++i) {
    const platform::Rgb888 c = platform::Widen565(frame[i]);
    pic.Pixels[i] = fixtures::Rgb{c.R, c.G, c.B};
  }
  if (EndsWith(path, ".jpg") || EndsWith(path, ".jpeg")) {
    fixtures::JpegOptions options;
    options.Quality = 92;
    try {
      return WriteBytes(path, fixtures::MakeJpeg(pic, options));
    } catch (const std::exception&) {
      return false;
    }
  }
  return WriteBytes(path, fixtures::MakeBmp(pic));
}
