#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/fixture_writers.h"

// Writers of the per-character settings text files: key lines "Name=value"
// and section markers, each line ended by CR LF.
namespace fixtures {

struct TalkSettingsOptions {
  int32_t User = 0;
  bool WorldLayout = false;                   // the "_2.dat" twin: no "WorldMsg"
  std::set<std::string> Omit;                 // keys (or "User", "[Talk]") left out
  std::map<std::string, std::string> Values;  // key -> value text, over the defaults
  std::vector<std::string> Before;            // other windows' lines put first
};

// The "[Talk]" lines of the chat log layout, every key in its order with
// the layout defaults unless given.
std::vector<std::string> TalkSettingsLines(const TalkSettingsOptions& options);
// The file text of lines.
std::string SettingsFileText(const std::vector<std::string>& lines);

}  // namespace fixtures
