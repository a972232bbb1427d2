/*
 * Checks the web page window's layout and which addresses reach the program starter, which the
 * fixture swaps for a recorder so that no browser is launched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/forms/web_page_form.h"
#include "platform/browser.h"
#include "platform/settings.h"

namespace {

struct WebPageFormTest : ::testing::Test {
  std::vector<std::vector<std::string>> started;
  WebPageFormTest() {
    ProgramStarter() = [this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    };
  }
  ~WebPageFormTest() override {
    // The recorder holds this fixture's pointer, so it must be replaced before the fixture is
    // gone; clearing the settings keeps "market.url" from reaching later tests.
    ProgramStarter() = SpawnProgram;
    platform::ClientSettings().Clear();
  }
};

TEST_F(WebPageFormTest, TheBrowserAreaFollowsTheWindowsSize) {
  TForm2 form;
  EXPECT_EQ(form.Bounds, (TRect{0, 0, 800, 600}));
  // The last two numbers are the width less 15 and the height less 35: 800 gives 785, 600 gives
  // 565.
  EXPECT_EQ(form.WebBrowser1, (TRect{5, 5, 785, 565}));
  form.Resize(400, 300);
  EXPECT_EQ(form.WebBrowser1, (TRect{5, 5, 385, 265}));
}

TEST_F(WebPageFormTest, PagesOpenInTheUsersBrowserHttpsOnly) {
  TForm2 form;
  EXPECT_TRUE(form.ShowPage("Site", "https://example.org/a"));
  EXPECT_TRUE(form.Shown);
  EXPECT_EQ(form.Caption, "Site");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].back(), "https://example.org/a");
  for (const char* refused : {"http://example.org/", "", "file:///etc/passwd"}) {
    EXPECT_FALSE(form.ShowPage("", refused)) << refused;
    // Shown was true after the accepted page, so a refusal also resets it.
    EXPECT_FALSE(form.Shown);
  }
  EXPECT_EQ(started.size(), 1u);

  // The web shop opens the "market.url" page and leaves the window as it is.
  EXPECT_FALSE(form.ShowSaleNet());  // none set
  platform::ClientSettings().Set("market.url", "https://example.org/shop");
  EXPECT_TRUE(form.ShowSaleNet());
  // Still false from the refusals above, so a successful shop call has not set it.
  EXPECT_FALSE(form.Shown);
  EXPECT_EQ(started.back().back(), "https://example.org/shop");
}

}  // namespace
