// The piano: the keyboard's hit test with its black keys and edges, the
// letter keys held and released, the mouse only while seated, the seat
// check on either side, and another player's notes (23/161).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/housing/piano_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sound_writers.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using nettest::B;
using Bodies = std::vector<std::string>;

// Puts the window at (100, 50), away from the screen's corner, so that a hit test which forgot to
// subtract Left and Top would fail. Show comes last, once the global points at the placed form.
class PianoTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{RegisterPianoMessages});
    piano_.emplace();
    PianoWindow = &*piano_;
    piano_->Left = 100;
    piano_->Top = 50;
    piano_->Show();
  }
  void TearDown() override {
    PianoWindow = nullptr;
    piano_.reset();
    net_.reset();
    HousePieceTest::TearDown();
  }
  // The note a press at the window's (x, y) plays; 0: none.
  int Press(int x, int y) {
    // Cleared first, so that what is sent belongs to this press alone: one 62/57 request with the
    // note, or none when CurrentNote is 0.
    net_->ClearSent();
    piano_->HitKey(100 + x, 50 + y);
    const Bodies sent = net_->Sent();
    EXPECT_EQ(sent.size(), piano_->CurrentNote ? 1u : 0u) << x << "," << y;
    if (!sent.empty()) {
      EXPECT_EQ(sent[0], B({62, 57, piano_->CurrentNote}));
    }
    return piano_->CurrentNote;
  }
  std::optional<nettest::NetSession> net_;
  std::optional<TPianoForm> piano_;
};

TEST_F(PianoTest, WhiteKeysFollowEachOtherAndBlackKeysPlayNothing) {
  struct Case {
    int x, y, note;
  };
  // The edges fit seven white keys of 43 pixels from x 8 to 308 (8 + 7 x 43 = 309, the first
  // miss). Note 1 ends at 50 and note 7 at 308. Down the window, y 3 and y 194 miss while 193
  // still plays.
  const Case cases[] = {
      {50, 150, 1},  {51, 150, 2}, {308, 150, 7},
      {309, 150, 0}, {7, 150, 0},  {40, 100, 0},  // a black key
      {40, 119, 1},                               // below the black keys: the white one
      {277, 118, 0},                              // the last black key's right end
      {20, 3, 0},    {20, 194, 0}, {20, 193, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Press(c.x, c.y), c.note) << c.x << "," << c.y;
  // The last case left note 1 behind, so this also shows that a miss resets CurrentNote.
  piano_->HitKey(90, 100);  // left of the window
  EXPECT_EQ(piano_->CurrentNote, 0);
}

TEST_F(PianoTest, AHeldLetterPlaysOnceAndTheMouseOnlyWhileSeated) {
  // The first letter locks the keyboard until KeyReleased: neither its own repeat nor 'S' gets
  // through. 'Q' has no note and takes no lock, so 'J' right after it still plays 7.
  piano_->PlayKey('A');
  piano_->PlayKey('A');
  piano_->PlayKey('S');
  EXPECT_EQ(net_->Sent(), (Bodies{B({62, 57, 1})}));
  piano_->KeyReleased();
  piano_->PlayKey('Q');
  piano_->PlayKey('J');
  EXPECT_EQ(net_->Sent(), (Bodies{B({62, 57, 1}), B({62, 57, 7})}));
  piano_->KeyReleased();
  net_->ClearSent();

  // The mouse gives screen coordinates. Window x 60 lies on the second key (51 to 93), so the note
  // is 2 once PianoPlaying is set.
  piano_->LeftButtonDown({}, 100 + 60, 50 + 150);
  EXPECT_TRUE(net_->Sent().empty()) << "not seated at the piano";
  player_.PianoPlaying = 1;
  piano_->LeftButtonDown({}, 100 + 60, 50 + 150);
  EXPECT_EQ(net_->Sent(), (Bodies{B({62, 57, 2})}));
  piano_->PlayKey('D');
  EXPECT_EQ(net_->Sent().size(), 1u) << "the held button keeps the keyboard still";
  // The button is let go before StopPlaying, which hides the window and leaves no key marked as
  // held.
  piano_->LeftButtonUp({}, 100 + 60, 50 + 150);
  piano_->StopPlaying();
  EXPECT_FALSE(piano_->Visible);
  EXPECT_EQ(piano_->KeyDown, 0);
}

TEST_F(PianoTest, TheSeatCheckTestsTheNearSideOrTheFarOne) {
  // Floor 1 gets its kind and its rectangle before any piece is placed on its grid.
  player_.HomeLayout->FloorKinds[1] = 7;
  player_.HomeLayout->SetFloorRect(1, FloorAreaRect(7));
  player_.HomeLayout->SetItemTable(items_.get());
  // One cell along x, two along y: the far column is x 31, the near x 29.
  Place(1, 1, kTable, 400, 300, 0, 0, 30, 30);
  EXPECT_TRUE(TPianoForm::SeatsFree(kTable, 1, 2, 3));
  EXPECT_TRUE(TPianoForm::SeatsFree(kTable, 1, 0, 0));
  Place(2, 2, kWardrobe, 400, 300, 0, 0, 31, 31);
  // Writes number 2 into the grid cells under the wardrobe. At (31, 31) it blocks the far column
  // alone, so the near side stays free.
  player_.HomeLayout->MarkFootprint(*player_.HomeLayout->RecordAt(2), 2, 1);
  EXPECT_TRUE(TPianoForm::SeatsFree(kTable, 1, 2, 3));
  EXPECT_FALSE(TPianoForm::SeatsFree(kTable, 1, 2, 0)) << "other side arguments: the far side";
  // At (29, 30) this one takes a near cell, and now the near side fails too.
  Place(3, 3, kWardrobe, 400, 300, 0, 0, 29, 30);
  player_.HomeLayout->MarkFootprint(*player_.HomeLayout->RecordAt(3), 3, 1);
  EXPECT_FALSE(TPianoForm::SeatsFree(kTable, 1, 2, 3));
  EXPECT_TRUE(TPianoForm::SeatsFree(4999, 1, 2, 3)) << "an item the table lacks";
}

// Other players' notes sound; a note outside 1..7 plays nothing.
TEST(PianoNotes, OnlyNotesOneToSevenSound) {
  fixtures::TempDir dir;
  platform::NullAudioDevice device;
  // ExeDir is a global: it is saved here and put back at the end, so that later tests don't look
  // for files in a deleted directory.
  const std::string savedExeDir = ExeDir;
  platform::SetInstallRoot(dir.Path());
  ExeDir = platform::InstallRoot();
  const auto samples = fixtures::SineSamples(22'050, 1, 300, 22'050, 8000);
  // The file number is 9903 + note, so 9904 is note 1 and 9910 is note 7. Only the two ends of the
  // range get a file.
  for (const char* name : {"sound/WAV9904.wav", "sound/WAV9910.wav"})
    dir.Write(name, fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
  SoundLinks().SettingsEffectsOn = [] { return true; };
  SoundDevice = &device;
  // Forgotten after the root has moved and the files are written, so that no older listing hides
  // them.
  platform::ForgetDirectoryCache();
  CreateSoundPlayer();
  ASSERT_EQ(SoundReady, 1);
  std::optional<nettest::NetSession> net(
      std::in_place, std::initializer_list<nettest::Family>{RegisterPianoMessages});
  // Names the streams that are playing and stops them, so that each case sees just the sound it
  // started.
  const auto played = [] {
    std::vector<std::string> names;
    for (auto& stream : SoundPlayer->Streams)
      if (stream && stream->Playing()) {
        names.push_back(stream->FileName());
        stream->Stop();
      }
    return names;
  };
  struct Case {
    int note;
    std::vector<std::string> sound;
  };
  const Case cases[] = {{0, {}}, {1, {"sound\\WAV9904.wav"}}, {7, {"sound\\WAV9910.wav"}}, {8, {}}};
  for (const Case& c : cases) {
    // This body starts at 161, since 23 goes to the dispatcher separately.
    const std::string body = B({161, c.note});
    net->Connect.Handlers.DispatchMessage(23, body);
    EXPECT_EQ(played(), c.sound) << c.note;
  }
  // The handlers go before the player they sound through, and the player before its device pointer
  // is cleared.
  net.reset();
  FreeSoundPlayer();
  SoundReady = 0;
  SoundDevice = nullptr;
  SoundLinks() = {};
  ExeDir = savedExeDir;
  platform::ForgetDirectoryCache();
}

}  // namespace
}  // namespace housepiece
