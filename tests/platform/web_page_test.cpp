// The one web page opener: https addresses only, always through the program
// runner that tests replace, as xdg-open with the address as one argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/browser.h"

namespace {

TEST(WebPage, OnlyHttpsAddressesReachTheRunnerAsOneArgument) {
  std::vector<std::vector<std::string>> started;
  ProgramStarter() = [&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  };
  const struct {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://market.example/list?a=1;b", true},
      {"https://", false},
      {"http://market.example", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
      {" https://market.example", false},
  };
  for (const auto& c : cases) {
    started.clear();
    EXPECT_EQ(OpenWebPage(c.url), c.opened) << c.url;
    if (c.opened) {
      EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
    } else {
      EXPECT_TRUE(started.empty()) << c.url;
    }
  }
  ProgramStarter() = nullptr;
  EXPECT_FALSE(OpenWebPage("https://market.example")) << "no runner opens nothing";
  ProgramStarter() = SpawnProgram;
}

}  // namespace
