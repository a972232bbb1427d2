#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/png_file.h"

// Golden images: an RGB565 frame compared exactly with a PNG kept in the
// source tree. With the environment variable CLIENT_REGENERATE_GOLDEN set
// (to anything but "" or "0") the PNG is written instead.
namespace fixtures {

// The source tree's path of a file given relative to its root.
std::string SourcePath(const std::string& relative);

// Empty when the frame matches the golden PNG at relative (under the source
// root), or when it was just regenerated; otherwise what differs.
std::string CheckGolden(const std::string& relative, const std::vector<uint16_t>& pixels,
                        int32_t width, int32_t height);

}  // namespace fixtures
