/*
 * Checks the list of saved login names against a real file in a temporary install folder. Each
 * test loads or edits one list, and the saving tests compare the exact bytes written. The platform
 * layer keeps a directory cache, so it is forgotten whenever a file has just been written behind
 * its back or is about to be read back.
 */
#include "login/saved_accounts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "platform/files.h"

namespace {

class SavedAccounts : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
  }
  void TearDown() override { platform::SetInstallRoot("."); }
  std::string ReadBack() {
    platform::ForgetDirectoryCache();
    std::vector<uint8_t> data;
    if (!platform::ReadWholeFile(kLoginSaveFile, data)) return "<missing>";
    return std::string(data.begin(), data.end());
  }

  fixtures::TempDir dir_;
  TSavedAccounts list_;
};

TEST_F(SavedAccounts, MissingFileLeavesListEmpty) {
  EXPECT_FALSE(list_.Load());
  EXPECT_TRUE(list_.Names().empty());
}

TEST_F(SavedAccounts, LoadTakesAllLinesSkippingBlanksAndRepeats) {
  // The input mixes both line endings, a blank line and a last line without an ending. Seven names
  // come back, so loading does not apply the limit of five seen after saving.
  dir_.Write("USER/loginsave.DAT", std::string("Xy1\r\nXy2\n\nXy1\r\nXy3\nXy4\nXy5\nXy6\nXy7"));
  platform::ForgetDirectoryCache();
  ASSERT_TRUE(list_.Load());
  EXPECT_EQ(list_.Names(),
            (std::vector<std::string>{"Xy1", "Xy2", "Xy3", "Xy4", "Xy5", "Xy6", "Xy7"}));
}

TEST_F(SavedAccounts, SixLoginsKeepTheLastFiveAndARepeatIsNotAddedTwice) {
  // The second Xy2 changes neither count nor order; the sixth distinct name, Xy6, then costs the
  // oldest, Xy1.
  for (const char* name : {"Xy1", "Xy2", "Xy3", "Xy2", "Xy4", "Xy5", "Xy6"})
    list_.Add(name);
  ASSERT_TRUE(list_.Save());  // creates the user folder
  EXPECT_EQ(ReadBack(), "Xy2\r\nXy3\r\nXy4\r\nXy5\r\nXy6\r\n");
  const auto path = platform::ResolvePath(kLoginSaveFile);
  ASSERT_TRUE(path);
  const auto perms = std::filesystem::status(*path).permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  TSavedAccounts again;
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Names(), (std::vector<std::string>{"Xy2", "Xy3", "Xy4", "Xy5", "Xy6"}));
}

TEST_F(SavedAccounts, RemoveDropsOnlyAListedName) {
  list_.Add("Xy1");
  list_.Add("Xy2");
  list_.Add("");
  EXPECT_FALSE(list_.Remove("Xy9"));
  EXPECT_TRUE(list_.Remove("Xy1"));
  ASSERT_TRUE(list_.Save());
  EXPECT_EQ(ReadBack(), "Xy2\r\n");
}

}  // namespace
