#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The client's own settings: the file "client.cfg" in the installation
// folder, one "key = value" per line. Blank lines and lines starting with '#'
// or ';' are skipped; blanks around keys and values are dropped; a later line
// wins over an earlier one. Every known key has its default in one table
// (settings.cpp), so a missing file or line means the default.
namespace platform {

inline constexpr std::string_view kSettingsFile = "client.cfg";

class Settings {
 public:
  // Reads the file through the installation's resolver. A missing or
  // unreadable file leaves the values as they are; answers whether it was read.
  bool Load(std::string_view fileName = kSettingsFile);
  // Writes the values set or loaded (not the defaults), atomically.
  bool Save(std::string_view fileName = kSettingsFile) const;
  void Parse(std::string_view text);

  // The value set or loaded, else the default, else "".
  std::string Get(std::string_view key) const;
  // The value as an integer (decimal, or hexadecimal after "0x"); a value
  // that is not one gives the default's integer, and that failing, 0.
  int64_t GetInt(std::string_view key) const;
  void Set(std::string_view key, std::string_view value);
  // Forgets every value set or loaded.
  void Clear() { values_.clear(); }

  static std::string_view Default(std::string_view key);

 private:
  std::vector<std::pair<std::string, std::string>> values_;
};

// Decimal or "0x" hexadecimal, optional sign, nothing else; false when the
// text is not such a number or does not fit.
bool ParseSettingInt(std::string_view text, int64_t& out);

// The settings of this run (loaded by main at start; tests may change them).
Settings& ClientSettings();

}  // namespace platform
