#pragma once
#include <array>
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
// Sets a key in place (the name spelt as given), or appends it at the end.
void SetSettingsKey(std::vector<std::string>& Lines, std::string_view Key, std::string_view Value);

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

// The settings window's values kept in the "[System]" section.
struct SystemSettings {
  uint8_t MusicOn = 1;  // switches: 1 on, anything else off
  uint8_t SoundOn = 1;
  uint8_t PhonicoOn = 1;
  uint8_t MusicVolume = 5;  // 0..10
  uint8_t SoundVolume = 5;
  std::array<bool, 11> HumInfo{true, true, true, true, true, true, true, true, true, true, true};
  // Local, Whisper, Team, Guild, World, Alliance: colour numbers 1..10 (0
  // while no sound player could set them).
  std::array<uint8_t, 6> ChannelColor{9, 10, 6, 5, 1, 3};
  uint8_t BattleSwitch = 1;
  bool AutoReConnect = false;
  bool SaveChatMessage = false;
  // The compound window's two keys, written along with the section.
  bool MiddleCompoundUse = false;
  int32_t HighCompoundUse = 0;
};

// Reads the "[System]" values of the character Id into Settings. A missing
// or foreign file, no "[System]" line, or the first key of the fixed list
// that is absent or unusable (not a number, a volume or colour outside
// 0..10, a byte beyond 255) puts the defaults in place, leaving HumInfo9,
// the sixth colour and the battle switch as they were; false then. The
// keep-chat-log switch is read only when WindowVisible is false.
bool ReadSystemSettings(uint32_t Id, bool WindowVisible, SystemSettings& Settings);
// Writes "User", "[System]", its keys and the two compound keys, each in
// place or appended; every other line stays. A missing file is written
// whole. False when the write failed.
bool WriteSystemSettings(uint32_t Id, const SystemSettings& Settings);

// The compound window's keys: read only from the character's own file (no
// section needed). A non-empty middle key sets MiddleUse and, while the high
// key is empty or 0, HighUse to 2; a high key 1..255 sets HighUse; a value
// that is no number reads as 0. Written in place or appended; a missing file
// stays missing (false).
bool ReadCompoundSettings(uint32_t Id, bool& MiddleUse, int32_t& HighUse);
bool WriteCompoundSettings(uint32_t Id, bool MiddleUse, int32_t HighUse);
// The social window's ten emotion shortcuts ("emotion0".."emotion9"); a
// missing file is created with only these lines.
bool WriteEmotionKeys(uint32_t Id, const std::array<int32_t, 10>& Keys);

// The id a deletion names: kind 1 the id itself (never 0), kind 2 the id the
// character has on the interserver (id + 4,500,000); 0 for anything else.
uint32_t DeletedSettingsId(uint32_t Id, uint8_t Kind);
// Deletes the settings file (not the world layout twin) of that id; true
// when a file was removed.
bool DeleteSettingsFile(uint32_t Id, uint8_t Kind);
