/*
 * Checks the screen point above a figure's head where its texts hang, and the states in which
 * there is no such point. A test sets up a figure, the NPC records and the frame values of its
 * pictures, calls HeadTextAnchor through AnchorOf, and compares with a sum written out term by
 * term. Those sums start from the figure's screen y and take away head height and lift, so a
 * smaller y is higher on screen. Battle, seats and hiding states change the starting point or end
 * the calculation early.
 */
#include <gtest/gtest.h>

#include "actors/head_text.h"
#include "tests/actors/head_text_fixture.h"

namespace actortest {
namespace {

struct Anchor {
  bool shown = false;
  int32_t x = 0, y = 0;
};

// Returns the two output coordinates and the result as one value. They start at 0, and a check on
// the position means something only when shown is true.
Anchor AnchorOf(const THuman& h, int32_t dx = 0, int32_t dy = 0) {
  Anchor a;
  a.shown = HeadTextAnchor(h, dx, dy, a.x, a.y);
  return a;
}

// Lift 5 is the source of the 5 taken off in most NPC sums, and frame set 4 is what the recorded
// picture load must show.
THuman Npc(uint32_t id, uint8_t kind = 3) {
  THuman h;
  h.CharId = id;
  h.Kind = kind;
  h.ScreenX = 300;
  h.ScreenY = 400;
  h.Lift = 5;
  h.FrameSet = 4;
  return h;
}

TEST_F(HeadTextTest, PlayerAnchorOnTheMap) {
  TPlayers& p = AddPlayer(1, 5000);
  p.Lift = 3;
  EXPECT_EQ(AnchorOf(p).y, 300 - 80 - 3);
  // Until the local player's speed is set every anchor sits at half height.
  local_->NormalSpeed = 0;
  // Half height is 80 / 2 = 40, with 10 more on top: 300 - 40 - 10 - 3 = 247 instead of 217.
  EXPECT_EQ(AnchorOf(p).y, 300 - 40 - 10 - 3);
  local_->NormalSpeed = 1;
  p.Jumping = 1;
  p.LiftedScreenY = 250;
  EXPECT_EQ(AnchorOf(p).y, 250 - 80 - 3);
  // Jumping is still 1, so this shows which one wins: the sum starts from ScreenY 300 less LiftY
  // 12 and ignores LiftedScreenY 250, giving 205.
  p.Lifted = 1;
  p.LiftY = 12;
  EXPECT_EQ(AnchorOf(p).y, 300 - 12 - 80 - 3);
  EXPECT_EQ(AnchorOf(p).x, 400);
}

TEST_F(HeadTextTest, NpcHeadHeightFromItsFrames) {
  struct Case {
    const char* what;
    uint8_t byte56, byte93;
    int32_t m, v;
    int32_t height;
  } cases[] = {
      {"normal", 0, 0, 30, 0, 76},        {"tall", 0, 1, 30, 0, 136},
      {"from offset", 1, 0, 30, 21, 42},  {"negative height is 0", 0, 0, 200, 0, 0},
      {"other byte 56", 2, 0, 30, 21, 0},
  };
  // The normal height is 106 less the top rows: 30 gives 76, while 200 would give -94 and is held
  // at 0.
  for (const Case& c : cases) {
    NpcFrames(15001, {true, 2100, 0, c.byte56, c.byte93}, c.m, c.v);
    const Anchor a = AnchorOf(Npc(15001));
    EXPECT_EQ(a.y, 400 - c.height - 5) << c.what;
  }
  ASSERT_FALSE(loads_.empty());
  // The load must ask for the record's picture 2100 in set "001" with the figure's own frame set
  // 4.
  EXPECT_EQ(loads_.back(), std::make_tuple(std::string("001"), 2100, uint8_t(4)));
  // Missing frames give height 0; an id of the fixed corrections rises.
  EXPECT_EQ(AnchorOf(Npc(999)).y, 400 - 5);
  // Same top rows as the normal case, so the extra 100 comes from the id alone: 400 - 76 - 5 - 100
  // = 219.
  NpcFrames(20405, {true, 2101, 0, 0, 0}, 30, 0);
  EXPECT_EQ(AnchorOf(Npc(20405)).y, 400 - 76 - 5 - 100);
}

TEST_F(HeadTextTest, Class4000NpcsUseTheirBodySets) {
  // Picture 2200 gets no frame values, so a height above 0 can only come from the body sets: class
  // word 4012 leads to picture 4000 in "004", and 5012 to 5000 in "005".
  SetRecord(16001, {true, 2200, 4012, 0, 0});
  SetRecord(16002, {true, 2200, 5012, 0, 0});
  frames_.Values[{"004", 4000}] = {20, 0};
  frames_.Values[{"005", 5000}] = {40, 0};
  EXPECT_EQ(AnchorOf(Npc(16001)).y, 400 - 86 - 5);
  EXPECT_EQ(AnchorOf(Npc(16002)).y, 400 - 66 - 5);
}

TEST_F(HeadTextTest, TransformationTakesItsOwnHeightAndAFailureGivesZero) {
  NpcFrames(15001, {true, 2100, 0, 0, 0}, 30, 0);
  NpcFrames(20158, {true, 2300, 0, 0, 1}, 30, 0);  // a castle NPC: 96
  THuman h = Npc(15001);
  // The record of the transformed id replaces that of CharId; 15001 would have given height 76.
  h.TransformNpcId = 20158;
  EXPECT_EQ(AnchorOf(h).y, 400 - 96 - 5);
  h.FrameSet = 20;  // above 15: loaded again with its frame set, no castle value
  EXPECT_EQ(AnchorOf(h).y, 400 - 136 - 5);
  // The drawer now throws on each load. The exception must not leave HeadTextAnchor; the height
  // falls to 0 and the anchor is still computed.
  frames_.ThrowOnLoad = true;
  EXPECT_EQ(AnchorOf(h).y, 400 - 5);
}

TEST_F(HeadTextTest, ExitsBeforeAndAfterTheAnchor) {
  struct Case {
    const char* what;
    void (*Set)(THuman&);
  } cases[] = {
      {"trail mode 9", [](THuman& h) { h.TrailMode = 9; }},
      {"display figure", [](THuman& h) { h.BattleState = 5; }},
      {"team role 2 in battle", [](THuman& h) { h.BattleState = 1, h.TeamRole = 2; }},
      {"hidden map npc", [](THuman& h) { h.ShowState = 4; }},
      {"invisible", [](THuman& h) { h.Visible = 0; }},
      {"battle-only npc", [](THuman& h) { h.NpcType = 8; }},
      {"water with role 2", [](THuman& h) { h.GroundAttr = 2, h.TeamRole = 2; }},
  };
  for (const Case& c : cases) {
    // A fresh figure for each row, first shown to have an anchor, so that the one state set next
    // is the sole reason for losing it.
    THuman h = Npc(1000);
    ASSERT_TRUE(AnchorOf(h).shown);
    c.Set(h);
    EXPECT_FALSE(AnchorOf(h).shown) << c.what;
  }
  THuman h = Npc(1000);
  local_->GuideBookOpen = 1;
  EXPECT_FALSE(AnchorOf(h).shown);
  local_->GuideBookOpen = 0;
  HeadTextLinks().StarSkyState = [] { return uint8_t(3); };
  EXPECT_FALSE(AnchorOf(h).shown);
}

TEST_F(HeadTextTest, KindSevenArmyNameIsHiddenInBattleByItsBig5Bytes) {
  local_->BattleState = 1;
  THuman h = Npc(1000, 7);
  // Written as escapes because the name is compared byte by byte; a literal would take the
  // encoding of this source file, as the second name below shows.
  h.Name = "\xB6\xC2\xAB\xD2\xB4\xB5\xAD\x78";
  EXPECT_FALSE(AnchorOf(h).shown);
  h.ForceTexts = 1;
  EXPECT_TRUE(AnchorOf(h).shown);
  h.ForceTexts = 0;
  h.Name = "黑帝斯軍";  // the UTF-8 spelling is another name
  EXPECT_TRUE(AnchorOf(h).shown);
  // The link returns battle_ at the time of the call, so a change made here takes effect at once.
  // The id equals the figure's CharId.
  battle_.HiddenMarkOn = true;
  battle_.HiddenFighterId = 1000;
  EXPECT_FALSE(AnchorOf(h).shown);
}

TEST_F(HeadTextTest, PassengerSeatsNeedADriver) {
  std::vector<std::tuple<uint8_t, uint8_t, int32_t, int32_t>> seats;
  // The offset function gets x and y by reference, already set to the driver's screen point, and
  // moves them: (500, 320) becomes (507, 300), from which the head offset 80 is taken.
  HeadTextLinks().WeaponOffset = [&](uint8_t, uint8_t, uint8_t seat, uint8_t kind, int32_t& x,
                                     int32_t& y) {
    seats.emplace_back(seat, kind, x, y);
    x += 7;
    y -= 20;
  };
  TPlayers& driver = AddPlayer(1, 6000);
  TPlayers& passenger = AddPlayer(2, 6001);
  passenger.VehicleState = 2;
  passenger.VehicleSeat = 3;
  // The driver is found by this id among the players; it must equal the CharId of the player in
  // slot 1.
  passenger.TeamLeaderId = 6000;
  passenger.Vehicle = std::make_unique<THuman>();
  passenger.Vehicle->VehicleKind = 11;
  EXPECT_FALSE(AnchorOf(passenger).shown) << "the driver has no vehicle";
  driver.Vehicle = std::make_unique<THuman>();
  driver.ScreenX = 500;
  driver.ScreenY = 320;
  const Anchor a = AnchorOf(passenger);
  ASSERT_TRUE(a.shown);
  EXPECT_EQ(a.x, 507);
  EXPECT_EQ(a.y, 300 - 80);
  EXPECT_EQ(seats.back(), std::make_tuple(uint8_t(2), uint8_t(11), 500, 320));
  // Destroys the driver object, so the reference named driver must not be used after this line.
  PlayersArray[1].reset();  // the driver left the view
  EXPECT_FALSE(AnchorOf(passenger).shown);
}

TEST_F(HeadTextTest, RidePetRaisesTheRider) {
  SetRecord(30001, {true, 2400, 0, 0, 1});
  local_->Kind = 1;
  local_->ScreenY = 300;
  local_->HeadOffset = 80;
  local_->RidingPet = 1;
  local_->RideHeight = 40;
  local_->RidePetFigure = std::make_unique<TFollowNpc>(1, 0);
  local_->RidePetFigure->CharId = 30001;
  // The ride height lifts the rider by 40 and a value chosen by byte 93 lowers the anchor again:
  // 98 for 1, giving 278, and 30 for 0, giving 210.
  EXPECT_EQ(AnchorOf(*local_).y, 300 - 80 - 40 + 98);
  SetRecord(30001, {true, 2400, 0, 0, 0});
  EXPECT_EQ(AnchorOf(*local_).y, 300 - 80 - 40 + 30);
  local_->GroundAttr = 8;  // in water on foot: no lift
  EXPECT_EQ(AnchorOf(*local_).y, 300 - 80);
}

TEST_F(HeadTextTest, BattleAnchorAndCloseUpRows) {
  battle_.Exists = true;
  THuman h = Npc(1000, 2);
  h.FighterIndex = 3;
  h.BattleHeadOffset = 60;
  h.Lift = 0;
  h.FigureStyle = 2;
  Anchor a = AnchorOf(h, 11, -4);
  EXPECT_EQ(a.x, 311);
  // FigureStyle 2 accounts for the 40 added at the end, and dy is the -4: the result is 366.
  EXPECT_EQ(a.y, 400 - 60 - 10 - 4 + 40);
  h.FigureStyle = 0;
  battle_.CloseUp = true;
  // Half of 299 is 149.5, rounded to 150; the first row takes a third of it, 299 - 50 - 5 - 10 =
  // 234. One pixel lower the second row takes a quarter, 150 / 4 = 37 in integers, so 300 - 37 -
  // 10 = 253.
  battle_.Zoom = 0.5;
  HeadTextLinks().FighterSide = [](uint8_t) { return uint8_t(1); };
  // ScreenY 369: first row; base y = 369 - 60 - 10 = 299.
  h.ScreenY = 369;
  a = AnchorOf(h);
  EXPECT_EQ(a.y, 299 - 150 / 3 - 5 - 10);  // R(149.5) = 150 (ties to even)
  EXPECT_EQ(a.x, 300 + 15);
  // ScreenY 370: second row, nothing more for players; base y = 300.
  h.ScreenY = 370;
  EXPECT_EQ(AnchorOf(h).y, 300 - 150 / 4 - 10);
}

}  // namespace
}  // namespace actortest
