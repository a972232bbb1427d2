// The city message log: the queue and its limit, reading notices into
// log.dat and paging it (also a log longer than this client writes), the
// cut at 101 records, repeats removed on opening, deleting, the unread
// notices kept across a return, the folder per server and character, and
// the deleted character's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "features/city/windows/town_msg_log.h"
#include "features/city/windows/town_record_form.h"
#include "features/social/mail_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "net/game_sockets.h"
#include "platform/files.h"
#include "platform/registration.h"
#include "platform/settings.h"
#include "tests/city/city_fixture.h"
#include "tests/support/pic_db_fixture.h"
#include "world/actor_set.h"

namespace {

namespace fs = std::filesystem;

// Drives the city message log window against real files in a temporary directory and checks both
// the window's state and the records left on disk. The fixture builds a city, then the window, and
// publishes the window through its global; tests queue notices with AddMessage, page with ShowNext
// and ShowPrevious, and close with Hide. A queued notice reaches log.dat when the window moves
// past it or closes, so many checks depend on which notice is on display at that moment. Helpers
// write record files directly and read them back through the same decoder the window's code
// offers.
constexpr uint32_t kCharId = 123;
constexpr uint32_t kKey = 0x1000;

class TownRecordTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // The folder name mixes this setting into the character id, so it is fixed here to let
    // Folder() work out the same name.
    platform::ClientSettings().Set("social.file_id", std::to_string(kKey));
    // The server number is a global shared with other tests; the old value is kept so that
    // TearDown can put it back.
    savedServer_ = ChosenServerNumber;
    ChosenServerNumber = 47;
    city_ = std::make_unique<citytest::CityFixture>();
    city_->player_.Id = kCharId;
    form_ = std::make_unique<TTownRecordForm>();
    TownRecordForm = form_.get();
  }
  void TearDown() override {
    // The window goes before the city it was built on, the reverse of SetUp.
    form_.reset();
    city_.reset();
    // Drops the ServerGrouped hook that the server group test installs, so later tests see
    // ungrouped servers again.
    MailLinks() = {};
    ChosenServerNumber = savedServer_;
    platform::ClientSettings().Set("social.file_id", "0x3B9E41D7");
    PicDbTest::TearDown();
  }

  TTownRecordForm& Log() { return *form_; }
  // Turns a game path with backslashes into a host path under the test directory, so
  // "user\\Server47" becomes "user/Server47" below dir_.
  std::string Real(const std::string& game) {
    std::string p = game;
    for (char& c : p)
      if (c == '\\') c = '/';
    return dir_.Path() + "/" + p;
  }
  // The folder of server 47, character 123.
  std::string Folder() {
    // 123 ^ 0x1000 is 4219, so the folder is TownMsgLog4219.
    return Real("user\\Server47\\TownMsgLog" + std::to_string(kCharId ^ kKey));
  }
  static std::string Text(int i) { return "notice " + std::to_string(i); }
  // A file of records written the way the client writes them, with junk
  // after each text's length.
  void WriteRecords(const std::string& file, int count, int first = 0) {
    // Record i holds the text of notice first + i and the time 46000 + i. Both matter, because two
    // records are the same message only when time and text agree.
    std::string bytes;
    for (int i = 0; i < count; ++i) {
      TTownMsgRecord r = TTownMsgRecord::Make(Text(first + i), 46000 + i);
      // Overwrites the whole text field and then puts the text back without touching Length. A
      // reader that ignores the length would show the '#' bytes.
      r.Text.fill('#');
      const std::string t = Text(first + i);
      std::copy(t.begin(), t.end(), r.Text.begin());
      r.Encode(bytes);
    }
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    // The file was made through the standard library, not the platform layer, so cached directory
    // listings are dropped before the window looks for it.
    platform::ForgetDirectoryCache();
  }
  std::vector<TTownMsgRecord> ReadRecords(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // The inner parentheses keep this from being parsed as a function declaration. A missing file
    // gives an empty string, so nothing is read from it.
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    return DecodeTownMsgs(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::vector<std::string> Texts(const std::vector<TTownMsgRecord>& records) {
    std::vector<std::string> out;
    for (const TTownMsgRecord& r : records)
      out.emplace_back(r.View());
    return out;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const auto& s : city_->Shown)
      out.push_back(s.Text);
    return out;
  }

  // The members are declared city first, window second, so even implicit destruction would take
  // the window down first.
  uint16_t savedServer_ = 0;
  std::unique_ptr<citytest::CityFixture> city_;
  std::unique_ptr<TTownRecordForm> form_;
};

TEST(TownMsgRecords, RecordsRoundTripAndCompareByTimeAndSignificantText) {
  TTownMsgRecord a = TTownMsgRecord::Make(std::string(130, 'x'), 46000.25);
  EXPECT_EQ(a.Length, 100) << "cut to 100 bytes";
  std::string bytes;
  a.Encode(bytes);
  // One length byte, 100 text bytes and an 8-byte time make 109.
  ASSERT_EQ(bytes.size(), 109u);
  EXPECT_EQ(uint8_t(bytes[0]), 100);
  // The time as a little-endian double at offset 101.
  EXPECT_EQ(uint8_t(bytes[108]), 0x40);
  bytes += std::string(50, 'z');  // a trailing partial record
  const auto back = DecodeTownMsgs(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  // 109 + 50 = 159 bytes hold one whole record; the 50 left over are dropped rather than decoded.
  ASSERT_EQ(back.size(), 1u);
  EXPECT_TRUE(back[0].SameMessage(a));

  TTownMsgRecord b = TTownMsgRecord::Make("abc", 1.0), c = b;
  // "abc" has length 3, so index 5 lies outside the compared part.
  c.Text[5] = 'q';  // past the length: not significant
  EXPECT_TRUE(b.SameMessage(c));
  EXPECT_FALSE(b.SameMessage(TTownMsgRecord::Make("abc", 2.0)));
  EXPECT_FALSE(b.SameMessage(TTownMsgRecord::Make("abd", 1.0)));

  // A length byte beyond the text is held to it.
  std::string odd(109, '\0');
  // Without the limit, a length of 200 would let a view of the text run past its 100-byte field.
  odd[0] = char(200);
  EXPECT_EQ(TTownMsgRecord::Decode(reinterpret_cast<const uint8_t*>(odd.data())).Length, 100);
}

TEST(TownMsgRecords, LinesAreThirtyBytesAndMidnightShowsTheDate) {
  // 100 bytes split into 30, 30, 30 and 10.
  const std::vector<std::string> lines = TownRecordLines(std::string(100, 'a'));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].size(), 30u);
  EXPECT_EQ(lines[3].size(), 10u);
  // The whole part of the time counts days and the fraction is the time of day: .5 is noon, while
  // .0 prints the date alone.
  EXPECT_EQ(TownRecordTime(46000.0), "2025/12/09");
  EXPECT_EQ(TownRecordTime(46000.5), "2025/12/09 12:00:00");
}

TEST_F(TownRecordTest, TheQueueHoldsAThousandNotices) {
  for (int i = 0; i < 1000; ++i)
    Log().AddMessage(Text(i), i);
  Log().AddMessage("one more", 0);
  // The 1001st notice is refused, not swapped for an older one. The single text shown below also
  // proves that the first thousand raised no warning.
  EXPECT_EQ(Log().QueuedCount(), 1000);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Max messages"});
  EXPECT_EQ(city_->Shown.back().Ms, 2000);
}

TEST_F(TownRecordTest, ReadNoticesGoToTheLogOfTheCharactersFolder) {
  Log().AddMessage(Text(1), 1);
  Log().AddMessage(Text(2), 2);
  Log().OpenFromBuilding();
  EXPECT_TRUE(Log().Visible);
  EXPECT_FALSE(Log().EnterButton->Visible);
  EXPECT_EQ(Log().MessageText, Text(1));
  EXPECT_TRUE(Log().NextButton->Visible);
  Log().ShowNext();
  EXPECT_EQ(Log().MessageText, Text(2));
  EXPECT_FALSE(Log().NextButton->Visible);
  EXPECT_TRUE(Log().PrevButton->Visible);
  // Notice 2 is still on display here, so just the one that was left behind has been logged.
  EXPECT_EQ(Texts(ReadRecords(Folder() + "/log.dat")), std::vector<std::string>{Text(1)});
  // A notice that arrives while the window is open moves it on.
  Log().AddMessage(Text(3), 3);
  // Moving on to notice 3 logs notice 2, and Hide then logs notice 3, which gives the three
  // records checked next.
  EXPECT_EQ(Log().MessageText, Text(3));
  Log().Hide();
  EXPECT_EQ(Texts(ReadRecords(Folder() + "/log.dat")),
            (std::vector<std::string>{Text(1), Text(2), Text(3)}));
  EXPECT_TRUE(Log().Holder.empty());

  // Back through the log, oldest first at position 1.
  Log().Show();
  EXPECT_EQ(Log().Holder, "") << "nothing queued: nothing on display yet";
  // With nothing on display, the first step back lands on the newest record; two more steps reach
  // position 1.
  Log().ShowPrevious();
  EXPECT_EQ(Log().MessageText, Text(3));
  Log().ShowPrevious();
  Log().ShowPrevious();
  EXPECT_EQ(Log().Position, 1);
  EXPECT_EQ(Log().MessageText, Text(1));
  EXPECT_FALSE(Log().PrevButton->Visible);
}

TEST_F(TownRecordTest, TheEnterButtonTakesTheCitysOwnEntryChecks) {
  THumManage actors;
  actors.SceneReady = 1;
  HumManage = &actors;
  Log().Show();
  Log().SetEnterVisible(true);
  Log().EnterButton->Press();
  // Cleared before the assertions, since a failed ASSERT returns at once and would leave the
  // global pointing at a dead local.
  HumManage = nullptr;
  // Standing in the city already: the city refuses before any question.
  ASSERT_EQ(city_->Shown.size(), 1u);
  EXPECT_EQ(city_->Shown[0].Text, "Already in City");
  EXPECT_TRUE(city_->Sent().empty());
}

TEST_F(TownRecordTest, ALogOfThreeHundredRecordsPagesToItsEnd) {
  WriteRecords(Folder() + "/log.dat", 300);
  Log().Show();
  // Opening does not shorten a long log. 300 also exceeds what a single byte can count.
  EXPECT_EQ(Log().LogCount(), 300);
  Log().ShowPrevious();
  EXPECT_EQ(Log().Position, 300);
  // Positions start at 1 and the notice numbers at 0, so position 300 shows notice 299.
  EXPECT_EQ(Log().MessageText, Text(299));
  for (int i = 0; i < 299; ++i)
    Log().ShowPrevious();
  EXPECT_EQ(Log().Position, 1);
  EXPECT_EQ(Log().MessageText, Text(0));
  for (int i = 0; i < 299; ++i)
    Log().ShowNext();
  EXPECT_EQ(Log().Position, 300);
  EXPECT_EQ(Log().MessageText, Text(299));
  EXPECT_FALSE(Log().NextButton->Visible);
}

TEST_F(TownRecordTest, TheHundredAndSecondAppendCutsTheOldestQuarter) {
  WriteRecords(Folder() + "/log.dat", 100);
  Log().AppendLog(TTownMsgRecord::Make("a", 1));
  // 101 records are still allowed; the cut comes with the next append.
  EXPECT_EQ(ReadRecords(Folder() + "/log.dat").size(), 101u);
  Log().AppendLog(TTownMsgRecord::Make("b", 2));
  const auto records = ReadRecords(Folder() + "/log.dat");
  // 102 records less a quarter, rounded down to 25, leave 77: notices 25 to 99, then "a" and "b".
  ASSERT_EQ(records.size(), 77u);
  EXPECT_EQ(std::string(records[0].View()), Text(25));
  EXPECT_EQ(std::string(records.back().View()), "b");
}

TEST_F(TownRecordTest, RepeatsGoWhenTheLogIsOpened) {
  WriteRecords(Folder() + "/log.dat", 3);
  std::string bytes;
  // The time 46001 equals the one WriteRecords gave notice 1 (46000 + 1). With another time this
  // would count as a different message and stay.
  TTownMsgRecord::Make(Text(1), 46001).Encode(bytes);  // notice 1 again
  std::ofstream(Folder() + "/log.dat", std::ios::binary | std::ios::app) << bytes;
  Log().Show();
  // The file itself is rewritten, and the earlier copy is the one kept: keeping the later one
  // would give the order 0, 2, 1.
  EXPECT_EQ(Texts(ReadRecords(Folder() + "/log.dat")),
            (std::vector<std::string>{Text(0), Text(1), Text(2)}));
}

TEST_F(TownRecordTest, DeletingTheOnlyRecordClosesTheWindow) {
  WriteRecords(Folder() + "/log.dat", 1);
  Log().Show();
  // Opening with an empty queue displays nothing, so a record must be paged to before it can be
  // deleted.
  Log().ShowPrevious();
  ASSERT_EQ(Log().Position, 1);
  Log().DeleteCurrent();
  EXPECT_FALSE(Log().Visible);
  EXPECT_EQ(Shown(), std::vector<std::string>{"No messages left"});
  EXPECT_EQ(city_->Shown.back().Ms, 5000);
  EXPECT_FALSE(fs::exists(Folder() + "/log.dat")) << "an emptied log is removed";
}

TEST_F(TownRecordTest, ADeletedQueuedNoticeIsNotLogged) {
  Log().AddMessage(Text(1), 1);
  Log().AddMessage(Text(2), 2);
  Log().Show();
  Log().DeleteCurrent();
  // Deleting brings up the next queued notice, which Hide then logs as usual; notice 1 never
  // reaches the file.
  EXPECT_EQ(Log().MessageText, Text(2));
  Log().Hide();
  EXPECT_EQ(Texts(ReadRecords(Folder() + "/log.dat")), std::vector<std::string>{Text(2)});
}

TEST_F(TownRecordTest, ReadAllLogsTheQueueAndShowsTheLast) {
  for (int i = 0; i < 3; ++i)
    Log().AddMessage(Text(i), i);
  Log().Show();
  Log().ReadAll();
  EXPECT_EQ(Log().QueuedCount(), 0);
  EXPECT_EQ(Log().MessageText, Text(2));
  // The one on display when Read all was pressed was not logged; the last one
  // is logged again on closing, and the next opening removes that repeat.
  Log().Hide();
  Log().Show();
  // Notice 0 was on display and is gone. The log went from 1, 2 to 1, 2, 2 on Hide, and back to 1,
  // 2 on opening.
  EXPECT_EQ(Texts(Log().Log), (std::vector<std::string>{Text(1), Text(2)}));
}

TEST_F(TownRecordTest, UnreadNoticesOutliveTheReturnAndBothFoldersAreMade) {
  // Guards the premise: no folder exists yet, so SaveUnread has to create every level of the path.
  ASSERT_FALSE(fs::exists(Real("user")));
  Log().AddMessage(Text(1), 1);
  Log().AddMessage(Text(2), 2);
  Log().SaveUnread();
  Log().Reset();
  // Reset empties the queue in memory but leaves the saved file alone, as the next check shows.
  EXPECT_EQ(Log().QueuedCount(), 0);
  EXPECT_EQ(ReadRecords(Folder() + "/UnReadMsg.dat").size(), 2u);

  Log().AddMessage(Text(1), 1);  // already queued: skipped
  Log().LoadUnread();
  EXPECT_EQ(Log().QueuedCount(), 2);
  EXPECT_EQ(std::string(Log().Queue[1].View()), Text(2));
  // Loading also rewrites the file with just the notices it took in, so the skipped repeat is gone
  // from it.
  EXPECT_EQ(Texts(ReadRecords(Folder() + "/UnReadMsg.dat")), std::vector<std::string>{Text(2)});

  // An empty queue leaves no file.
  Log().Reset();
  Log().SaveUnread();
  EXPECT_FALSE(fs::exists(Folder() + "/UnReadMsg.dat"));
}

// The entry's rows, then the window reset the entry runs after them: the
// unread notices survive both.
class TownRecordSteps final : public registration::StepRegistry {
 public:
  void Register(std::string_view Key, registration::Action Run) override {
    Steps[std::string(Key)] = std::move(Run);
  }
  std::map<std::string, registration::Action> Steps;
};

TEST_F(TownRecordTest, TheWindowResetAfterTheEntryKeepsTheUnreadNotices) {
  Log().AddMessage(Text(1), 1);
  Log().SaveUnread();
  TownRecordSteps entry, windows;
  RegisterTownRecordWorldEntry(entry, windows);
  // The reset has to come before the load, or it would clear the notices just read. at() throws on
  // an unknown key, so a renamed step fails the test.
  for (const char* step : {"TownRecordReset", "TownRecordUnread"})
    entry.Steps.at(step)();
  windows.Steps.at("TownRecordCounts")();
  ASSERT_EQ(Log().QueuedCount(), 1);
  EXPECT_EQ(std::string(Log().Queue[0].View()), Text(1));
}

TEST_F(TownRecordTest, AFailedAppendSaysSoAndTheHandlerGoesOn) {
  // A file where the server folder should be.
  fs::create_directories(Real("user"));
  // A plain file named Server47 blocks the creation of the folder with that name, so the append
  // made by ShowNext fails.
  std::ofstream(Real("user/Server47")) << "x";
  platform::ForgetDirectoryCache();
  Log().AddMessage(Text(1), 1);
  Log().AddMessage(Text(2), 2);
  Log().Show();
  Log().ShowNext();
  // The failure is reported once and does not hold the window on notice 1.
  EXPECT_EQ(Log().MessageText, Text(2));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Can't save file"});
  EXPECT_EQ(city_->Shown.back().Ms, 1000);
}

TEST_F(TownRecordTest, AServerGroupUsesTheFolderOfItsTens) {
  // Server 47 in a group uses the folder of 40, its number rounded down to the ten.
  MailLinks().ServerGrouped = [] { return true; };
  Log().AddMessage(Text(1), 1);
  Log().SaveUnread();
  EXPECT_TRUE(fs::exists(Real("user\\Server40\\TownMsgLog" + std::to_string(kCharId ^ kKey)) +
                         "/UnReadMsg.dat"));
}

TEST_F(TownRecordTest, ADeletedCharactersFolderLosesOnlyItsDatFiles) {
  struct Case {
    uint8_t slot;
    uint32_t id;  // whose folder the slot names
    bool removed;
  };
  const uint32_t account = 900;
  // Slot 1 names the account id 900 and slot 2 names 4500900. Slot 3 names no folder, so the one
  // made for the account must survive.
  for (const Case& c :
       {Case{1, account, true}, Case{2, account + 4500000, true}, Case{3, account, false}}) {
    const std::string folder =
        Real("user\\Server47\\TownMsgLog" + std::to_string(int32_t(c.id ^ kKey)));
    WriteRecords(folder + "/log.dat", 2);
    WriteRecords(folder + "/UnReadMsg.dat", 1);
    // A queued notice makes the window's reset visible: the queue empties when the folder is
    // removed and stays when it is not.
    Log().AddMessage("queued", 1);
    Log().DeleteLogFolder(account, c.slot);
    EXPECT_EQ(!fs::exists(folder), c.removed) << int(c.slot);
    EXPECT_EQ(Log().QueuedCount() == 0, c.removed) << "the window is reset too";
    // Slot 3 leaves its folder and queue behind, and the part below reuses the account's folder,
    // so both are cleared by hand.
    fs::remove_all(folder);
    Log().Reset();
  }
  // Another file or a folder inside stays, and so does the folder.
  const std::string folder = Real("user\\Server47\\TownMsgLog" + std::to_string(account ^ kKey));
  WriteRecords(folder + "/log.dat", 1);
  std::ofstream(folder + "/keep.txt") << "x";
  // The name ends in .dat but it is a directory, so matching on the name alone would be wrong.
  fs::create_directories(folder + "/inner.dat");
  platform::ForgetDirectoryCache();
  Log().DeleteLogFolder(account, 1);
  EXPECT_FALSE(fs::exists(folder + "/log.dat"));
  EXPECT_TRUE(fs::exists(folder + "/keep.txt"));
  EXPECT_TRUE(fs::is_directory(folder + "/inner.dat"));
}

}  // namespace
