/*
 * Compares a drawn RGB565 frame pixel by pixel with a stored PNG, or rewrites that PNG when the
 * environment asks for it. CheckGolden gives up in stages, with a separate message for an
 * unreadable PNG, a size mismatch and differing pixels. Only differing pixels leave a copy of the
 * drawn frame on disk.
 */
#include "tests/support/golden_image.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "fixtures/png_file.h"

namespace fixtures {

namespace {

bool Regenerating() {
  const char* v = std::getenv("CLIENT_REGENERATE_GOLDEN");
  return v && std::string_view(v) != "" && std::string_view(v) != "0";
}

}  // namespace

std::string SourcePath(const std::string& relative) {
  return (std::filesystem::path(CLIENT_SOURCE_ROOT) / relative).string();
}

std::string CheckGolden(const std::string& relative, const std::vector<uint16_t>& pixels,
                        int32_t width, int32_t height) {
  const std::string path = SourcePath(relative);
  if (Regenerating()) return WritePng565(path, pixels, width, height) ? "" : "cannot write " + path;
  std::vector<uint16_t> golden;
  int32_t w = 0, h = 0;
  if (!ReadPng565(path, golden, w, h))
    return "cannot read " + path + " (set CLIENT_REGENERATE_GOLDEN=1 to write it)";
  // The pixel count is compared as well as the sides, because the loop below indexes pixels by the
  // golden image's length.
  if (w != width || h != height || pixels.size() != golden.size())
    return "size " + std::to_string(width) + "x" + std::to_string(height) + ", golden " +
           std::to_string(w) + "x" + std::to_string(h);
  size_t differing = 0, first = 0;
  for (size_t i = 0; i < golden.size(); ++i) {
    if (golden[i] == pixels[i]) continue;
    if (differing++ == 0) first = i;
  }
  if (differing == 0) return "";
  // The frame drawn, beside the test program (its working folder goes when it
  // ends), to look at.
  std::error_code ec;
  // With ec passed, a failed lookup gives an empty path instead of an exception, and the image
  // then lands in the working folder.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string actual =
      (program.parent_path() / (std::filesystem::path(relative).stem().string() + ".actual.png"))
          .string();
  WritePng565(actual, pixels, width, height);
  char at[160];
  // The index runs row by row: with w = 100, index 250 is reported as (50, 2).
  std::snprintf(at, sizeof at, "%zu pixels differ; first at (%zu, %zu): %04X, golden %04X",
                differing, first % size_t(w), first / size_t(w), unsigned(pixels[first]),
                unsigned(golden[first]));
  return std::string(at) + "; drawn: " + actual;
}

}  // namespace fixtures
