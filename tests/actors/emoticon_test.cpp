// Emoticons and rising words over an actor, on a recording picture
// database: where they are drawn, how they advance with the clock and when
// they end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "tests/actors/figure_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Adds the letter and number drawings to the recording database.
class WordPictures : public figuretest::FakePictures {
 public:
  void DrawLetterText(int32_t x, int32_t y, std::string_view text, std::string_view set,
                      float scale, int32_t step, bool centre) override {
    Draws.push_back("letters " + std::string(text) + " " + std::to_string(x) + "," +
                    std::to_string(y) + " " + std::string(set) + " x" +
                    std::to_string(std::lround(scale * 10)) + " step" + std::to_string(step) +
                    (centre ? " centred" : ""));
  }
  void DrawNumber(int32_t x, int32_t y, int32_t number, uint8_t set) override {
    Draws.push_back("number " + std::to_string(number) + " " + std::to_string(x) + "," +
                    std::to_string(y) + " set" + std::to_string(set));
  }
};

class EmoticonTest : public actortest::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    SetFigurePictures(&pictures_);
    local_->NormalSpeed = 1;
    actor_.Kind = 2;
    actor_.ScreenX = 400;
    actor_.ScreenY = 300;
    actor_.HeadOffset = 80;
  }
  void TearDown() override {
    SetFigurePictures(nullptr);
    ActorTest::TearDown();
  }
  // The draws of one frame.
  Strings Frame(void (THuman::*draw)()) {
    pictures_.Draws.clear();
    (actor_.*draw)();
    return pictures_.Draws;
  }

  WordPictures pictures_;
  TPlayers actor_{3};
};

TEST_F(EmoticonTest, EachEmoticonSitsAtItsOffsetOverTheHead) {
  struct Case {
    int32_t N;
    uint8_t Water;
    uint8_t LocalSpeed;
    uint8_t Seat;
    std::string Draw;
  };
  // Head point (400 - 12, 300 - 80 - 20) = (388, 200).
  const Case cases[] = {
      {1, 0, 1, 0, "rect E1 388,200 0,0,32,32"},     {101, 0, 1, 0, "rect E101 418,195 0,0,32,32"},
      {111, 0, 1, 0, "rect E111 418,195 0,0,32,32"}, {112, 0, 1, 0, "rect E112 395,222 0,0,32,32"},
      {113, 0, 1, 0, "rect E113 395,222 0,0,32,32"}, {114, 0, 1, 0, "rect E114 408,200 0,0,32,32"},
      {116, 0, 1, 0, "rect E116 395,222 0,0,32,32"}, {117, 0, 1, 0, "rect E117 386,175 0,0,32,32"},
      {119, 0, 1, 0, "rect E119 386,175 0,0,32,32"}, {120, 0, 1, 0, "rect E120 388,200 0,0,32,32"},
      {1, 1, 1, 0, "rect E1 388,250 0,0,32,32"},      // on water 50 lower
      {112, 1, 1, 0, "rect E112 395,272 0,0,32,32"},  // offsets add up
      {1, 0, 0, 0, "rect E1 388,240 0,0,32,32"},      // local NormalSpeed 0: half head
      {1, 0, 1, 3, "rect E1 388,200 0,0,32,32"},      // passenger seat 3 keeps the point
  };
  for (const Case& c : cases) {
    pictures_.Add("E" + std::to_string(c.N), 32, 32);
    local_->NormalSpeed = c.LocalSpeed;
    actor_.DrawnInWater = c.Water;
    actor_.VehicleState = c.Seat != 0 ? 2 : 0;
    actor_.VehicleSeat = c.Seat;
    actor_.ShowEmoticon(c.N);
    EXPECT_EQ(Frame(&THuman::DrawEmoticon), Strings{c.Draw}) << c.N;
  }
}

TEST_F(EmoticonTest, AThreeFrameStripPlaysFourTimesIn2400Ms) {
  pictures_.Add("E7", 32, 96);
  actor_.ShowEmoticon(7);
  EXPECT_EQ(actor_.EmoticonPlays, 1);
  std::vector<int32_t> frames;  // each frame change as drawn
  int32_t elapsed = 0;
  while (actor_.EmoticonNumber != 0 && elapsed <= 5000) {
    const Strings draws = Frame(&THuman::DrawEmoticon);
    ASSERT_EQ(draws.size(), 1u);
    const int32_t top = std::stoi(draws[0].substr(draws[0].rfind(' ') + 1).substr(2));
    if (frames.empty() || frames.back() != top / 32) frames.push_back(top / 32);
    if (actor_.EmoticonNumber == 0) break;
    clock_.Advance(100);
    elapsed += 100;
  }
  EXPECT_EQ(elapsed, 2400);  // the last frame is drawn at 2,400 ms, then it ends
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(Frame(&THuman::DrawEmoticon), Strings{});

  // Out of range shows nothing; a missing picture still ends after four plays.
  actor_.ShowEmoticon(0);
  actor_.ShowEmoticon(256);
  EXPECT_EQ(actor_.EmoticonNumber, 0);
  actor_.ShowEmoticon(9);
  EXPECT_EQ(actor_.EmoticonPicture, -1);
  for (int i = 0; i < 4; ++i) {
    clock_.Advance(200);
    Frame(&THuman::DrawEmoticon);
  }
  EXPECT_EQ(actor_.EmoticonNumber, 0);
}

TEST_F(EmoticonTest, RisingWordWithANumberStartsLeftOfTheActorAndRisesForOneSecond) {
  actor_.Say("ExpUP", 20);
  // "ExpUP20" is 7 bytes: the word starts 175 div 2 = 87 px left, the number
  // 5 x 25 px after it.
  EXPECT_EQ(Frame(&THuman::DrawRisingText),
            (Strings{"letters ExpUP 313,220 Word_Pink_55L x4 step24", "number 20 438,220 set8"}));
  for (int step = 1; step <= 10; ++step) {
    clock_.Advance(100);
    Frame(&THuman::DrawRisingText);
  }
  EXPECT_EQ(actor_.RisingOffset, 100);
  EXPECT_EQ(actor_.RisingText, "ExpUP");
  clock_.Advance(100);
  EXPECT_EQ(Frame(&THuman::DrawRisingText)[1], "number 20 438,110 set8");  // drawn, then ended
  EXPECT_EQ(std::tuple(actor_.RisingText, actor_.RisingNumber), std::tuple("", 0));
  EXPECT_EQ(Frame(&THuman::DrawRisingText), Strings{});
}

TEST_F(EmoticonTest, AFollowersWordIsSmallerAndAWordAloneIsCentred) {
  actor_.Say("LevelUP", 0);
  EXPECT_EQ(Frame(&THuman::DrawRisingText),
            Strings{"letters LevelUP 400,220 Word_Pink_55L x4 step24 centred"});
  TFollowNpc pet(-1, 0);
  pet.Kind = 4;
  pet.ScreenX = 200;
  pet.ScreenY = 100;
  pet.HeadOffset = 40;
  pet.RisingText = "Up";
  pet.RisingNumber = 3;
  pet.RisingTime = Now();
  pictures_.Draws.clear();
  pet.DrawRisingText();
  EXPECT_EQ(pictures_.Draws,
            (Strings{"letters Up 163,60 Word_Pink_55L x3 step16", "number 3 213,60 set6"}));
}

}  // namespace
