// The photo book: the pages of collected marks, the films a photo plays
// (and the special photo's second film), and the music and interface handed
// back when it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/movie.h"
#include "features/housing/poto_book_form.h"
#include "fixtures/sound_writers.h"
#include "fixtures/strip_writers.h"
#include "fixtures/table_writers.h"
#include "gui/components/panel.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/pic_db_fixture.h"

namespace housepiece {
namespace {

namespace MF = tables::mark_field;

// A film player that only keeps the path it was given.
class KeptMovie : public TMovie {
 public:
  KeptMovie() : TMovie(nullptr) {}
  // Replaces real playback, so the tests need no film files; paths are kept in the order they were
  // asked for.
  void PlayMovie(const std::string& fileName) override { Played.push_back(fileName); }
  std::vector<std::string> Played;
};

class PhotoBookTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    // Photo positions 1..41, the mark of position p held by flag bit p; the
    // special mark by bit 70.
    fixtures::TableFileWriter w(tables::kMarkLayout, kTestKeys);
    // Ids run from 101 to 141. With 20 photos to a page, 41 is the smallest count that reaches a
    // third page.
    for (uint16_t p = 1; p <= 41; ++p)
      w.Add()
          .Str(MF::Name, MF::TextCapacity, "Mark")
          .U16(MF::Id, 100 + p)
          .U16(MF::Number, p)
          .U16(MF::AlbumSlot, p);
    // Has no AlbumSlot, so it never appears as a photo; it only decides whether a second film is
    // set.
    w.Add().Str(MF::Name, MF::TextCapacity, "Mark").U16(MF::Id, 50337).U16(MF::Number, 70);
    const fixtures::Bytes bytes = w.Write();
    marks_.LoadFromBytes(bytes, kTestKeys, notices_);
    MarkTable = &marks_;
    Movie = &movie_;
    // Body type 3 picks the films that begin with M; a test below changes it to 4 for those with
    // W.
    player_.BodyType = 3;
    book_ = std::make_unique<TPotoBookForm>();
    PhotoBook = book_.get();
  }
  // The book goes first, while the movie and mark globals it may use are still set.
  void TearDown() override {
    book_.reset();
    Movie = nullptr;
    MarkTable = nullptr;
    HousePieceTest::TearDown();
  }
  // Adds to the marks already held and clears none, so a second call in a test builds on the
  // first.
  void Hold(std::initializer_list<uint32_t> bits) {
    for (const uint32_t b : bits)
      player_.WriteFlagBit(b, 1);
  }
  // Returns panel numbers, not photo positions: on page 3, panel 1 shows position 41.
  std::vector<int32_t> ShownPanels() const {
    std::vector<int32_t> shown;
    for (int32_t n = 1; n <= TPotoBookForm::kPhotosPerPage; ++n)
      if (book_->Panels[size_t(n)]->Visible) shown.push_back(n);
    return shown;
  }
  TFMark marks_;
  KeptMovie movie_;
  std::unique_ptr<TPotoBookForm> book_;
};

TEST_F(PhotoBookTest, ThePagesEndAtTheHighestCollectedPhoto) {
  book_->OpenFromUse();
  EXPECT_EQ(book_->PageCount, 1) << "no photos is still one page";
  EXPECT_TRUE(ShownPanels().empty());
  EXPECT_EQ(player_.PhotoBookFlag, 1);

  Hold({1, 20, 41});
  book_->OpenFromUse();
  // The highest mark decides, gaps included: (41 - 1) / 20 + 1 = 3, although page 2 has nothing to
  // show.
  EXPECT_EQ(book_->PageCount, 3);
  EXPECT_EQ(ShownPanels(), (std::vector<int32_t>{1, 20}));
  EXPECT_EQ(book_->Panels[20]->PictureName, "P10020");
  book_->NextPage();
  EXPECT_TRUE(ShownPanels().empty()) << "position 21 is not collected";
  book_->NextPage();
  // One step more than there are pages: the book stays on page 3 and does not wrap round.
  book_->NextPage();
  EXPECT_EQ(book_->Page, 3);
  EXPECT_EQ(ShownPanels(), (std::vector<int32_t>{1}));
  // Another opener keeps the page; the furniture and the item start again.
  book_->Hide();
  book_->Show();
  EXPECT_EQ(book_->Page, 3);
  book_->OpenFromUse();
  EXPECT_EQ(book_->Page, 1);
}

TEST_F(PhotoBookTest, APhotoPlaysItsFilmOnlyForAPressAndReleaseOnIt) {
  Hold({2});
  book_->OpenFromUse();
  // OpenFromUse arms the book to swallow one release, so even a matching press and release does
  // nothing the first time.
  book_->PressTag(2);
  book_->ClickPhoto(2);
  EXPECT_TRUE(movie_.Played.empty()) << "the release that opened the book is ignored";
  book_->PressTag(3);
  book_->ClickPhoto(4);
  book_->ClickPhoto(3);
  EXPECT_TRUE(movie_.Played.empty()) << "pressed on one, released on another";

  // The film name is the letter for the body type, then 1 and the four-digit position: M, 1, 0002.
  book_->PressTag(2);
  book_->ClickPhoto(2);
  ASSERT_EQ(movie_.Played, (std::vector<std::string>{MovieFilePath("M10002")}));
  EXPECT_TRUE(book_->AlternateFilm.empty()) << "the special mark is not collected";
  // Starting a film hides the window without closing the book, so the flag that Hide would clear
  // stays set.
  EXPECT_FALSE(book_->Visible);
  EXPECT_EQ(player_.PhotoBookFlag, 1) << "the book stays open under the film";

  Hold({70});
  player_.BodyType = 4;
  // Open, unlike OpenFromUse, swallows no release: the first click plays at once.
  book_->Open();
  book_->PressTag(2);
  book_->ClickPhoto(2);
  EXPECT_EQ(movie_.Played.back(), MovieFilePath("W10002"));
  // A second film needs both the special mark and a special photo, here position 2. AlternateFilm
  // keeps the bare name, while PlayMovie is given a full path.
  EXPECT_EQ(book_->AlternateFilm, "AW10002");
}

TEST_F(PhotoBookTest, ClosingHandsBackTheInterfaceAndTheMapsMusic) {
  book_->OpenFromUse();
  EXPECT_EQ(book_->MusicStarted, 1);
  player_.SceneNumber = 60016;
  book_->Hide();
  EXPECT_EQ(player_.PhotoBookFlag, 0);
  EXPECT_EQ(book_->MusicStarted, 0);
  // Closed already: nothing more.
  book_->Hide();
  EXPECT_EQ(player_.PhotoBookFlag, 0);
}

// The book's music gives way to the map's; a map without a scene record has
// none, so the book's stops with it.
TEST_F(PhotoBookTest, ClosingOnAMapWithoutASceneRecordStopsTheBooksMusic) {
  fixtures::TableFileWriter scenes(tables::kSceneLayout, kTestKeys);
  // The table holds scene 10000 alone, so the lookup for 10077 further down finds no record.
  scenes.Add().U16(tables::scene_field::Id, 10000);
  TFSceneData sceneTable;
  tables::ListNoticeSink notices;
  sceneTable.ReadBytes(scenes.Write(), kTestKeys, notices);
  SceneTable = &sceneTable;
  platform::NullAudioDevice audio;
  SoundDevice = &audio;
  CreateSoundPlayer();
  ASSERT_EQ(SoundReady, 1);
  // Stream mode sends the music through one of SoundPlayer's streams, where the test can watch it.
  MusicMode = MusicThroughStream;
  // All three links must allow music here, or the book would start none and the test would have
  // nothing to stop.
  SoundLinks().SettingsMusicOn = [] { return true; };
  SoundLinks().OptionsMusicOn = [] { return true; };
  MusicLinks().HasSceneMap = [] { return true; };
  const auto samples = fixtures::SineSamples(22'050, 1, 300, 22'050, 8000);
  Write("Sound/BGM0017.wav", fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
  // Refers into the sound player's own stream, so it must not be used after FreeSoundPlayer.
  sound::Tju_AudioFileStream& music = *SoundPlayer->Streams[size_t(kMusicStream)];
  book_->OpenFromUse();
  EXPECT_TRUE(music.Playing());
  player_.SceneNumber = 10077;
  book_->Hide();
  EXPECT_FALSE(music.Playing());
  // The player is freed while its audio device is still set. The rest are globals that would
  // otherwise carry this test's links, mode and file name, and a pointer to the local scene table,
  // into later tests.
  FreeSoundPlayer();
  SoundReady = 0;
  SoundDevice = nullptr;
  SoundLinks() = {};
  MusicLinks() = {};
  MusicMode = MusicThroughMediaPlayer;
  LastMusicFile.clear();
  SceneTable = nullptr;
}

// "page/count" centred on x 418 at y 528: 8 x 10 cells of the digit strip,
// 8 pixels apart, "/" its twelfth cell.
TEST_F(PhotoBookTest, ThePageCounterDrawsThePageASlashAndTheCount) {
  Add("Num_MainInfo", fixtures::MakeGlyphStrip(10, 10, fixtures::kMainInfoGlyphs));
  book_ = std::make_unique<TPotoBookForm>();  // it finds the strip when made
  // The assignment above destroyed the book made in SetUp, so the global has to follow to the new
  // one.
  PhotoBook = book_.get();
  Hold({1, 41});
  book_->OpenFromUse();
  book_->NextPage();
  // A black 800 x 600 frame, so any pixel the counter leaves alone reads 0.
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  book_->Paint();
  const auto at = [](int32_t x, int32_t y) { return FrameBuffer[size_t(y) * 800 + size_t(x)]; };
  // Each strip cell has a colour of its own, so a single pixel tells which glyph was drawn.
  const auto glyph = [](int32_t g) {
    const fixtures::Rgb c = fixtures::StripGlyphColour(g);
    return P565(c.R, c.G, c.B);
  };
  // "2/3": three glyphs from 418 - 4 x 3 = 406.
  const int32_t glyphs[] = {2, 11, 3};
  for (int32_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // The glyphs start at 406, 414 and 422; the first and the last pixel of each are read.
    const int32_t left = 406 + 8 * k;
    EXPECT_EQ(at(left, 528), glyph(glyphs[k]));
    EXPECT_EQ(at(left + 7, 537), glyph(glyphs[k]));
    EXPECT_EQ(at(left, 538), 0) << "ten rows high";
  }
  EXPECT_EQ(at(405, 528), 0);
  // The strip's cells are 10 wide but 8 columns are drawn. The last glyph ends at 429, and a
  // full-width copy would spill into 430.
  EXPECT_EQ(at(430, 528), 0) << "eight columns of the last cell";
  EXPECT_EQ(at(406, 527), 0);
}

TEST_F(PhotoBookTest, PhotoNamesTakeFourDigits) {
  // The number is padded with zeros to four digits after the prefix: 7 becomes 0007 and 200
  // becomes 0200.
  EXPECT_EQ(TPotoBookForm::PhotoName("P1", 7), "P10007");
  EXPECT_EQ(TPotoBookForm::PhotoName("AM1", 200), "AM10200");
  // Position 2 is the first special photo; an ordinary one such as 3 gives 0.
  EXPECT_EQ(TPotoBookForm::SpecialIndex(2), 1);
  EXPECT_EQ(TPotoBookForm::SpecialIndex(3), 0);
}

}  // namespace
}  // namespace housepiece
