#include "features/social/mail_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "fixtures/mail_writers.h"
#include "hud/chat_links.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "tests/support/timed_msg_box.h"

namespace {

namespace fs = std::filesystem;
using fixtures::MailLetter;

MailLetter Letter(int32_t id, double time, std::string text = "hello", uint8_t kind = 1) {
  MailLetter l;
  l.Kind = kind;
  l.SenderId = id;
  l.SenderName = "Ann";
  l.Text = std::move(text);
  l.Time = time;
  return l;
}

TMailLogRecord Record(int32_t id, double time, std::string text = "hello", uint8_t kind = 1) {
  const auto bytes = fixtures::MailRecordBytes(Letter(id, time, std::move(text), kind));
  return DecodeMailRecord(bytes.data());
}

class MailBoxTest : public ::testing::Test {
 protected:
  MailBoxTest() : saved_(platform::InstallRoot()) {
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    box.Reset();
  }
  ~MailBoxTest() override {
    platform::SetInstallRoot(saved_);
    platform::ForgetDirectoryCache();
  }
  void WriteMailFile(const std::string& folder, const std::vector<uint8_t>& bytes) {
    std::string real = folder;
    for (char& c : real)
      if (c == '\\') c = '/';
    fs::create_directories(fs::path(dir_.Path()) / real);
    std::ofstream(fs::path(dir_.Path()) / real / "MailData.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    platform::ForgetDirectoryCache();
  }
  fs::path RealFile(const std::string& folder) {
    std::string real = folder;
    for (char& c : real)
      if (c == '\\') c = '/';
    return fs::path(dir_.Path()) / real / "MailData.dat";
  }

  fixtures::TempDir dir_;
  std::string saved_;
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox timed{
      [this](const std::string& t, int32_t) { shown.push_back(t); }};
  TMailBox box;
  const std::string folder = "user\\Server7\\MailBoxMsgLog42";
};

TEST_F(MailBoxTest, RecordRoundTripsThroughItsBytes) {
  MailLetter l = Letter(123456, 45123.5, "line one\rline two", 2);
  l.ReadFlag = 1;
  const auto bytes = fixtures::MailRecordBytes(l);
  const TMailLogRecord r = DecodeMailRecord(bytes.data());
  EXPECT_EQ(r.Kind, 2);
  EXPECT_EQ(r.ReadFlag, 1);
  EXPECT_EQ(r.SenderId, 123456);
  EXPECT_EQ(r.SenderName, "Ann");
  EXPECT_EQ(r.Text, "line one\rline two");
  EXPECT_EQ(r.Time, 45123.5);
  const auto again = EncodeMailRecord(r);
  EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()), bytes);
}

TEST_F(MailBoxTest, OverlongLengthBytesAreClampedToTheirFields) {
  auto bytes = fixtures::MailRecordBytes(Letter(5, 1.0));
  bytes[6] = 255;   // name length
  bytes[24] = 255;  // text length
  const TMailLogRecord r = DecodeMailRecord(bytes.data());
  EXPECT_EQ(r.SenderName.size(), 17u);
  EXPECT_EQ(r.Text.size(), 152u);
}

TEST_F(MailBoxTest, StoresNewestFirstAndDropsDuplicates) {
  EXPECT_TRUE(box.StoreRecord(Record(5, 100)));
  EXPECT_TRUE(box.StoreRecord(Record(5, 300)));
  EXPECT_TRUE(box.StoreRecord(Record(5, 50)));
  EXPECT_TRUE(box.StoreRecord(Record(5, 300, "other")));     // same time: goes in front
  EXPECT_FALSE(box.StoreRecord(Record(5, 100)));             // duplicate
  EXPECT_TRUE(box.StoreRecord(Record(5, 100, "hello", 2)));  // differs only in kind
  ASSERT_EQ(box.MessageCount(), 5);
  EXPECT_EQ(box.At(1)->Text, "other");
  EXPECT_EQ(box.At(2)->Time, 300);
  EXPECT_EQ(box.At(5)->Time, 50);
  EXPECT_EQ(box.UnreadCount, 5);
  EXPECT_TRUE(box.Dirty);
}

TEST_F(MailBoxTest, SenderZeroIsRefusedAndGameMasterMailIsSystemMail) {
  EXPECT_FALSE(box.StoreRecord(Record(0, 100)));
  EXPECT_EQ(box.MessageCount(), 0);
  box.AddMessage(101, "Bob", "hi", 10, 1);
  ASSERT_EQ(box.MessageCount(), 1);
  EXPECT_EQ(box.At(1)->SenderId, 100);
  EXPECT_EQ(box.At(1)->Kind, 3);
  EXPECT_EQ(box.At(1)->SenderName, "GM\xA4\xA4\xA4\xDF");
  box.AddMessage(9, "x", "", 10, 1);  // empty text
  box.AddMessage(9, "x", "y", 0, 1);  // time 0
  EXPECT_EQ(box.MessageCount(), 1);
}

TEST_F(MailBoxTest, AddMessageCutsBig5WithoutALoneLeadByte) {
  std::string text(151, 'a');
  text += "\xA4\xA4";  // a two-byte character across the 152nd byte
  box.AddMessage(9, "", text, 10, 1);
  EXPECT_EQ(box.At(1)->Text, std::string(151, 'a'));
}

TEST_F(MailBoxTest, FullBoxDropsTheOldestAndSelectionMoves) {
  for (int i = 1; i <= 999; ++i)
    ASSERT_TRUE(box.StoreRecord(Record(5, 1000 + i)));
  box.SelectedPosition = 3;
  EXPECT_TRUE(box.StoreRecord(Record(5, 5000)));
  EXPECT_EQ(box.MessageCount(), 999);
  EXPECT_EQ(box.At(1)->Time, 5000);
  EXPECT_EQ(box.At(999)->Time, 1002);  // 1001, the oldest, went
  EXPECT_EQ(box.SelectedPosition, 4);
  EXPECT_EQ(box.UnreadCount, 999);
  EXPECT_TRUE(box.StoreRecord(Record(5, 1)));  // older than all: still stored last
  EXPECT_EQ(box.At(999)->Time, 1);
}

TEST_F(MailBoxTest, DeleteAndOpenKeepTheCountsAndPages) {
  EXPECT_FALSE(box.DeleteMessage(1, true));
  EXPECT_EQ(shown, std::vector<std::string>{"No mail letters"});
  for (int i = 1; i <= 11; ++i)
    box.StoreRecord(Record(5, i));
  box.CurrentPage = 2;
  EXPECT_TRUE(box.MarkOpened(11));
  EXPECT_EQ(box.UnreadCount, 10);
  EXPECT_EQ(box.At(11)->ReadFlag, 1);
  EXPECT_FALSE(box.DeleteMessage(12, true));
  shown.clear();
  EXPECT_TRUE(box.DeleteMessage(11, true));
  EXPECT_EQ(box.UnreadCount, 10);  // the read one went
  EXPECT_EQ(box.CurrentPage, 1);
  EXPECT_EQ(shown, std::vector<std::string>{"Message deleted"});
  EXPECT_TRUE(box.DeleteMessage(1, false));
  EXPECT_EQ(box.UnreadCount, 9);
}

TEST_F(MailBoxTest, UnreadMailAnswersTheChatBar) {
  box.StoreRecord(Record(5, 1));
  box.StoreRecord(Record(5, 2));
  EXPECT_EQ(box.UnreadCount, 2);
  box.MarkOpened(1);
  box.MarkOpened(1);  // opening twice counts once
  EXPECT_EQ(box.UnreadCount, 1);
  EXPECT_EQ(box.SelectedPosition, 1);
  EXPECT_FALSE(box.MarkOpened(3));
}

TEST_F(MailBoxTest, SaveAndLoadRoundTripInListOrder) {
  box.StoreRecord(Record(5, 10, "old"));
  box.StoreRecord(Record(6, 20, "new"));
  box.MarkOpened(2);
  ASSERT_TRUE(box.SaveMailData(folder));
  const auto expected = fixtures::MailDataFile({[] {
                                                  MailLetter l = Letter(6, 20, "new");
                                                  return l;
                                                }(),
                                                [] {
                                                  MailLetter l = Letter(5, 10, "old");
                                                  l.ReadFlag = 1;
                                                  return l;
                                                }()});
  std::vector<uint8_t> written;
  ASSERT_TRUE(platform::ReadWholeFile(folder + "\\MailData.dat", written));
  EXPECT_EQ(written, expected);
  TMailBox other;
  ASSERT_TRUE(other.LoadMailData(folder));
  ASSERT_EQ(other.MessageCount(), 2);
  EXPECT_EQ(other.At(1)->Text, "new");
  EXPECT_EQ(other.UnreadCount, 1);
}

TEST_F(MailBoxTest, CutRecordEndsTheReadAndKeepsTheRecordsBefore) {
  WriteMailFile(folder, fixtures::MailDataFile({Letter(5, 10, "a"), Letter(6, 20, "b")}, 100));
  ASSERT_TRUE(box.LoadMailData(folder));
  EXPECT_EQ(box.MessageCount(), 2);
}

TEST_F(MailBoxTest, MissingFileLeavesTheBoxEmpty) {
  EXPECT_TRUE(box.LoadMailData(folder));
  EXPECT_EQ(box.MessageCount(), 0);
}

TEST_F(MailBoxTest, SaveSkipsEmptyAndBadTimesAndAnEmptyBoxRemovesTheFile) {
  WriteMailFile(folder, fixtures::MailDataFile({Letter(5, 10)}));
  box.StoreRecord(Record(5, 1e300));  // no date can show it
  ASSERT_TRUE(box.SaveMailData(folder));
  EXPECT_EQ(fs::file_size(RealFile(folder)), 0u);
  box.Reset();
  ASSERT_TRUE(box.SaveMailData(folder));
  EXPECT_FALSE(fs::exists(RealFile(folder)));
}

TEST_F(MailBoxTest, FolderNamesUseNumbersOnly) {
  platform::ClientSettings().Set("social.file_id", "0");
  EXPECT_EQ(MailBoxFolder(31, false, 42), "user\\Server31\\MailBoxMsgLog42");
  EXPECT_EQ(MailBoxFolder(39, true, 42), "user\\Server30\\MailBoxMsgLog42");
  EXPECT_EQ(MailBoxFolder(5, false, 0xFFFFFFFFu), "user\\Server5\\MailBoxMsgLog-1");
  platform::ClientSettings().Set("social.file_id", "0x3B9E41D7");
}

TEST_F(MailBoxTest, DeletedCharacterLosesOnlyItsOwnFolder) {
  platform::ClientSettings().Set("social.file_id", "0");
  WriteMailFile("user\\Server3\\MailBoxMsgLog4500010", fixtures::MailDataFile({Letter(5, 10)}));
  WriteMailFile("user\\Server3\\MailBoxMsgLog10", fixtures::MailDataFile({Letter(5, 10)}));
  DeleteMailBoxOf(10, 3, 3, false);  // no such slot
  EXPECT_TRUE(fs::exists(RealFile("user\\Server3\\MailBoxMsgLog4500010")));
  DeleteMailBoxOf(10, 2, 3, false);
  EXPECT_FALSE(fs::exists(fs::path(dir_.Path()) / "user/Server3/MailBoxMsgLog4500010"));
  EXPECT_TRUE(fs::exists(RealFile("user\\Server3\\MailBoxMsgLog10")));
  platform::ClientSettings().Set("social.file_id", "0x3B9E41D7");
}

TEST_F(MailBoxTest, FriendMailReplyStoresAnUnreadLetter) {
  MailBox().Reset();
  // The dispatcher hands the body from the minor on.
  OnFriendMail(fixtures::FriendMailBody(101, 45000.25, "hi there").substr(1));
  ASSERT_EQ(MailBox().MessageCount(), 1);
  EXPECT_EQ(MailBox().At(1)->SenderId, 100);
  EXPECT_EQ(MailBox().At(1)->Text, "hi there");
  EXPECT_EQ(MailBox().UnreadCount, 1);
  OnFriendMail(std::string("\x01\x05\x00", 3));  // cut short: nothing stored
  EXPECT_EQ(MailBox().MessageCount(), 1);
  MailBox().Reset();
}

}  // namespace
