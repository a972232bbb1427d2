#include "hud/talk_settings.h"

#include <charconv>

#include "platform/files.h"

namespace {

struct TalkKey {
  const char* Name;
  int32_t TalkLayout::*Field;
};

constexpr TalkKey kTalkKeys[] = {
    {"FormMode", &TalkLayout::FormMode},
    {"FormPositionX", &TalkLayout::FormPositionX},
    {"FormPositionY", &TalkLayout::FormPositionY},
    {"FormSizeW", &TalkLayout::FormSizeW},
    {"FormSizeH", &TalkLayout::FormSizeH},
    {"BackGroundNo", &TalkLayout::BackGroundNo},
    {"MsgChannel", &TalkLayout::MsgChannel},
    {"ReSizeX", &TalkLayout::ReSizeX},
    {"ReSizeY", &TalkLayout::ReSizeY},
    {"WorldMsg", &TalkLayout::WorldMsg},
};
constexpr size_t kWorldKeyCount = 9;  // the world file has no "WorldMsg"

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool ToInt(std::string_view s, int32_t& out) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

std::string IdText(uint32_t Id) {
  return std::to_string(int32_t(Id));
}

}  // namespace

std::string PlayerSettingsName(uint32_t Id, bool WorldLayout) {
  return "user\\save" + IdText(Id ^ kSettingsIdKey) + (WorldLayout ? "_2.dat" : ".dat");
}

std::vector<std::string> LoadSettingsLines(std::string_view GameName, bool& Exists) {
  std::vector<uint8_t> bytes;
  Exists = platform::ReadWholeFile(GameName, bytes) || platform::FileExists(GameName);
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = char(bytes[i]);
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool SaveSettingsLines(std::string_view GameName, const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines) {
    text += line;
    text += "\r\n";
  }
  return platform::WriteFileAtomic(GameName, text.data(), text.size());
}

int32_t FindSettingsKey(const std::vector<std::string>& Lines, std::string_view Key) {
  for (size_t i = 0; i < Lines.size(); ++i) {
    const std::string_view line = Lines[i];
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos && SameText(line.substr(0, eq), Key)) return int32_t(i);
  }
  return -1;
}

bool SettingsValue(const std::vector<std::string>& Lines, std::string_view Key,
                   std::string& Value) {
  const int32_t i = FindSettingsKey(Lines, Key);
  if (i < 0) return false;
  const std::string& line = Lines[size_t(i)];
  Value = line.substr(line.find('=') + 1);
  return !Value.empty();
}

bool HasSectionLine(const std::vector<std::string>& Lines, std::string_view Marker) {
  for (const std::string& line : Lines)
    if (SameText(line, Marker)) return true;
  return false;
}

bool ReadTalkLayout(uint32_t Id, bool WorldLayout, TalkLayout& Layout) {
  const size_t keyCount = WorldLayout ? kWorldKeyCount : std::size(kTalkKeys);
  bool exists = false;
  const std::vector<std::string> lines =
      LoadSettingsLines(PlayerSettingsName(Id, WorldLayout), exists);
  std::string value;
  bool accepted = exists && SettingsValue(lines, "User", value) && value == IdText(Id) &&
                  HasSectionLine(lines, "[Talk]");
  TalkLayout read = Layout;
  for (size_t k = 0; accepted && k < keyCount; ++k) {
    accepted =
        SettingsValue(lines, kTalkKeys[k].Name, value) && ToInt(value, read.*(kTalkKeys[k].Field));
  }
  if (!accepted) {
    const TalkLayout defaults;
    for (size_t k = 0; k < keyCount; ++k)
      Layout.*(kTalkKeys[k].Field) = defaults.*(kTalkKeys[k].Field);
    return false;
  }
  Layout = read;
  return true;
}

bool WriteTalkLayout(uint32_t Id, bool WorldLayout, const TalkLayout& Layout) {
  const std::string name = PlayerSettingsName(Id, WorldLayout);
  bool exists = false;
  std::vector<std::string> lines = LoadSettingsLines(name, exists);
  if (!exists) return SaveSettingsLines(name, {});
  if (!HasSectionLine(lines, "[Talk]")) lines.push_back("[Talk]");
  std::string user;
  if (!SettingsValue(lines, "User", user) || user != IdText(Id)) {
    const int32_t i = FindSettingsKey(lines, "User");
    if (i >= 0) {
      lines[size_t(i)] = "User=" + IdText(Id);
    } else {
      lines.push_back("User=" + IdText(Id));
    }
  }
  const TalkLayout defaults;
  const size_t keyCount = WorldLayout ? kWorldKeyCount : std::size(kTalkKeys);
  for (size_t k = 0; k < keyCount; ++k) {
    const TalkKey& key = kTalkKeys[k];
    const int32_t i = FindSettingsKey(lines, key.Name);
    if (i >= 0) {
      lines[size_t(i)] = std::string(key.Name) + "=" + std::to_string(Layout.*(key.Field));
    } else {
      lines.push_back(std::string(key.Name) + "=" + std::to_string(defaults.*(key.Field)));
    }
  }
  return SaveSettingsLines(name, lines);
}
