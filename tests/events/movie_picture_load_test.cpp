#include <gtest/gtest.h>

#include <string>

#include "features/events/event_links.h"
#include "features/events/movie.h"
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

}  // namespace
