#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Saves an RGB565 frame as a PNG (name ending in .png), a JPEG (.jpg or
// .jpeg) or a 24-bit BMP (any other name).
bool SaveFrame(const std::string& path, const std::vector<uint16_t>& pixels, int32_t width,
               int32_t height);
