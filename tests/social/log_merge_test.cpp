// The merge of the older per-kind message log folders into the mail box
// store: what is stored and in which order, and which files and folders go.
#include "features/social/log_merge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "features/social/blocked_list.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/social_blocked_writers.h"
#include "platform/files.h"

namespace {

constexpr uint32_t kChar = 321;
constexpr uint16_t kServer = 30;

class LogMerge : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    store_.MessageCount = [this] { return stored_.size(); };
    store_.Store = [this](const TMergedMessage& m) { stored_.push_back(m); };
  }
  // The real folder of a kind, '/' separated below the root.
  std::string Folder(uint8_t kind) const {
    std::string name = OldLogFolderName(kind, kServer, kChar);
    for (char& c : name)
      if (c == '\\') c = '/';
    return name;
  }
  void Put(uint8_t kind, const std::string& file, const std::string& bytes) {
    dir_.Write(Folder(kind) + "/" + file, fixtures::Bytes(bytes.begin(), bytes.end()));
    platform::ForgetDirectoryCache();
  }
  bool Exists(uint8_t kind, const std::string& file = "") const {
    return std::filesystem::exists(dir_.Path() + "/" + Folder(kind) +
                                   (file.empty() ? "" : "/" + file));
  }
  void Merge(uint8_t kind) { MergeOldLog(kind, kServer, kChar, store_); }

  fixtures::TempDir dir_;
  TLogMergeStore store_;
  std::vector<TMergedMessage> stored_;
};

TEST_F(LogMerge, UnreadFileDuplicatesOrderAndWhatStaysOnDisk) {
  using fixtures::OldFriendLogRecord;
  Put(1, "UnReadMsg.dat",
      OldFriendLogRecord(600001, "new", 45000.5) + OldFriendLogRecord(600002, "same", 45000.25));
  // Another case of the unread name holds read letters; its second record
  // repeats one of the first file.
  Put(1, "unreadmsg.dat",
      OldFriendLogRecord(600003, "old", 44000.0) + OldFriendLogRecord(600002, "same", 45000.25));
  Put(1, "notes.txt", "kept");
  Merge(1);
  ASSERT_EQ(stored_.size(), 3u);
  EXPECT_EQ(stored_[0].Text, "new");
  EXPECT_EQ(stored_[0].ReadFlag, 0);
  EXPECT_EQ(stored_[1].Text, "same");
  EXPECT_EQ(stored_[1].ReadFlag, 0);
  EXPECT_EQ(stored_[2].Text, "old");
  EXPECT_EQ(stored_[2].ReadFlag, 1);
  for (const auto& m : stored_)
    EXPECT_EQ(m.Kind, 1);
  EXPECT_FALSE(Exists(1, "UnReadMsg.dat"));
  EXPECT_FALSE(Exists(1, "unreadmsg.dat"));
  EXPECT_TRUE(Exists(1, "notes.txt"));

  stored_.clear();
  Merge(1);
  EXPECT_TRUE(stored_.empty());
}

TEST_F(LogMerge, HouseLettersEqualTimesAndSystemSenders) {
  using fixtures::OldHouseLogRecord;
  Put(3, "a.Dat",
      OldHouseLogRecord(600001, "Ann", "first", 45000.0) +
          OldHouseLogRecord(101, "", "from the centre", 45000.0) +
          OldHouseLogRecord(600001, "Ann", "first", 45000.0));
  Merge(3);
  ASSERT_EQ(stored_.size(), 2u);
  // Equal times: the later record comes first.
  EXPECT_EQ(stored_[0].Text, "from the centre");
  EXPECT_EQ(stored_[0].Kind, 3);
  EXPECT_EQ(stored_[1].Text, "first");
  EXPECT_EQ(stored_[1].Name, "Ann");
  EXPECT_EQ(stored_[1].Kind, 0);
  EXPECT_FALSE(Exists(3));  // the folder went with its last file
  // The resolver knows it is gone: the same folder can be made and written.
  const std::string folder = OldLogFolderName(3, kServer, kChar);
  EXPECT_FALSE(platform::DirExists(folder));
  EXPECT_TRUE(platform::CreateDir(folder));
  EXPECT_TRUE(platform::WriteFileAtomic(folder + "\\UnReadMsg.dat", "", 0));
  EXPECT_TRUE(Exists(3, "UnReadMsg.dat"));
}

TEST_F(LogMerge, RecordsPastTheCapKeepTheirFileForTheNextMerge) {
  std::string first, second;
  for (int i = 0; i < 600; ++i)
    first += fixtures::OldFriendLogRecord(600000 + i, "a", 40000.0 + i);
  for (int i = 0; i < 401; ++i)
    second += fixtures::OldFriendLogRecord(700000 + i, "b", 30000.0 + i);
  Put(2, "1.Dat", first);
  Put(2, "2.Dat", second);
  // A later file repeating the record the cap left out is not taken with it.
  Put(2, "3.Dat", second.substr(400 * 165));
  Merge(2);
  EXPECT_EQ(stored_.size(), 1000u);
  EXPECT_EQ(stored_.front().Kind, 2);
  EXPECT_FALSE(Exists(2, "1.Dat"));
  EXPECT_TRUE(Exists(2, "2.Dat"));
  EXPECT_TRUE(Exists(2, "3.Dat"));

  stored_.clear();
  Merge(2);
  EXPECT_EQ(stored_.size(), 401u);
  EXPECT_FALSE(Exists(2));
}

TEST_F(LogMerge, BadDatesCutTailsAndOverlongLengthsAreSurvived) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Put(1, "x.Dat",
      fixtures::OldFriendLogRecord(600001, "no date", nan) +
          fixtures::OldFriendLogRecord(600002, "far", 3e6) +
          fixtures::OldFriendLogRecord(600003, std::string(200, 'z'), 45000.0, 255) +
          std::string(100, '\x7f'));
  Merge(1);
  ASSERT_EQ(stored_.size(), 1u);
  EXPECT_EQ(stored_[0].Text, std::string(152, 'z'));
  EXPECT_FALSE(Exists(1));
}

TEST_F(LogMerge, OtherKindsAndMissingFoldersMergeNothing) {
  EXPECT_EQ(OldLogFolderName(0, kServer, kChar), "");
  EXPECT_EQ(OldLogFolderName(4, kServer, kChar), "");
  const int32_t k = int32_t(kChar ^ SocialFileIdConstant());
  EXPECT_EQ(OldLogFolderName(2, kServer, kChar), "user\\Server30\\MsgArmyLog" + std::to_string(k));
  Merge(0);
  Merge(1);
  EXPECT_TRUE(stored_.empty());
  // A file where a folder would be is left alone; an empty folder goes.
  dir_.Write(Folder(1), std::string("not a folder"));
  std::filesystem::create_directories(dir_.Path() + "/" + Folder(2));
  platform::ForgetDirectoryCache();
  Merge(1);
  Merge(2);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_.Path() + "/" + Folder(1)));
  EXPECT_FALSE(Exists(2));
  EXPECT_TRUE(stored_.empty());
}

TEST(MailTime, Formats) {
  struct Case {
    double t;
    const char* want;
  } cases[] = {
      {0.0, "1899/12/30 00:00:00"},
      {36526.5, "2000/01/01 12:00:00"},
      {-1.25, "1899/12/29 06:00:00"},
      {2958465.999, "9999/12/31 23:58:33"},
  };
  for (const Case& c : cases) {
    std::string out;
    ASSERT_TRUE(FormatMailTime(c.t, out)) << c.want;
    EXPECT_EQ(out, c.want);
  }
  std::string out;
  EXPECT_FALSE(FormatMailTime(std::nan(""), out));
  EXPECT_FALSE(FormatMailTime(2958466.0, out));
  EXPECT_FALSE(FormatMailTime(-693594.0, out));
}

}  // namespace
