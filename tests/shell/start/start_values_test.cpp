#include <gtest/gtest.h>

#include "fixtures/start_writers.h"
#include "shell/start/start_values.h"
#include "tests/shell/start/start_test_files.h"

namespace {

using Params = std::vector<std::string>;
constexpr uint32_t kTaiwan = 0x0404;

struct OptionsCase {
  const char* what;
  Params params;
  std::vector<std::string> sinfo;  // empty: no file
  uint32_t locale;
  uint8_t display;
  uint16_t language;
  uint8_t memory;
};

TEST(StartValues, MainWindowReadsParametersElseStartInfo) {
  const OptionsCase cases[] = {
      {"nothing", {}, {}, kTaiwan, 1, 1, 0},
      {"file words", {}, {"WindowScreen", "Simplified", "ShortMemory"}, kTaiwan, 2, 0, 2},
      {"file other words", {}, {"Window", "simplified", "Huge"}, kTaiwan, 1, 1, 0},
      {"file HalfMemory", {}, {"", "", "HalfMemory"}, kTaiwan, 1, 1, 1},
      {"file of one line", {}, {"WindowScreen"}, kTaiwan, 2, 1, 0},
      {"not numbers", {"x", "1", "y"}, {}, kTaiwan, 2, 0, 1},
      {"numbers", {"2", "1", "0"}, {}, kTaiwan, 2, 0, 0},
      {"other numbers", {"7", "0", "5"}, {}, kTaiwan, 1, 1, 2},
      {"memory 1", {"1", "2", "1"}, {}, kTaiwan, 1, 1, 1},
      {"parameters win over the file",
       {"1", "2", "0"},
       {"WindowScreen", "Simplified", "ShortMemory"},
       kTaiwan,
       1,
       1,
       0},
      {"two parameters: the file",
       {"2", "1"},
       {"WindowScreen", "Simplified", "HalfMemory"},
       kTaiwan,
       2,
       0,
       1},
      {"four parameters: defaults", {"2", "1", "0", "9"}, {}, kTaiwan, 1, 1, 0},
      {"PRC locale alone", {}, {}, kLocaleChinesePrc, 1, 0, 0},
      {"PRC locale, language 3", {"1", "3", "0"}, {}, kLocaleChinesePrc, 1, 1, 0},
      {"PRC locale, file", {}, {"", "Traditional", ""}, kLocaleChinesePrc, 1, 1, 0},
  };
  for (const OptionsCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartFolder folder;
    if (!c.sinfo.empty()) folder.Write("Sinfo.txt", fixtures::MakeTextLines(c.sinfo));
    const StartOptions o = ReadMainStartOptions(c.params, c.locale, InstallFolderFiles());
    EXPECT_EQ(o.DisplayMode, c.display);
    EXPECT_EQ(o.LanguageMode, c.language);
    EXPECT_EQ(o.MemoryMode, c.memory);
  }
}

struct WindowCase {
  const char* what;
  Params params;
  std::vector<std::string> sinfo;
  uint8_t agreementLanguage;
  uint16_t announcement;  // display mode << 8 | language
};

// The two start windows read the first two values their own way.
TEST(StartValues, StartWindowsReadDisplayAndLanguage) {
  const WindowCase cases[] = {
      {"nothing", {}, {}, 2, 0x0102},
      {"file", {}, {"WindowScreen", "Simplified", "x"}, 1, 0x0201},
      {"file, other words", {}, {"Full", "Traditional"}, 2, 0x0102},
      {"numbers", {"2", "1", "whatever"}, {}, 1, 0x0201},
      {"language kept as given", {"1", "7", "0"}, {}, 7, 0x0107},
      {"first not a number", {"x", "1", "0"}, {}, 2, 0x0102},
      {"second not a number", {"2", "y", "0"}, {}, 2, 0x0102},
      {"out of a byte", {"300", "1", "0"}, {}, 2, 0x2C01},
      {"negative", {"1", "-1", "0"}, {}, 2, 0x01FF},
      {"two parameters: the file", {"2", "1"}, {"", "Simplified"}, 1, 0x0101},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartFolder folder;
    if (!c.sinfo.empty()) folder.Write("Sinfo.txt", fixtures::MakeTextLines(c.sinfo));
    EXPECT_EQ(AgreementLanguage(c.params, InstallFolderFiles()), c.agreementLanguage);
    EXPECT_EQ(AnnouncementStartValue(c.params, InstallFolderFiles()), c.announcement);
  }
}

}  // namespace
