// The three start options from the command line or "Sinfo.txt".
#include <gtest/gtest.h>

#include <climits>

#include "shell/start/start_options.h"

namespace {

using Lines = std::optional<std::vector<std::string>>;

TEST(StartOptions, FromParametersFileOrDefaults) {
  const struct {
    std::vector<std::string> params;
    // No value means no file, which differs from a file with too few lines: "WindowScreen" alone
    // expects language 1 even after 0, while no file keeps the 0.
    Lines sinfo;
    // Shows in the result only when there are neither three parameters nor a file.
    uint16_t languageBefore;
    StartOptions expected;  // display, language, memory
  } cases[] = {
      {{}, std::nullopt, 1, {1, 1, 0}},
      {{}, std::nullopt, 0, {1, 0, 0}},  // the locale's Simplified stays
      {{}, Lines{{"WindowScreen", "Simplified", "ShortMemory"}}, 1, {2, 0, 2}},
      {{}, Lines{{"FullScreen", "Traditional", "HalfMemory"}}, 0, {1, 1, 1}},
      {{}, Lines{{"WindowScreen", "Simplified", "LotsOfMemory"}}, 1, {2, 0, 0}},
      {{}, Lines{{"WindowScreen"}}, 0, {2, 1, 0}},
      {{}, Lines{std::vector<std::string>{}}, 1, {1, 1, 0}},
      {{"x", "1", "y"}, std::nullopt, 1, {2, 0, 1}},
      {{"2", "1", "0"}, std::nullopt, 1, {2, 0, 0}},
      {{"1", "2", "5"}, std::nullopt, 1, {1, 1, 2}},
      {{"1", "3", "1"}, std::nullopt, 0, {1, 1, 1}},  // 2052 locale, then Traditional
      {{"$2", "$1", "-1"}, std::nullopt, 1, {2, 0, 2}},
      // Parameters win over the file; any other count of them is ignored.
      {{"1", "2", "0"}, Lines{{"WindowScreen", "Simplified", "ShortMemory"}}, 1, {1, 1, 0}},
      {{"2", "1"}, Lines{{"FullScreen", "x", "HalfMemory"}}, 0, {1, 1, 1}},
      {{"2", "1", "0", "9"}, std::nullopt, 1, {1, 1, 0}},
  };
  for (const auto& c : cases) {
    // Unreadable parameters do not fall back to the defaults: {"x", "1", "y"} expects display 2
    // and memory 1, where no input at all gives 1 and 0.
    const StartOptions o = ReadStartOptions(c.params, c.sinfo, c.languageBefore);
    SCOPED_TRACE(testing::PrintToString(c.params));
    EXPECT_EQ(o.DisplayMode, c.expected.DisplayMode);
    EXPECT_EQ(o.LanguageMode, c.expected.LanguageMode);
    EXPECT_EQ(o.MemoryMode, c.expected.MemoryMode);
  }
}

// Leading spaces, one sign and a "$" for hexadecimal are accepted, so "$1F" is 1 * 16 + 15 = 31,
// but the number must reach the end of the text: "5 " is refused.
TEST(StartOptions, ParameterNumbers) {
  const struct {
    const char* text;
    // An empty value means refused, which keeps bad text apart from a real 0. One above INT32_MAX
    // is refused too, not wrapped.
    std::optional<int32_t> value;
  } cases[] = {
      {"5", 5},
      {"  5", 5},
      {"+3", 3},
      {"-2", -2},
      {"$1F", 31},
      {"$ff", 255},
      {"5 ", std::nullopt},
      {"", std::nullopt},
      {"--5", std::nullopt},
      {"1.0", std::nullopt},
      {"2147483647", INT32_MAX},
      {"2147483648", std::nullopt},
      {"-2147483648", INT32_MIN},
      {"$", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseIntParam(c.text), c.value) << c.text;
}

}  // namespace
