#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/role_show.h"

#include "features/events/event_links.h"
#include "features/events/movie.h"
#include "fixtures/jma_writers.h"
#include "fixtures/jpeg_writers.h"
#include "fixtures/movie_writers.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// Pictures and grounds take their sizes from the pictures they find: sheets
// in the packs, skins or "Pic\", JPEG pictures in "Pic\", sequences by their
// frame 01; what is found nowhere keeps the size it was made with.
class MoviePictureLoadTest : public PicDbTest {
 protected:
  void SetUp() override {
    savedRoot_ = platform::InstallRoot();
    savedExeDir_ = ExeDir;
    PicDbTest::SetUp();
  }
  void TearDown() override {
    delete Movie;
    Movie = nullptr;
    PicDbTest::TearDown();
    platform::SetInstallRoot(savedRoot_);
    ExeDir = savedExeDir_;
  }
  std::string savedRoot_, savedExeDir_;
};

TEST_F(MoviePictureLoadTest, PicturesAndTheGroundTakeTheSizesOfWhatTheyFind) {
  WriteBmp("Pic/Mv_Sign.bmp", Solid(40, 30, {200, 0, 0}));
  WriteBmp("Menu/Skins/Default/fire01.bmp", Solid(20, 10, {0, 200, 0}));
  Write("Pic/Mv_Sky.jpg", fixtures::MakeJpeg(Solid(640, 384, {0, 0, 200})));
  fixtures::MovieFile m;
  for (const char* name : {"Mv_Sign.BMP", "Mv_Sky.jpg", "fire", "nothere.bmp", "a.JMA"})
    m.Pictures.push_back({name, 0, 0, 255, 1, 1, 200, 0, {{}}});
  m.Ground = fixtures::MovieGround{"JRPMv_Sky", 0, {{400, 300}, {5000, 5000}}};
  Write("sty/p.sty", fixtures::MakeMovieFile(m));
  StartMovie("p", 1);
  ASSERT_NE(Movie, nullptr);
  auto size = [](const Tkq_Picture& p) { return std::pair(p.Width, p.Height); };
  EXPECT_EQ(size(Movie->Pictures[1]), std::pair(40, 30));
  EXPECT_EQ(size(Movie->Pictures[2]), std::pair(640, 384));
  EXPECT_EQ(size(Movie->Pictures[3]), std::pair(20, 10));
  EXPECT_EQ(size(Movie->Pictures[4]), std::pair(140, 180));
  EXPECT_EQ(size(Movie->Pictures[5]), std::pair(140, 180));
  EXPECT_EQ(std::pair(Movie->Ground.Width, Movie->Ground.Height), std::pair(640, 384));
  EXPECT_EQ(MovieJrpFlag, 1);
  MovieJrpFlag = 0;
}

TEST_F(MoviePictureLoadTest, AnAnimationSetPictureLoadsItsOwnSetForAsLongAsTheScene) {
  // "Birds" entry 7 (picture 8007) holds one white frame in animation 3.
  std::vector<fixtures::JmaEntry> entries(8);
  std::vector<fixtures::JxaRecord> counts(8);
  entries[7].Frames = {fixtures::SolidJmaFrame(12, 10, 1)};
  entries[7].Palette = std::vector<fixtures::Rgb>(256, fixtures::Rgb{0, 0, 0});
  entries[7].Palette[1] = {255, 255, 255};
  counts[7].Counts[3] = 1;
  counts[7].Highest = 3;
  fixtures::WriteJmaSet(dir_, "Birds", entries, counts);
  platform::ForgetDirectoryCache();
  fixtures::MovieFile m;
  for (const char* name : {"Birds0070312.JMA", "004CG0010206.JMA", "Nest0070312.JMA"})
    m.Pictures.push_back({name, 0, 0, 255, 1, 1, 200, 0, {{300, 200}}});
  Write("sty/b.sty", fixtures::MakeMovieFile(m));
  StartMovie("b", 1);
  ASSERT_NE(Movie, nullptr);
  ASSERT_NE(RoleShowSet("Birds"), nullptr);
  EXPECT_TRUE(RoleShowSet("Birds")->HasJma);
  // The viewer's sets are the shared ones; a set whose files are missing
  // is made empty and draws nothing.
  EXPECT_EQ(Movie->LoadedSets, (std::vector<std::string>{"Birds", "Nest"}));
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  Movie->Pictures[1].Draw(TMovieStage{});
  EXPECT_GT(CountDrawn(), 0);
  delete Movie;
  Movie = nullptr;
  EXPECT_EQ(RoleShowSet("Birds"), nullptr);
  EXPECT_EQ(RoleShowSet("Nest"), nullptr);
}

}  // namespace
