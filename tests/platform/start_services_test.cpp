/*
 * Checks the services around program start: settings text, SHA-256 digests, autostart values, the
 * agreement and announcement prompts, and opening a local page. The prompt tests run on a scripted
 * message box and a recording browser: button presses go in as numbers, and the titles, texts,
 * buttons and opened paths are compared afterwards. Settings are followed from parsing to a save
 * and reload in a temporary folder.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <cstdio>

#include <fstream>

#include "fixtures/fixture_writers.h"
#include "platform/autostart_store.h"
#include "platform/browser.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "platform/sha256.h"

namespace {

TEST(Settings, LinesDefaultsAndIntegers) {
  platform::Settings s;
  // Defaults are present before anything is parsed or loaded; a key without one gives an empty
  // string.
  EXPECT_EQ(s.Get("update.enabled"), "0");
  EXPECT_EQ(s.Get("update.program"), "Main.exe");
  EXPECT_EQ(s.Get("no.such.key"), "");
  // Blanks around key and value are trimmed, the carriage return included. Lines with no equals
  // sign or no key are skipped, and only the first equals sign splits, so "ab=cd" stays whole.
  s.Parse(
      "# comment\r\n"
      "; another\n"
      "  update.enabled =  1  \r\n"
      "agreement.key=0x20\n"
      "no equals sign\n"
      " = no key\n"
      "update.sha256 = ab=cd\n"
      "agreement.key = 0x21\n");
  EXPECT_EQ(s.GetInt("update.enabled"), 1);
  EXPECT_EQ(s.GetInt("agreement.key"), 0x21);  // the later line wins
  EXPECT_EQ(s.Get("update.sha256"), "ab=cd");
  s.Set("agreement.key", "not a number");
  // Text that is not a number falls back to the key's default, taken here from fresh settings, and
  // not to the 0x21 parsed before.
  EXPECT_EQ(s.GetInt("agreement.key"), platform::Settings().GetInt("agreement.key"));
  EXPECT_EQ(s.GetInt("update.sha256"), 0);
}

TEST(Settings, IntegerForms) {
  // The table covers both ends of the 64-bit range: 9223372036854775808 is refused instead of
  // wrapping, while the same digits with a minus are INT64_MIN. The whole text must be a number,
  // so "12a", "1 2" and a bare "0x" fail.
  const struct {
    const char* text;
    bool ok;
    int64_t value;
  } cases[] = {
      {"0", true, 0},
      {"-7", true, -7},
      {"+7", true, 7},
      {"0x7f", true, 127},
      {"0XFF", true, 255},
      {"9223372036854775807", true, INT64_MAX},
      {"-9223372036854775808", true, INT64_MIN},
      {"9223372036854775808", false, 0},
      {"", false, 0},
      {"0x", false, 0},
      {"12a", false, 0},
      {"1 2", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int64_t v = 0;
    EXPECT_EQ(platform::ParseSettingInt(c.text, v), c.ok);
    // The output is compared only on success; what it holds after a refusal is left open.
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
}

TEST(Settings, SaveAndLoadThroughTheInstallation) {
  fixtures::TempDir dir;
  // Load and Save take no path but work under the install root, so it has to be set first.
  platform::SetInstallRoot(dir.Path());
  platform::Settings s;
  EXPECT_FALSE(s.Load());  // no file: the defaults stay
  s.Set("update.enabled", "1");
  s.Set("update.sha256", "00ff");
  ASSERT_TRUE(s.Save());
  platform::Settings t;
  ASSERT_TRUE(t.Load());
  EXPECT_EQ(t.Get("update.enabled"), "1");
  EXPECT_EQ(t.Get("update.sha256"), "00ff");
  // This key was not set by the test, so its default must come through the save and reload.
  EXPECT_EQ(t.Get("update.backup"), "Main.tmp");
}

TEST(Sha256, KnownDigestsAndComparison) {
  EXPECT_EQ(platform::Sha256Hex("abc", 3),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // A null pointer with length 0 gives the digest of the empty message.
  EXPECT_EQ(platform::Sha256Hex(nullptr, 0),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  const std::string d = platform::Sha256Hex("abc", 3);
  std::string upper = d;
  for (char& c : upper)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  // Letter case is ignored, but different lengths never match. Both sides must also be
  // hexadecimal: 64 times 'g' fails even against itself.
  EXPECT_TRUE(platform::SameSha256(d, upper));
  EXPECT_FALSE(platform::SameSha256(d, d.substr(1)));
  EXPECT_FALSE(platform::SameSha256(d, platform::Sha256Hex("abd", 3)));
  const std::string notHex(64, 'g');
  EXPECT_FALSE(platform::SameSha256(notHex, notHex));
}

TEST(AutostartStore, MemoryStoreAndTheEmptySystemStore) {
  platform::MemoryAutostartStore m;
  std::vector<std::string> names{"stale"};
  // The list is cleared even when the answer is false, so "stale" does not survive.
  EXPECT_FALSE(m.ListValueNames(platform::AutostartRoot::CurrentUser, names));
  EXPECT_TRUE(names.empty());
  m.Add(platform::AutostartRoot::CurrentUser, "b", "x");
  // The last argument false marks a value that is not text. Its name is still listed, but ReadText
  // gives nullopt, just as for a value that is absent.
  m.Add(platform::AutostartRoot::CurrentUser, "a", "\x01", false);
  ASSERT_TRUE(m.ListValueNames(platform::AutostartRoot::CurrentUser, names));
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a"}));  // stored order
  EXPECT_EQ(m.ReadText(platform::AutostartRoot::CurrentUser, "b"), "x");
  EXPECT_EQ(m.ReadText(platform::AutostartRoot::CurrentUser, "a"), std::nullopt);
  EXPECT_TRUE(m.DeleteValue(platform::AutostartRoot::CurrentUser, "b"));
  EXPECT_EQ(m.ReadText(platform::AutostartRoot::CurrentUser, "b"), std::nullopt);
  EXPECT_FALSE(m.ListValueNames(platform::AutostartRoot::LocalMachine, names));

  platform::AutostartStore& system = platform::SystemAutostartStore();
  EXPECT_FALSE(system.ListValueNames(platform::AutostartRoot::CurrentUser, names));
  EXPECT_FALSE(system.DeleteValue(platform::AutostartRoot::CurrentUser, "kavo"));
}

// Answers a script of buttons, then the last one again.
class ScriptedBox : public platform::MessageBoxService {
 public:
  explicit ScriptedBox(std::vector<int> answers) : answers_(std::move(answers)) {}
  int Show(const std::string& title, const std::string& text,
           const std::vector<std::string>& buttons) override {
    shown.push_back({title, text, buttons});
    // The index stops at the last answer, so {0, 0, 1} gives 0, 0, 1, 1 and so on. The script
    // needs at least one answer: with none, size() - 1 would wrap and there would be no element to
    // read.
    const int a = answers_[std::min(next_, answers_.size() - 1)];
    ++next_;
    return a;
  }
  std::vector<platform::RecordingMessageBox::Shown> shown;

 private:
  std::vector<int> answers_;
  size_t next_ = 0;
};

TEST(StartPrompt, AgreementButtonsMapToAnswers) {
  platform::RecordingBrowser browser;
  const struct {
    int pressed;
    platform::AgreementAnswer answer;
  } cases[] = {{0, platform::AgreementAnswer::Agree},
               {1, platform::AgreementAnswer::DisAgree},
               {-1, platform::AgreementAnswer::Closed}};
  // -1 stands for a box closed without a button. The label " OK" must reach the box with its
  // leading space.
  for (const auto& c : cases) {
    ScriptedBox box({c.pressed});
    platform::MessageBoxPrompt prompt(box, browser);
    EXPECT_EQ(prompt.AskAgreement("Game Licence", "text", " OK", "Cancel"), c.answer);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].Buttons, (std::vector<std::string>{" OK", "Cancel"}));
  }
}

TEST(StartPrompt, AnnouncementOpensThePageUntilPlay) {
  platform::RecordingBrowser browser;
  // The script presses "Open page" twice and then " PLAY ", which makes three boxes and two
  // openings.
  ScriptedBox box({0, 0, 1});
  platform::MessageBoxPrompt prompt(box, browser);
  prompt.ShowAnnouncement("Game", "index1.html", "/inst/index1.html", " PLAY ");
  EXPECT_EQ(box.shown.size(), 3u);
  EXPECT_EQ(box.shown[0].Buttons, (std::vector<std::string>{"Open page", " PLAY "}));
  EXPECT_EQ(browser.Opened, (std::vector<std::string>{"/inst/index1.html", "/inst/index1.html"}));

  // Without a page there is nothing to open; a box that keeps asking to open
  // the page is not asked forever.
  ScriptedBox noPage({0});
  platform::MessageBoxPrompt p2(noPage, browser);
  // An empty path removes the "Open page" button, so answer 0 now means " PLAY " and one box is
  // enough.
  p2.ShowAnnouncement("Game", "index1.html", "", " PLAY ");
  ASSERT_EQ(noPage.shown.size(), 1u);
  EXPECT_EQ(noPage.shown[0].Buttons, std::vector<std::string>{" PLAY "});
  ScriptedBox stuck({0});
  platform::RecordingBrowser b3;
  platform::MessageBoxPrompt p3(stuck, b3);
  p3.ShowAnnouncement("Game", "index1.html", "/inst/index1.html", " PLAY ");
  // The script repeats 0 without end, so it is the prompt's own limit of 100 openings that ends
  // the loop.
  EXPECT_EQ(b3.Opened.size(), 100u);
}

TEST(StartPrompt, TheAnnouncementBoxShowsThePagesText) {
  const struct {
    const char* html;
    const char* text;
  } cases[] = {
      {"<html><head><title>News</title><style>p{}</style></head><body>"
       "<h1>Server news</h1><p>New   map\n opened.</p><p>Fish &amp; chips<br>today</p>"
       "<!-- <p>hidden</p> --><script>var a = '<p>x</p>';</script></body></html>",
       "Server news\n\nNew map opened.\n\nFish & chips\ntoday"},
      {"plain words", "plain words"},
      {"<p>cut <b", "cut"},  // an open tag at the end ends the text
      {"<html></html>", ""},
  };
  // Title, style, script and comment contents give no text. Blocks are parted by an empty line and
  // <br> by a single line break, runs of blanks and line breaks fold into one space, and &amp; is
  // decoded.
  for (const auto& c : cases)
    EXPECT_EQ(platform::PageText(c.html), c.text) << c.html;
  // The second argument limits the length: of 30 letters ten are kept, and a line with "..." marks
  // the cut.
  EXPECT_EQ(platform::PageText(std::string(30, 'a') + "\n", 10), "aaaaaaaaaa\n...");

  const std::string path = ::testing::TempDir() + "announcement_page.html";
  {
    // The inner scope closes the stream, so the text is in the file before the prompt reads it.
    std::ofstream page(path, std::ios::binary);
    page << "<p>Welcome back!</p>";
  }
  platform::RecordingBrowser browser;
  ScriptedBox box({1});
  platform::MessageBoxPrompt prompt(box, browser);
  prompt.ShowAnnouncement("Game", "index1.html", path, " PLAY ");
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].Text, "Welcome back!");
  std::remove(path.c_str());
}

TEST(Browser, XdgOpenTakesThePathAsOneArgument) {
  const std::string tricky = "/inst/a b;$(rm -rf x)'.html";
  // The result is an argument list and not a shell line, so the blank, the quote and the $( ) stay
  // ordinary characters inside the second element.
  EXPECT_EQ(platform::XdgOpenArguments(tricky), (std::vector<std::string>{"xdg-open", tricky}));
  // Relative paths (or options in disguise) are refused before anything starts.
  EXPECT_FALSE(platform::XdgOpenBrowser().OpenLocalFile("-x.html"));
  EXPECT_FALSE(platform::XdgOpenBrowser().OpenLocalFile(""));
}

}  // namespace
