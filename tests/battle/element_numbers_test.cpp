// A hit building's numbers: their jump and rise, their scale and where they
// are drawn, the floating "Miss", and when the field starts them.
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "battle/field/fight_field.h"
#include "battle/presentation/battle_ground.h"
#include "fixtures/strip_writers.h"
#include "graphics/digit_pictures.h"
#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"

namespace {

constexpr int32_t kGlyph = 10;

class ElementNumbersTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    for (const auto& [name, tint] : {std::pair{"Num_YellowRed10_2", 0}, {"Num_Blue10_1", 1}})
      PicDB->AddPicture(
          fixtures::MakeBmp(fixtures::MakeGlyphStrip(kGlyph, kGlyph, 10, uint8_t(tint))), name, "",
          0, true);
    ResetDigitPictures();
    LoadNumberPictures();
    NewBattleGround(nullptr)->FCameraX = Pv_TBattleGround::kStartX;
    BattleGround->FCameraY = Pv_TBattleGround::kStartY;
    FrameTime = 100'000;
  }
  void TearDown() override {
    CloseFightField();
    FreeBattleGround();
    ResetDigitPictures();
    FrameTime = 0;
    PicDbTest::TearDown();
  }
  // Building 3 of the field, anchored on (10, 20), three cells wide.
  TFieldElement& Building() {
    TFightField& field = builder_.Open();
    field.ElementCount = 3;
    auto& e = field.Elements[3];
    if (!e) e = std::make_unique<TFieldElement>();
    e->AnchorX = 10;
    e->AnchorY = 20;
    e->WidthCells = 3;
    e->Side = 1;
    e->DamageDisplay = 1;
    e->DurabilityFlag = 1;
    return *e;
  }
  static void ClearFb() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }

  fixtures::FightFieldBuilder builder_;
};

TEST_F(ElementNumbersTest, JumpingNumbersShowFromTheTwentiethStepAndShrinkToSeventy) {
  struct Case {
    int32_t counter, percent;
  };
  for (const Case c : {Case{10, 0}, Case{19, 0}, Case{20, 100}, Case{49, 100}, Case{60, 92},
                       Case{85, 72}, Case{90, 70}, Case{300, 70}})
    EXPECT_EQ(TFieldElement::HitNumberPercent(c.counter), c.percent) << c.counter;
}

TEST_F(ElementNumbersTest, ANumberJumpsOrRisesUntilItsEndThenBothAreCleared) {
  TFieldElement& e = Building();
  struct Case {
    uint8_t mode;
    int32_t frames;  // frames still showing
  };
  // A jump counts 4 a frame past 100, a rise 3 a frame past 300; the frame
  // after that finishes both numbers.
  for (const Case c : {Case{0, 26}, Case{1, 101}}) {
    e.StartHitNumber(2, 40, c.mode, 300, 400, Pv_TBattleGround::kStartX);
    for (int32_t i = 0; i < c.frames; ++i)
      e.DrawHitNumbers();
    EXPECT_EQ(e.HitState, 1) << int(c.mode);
    EXPECT_EQ(e.HitNumbers[2].Counter, c.mode == 0 ? 104 : 303);
    EXPECT_EQ(e.HitNumbers[2].Y, c.mode == 0 ? 400 : 400 - 303);
    e.DrawHitNumbers();
    EXPECT_EQ(std::tuple(e.HitState, e.HitStarted, e.HitNumbers[2].Value, e.HitNumbers[2].Counter),
              std::tuple(uint8_t(0), uint8_t(0), uint16_t(0), 0))
        << int(c.mode);
  }
  // The jump's top: 83 px over the start, lifted by 35.
  e.StartHitNumber(1, 40, 0, 300, 400, 0);
  e.HitNumbers[1].Counter = 48;
  e.StepHitNumber(1);
  EXPECT_EQ(e.HitNumbers[1].Height, 400 - 83 + 35);
  EXPECT_THROW(e.StepHitNumber(3), ERangeError);
}

TEST_F(ElementNumbersTest, NumbersDriftAwayFromTheirSideAndFollowTheGround) {
  TFieldElement& e = Building();
  TFightField& field = *FightField();
  field.CameraX = 100;
  field.CameraY = 50;
  // The ground scrolled 20 px since the hit.
  BattleGround->FCameraX = Pv_TBattleGround::kStartX + 20;
  const int32_t baseX = -120 + 300;
  const int32_t lift = field.CellHeightOffset(10, 20) - 50;
  struct Case {
    int32_t n;
    uint8_t mode, side;
    int32_t counter;
    int32_t left, top, size;  // -1: nothing drawn
  };
  // At counter 56 the step draws a jump at 60 (92 %: 9 px glyphs) from its
  // top; a rise one step up, 30 px to the side, at full size.
  for (const Case c :
       {Case{1, 0, 1, 56, baseX + 60, lift + 352, 9}, Case{1, 0, 2, 56, baseX - 60, lift + 352, 9},
        Case{2, 0, 4, 56, baseX + 60, lift + 352, 9}, Case{1, 0, 1, 10, -1, 0, 0},
        Case{1, 0, 3, 56, -1, 0, 0}, Case{1, 1, 1, 0, baseX - 30, lift + 397, kGlyph},
        Case{2, 1, 1, 0, baseX + 30, lift + 397, kGlyph},
        Case{1, 1, 2, 0, baseX + 30, lift + 397, kGlyph},
        Case{2, 1, 2, 0, baseX - 30, lift + 397, kGlyph}}) {
    ClearFb();
    e.Side = c.side;
    e.StartHitNumber(c.n, 7, c.mode, 300, 400, Pv_TBattleGround::kStartX);
    e.HitNumbers[1].Counter = e.HitNumbers[2].Counter = c.counter;
    e.DrawHitNumbers();
    const TRect box = DrawnBox();
    const std::string what = std::to_string(c.n) + "/" + std::to_string(c.mode) + "/" +
                             std::to_string(c.side) + "/" + std::to_string(c.counter);
    if (c.left < 0) {
      EXPECT_EQ(box.Left, -1) << what;
      continue;
    }
    EXPECT_EQ(std::tuple(box.Left, box.Top, box.Right - box.Left + 1, box.Bottom - box.Top + 1),
              std::tuple(c.left, c.top, c.size, c.size))
        << what;
    // Number 1 in the yellow-red set, number 2 in the blue.
    EXPECT_EQ(Fb(box.Left, box.Top), [&] {
      const fixtures::Rgb k = fixtures::StripGlyphColour(7, uint8_t(c.n - 1));
      return P565(k.R, k.G, k.B);
    }()) << what;
  }
}

TEST_F(ElementNumbersTest, TextsStartingTogetherWaitTheirTurnAndGoWhenArrived) {
  TFieldElement& e = Building();
  for (int32_t i = 0; i < 3; ++i)
    e.AddNumber("Miss", 3, 100, 300, 100, 500, 0.24, 8);
  e.AddNumber("Miss", 3, 100, 301, 100, 500, 0.24, 8);
  ASSERT_EQ(e.Numbers.size(), 4u);
  EXPECT_EQ(std::tuple(e.Numbers[0]->FDelay, e.Numbers[1]->FDelay, e.Numbers[2]->FDelay,
                       e.Numbers[3]->FDelay),
            std::tuple(uint16_t(0), uint16_t(200), uint16_t(400), uint16_t(0)));
  e.Numbers.insert(e.Numbers.begin() + 1, nullptr);
  clock_.Advance(200);
  e.UpdateNumbers();
  EXPECT_EQ(e.Numbers.size(), 4u) << "an empty entry goes";
  // 200 px at 0.24 px a ms: the undelayed ones arrive after 834 ms.
  clock_.Advance(700);
  e.UpdateNumbers();
  EXPECT_EQ(e.Numbers.size(), 2u);
  EXPECT_EQ(e.Numbers[0]->FStartY, 300);
}

TEST_F(ElementNumbersTest, AHitShowsTheChangeOrMissOverTheMiddleCell) {
  TFieldElement& e = Building();
  const TFieldPixel p = BattleCellToScreen(11, 20);
  const int32_t x = p.X + 30;
  const int32_t y = p.Y + FightField()->CellHeightOffset(11, 20);
  // Rising damage is number 1, falling number 2, in the building's mode.
  e.Change = 15;
  e.DamageRose = 1;
  e.HitNumberMode = 1;
  FightField()->ShowBuildingDamage(3);
  EXPECT_EQ(std::tuple(e.HitState, e.HitStarted, e.HitNumbers[1].Value, e.HitNumbers[1].Mode,
                       e.HitNumbers[1].X, e.HitNumbers[1].Y, e.HitNumbers[2].Value),
            std::tuple(uint8_t(1), uint8_t(1), uint16_t(15), uint8_t(1), x, y, uint16_t(0)));
  e.DamageRose = 0;
  FightField()->ShowBuildingDamage(3);
  EXPECT_EQ(std::tuple(e.HitNumbers[1].Value, e.HitNumbers[2].Value),
            std::tuple(uint16_t(0), uint16_t(15)));
  EXPECT_TRUE(e.Numbers.empty());
  // Nothing changed: "Miss" falls 200 px onto the point, once while it runs.
  e.Change = 0;
  FightField()->ShowBuildingDamage(3);
  FightField()->ShowBuildingDamage(3);
  ASSERT_EQ(e.Numbers.size(), 1u);
  EXPECT_EQ(std::tuple(e.Numbers[0]->FText, e.Numbers[0]->FStartX, e.Numbers[0]->FStartY,
                       e.Numbers[0]->FEndY),
            std::tuple(std::string("Miss"), x, y - 200, y));
  // Without both damage flags, or outside the slots, nothing shows.
  e.Numbers.clear();
  e.DurabilityFlag = 0;
  FightField()->ShowBuildingDamage(3);
  FightField()->ShowBuildingDamage(-1);
  FightField()->ShowBuildingDamage(201);
  EXPECT_TRUE(e.Numbers.empty());
}

TEST_F(ElementNumbersTest, TheHitStartsTheNumbersOnceAndTheFrameDrawsThem) {
  TFieldElement& e = Building();
  TFightField& field = *FightField();
  e.Change = 9;
  e.DamageRose = 1;
  e.HitReaction = 1;
  e.HitSound = 1;
  e.HitStart = FrameTime - 100;
  e.HitWait = 50;
  field.StepBuildingHits();
  ASSERT_EQ(e.HitState, 1);
  field.DrawBuildingNumbers();
  field.DrawBuildingNumbers();
  FrameTime += 16;
  field.StepBuildingHits();
  EXPECT_EQ(e.HitNumbers[1].Counter, 8) << "the shaking building keeps its running numbers";
  // A building beyond the count is not drawn.
  field.ElementCount = 2;
  field.DrawBuildingNumbers();
  EXPECT_EQ(e.HitNumbers[1].Counter, 8);
}

}  // namespace
