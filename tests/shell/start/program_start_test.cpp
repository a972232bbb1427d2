#include <gtest/gtest.h>

#include "fixtures/start_writers.h"
#include "platform/autostart_store.h"
#include "platform/browser.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "platform/sha256.h"
#include "shell/start/agreement.h"
#include "shell/start/announcement.h"
#include "shell/start/program_start.h"
#include "tests/shell/start/start_test_files.h"

namespace {

using platform::AgreementAnswer;

// A start over a temporary folder holding a waiting update whose digest the
// settings name, so either answer swaps it in.
class ProgramStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("Main.exe", std::string("old"));
    folder_.Write("Mainupdate.exe", std::string("new"));
    folder_.Write("Sinfo.txt",
                  fixtures::MakeTextLines({"WindowScreen", "Traditional", "HalfMemory"}));
    folder_.Write("index1.html", std::string("<p>news</p>"));
    settings_.Set("update.enabled", "1");
    settings_.Set("update.sha256", platform::Sha256Hex("new", 3));
    store_.Add(platform::AutostartRoot::CurrentUser, "kavo", "C:\\kavo.exe");
    env_.Autostart = &store_;
    env_.Boxes = &boxes_;
    env_.Files = &files_;
    env_.Settings = &settings_;
    env_.Log = &log_;
    env_.LocaleId = 0x0404;
  }

  StartFolder folder_;
  FailingFiles files_;
  platform::Settings settings_;
  platform::MemoryAutostartStore store_;
  platform::RecordingMessageBox boxes_;
  platform::DebugLog log_;
  ProgramStartEnv env_;
};

TEST_F(ProgramStartTest, AgreeingUpdatesAndGoesOnWithTheOptions) {
  platform::PresetPrompt prompt(AgreementAnswer::Agree);
  const ProgramStart start = RunProgramStart({}, prompt, env_);
  EXPECT_TRUE(start.Continue);
  EXPECT_EQ(start.Options.DisplayMode, 2);
  EXPECT_EQ(start.Options.LanguageMode, 1);
  EXPECT_EQ(start.Options.MemoryMode, 1);
  EXPECT_EQ(folder_.Text("Main.exe"), "new");
  // The scan ran (and deleted the user's entry) before the questions.
  EXPECT_EQ(boxes_.Log.size(), 1u);
  EXPECT_TRUE(store_.Values(platform::AutostartRoot::CurrentUser).empty());
  ASSERT_EQ(prompt.Agreements.size(), 1u);
  EXPECT_EQ(prompt.Agreements[0].Text.rfind(TForm3::BuiltInText()[0], 0), 0u);
  ASSERT_EQ(prompt.Announcements.size(), 1u);
  EXPECT_EQ(prompt.Announcements[0].Title, "Game");
  EXPECT_EQ(prompt.Announcements[0].Text, platform::ResolvePath("index1.html").value());
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(ProgramStartTest, RefusingUpdatesThenEndsBeforeAnyWindow) {
  platform::PresetPrompt prompt(AgreementAnswer::DisAgree);
  const ProgramStart start = RunProgramStart({}, prompt, env_);
  EXPECT_FALSE(start.Continue);
  EXPECT_EQ(folder_.Text("Main.exe"), "new");
  EXPECT_TRUE(prompt.Announcements.empty());
}

TEST_F(ProgramStartTest, ClosingTheAgreementRunsNoUpdate) {
  platform::PresetPrompt prompt(AgreementAnswer::Closed);
  EXPECT_FALSE(RunProgramStart({}, prompt, env_).Continue);
  EXPECT_EQ(folder_.Text("Main.exe"), "old");
  for (const std::string& call : files_.Calls)
    EXPECT_EQ(call.rfind("read ", 0), 0u) << call;
}

TEST_F(ProgramStartTest, UnapprovedCandidateIsLeftAndLoggedOnce) {
  settings_.Set("update.sha256", platform::Sha256Hex("other", 5));
  platform::PresetPrompt prompt(AgreementAnswer::Agree);
  EXPECT_TRUE(RunProgramStart({}, prompt, env_).Continue);
  EXPECT_EQ(folder_.Text("Main.exe"), "old");
  EXPECT_TRUE(folder_.Has("Mainupdate.exe"));
  EXPECT_EQ(log_.Lines().size(), 1u);
}

// The scrambled agreement is read with the key byte of the settings.
TEST_F(ProgramStartTest, AgreementKeyComesFromTheSettings) {
  const uint8_t key = uint8_t(platform::Settings().GetInt("agreement.key"));
  folder_.Write("txt/Agree.dat", fixtures::MakeAgreementDat({"first", "second"}, key));
  platform::PresetPrompt prompt(AgreementAnswer::Agree);
  RunProgramStart({}, prompt, env_);
  ASSERT_EQ(prompt.Agreements.size(), 1u);
  EXPECT_EQ(prompt.Agreements[0].Text, "first\nsecond");

  settings_.Set("agreement.key", "0x01");
  RunProgramStart({}, prompt, env_);
  EXPECT_NE(prompt.Agreements[1].Text, "first\nsecond");
}

TEST_F(ProgramStartTest, AnnouncementPageFollowsTheLanguage) {
  const struct {
    std::vector<std::string> params;
    const char* page;
    const char* title;
    const char* play;
    bool stayOnTop;
  } cases[] = {
      {{"1", "1", "0"}, "index1s.html", "Game Online Launcher", " PLAY", true},
      {{"2", "2", "0"}, "index1.html", "Game", " PLAY ", false},
      {{"x", "1", "0"}, "index1.html", "Game", " PLAY ", true},
  };
  for (const auto& c : cases) {
    TForm4 form(files_, c.params);
    EXPECT_EQ(form.Page, c.page);
    EXPECT_EQ(form.Caption, c.title);
    EXPECT_EQ(form.Button1Caption, c.play);
    EXPECT_EQ(form.StayOnTop, c.stayOnTop);
    platform::PresetPrompt prompt(AgreementAnswer::Agree);
    EXPECT_EQ(form.ShowModal(prompt), modal::mrOk);
    // index1s.html is missing: no path to open.
    EXPECT_EQ(prompt.Announcements.at(0).Text.empty(), std::string(c.page) == "index1s.html");
  }
}

}  // namespace
