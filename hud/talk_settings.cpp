/*
 * Reads and writes the per-character settings files, which are text lines of Key=Value with
 * section markers. A file is loaded whole, edited as a list of lines and written back whole, so
 * lines this code does not know survive a save. Keys are searched through the entire file; a
 * section marker is only tested for presence. Readers first compare the User line with the
 * character's id, and the layout and system readers fall back to defaults when a required key is
 * missing or unusable. The world layout has a file of its own, while the other settings share one.
 */
#include "hud/talk_settings.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "platform/files.h"

namespace {

// The member pointer lets one table drive reading, writing and defaults, so a new layout key needs
// only a new row.
struct TalkKey {
  const char* Name;
  int32_t TalkLayout::*Field;
};

// "WorldMsg" must stay last, because the world layout uses just the first kWorldKeyCount rows.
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

// Folds only A to Z, so the result does not depend on the locale and other bytes pass unchanged.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// std::from_chars accepts no plus sign, so one is dropped first. The whole text must be a number:
// "+5" gives 5, while "12x" and "5 " fail. On failure out may already hold the leading digits, so
// use it only after a true result.
bool ToInt(std::string_view s, int32_t& out) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Ids are written as signed numbers, so 4294967295 becomes "-1". File names and User lines both
// depend on this form.
std::string IdText(uint32_t Id) {
  return std::to_string(int32_t(Id));
}

// The "[System]" keys read as one run: the first that is missing or unusable
// rejects the file.
struct SystemKey {
  std::string Name;
  // Each key sets either Byte or Flag, and the pointer leads into the SystemSettings given to
  // FixedSystemKeys, which must outlive the list. Max limits Byte values only.
  uint8_t* Byte = nullptr;
  bool* Flag = nullptr;
  int32_t Max = 255;
};

// The order counts when reading: fields before the first bad key have already been filled. Numbers
// in the key names start at 1, so HumInfo[8] is stored as "HumInfo9".
std::vector<SystemKey> FixedSystemKeys(SystemSettings& s) {
  std::vector<SystemKey> keys = {{"musicOn", &s.MusicOn},
                                 {"soundOn", &s.SoundOn},
                                 {"phonicoOn", &s.PhonicoOn},
                                 {"musicVolume", &s.MusicVolume, nullptr, 10},
                                 {"soundVolume", &s.SoundVolume, nullptr, 10}};
  for (size_t i = 0; i < s.HumInfo.size(); ++i)
    keys.push_back({"HumInfo" + std::to_string(i + 1), nullptr, &s.HumInfo[i]});
  for (size_t i = 0; i < s.ChannelColor.size(); ++i)
    keys.push_back({"ChannelColor" + std::to_string(i + 1), &s.ChannelColor[i], nullptr, 10});
  return keys;
}

// An integer value of a key; false when absent, empty or not a number.
bool IntValue(const std::vector<std::string>& Lines, std::string_view Key, int32_t& Out) {
  std::string value;
  return SettingsValue(Lines, Key, value) && ToInt(value, Out);
}

// A flag takes any integer and is true above 0. A byte must lie in 0..Max, so a musicVolume of 11
// fails and with it the file. The field is written only on success.
bool TakeSystemKey(const std::vector<std::string>& Lines, const SystemKey& Key) {
  int32_t v = 0;
  if (!IntValue(Lines, Key.Name, v)) return false;
  if (Key.Flag) {
    *Key.Flag = v > 0;
    return true;
  }
  if (v < 0 || v > Key.Max) return false;
  *Key.Byte = uint8_t(v);
  return true;
}

// Compares text, not numbers, so "007" does not match id 7.
bool OwnFile(const std::vector<std::string>& Lines, uint32_t Id) {
  std::string user;
  return SettingsValue(Lines, "User", user) && user == IdText(Id);
}

void SetUser(std::vector<std::string>& Lines, uint32_t Id) {
  if (!OwnFile(Lines, Id)) SetSettingsKey(Lines, "User", IdText(Id));
}

}  // namespace

// The file name carries the id XORed with kSettingsIdKey, while the User line inside holds the
// plain id.
std::string PlayerSettingsName(uint32_t Id, bool WorldLayout) {
  return "user\\save" + IdText(Id ^ kSettingsIdKey) + (WorldLayout ? "_2.dat" : ".dat");
}

std::vector<std::string> LoadSettingsLines(std::string_view GameName, bool& Exists) {
  std::vector<uint8_t> bytes;
  // A file that exists but yields no content still counts as existing, which lets callers tell it
  // from a missing one.
  Exists = platform::ReadWholeFile(GameName, bytes) || platform::FileExists(GameName);
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = char(bytes[i]);
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // CR LF counts as one line end, while a lone CR or LF also ends a line. Without this skip
      // each CR LF would add an empty line.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // Keeps a last line that has no line end; a file that ends in one gains no extra empty line, so
  // repeated saves do not grow it.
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

// The key is everything before the first '=', compared without regard to ASCII case and without
// trimming, so " User=5" is not found as "User". With duplicates the first line wins.
int32_t FindSettingsKey(const std::vector<std::string>& Lines, std::string_view Key) {
  for (size_t i = 0; i < Lines.size(); ++i) {
    const std::string_view line = Lines[i];
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos && SameText(line.substr(0, eq), Key)) return int32_t(i);
  }
  return -1;
}

// True only for a value that is not empty. "Key=" and an absent key both give false, but the first
// empties Value and the second leaves it alone.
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

void SetSettingsKey(std::vector<std::string>& Lines, std::string_view Key, std::string_view Value) {
  std::string line(Key);
  line += '=';
  line += Value;
  // Replaces the line that lookups would find, or else appends. Because lookups ignore sections, a
  // key added at the end is found again wherever its section marker stands.
  const int32_t i = FindSettingsKey(Lines, Key);
  if (i >= 0) {
    Lines[size_t(i)] = std::move(line);
  } else {
    Lines.push_back(std::move(line));
  }
}

bool ReadTalkLayout(uint32_t Id, bool WorldLayout, TalkLayout& Layout) {
  const size_t keyCount = WorldLayout ? kWorldKeyCount : std::size(kTalkKeys);
  bool exists = false;
  const std::vector<std::string> lines =
      LoadSettingsLines(PlayerSettingsName(Id, WorldLayout), exists);
  std::string value;
  bool accepted = exists && SettingsValue(lines, "User", value) && value == IdText(Id) &&
                  HasSectionLine(lines, "[Talk]");
  // Keys are read into a copy, so one that fails halfway leaves no mixture of file values and old
  // ones in Layout.
  TalkLayout read = Layout;
  for (size_t k = 0; accepted && k < keyCount; ++k) {
    accepted =
        SettingsValue(lines, kTalkKeys[k].Name, value) && ToInt(value, read.*(kTalkKeys[k].Field));
  }
  if (!accepted) {
    const TalkLayout defaults;
    // Only the keys of this kind of file are reset, so a rejected world file leaves WorldMsg
    // untouched.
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
  // A missing file is only created empty here. The next save then finds it present and adds the
  // keys with their defaults, and saves after that store the values passed in.
  if (!exists) return SaveSettingsLines(name, {});
  if (!HasSectionLine(lines, "[Talk]")) lines.push_back("[Talk]");
  SetUser(lines, Id);
  const TalkLayout defaults;
  const size_t keyCount = WorldLayout ? kWorldKeyCount : std::size(kTalkKeys);
  for (size_t k = 0; k < keyCount; ++k) {
    const TalkKey& key = kTalkKeys[k];
    // An absent key starts from its default, not the window's value.
    const bool present = FindSettingsKey(lines, key.Name) >= 0;
    SetSettingsKey(lines, key.Name,
                   std::to_string(present ? Layout.*(key.Field) : defaults.*(key.Field)));
  }
  return SaveSettingsLines(name, lines);
}

bool ReadSystemSettings(uint32_t Id, bool WindowVisible, SystemSettings& Settings) {
  bool exists = false;
  const std::vector<std::string> lines = LoadSettingsLines(PlayerSettingsName(Id, false), exists);
  bool accepted = exists && OwnFile(lines, Id) && HasSectionLine(lines, "[System]");
  if (accepted) {
    for (const SystemKey& key : FixedSystemKeys(Settings)) {
      if (!TakeSystemKey(lines, key)) {
        accepted = false;
        break;
      }
    }
  }
  if (accepted) {
    int32_t v = 0;
    // Unlike the fixed keys, a missing or out-of-range value here does not reject the file; it
    // reads as 1.
    Settings.BattleSwitch =
        IntValue(lines, "BattleSwitch", v) && v >= 0 && v <= 255 ? uint8_t(v) : 1;
    if (IntValue(lines, "AutoReConnect", v)) Settings.AutoReConnect = v > 0;
    // While the window is visible the file's value is skipped and the one the caller passed in
    // stays.
    if (!WindowVisible && IntValue(lines, "SaveChatMessage", v)) Settings.SaveChatMessage = v > 0;
    return true;
  }
  // What was read before the gap stays only where no default replaces it:
  // HumInfo9, the sixth colour, the battle switch and the compound keys.
  Settings.MusicOn = Settings.SoundOn = Settings.PhonicoOn = 1;
  Settings.MusicVolume = Settings.SoundVolume = 5;
  for (size_t i = 0; i < Settings.HumInfo.size(); ++i)
    if (i != 8) Settings.HumInfo[i] = true;
  // The file's fourth colour differs from the window's initial one.
  constexpr uint8_t kColours[] = {9, 10, 6, 4, 1};
  std::copy(std::begin(kColours), std::end(kColours), Settings.ChannelColor.begin());
  Settings.AutoReConnect = false;
  Settings.SaveChatMessage = false;
  return false;
}

bool WriteSystemSettings(uint32_t Id, const SystemSettings& Settings) {
  const std::string name = PlayerSettingsName(Id, false);
  bool exists = false;
  // A character's first save writes its values too (a missing file starts
  // as no lines), so the first game's settings are not lost.
  std::vector<std::string> lines = LoadSettingsLines(name, exists);
  SetUser(lines, Id);
  if (!HasSectionLine(lines, "[System]")) lines.push_back("[System]");
  // FixedSystemKeys hands out writable pointers, so it runs over a copy of the const settings.
  SystemSettings values = Settings;
  for (const SystemKey& key : FixedSystemKeys(values))
    SetSettingsKey(lines, key.Name, std::to_string(key.Flag ? int(*key.Flag) : int(*key.Byte)));
  SetSettingsKey(lines, "BattleSwitch", std::to_string(Settings.BattleSwitch));
  SetSettingsKey(lines, "AutoReConnect", Settings.AutoReConnect ? "1" : "0");
  SetSettingsKey(lines, "SaveChatMessage", Settings.SaveChatMessage ? "1" : "0");
  SetSettingsKey(lines, "MiddleCompoundUse", Settings.MiddleCompoundUse ? "1" : "0");
  SetSettingsKey(lines, "HighCompoundUse", std::to_string(Settings.HighCompoundUse));
  return SaveSettingsLines(name, lines);
}

// Keys that are absent leave the caller's values as they are, and so does a file with another
// User.
bool ReadCompoundSettings(uint32_t Id, bool& MiddleUse, int32_t& HighUse) {
  bool exists = false;
  const std::vector<std::string> lines = LoadSettingsLines(PlayerSettingsName(Id, false), exists);
  if (!exists || !OwnFile(lines, Id)) return false;
  // A value that is no number reads as 0; a level outside 0..255 too.
  const auto number = [](const std::string& text) {
    int32_t v = 0;
    return ToInt(text, v) ? v : 0;
  };
  std::string middle, high;
  const bool hasHigh = SettingsValue(lines, "HighCompoundUse", high);
  const int32_t level = hasHigh ? number(high) : 0;
  if (SettingsValue(lines, "MiddleCompoundUse", middle)) {
    MiddleUse = number(middle) > 0;
    // The middle setting alone implies level 2. MiddleCompoundUse=1 without a high key gives 2,
    // but together with HighCompoundUse=3 the later assignment makes it 3.
    if (level == 0 && MiddleUse) HighUse = 2;
  }
  if (hasHigh && level > 0 && level <= 255) HighUse = level;
  return true;
}

bool WriteCompoundSettings(uint32_t Id, bool MiddleUse, int32_t HighUse) {
  const std::string name = PlayerSettingsName(Id, false);
  bool exists = false;
  std::vector<std::string> lines = LoadSettingsLines(name, exists);
  // Unlike WriteSystemSettings, this does not create a missing file.
  if (!exists) return false;
  // A key with a value is set in place; an empty or absent one gets a line
  // of its own at the end, as stored files expect.
  const auto put = [&lines](std::string_view key, const std::string& value) {
    std::string old;
    if (SettingsValue(lines, key, old))
      SetSettingsKey(lines, key, value);
    else
      lines.push_back(std::string(key) + "=" + value);
  };
  put("MiddleCompoundUse", MiddleUse ? "1" : "0");
  put("HighCompoundUse", std::to_string(HighUse));
  return SaveSettingsLines(name, lines);
}

// Stores the ten values as "emotion0" to "emotion9". A missing file starts as no lines and is
// created by the save.
bool WriteEmotionKeys(uint32_t Id, const std::array<int32_t, 10>& Keys) {
  const std::string name = PlayerSettingsName(Id, false);
  bool exists = false;
  std::vector<std::string> lines = LoadSettingsLines(name, exists);
  for (size_t i = 0; i < Keys.size(); ++i)
    SetSettingsKey(lines, "emotion" + std::to_string(i), std::to_string(Keys[i]));
  return SaveSettingsLines(name, lines);
}

// Kind 2 shifts the id, so 100 becomes 4500100. Any other kind than 1 or 2 gives 0, which
// DeleteSettingsFile takes as nothing to delete.
uint32_t DeletedSettingsId(uint32_t Id, uint8_t Kind) {
  if (Kind == 1) return Id;
  if (Kind == 2) return Id + 4'500'000u;
  return 0;
}

// Removes the main settings file only; the world layout's "_2" file stays.
bool DeleteSettingsFile(uint32_t Id, uint8_t Kind) {
  const uint32_t target = DeletedSettingsId(Id, Kind);
  if (target == 0) return false;
  // The name is built from the number alone and resolved inside the
  // installation folder.
  const std::optional<std::string> path = platform::ResolvePath(PlayerSettingsName(target, false));
  if (!path) return false;
  std::error_code ec;
  const bool removed = std::filesystem::remove(*path, ec);
  platform::ForgetDirectoryCache();
  // std::filesystem::remove returns false without an error when there is no such file, so true
  // means that a file was really deleted.
  return removed && !ec;
}
