/*
 * Checks the mail box from the bytes of one letter up to the saved file and the friend mail reply.
 * Fixture letters are written as bytes and decoded into records, so most store tests pass through
 * the decoder first. The box lists letters newest first by positions counted from 1, while each
 * letter stays in a numbered slot; reading, deleting and the selection go by position. A slow
 * model of the store runs beside the real one to prove that both order and slots match. Files are
 * written below a temporary install root, and the directory cache must be forgotten whenever the
 * root or the files change behind the platform layer.
 */
#include "features/social/mail_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Goes through the bytes, so the record has what a file could hold, with the name and text limits
// already applied.
TMailLogRecord Record(int32_t id, double time, std::string text = "hello", uint8_t kind = 1) {
  const auto bytes = fixtures::MailRecordBytes(Letter(id, time, std::move(text), kind));
  return DecodeMailRecord(bytes.data());
}

class MailBoxTest : public ::testing::Test {
 protected:
  // The old root is saved before the body replaces it. The cache may still know folders of that
  // root, so it is dropped too.
  MailBoxTest() : saved_(platform::InstallRoot()) {
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    box.Reset();
  }
  ~MailBoxTest() override {
    // Runs before the members are destroyed, so the root no longer points at the temporary folder
    // when that goes.
    platform::SetInstallRoot(saved_);
    platform::ForgetDirectoryCache();
  }
  // Writes directly to disk, with '/' in place of the client's '\\'. The platform layer doesn't
  // see this, hence the cache is forgotten at the end.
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
  // Comparing all the bytes also covers those that no field check above looks at.
  EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()), bytes);
}

TEST_F(MailBoxTest, OverlongLengthBytesAreClampedToTheirFields) {
  auto bytes = fixtures::MailRecordBytes(Letter(5, 1.0));
  // The name starts behind its length byte at 7 and ends before the text length at 24, which gives
  // 17 bytes. A length of 255 must not read on into the text.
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
  // The times now run 300 "other", 300, 100, 50: a letter goes behind the newer ones but before
  // those of its own time.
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
  // Sender 101 becomes 100, and the given name and kind 1 are replaced as well.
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
  // The text is 153 bytes long. Cutting at 152 would leave the first half of the character, so
  // that byte goes too and 151 remain.
  text += "\xA4\xA4";  // a two-byte character across the 152nd byte
  box.AddMessage(9, "", text, 10, 1);
  EXPECT_EQ(box.At(1)->Text, std::string(151, 'a'));
}

TEST_F(MailBoxTest, FullBoxDropsTheOldestAndSelectionMoves) {
  for (int i = 1; i <= 999; ++i)
    ASSERT_TRUE(box.StoreRecord(Record(5, 1000 + i)));
  // The selection is a position, so it must move to 4 when a letter arrives in front, to stay on
  // the same letter.
  box.SelectedPosition = 3;
  EXPECT_TRUE(box.StoreRecord(Record(5, 5000)));
  EXPECT_EQ(box.MessageCount(), 999);
  EXPECT_EQ(box.At(1)->Time, 5000);
  EXPECT_EQ(box.At(999)->Time, 1002);  // 1001, the oldest, went
  EXPECT_EQ(box.SelectedPosition, 4);
  // An unread letter went and an unread one came, so the count holds.
  EXPECT_EQ(box.UnreadCount, 999);
  // Room is made before the letter is placed: 1002 is dropped first, and the new letter takes
  // position 999 although it is older than the one dropped.
  EXPECT_TRUE(box.StoreRecord(Record(5, 1)));  // older than all: still stored last
  EXPECT_EQ(box.At(999)->Time, 1);
}

// The store as first written, scanning every letter: duplicates by SameLetter,
// the place behind the last newer letter, the lowest free slot. The box must
// keep the very same list and slots.
struct PlainBox {
  // One more than kMailSlots, because slot numbers start at 1 and index 0 stays unused.
  std::vector<TMailLogRecord> Slots = std::vector<TMailLogRecord>(kMailSlots + 1);
  std::vector<int32_t> Positions;
  // The read flag is not compared, so a letter already opened still counts as a duplicate. A NaN
  // time equals nothing, not even itself, so such letters are never duplicates; 0.0 and -0.0 are
  // equal.
  static bool Same(const TMailLogRecord& a, const TMailLogRecord& b) {
    return a.Time == b.Time && a.SenderId == b.SenderId && a.Kind == b.Kind && a.Text == b.Text &&
           a.SenderName == b.SenderName;
  }
  bool Store(TMailLogRecord r) {
    int32_t insert = 1;
    for (size_t p = 0; p < Positions.size(); ++p) {
      const TMailLogRecord& old = Slots[size_t(Positions[p])];
      if (Same(old, r)) return false;
      // Index p is position p + 1, so the place behind it is p + 2. With times 300, 100, 50 and a
      // new 100, only p = 0 is newer and the letter goes to 2. The loop doesn't stop at the first
      // older letter, because NaN times can leave the list unsorted.
      if (old.Time > r.Time) insert = int32_t(p) + 2;
    }
    // The list holds at most kMailSlots - 1 letters. After the last one is deleted, a place behind
    // it would lie past the end, so it is pulled back by one.
    if (Positions.size() + 1 >= size_t(kMailSlots)) {
      Delete(int32_t(Positions.size()));
      insert = std::min(insert, int32_t(Positions.size()) + 1);
    }
    int32_t slot = 1;
    // Sender 0 marks a free slot, which is why Delete puts a blank record back and why letters
    // must have another sender. The deletion above makes sure that a free slot is found.
    while (Slots[size_t(slot)].SenderId != 0)
      ++slot;
    Slots[size_t(slot)] = std::move(r);
    Positions.insert(Positions.begin() + (insert - 1), slot);
    return true;
  }
  void Delete(int32_t position) {
    Slots[size_t(Positions[size_t(position - 1)])] = TMailLogRecord{};
    Positions.erase(Positions.begin() + (position - 1));
  }
};

// Runs the same random stores and deletions on both boxes and compares results and counts after
// each step. Slots are compared as well as order, so the real store must also reuse the lowest
// free slot.
TEST_F(MailBoxTest, KeyedStoreKeepsTheListAndSlotsOfTheScanningStore) {
  // A fixed seed, so a failing step comes back on the next run.
  uint32_t seed = 777;
  const auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after a few steps, so they are dropped.
    return (seed >> 8) % n;
  };
  PlainBox plain;
  const double kTimes[] = {0.0, -0.0, 1.5, 2.0, 2.0, 7.25, -3.0, std::nan(""), 1e300};
  for (int32_t step = 0; step < 4000; ++step) {
    if (next(10) == 0 && box.MessageCount() > 0) {
      const int32_t position = 1 + int32_t(next(uint32_t(box.MessageCount())));
      ASSERT_TRUE(box.DeleteMessage(position, false));
      plain.Delete(position);
    } else {
      // Few senders, texts and times, so that duplicates and ties come often;
      // NaN times only now and then, as in a damaged file.
      double time = next(50) == 0 ? kTimes[7] : kTimes[next(7)] + double(next(300));
      // In a quarter of the steps a bare table value is used, so both zeros, NaN and 1e300 turn up
      // and exact ties become likely.
      if (next(4) == 0) time = kTimes[next(9)];
      TMailLogRecord r =
          Record(5 + int32_t(next(3)), time, "t" + std::to_string(next(4)), uint8_t(1 + next(2)));
      ASSERT_EQ(box.StoreRecord(r), plain.Store(r)) << "step " << step;
    }
    ASSERT_EQ(box.MessageCount(), int32_t(plain.Positions.size())) << "step " << step;
    // The full comparison walks the whole list, so it is done only every 97 steps.
    if (step % 97 != 0) continue;
    for (int32_t p = 1; p <= box.MessageCount(); ++p) {
      ASSERT_EQ(box.SlotAt(p), plain.Positions[size_t(p - 1)]) << "step " << step << " at " << p;
      // A letter with a NaN time never equals its own copy; for those the matching slot has to do.
      ASSERT_TRUE(PlainBox::Same(*box.At(p), plain.Slots[size_t(box.SlotAt(p))]) ||
                  std::isnan(box.At(p)->Time));
    }
  }
  // A full box of distinct letters, then one more: the oldest goes.
  box.Reset();
  plain = PlainBox{};
  for (int32_t i = 0; i < 1200; ++i) {
    // 7919 and 1500 share no factor, so the 1200 times all differ and come in mixed order. From
    // the thousandth letter on, each store first drops the oldest.
    const TMailLogRecord r = Record(9, double((i * 7919) % 1500), "x");
    ASSERT_EQ(box.StoreRecord(r), plain.Store(r)) << i;
  }
  for (int32_t p = 1; p <= box.MessageCount(); ++p)
    ASSERT_EQ(box.SlotAt(p), plain.Positions[size_t(p - 1)]) << p;
}

TEST_F(MailBoxTest, DeleteAndOpenKeepTheCountsAndPages) {
  EXPECT_FALSE(box.DeleteMessage(1, true));
  EXPECT_EQ(shown, std::vector<std::string>{"No mail letters"});
  for (int i = 1; i <= 11; ++i)
    box.StoreRecord(Record(5, i));
  // Eleven letters need a second page. Deleting one leaves ten, which fit on one, so the page must
  // fall back to 1.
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
  // This one was unread, so the count drops, unlike for the opened letter above.
  EXPECT_EQ(box.UnreadCount, 9);
}

TEST_F(MailBoxTest, UnreadMailAnswersTheChatBar) {
  box.StoreRecord(Record(5, 1));
  box.StoreRecord(Record(5, 2));
  EXPECT_EQ(box.UnreadCount, 2);
  box.MarkOpened(1);
  box.MarkOpened(1);  // opening twice counts once
  EXPECT_EQ(box.UnreadCount, 1);
  // Opening a letter also selects it.
  EXPECT_EQ(box.SelectedPosition, 1);
  EXPECT_FALSE(box.MarkOpened(3));
}

TEST_F(MailBoxTest, SaveAndLoadRoundTripInListOrder) {
  box.StoreRecord(Record(5, 10, "old"));
  box.StoreRecord(Record(6, 20, "new"));
  // Position 2 is the older letter, so the flag is expected on the second record of the file.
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
  // The unread count is worked out from the loaded flags: one of the two letters was opened.
  EXPECT_EQ(other.UnreadCount, 1);
}

TEST_F(MailBoxTest, CutRecordEndsTheReadAndKeepsTheRecordsBefore) {
  WriteMailFile(folder, fixtures::MailDataFile({Letter(5, 10, "a"), Letter(6, 20, "b")}, 100));
  // A cut end is no failure: the load returns true and both whole letters are there.
  ASSERT_TRUE(box.LoadMailData(folder));
  EXPECT_EQ(box.MessageCount(), 2);
}

TEST_F(MailBoxTest, MissingFileLeavesTheBoxEmpty) {
  // A missing file also counts as a successful load.
  EXPECT_TRUE(box.LoadMailData(folder));
  EXPECT_EQ(box.MessageCount(), 0);
}

TEST_F(MailBoxTest, SaveSkipsEmptyAndBadTimesAndAnEmptyBoxRemovesTheFile) {
  WriteMailFile(folder, fixtures::MailDataFile({Letter(5, 10)}));
  box.StoreRecord(Record(5, 1e300));  // no date can show it
  ASSERT_TRUE(box.SaveMailData(folder));
  // The box still holds a letter, so the file is written, but with no record in it. Only a box
  // without letters removes the file.
  EXPECT_EQ(fs::file_size(RealFile(folder)), 0u);
  box.Reset();
  ASSERT_TRUE(box.SaveMailData(folder));
  EXPECT_FALSE(fs::exists(RealFile(folder)));
}

TEST_F(MailBoxTest, FolderNamesUseNumbersOnly) {
  // With 0 here the character id shows up unchanged in the folder name, which keeps the expected
  // names readable.
  platform::ClientSettings().Set("social.file_id", "0");
  EXPECT_EQ(MailBoxFolder(31, false, 42), "user\\Server31\\MailBoxMsgLog42");
  EXPECT_EQ(MailBoxFolder(39, true, 42), "user\\Server30\\MailBoxMsgLog42");
  // The id is printed as a signed number, so the highest unsigned value gives -1.
  EXPECT_EQ(MailBoxFolder(5, false, 0xFFFFFFFFu), "user\\Server5\\MailBoxMsgLog-1");
  // The settings are shared and the fixture doesn't restore them, so the test sets this value
  // itself at the end.
  platform::ClientSettings().Set("social.file_id", "0x3B9E41D7");
}

TEST_F(MailBoxTest, DeletedCharacterLosesOnlyItsOwnFolder) {
  platform::ClientSettings().Set("social.file_id", "0");
  WriteMailFile("user\\Server3\\MailBoxMsgLog4500010", fixtures::MailDataFile({Letter(5, 10)}));
  WriteMailFile("user\\Server3\\MailBoxMsgLog10", fixtures::MailDataFile({Letter(5, 10)}));
  // Slot 3 matches no character, so nothing may be deleted. Slot 2 below removes the folder ending
  // in 4500010 and must leave the one ending in plain 10.
  DeleteMailBoxOf(10, 3, 3, false);  // no such slot
  EXPECT_TRUE(fs::exists(RealFile("user\\Server3\\MailBoxMsgLog4500010")));
  DeleteMailBoxOf(10, 2, 3, false);
  EXPECT_FALSE(fs::exists(fs::path(dir_.Path()) / "user/Server3/MailBoxMsgLog4500010"));
  EXPECT_TRUE(fs::exists(RealFile("user\\Server3\\MailBoxMsgLog10")));
  platform::ClientSettings().Set("social.file_id", "0x3B9E41D7");
}

TEST_F(MailBoxTest, FriendMailReplyStoresAnUnreadLetter) {
  // The reply stores into the shared box, not the fixture's, so it is emptied before and after the
  // test.
  MailBox().Reset();
  // The dispatcher hands the body from the minor on.
  OnFriendMail(fixtures::FriendMailBody(101, 45000.25, "hi there").substr(1));
  ASSERT_EQ(MailBox().MessageCount(), 1);
  // Sent as 101 and stored as 100, so the reply follows the same sender rule as AddMessage.
  EXPECT_EQ(MailBox().At(1)->SenderId, 100);
  EXPECT_EQ(MailBox().At(1)->Text, "hi there");
  EXPECT_EQ(MailBox().UnreadCount, 1);
  // The length is given because the text holds a zero byte, where a plain literal would end.
  OnFriendMail(std::string("\x01\x05\x00", 3));  // cut short: nothing stored
  EXPECT_EQ(MailBox().MessageCount(), 1);
  MailBox().Reset();
}

}  // namespace
