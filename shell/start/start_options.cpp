/*
 * Turns command-line parameters or the lines of "Sinfo.txt" into StartOptions. Three parameters
 * settle all the values and the file's lines are then ignored; with neither source, the defaults
 * and the caller's language stand.
 */
#include "shell/start/start_options.h"

#include <charconv>
#include <cstdint>

#include "platform/files.h"

std::optional<int32_t> ParseIntParam(const std::string& Text) {
  size_t i = 0;
  while (i < Text.size() && Text[i] == ' ')
    ++i;
  bool negative = false;
  if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) negative = Text[i++] == '-';
  int base = 10;
  if (i < Text.size() && Text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i >= Text.size()) return std::nullopt;
  uint64_t magnitude = 0;  // unsigned: a second sign is not accepted
  const char* first = Text.data() + i;
  const char* last = Text.data() + Text.size();
  const auto [end, ec] = std::from_chars(first, last, magnitude, base);
  // The whole rest must be digits, so "12a" and "12 " give nothing, while "-$10" gives -16. The
  // limit of 2^31 lets -2147483648 through; the same magnitude without a minus is turned away
  // below.
  if (ec != std::errc() || end != last || magnitude > uint64_t{1} << 31) return std::nullopt;
  const int64_t value = negative ? -int64_t(magnitude) : int64_t(magnitude);
  if (value > INT32_MAX) return std::nullopt;
  return int32_t(value);
}

StartOptions ReadStartOptions(const std::vector<std::string>& Params,
                              const std::optional<std::vector<std::string>>& SinfoLines,
                              uint16_t LanguageBefore) {
  StartOptions o;
  o.LanguageMode = LanguageBefore;
  if (Params.size() == 3) {
    // A parameter that is not a number gives windowed, Traditional and
    // HalfMemory respectively.
    const auto display = ParseIntParam(Params[0]);
    // The parameters "2", "1", "0" give DisplayMode 2, LanguageMode 0 and MemoryMode 0. Note that
    // language 1 maps to 0 here.
    o.DisplayMode = (display && *display != 2) ? 1 : 2;
    const auto language = ParseIntParam(Params[1]);
    o.LanguageMode = (language && *language == 1) ? 0 : 1;
    const auto memory = ParseIntParam(Params[2]);
    if (!memory) {
      o.MemoryMode = 1;
    } else {
      o.MemoryMode = *memory == 0 ? 0 : *memory == 1 ? 1 : 2;
    }
    return o;
  }
  if (SinfoLines) {
    // A line past the end reads as empty, so a short file gives full screen and Traditional, not
    // LanguageBefore.
    const auto line = [&](size_t n) {
      return n < SinfoLines->size() ? (*SinfoLines)[n] : std::string();
    };
    o.DisplayMode = line(0) == "WindowScreen" ? 2 : 1;
    o.LanguageMode = line(1) == "Simplified" ? 0 : 1;
    // An unknown word matches no branch and keeps the default of 0.
    const std::string memory = line(2);
    if (memory == "FullMemory") {
      o.MemoryMode = 0;
    } else if (memory == "HalfMemory") {
      o.MemoryMode = 1;
    } else if (memory == "ShortMemory") {
      o.MemoryMode = 2;
    }
  }
  return o;
}

std::optional<std::vector<std::string>> ReadSinfoLines() {
  std::vector<uint8_t> bytes;
  if (!platform::FileExists("Sinfo.txt")) return std::nullopt;
  std::vector<std::string> lines;
  // An unreadable file gives an empty list, not nullopt, so ReadStartOptions still takes its file
  // branch.
  if (!platform::ReadWholeFile("Sinfo.txt", bytes)) return lines;
  std::string current;
  for (uint8_t b : bytes) {
    if (b == '\n') {
      lines.push_back(current);
      current.clear();
    } else if (b != '\r') {
      current.push_back(char(b));
    }
  }
  // Keeps a last line that has no line end.
  if (!current.empty()) lines.push_back(current);
  return lines;
}
