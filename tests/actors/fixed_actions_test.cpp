/*
 * Checks a manager of fixed action texts against small files built in memory. One test writes such
 * a file below a temporary installation root, one leaves that root without a file, and one passes
 * bytes straight to LoadBytes. Texts are then looked up by part and key, with an empty string as
 * the answer where nothing was read.
 */
#include "actors/fixed_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/fixed_action_writers.h"
#include "fixtures/fixture_writers.h"
#include "platform/files.h"

namespace {

using fixtures::FixedActionRecord;
using fixtures::MakeFixedActionFile;

class FixedActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The install root outlives a test, so the old value is kept for TearDown. The directory cache
    // is dropped after each switch, since it could still answer for the former root.
    saved_ = platform::InstallRoot();
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
  }
  void TearDown() override {
    platform::SetInstallRoot(saved_);
    platform::ForgetDirectoryCache();
  }

  fixtures::TempDir dir_;
  std::string saved_;
};

TEST_F(FixedActionsTest, TheFileIsReadFromTheInstallationWithItsTextsTurnedRound) {
  fixtures::WriteFixedActionFile(dir_.Path(),
                                 MakeFixedActionFile({{7, "abc", "Sale over"}, {9, "x", ""}}));
  platform::ForgetDirectoryCache();
  const TFixedActionMgr texts;
  EXPECT_EQ(texts.Lookup(1, 7), "abc");  // stored as "cba"
  EXPECT_EQ(texts.ActionText(2, 7), "Sale over");
  EXPECT_EQ(texts.Lookup(3, 7), "");
  EXPECT_EQ(texts.Lookup(2, 9), "");  // an empty end text
  EXPECT_EQ(texts.Lookup(1, 8), "");
  EXPECT_EQ(texts.Lookup(1, 0), "");
}

TEST_F(FixedActionsTest, AMissingFileLeavesEveryTextEmpty) {
  const TFixedActionMgr texts;
  for (size_t i = 1; i <= TFixedActionMgr::kRecords; ++i)
    EXPECT_EQ(texts.Record(i).Key, 0);
  EXPECT_EQ(texts.Lookup(1, 7), "");
}

TEST_F(FixedActionsTest, CountsCutsAndDuplicateKeysKeepWhatWasRead) {
  std::vector<FixedActionRecord> many;
  for (uint16_t k = 1; k <= 25; ++k)
    many.push_back({k, "start" + std::to_string(k), "end" + std::to_string(k)});
  const fixtures::Bytes twentyFive = MakeFixedActionFile(many);
  const fixtures::Bytes pair = MakeFixedActionFile({{5, "first", "a"}, {5, "second", "b"}});
  // Counts 4 bytes of record count, then key 2, length 1, "first" 5, length 1, "a" 1, then key 2,
  // length 1 and 3 of the 6 bytes of "second": the cut falls after byte 20.
  const size_t cutInSecondText = 4 + (2 + 1 + 5 + 1 + 1) + 2 + 1 + 3;

  struct Case {
    const char* Name;
    fixtures::Bytes File;
    uint16_t Key;
    std::string Start;
  };
  const Case cases[] = {
      {"20 of 25 kept", twentyFive, 20, "start20"},
      {"record 21 dropped", twentyFive, 21, ""},
      {"count 0", MakeFixedActionFile({{5, "a", "b"}}, 0), 5, ""},
      {"count negative", MakeFixedActionFile({{5, "a", "b"}}, -3), 5, ""},
      {"count above the records", MakeFixedActionFile({{5, "a", "b"}}, 3), 5, "a"},
      {"the lower record wins", pair, 5, "first"},
      {"cut inside a text", fixtures::Truncated(pair, cutInSecondText), 5, "first"},
      {"cut inside the count", fixtures::Truncated(pair, 3), 5, ""},
  };
  for (const Case& c : cases) {
    // A new manager for each row keeps the texts of one file from answering for the next.
    TFixedActionMgr texts;
    texts.LoadBytes(c.File);
    EXPECT_EQ(texts.Lookup(1, c.Key), c.Start) << c.Name;
  }
}

}  // namespace
