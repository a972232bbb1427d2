#include "platform/settings.h"

#include <limits>

#include "platform/files.h"

namespace platform {
namespace {

constexpr uint64_t kMaxSettingsBytes = uint64_t(1) << 20;

struct DefaultValue {
  std::string_view Key;
  std::string_view Value;
};

// Every known key and its default, in one place.
constexpr DefaultValue kDefaults[] = {
    // The self-update installs nothing unless enabled, and then only a
    // candidate whose SHA-256 (64 hexadecimal digits) is given here.
    {"update.enabled", "0"},
    {"update.sha256", ""},
    {"update.candidate", "Mainupdate.exe"},
    {"update.program", "Main.exe"},
    {"update.backup", "Main.tmp"},
    // The developer panel's updater: started only when named here and its
    // SHA-256 matches.
    {"update.updater", ""},
    {"update.updater_sha256", ""},
    // The byte the scrambled agreement files are XOR'd with.
    {"agreement.key", "0x6B"},
    {"connection.key", "0x5C"},  // XORs the game connection both ways; must match the server
    {"screenshot.key", "0x3D"},  // scrambles screenshot check records; the checking tool must match
    {"login.prefix", "Xy"},      // the two letters every game account begins with
    {"login.xor_key", "0xA5"},   // reconnect lines; no letter or digit becomes CR, LF or 0
    {"login.reconnect_key", "0x5A"},      // folds the player id into the reconnection record's key
    {"login.filler_password", "000000"},  // held by the local player rebuilt after a log-out
    {"login.apply_url", ""},              // the account application page (https only)
    {"shop.url", ""},    // the web shop's page (https only), opened from the login screen
    {"vote.url", ""},    // the community site's vote page (https only); none: 23/145 does nothing
    {"market.url", ""},  // the player market's page (https only); none: the button does nothing
    {"web.official_site", ""},  // the game's official site (https only), from the account windows
    {"web.payment_page",
     ""},  // the top-up page the server's 35/255 completes (https only, ends in ?)
    {"login.movie_player", ""},   // the intro movie player when PlayerPath.txt names none
    {"login.card_prefixes", ""},  // point-card serial prefixes refused in a Chinese locale
    // The walking request's check byte (xor key, level factor) and the ranges
    // of its random marker byte (low, high): the first while the game
    // connection's two address texts differ, the second while they are equal
    // (a server on the same machine). All must match the server.
    {"walk.check", "0x5A3C96E1,7"},
    {"walk.marker", "0x80,0xFE"},
    {"walk.marker_same_address", "0x01,0x7F"},
    // The ranges the bound of the battle commands' first filler byte is drawn
    // from (low, high), chosen the same way; they must match the server.
    {"battle.filler", "0,219"},
    {"battle.filler_same_address", "200,255"},
    // Scrambling keys of the data tables, "k8,k16,k32,constant"; they must
    // match the shipped Data files (identity until the real data is known).
    {"tables.talk", "0,0,0,0"},
    {"tables.item", "0,0,0,0"},
    {"tables.skmenu", "0,0,0,0"},
    {"tables.building", "0,0,0,0"},
    {"tables.robot", "0,0,0,0"},
    {"tables.npc", "0,0,0,0"},
    {"tables.mark", "0,0,0,0"},
    {"tables.skill", "0,0,0,0"},
    {"tables.scene", "0,0,0,0"},
    {"tables.compound2", "0,0,0,0"},
    // The mall's saved list per character: its byte key and the constant its
    // file name folds the character id with.
    {"mall.saved_list_key", "0x5D"},
    {"mall.saved_list_id", "0x1B6E2A4C"},
    // The byte key of the forage window's per-character choice file.
    {"mall.forage_key", "0x2E"},
    // The blocked-players list file's byte key (no name byte, '=' or digit
    // may become CR or LF), and the constant the social files' names fold the
    // character id with.
    {"social.block_key", "0x1F"},
    {"social.file_id", "0x3B9E41D7"},
    // The news panel's source: a text file inside the installation folder
    // (twelve records of address, kind, note and title, each field ended by
    // a carriage return); none leaves the panel without news. The link
    // panel's three pages (https only; none: the button opens nothing).
    {"news.source", "txt\\News.txt"},
    // The forum topics' web service (http or https, in front of "/ws/"); none:
    // the news panel reads the news source and nothing goes on the network.
    {"forum.service", ""},
    {"forum.link1", ""},  // the game's board on an outside gaming forum
    {"forum.link2", ""},  // the game's fan page on a social network
    {"forum.link3", ""},  // the game's own web site
};

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && blank(s.back()))
    s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ParseSettingInt(std::string_view text, int64_t& out) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  // Accumulate as a negative value so the most negative number fits.
  int64_t value = 0;
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  for (char c : text) {
    const int d = HexDigit(c);
    if (d < 0 || d >= base) return false;
    if (value < (kMin + d) / base) return false;
    value = value * base - d;
  }
  if (!negative) {
    if (value == kMin) return false;
    value = -value;
  }
  out = value;
  return true;
}

std::string_view Settings::Default(std::string_view key) {
  for (const DefaultValue& d : kDefaults)
    if (d.Key == key) return d.Value;
  return {};
}

void Settings::Parse(std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, eq));
    if (key.empty()) continue;
    Set(key, Trim(line.substr(eq + 1)));
  }
}

bool Settings::Load(std::string_view fileName) {
  std::vector<uint8_t> bytes;
  // A settings file is a few hundred lines; a larger one is not ours.
  if (!ReadWholeFile(fileName, bytes, kMaxSettingsBytes)) return false;
  Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

bool Settings::Save(std::string_view fileName) const {
  std::string text;
  for (const auto& [key, value] : values_)
    text += key + " = " + value + "\n";
  return WriteFileAtomic(fileName, text.data(), text.size());
}

std::string Settings::Get(std::string_view key) const {
  for (const auto& [k, v] : values_)
    if (k == key) return v;
  return std::string(Default(key));
}

int64_t Settings::GetInt(std::string_view key) const {
  int64_t value = 0;
  if (ParseSettingInt(Get(key), value)) return value;
  if (ParseSettingInt(Default(key), value)) return value;
  return 0;
}

void Settings::Set(std::string_view key, std::string_view value) {
  for (auto& [k, v] : values_) {
    if (k == key) {
      v = value;
      return;
    }
  }
  values_.emplace_back(key, value);
}

Settings& ClientSettings() {
  static Settings settings;
  return settings;
}

}  // namespace platform
