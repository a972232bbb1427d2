#pragma once
#include <string>
#include <vector>

// 50 lines of 40 characters: 25 letters and 15 Big5 characters each, from
// 60 letters and 300 Big5 characters in all, so every glyph stays cached.
inline std::vector<std::string> FrameLines() {
  std::vector<std::string> lines;
  for (int line = 0; line < 50; ++line) {
    std::string text;
    for (int k = 0; k < 40; ++k) {
      if (k % 8 < 5) {
        text += char(0x21 + (line * 7 + k) % 60);
      } else {
        const int n = (line * 15 + k) % 300;
        text += char(0xA4 + n / 63);
        text += char(0x40 + n % 63);
      }
    }
    lines.push_back(text);
  }
  return lines;
}
