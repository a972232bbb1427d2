// The local player's small per-frame rules, run through its frame: the
// repeated click while collecting, the end of the view shake and the
// battle's result picture in the lower right corner.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/map_npc.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "player/player_frame.h"
#include "player_fixture.h"
#include "tests/support/pic_db_fixture.h"

namespace {

class PlayerTicks : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    InstallLocalPlayer(world_);
    player_ = std::make_unique<TPlayer>(0);
    LocalPlayer = player_.get();
    PlayerFrameLinks().ClickNpc = [this](TMapNpc& npc) { clicked_.push_back(npc.TargetId); };
  }
  void TearDown() override {
    PlayerFrameLinks() = {};
    ClearMapNpcs();
    LocalPlayer = nullptr;
    player_.reset();
    actortest::ActorWorld::Remove();
    PicDbTest::TearDown();
  }
  TPlayer& P() { return *player_; }
  void Frame() { P().UpdateAndDraw(); }

  actortest::ActorWorld world_;
  std::unique_ptr<TPlayer> player_;
  std::vector<int32_t> clicked_;
};

TEST_F(PlayerTicks, CollectingClicksTheSpotAgainEvery190Seconds) {
  MapNpcs[6] = std::make_unique<TMapNpc>(1506);
  P().ToolAction = 1;
  P().ToolActionArg = 6;
  P().ToolActionStart = Now();
  clock_.Advance(189'999);
  Frame();
  EXPECT_TRUE(clicked_.empty());
  clock_.Advance(1);
  Frame();
  Frame();
  EXPECT_EQ(clicked_, std::vector<int32_t>{1506});
  // The next repeat counts from the click.
  clock_.Advance(190'000);
  Frame();
  EXPECT_EQ(clicked_.size(), 2u);

  // Not collecting, or at a spot past the map NPCs: no click.
  P().ToolAction = 0;
  clock_.Advance(190'000);
  Frame();
  P().ToolAction = 1;
  P().ToolActionArg = 101;
  Frame();
  EXPECT_EQ(clicked_.size(), 2u);
}

TEST_F(PlayerTicks, ViewShakeEndsOnceASecondHasPassed) {
  P().ViewShake = 1;
  P().ShakeStartTick = GetTickCount();
  clock_.Advance(1'000);
  Frame();
  EXPECT_EQ(P().ViewShake, 1);
  clock_.Advance(1);
  Frame();
  EXPECT_EQ(P().ViewShake, 0);
}

TEST_F(PlayerTicks, ResultPictureShowsInTheLowerRightCornerForThreeSeconds) {
  WriteBmp("Pic/BattleVictory.bmp", Solid(30, 20, {200, 40, 40}));
  Db().LoadBmpFile(ExeDir + "pic\\", "BattleVictory", 0, true);
  const int32_t picture = Db().IndexOfName("BattleVictory");
  ASSERT_GE(picture, 0);
  FrameTime = 50'000;
  P().ResultBannerShown = 1;
  P().ResultBannerStart = FrameTime;
  P().ResultBannerPicture = picture;
  P().Visible = 1;
  FrameTime += 2'999;
  Frame();
  EXPECT_EQ(DrawnBox(), (TRect{770, 580, 799, 599}));
  EXPECT_EQ(Fb(785, 590), P565(200, 40, 40));

  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  FrameTime += 1;
  Frame();
  EXPECT_EQ(CountDrawn(), 0);
  EXPECT_EQ(P().ResultBannerShown, 0);
  EXPECT_EQ(P().ResultBannerPicture, -1);

  // A banner without a picture only switches off.
  P().ResultBannerShown = 1;
  P().ResultBannerStart = FrameTime;
  Frame();
  EXPECT_EQ(P().ResultBannerShown, 0);
  EXPECT_EQ(CountDrawn(), 0);
  FrameTime = 0;
}

}  // namespace
