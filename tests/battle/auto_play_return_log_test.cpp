// The automatic play's return log: the gate of five seconds, the cut to
// five lines, paging and deleting, the per-character file, the server's
// reason reply and the timed logout left to the frame.
#include "battle/ui/auto_play_return_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/return_log_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_small_auto_windows.h"
#include "gui/input/input_device.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace auto_play_return_log_cases {

using LogLines = std::vector<std::string>;

// Not 0, because a log that has not yet entered the world belongs to character 0 and the file
// tests must tell the two files apart.
constexpr int32_t kLogOwner = 4711;
// The stepped clock starts at noon of 2025-12-09.
constexpr const char* kLogNoon = "2025/12/9 12:00:00";

// Gives each test a fresh log on a stepped clock and a directory of its own. The form is owned by
// log_; the global AutoPlayReturnLog is a plain pointer to the same object, for code that is not
// handed the log.
class ReturnLogTest : public PicDbTest {
 protected:
  // The links are reset and the local player is set before the form is built, so its constructor
  // already finds both in place.
  void SetUp() override {
    PicDbTest::SetUp();
    ResetReturnLogLinks();
    player_.Id = kLogOwner;
    LocalPlayer = &player_;
    log_ = std::make_unique<TAutoPlayGoHomeSaveForm>();
    AutoPlayReturnLog = log_.get();
  }
  void TearDown() override {
    log_.reset();
    LocalPlayer = nullptr;
    // A test may leave a logout handler here that captures its own local variables by reference,
    // so the handler must not outlive the test.
    ResetReturnLogLinks();
    PicDbTest::TearDown();
  }
  // Adds the reasons one after the other, six seconds apart.
  void AddSpaced(std::initializer_list<uint8_t> reasons) {
    // The clock moves before the add, so even the first reason clears a gate closed just before
    // the call. The list ends up newest first: after {2, 3}, reason 3 is at index 0 and reason 2
    // at index 1.
    for (uint8_t r : reasons) {
      clock_.Advance(6000);
      log_->AddEntry(r);
    }
  }
  std::string FileText(int32_t id) {
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(ReturnLogFileName(id), bytes)) return "<none>";
    return std::string(bytes.begin(), bytes.end());
  }
  // Replays a world entry: the log is reset first and then filled from the file of the local
  // player, whose id it carries from then on. The directory cache is dropped because tests put
  // files on disk directly.
  void EnterWorld() {
    platform::ForgetDirectoryCache();
    log_->ResetForPlayer();
    log_->LoadFromFile();
  }

  TPlayer player_;
  std::unique_ptr<TAutoPlayGoHomeSaveForm> log_;
};

TEST_F(ReturnLogTest, OneEntryEveryFiveSecondsUntilTheWindowIsShown) {
  log_->AddEntry(5);
  ASSERT_EQ(log_->Entries, LogLines{std::string(kLogNoon) + " Overkilled, returning"});
  // 4999 ms after the first entry the gate is still closed. The further 2 ms make 5001, which
  // passes, so the dropped reason did not start the five seconds again.
  clock_.Advance(4999);
  log_->AddEntry(2);
  EXPECT_EQ(log_->Entries.size(), 1u) << "a second reason within five seconds is dropped";
  clock_.Advance(2);
  log_->AddEntry(9);
  ASSERT_EQ(log_->Entries.size(), 2u);
  EXPECT_EQ(log_->Entries[0], "2025/12/9 12:00:05") << "an unknown reason is the date alone";

  // The clock does not move between the last entry and the next one, so only Show can have opened
  // the gate.
  log_->Show();
  log_->AddEntry(3);
  ASSERT_EQ(log_->Entries.size(), 3u) << "showing the window opens the gate at once";
  EXPECT_EQ(log_->Entries[0], "2025/12/9 12:00:05 Partner died too much,  return to Saved");
  // CurrentEntry counts from 1, and showing the window puts it on the newest entry, index 0.
  EXPECT_EQ(log_->CurrentEntry, 1);
}

TEST_F(ReturnLogTest, NewEntriesPushOutTheFifthAndALongerFileKeepsItsLength) {
  // Newest first the six reasons would read 1, 5, 4, 3, 2, 1. The last is cut, so index 4 holds
  // reason 2.
  AddSpaced({1, 2, 3, 4, 5, 1});
  ASSERT_EQ(log_->Entries.size(), 5u);
  EXPECT_TRUE(log_->Entries[0].ends_with("No supplies, return to Saved"));
  EXPECT_TRUE(log_->Entries[4].ends_with("Player died too much, return to Saved"))
      << "the oldest (reason 1) went";

  fixtures::WriteReturnLogFile(dir_.Path(), kLogOwner, {"a", "b", "c", "d", "e", "f", "g"});
  EnterWorld();
  ASSERT_EQ(log_->Entries.size(), 7u);
  // An add to a full log removes one line and does not trim to five. The new line goes in front,
  // giving new, a, b, c, d, e, f, g; index 5 is then "e", and taking it out leaves seven.
  AddSpaced({4});
  EXPECT_EQ(log_->Entries.size(), 7u);
  EXPECT_TRUE(log_->Entries[0].ends_with("Time is up, returned to Saved"));
  EXPECT_EQ(log_->Entries[5], "f") << "the line at position 5 (\"e\") was removed";
  EXPECT_EQ(log_->Entries[6], "g");
}

// The table uses positions that count from 1, with 0 for a window never shown. A position outside
// the entries makes a delete leave both the list and the position alone.
TEST_F(ReturnLogTest, PagingWrapsAndDeletingStepsBack) {
  enum Op { Prev, Next, Delete };
  struct Case {
    const char* name;
    size_t entries;
    uint8_t current;
    Op op;
    uint8_t wantCurrent;
    size_t wantEntries;
  };
  const Case cases[] = {
      {"prev on the first goes to the last", 3, 1, Prev, 3, 3},
      {"prev steps back", 3, 3, Prev, 2, 3},
      {"prev on an empty log stays on 1", 0, 1, Prev, 1, 0},
      {"next steps on", 3, 1, Next, 2, 3},
      {"next on the last goes to the first", 3, 3, Next, 1, 3},
      {"next on an empty log stays on 1", 0, 1, Next, 1, 0},
      {"delete the first stays on 1", 3, 1, Delete, 1, 2},
      {"delete the last steps back", 3, 3, Delete, 2, 2},
      {"delete the second steps back to the first", 2, 2, Delete, 1, 1},
      {"delete the only entry", 1, 1, Delete, 1, 0},
      {"delete past the end does nothing", 2, 4, Delete, 4, 2},
      {"delete before the first show does nothing", 2, 0, Delete, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_->Entries.clear();
    for (size_t i = 0; i < c.entries; ++i)
      log_->Entries.push_back("line " + std::to_string(i + 1));
    log_->CurrentEntry = c.current;
    if (c.op == Prev) log_->PrevPage();
    if (c.op == Next) log_->NextPage();
    if (c.op == Delete) log_->DeleteEntry();
    EXPECT_EQ(log_->CurrentEntry, c.wantCurrent);
    EXPECT_EQ(log_->Entries.size(), c.wantEntries);
  }
  // The entry deleted is the one shown.
  log_->Entries = {"one", "two", "three"};
  // Position 2 is index 1, so "two" has to go and its neighbours stay in order.
  log_->CurrentEntry = 2;
  log_->DeleteEntry();
  EXPECT_EQ(log_->Entries, (LogLines{"one", "three"}));
}

TEST_F(ReturnLogTest, TheFileRoundTripsAndAnEmptyLogDeletesIt) {
  // Before any world entry the log belongs to character 0.
  log_->AddEntry(1);
  // LogOwnerId is still 0 here although LocalPlayer has an id, since only a world entry ties the
  // log to the player. Every line in the file ends in CR LF, the last one too.
  log_->SaveToFile();
  EXPECT_EQ(FileText(0), std::string(kLogNoon) + " No supplies, return to Saved\r\n");

  EnterWorld();
  EXPECT_EQ(log_->LogOwnerId, kLogOwner);
  EXPECT_TRUE(log_->Entries.empty()) << "no file for this character yet";
  AddSpaced({2, 3});
  // A copy, because the list is emptied before the reload; what comes back can then only be from
  // the file.
  const LogLines written = log_->Entries;
  log_->SaveToFile();
  EXPECT_EQ(FileText(kLogOwner), written[0] + "\r\n" + written[1] + "\r\n");
  log_->Entries.clear();
  EnterWorld();
  EXPECT_EQ(log_->Entries, written);

  log_->Entries.clear();
  log_->SaveToFile();
  EXPECT_EQ(FileText(kLogOwner), "<none>");
  EXPECT_FALSE(std::filesystem::exists(fixtures::ReturnLogPath(dir_.Path(), kLogOwner)));
}

TEST_F(ReturnLogTest, DamagedFilesReadLineByLine) {
  struct Case {
    const char* name;
    std::string bytes;
    LogLines want;
  };
  // A line end closes its line and opens no further one, so "\r\n" is one empty line and an empty
  // file is none. The NUL case gives its lengths explicitly because a plain C string would stop at
  // the NUL: seven bytes with CR LF, five without.
  const Case cases[] = {
      {"no end after the last line", "one\r\ntwo", {"one", "two"}},
      {"bare line feeds and returns", "one\ntwo\rthree\n", {"one", "two", "three"}},
      {"empty lines inside count", "one\r\n\r\nthree\r\n", {"one", "", "three"}},
      {"a NUL and Big5 bytes stay in the line",
       std::string("a\0b\xA4\x40\r\n", 7),
       {std::string("a\0b\xA4\x40", 5)}},
      {"only an end", "\r\n", {""}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(ReadReturnLog(data, c.bytes.size()), c.want);
  }
  // A file far larger than any log is left unread.
  dir_.Write("user/SaveAutoPlayMsg/" + std::to_string(kLogOwner) + ".txt",
             std::string(100 * 1024, 'x'));
  // The 102,400 bytes hold no line end, so reading them would give one huge entry; an empty list
  // shows the file was refused whole.
  EnterWorld();
  EXPECT_TRUE(log_->Entries.empty());
}

TEST_F(ReturnLogTest, AFolderThatCannotBeMadeFailsTheSave) {
  dir_.Write("user/SaveAutoPlayMsg", std::string("not a folder"));
  // A plain file now stands where the folder belongs, and the cache must not answer from before it
  // was written.
  platform::ForgetDirectoryCache();
  log_->AddEntry(1);
  // Caught by hand instead of with EXPECT_THROW so that the text can be compared as well;
  // ADD_FAILURE covers the case where nothing is thrown.
  try {
    log_->SaveToFile();
    ADD_FAILURE() << "the save did not fail";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Cannot create!");
  }
}

TEST_F(ReturnLogTest, TheReasonReplyAddsAnEntryAndAShortOneIsARangeError) {
  net::Dispatcher handlers;
  RegisterReturnLogMessages(handlers);
  const auto dispatch = [&](const std::string& body) {
    // The first byte of a body selects the handler and only the rest is passed on as its payload.
    handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  };
  EXPECT_THROW(dispatch(fixtures::ReturnReasonBody(0, true)), net::RangeError);
  EXPECT_TRUE(log_->Entries.empty());
  // The clock has not moved since the short reply, so that failure neither added a line nor closed
  // the gate.
  dispatch(fixtures::ReturnReasonBody(4));
  EXPECT_EQ(log_->Entries, LogLines{std::string(kLogNoon) + " Time is up, returned to Saved"});
}

TEST_F(ReturnLogTest, TheTimedLogoutIsLeftToTheFrame) {
  int logouts = 0;
  ReturnLogLinks().LogOutFromFrame = [&] { ++logouts; };
  AddSpaced({1});
  EXPECT_EQ(logouts, 0);
  // Only reason 6 asks for a logout; the log calls the link and leaves the logging out to whoever
  // installed it.
  AddSpaced({6});
  EXPECT_EQ(logouts, 1);
  EXPECT_TRUE(log_->Entries[0].ends_with("Time achieved, logging out"));
  // Inside the gate the reason is dropped, and so is its logout.
  log_->AddEntry(6);
  EXPECT_EQ(logouts, 1);
}

class ReturnLogDrawTest : public ReturnLogTest {
 protected:
  void SetUp() override {
    ReturnLogTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleSmallAutoWindowPictures(dir_.Path());
    fixtures::WriteSampleFonts(dir_.Path());
    // The pictures and fonts are written first and the cache dropped after them, so that the
    // lookups that follow see the new files.
    platform::ForgetDirectoryCache();
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
  }
  void TearDown() override {
    delete DrawFont;
    DrawFont = nullptr;
    // The glyph caches are static and outlive the deleted font, so they are emptied for the next
    // test.
    TDrawFont::ResetGlyphCaches();
    ReturnLogTest::TearDown();
  }
  std::vector<uint16_t> Shot() {
    // The frame is blanked and the mouse put in the same far corner for every shot, so two shots
    // differ only by what the window draws.
    std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
    TFq_HInputDevice device;
    device.InputMouseMove(0, 799, 599);
    log_->PaintTree(device);
    std::vector<uint16_t> crop;
    for (int32_t y = 0; y < TAutoPlayGoHomeSaveForm::kHeight; ++y)
      for (int32_t x = 0; x < TAutoPlayGoHomeSaveForm::kWidth; ++x)
        crop.push_back(Fb(log_->Left + x, log_->Top + y));
    return crop;
  }
};

TEST_F(ReturnLogDrawTest, TheWindowShowsTheCurrentEntryOrNoMessages) {
  log_->Show();
  const std::vector<uint16_t> empty = Shot();
  // Position 3 of two entries has no line to show, and the window must not fall back to the text
  // for an empty log.
  log_->CurrentEntry = 3;
  log_->Entries = {"x", "y"};
  const std::vector<uint16_t> outOfRange = Shot();
  log_->Entries.clear();
  log_->CurrentEntry = 1;
  EXPECT_NE(empty, outOfRange) << "\"No messages\" only for an empty log";

  AddSpaced({5, 3});
  // From position 1 this goes to 2, the older of the two entries, which is reason 5. CheckGolden
  // returns an empty string when the picture matches.
  log_->NextPage();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/battle/golden/return_log.png", Shot(),
                            TAutoPlayGoHomeSaveForm::kWidth, TAutoPlayGoHomeSaveForm::kHeight),
      "");
}

}  // namespace auto_play_return_log_cases
