#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The server list file "SERVER.INI": group header lines ("05[East]<R>12":
// group number, name, optional colour mark, optional home number) each
// followed by its server lines ("Gate*10.0.0.3"). Names are Big5 bytes, kept
// as read.

inline constexpr size_t kServerTagCount = 10'000;
inline constexpr size_t kHomeServerCount = 100;
// Group 95 is not listed; its name and address belong to the settings window.
inline constexpr int32_t kSettingsGroup = 95;
// Lines after a header read as its servers (blank lines count).
inline constexpr int32_t kServerLinesPerGroup = 101;

// Colours of the marks <B>, <G> and <R>, as $00BBGGRR.
inline constexpr uint32_t kMarkBlue = 0xFF0000;
inline constexpr uint32_t kMarkGreen = 0x008000;
inline constexpr uint32_t kMarkRed = 0x0000FF;

struct ServerIniServer {
  std::string Name;  // as in the file, colour mark included
  std::string Address;
};

struct ServerIniGroup {
  int32_t Number = 0;  // 1..99
  std::string Name;
  bool HasColor = false;
  uint32_t Color = 0;  // $00BBGGRR, when HasColor
  int32_t HomeNumber = 0;
  std::vector<ServerIniServer> Servers;  // file order
};

struct ServerIniList {
  // Rows of the group list, ascending group number (group 95 left out).
  std::vector<ServerIniGroup> Groups;
  bool HasSettingsGroup = false;
  std::string SettingsGroupName;
  std::string SettingsGroupAddress;  // its last server line with an address
  // The reading stopped at a home number outside 0..99; the groups before
  // it are kept.
  bool Stopped = false;
};

// Names of groups and servers by tag number, and the group of each home
// number. Reading writes into them without clearing, so an entry no file
// line names keeps what an earlier reading put there.
struct ServerTagTables {
  std::vector<std::string> ServerTags = std::vector<std::string>(kServerTagCount);
  std::array<uint16_t, kHomeServerCount> GroupOfHomeServer{};
};

// The program's tables, read by chat, name tags, the world list and others.
ServerTagTables& GlobalServerTags();

// Parses the file's bytes (lines end in CR LF, LF or CR).
ServerIniList ParseServerIni(std::string_view text, ServerTagTables& tags);

// Reads "SERVER.INI" from the installation folder; false (and an empty list)
// when the file is missing or unreadable. While a replacement text is set,
// it is read in place of the file (the program's --server and demo server;
// the installation's own file is never rewritten).
bool ReadServerIni(ServerIniList& list, ServerTagTables& tags);
void SetServerIniReplacement(std::string text);
void ClearServerIniReplacement();

// A server address may name its port after a colon ("127.0.0.1:6500"), for a
// server off the game's own port. Port 0: none named (or not a port 1..65535),
// and Host is the whole address.
struct ServerAddress {
  std::string Host;
  uint16_t Port = 0;
};
ServerAddress SplitServerAddress(std::string_view address);

// A server name with a colour mark ("Gate<G>") shows the part before '<' in
// the mark's colour; other names show whole, in the normal colour.
struct ServerDisplayName {
  std::string Text;
  bool HasColor = false;
  uint32_t Color = 0;
};
ServerDisplayName DisplayNameOf(std::string_view name);
