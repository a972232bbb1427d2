/*
 * Checks the animated lights: frame sequences drawn from numbered pictures, strips that hold all
 * frames in one picture and may fly to a target, and a title that pulses in and out. LightTest
 * packs small solid pictures, opens the pack and sends sound to a null device. Time moves by hand
 * on two clocks: FrameTime for the frame sequences, clock_ for the strips and the pulse. Tests
 * draw into the 16-bit frame buffer and read back pixels, the box drawn or the streams playing.
 */
#include "actors/light.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/sound_writers.h"
#include "platform/audio.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/actors/actor_world.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using fixtures::PackEntry;
using fixtures::Rgb;

// Not zero, so a step time left at zero can be told from one taken from the frame clock.
constexpr uint32_t kStartTime = 50'000;

// Lights on a picture database with packs, a frame clock, a stepped tick
// clock and a sound player on the null device.
class LightTest : public PicDbTest {
 protected:
  // The device and the settings link must be in place before CreateSoundPlayer, and a player that
  // is not ready stops the test here.
  void SetUp() override {
    world_.Install();
    PicDbTest::SetUp();
    FrameTime = kStartTime;
    SoundDevice = &audio_;
    SoundLinks().SettingsEffectsOn = [] { return true; };
    CreateSoundPlayer();
    ASSERT_EQ(SoundReady, 1);
  }

  // The player goes first, while its device is still set. LightLinks is emptied because tests
  // install lambdas that refer to their own local variables, which are gone by now.
  void TearDown() override {
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    actortest::ActorWorld::Remove();
    LightLinks() = {};
    FrameTime = 0;
    PicDbTest::TearDown();
  }

  // One pack holding the pictures (names without ".bmp"), opened.
  void Pictures(const std::vector<std::pair<std::string, fixtures::Picture>>& pics) {
    std::vector<PackEntry> entries;
    for (const auto& [name, pic] : pics)
      entries.push_back({name + ".bmp", fixtures::MakeBmp(pic)});
    Write("Pic/light.Bmg", fixtures::MakePackFirstFormat(entries));
    Db().OpenPack(ExeDir + "pic\\light.Bmg");
  }

  // A wave file under sound\ long enough to keep its stream busy.
  void Wave(const std::string& name) {
    const auto samples = fixtures::SineSamples(22'050, 1, 300, 22'050, 8000);
    Write("sound/" + name, fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
  }

  // Effect streams playing the file.
  static int Plays(const std::string& name) {
    // Counts streams still busy with the file, not past starts. The two agree only while no stream
    // has run out, which is why the test waves are long.
    int n = 0;
    for (int i = kFirstEffectStream; i <= kLastEffectStream; ++i) {
      const auto& s = *SoundPlayer->Streams[size_t(i)];
      n += s.Playing() && s.FileName() == ExeDir + "sound\\" + name;
    }
    return n;
  }

  static void ClearFb() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }

  // Runs the additive blitter on a single pixel, with 2 bytes per row, to get the expected colour.
  // The tests thus check the level a light passes on, without repeating the blitter's rounding.
  static uint16_t Added(uint16_t pic, uint16_t under, uint8_t level) {
    uint16_t d = under;
    BlitAdd16(1, 1, &d, &pic, 2, 2, 0, 0, Rect(0, 0, 1, 1), level);
    return d;
  }
  // The same for the alpha blitter.
  static uint16_t Blended(uint16_t pic, uint16_t under, uint8_t alpha) {
    uint16_t d = under;
    BlitAlpha16(1, 1, &d, &pic, 2, 2, 0, 0, Rect(0, 0, 1, 1), alpha);
    return d;
  }

  platform::NullAudioDevice audio_;
  actortest::ActorWorld world_;
};

// 248 and 252 are the largest values that 5 and 6 bits can hold, shifted into place, so the
// colours survive the conversion to 16 bits unchanged.
const Rgb kRed{248, 0, 0}, kGreen{0, 252, 0}, kBlue{0, 0, 248}, kWhite{248, 252, 248};
constexpr uint16_t kRed565 = P565(248, 0, 0), kGreen565 = P565(0, 252, 0),
                   kBlue565 = P565(0, 0, 248), kWhite565 = P565(248, 252, 248);

// --- TMLight ---------------------------------------------------------------------

TEST_F(LightTest, FifteenNamesDrawColourKeyedTheRestAdditively) {
  // The last two names are S10130 with a digit dropped and a digit added, and S10131 differs in
  // one digit. All three must draw additively, so the whole name decides.
  struct Case {
    const char* name;
    bool keyed;
  } cases[] = {{"S10130", true},  {"S10920", true}, {"s10082", false},
               {"S10131", false}, {"S1013", false}, {"S101300", false}};
  std::vector<std::pair<std::string, fixtures::Picture>> pics;
  for (const Case& c : cases)
    pics.push_back({std::string(c.name) + "01", Solid(4, 2, kRed)});
  Pictures(pics);

  // Grey rather than black, so that adding red to it gives something other than plain red and the
  // two drawing modes can be told apart.
  const uint16_t under = P565(64, 64, 64);
  for (const Case& c : cases) {
    std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, under);
    TMLight light;
    // Three frames, starting at frame 1, 100 ms each. Frame 1 is looked up as the name followed by
    // "01".
    light.Play(c.name, 3, 1, 100);
    EXPECT_EQ(light.Additive, !c.keyed) << c.name;
    light.Draw(100, 200);  // bottom centre: the 4 x 2 box spans (98, 198)..(101, 199)
    const uint16_t want = c.keyed ? kRed565 : Added(kRed565, under, 25);
    EXPECT_EQ(Fb(98, 198), want) << c.name;
    EXPECT_EQ(Fb(101, 199), want) << c.name;
    EXPECT_EQ(Fb(97, 198), under) << c.name;
    EXPECT_EQ(Fb(102, 199), under) << c.name;
    EXPECT_EQ(Fb(98, 200), under) << c.name;
  }
}

TEST_F(LightTest, AFreshLightIsAClearedOne) {
  TMLight cleared;
  // Moves the fields away from their defaults, so that Clear has something to undo before the
  // comparison with a new light.
  cleared.Play("S10130", 9, 2, 40);
  cleared.SetFrameSound(2, "Ding.wav");
  cleared.MapX = cleared.MapY = cleared.BoxWidth = cleared.BoxHeight = 7;
  cleared.PictureIndex = 3;
  cleared.Scale = 50;
  cleared.Clear();
  const TMLight fresh;
  EXPECT_EQ(fresh.PictureName, cleared.PictureName);
  EXPECT_EQ(fresh.SoundFile, cleared.SoundFile);
  EXPECT_EQ(fresh.SoundFrame, cleared.SoundFrame);
  EXPECT_EQ(fresh.FrameCount, cleared.FrameCount);
  EXPECT_EQ(fresh.Additive, cleared.Additive);
  EXPECT_EQ(fresh.PictureIndex, cleared.PictureIndex);
  EXPECT_EQ(fresh.MapX, cleared.MapX);
  EXPECT_EQ(fresh.MapY, cleared.MapY);
  EXPECT_EQ(fresh.CurrentFrame, cleared.CurrentFrame);
  // A new light and a cleared one both take the current frame time as their last step, so the
  // first interval counts from there.
  EXPECT_EQ(fresh.LastStepTime, double(kStartTime));
  EXPECT_EQ(fresh.LastStepTime, cleared.LastStepTime);
  EXPECT_EQ(fresh.Interval, cleared.Interval);
  EXPECT_EQ(fresh.BoxWidth, cleared.BoxWidth);
  EXPECT_EQ(fresh.BoxHeight, cleared.BoxHeight);
  EXPECT_EQ(fresh.Scale, cleared.Scale);
}

TEST_F(LightTest, FramesStepOnTheFrameClockInTheFirstFramesBoxAndSoundOnce) {
  Pictures({{"F01", Solid(4, 4, kRed)}, {"F02", Solid(2, 2, kGreen)}, {"F03", Solid(4, 4, kBlue)}});
  Wave("Ding.wav");
  TMLight light;
  light.Play("F", 3, 1, 100);
  // Set after Play, because Play itself chooses the mode from the name.
  light.Additive = false;
  light.SetFrameSound(2, "Ding.wav");

  // Each advance is added before the draw, so the draws fall at 0, 100, 101, 202 and 303 ms. At
  // 100 the interval is only just reached and nothing steps. The box comes from the first picture:
  // 4 x 4 with its bottom centre at (100, 100) starts at (98, 96), and the 2 x 2 second frame sits
  // one pixel inside it.
  struct Step {
    uint32_t advance;
    TRect box;  // inclusive; all -1: nothing drawn
    uint16_t colour;
    int plays;
  } steps[] = {
      {0, {98, 96, 101, 99}, kRed565, 0},
      {100, {98, 96, 101, 99}, kRed565, 0},   // not strictly past the interval
      {1, {99, 97, 100, 98}, kGreen565, 0},   // the smaller frame sits centred in the box
      {101, {98, 96, 101, 99}, kBlue565, 1},  // left frame 2: its sound played
      {101, {-1, -1, -1, -1}, 0, 1},          // reached the frame count: silent
  };
  for (const Step& s : steps) {
    FrameTime += s.advance;
    ClearFb();
    light.Draw(100, 100);
    EXPECT_EQ(DrawnBox(), s.box) << "at +" << FrameTime - kStartTime;
    // A colour of 0 marks the step that draws nothing, whose box of -1 gives no pixel to read.
    if (s.colour) {
      EXPECT_EQ(Fb(s.box.Left, s.box.Top), s.colour);
    }
    EXPECT_EQ(Plays("Ding.wav"), s.plays);
  }
  EXPECT_TRUE(light.IsFinished());

  // Played again from the start, the sound stays spent.
  light.Rewind();
  EXPECT_EQ(light.CurrentFrame, 1);
  // Four steps take the light through frame 2 again. The count must stay at 1, because Rewind
  // resets the frame but not the spent sound.
  for (int i = 0; i < 4; ++i) {
    FrameTime += 101;
    light.Draw(100, 100);
  }
  EXPECT_TRUE(light.IsFinished());
  EXPECT_EQ(Plays("Ding.wav"), 1);
}

TEST_F(LightTest, FrameStepsWaitForADelayedStartAndCrossTheClockWrap) {
  struct Case {
    uint32_t frameTime;
    double lastStep;
    uint32_t waitMs;  // the light steps on the first frame after this
  } cases[] = {
      {kStartTime, kStartTime + 1500.0, 1600},  // an owner delays the first step
      {0, 4'294'967'290.0, 94},                 // 6 ms before the wrap
  };
  // Both cases reach exactly 100 ms at the first draw and 101 at the second. In the first, 1600 ms
  // of waiting less the 1500 ms delay leaves 100. In the second, 6 ms before the wrap and 94 after
  // it make 100, so the difference has to be taken across the 32-bit wrap; a plain subtraction
  // would be hugely negative.
  for (const Case& c : cases) {
    FrameTime = c.frameTime;
    TMLight light;
    light.Play("W", 5, 1, 100);
    light.LastStepTime = c.lastStep;
    FrameTime = c.frameTime + c.waitMs;
    light.Draw(10, 10);
    EXPECT_EQ(light.CurrentFrame, 1) << c.lastStep;
    FrameTime += 1;
    light.Draw(10, 10);
    EXPECT_EQ(light.CurrentFrame, 2) << c.lastStep;
  }
}

TEST_F(LightTest, TyphoonLoopsSoundsEveryPassAndDrawsAtSeventyPercentOnTheMap) {
  std::vector<std::pair<std::string, fixtures::Picture>> pics;
  for (int f = 1; f <= 8; ++f)
    pics.push_back({"S101840" + std::to_string(f), Solid(10, 10, kWhite)});
  Pictures(pics);
  Wave("SEB0001.wav");
  // The view offset turns map X 300 into screen X 250, the centre of the picture box.
  world_.View.HasMap = true;
  world_.View.ViewX = 50;

  TtyphoonLight typhoon;
  typhoon.MapX = 300;
  typhoon.MapY = 200;
  ClearFb();
  typhoon.DrawOnMap();
  // 7 x 7 about the centre of the 10 x 10 box at (245, 193).
  EXPECT_EQ(DrawnBox(), (TRect{246, 194, 252, 200}));
  EXPECT_EQ(Fb(246, 194), Added(kWhite565, 0, 30));

  // Frame 8 goes back to 1; frame 2 sounds on every pass.
  for (int call = 2; call <= 20; ++call) {
    FrameTime += 101;
    typhoon.DrawOnMap();
  }
  // Nineteen steps follow the first draw. Reaching 8 puts the light back at 1, so a pass takes
  // seven steps, and 19 = 2 * 7 + 5 ends on frame 6. Frame 2 is left at steps 2, 9 and 16, which
  // makes three sounds.
  EXPECT_EQ(Plays("SEB0001.wav"), 3);
  EXPECT_EQ(typhoon.CurrentFrame, 6);
}

TEST_F(LightTest, TyphoonFlightsEndAtTheTargetColumnInBothDirections) {
  LightLinks().CityCellToScreen = [](int32_t column, int32_t row) {
    return TLightPoint{column * 10, row * 10};
  };
  struct Case {
    int32_t fromColumn, toColumn;
    uint8_t direction;
    int32_t endX, endY;
  } cases[] = {{10, 40, 2, 400, -300}, {40, 10, 1, 100, 300}};
  // The target column ends the flight: with 10 pixels to a cell, columns 10 and 40 lie 300 pixels
  // apart, which takes 150 moves of 2. Y changes by 2 per move as well, upwards to -300 in
  // direction 2 and downwards to 300 in direction 1.
  for (const Case& c : cases) {
    TtyphoonLight typhoon;
    typhoon.SetPath(c.fromColumn, 0, c.toColumn, 30);
    EXPECT_EQ(typhoon.Direction, c.direction);
    EXPECT_EQ(typhoon.StepX, 2);
    EXPECT_EQ(typhoon.StepY, 2);
    int moves = 0;
    // The limit turns a flight that never lands into a failed check instead of an endless loop.
    while (typhoon.Flying && moves < 1000) {
      typhoon.Move();
      ++moves;
    }
    EXPECT_EQ(moves, 150) << "direction " << int(c.direction);
    EXPECT_EQ(typhoon.MapX, c.endX);
    EXPECT_EQ(typhoon.MapY, c.endY);
  }
  // Without the city grid both ends are (-1, -1) and the flight ends at once.
  LightLinks().CityCellToScreen = nullptr;
  TtyphoonLight lost;
  lost.SetPath(5, 5, 1, 1);
  lost.Move();
  EXPECT_FALSE(lost.Flying);
}

TEST_F(LightTest, ExplosionFollowsTheDestructionAfter600Ms) {
  Pictures({{"S1013601", Solid(4, 4, kWhite)}});
  bool destroyed = true, exploding = false;
  // Stands in for the battle field. It knows element 5 alone and reports the two flags above,
  // which the test and the explosion link change.
  LightLinks().BattleElement = [&](int32_t element, bool& d, bool& e) {
    if (element != 5) return false;
    d = destroyed;
    e = exploding;
    return true;
  };
  LightLinks().StartElementExplosion = [&](int32_t) { exploding = true; };

  TExplodeLight light;
  // No battle field: nothing, however long it waits.
  FrameTime += 5000;
  // No BattleShake link is installed yet, and that is how the light learns whether there is a
  // battle field.
  light.DrawOnBattleElement(100, 100, 5);
  EXPECT_FALSE(exploding);

  LightLinks().BattleShake = [](TLightPoint&) { return true; };
  // Starts the wait again, since the 5000 ms above would already be enough.
  light.Reset();
  // Exactly 600 ms is still too early; the explosion needs more than that.
  FrameTime += 600;
  ClearFb();
  light.DrawOnBattleElement(100, 100, 5);
  EXPECT_FALSE(exploding);
  EXPECT_EQ(CountDrawn(), 0);
  // The link knows neither element, so nothing starts, although the clock is by then 1300 and 2000
  // ms past the Reset.
  for (int32_t element : {0, 201}) {
    FrameTime += 700;
    light.DrawOnBattleElement(100, 100, element);
    EXPECT_FALSE(exploding);
  }

  light.Reset();
  FrameTime += 601;
  // At 601 ms a single call starts the explosion and already draws its first frame.
  light.DrawOnBattleElement(100, 100, 5);
  EXPECT_TRUE(exploding);
  EXPECT_EQ(light.CurrentFrame, 1);  // the step clock restarted at the explosion
  EXPECT_EQ(DrawnBox(), (TRect{98, 96, 101, 99}));
  EXPECT_EQ(Fb(98, 96), Added(kWhite565, 0, 30));
}

TEST_F(LightTest, AlphaLightPlaysBackToAFrameAndItsWaveWraps) {
  TMAlphaLight light;
  EXPECT_EQ(light.Intensity, 18);
  // Starts at frame 4 of 5. No picture called "A" is loaded, so the stepping must not depend on
  // finding one.
  light.Play("A", 5, 4, 100);
  light.PlayBackTo(2);
  EXPECT_TRUE(light.Backward);
  EXPECT_FALSE(light.IsBackDone());
  // Playing back from 4 gives 3 and then 2, and there the light stays however many intervals pass.
  for (uint8_t want : {3, 2, 2}) {
    FrameTime += 101;
    light.Draw(100, 100);
    EXPECT_EQ(light.CurrentFrame, want);
  }
  EXPECT_TRUE(light.IsBackDone());
  light.PlayBackTo(4);  // not below the current frame: forward again
  EXPECT_FALSE(light.Backward);
  EXPECT_EQ(light.BackwardEnd, 255);

  light.Wave = true;
  // The phase grows by 2 with each draw, although FrameTime stands still in the loop. After 49
  // draws it is 98, and the next one wraps it to 0 instead of reaching 100.
  for (int i = 1; i <= 49; ++i)
    light.Draw(100, 100);
  EXPECT_EQ(light.WavePhase, 98);
  light.Draw(100, 100);
  EXPECT_EQ(light.WavePhase, 0);
}

// --- TLight ----------------------------------------------------------------------

// Five frames of 4 x 2 stacked in one picture, each its own colour.
fixtures::Picture Strip() {
  fixtures::Picture pic(4, 10);
  const Rgb colours[] = {kRed, kGreen, kBlue, kWhite, {248, 252, 0}};
  // Two rows per frame: rows 4 and 5, for instance, get colour 2, which is frame 3.
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 4; ++x)
      pic.At(x, y) = colours[y / 2];
  return pic;
}
// The same order as in Strip(), so frame f is at index f - 1.
const uint16_t kStripColours[] = {kRed565, kGreen565, kBlue565, kWhite565, P565(248, 252, 0)};

TEST_F(LightTest, StripPlaysForwardBackwardLoopedOrSwitchesOff) {
  Pictures({{"Strip", Strip()}});
  // The first draw shows the first frame although 101 ms have already passed; the stepping begins
  // after it. Without looping, the draw that reaches the last frame already returns false, and
  // that frame then stays on screen. With move 2 the light switches itself off after its last
  // frame even though loop is set.
  struct Case {
    uint8_t first, last, move;
    bool loop;
    std::vector<int> frames;  // shown on each draw, 0: nothing
    std::vector<bool> results;
  } cases[] = {
      {1, 5, 0, false, {1, 2, 3, 4, 5, 5, 5}, {true, true, true, true, false, false, false}},
      {5, 1, 0, false, {5, 4, 3, 2, 1, 1}, {true, true, true, true, false, false}},
      {2, 4, 1, true, {2, 3, 4, 2, 3}, {true, true, true, true, true}},
      {1, 3, 2, true, {1, 2, 3, 0}, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    TLight light;
    light.Start("Strip", 100, c.first, c.last, 5, c.move, 100, 100, 255, c.loop, 0, 0, 0, 0);
    // The picture is divided by the frame total of 5: 10 rows give frames 2 high.
    ASSERT_EQ(light.FrameWidth, 4);
    ASSERT_EQ(light.FrameHeight, 2);
    for (size_t i = 0; i < c.frames.size(); ++i) {
      clock_.Advance(101);
      ClearFb();
      EXPECT_EQ(light.Draw(true), c.results[i]) << int(c.first) << ".." << int(c.last) << " #" << i;
      const int f = c.frames[i];
      // A light that has switched off has Number 0 and draws nothing, yet Draw still returns true.
      if (f == 0) {
        EXPECT_EQ(CountDrawn(), 0);
        EXPECT_EQ(light.Number, 0);
      } else {
        EXPECT_EQ(DrawnBox(), (TRect{98, 98, 101, 99}));
        EXPECT_EQ(Fb(98, 98), kStripColours[f - 1])
            << int(c.first) << ".." << int(c.last) << " #" << i;
      }
    }
    EXPECT_EQ(light.Finished, !c.loop);
  }
}

TEST_F(LightTest, StripAtTheOriginDrawsNothingAndStaysActive) {
  Pictures({{"Strip", Strip()}});
  TLight light;
  light.Start("Strip", 100, 1, 5, 5, 0, 0, 0, 255, false, 0, 0, 0, 0);
  // Eight intervals are more than the five frames need. At position (0, 0) the light does not even
  // play out, so it never reports an end.
  for (int i = 0; i < 8; ++i) {
    clock_.Advance(101);
    EXPECT_TRUE(light.Draw(true));
  }
  EXPECT_EQ(CountDrawn(), 0);
  EXPECT_EQ(light.Number, 1);
  EXPECT_FALSE(light.Finished);
}

TEST_F(LightTest, FlightLandsOnTheTargetAndSwitchesOffOnTheNextUpdate) {
  Pictures({{"Strip", Strip()}});
  TLight light;
  light.Start("Strip", 100, 1, 1, 5, 3, 100, 100, 255, true, 0, 130, 140, 1.0);
  clock_.Advance(20);
  // At speed 1.0, 20 ms give a step of 20. The distance is 30 across and 40 down, so Y takes all
  // 20 and X gets 20 * 30 / 40 = 15.
  light.Update();
  // The longer axis takes the whole step, the other its share.
  EXPECT_EQ(light.X, 115);
  EXPECT_EQ(light.Y, 120);
  EXPECT_EQ(light.GroundY, 120);
  // 100 ms would carry the light well past the 20 pixels still to go, so it must stop exactly on
  // the target. It stays active for this update and goes out with the next.
  clock_.Advance(100);
  light.Update();
  EXPECT_EQ(light.X, 130);
  EXPECT_EQ(light.Y, 140);
  EXPECT_TRUE(light.Arrived);
  EXPECT_EQ(light.Number, 1);
  clock_.Advance(30);
  light.Update();
  EXPECT_EQ(light.Number, 0);
  EXPECT_EQ(light.MoveType, 0);
  ClearFb();
  EXPECT_TRUE(light.Draw(true));
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(LightTest, ThrownLightRisesEightyThreePixelsMidwayOverItsShadow) {
  Pictures({{"Strip", Strip()}, {"Shadow", Solid(23, 11, {8, 8, 8})}});
  TLight light;
  light.Start("Strip", 100, 1, 1, 5, 4, 100, 300, 255, true, 0, 300, 300, 1.0);
  EXPECT_EQ(light.ArcLength, 200);
  // Half of the 200 pixels at one pixel per millisecond, the top of the arc.
  clock_.Advance(100);
  ClearFb();
  light.UpdateAndDraw(true);
  EXPECT_EQ(light.X, 200);
  EXPECT_EQ(light.Y, 300);  // the lift is for drawing only
  EXPECT_EQ(Fb(200, 300), P565(8, 8, 8));
  EXPECT_EQ(Fb(222, 310), P565(8, 8, 8));
  // With a lift of 83 the two-row frame covers rows 215 and 216. Both are tested, and row 214
  // above must be empty, which fixes the lift to the pixel.
  EXPECT_EQ(Fb(198, 300 - 83 - 2), kRed565);
  EXPECT_EQ(Fb(198, 300 - 82 - 2), kRed565);
  EXPECT_EQ(Fb(198, 300 - 84 - 2), 0);
}

TEST_F(LightTest, SkillLightsComeFromTheLooseFolderByBareNameOnly) {
  WriteBmp("SkillLight/Glow.bmp", Solid(6, 4, kRed));
  // Both Evil pictures really exist on disk, so a light that followed the path in the name would
  // find one. What refuses them is the separator in the name.
  WriteBmp("SkillLight/sub/Evil.bmp", Solid(6, 4, kRed));
  WriteBmp("Other/Evil.bmp", Solid(6, 4, kRed));
  TLight light;
  light.StartSkillLight("Glow", 100, 1, 2, 2, 0, 50, 50, 255, false, 0, 0, 0, 0);
  EXPECT_GE(light.PictureIndex, 0);
  EXPECT_EQ(light.FrameWidth, 6);
  EXPECT_EQ(light.FrameHeight, 2);
  for (const char* name : {"..\\Other\\Evil", "sub\\Evil", "sub/Evil"}) {
    TLight bad;
    bad.StartSkillLight(name, 100, 1, 2, 2, 0, 50, 50, 255, false, 0, 0, 0, 0);
    EXPECT_EQ(bad.PictureIndex, -1) << name;
    EXPECT_EQ(bad.FrameWidth, 0) << name;
    // A refused name still starts the light; it just has no picture and no frame size.
    EXPECT_EQ(bad.Number, 1) << name;
  }
  // A known index starts under the picture's name; -1 leaves the light alone.
  TLight byIndex;
  byIndex.StartByIndex(-1, 100, 1, 2, 2, 0, 50, 50, 255, false, 0, 0, 0, 0);
  EXPECT_EQ(byIndex.Number, 0);
  byIndex.StartByIndex(light.PictureIndex, 100, 1, 2, 2, 0, 50, 50, 255, false, 0, 0, 0, 0);
  EXPECT_EQ(byIndex.PictureName, "Glow");
  EXPECT_EQ(byIndex.FrameWidth, 6);
}

// --- TEffectLight --------------------------------------------------------------------

TEST_F(LightTest, PulseRisesTo250Holds500MsAndFadesOut) {
  Pictures({{"Title", Solid(4, 4, kWhite)}});
  TEffectLight light;
  light.Start("Title", 400, 300);
  ASSERT_EQ(light.PulsesLeft, 1);

  // While the pause is on, a draw must not move the pulse.
  world_.DispatchPause = true;
  light.Draw();
  EXPECT_EQ(light.Intensity, 0);
  world_.DispatchPause = false;

  int rising = 0;
  // Each draw comes 30 ms after the last and adds 10, so 25 draws reach 250 and the 26th only
  // starts the hold. The limit of 100 keeps a stuck pulse from looping forever.
  while (!light.Holding && rising < 100) {
    clock_.Advance(30);
    ClearFb();
    light.Draw();
    ++rising;
  }
  EXPECT_EQ(rising, 26);  // 25 steps of 10, then the hold starts
  EXPECT_EQ(light.Intensity, 250);
  EXPECT_EQ(DrawnBox(), (TRect{398, 298, 401, 301}));
  EXPECT_EQ(Fb(398, 298), Blended(kWhite565, 0, 250));

  uint32_t held = 0;
  // In steps of 30 ms the first draw at or past 500 ms is the 17th, at 510.
  while (light.Holding && held < 2000) {
    clock_.Advance(30);
    held += 30;
    light.Draw();
  }
  EXPECT_EQ(held, 510u);  // the first frame at least 500 ms on
  int falling = 0;
  while (light.PulsesLeft > 0 && falling < 100) {
    clock_.Advance(30);
    light.Draw();
    ++falling;
  }
  EXPECT_EQ(falling, 26);  // 25 steps down to 0, then the pulse is spent
  EXPECT_EQ(light.Intensity, 0);
  // One more draw after the last pulse must not start another.
  light.Draw();
  EXPECT_EQ(light.Intensity, 0);
  EXPECT_EQ(light.PulsesLeft, 0);
}

}  // namespace
