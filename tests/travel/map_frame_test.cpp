// The map frame window: docking, folding, the press that walks or moves,
// the battle outline's drag, the bar by level, what it paints and the
// shared-victory request.
#include "features/travel/map_frame.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "battle/field/field_view.h"
#include "battle/field/fight_field.h"
#include "data/attribute_codes.h"
#include "fixtures/sample_map_frame.h"
#include "graphics/mouse_info.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {
namespace map_frame_cases {

constexpr uint16_t kEdge = P565(250, 0, 0);    // the borders' test colour
constexpr uint16_t kCorner = P565(0, 250, 0);  // the top-right corner's
constexpr uint16_t kBar = P565(50, 44, 36);    // the bar panels' inside

class MapFrameTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleMapFramePictures(dir_.Path());
    // The borders that the head frame shares, in one plain colour here.
    for (const char* name : {"MiniMap_UpBound", "MiniMap_LowBound"})
      WriteSkin(name, fixtures::Picture(5, 3, fixtures::Rgb{250, 0, 0}));
    for (const char* name : {"MiniMap_LeftBound", "MiniMap_RightBound"})
      WriteSkin(name, fixtures::Picture(3, 5, fixtures::Rgb{250, 0, 0}));
    WriteSkin("MiniMap_RightUp_1", fixtures::Picture(61, 20, fixtures::Rgb{0, 250, 0}));
    WriteSkin("MiniMap_RightUp_2", fixtures::Picture(81, 20, fixtures::Rgb{0, 250, 0}));
    platform::ForgetDirectoryCache();
    LocalPlayer = &player_;
    player_.SceneNumber = 1200;
    player_.X = 1600;
    player_.Y = 1200;
    SetLevel(4);
    SceneMap = &map_;
    frame_ = std::make_unique<Tfq_MapFrame>();
    frame_->SetRole(TSmallMapKind::World);
    MainMapFrame = frame_.get();
  }
  void TearDown() override {
    frame_.reset();
    CursorLinks() = {};
    SceneMap = nullptr;
    LocalPlayer = nullptr;
    SmallMapFrames() = {};
    PicDbTest::TearDown();
  }

  void WriteSkin(const std::string& name, const fixtures::Picture& p) {
    fixtures::WriteFileAt(dir_.Path(), "menu/skins/default/" + name + ".bmp", fixtures::MakeBmp(p));
  }
  void SetLevel(int32_t level) { player_.SetAttribute(attr::kLevel, level); }
  // A scene map of w x h map pixels without ground layers.
  void Attach(int32_t w, int32_t h) {
    map_.Width = w;
    map_.Height = h;
    frame_->SetMap(&map_);
  }
  void PaintFrame() {
    device_.MouseX = mouseX_;
    device_.MouseY = mouseY_;
    frame_->PaintTree(device_);
  }
  uint16_t At(int32_t x, int32_t y) const { return FrameBuffer[y * ScreenWidth + x]; }
  bool Shown(const TFq_FixedButton* b) const { return b->Visible; }

  TPlayer player_;
  TMap map_;
  TFq_HInputDevice device_;
  int32_t mouseX_ = 0;
  int32_t mouseY_ = 0;
  std::unique_ptr<Tfq_MapFrame> frame_;
};

TEST_F(MapFrameTest, AFrameDockedAtTheRightEdgeStaysDockedOnAMapOfAnotherSize) {
  Attach(800, 600);  // a 50 x 37 picture: the frame becomes 150 x 90
  EXPECT_EQ(std::vector<int>({frame_->Width, frame_->Height, frame_->Left}),
            std::vector<int>({150, 90, 650}));
  Attach(3200, 2400);  // 200 x 150: the frame takes its largest size
  EXPECT_EQ(std::vector<int>({frame_->Width, frame_->Height, frame_->Right()}),
            std::vector<int>({160, 136, 800}));

  // Moved away from the edge, the frame keeps its right edge instead.
  frame_->Left = 300;
  Attach(800, 600);
  EXPECT_EQ(frame_->Right(), 460);
  EXPECT_EQ(frame_->Width, 150);
}

TEST_F(MapFrameTest, FoldingAndUnfoldingGivesBackSizeAndPlace) {
  Attach(3200, 2400);
  frame_->Show();
  frame_->Left = 300;
  PaintFrame();  // the minimise button takes its place on the corner
  const std::vector<int> before{frame_->Left, frame_->Top, frame_->Width, frame_->Height};
  frame_->ToggleMinimize();
  EXPECT_EQ(std::vector<int>({frame_->Width, frame_->Height, frame_->Top}),
            std::vector<int>({31, 33, before[1] - 26}));
  EXPECT_EQ(frame_->PictureName, "Form_HotKey_Mini");
  EXPECT_FALSE(Shown(frame_->ZoomBtn));
  EXPECT_FALSE(Shown(frame_->BulletinBtn));
  frame_->ToggleMinimize();
  EXPECT_EQ(std::vector<int>({frame_->Left, frame_->Top, frame_->Width, frame_->Height}), before);
  EXPECT_TRUE(Shown(frame_->BulletinBtn));

  // Folded near the bottom, the icon is pulled up to 50 pixels above it.
  frame_->Top = 560;
  frame_->ToggleMinimize();
  EXPECT_EQ(frame_->Bottom(), 600 - 50);
}

class MapFrameWalkTest : public MapFrameTest {
 protected:
  void SetUp() override {
    MapFrameTest::SetUp();
    CursorLinks().InGameWorld = [] { return true; };
    actors_ = std::make_unique<THumManage>();
    actors_->SceneReady = 1;
    Attach(3200, 2400);
    frame_->Show();
    PaintFrame();
  }
  void TearDown() override {
    actors_.reset();
    HumManage = nullptr;
    MapFrameTest::TearDown();
  }
  std::unique_ptr<THumManage> actors_;
};

TEST_F(MapFrameWalkTest, APressAndReleaseWalksToTheClickedPoint) {
  // The view follows the player: scroll (20, 7); the marker stands at
  // (100, 75) of the picture, on screen (717, 125) (the painted frame keeps
  // 3 pixels off the screen's right edge).
  ASSERT_EQ(std::pair(frame_->ScrollX, frame_->ScrollY), std::pair(20, 7));
  ASSERT_EQ(frame_->Left, 637);
  const int32_t x = 727;
  const int32_t y = 135;
  frame_->LeftButtonDown({}, x, y);
  frame_->LeftButtonUp({}, x, y);
  EXPECT_EQ(std::pair(frame_->WalkTargetX, frame_->WalkTargetY),
            std::pair(1600 + 16 * 12, 1200 + 16 * 10));
  EXPECT_EQ(std::pair(player_.MapWalkDestX, player_.MapWalkDestY), std::pair(1792, 1360));
  EXPECT_EQ(player_.MapWalkActive, 1);
}

TEST_F(MapFrameWalkTest, APressMovedBeforeTheReleaseMovesTheFrameAndDoesNotWalk) {
  frame_->LeftButtonDown({}, 727, 135);
  frame_->MouseMove({}, 697, 165);
  frame_->LeftButtonUp({}, 697, 165);
  EXPECT_EQ(std::pair(frame_->Left, frame_->Top), std::pair(607, 87));
  EXPECT_EQ(player_.MapWalkActive, 0);
  EXPECT_EQ(std::pair(frame_->WalkTargetX, frame_->WalkTargetY), std::pair(0, 0));
}

TEST_F(MapFrameWalkTest, AClickOutsideThePictureOrOnAnotherFrameDoesNotWalk) {
  frame_->LeftButtonDown({}, frame_->Left + 1, 135);  // left of the picture's inset
  frame_->LeftButtonUp({}, frame_->Left + 1, 135);
  EXPECT_EQ(player_.MapWalkActive, 0);
  MainMapFrame = nullptr;  // only the world frame walks
  frame_->LeftButtonDown({}, 727, 135);
  frame_->LeftButtonUp({}, 727, 135);
  EXPECT_EQ(player_.MapWalkActive, 0);
}

TEST_F(MapFrameTest, DraggingTheBattleOutlineMovesTheCameraNotTheFrame) {
  Tfq_MapFrame fight;
  fight.SetRole(TSmallMapKind::Battle);
  ASSERT_NE(OpenFightField(0, 0, 0), nullptr);
  player_.BattleRole = 4;  // a spectator
  fight.BattleMapOff = 0;
  fight.SetPosition(500, 100);
  fight.SetSize(160, 136);
  TFq_SmallMap& s = *fight.SmallMap;
  s.ZoomDivisor = 8;
  s.BattleWidth = 320;  // a 2560 x 2176 battlefield
  s.BattleHeight = 272;
  s.FullWidth = 2560;
  s.FullHeight = 2176;
  s.ViewRect = TRect{0, 0, 100, 75};
  fight.ScrollX = 0;
  fight.ScrollY = 0;

  fight.LeftButtonDown({}, 520, 120);  // inside the outline at (503, 103)
  EXPECT_EQ(fight.ViewDragMode, -1);
  fight.MouseMove({}, 540, 130);
  fight.LeftButtonUp({}, 540, 130);
  // Picture/frame ratio 2: the outline's corner goes to (80, 60).
  EXPECT_EQ(s.ViewRect, (TRect{80, 60, 180, 135}));
  EXPECT_EQ(fight.ViewDragMode, 0);
  EXPECT_EQ(std::pair(FightFieldView()->CameraX, FightFieldView()->CameraY),
            std::pair(80 * 8, 60 * 8));
  EXPECT_EQ(std::pair(fight.Left, fight.Top), std::pair(500, 100));
  EXPECT_EQ(player_.MapWalkActive, 0);
  CloseFightField();
}

// The battle frame scrolls over the battle picture, not over the world
// picture (which is empty in a battle).
TEST_F(MapFrameTest, TheBattleFrameShowsItsPictureAtTheCameraScroll) {
  Tfq_MapFrame fight;
  fight.SetRole(TSmallMapKind::Battle);
  ASSERT_NE(OpenFightField(0, 0, 0), nullptr);
  player_.BattleRole = 1;
  fight.BattleMapOff = 0;
  fight.SetPosition(500, 100);
  fight.ViewWidth = 140;
  fight.ViewHeight = 112;
  fight.SetFollow(false);
  fight.Visible = true;
  TFq_SmallMap& s = *fight.SmallMap;
  s.ZoomDivisor = 8;
  s.BattleWidth = 320;
  s.BattleHeight = 272;
  constexpr uint16_t kGround = P565(0, 120, 0);
  constexpr uint16_t kMark = P565(200, 0, 200);
  s.BattlePixels.assign(size_t(320) * 272, kGround);
  s.BattlePixels[size_t(30 + 50) * 320 + 40 + 60] = kMark;
  struct Case {
    int32_t x, y, shownX, shownY;
  };
  for (const Case c : {Case{40, 30, 40, 30}, Case{1000, -5, 320 - 140, 0}}) {
    SCOPED_TRACE(c.x);
    fight.ScrollX = c.x;
    fight.ScrollY = c.y;
    std::fill(FrameBuffer, FrameBuffer + ScreenWidth * ScreenHeight, uint16_t{0});
    fight.PaintTree(device_);
    EXPECT_EQ(std::pair(fight.ScrollX, fight.ScrollY), std::pair(c.shownX, c.shownY));
    EXPECT_EQ(At(fight.Left + 20, fight.Top + 3 + 20), kGround);
  }
  fight.ScrollX = 40;
  fight.ScrollY = 30;
  fight.PaintTree(device_);
  EXPECT_EQ(At(fight.Left + 60, fight.Top + 3 + 50), kMark);
  CloseFightField();
}

TEST_F(MapFrameTest, TheBarFollowsTheEffectiveLevel) {
  Attach(3200, 2400);
  frame_->Show();
  struct Case {
    int32_t Level;
    bool High;
  };
  for (const Case c : {Case{4, false}, Case{5, true}}) {
    SCOPED_TRACE(c.Level);
    SetLevel(c.Level);
    std::fill(FrameBuffer, FrameBuffer + ScreenWidth * ScreenHeight, uint16_t{0});
    PaintFrame();
    const std::vector<bool> shown{
        Shown(frame_->GuideStoryBtn), Shown(frame_->GuideStory2Btn), Shown(frame_->BulletinBtn),
        Shown(frame_->ActivityBtn),   Shown(frame_->ForumBtn),       Shown(frame_->Top100Btn),
        Shown(frame_->OpenStageBtn),  Shown(frame_->ShowGameBtn),    Shown(frame_->AuctionBtn)};
    EXPECT_EQ(shown, std::vector<bool>(
                         {!c.High, c.High, true, true, true, c.High, c.High, c.High, c.High}));
    // "BBSPanel_2" is the taller panel, behind both rows.
    const int32_t px = frame_->Left + frame_->Width - 146 + 3;
    const int32_t py = frame_->Top + frame_->Height + 2;
    EXPECT_EQ(At(px, py + 30) == kBar, c.High);
    EXPECT_EQ(At(px, py + 5), kBar);
  }
}

TEST_F(MapFrameTest, PaintDrawsThePictureWindowAndItsBounds) {
  Attach(3200, 2400);
  frame_->Show();
  std::fill(FrameBuffer, FrameBuffer + ScreenWidth * ScreenHeight, uint16_t{0xFFFF});
  PaintFrame();
  const int32_t l = frame_->Left;
  const int32_t t = frame_->Top + 3;
  const int32_t r = l + frame_->Width;
  const int32_t b = t + frame_->Height;
  // The picture window is cleared to black (the picture is still empty).
  EXPECT_EQ(At(l + 10, t + 10), 0);
  EXPECT_EQ(At(l + 1, b - 1), 0);
  // Edges: above, below, left and right of the picture.
  EXPECT_EQ(At(l + 20, t - 1), kEdge);
  // The bar's panel covers the bottom edge from 146 pixels left of the right.
  EXPECT_EQ(At(l + 5, b), kEdge);
  EXPECT_EQ(At(l - 1, t + 40), kEdge);
  EXPECT_EQ(At(r, t + 40), kEdge);
  // The large view's corner starts 81 pixels left of the right edge, 16 above the top.
  EXPECT_EQ(At(r - 81, frame_->Top - 16), kCorner);
  EXPECT_EQ(At(r - 82, frame_->Top - 16), 0xFFFF);
  EXPECT_EQ(frame_->RightUpPic, frame_->RightUp2Pic);
}

TEST_F(MapFrameTest, OnMap10136AndInABattleTheWorldFramePaintsNothing) {
  Attach(3200, 2400);
  frame_->Show();
  struct Case {
    uint16_t Scene;
    uint8_t BattleRole;
  };
  for (const Case c : {Case{10136, 0}, Case{1200, 1}}) {
    SCOPED_TRACE(c.Scene);
    player_.SceneNumber = c.Scene;
    player_.BattleRole = c.BattleRole;
    std::fill(FrameBuffer, FrameBuffer + ScreenWidth * ScreenHeight, uint16_t{0x1234});
    PaintFrame();
    for (int32_t y = 0; y < ScreenHeight; ++y)
      for (int32_t x = 0; x < ScreenWidth; ++x)
        ASSERT_EQ(At(x, y), 0x1234) << x << "," << y;
  }
}

TEST_F(MapFrameTest, SharedVictoryAsksAndSendsTheBareRequest) {
  EXPECT_EQ(Tfq_MapFrame::ShareWinQuestion(), "Shared victory: 25 points. Sure?");
  nettest::NetSession session;
  frame_->ConfirmShareWin();
  EXPECT_EQ(session.Sent(), std::vector<std::string>({nettest::B({86, 17})}));

  // Hiding the frame takes the button and the icon down.
  frame_->ShareWinButtonShown = 1;
  frame_->ShareWinIconShown = 1;
  frame_->Hide();
  EXPECT_EQ(std::pair(frame_->ShareWinButtonShown, frame_->ShareWinIconShown),
            std::pair(uint8_t(0), uint8_t(0)));
}

}  // namespace map_frame_cases
}  // namespace
