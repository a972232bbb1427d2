#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "platform/debug_log.h"
#include "platform/settings.h"
#include "platform/sha256.h"
#include "shell/start/self_update.h"
#include "tests/shell/start/start_test_files.h"

namespace {

using F = FailingFiles;

struct Injected {
  F::Op op;
  const char* name;
  int times;
};

struct SwapCase {
  const char* what;
  bool hasProgram;
  bool hasOldBackup;  // a backup left by an earlier run
  std::vector<Injected> failures;
  const char* program;  // content of Main.exe afterwards; "" when missing
  bool candidateLeft;
  bool backupLeft;
};

// The swap with failures injected at each of its ways back.
TEST(SelfUpdate, SwapSurvivesFailures) {
  const SwapCase cases[] = {
      {"plain swap", true, false, {}, "new", false, false},
      {"no program yet", false, false, {}, "new", false, false},
      {"backup by copy when the rename fails",
       true,
       false,
       {{F::kRename, "Main.exe", -1}},
       "new",
       false,
       false},
      {"old backup in the way", true, true, {}, "new", false, false},
      {"install by copy when its rename fails",
       true,
       false,
       {{F::kRename, "Mainupdate.exe", -1}},
       "new",
       false,
       false},
      {"install fails: the backup is renamed back",
       true,
       false,
       {{F::kRename, "Mainupdate.exe", -1}, {F::kWrite, "Main.exe", -1}},
       "old",
       true,
       false},
      {"every rename fails: the old program comes back from memory",
       true,
       false,
       {{F::kRename, "Main.exe", -1},
        {F::kRename, "Mainupdate.exe", -1},
        {F::kRename, "Main.tmp", -1},
        {F::kWrite, "Main.exe", 1}},
       "old",
       true,
       false},
      {"moved, then install and rename back fail: the backup is written back",
       true,
       false,
       {{F::kRename, "Mainupdate.exe", -1},
        {F::kWrite, "Main.exe", 1},
        {F::kRename, "Main.tmp", -1}},
       "old",
       true,
       false},
      {"nothing can be written back: the backup stays",
       true,
       false,
       {{F::kRename, "Mainupdate.exe", -1},
        {F::kWrite, "Main.exe", -1},
        {F::kRename, "Main.tmp", -1}},
       "",
       true,
       true},
      {"candidate unreadable",
       true,
       false,
       {{F::kRename, "Mainupdate.exe", -1}, {F::kRead, "Mainupdate.exe", -1}},
       "old",
       true,
       false},
  };
  for (const SwapCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartFolder folder;
    folder.Write("Mainupdate.exe", std::string("new"));
    if (c.hasProgram) folder.Write("Main.exe", std::string("old"));
    if (c.hasOldBackup) folder.Write("Main.tmp", std::string("older"));
    F files;
    for (const Injected& i : c.failures)
      files.Fail(i.op, i.name, i.times);
    SwapInUpdate(files, UpdateNames{});
    EXPECT_EQ(folder.Text("Main.exe"), c.program);
    EXPECT_EQ(folder.Has("Mainupdate.exe"), c.candidateLeft);
    EXPECT_EQ(folder.Has("Main.tmp"), c.backupLeft);
    if (c.backupLeft) {
      EXPECT_EQ(folder.Text("Main.tmp"), "old");
    }
  }
}

TEST(SelfUpdate, CopiedProgramsStayExecutable) {
  StartFolder folder;
  folder.Write("Mainupdate.exe", std::string("new"));
  folder.Write("Main.exe", std::string("old"));
  F files;
  files.Fail(F::kRename, "Main.exe");
  SwapInUpdate(files, UpdateNames{});
  ASSERT_EQ(folder.Text("Main.exe"), "new");
  // The copy path wrote the backup and the program.
  EXPECT_NE(std::find(files.Calls.begin(), files.Calls.end(), "write Main.tmp"), files.Calls.end());
  struct stat st {};
  ASSERT_EQ(::stat((folder.Path() + "/Main.exe").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IXUSR, 0u);
}

TEST(SelfUpdate, NoCandidateTouchesNothing) {
  StartFolder folder;
  folder.Write("Main.exe", std::string("old"));
  F files;
  SwapInUpdate(files, UpdateNames{});
  EXPECT_TRUE(files.Calls.empty());
  EXPECT_EQ(folder.Text("Main.exe"), "old");
}

TEST(SelfUpdate, GenericNames) {
  StartFolder folder;
  folder.Write("client.next", std::string("new"));
  folder.Write("client", std::string("old"));
  F files;
  SwapInUpdate(files, UpdateNames{"client.next", "client", "client.bak"});
  EXPECT_EQ(folder.Text("client"), "new");
  EXPECT_FALSE(folder.Has("client.next"));
  EXPECT_FALSE(folder.Has("client.bak"));
}

// Only a candidate whose digest the settings name is installed.
TEST(SelfUpdate, DigestGate) {
  const std::string newDigest = platform::Sha256Hex("new", 3);
  std::string upper = newDigest;
  for (char& ch : upper)
    ch = char(std::toupper(static_cast<unsigned char>(ch)));
  const struct {
    const char* what;
    const char* enabled;  // nullptr: the default
    std::string digest;
    bool candidate;
    UpdateOutcome outcome;
    size_t logLines;
  } cases[] = {
      {"off by default", nullptr, newDigest, true, UpdateOutcome::Disabled, 0},
      {"on, matching", "1", newDigest, true, UpdateOutcome::Swapped, 0},
      {"on, matching in capitals", "1", upper, true, UpdateOutcome::Swapped, 0},
      {"on, other digest", "1", platform::Sha256Hex("old", 3), true, UpdateOutcome::Refused, 1},
      {"on, no digest", "1", "", true, UpdateOutcome::Refused, 1},
      {"on, digest cut short", "1", newDigest.substr(0, 63), true, UpdateOutcome::Refused, 1},
      {"on, no candidate", "1", newDigest, false, UpdateOutcome::NoCandidate, 0},
      {"other value than 1", "yes", newDigest, true, UpdateOutcome::Disabled, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartFolder folder;
    folder.Write("Main.exe", std::string("old"));
    if (c.candidate) folder.Write("Mainupdate.exe", std::string("new"));
    platform::Settings settings;
    if (c.enabled) settings.Set("update.enabled", c.enabled);
    settings.Set("update.sha256", c.digest);
    platform::DebugLog log;
    F files;
    EXPECT_EQ(RunSelfUpdate(files, UpdatePolicy::FromSettings(settings), &log), c.outcome);
    EXPECT_EQ(log.Lines().size(), c.logLines);
    const bool swapped = c.outcome == UpdateOutcome::Swapped;
    EXPECT_EQ(folder.Text("Main.exe"), swapped ? "new" : "old");
    EXPECT_EQ(folder.Has("Mainupdate.exe"), c.candidate && !swapped);
    EXPECT_FALSE(folder.Has("Main.tmp"));
    if (!swapped) {
      // Nothing renamed, written or deleted.
      for (const std::string& call : files.Calls)
        EXPECT_EQ(call.rfind("read ", 0), 0u) << call;
    }
  }
}

}  // namespace
