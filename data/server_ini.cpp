/*
 * Turns the server list text into groups with their servers, and fills the caller's tag tables
 * along the way. ReadServerIni chooses between a replacement text and the file and hands the bytes
 * to ParseServerIni. That makes two passes over the lines: one to find the header that counts for
 * each group number, one to read the groups in ascending number. The scanning helpers step over
 * whole Big5 characters, so a trail byte is not taken for a bracket. SplitServerAddress and
 * DisplayNameOf work on single strings and touch none of the shared state.
 */
#include "data/server_ini.h"

#include <algorithm>
#include <optional>

#include "platform/files.h"
#include "platform/singletons.h"

namespace {

// Blank lines are kept, because the parser counts lines after a header. The views point into text,
// which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(text.substr(start, i - start));
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// A whole decimal number with optional leading blanks and sign, within 32
// bits; anything else is no number.
std::optional<int32_t> ToInt(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ')
    ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // An empty string, blanks alone or a lone sign hold no digits.
  if (i == s.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    value = value * 10 + (s[i] - '0');
    // The bound lets 2147483648 through so that -2147483648 can still be read; the positive one is
    // refused after the sign is applied. Stopping here also keeps value from overflowing on long
    // digit runs.
    if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

// Big5: a byte from 0x81 leads a two-byte character whose second byte may
// look like '[' or ']'; such a byte never counts as one.
bool IsLeadByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x81 && b <= 0xFE;
}

// The first c at or after from that is a character of its own.
size_t FindChar(std::string_view s, char c, size_t from = 0) {
  // The walk starts at 0 even when from is larger: only the bytes before a position tell whether
  // it is a trail byte.
  for (size_t i = 0; i < s.size(); ++i) {
    if (i >= from && s[i] == c) return i;
    if (IsLeadByte(s[i])) ++i;
  }
  return std::string_view::npos;
}

// The '[' must be the third byte and a character of its own. If the second byte is a Big5 lead
// byte, the '[' after it is its trail and the line is no header.
bool IsHeader(std::string_view line) {
  return line.size() >= 3 && FindChar(line, '[', 2) == 2;
}

std::optional<uint32_t> MarkColor(char letter) {
  switch (letter) {
    case 'B':
      return kMarkBlue;
    case 'G':
      return kMarkGreen;
    case 'R':
      return kMarkRed;
    default:
      return std::nullopt;
  }
}

// Case-blind for single-byte letters only: the trail byte of a double-byte
// character is compared as it is.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto fold = [](unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; };
  for (size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    // Without this branch, two different characters whose trail bytes are 0x41 and 0x61 would fold
    // to the same name.
    if (ca >= 0x81 && ca == cb && i + 1 < a.size()) {
      if (a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (fold(ca) != fold(cb)) return false;
  }
  return true;
}

}  // namespace

ServerTagTables& GlobalServerTags() {
  static ServerTagTables tables;
  return tables;
}

// Tags are written while parsing, so an early stop leaves those of the groups already read in
// place.
ServerIniList ParseServerIni(std::string_view text, ServerTagTables& tags) {
  ServerIniList list;
  const std::vector<std::string_view> lines = SplitLines(text);

  // The last header of each group number counts.
  std::array<int64_t, 100> headerLine;
  headerLine.fill(-1);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!IsHeader(lines[i])) continue;
    // " 5[" gives group 5, while "5 [" is no number and becomes 0, which the range check drops.
    // Such a line still ends the server lines of the group above it.
    const int32_t number = ToInt(lines[i].substr(0, 2)).value_or(0);
    if (number >= 1 && number <= 99) headerLine[size_t(number)] = int64_t(i);
  }

  for (int32_t g = 1; g <= 99; ++g) {
    if (headerLine[size_t(g)] < 0) continue;
    const size_t at = size_t(headerLine[size_t(g)]);
    const std::string_view line = lines[at];

    // Without a ']' the name ends one character before the line does.
    size_t close = FindChar(line, ']');
    if (close == std::string_view::npos) close = line.size() - 1;
    ServerIniGroup group;
    group.Number = g;
    // "05[]" has its ']' at 3 and gets an empty name; the test also keeps close - 3 from wrapping
    // below zero.
    group.Name = close > 3 ? std::string(line.substr(3, close - 3)) : std::string();

    // In "05[East]<R>12" the ']' is at 7, so rest is 8, the mark spans 8 to 10, and the home
    // number is read from 11 as 12.
    if (line.back() != ']') {
      size_t rest = close + 1;
      if (rest + 2 < line.size() && line[rest] == '<' && line[rest + 2] == '>') {
        if (auto color = MarkColor(line[rest + 1])) {
          group.HasColor = true;
          group.Color = *color;
        }
        // The mark is skipped even when its letter has no colour, so the number behind it is still
        // read.
        rest += 3;
      }
      group.HomeNumber = ToInt(line.substr(std::min(rest, line.size()))).value_or(0);
    }

    tags.ServerTags[size_t(g)] = group.Name;
    // The home number indexes GroupOfHomeServer next, so it is checked first. The group that fails
    // is not listed, though its name tag is already written.
    if (group.HomeNumber < 0 || group.HomeNumber >= int32_t(kHomeServerCount)) {
      list.Stopped = true;
      return list;
    }
    // When groups share a home number, including 0 for those that name none, the highest group
    // number stays.
    tags.GroupOfHomeServer[size_t(group.HomeNumber)] = uint16_t(g);

    const bool settings = g == kSettingsGroup;
    if (settings) {
      list.HasSettingsGroup = true;
      list.SettingsGroupName = group.Name;
    }

    for (int32_t k = 1; k <= kServerLinesPerGroup; ++k) {
      const size_t i = at + size_t(k);
      if (i >= lines.size()) break;
      const std::string_view server = lines[i];
      if (server.size() < 3) continue;
      // Any header shape ends the group, even one whose number is out of use.
      if (IsHeader(server)) break;
      const size_t star = FindChar(server, '*');
      if (star == std::string_view::npos || star + 1 >= server.size()) continue;
      ServerIniServer entry;
      entry.Name = star == 0 ? std::string("No Name") : std::string(server.substr(0, star));
      entry.Address = std::string(server.substr(star + 1));
      if (settings) {
        list.SettingsGroupAddress = entry.Address;
        continue;
      }
      // A repeated name takes the index of its first use, so both share one tag, but it still adds
      // a row. With home 12, the names "A", "a", "B" get tags 1201, 1201 and 1203.
      size_t index = group.Servers.size();
      for (size_t j = 0; j < group.Servers.size(); ++j) {
        if (SameName(group.Servers[j].Name, entry.Name)) {
          index = j;
          break;
        }
      }
      // Home 99 with a hundred servers or more would reach past the table.
      const int64_t tag = int64_t(group.HomeNumber) * 100 + int64_t(index) + 1;
      if (tag < int64_t(kServerTagCount)) tags.ServerTags[size_t(tag)] = entry.Name;
      // The move comes last because the tag above copies entry.Name.
      group.Servers.push_back(std::move(entry));
    }
    if (!settings) list.Groups.push_back(std::move(group));
  }
  return list;
}

namespace {

// The optional tells an empty replacement, which parses to an empty list, from none at all.
std::optional<std::string>& Replacement() {
  static std::optional<std::string> text;
  return text;
}

[[maybe_unused]] const bool kTrackedReplacement = platform::TrackSingleton(
    "ServerIniReplacement", [] { return Replacement().has_value(); },
    [] { Replacement().reset(); });

}  // namespace

void SetServerIniReplacement(std::string text) {
  Replacement() = std::move(text);
}

void ClearServerIniReplacement() {
  Replacement().reset();
}

// "gate:6500" gives "gate" and 6500; "gate:70000" stays whole with port 0. At most five digits are
// taken, so the sum cannot overflow.
ServerAddress SplitServerAddress(std::string_view address) {
  ServerAddress out{std::string(address), 0};
  const size_t colon = address.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return out;
  const std::string_view digits = address.substr(colon + 1);
  if (digits.empty() || digits.size() > 5) return out;
  uint32_t port = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return out;
    port = port * 10 + uint32_t(c - '0');
  }
  if (port == 0 || port > 65'535) return out;
  return {std::string(address.substr(0, colon)), uint16_t(port)};
}

bool ReadServerIni(ServerIniList& list, ServerTagTables& tags) {
  list = ServerIniList{};
  if (Replacement()) {
    list = ParseServerIni(*Replacement(), tags);
    return true;
  }
  std::vector<uint8_t> bytes;
  // A list of servers is a few kilobytes; a larger file is not one.
  if (!platform::ReadWholeFile("SERVER.INI", bytes, uint64_t(1) << 20)) return false;
  // The parser copies names and addresses into strings, so bytes may go when this returns.
  list = ParseServerIni(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        tags);
  return true;
}

ServerDisplayName DisplayNameOf(std::string_view name) {
  ServerDisplayName shown;
  // Big5 trail bytes start at 0x40, above '<' and '>', so a plain byte scan is enough here. Text
  // after the mark is dropped, and an unknown letter still cuts the name but sets no colour.
  for (size_t i = 0; i + 2 < name.size(); ++i) {
    if (name[i] == '<' && name[i + 2] == '>') {
      shown.Text = std::string(name.substr(0, i));
      if (auto color = MarkColor(name[i + 1])) {
        shown.HasColor = true;
        shown.Color = *color;
      }
      return shown;
    }
  }
  shown.Text = std::string(name);
  return shown;
}
