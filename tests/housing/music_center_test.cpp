// The music centre window: the track list from the sound folder, paging,
// the row texts, and the selection sent (62/61) and kept in the
// per-character file, behind the busy flag and the 1.5 s gate.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/music_center.h"
#include "features/housing/utensil_object_click.h"
#include "platform/files.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using nettest::B;
using MusicBodies = std::vector<std::string>;

// Each test builds its own window, as the constructor already scans the sound folder. Time comes
// from the session's clock, so the gate is passed by advancing it, without waiting.
class MusicCenterTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher& h, net::Composer& c) { RegisterHouseNoticeMessages(h, c); }});
    // Entry 0 means that nothing plays, so the first choice of a test counts as a change.
    player_.HouseMusicEntry = 0;
  }
  void TearDown() override {
    // The windows are locals of the tests and already gone here, so the global is cleared before
    // the rest is taken down.
    MusicCenterForm = nullptr;
    net_.reset();
    HousePieceTest::TearDown();
  }
  // The content does not matter, only the name and the size: the scan leaves out short files.
  void Track(const std::string& name, size_t bytes) {
    Write("sound/" + name, fixtures::Bytes(bytes, 1));
  }
  std::string Stored() {
    std::vector<uint8_t> bytes;
    // A missing file gets its own text, so it cannot be mistaken for an empty one.
    if (!platform::ReadWholeFile("User\\77MC.Txt", bytes, 100)) return "<none>";
    return std::string(bytes.begin(), bytes.end());
  }
  // The next action passes the gate.
  void Later() { net_->Clock.Advance(1500); }
  std::optional<nettest::NetSession> net_;
};

TEST_F(MusicCenterTest, TheListHoldsThePresetsAndTheLongTracksOnly) {
  TMusicCenter centre;
  // Names starts with an empty entry for "nothing", so real entries count from 1 and Count() is
  // one less than the size.
  EXPECT_EQ(centre.Names, (std::vector<std::string>{"", "BGM0011", "BGM0047"}))
      << "no sound folder: the presets alone";
  struct Case {
    const char* file;
    size_t bytes;
  };
  // The size limit is strict: 35,000 bytes is left out, 35,001 is taken. The first four are long
  // enough but still skipped, and Notes.txt is no sound file. BGM0047.wav is listed although a
  // preset has that name.
  for (const Case c :
       {Case{"seb01.wav", 40'000}, Case{"Wavy.wav", 40'000}, Case{"bgm0011.WAV", 40'000},
        Case{"9911.wav", 40'000}, Case{"Short.wav", 35'000}, Case{"Long.wav", 35'001},
        Case{"BGM0047.wav", 50'000}, Case{"Notes.txt", 50'000}})
    Track(c.file, c.bytes);
  centre.ScanSoundFolder();
  EXPECT_EQ(centre.Names, (std::vector<std::string>{"", "BGM0011", "BGM0047", "BGM0047", "Long"}));
  EXPECT_EQ(centre.Count(), 4);
  EXPECT_EQ(centre.IndexOfName("bgm0047"), 2) << "the preset is found before the file";
  EXPECT_EQ(centre.IndexOfName("long"), 4);
  // An unknown name gives 0, the same as no track.
  EXPECT_EQ(centre.IndexOfName("Other"), 0);
}

TEST_F(MusicCenterTest, PagesAndRowTexts) {
  TMusicCenter centre;
  // Two presets plus entries 3 to 24 make 24.
  for (int32_t i = 3; i <= 24; ++i)
    centre.Names.push_back("T" + std::to_string(i));
  ASSERT_EQ(centre.Count(), 24);
  centre.PageDown();
  centre.PageDown();
  // The third step has no page to go to and leaves Page at 2.
  centre.PageDown();
  EXPECT_EQ(centre.Page, 2) << "24 entries: pages 0..2";
  centre.PageUp();
  EXPECT_EQ(centre.Page, 1);
  centre.Current = 23;
  centre.Show();
  EXPECT_EQ(centre.Page, 2) << "shown at the page of the current entry";
  // 40 is beyond the 24 entries, so the selection falls back to the first one and its page.
  centre.Current = 40;
  centre.SyncPage();
  EXPECT_EQ(centre.Current, 1);
  EXPECT_EQ(centre.Page, 0);

  centre.Names.push_back(std::string(20, 'a'));
  centre.Names.push_back(std::string(19, 'b'));
  // Starts at a value no row yields, so an offset left unset would show.
  int32_t offset = -1;
  EXPECT_EQ(centre.RowText(1, offset), "Preset music");
  // A row is 157 wide and a character 8. Twelve characters take 96, leaving 61, so the offset is
  // 30. Nineteen take 152 and give 2; twenty would take 160 and no longer fit.
  EXPECT_EQ(offset, (157 - 8 * 12) / 2);
  EXPECT_EQ(centre.RowText(2, offset), "Angel Wings");
  EXPECT_EQ(centre.RowText(25, offset), std::string(19, 'a'));
  EXPECT_EQ(offset, 0) << "too long: cut and put at the row's left edge";
  EXPECT_EQ(centre.RowText(26, offset), std::string(19, 'b'));
  EXPECT_EQ(offset, 2);
}

TEST_F(MusicCenterTest, AChoiceIsSentAndStoredOnceItChangesWhatPlays) {
  // Written before the window is built, so that its scan finds it and makes it entry 3, after the
  // two presets.
  Track("Rain.wav", 40'000);
  TMusicCenter centre;
  MusicCenterForm = &centre;  // the request names the window's entry
  centre.Current = 3;
  centre.PlayClick();
  // The entry goes out as four bytes, low byte first, followed by the name without its extension.
  EXPECT_EQ(net_->Sent(), (MusicBodies{B({62, 61, 3, 0, 0, 0, 'R', 'a', 'i', 'n'})}));
  EXPECT_EQ(Stored(), "3\r\n");
  EXPECT_EQ(player_.HouseMusicEntry, 3);
  EXPECT_EQ(centre.Busy, 1);
  net_->ClearSent();

  // Busy until the music reply: nothing goes out, however late.
  Later();
  centre.PrevClick();
  EXPECT_EQ(centre.Current, 3);
  centre.Busy = 0;
  // A quicker repeat after the reply is ignored too.
  centre.LastAction = GetTickCount();
  centre.PrevClick();
  EXPECT_EQ(centre.Current, 3);
  EXPECT_TRUE(net_->Sent().empty());

  Later();
  centre.StopClick();
  EXPECT_EQ(net_->Sent(), (MusicBodies{B({62, 61, 0, 0, 0, 0})})) << "stopped: no name";
  EXPECT_EQ(Stored(), "0\r\n");
  EXPECT_FALSE(centre.Playing());
  net_->ClearSent();
  centre.Busy = 0;
  Later();
  centre.StopClick();
  EXPECT_TRUE(net_->Sent().empty()) << "already stopped";

  // The same track under another entry, off a furniture floor, beyond the
  // list: nothing sent, nothing written.
  centre.Names.push_back("Rain");
  // Entry 3 is Rain, so entry 4 with the same name changes nothing. The second case fails on floor
  // kind 2, the third because the list ends at 4.
  player_.HouseMusicEntry = 3;
  for (const auto& [entry, floor] : {std::pair{4, 1}, std::pair{2, 2}, std::pair{9, 1}}) {
    // The gate is opened for each case, so it cannot be what stops the request.
    Later();
    centre.Current = entry;
    player_.FloorKind = uint8_t(floor);
    centre.PlayClick();
    EXPECT_TRUE(net_->Sent().empty()) << entry;
    EXPECT_EQ(Stored(), "0\r\n");
  }
  // Kind 6 counts as a furniture floor, as kind 1 does.
  player_.FloorKind = 6;
  Later();
  centre.Current = 1;
  // Moves from entry 1 to 2 and plays it at once. A preset is sent under its track name, not under
  // the title "Angel Wings" that its row shows.
  centre.NextClick();
  EXPECT_EQ(net_->Sent(),
            (MusicBodies{B({62, 61, 2, 0, 0, 0, 'B', 'G', 'M', '0', '0', '4', '7'})}));
  EXPECT_EQ(Stored(), "2\r\n");
}

TEST_F(MusicCenterTest, TheOwnersClickOpensTheWindow) {
  TMusicCenter window;
  MusicCenterForm = &window;
  TGdUtensil& piece = Place(5, 15, 39115, 400, 300);
  manage_.OwnerId = player_.Id;
  manage_.ClickDispatch(piece);
  EXPECT_TRUE(window.Visible);
  // Hidden again, so that the visitor's click below has to open it itself to fail the check.
  window.Hide();
  manage_.OwnerId = player_.Id + 1;
  manage_.ClickDispatch(piece);
  EXPECT_FALSE(window.Visible) << "a visitor's click opens nothing";
}

}  // namespace
}  // namespace housepiece
