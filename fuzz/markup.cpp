// The markup parser and word wrap of message texts. The first byte picks
// the line length and the indent, the rest is the text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "gui/boxes/markup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t limit = int32_t(data[0] & 0x7F) - 8;  // also zero and negative
  const bool indent = (data[0] & 0x80) != 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  static bool sourcesSet = false;
  if (!sourcesSet) {
    MarkupSources().PlayerName = [] { return std::string("Name"); };
    MarkupSources().CastleGuild = [] { return std::optional<std::string>("Guild"); };
    sourcesSet = true;
  }
  TMarkupSpans spans;
  ParseMarkup(text, spans);
  for (const TMarkupSpan& s : spans)
    MarkupSoundFile(s.Name);
  const auto lines = WrapText(text, limit, indent);
  for (const std::string& line : lines) {
    for (size_t i = 0; i < line.size(); ++i)
      EmoteAt(line, i);
  }
  LineBreakPos(text, limit);
  return 0;
}
