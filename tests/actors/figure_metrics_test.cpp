/*
 * Checks the measurements and small overlays that belong to a figure: frame size, HP bar rows, the
 * experience text, the robot and full-figure answers and one emoticon message. Most tests fill an
 * actor by hand, call one figure function and compare its return value or the text lines left in
 * pics_. Battle-dependent results need a FakeField shown first, and timed ones move the fixture's
 * clock by hand. Slots filled in the global PlayersArray are emptied before the test ends.
 */
#include <gtest/gtest.h>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "platform/clock.h"
#include "tests/actors/figure_fixture.h"

namespace figuretest {
namespace {

using Sv = std::vector<std::string>;

TEST_F(FigureTest, FrameMetricsMeasureTheCurrentPicture) {
  // The pairs are height first, then width, and differ from each other, so a result tells which
  // entry was read.
  role_.Sizes[{"004", 4007}] = {96, 40};
  role_.Sizes[{"001_b02", 1200}] = {70, 30};
  role_.Sizes[{"004", 4000}] = {88, 44};
  // Ties NPC picture 1200 to its member set. For 3003 no such entry exists, and the size falls
  // back to height 0 and width 1.
  role_.Members[{1200, "001"}] = "001_b02";
  struct Case {
    uint8_t BodyType;
    uint32_t CharId;
    int32_t Height, Width;
  };
  const Case cases[] = {
      {3, 50, 96, 40},    // body type 3: "004"
      {4, 50, 0, 1},      // no such picture in "005"
      {2, 50, 1, 1},      // other body types
      {0, 3001, 70, 30},  // the NPC picture in its member of "001"
      {0, 3002, 88, 44},  // class 4000
      {0, 4444, 0, 1},    // no record
      {0, 3003, 0, 1},    // no member holds the picture
  };
  for (const Case& c : cases) {
    THuman h(-1);
    h.BodyType = c.BodyType;
    h.BodyPicture = 7;
    h.CharId = c.CharId;
    EXPECT_EQ(figure::FrameHeight(h), c.Height) << int(c.BodyType) << " " << c.CharId;
    EXPECT_EQ(figure::FrameWidth(h), c.Width) << int(c.BodyType) << " " << c.CharId;
  }
}

// With 2 layers and 300 HP at most, a row stands for 100 HP. So 150 HP fills one row and 50 / 100
// of the next, which is 20 of its 40 pixels.
TEST_F(FigureTest, HpBarsSplitIntoRowsOfFortyPixels) {
  // The picture size sets the layout: a full row is 40 pixels wide and the rows follow 4 pixels
  // apart, at 140, 144 and 148.
  const int32_t rail = pics_.Add("icon_rail2", 40, 4);
  const int32_t bar = pics_.Add("icon_HP2", 40, 4);
  FakeField field;
  field.Show();
  struct Case {
    uint8_t Layers;
    int32_t MaxHp, Hp;
    Sv Rows;
  };
  const std::string r = "draw icon_rail2 ";
  const std::string b = "rect icon_HP2 ";
  // Each place follows from the setup below: x is 300 + 5 - 18 = 287, and y is 200 + 10 - 70 =
  // 140. With 5 layers and 3 HP at most a row would stand for less than one HP, so one bar shows
  // the whole: 40 * 2 / 3 rounds to 27.
  const Case cases[] = {
      {2, 300, 200, {r + "287,140", b + "287,140 0,0,40,4", r + "287,144", b + "287,144 0,0,40,4"}},
      {2, 300, 150, {r + "287,140", b + "287,140 0,0,40,4", r + "287,144", b + "287,144 0,0,20,4"}},
      {1,
       100,
       400,
       {r + "287,140", b + "287,140 0,0,40,4", r + "287,144", b + "287,144 0,0,40,4", r + "287,148",
        b + "287,148 0,0,40,4"}},
      {0, 300, 500, {r + "287,140", b + "287,140 0,0,40,4"}},
      {0, 300, -5, {}},  // a negative stored HP reads as a range error: no bar
      {5, 3, 2, {r + "287,140", b + "287,140 0,0,27,4"}},  // P = 0: a single bar
      {0, -1, 5, {}},
  };
  for (const Case& c : cases) {
    THuman h(-1);
    h.ScreenX = 300;
    h.ScreenY = 200;
    h.BattleHeadOffset = 70;
    h.HpRailPicture = rail;
    h.HpBarPicture = bar;
    h.HpBarLayers = c.Layers;
    h.StoreAttribute(205, c.MaxHp);
    h.StoreAttribute(25, c.Hp);
    pics_.Draws.clear();
    figure::DrawHpBar(h, 5, 10);
    EXPECT_EQ(pics_.Draws, c.Rows) << int(c.Layers) << " " << c.MaxHp << " " << c.Hp;
  }
}

// The results of the three calls are compared together at the end, and they leave two lines. The
// 185 of the first is 200 less Lift 3 and LiftY 12.
TEST_F(FigureTest, HpBarPlacementFollowsLiftsAndKnownNpcs) {
  THuman h(-1);
  h.Kind = 3;
  h.CharId = 20332;
  h.ScreenX = 300;
  h.ScreenY = 200;
  h.Lift = 3;
  h.Lifted = 1;
  h.LiftY = 12;
  h.SetAttribute(205, 10);
  h.HpRailPicture = pics_.Add("icon_rail2", 40, 4);
  figure::DrawHpBar(h, 0, 0);  // no battle field: no offsets
  h.TrailMode = 9;
  figure::DrawHpBar(h, 0, 0);
  FakeField field;
  field.Show();
  h.TrailMode = 0;
  h.FigureStyle = 2;
  figure::DrawHpBar(h, 0, 0);
  EXPECT_EQ(pics_.Draws, (Sv{"draw icon_rail2 282,185", "draw icon_rail2 282,255"}));
}

TEST_F(FigureTest, TheExpTextShowsForTwoSeconds) {
  THuman h(-1);
  h.ScreenX = 300;
  h.ScreenY = 200;
  h.ExpGain = 1520;
  h.ExpGainShown = 1;
  // Taken from the fixture's clock, so Advance sets the exact age of the text.
  h.ExpGainTick = GetTickCount();
  clock_.Advance(1999);
  figure::DrawExpGain(h, 4, 6);
  EXPECT_EQ(pics_.Draws, (Sv{"text Exp:1520 284,128 c255 s2 l12 w64"}));
  // Brings the age to exactly 2000 ms, where the text must already be gone; at 1999 it was still
  // drawn.
  clock_.Advance(1);
  figure::DrawExpGain(h, 4, 6);
  // The drawing call itself clears the flag on expiry, so no other step is needed to end the
  // display.
  EXPECT_EQ(h.ExpGainShown, 0);
  EXPECT_EQ(pics_.Draws.size(), 1u);
}

// RobotFlag and HasFullFigure are checked side by side, since a figure shown as a robot has no
// full figure. The same actor passes through the states in turn, so each block builds on the
// fields set before it.
TEST_F(FigureTest, RobotPlaceholdersAndFullFigures) {
  THuman h(-1);
  h.Kind = 2;
  h.CostumeLooks[12].ItemId = 19071;
  EXPECT_FALSE(figure::RobotFlag(h, 1));  // not in battle
  EXPECT_TRUE(figure::HasFullFigure(h, 1));
  EXPECT_TRUE(h.HasFullFigure(1));

  // After-images in battle use the trail's robot flag.
  local_->BattleState = 1;
  h.DrawingTrail = 1;
  h.TrailRobot = 1;
  EXPECT_TRUE(figure::RobotFlag(h, 1));
  EXPECT_FALSE(figure::HasFullFigure(h, 1));
  FakeField field;
  // Mode 1 of the battle field switches the trail's robot flag off again although the actor is
  // unchanged.
  field.Mode = 1;
  field.Show();
  EXPECT_FALSE(figure::RobotFlag(h, 1));
  EXPECT_TRUE(figure::HasFullFigure(h, 1));
  // The field object lives until the test ends, so the links are reset by hand before the
  // out-of-battle checks.
  ResetBattleViewLinks();

  // A transformation into an NPC of type 11 is a placeholder.
  local_->BattleState = 0;
  h.TransformNpcId = 3003;
  EXPECT_FALSE(figure::HasFullFigure(h, 1));
  // With argument 0 the transformation is ignored, but ShowRobot still turns the figure into a
  // robot.
  EXPECT_TRUE(figure::HasFullFigure(h, 0));
  FigureLinks().ShowRobot = true;
  EXPECT_TRUE(figure::RobotFlag(h, 0));
  EXPECT_FALSE(figure::HasFullFigure(h, 0));
}

TEST_F(FigureTest, Emoticon118IsShownOnlyByAnotherPlayerInView) {
  PlayersArray[9] = std::make_unique<TPlayers>(9);
  PlayersArray[9]->CharId = 4242;
  // Builds a message of one leading byte and the id in four bytes, lowest first: 4242 is 0x1092,
  // sent as 92 10 00 00.
  const auto body = [](uint32_t id) {
    std::string s(1, char(6));
    for (int i = 0; i < 4; ++i)
      s.push_back(char((id >> (8 * i)) & 0xFF));
    return s;
  };
  // Tried in turn are the local player's id, an id nobody has, a player in view and a body cut off
  // before the id. Only the third may set an emoticon, and the last must not throw.
  figure::RevEmoticon118(body(kLocalId));
  figure::RevEmoticon118(body(5));
  figure::RevEmoticon118(body(4242));
  figure::RevEmoticon118(std::string(1, char(6)));  // short body: id 0
  EXPECT_EQ(PlayersArray[9]->EmoticonNumber, 118);
  EXPECT_EQ(local_->EmoticonNumber, 0);
  // The array is global, so the slot is emptied for later tests.
  PlayersArray[9].reset();
}

}  // namespace
}  // namespace figuretest
