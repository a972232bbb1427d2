#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The 30 two-character emote codes of the chat (entries 1..30; entry 0 is
// empty). Code n is drawn with the picture "icon_expre_" + n.
constexpr std::array<std::string_view, 31> EmoteCodes = {
    "",   "@|", ":$",  ">|", "-\"", "XD", "TT", ":D", ":S", "==", "8D",
    "%#", "8(", ":)",  "^T", ">@",  ":(", ":!", "JL", "8o", ":[", ":m",
    ":o", "|T", "\"_", "*:", "j-",  ":P", "|E", "zZ", "@#"};

// The code (1..30) of the two bytes at s[i], or 0 when they are none or fewer
// than two bytes are left. The memos and editors ask at every character they
// draw: one table of every byte pair, made once, answers without a search.
inline size_t EmoteCodeAt(std::string_view s, size_t i) {
  static const std::array<uint8_t, 65536> codes = [] {
    std::array<uint8_t, 65536> table{};
    for (size_t k = EmoteCodes.size() - 1; k >= 1; --k)  // the lowest code wins
      table[size_t(uint8_t(EmoteCodes[k][0])) << 8 | uint8_t(EmoteCodes[k][1])] = uint8_t(k);
    return table;
  }();
  if (i >= s.size() || s.size() - i < 2) return 0;
  return codes[size_t(uint8_t(s[i])) << 8 | uint8_t(s[i + 1])];
}
