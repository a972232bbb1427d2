// The hit numbers of a struck fighter: the merged, spreading and alternating
// layouts, their sizes and digit sets, the arc and the freeing of slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/presentation/battle_ground.h"
#include "battle/rules/motion_skill.h"
#include "fixtures/strip_writers.h"
#include "graphics/digit_pictures.h"
#include "platform/display_globals.h"
#include "tests/battle/fighter_fixture.h"
#include "tests/support/pic_db_fixture.h"

namespace fightertest {
namespace {

using THitDraw = TFightHum::THitDraw;

// Tests set up a fighter with Fighter, fill its slots with Hit, and read one frame back through
// StepHitNumbers and Draws. Slots are counted from 1, and FNumberDone holds 0 for waiting, 1 for
// showing and 2 for finished.
class HitNumberTest : public FighterTest {
 protected:
  void TearDown() override {
    // MotionSkill points at the motions_ member, so it must be cleared before the fixture is
    // destroyed.
    MotionSkill = nullptr;
    FighterTest::TearDown();
  }
  // A fighter playing a motion with this hit-number layout.
  TFightHum& Fighter(uint8_t kind, uint8_t hitCount, uint8_t side = 1) {
    Pv_TMotionInfo_RunTime m;
    m.HitNumberKind = kind;
    m.HitCount = hitCount;
    // The motion has to be registered before MotionOfSkill looks up its row below. The id depends
    // on the layout kind, so each kind has its own entry, 700 to 703 in these tests.
    motions_.AddMotion(uint16_t(700 + kind), m);
    MotionSkill = &motions_;
    TFightHum& f = Place(3, 77, 1, 10, 20);
    f.FSide = side;
    f.FMotionRow = motions_.MotionOfSkill(uint16_t(700 + kind));
    return f;
  }
  // Hit i showing hp and sp; its numbers draw at the given progress in the
  // next frame (the frame advances them first).
  static void Hit(TFightHum& f, int32_t i, int32_t hp, uint16_t sp, int32_t progress,
                  uint8_t style = 0) {
    const auto k = size_t(i);
    f.FHitHpNumbers[k] = hp;
    f.FHitSpNumbers[k] = sp;
    f.FNumberDone[k] = 1;
    f.FHitApplied[k] = 1;
    // Style 0 is the arc and style 1 the straight rise. HP and SP get the same style here, though
    // each keeps its own mode.
    f.FHpNumberMode[k] = f.FSpNumberMode[k] = style;
    // A frame adds 4 to an arc counter and 3 to a rising one before drawing, so that step is taken
    // off here. Asking for progress 30 in style 0 stores 26, and the next frame draws at 30.
    for (auto* n : {&f.FHpNumberProgress[k], &f.FSpNumberProgress[k]})
      *n = {progress - (style == 0 ? 4 : 3), 0};
    // With both recorded cameras at 0 the ground shift drops out, which lets tests compare X with
    // 400 directly.
    f.FHpNumberCameraX[k] = f.FSpNumberCameraX[k] = 0;
    f.FHpNumberPos[k] = f.FSpNumberPos[k] = {400, 200};
  }
  // Every hit free, as a new action leaves them.
  static void ClearHits(TFightHum& f) {
    // Progress, style and position keep their old values; a slot with no number and done 0 is
    // free, and Hit rewrites the rest when it is used.
    f.FHitHpNumbers.fill(0);
    f.FHitSpNumbers.fill(0);
    f.FNumberDone.fill(0);
    f.FHitApplied.fill(0);
  }
  static std::vector<THitDraw> Draws(const TFightHum::THitFrame& frame) {
    // Only the first Count entries belong to this frame, so the fixed array is cut to them.
    return {frame.Draws.begin(), frame.Draws.begin() + frame.Count};
  }
  Pv_TMotionSkill motions_;
};

// The curve is flat at the top, 83 from counter 48 to 52, and 0 at both ends. The returned y adds
// 35 to the base: at counter 50 it is 200 - 83 + 35 = 152.
TEST_F(HitNumberTest, ArcHeightRisesToEightyThreeAndBack) {
  struct Case {
    int32_t counter;
    int32_t height;
  };
  for (const Case& c :
       {Case{0, 0}, Case{100, 0}, Case{48, 83}, Case{50, 83}, Case{52, 83}, Case{20, 56}}) {
    // The height comes back through this argument; -1 is no valid result, so an unwritten height
    // would fail.
    int32_t height = -1;
    const int32_t y = TFightHum::NumberArcY(200, c.counter, height);
    EXPECT_EQ(height, c.height) << c.counter;
    EXPECT_EQ(y, 200 - c.height + 35) << c.counter;
  }
}

TEST_F(HitNumberTest, MergedLayoutAddsTheLaterHitsIntoOneNumber) {
  TFightHum& f = Fighter(0, 3);
  Hit(f, 1, 30, 0, 4);
  Hit(f, 2, 40, 0, 0);
  Hit(f, 3, 50, 0, 0);
  // Hits 2 and 3 are still waiting when the number starts. The merge adds them to slot 1, 30 + 40
  // + 50 = 120, and marks them as showing.
  f.FNumberDone[2] = f.FNumberDone[3] = 0;
  std::vector<THitDraw> shown;
  int frames = 0;
  // Slot 1 losing its value is the sign that the number is finished. The limit of 100 keeps a
  // number that never ends from hanging the test.
  while (f.FHitHpNumbers[1] != 0 && frames < 100) {
    const auto d = Draws(f.StepHitNumbers());
    ++frames;
    // The counter starts at 0 and reaches 4, 8, 12 and 16 in the first four frames; the fifth
    // reaches 20 and draws, hence the first X of 420.
    if (frames < 5) {
      EXPECT_TRUE(d.empty()) << "below progress 20 at frame " << frames;
    }
    shown.insert(shown.end(), d.begin(), d.end());
  }
  ASSERT_FALSE(shown.empty());
  for (const THitDraw& d : shown)
    EXPECT_EQ(d.Value, 120);
  EXPECT_EQ(shown.front().X, 400 + 20) << "side 1 drifts right by its progress";
  EXPECT_EQ(frames, 27) << "26 moving frames (counters 0..100) and the done frame";
  EXPECT_EQ(f.FNumberDone[1], 2) << "slot 1 is freed and stays done";
  EXPECT_EQ(f.FNumberDone[2], 1) << "merged slots stay showing";
  // The merge reads the later hits without emptying them, so slot 3 keeps its own 50.
  EXPECT_EQ(f.FHitHpNumbers[3], 50);
}

// The shrinking sizes agree with 100 - trunc(0.8 x (progress - 50)): at 96 that is 100 - 36 = 64.
// At progress 100 kind 1 stays at 70 while kind 2 goes down to 60.
TEST_F(HitNumberTest, SizesShrinkWithProgressDownToTheLayoutsFloor) {
  struct Case {
    uint8_t kind;
    int32_t progress;
    uint16_t percent;
  };
  const Case cases[] = {{0, 40, 100}, {0, 70, 84}, {0, 80, 76}, {0, 88, 70},
                        {1, 100, 70}, {2, 88, 70}, {2, 96, 64}, {2, 100, 60}};
  for (const Case& c : cases) {
    TFightHum& f = Fighter(c.kind, 1);
    Hit(f, 1, 25, 0, c.progress);
    const auto d = Draws(f.StepHitNumbers());
    // The assert stops the test before d[0] is read from an empty list.
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].Percent, c.percent) << int(c.kind) << " at " << c.progress;
    EXPECT_TRUE(d[0].Scaled);
  }
}

// The class needs both a mark and a positive amount: 5 gives 1, 100 gives 2 and 1,000 gives 3,
// while -5 stays 0 in spite of its mark. The marked byte differs from row to row, since its
// position does not change the class.
TEST_F(HitNumberTest, ResultMarksPickTheBigSetByTheAmount) {
  struct Case {
    const char* what;
    int32_t hp;
    uint8_t markAt;  // the extra byte set; 0 none
    uint8_t cls;
  };
  const Case cases[] = {
      {"1,000 marked", 1000, 3, 3}, {"1,000 unmarked", 1000, 0, 0}, {"100 marked", 100, 5, 2},
      {"5 marked", 5, 1, 1},        {"-5 marked", -5, 1, 0},
  };
  for (const Case& c : cases) {
    TFightHum& f = Fighter(0, 1);
    f.FLastResult.Extra.fill(0);
    if (c.markAt) f.FLastResult.Extra[c.markAt] = 1;
    // An SP amount of 7 adds a second draw after the HP one, so d[0] is the HP number and d[1] the
    // SP number.
    Hit(f, 1, c.hp, 7, 30);
    const auto d = Draws(f.StepHitNumbers());
    ASSERT_EQ(d.size(), 2u) << c.what;
    EXPECT_EQ(d[0].Class, c.cls) << c.what;
    EXPECT_TRUE(d[1].Sp);
    EXPECT_EQ(d[1].Class, 0) << "SP numbers keep the plain set";
  }
  // The extra byte 0 is not a mark.
  TFightHum& f = Fighter(0, 1);
  f.FLastResult.Extra.fill(0);
  f.FLastResult.Extra[0] = 1;
  Hit(f, 1, 1000, 0, 30);
  EXPECT_EQ(f.StepHitNumbers().Draws[0].Class, 0);
}

// Sides 1 and 4 form group A and side 2 group B, which mirrors it. 3.5 x 21 = 73.5 is cut toward
// zero on both sides, giving 73 and -73. The alternating layout moves by the plain progress
// whatever the hit number.
TEST_F(HitNumberTest, SpreadingAndAlternatingLayoutsPlaceEachHit) {
  struct Case {
    const char* what;
    uint8_t kind;
    uint8_t side;
    int32_t hit;
    int32_t dx;
  };
  // Progress 21: the fourth hit moves 3 x 21, the fifth trunc(3.5 x 21).
  const Case cases[] = {
      {"A, 4th left", 1, 1, 4, -63},        {"A, 5th right", 1, 1, 5, 73},
      {"B, 4th right", 1, 2, 4, 63},        {"B, 5th left", 1, 2, 5, -73},
      {"side 4 is A", 1, 4, 5, 73},         {"alternating, A even", 2, 1, 4, -21},
      {"alternating, B odd", 2, 2, 3, -21},
  };
  for (const Case& c : cases) {
    TFightHum& f = Fighter(c.kind, 5, c.side);
    // Cleared so that the hit under test is the only draw and d[0] is certain to be its number.
    ClearHits(f);
    Hit(f, c.hit, 9, 0, 21);
    const auto d = Draws(f.StepHitNumbers());
    ASSERT_EQ(d.size(), 1u) << c.what;
    EXPECT_EQ(d[0].X, 400 + c.dx) << c.what;
  }
}

TEST_F(HitNumberTest, EvenHitsOfGroupAInTheSpreadLayoutHangFromTheCamera) {
  field_->Camera = {0, 40};
  struct Case {
    uint8_t kind;
    uint8_t side;
    int32_t hit;
    bool fromCamera;
  };
  for (const Case& c :
       {Case{1, 1, 2, true}, Case{1, 1, 3, false}, Case{1, 2, 2, false}, Case{2, 1, 2, false}}) {
    TFightHum& f = Fighter(c.kind, 3, c.side);
    ClearHits(f);
    // A step offset of 15 separates the two formulas: with the camera at 40, the camera-hung
    // number sits at arcY - 40 and the others at arcY - 25.
    f.FStepOffsetY = 15;
    Hit(f, c.hit, 9, 6, 40);
    const auto d = Draws(f.StepHitNumbers());
    ASSERT_EQ(d.size(), 2u);
    // Read after the step, because StepHitNumbers is what updates the stored arc height.
    const int32_t arcY = f.FHpNumberY[size_t(c.hit)];
    EXPECT_EQ(d[0].Y, c.fromCamera ? arcY - 40 : 15 - 40 + arcY) << int(c.kind) << c.hit;
    EXPECT_EQ(d[1].Y, 15 - 40 + f.FSpNumberY[size_t(c.hit)]) << "SP stays put";
  }
}

// Side 1 numbers stand 30 px higher than those of side 2, and SP sits 40 px under HP on both. At
// progress 3, side 1 draws HP at 200 - 3 - 70 = 127 and SP at 167.
TEST_F(HitNumberTest, RisingNumbersOfTheMergedLayoutDrawAtNaturalSize) {
  struct Case {
    uint8_t side;
    int32_t hpDy;
    int32_t spDy;
  };
  for (const Case& c : {Case{1, -70, -30}, Case{2, -40, 0}}) {
    TFightHum& f = Fighter(0, 1, c.side);
    Hit(f, 1, 12, 8, 3, 1);
    const auto d = Draws(f.StepHitNumbers());
    ASSERT_EQ(d.size(), 2u) << "a rising number shows from its first frame";
    EXPECT_FALSE(d[0].Scaled);
    EXPECT_EQ(d[0].X, 400 - 30);
    EXPECT_EQ(d[0].Y, 200 - 3 + c.hpDy);
    EXPECT_EQ(d[1].Y, 200 - 3 + c.spDy);
  }
  // It rises 3 px a frame until its counter passes 300.
  TFightHum& f = Fighter(0, 1);
  Hit(f, 1, 12, 0, 3, 1);
  int frames = 0;
  // Waits for the state to leave 1, not for the value, and gives up after 500 frames.
  while (f.FNumberDone[1] == 1 && frames < 500) {
    f.StepHitNumbers();
    ++frames;
  }
  EXPECT_EQ(frames, 102) << "101 moving frames (counters 0..300) and the done frame";
}

TEST_F(HitNumberTest, OtherSidesDrawNothingButFreeFinishedSlots) {
  for (uint8_t kind : {0, 1}) {
    TFightHum& f = Fighter(kind, 2, 3);
    // Progress 108 stores 104. A stored counter above 100 has run out, so this step finishes the
    // number instead of moving it.
    Hit(f, 1, 80, 0, 108);  // done in this frame
    Hit(f, 2, 90, 0, 40);
    EXPECT_EQ(f.StepHitNumbers().Count, 0);
    EXPECT_EQ(f.FNumberDone[1], 2) << int(kind);
    EXPECT_EQ(f.FHitHpNumbers[1], 0);
    EXPECT_EQ(f.FHitHpNumbers[2], 90) << "a showing slot stays";
  }
  // A layout kind above 2 neither draws nor frees.
  TFightHum& f = Fighter(3, 2);
  Hit(f, 1, 80, 0, 108);
  // Even a slot already marked as finished keeps its 80, so the freeing belongs to the known
  // layouts and not to the step as a whole.
  f.FNumberDone[1] = 2;
  EXPECT_EQ(f.StepHitNumbers().Count, 0);
  EXPECT_EQ(f.FHitHpNumbers[1], 80);
}

TEST_F(HitNumberTest, SpreadLayoutFreesOnlyTheHitsItDrew) {
  TFightHum& f = Fighter(1, 2);
  Hit(f, 1, 10, 0, 108);
  // Its counter has run out just like that of hit 1, yet it stays at state 1, because the spread
  // layout goes only through the motion's own hits.
  Hit(f, 3, 30, 0, 108);  // beyond the motion's two hits
  EXPECT_EQ(f.StepHitNumbers().Count, 1);
  EXPECT_EQ(f.FHitHpNumbers[1], 0);
  EXPECT_EQ(f.FNumberDone[3], 1);
  // A motion asking for more hits than the ten slots stops at slot 10.
  TFightHum& g = Fighter(2, 40);
  ClearHits(g);
  Hit(g, 10, 5, 0, 30);
  EXPECT_EQ(g.StepHitNumbers().Count, 1);
}

// A number keeps to where its hit landed on the ground: the ground's view
// moving since moves it the other way.
TEST_F(HitNumberTest, NumbersStayWhereTheHitLandedAsTheGroundsViewMoves) {
  NewBattleGround(nullptr);
  for (const int32_t moved : {0, 20, -35}) {
    TFightHum& f = Fighter(0, 1);
    Hit(f, 1, 25, 0, 30);
    // Set after Hit, which zeroes the recorded camera. With the view now at 520 the number draws
    // at 400 + 30 - 20 = 410; at 465 it draws at 465.
    f.FHpNumberCameraX[1] = 500;
    BattleGround->FCameraX = 500 + moved;
    const auto d = Draws(f.StepHitNumbers());
    ASSERT_EQ(d.size(), 1u) << moved;
    EXPECT_EQ(d[0].X, 400 + 30 - moved) << moved;
  }
  FreeBattleGround();
}

// The counter stays at 26 while the fighter is hidden and goes to 30 on the first shown frame, so
// a hidden fighter's numbers pause instead of running out unseen.
TEST_F(HitNumberTest, HiddenFightersAreNotAdvanced) {
  TFightHum& f = Fighter(0, 1);
  Hit(f, 1, 30, 0, 30);
  f.FShown = 0;
  f.DrawHitNumbers();
  EXPECT_EQ(f.FHpNumberProgress[1].Counter, 26);
  f.FShown = 1;
  f.DrawHitNumbers();  // no digit pictures loaded: nothing to see, no fault
  EXPECT_EQ(f.FHpNumberProgress[1].Counter, 30);
}

}  // namespace
}  // namespace fightertest

namespace hitdrawtest {
namespace {

// The digit sets the drawing really takes, with only one of them loaded.
class HitNumberDrawTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // The loaded digit sets are global, so they are dropped before and after each test; a set left
    // over from elsewhere would make the wrong choice draw pixels too.
    ResetDigitPictures();
  }
  void TearDown() override {
    ResetDigitPictures();
    PicDbTest::TearDown();
  }
  void LoadOnly(const std::string& set) {
    // The strip has to be in the picture store before LoadNumberPictures runs, as that call picks
    // the sets up from there.
    Db().AddPicture(fixtures::MakeBmp(fixtures::MakeGlyphStrip(7, 9, fixtures::kDigitGlyphs, 3)),
                    set, "", 0, true);
    LoadNumberPictures();
  }
  // A shown side-1 fighter (no field: no camera) with one HP number due.
  static int DrawnPixels(int32_t hp, bool marked) {
    TFightHum f(3);
    f.FShown = 1;
    f.FSide = 1;
    if (marked) f.FLastResult.Extra[2] = 1;
    f.FHitHpNumbers[1] = hp;
    f.FNumberDone[1] = 1;
    f.FHpNumberPos[1] = {300, 300};
    // One step brings this to 30, past the 20 below which an arc number is not drawn.
    f.FHpNumberProgress[1].Counter = 26;
    // DrawnPixels is called twice in a test, and the count must not include the pixels of the
    // first call.
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    f.DrawHitNumbers();
    return CountDrawn();
  }
};

// With one set loaded, pixels appear only if the drawing asks for that set. The same amount is
// drawn with and without the mark, so the mark alone makes the difference.
TEST_F(HitNumberDrawTest, MarkedHitsUseTheBigSet) {
  LoadOnly("Num_YellowRed10_5");
  EXPECT_GT(DrawnPixels(1000, true), 0);
  EXPECT_EQ(DrawnPixels(1000, false), 0);
}

// The reverse check: a marked 1,000 draws nothing here, so it does not fall back to the usual set
// when its own is not loaded.
TEST_F(HitNumberDrawTest, UnmarkedHitsUseTheUsualSet) {
  LoadOnly("Num_YellowRed10_2");
  EXPECT_EQ(DrawnPixels(1000, true), 0);
  EXPECT_GT(DrawnPixels(1000, false), 0);
}

}  // namespace
}  // namespace hitdrawtest
