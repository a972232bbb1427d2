#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The player settings files under "user\": one text file of key lines per
// character, named by the character's id after a fixed exclusive-or, and a
// twin "_2.dat" for the world chat log's layout. Every reader and writer of
// these files uses the same transform.
inline constexpr uint32_t kSettingsIdKey = 0x5A;

// "user\save" + D + ".dat" (or "_2.dat"), D the signed decimal text of the
// transformed id.
std::string PlayerSettingsName(uint32_t Id, bool WorldLayout);

// The file as lines (CR LF, LF or CR end a line); empty when missing.
std::vector<std::string> LoadSettingsLines(std::string_view GameName, bool& Exists);
bool SaveSettingsLines(std::string_view GameName, const std::vector<std::string>& Lines);
// The line of a key (name before the first '=', letter case ignored; the
// first such line wins), or -1.
int32_t FindSettingsKey(const std::vector<std::string>& Lines, std::string_view Key);
// The value of a key; false when the key is absent or its value empty.
bool SettingsValue(const std::vector<std::string>& Lines, std::string_view Key, std::string& Value);
bool HasSectionLine(const std::vector<std::string>& Lines, std::string_view Marker);

// The chat log layout kept in the "[Talk]" section.
struct TalkLayout {
  int32_t FormMode = 1;
  int32_t FormPositionX = 0;
  int32_t FormPositionY = 475;
  int32_t FormSizeW = 520;
  int32_t FormSizeH = 100;
  int32_t BackGroundNo = 0;
  int32_t MsgChannel = 2;
  int32_t ReSizeX = 496;
  int32_t ReSizeY = 2;
  int32_t WorldMsg = 0;  // main file only
};

// Reads the layout of the character Id. Anything missing or not a number
// (file, "User", the "[Talk]" line, any key) gives the defaults for all
// keys; false then.
bool ReadTalkLayout(uint32_t Id, bool WorldLayout, TalkLayout& Layout);
// Writes the layout: a missing file is created empty (no keys this time);
// else own keys change in place and absent ones are appended with their
// defaults, and every other line stays. False when the write failed.
bool WriteTalkLayout(uint32_t Id, bool WorldLayout, const TalkLayout& Layout);
