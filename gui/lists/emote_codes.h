#pragma once
#include <array>
#include <string_view>

// The 30 two-character emote codes of the chat (entries 1..30; entry 0 is
// empty). Code n is drawn with the picture "icon_expre_" + n.
constexpr std::array<std::string_view, 31> EmoteCodes = {
    "",   "@|", ":$",  ">|", "-\"", "XD", "TT", ":D", ":S", "==", "8D",
    "%#", "8(", ":)",  "^T", ">@",  ":(", ":!", "JL", "8o", ":[", ":m",
    ":o", "|T", "\"_", "*:", "j-",  ":P", "|E", "zZ", "@#"};
