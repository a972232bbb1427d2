#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/lists/emote_codes.h"

// The emoticon table shared by the chat line lists and the emoticon panels:
// entries 1..30, code n drawn with "icon_expre_" + n (two 16 x 16 frames
// stacked).
inline constexpr const auto& ChatEmoticonCodes = EmoteCodes;
extern const std::array<std::string_view, 31> ChatEmoticonNames;

// "icon_expre_" + n.
std::string EmoticonPictureName(int32_t N);

// The code of the table that starts at byte Pos (first in table order), or 0.
int32_t EmoticonAt(std::string_view Text, size_t Pos);

// Flood thinning of the line list. The text is read byte by byte, trail
// bytes of Big5 characters included; only the first code met is followed,
// and a copy starting 2 bytes after the previous one extends its run.
// Answers the byte offset of the fourth copy of a run, or -1.
int64_t FindEmoticonRun(std::string_view Text);
inline bool HasEmoticonRun(std::string_view Text) {
  return FindEmoticonRun(Text) >= 0;
}
// Removes the fourth copy of the first run; false when there is none.
bool CollapseEmoticonRun(std::string& Text);

// The codes a text box shows as pictures: Big5 pairs are skipped whole, a
// match continues after its code. Calls Found(offset, code) for each.
template <class F>
void ForEachTextEmoticon(std::string_view Text, F&& Found) {
  size_t i = 0;
  while (i + 1 < Text.size()) {
    if (uint8_t(Text[i]) >= 0x80) {
      i += 2;
      continue;
    }
    if (const int32_t k = EmoticonAt(Text, i)) {
      Found(i, k);
      i += 2;
      continue;
    }
    ++i;
  }
}
