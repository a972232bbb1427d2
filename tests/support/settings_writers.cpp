/*
 * Builds the lines of a settings file from defaults and a test's overrides, then joins them into
 * text. The two steps are separate, so a test can change the lines in between.
 */
#include "tests/support/settings_writers.h"

namespace fixtures {

std::vector<std::string> TalkSettingsLines(const TalkSettingsOptions& options) {
  // This array sets the order of the output. An entry in Values whose key is not listed here has
  // no effect.
  static const std::pair<const char*, const char*> kKeys[] = {
      {"FormMode", "1"},    {"FormPositionX", "0"}, {"FormPositionY", "475"}, {"FormSizeW", "520"},
      {"FormSizeH", "100"}, {"BackGroundNo", "0"},  {"MsgChannel", "2"},      {"ReSizeX", "496"},
      {"ReSizeY", "2"},     {"WorldMsg", "0"}};
  std::vector<std::string> lines = options.Before;
  const auto keep = [&](const std::string& key) { return options.Omit.count(key) == 0; };
  if (keep("User")) lines.push_back("User=" + std::to_string(options.User));
  if (keep("[Talk]")) lines.push_back("[Talk]");
  for (const auto& [name, fallback] : kKeys) {
    if (options.WorldLayout && std::string(name) == "WorldMsg") continue;
    if (!keep(name)) continue;
    // With FormSizeW given as "600" the line is "FormSizeW=600"; without it, "FormSizeW=520".
    const auto given = options.Values.find(name);
    lines.push_back(std::string(name) + "=" +
                    (given != options.Values.end() ? given->second : std::string(fallback)));
  }
  return lines;
}

std::string SettingsFileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

}  // namespace fixtures
