#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The text of a speech bubble laid out in lines: at most 60 bytes of the
// chat line, at most 20 columns a line, a Big5 character that would start
// at column 20 moved down a line, and the two-byte chat emoticon codes drawn
// as faces over two blank columns.

inline constexpr int32_t kBubbleFaceCodes = 30;
inline constexpr int32_t kBubbleMaxBytes = 60;
inline constexpr int32_t kBubbleMaxColumns = 20;
// Lines hold at least 19 bytes before the last, so 60 bytes fill at most 4.
inline constexpr int32_t kBubbleMaxLines = 4;

// The chat emoticon code 1..30 of a byte pair; 0 for none.
uint8_t BubbleFaceCode(uint8_t first, uint8_t second);

struct TBubbleFace {
  int32_t Column = 0;  // from 1
  uint8_t Code = 0;    // 1..30, drawn with "icon_expre_<code>"
};

struct TBubbleLine {
  std::array<char, kBubbleMaxColumns + 2> Bytes{};
  int32_t Length = 0;
  std::array<TBubbleFace, kBubbleMaxColumns / 2 + 1> Faces{};
  int32_t FaceCount = 0;
  std::string_view Text() const { return {Bytes.data(), size_t(Length)}; }
};

using TBubbleLayout = std::array<TBubbleLine, kBubbleMaxLines>;

// Fills the top lines of a bubble of lineCount lines (from the top) and
// answers how many it filled, at most kBubbleMaxLines; the lines below them
// are empty.
int32_t LayOutBubble(std::string_view text, int32_t lineCount, TBubbleLayout& out);
// The lines the text takes, at most kBubbleMaxLines.
int32_t BubbleLinesNeeded(std::string_view text);

// The bubble step of the chat lines 2/1, 2/2, 2/5 and 2/6 (and of the
// local player's own chat line on those channels): the sender in view gets
// the line in colour 0, unless it is a castle-war foe, or is the local
// player while it takes part in the castle war.
void ShowChatBubble(uint32_t senderId, const std::string& text);
