/*
 * Drives the fireworks pool, its burst areas and the centre-screen lights step by step, and checks
 * their state and the pixels they leave. Tests advance a clock and call Update themselves, so a
 * rocket flies, lands and turns into a burst without real time passing. The first launch into a
 * fresh pool takes slot 1, which is why the tests read Lights[1] directly. The local player and
 * scene map are globals aimed at fixture members, and a test changes those members to start a
 * battle or scroll the view.
 */
#include "world/fireworks.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <memory>

#include "fixtures/weather_writers.h"
#include "player/player.h"
#include "tests/support/pic_db_fixture.h"
#include "world/map.h"

namespace {

// The fireworks pool over the weather pictures, with a local player and a
// scene map whose view a test scrolls.
class FireworksTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    Write("Pic/weather.Bmg", fixtures::MakeWeatherPicturePack());
    Db().OpenPack(ExeDir + "pic\\weather.Bmg");
    LocalPlayer = &player_;
    SceneMap = &map_;
    fm_ = std::make_unique<TKz_EffectManage>();
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the pool goes while the player, map and picture database it was
    // built over still exist.
    fm_.reset();
    FreeCenterLights();
    SceneMap = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }

  // Updates every 20 ms until the light is free again (at most Limit times).
  void RunUntilFree(const TFireworksLight& light, int limit = 400) {
    // The cap is 400 steps of 20 ms, 8 seconds of game time, so a light that never finishes fails
    // the caller's check instead of hanging the test.
    for (int i = 0; i < limit && !light.Finished; ++i) {
      clock_.Advance(20);
      fm_->Update();
    }
  }
  static void FillFb(uint16_t v) { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, v); }
  // The box of the pixels that differ from v.
  static TRect ChangedBox(uint16_t v) {
    // -1 means that nothing changed. Right and Bottom are inclusive, and as rows are scanned
    // downwards the first hit fixes Top and the last one leaves Bottom.
    TRect box{-1, -1, -1, -1};
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) {
        if (Fb(x, y) == v) continue;
        if (box.Left < 0 || x < box.Left) box.Left = x;
        if (box.Top < 0) box.Top = y;
        box.Right = std::max(box.Right, x);
        box.Bottom = y;
      }
    return box;
  }

  TPlayer player_{-1};
  TMap map_;
  std::unique_ptr<TKz_EffectManage> fm_;
};

TEST_F(FireworksTest, ALandedRocketBurstsOnItsLightAndItsAreaLastsOneUpdate) {
  fm_->LaunchRocket(1, 100, 300, 200, 300);
  TFireworksLight& light = *fm_->Lights[1];
  ASSERT_FALSE(light.Finished);
  EXPECT_EQ(fm_->LightsInUse, 1);
  EXPECT_EQ(light.PictureName, "3794");
  EXPECT_EQ(light.Y, 250);  // thrown from 50 above the point
  // The burst reuses the rocket's own slot, so the reference stays good and Kind turning 0 marks
  // the landing.
  for (int i = 0; i < 100 && light.Kind != 0; ++i) {
    clock_.Advance(30);
    fm_->Update();
  }
  ASSERT_EQ(light.Kind, 0);
  EXPECT_EQ(light.PictureName, "S10682");
  EXPECT_EQ(light.Follow, 1);
  EXPECT_EQ(light.Y, 360);  // drawn 60 below the landing point
  // The area is the landing point's, 50 x 30 either way, right and bottom
  // edges outside.
  EXPECT_EQ(fm_->BurstKindAt(200, 300), 1);
  EXPECT_EQ(fm_->BurstKindAt(150, 270), 1);
  EXPECT_EQ(fm_->BurstKindAt(250, 300), 0);
  EXPECT_EQ(fm_->BurstKindAt(200, 330), 0);
  clock_.Advance(20);
  fm_->Update();
  EXPECT_EQ(fm_->BurstKindAt(200, 300), 0);
  RunUntilFree(light);
  EXPECT_TRUE(light.Finished);
  EXPECT_EQ(fm_->LightsInUse, 0);
}

TEST_F(FireworksTest, BurstKindAtLooksOnlyAtTheSlotsInUse) {
  fm_->AddBurstArea(100, 100, 10, 10, 1);
  fm_->AddBurstArea(300, 300, 10, 10, 2);
  EXPECT_EQ(fm_->BurstKindAt(300, 300), 2);
  // The count drops to 1 while the area left over sits in slot 2, so the lookup stops before
  // reaching it. Refilling slot 1 raises the count to 2 and the area at (300, 300) is found again.
  fm_->RemoveBurstArea(1);
  EXPECT_EQ(fm_->AreasInUse, 1);
  EXPECT_EQ(fm_->BurstKindAt(300, 300), 0);
  fm_->AddBurstArea(500, 500, 10, 10, 3);  // refills slot 1
  EXPECT_EQ(fm_->BurstKindAt(500, 500), 3);
  EXPECT_EQ(fm_->BurstKindAt(300, 300), 2);
}

TEST_F(FireworksTest, KindTwoAndThreeBurstsStayOnScreenWhileKindOneKeepsToTheMap) {
  struct Case {
    uint8_t Follow;
    int32_t Shift;
  };
  for (const Case& c : {Case{1, -50}, Case{2, 0}, Case{3, 0}}) {
    // A new pool for each case puts the light in slot 1 again.
    fm_ = std::make_unique<TKz_EffectManage>();
    map_.ViewX = 0;
    fm_->Launch("S10797", 1000, 1, 10, 10, 2, 300, 300, 25, false, 0, 0, 0, 0, c.Follow, 0);
    FillFb(0x4208);
    fm_->DrawAll();
    const TRect before = ChangedBox(0x4208);
    ASSERT_GE(before.Left, 0);
    // Scrolling the view 50 to the right moves a map-bound picture 50 to the left.
    map_.ViewX = 50;
    FillFb(0x4208);
    fm_->DrawAll();
    const TRect after = ChangedBox(0x4208);
    EXPECT_EQ(after.Left - before.Left, c.Shift) << int(c.Follow);
    EXPECT_EQ(fm_->Lights[1]->X, 300);  // the position itself is kept
  }
}

TEST_F(FireworksTest, InABattleRocketsAreNotDrawnButStillLandAndBurst) {
  player_.BattleState = 1;
  fm_->LaunchRocket(2, 100, 300, 160, 300);
  FillFb(0);
  for (int i = 0; i < 100 && fm_->Lights[1]->Kind != 0; ++i) {
    clock_.Advance(30);
    fm_->Update();
  }
  EXPECT_EQ(fm_->Lights[1]->Kind, 0);
  EXPECT_EQ(fm_->Lights[1]->Follow, 2);
  EXPECT_EQ(fm_->BurstKindAt(160, 300), 2);
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(FireworksTest, AFortyFirstLaunchIsDropped) {
  for (int i = 0; i < 41; ++i)
    fm_->LaunchRocket(3, 100, 300, 400, 300);
  EXPECT_EQ(fm_->LightsInUse, 40);
  for (int i = 1; i <= TKz_EffectManage::kAreas + 1; ++i)
    fm_->AddBurstArea(i, i, 1, 1, 1);
  EXPECT_EQ(fm_->AreasInUse, 40);
}

TEST_F(FireworksTest, TheCentreStripPlaysSevenFramesMidScreenAndStops) {
  ShowCenterLight("T1", 50);
  ASSERT_NE(CenterStripLight, nullptr);
  EXPECT_EQ(CenterStripLight->Number, 1);
  EXPECT_EQ(CenterStripLight->X, 400);
  EXPECT_EQ(CenterStripLight->Y, (40 + 600) / 2);  // frame bottom centres the frame
  EXPECT_EQ(CenterStripLight->Intensity, 50);
  for (int i = 0; i < 40 && CenterStripLight->Number != 0; ++i) {
    DrawCenterLight();
    clock_.Advance(251);
  }
  EXPECT_EQ(CenterStripLight->Number, 0);
  // A missing picture leaves the strip off; a stop ends both lights.
  ShowCenterLight("T1", 50);
  ShowCenterLight("T9", 50);
  EXPECT_EQ(CenterStripLight->Number, 0);
  // The strip was switched off by the missing picture, so it is started again here; otherwise the
  // stop would have only one light to end.
  CenterLight = new TEffectLight();
  CenterLight->Start("T1", 400, 300);
  ShowCenterLight("T1", 50);
  StopCenterLight();
  EXPECT_EQ(CenterStripLight->Number, 0);
  EXPECT_TRUE(CenterLight->PictureName.empty());
}

}  // namespace
