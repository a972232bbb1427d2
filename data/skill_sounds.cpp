// The per-skill sound corrections of "Data\FixSkillSound.txt": a header
// line, then fixed columns (1-based) 1-5 skill id, 7-13 sound file name
// whose characters 8-11 are also the sound number, 15-19 value, 21-23 flag.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/skill_table.h"
#include "platform/files.h"

namespace {

// Characters first..last (1-based) of a line; shorter near its end.
std::string_view Columns(std::string_view line, size_t first, size_t last) {
  if (first > line.size()) return {};
  return line.substr(first - 1, last - first + 1);
}

// A decimal number within [low, high]: blanks before it, an optional sign,
// digits and nothing after them.
std::optional<int64_t> Number(std::string_view text, int64_t low, int64_t high) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ')
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > 1'000'000'000'000) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// The lines of a text file; CR LF, LF and CR all end a line, and a final
// line ending adds no empty line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

void TFSkill::LoadSkillSounds() {
  std::vector<uint8_t> bytes;
  if (!platform::FileExists("Data\\FixSkillSound.txt") ||
      !platform::ReadWholeFile("Data\\FixSkillSound.txt", bytes)) {
    LoadSkillSounds({}, {});
    return;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  LoadSkillSounds(text, [](std::string_view name) {
    return platform::FileExists("Sound\\" + std::string(name) + ".WAV");
  });
}

void TFSkill::LoadSkillSounds(std::string_view text,
                              const std::function<bool(std::string_view name)>& soundExists) {
  std::fill(soundSlots_.begin(), soundSlots_.end(), uint16_t(0));
  sounds_.assign(1, TSkillSound{});
  const std::vector<std::string_view> lines = Lines(text);
  uint32_t counter = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::string_view name = Columns(line, 7, 13);
    if (!soundExists || !soundExists(name)) continue;
    const auto skill = Number(Columns(line, 1, 5), 0, 65535);
    const auto sound = Number(Columns(line, 8, 11), 0, 65535);
    const auto value = Number(Columns(line, 15, 19), INT32_MIN, INT32_MAX);
    const auto flag = Number(Columns(line, 21, 23), 0, 255);
    if (!skill || !sound || !value || !flag) continue;
    if (*sound == 0 || soundSlots_[size_t(*skill)] != 0) continue;  // the first line wins
    if (counter == 65535) break;
    ++counter;
    soundSlots_[size_t(*skill)] = uint16_t(counter);
    sounds_.push_back({uint16_t(*sound), int32_t(*value), uint8_t(*flag)});
  }
}
