#include "text/line_breaks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool IsLead(char c) {
  return uint8_t(c) >= 0x80;
}

}  // namespace

int32_t WrapLength(std::string_view Text, int32_t Limit) {
  if (Limit <= 0) return 0;
  if (int64_t(Limit) >= int64_t(Text.size())) return int32_t(Text.size());
  // The characters that fit, and the last place among them a line may end.
  size_t fit = 0, lastBreak = 0;
  bool afterPair = false, inked = false;
  const auto breakBefore = [&](size_t i) {
    return inked && (afterPair || Text[i] == ' ' || Text[i - 1] == ' ' || IsLead(Text[i]));
  };
  while (fit < Text.size()) {
    const bool pair = IsLead(Text[fit]) && fit + 1 < Text.size();
    const size_t size = pair ? 2 : 1;
    if (fit + size > size_t(Limit)) break;
    if (breakBefore(fit)) lastBreak = fit;
    inked = inked || Text[fit] != ' ';
    fit += size;
    afterPair = pair;
  }
  if (fit == 0) return 0;
  if (breakBefore(fit) || lastBreak == 0) return int32_t(fit);
  // A word wider than a line by itself is cut where the line ends.
  size_t end = fit;
  while (end < Text.size() && Text[end] != ' ' && !IsLead(Text[end]))
    ++end;
  return int32_t(end - lastBreak > size_t(Limit) ? fit : lastBreak);
}

size_t NextLineStart(std::string_view Text, size_t Cut) {
  return Cut < Text.size() && Text[Cut] == ' ' ? Cut + 1 : Cut;
}
