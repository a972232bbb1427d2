// The exit sign on a furnished house's door: where it stands for each house
// kind, its hover area, the clicks it refuses and what it draws.
#include <gtest/gtest.h>
#include <algorithm>

#include <vector>

#include "features/travel/waymark_form.h"
#include "fixtures/sample_waymark.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/rule_checks.h"
#include "tests/support/pic_db_fixture.h"
#include "world/map.h"

namespace {
namespace waymark_cases {

// The view offset differs from the door so that map and screen points cannot be mixed up: a mark
// at 337, 227 stands at 237, 177 on the screen.
constexpr int32_t kDoorX = 300;
constexpr int32_t kDoorY = 200;
constexpr int32_t kViewX = 100;
constexpr int32_t kViewY = 50;
constexpr uint16_t kHouse = 63600;

constexpr uint16_t kGreen = P565(40, 140, 60);
constexpr uint16_t kYellow = P565(200, 170, 30);
constexpr uint16_t kBubbleFrame = P565(0, 0, 255);  // 0xFF0000 is blue-green-red

class WaymarkTest : public PicDbTest {
 protected:
  // The form looks its pictures up in its constructor, so the files must exist and the cached
  // directory listing must be dropped before it is built.
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleWaymarkPictures(dir_.Path());
    platform::ForgetDirectoryCache();
    LocalPlayer = &player_;
    player_.SceneNumber = kHouse;
    map_.ViewX = kViewX;
    map_.ViewY = kViewY;
    SceneMap = &map_;
    RuleCheckLinks().MiniGameRunning = [this] { return miniGame_; };
    RuleCheckLinks().ViewModeActive = [this] { return viewMode_; };
    form_ = std::make_unique<TWaymarkForm>();
  }
  // The form goes first, while the map, player and rule links it may consult still stand; the
  // links capture this fixture and must not outlive it.
  void TearDown() override {
    form_.reset();
    RuleCheckLinks() = {};
    SceneMap = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }

  // The sign placed on the door for a house kind, shown.
  TWaymarkForm& Placed(uint32_t houseKind) {
    // The kind must be set before SetMark, because the sign's look and offset depend on it.
    player_.HouseKind = houseKind;
    form_->SetMark(kDoorX, kDoorY);
    form_->Visible = true;
    return *form_;
  }
  // The screen point of the sign's top-left corner.
  int32_t ScreenX() const { return form_->MarkX - kViewX; }
  int32_t ScreenY() const { return form_->MarkY - kViewY; }
  bool OnDoor() const { return player_.X == kDoorX && player_.Y == kDoorY; }

  TPlayer player_;
  TMap map_;
  bool miniGame_ = false;
  bool viewMode_ = false;
  std::unique_ptr<TWaymarkForm> form_;
};

TEST_F(WaymarkTest, ButtonPictureGivesTheFrameOfOneLook) {
  EXPECT_GE(form_->WayMarkPicture, 0);
  ASSERT_GE(form_->ButtonPicture, 0);
  EXPECT_EQ(form_->Picture, form_->ButtonPicture);
  EXPECT_EQ(form_->FrameWidth, 40);
  EXPECT_EQ(form_->FrameHeight, 24);
  EXPECT_FALSE(form_->EscClosable);
}

// Kinds 0 and 1 get ButtonPicture, 5 and 6 get WayMarkPicture with an offset of its own: kind 5 is
// marked at 300 + 8 = 308, 200 + 6 = 206.
TEST_F(WaymarkTest, EachHouseKindPlacesItsSignAndActivationReturnsToTheDoor) {
  struct Case {
    uint32_t Kind;
    bool Small;
    int32_t DX, DY;
  };
  for (const Case c :
       {Case{0, false, 37, 27}, Case{1, false, 37, 27}, Case{5, true, 8, 6}, Case{6, true, 8, 6}}) {
    SCOPED_TRACE(c.Kind);
    TWaymarkForm& w = Placed(c.Kind);
    EXPECT_EQ(w.Picture, c.Small ? w.WayMarkPicture : w.ButtonPicture);
    EXPECT_EQ(w.MarkX, kDoorX + c.DX);
    EXPECT_EQ(w.MarkY, kDoorY + c.DY);
    // Away from the door first, or OnDoor would hold from the previous round even if Activate
    // moved nobody.
    player_.X = player_.Y = 0;
    w.Activate();
    EXPECT_TRUE(OnDoor());
    EXPECT_FALSE(w.Visible);
  }
}

// Inside means 0 < x < 40 and 0 < y < 24, so x = 1 and x = 39 count while 0 and 40 do not.
TEST_F(WaymarkTest, HoverCoversTheLookButNotItsTopAndLeftEdges) {
  TWaymarkForm& w = Placed(0);
  struct Case {
    int32_t X, Y;
    uint8_t Hover;
  };
  for (const Case c : {Case{1, 1, 1}, Case{39, 23, 1}, Case{0, 5, 0}, Case{5, 0, 0}, Case{40, 5, 0},
                       Case{5, 24, 0}, Case{-3, -3, 0}}) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    // Hover starts as the opposite of what is expected, so MouseMove has to both set and clear it.
    w.Hover = 1 - c.Hover;
    w.MouseMove(0, ScreenX() + c.X, ScreenY() + c.Y);
    EXPECT_EQ(w.Hover, c.Hover);
  }
  // A click on the left edge does not leave the house.
  w.WorldClick(ScreenX(), ScreenY() + 5);
  EXPECT_FALSE(OnDoor());
  EXPECT_TRUE(w.Visible);
}

TEST_F(WaymarkTest, ClickOnTheSignLeavesUnlessThePlayerIsBusy) {
  struct Case {
    const char* Name;
    // A plain function pointer takes only lambdas without captures, so the mini-game flag is
    // handed in by reference.
    void (*Set)(TPlayer&, bool& miniGame);
    bool Leaves;
  };
  const Case cases[] = {
      {"free", [](TPlayer&, bool&) {}, true},
      {"team leader", [](TPlayer& p, bool&) { p.TeamRole = 1; }, true},
      {"team member", [](TPlayer& p, bool&) { p.TeamRole = 2; }, false},
      {"item stall", [](TPlayer& p, bool&) { p.ItemStallOpen = 1; }, false},
      {"partner stall", [](TPlayer& p, bool&) { p.PetStallOpen = 1; }, false},
      {"second stall", [](TPlayer& p, bool&) { p.SecondStallOpen = 1; }, false},
      {"furniture", [](TPlayer& p, bool&) { p.FurnitureInUse = 7; }, false},
      {"mini-game", [](TPlayer&, bool& m) { m = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A case sets at most one state; anything left over from the one before would refuse the next.
    player_.TeamRole = 0;
    player_.ItemStallOpen = player_.PetStallOpen = player_.SecondStallOpen = 0;
    player_.FurnitureInUse = 0;
    player_.X = player_.Y = 0;
    miniGame_ = false;
    c.Set(player_, miniGame_);
    TWaymarkForm& w = Placed(0);
    w.Hover = 1;
    w.WorldClick(ScreenX() + 10, ScreenY() + 10);
    EXPECT_EQ(OnDoor(), c.Leaves);
    EXPECT_EQ(w.Visible, !c.Leaves);
  }
}

// Two conditions must hold together: a scene from 63501 to 65000, both ends included, and kind 0,
// 1, 5 or 6. Scene 63600 with kind 2 fails on the kind alone.
TEST_F(WaymarkTest, OnlyFurnishedHouseMapsHoldTheSign) {
  struct Case {
    uint16_t Scene;
    uint32_t Kind;
    bool Holds;
  };
  for (const Case c : {Case{63501, 0, true}, Case{65000, 6, true}, Case{63600, 1, true},
                       Case{63600, 5, true}, Case{63500, 0, false}, Case{65001, 0, false},
                       Case{63600, 2, false}, Case{1200, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.Scene << "/" << c.Kind);
    player_.SceneNumber = c.Scene;
    player_.HouseKind = c.Kind;
    EXPECT_EQ(WaymarkHouseCondition(), c.Holds);
  }
  // With no local player the condition is false, so it can be asked before one exists.
  LocalPlayer = nullptr;
  EXPECT_FALSE(WaymarkHouseCondition());
}

TEST_F(WaymarkTest, PaintDrawsTheHoverLookAndTheExitBubble) {
  TWaymarkForm& w = Placed(0);
  w.Paint();
  EXPECT_EQ(Fb(ScreenX() + 5, ScreenY() + 5), kGreen);
  // DrawnBox gives the last pixel drawn, 39 = 40 - 1, while Source names the edge past it, 40.
  EXPECT_EQ(DrawnBox(), (TRect{ScreenX(), ScreenY(), ScreenX() + 39, ScreenY() + 23}));
  EXPECT_EQ(w.Source, (TRect{0, 0, 40, 24}));

  // Cleared so that the second DrawnBox measures the next paint alone and the bubble's fill blends
  // over black.
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  w.Hover = 1;
  w.Paint();
  EXPECT_EQ(Fb(ScreenX() + 5, ScreenY() + 5), kYellow);
  EXPECT_EQ(w.Source, (TRect{0, 24, 40, 48}));
  // The bubble (4 characters wide, one 8-pixel line) stands 20 pixels above
  // the sign: its frame, and the fill blended over the black.
  EXPECT_EQ(Fb(ScreenX(), ScreenY() - 20), kBubbleFrame);
  const uint16_t inside = Fb(ScreenX() + 1, ScreenY() - 19);
  EXPECT_NE(inside, 0);
  EXPECT_NE(inside, kBubbleFrame);
  // The bubble adds 20 rows on top but no width: the right edge stays at 39.
  EXPECT_EQ(DrawnBox(), (TRect{ScreenX(), ScreenY() - 20, ScreenX() + 39, ScreenY() + 23}));
}

// The sign is shown and hovered, so both sign and bubble would be drawn; either condition alone
// suppresses them.
TEST_F(WaymarkTest, NothingIsDrawnInAViewModeOrDuringAMiniGame) {
  TWaymarkForm& w = Placed(0);
  w.Hover = 1;
  viewMode_ = true;
  w.Paint();
  EXPECT_EQ(CountDrawn(), 0);
  viewMode_ = false;
  miniGame_ = true;
  w.Paint();
  EXPECT_EQ(CountDrawn(), 0);
}

}  // namespace waymark_cases
}  // namespace
