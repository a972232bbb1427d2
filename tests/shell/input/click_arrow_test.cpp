// The click arrow on the map and on a battle cell, drawn on pixels.
#include <string>

#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "platform/display_globals.h"
#include "tests/shell/input/input_fixture.h"
#include "tests/support/fight_field_builder.h"

namespace {

constexpr fixtures::Rgb kColours[] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};

constexpr uint16_t To565(fixtures::Rgb c) {
  return uint16_t(((c.R >> 3) << 11) | ((c.G >> 2) << 5) | (c.B >> 3));
}

class ClickArrowTest : public MainInputTest {
 protected:
  void SetUp() override {
    MainInputTest::SetUp();
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PictureMemoryTotal = 0;
    PicDB = new TFq_CachePicDB;
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    // "Arrow2".."Arrow4", each a 64 x 64 square of its own colour with a
    // wider margin the drawing must cut off.
    for (int n = 2; n <= 4; ++n) {
      const fixtures::Picture square(70, 70, kColours[n - 2]);
      PicDB->AddPicture(fixtures::MakeBmp(square), "Arrow" + std::to_string(n), "", 0, true);
    }
  }
  void TearDown() override {
    delete PicDB;
    PicDB = nullptr;
    PictureMemoryTotal = 0;
    FreeWorkBuffers();
    MainInputTest::TearDown();
  }
  static uint16_t Fb(int32_t x, int32_t y) { return FrameBuffer[size_t(y) * 800 + size_t(x)]; }
  static void Clear() { std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0)); }
  // The colour of a 64 x 64 square with its top-left corner at (x, y), or 0
  // when nothing is there; anything else drawn is a failure.
  static uint16_t SquareAt(int32_t x, int32_t y) {
    const uint16_t c = Fb(x, y);
    EXPECT_EQ(Fb(x + 63, y + 63), c);
    EXPECT_EQ(Fb(x - 1, y), 0);
    EXPECT_EQ(Fb(x + 64, y + 63), 0);
    EXPECT_EQ(Fb(x + 63, y + 64), 0);
    return c;
  }
};

TEST_F(ClickArrowTest, MapArrowStepsEvery120MsCentredOnTheClickAndEndsAfterFrame4) {
  Click(100, 60);  // map point (700, 560), view (600, 500)
  ArrowTick = GetTickCount();
  const int32_t x = 100 - 32;
  const int32_t y = 60 - 32;
  form_.MouseArrowPlay();
  EXPECT_EQ(SquareAt(x, y), 0);  // no picture loaded yet
  clock_.Advance(119);
  form_.MouseArrowPlay();
  EXPECT_EQ(ArrowFrame, 1);
  for (int frame = 2; frame <= 4; ++frame) {
    SCOPED_TRACE(frame);
    Clear();
    clock_.Advance(120);
    form_.MouseArrowPlay();
    EXPECT_EQ(ArrowFrame, frame);
    EXPECT_EQ(SquareAt(x, y), To565(kColours[frame - 2]));
  }
  Clear();
  clock_.Advance(60);
  form_.MouseArrowPlay();
  EXPECT_EQ(SquareAt(x, y), To565(kColours[2]));  // unchanged between steps
  Clear();
  clock_.Advance(60);
  form_.MouseArrowPlay();
  EXPECT_EQ(ArrowActive, 0);
  EXPECT_EQ(ArrowFrame, 1);
  EXPECT_EQ(SquareAt(x, y), 0);

  // A new click shows the picture loaded last until the first step.
  Clear();
  ArrowTick = GetTickCount();
  Click(300, 200);
  form_.MouseArrowPlay();
  EXPECT_EQ(SquareAt(300 - 32, 200 - 32), To565(kColours[2]));
}

TEST_F(ClickArrowTest, BattleArrowLoopsOverTheCellRaisedByItsHeight) {
  fixtures::FightFieldBuilder battle;
  TFightField& field = battle.Open();
  field.CellAt(3, 5)->Height = 1;
  field.CameraX = 20;
  field.CameraY = 10;
  player_.BattleState = 1;
  BattleArrowActive = 1;
  ArrowX = 3;  // odd row: half a cell to the right
  ArrowY = 5;
  ArrowFrame = 1;
  ArrowTick = GetTickCount() - 120;
  // x = 100 * 3 - 150 + 50 - 20 + 19, y = 25 * 5 - 25 - 50 - 10 - 8
  const int32_t x = 199;
  const int32_t y = 32;
  for (int frame : {2, 3, 4, 1, 2}) {
    SCOPED_TRACE(frame);
    Clear();
    form_.BattleArrowPlay();
    EXPECT_EQ(ArrowFrame, frame);
    EXPECT_EQ(SquareAt(x, y), frame == 1 ? 0 : To565(kColours[frame - 2]));
    clock_.Advance(120);
  }
  EXPECT_EQ(BattleArrowActive, 1);

  // Spectators have no arrow; a cell off the field draws nothing.
  player_.BattleState = 4;
  form_.BattleArrowPlay();
  EXPECT_EQ(BattleArrowActive, 0);
  player_.BattleState = 1;
  BattleArrowActive = 1;
  ArrowX = 51;
  Clear();
  form_.BattleArrowPlay();
  EXPECT_EQ(SquareAt(x, y), 0);
}

TEST_F(ClickArrowTest, TheBattleStepPlansThePathToTheMovePickUnlessWatching) {
  fixtures::FightFieldBuilder battle;
  TFightField& field = battle.Open();
  TFightHum& f = battle.Place({.Slot = 1, .Id = 5, .Kind = 1, .Side = 1, .X = 10, .Y = 20});
  field.CommandedSlot = 1;
  const TBattleCell target = BattleXYStepByCode(10, 20, 1, GridRT);
  f.FMoveMap.fill(255);
  f.FMoveMap[size_t(BattleCellIndex(10, 20))] = 1;
  f.FMoveMap[size_t(BattleCellIndex(target.X, target.Y))] = 3;
  field.CellAt(target.X, target.Y)->ChipValue = 2;
  BattleMovePickX = target.X;
  BattleMovePickY = target.Y;
  player_.BattleState = 4;
  form_.BattleArrowPlay();
  EXPECT_EQ(field.PathFighter, 0) << "a watching player plans nothing";
  player_.BattleState = 1;
  form_.BattleArrowPlay();
  EXPECT_EQ(field.PathFighter, 1);
  EXPECT_EQ(field.PathLength, 2);
  BattleMovePickX = BattleMovePickY = 0;
}

}  // namespace
