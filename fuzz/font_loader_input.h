#pragma once
// Layout of a font_loader input, shared by the target and its seed writer:
//   byte 0  low 3 bits: the font file (0..5, mod 6) that receives the payload;
//           bit 3: the payload goes into all six files; high 4 bits: style;
//   byte 1  text length (mod 64);
//   then the text, then the payload (the font file's content).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fontfuzz {

// In the renderer's load order.
inline const char* const kFontFiles[6] = {"EM0612.fnt", "CM1212.fnt", "EM0816.fnt",
                                          "CM1616.fnt", "EQ1224.fnt", "CQ2424.fnt"};

inline std::vector<uint8_t> MakeInput(uint8_t control, const std::string& text,
                                      const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> in{control, uint8_t(text.size() % 64)};
  in.insert(in.end(), text.begin(), text.begin() + std::ptrdiff_t(text.size() % 64));
  in.insert(in.end(), payload.begin(), payload.end());
  return in;
}

}  // namespace fontfuzz
