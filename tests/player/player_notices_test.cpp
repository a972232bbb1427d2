// The local player's small notices through the dispatcher: teleports and
// mall points, the mall bonus counter, the wedding ceremony marks, the
// divorce item, and the jump of 23/249 with the burst-area pose it shares.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/players_array.h"
#include "fixtures/frame_writer.h"
#include "player/player_notices.h"
#include "player/player_scene_links.h"
#include "tests/player/player_net.h"
#include "tests/support/timed_msg_box.h"

namespace {

using fixtures::BodyWriter;
using Lines = std::vector<std::string>;

// Turns scene calls into lines of text in calls_ and timed messages into lines in timed_, so a
// test can compare the whole outcome, order included. The local player and the session live in w_,
// which is built before the constructor registers the handlers on it.
class PlayerNotices : public ::testing::Test {
 protected:
  PlayerNotices() {
    RegisterPlayerNotices(w_.Connect.Handlers, w_.Connect.Builders);
    TPlayerSceneLinks& links = PlayerSceneLinks();
    links.AddChatLine = [this](uint32_t sender, const std::string& text, uint8_t kind,
                               uint8_t colour, uint8_t flag) {
      calls_.push_back("chat " + std::to_string(sender) + " " + text + " " + std::to_string(kind) +
                       "/" + std::to_string(colour) + "/" + std::to_string(flag));
    };
    links.LaunchRocket = [this](uint8_t kind, int32_t x, int32_t y, int32_t toX, int32_t toY) {
      calls_.push_back("rocket " + std::to_string(kind) + " " + std::to_string(x) + "," +
                       std::to_string(y) + " to " + std::to_string(toX) + "," +
                       std::to_string(toY));
    };
    links.ClearIconBusy = [this](uint8_t slot) {
      calls_.push_back("icon " + std::to_string(slot) + " free");
    };
    links.ClearDivorceChoice = [this] { calls_.push_back("divorce choice cleared"); };
    // The stand-alone map has one burst area, x 1000 to 1099 and y 500 to 599. Its kind is read
    // from area_ at each call, so a test may change it between frames; outside it the kind is 0.
    links.AreaKindAt = [this](int32_t x, int32_t y) -> uint8_t {
      return x >= 1000 && x < 1100 && y >= 500 && y < 600 ? area_ : 0;
    };
    // An ordinary id: with 150 the player would count as a game master and the burst area would
    // not strike it.
    P().CharId = 50000;
  }
  // The body runs before the members are destroyed, so the global links let go of the captured
  // fixture and the other players are freed while the session still exists.
  ~PlayerNotices() override {
    PlayerSceneLinks() = {};
    FreePlayersArray();
  }

  bool Send(BodyWriter body) { return w_.Connect.DispatchBody(body.take()); }
  TPlayer& P() { return w_.Player; }
  // A player already in the slot is freed and replaced, which makes earlier references to it
  // invalid.
  TPlayers& AddPlayer(int32_t slot, uint32_t id) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    PlayersArray[size_t(slot)]->CharId = id;
    return *PlayersArray[size_t(slot)];
  }
  // Stands the actor at map point (x, y), shown at (300, 200).
  static void StandAt(THuman& a, int32_t x, int32_t y) {
    // Destination equal to position means standing still; a test that needs a walker changes DestX
    // afterwards.
    a.PosX = a.DestX = x;
    a.PosY = a.DestY = y;
    a.ScreenX = 300;
    a.ScreenY = 200;
  }

  PlayerNet w_;
  Lines calls_;
  Lines timed_;
  uint8_t area_ = 1;
  // Declared after timed_, so it is destroyed first and its callback cannot write into a dead
  // list.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    timed_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(PlayerNotices, TheMallBonusStaysWithinItsCeiling) {
  struct Case {
    int32_t Start, Amount;
    bool Add;
    bool Done;
    int32_t After;
  };
  // The counter runs from 0 to 9'999'999, and a change that would leave this range is refused
  // whole, not clamped: 9'999'990 + 9 is taken, + 10 is not. Adding 2'147'483'647 to 100 exceeds
  // 32 bits and must not wrap round. Negative amounts follow the same range: 100 + -101 would be
  // -1, and 9'999'999 - -1 would be 10'000'000.
  const Case cases[] = {
      {9'999'990, 9, true, true, 9'999'999},
      {9'999'990, 10, true, false, 9'999'990},
      {100, 2'147'483'647, true, false, 100},
      {100, -101, true, false, 100},
      {100, 100, false, true, 0},
      {100, 101, false, false, 100},
      {9'999'999, -1, false, false, 9'999'999},
      {0, 0, true, true, 0},
  };
  for (const Case& c : cases) {
    P().MallBonus = c.Start;
    EXPECT_EQ(c.Add ? P().AddMallBonus(c.Amount) : P().SubMallBonus(c.Amount), c.Done)
        << c.Start << (c.Add ? " + " : " - ") << c.Amount;
    EXPECT_EQ(P().MallBonus, c.After);
  }
}

TEST_F(PlayerNotices, MallBonusRepliesTellOnlyWhatChanged) {
  // Minor 12 sets the whole value without a notice, 13 adds and 14 subtracts: 9'999'000 + 999 =
  // 9'999'999, then + 1 is refused, - 0 is silent and - 99 leaves 9'999'900.
  EXPECT_TRUE(Send(BodyWriter(35, 12).i32(9'999'000)));
  EXPECT_TRUE(Send(BodyWriter(35, 13).i32(999)));
  EXPECT_TRUE(Send(BodyWriter(35, 13).i32(1)));  // past the ceiling: nothing
  EXPECT_TRUE(Send(BodyWriter(35, 14).i32(0)));  // nothing to tell
  EXPECT_TRUE(Send(BodyWriter(35, 14).i32(99)));
  EXPECT_EQ(P().MallBonus, 9'999'900);
  EXPECT_EQ(timed_, (Lines{"Obtain 999divided/2000", "Decrease 99divided/2000"}));
  // A whole value beyond the counter's range is refused.
  Send(BodyWriter(35, 12).i32(10'000'000));
  Send(BodyWriter(35, 12).i32(-1));
  EXPECT_EQ(P().MallBonus, 9'999'900);
}

TEST_F(PlayerNotices, TeleportAndMallPointNotices) {
  EXPECT_TRUE(Send(BodyWriter(88, 23).u8(1)));
  EXPECT_TRUE(Send(BodyWriter(88, 23).u8(0)));
  EXPECT_TRUE(Send(BodyWriter(88, 24)));
  EXPECT_EQ(timed_, (Lines{"Teleported/2000", "Teleported/2000", "Not enoguh Mall Points/2000"}));
  // Two 88/23 messages give two timed notices but a single chat line, sent under the local
  // player's id.
  EXPECT_EQ(calls_, (Lines{"chat 50000 Points used for teleport1pts 0/255/0"}));
}

TEST_F(PlayerNotices, CeremonyMarksFollowTheirPlayersAndIgnoreAbsentOnes) {
  TPlayers& other = AddPlayer(4, 77);
  StandAt(other, 10, 10);
  // The id is matched against the local player as well as the players array, so one message form
  // serves both.
  Send(BodyWriter(45, 14).u32(50000));
  Send(BodyWriter(45, 14).u32(77));
  Send(BodyWriter(45, 14).u32(78));  // not on the map: nothing
  EXPECT_EQ(P().InMarriageAction, 1);
  EXPECT_EQ(other.InMarriageAction, 1);
  Send(BodyWriter(45, 15).u32(77));
  EXPECT_EQ(other.InMarriageAction, 0);
  EXPECT_EQ(P().InMarriageAction, 1);

  // The last two words are the new map position, which replaces (10, 10).
  Send(BodyWriter(45, 13).u32(77).u16(9).u16(640).u16(480));
  EXPECT_EQ(other.PosX, 640);
  EXPECT_EQ(other.PosY, 480);
  Send(BodyWriter(45, 13).u32(78).u16(9).u16(1).u16(1));  // absent: nothing
}

TEST_F(PlayerNotices, TheDivorceItemGoesOutOnceForASlotOfTheBag) {
  // Neither 0 nor 51 is a bag slot, so nothing may be sent and no link called.
  for (const uint8_t slot : {0, 51}) {
    P().DivorceItemSlot = slot;
    P().UseDivorceItem();
  }
  EXPECT_TRUE(w_.Sent().empty());
  EXPECT_TRUE(calls_.empty());
  P().DivorceItemSlot = 7;
  P().UseDivorceItem();
  EXPECT_EQ(w_.Sent(), (Lines{B({23, 176, 7})}));
  EXPECT_EQ(calls_, (Lines{"icon 7 free", "divorce choice cleared"}));
  // Clearing the slot is what makes the item go out once: a second call would find 0 and stop, as
  // in the loop above.
  EXPECT_EQ(P().DivorceItemSlot, 0);
}

TEST_F(PlayerNotices, APlayerStandingInABurstAreaIsStruckEveryFrameUntilItWalks) {
  StandAt(P(), 1050, 550);
  P().BodyType = 1;
  P().SetAction(8);
  for (int frame = 0; frame < 3; ++frame) {
    // The state is back at 0 after each call for a standing player, so the next frame strikes it
    // again.
    P().UpdateWaterPose(0);
    EXPECT_EQ(P().Action, 30) << frame;
    EXPECT_EQ(P().WaterPoseState, 0);
  }
  EXPECT_EQ(P().WaterSubKind, 0);

  // Kind 2 keeps the point and a random number.
  area_ = 2;
  P().UpdateWaterPose(0);
  EXPECT_EQ(P().WaterSubKind, 1);
  // The number is random, so only its upper limit can be checked.
  EXPECT_LE(P().WaterRandom, 4);
  EXPECT_EQ(P().WaterPointX, 1050);

  // Fishing, a pet ride, a battle or a game master's account keep a player
  // out of it.
  for (const auto busy :
       {+[](THuman& a) { a.Fishing = 1; }, +[](THuman& a) { a.RidingPet = 1; },
        +[](THuman& a) { a.BattleState = 2; }, +[](THuman& a) { a.CharId = 150; }}) {
    // Slot 3 gets a new player each round, so the condition set in one round does not linger in
    // the next. The unary plus in the list turns the lambdas into one function pointer type, which
    // the braced list needs.
    TPlayers& other = AddPlayer(3, 88);
    StandAt(other, 1050, 550);
    other.SetAction(8);
    busy(other);
    // The call is made on the local player, and the argument is the slot of the actor to update; 0
    // is the local player itself.
    P().UpdateWaterPose(3);
    EXPECT_EQ(other.Action, 8);
  }
}

TEST_F(PlayerNotices, AWalkerLeavingTheAreaGetsItsPoseBackOnTheFirstFrameOutside) {
  TPlayers& other = AddPlayer(5, 99);
  StandAt(other, 1050, 550);
  other.DestX = 1300;  // still walking
  other.SetAction(0);
  other.FrameSet = 3;
  other.FacingDir = 3;
  P().UpdateWaterPose(5);
  EXPECT_EQ(other.Action, 30);
  // State 1 marks a pose waiting to be put back. A standing player goes straight back to 0
  // instead.
  EXPECT_EQ(other.WaterPoseState, 1);
  other.PosX = 1200;  // out of the area
  P().UpdateWaterPose(5);
  EXPECT_EQ(other.Action, 0);
  EXPECT_EQ(other.FrameSet, 3);
  EXPECT_EQ(other.WaterPoseState, 0);
}

TEST_F(PlayerNotices, AJumpTurnsTowardItsTargetAndEndsThreeFramesLater) {
  // Screen targets relative to the player at (300, 200); the view is at
  // the map origin, so message points are screen points.
  struct Case {
    int32_t X, Y;
    uint8_t FrameSet, Count, Saved;
  };
  // The tens of the code give the column (0 left, 1 middle, 2 right) and the units the row (0
  // above, 1 level, 2 below), so (500, 350) is 20 + 2 = 22. Frame set 34 with 2 frames goes with x
  // up to 300, and 35 with 6 frames with x from 301.
  const Case cases[] = {
      {100, 50, 34, 2, 9},                           // left, up: code 0
      {100, 200, 34, 2, 10},                         // left: code 1
      {100, 350, 34, 2, 11},                         // left, down: code 2
      {300, 50, 34, 2, 8},                           // up: code 10
      {301, 200, 35, 6, 14},                         // code 11 keeps the side's frame set
      {300, 200, 34, 2, 10}, {300, 350, 34, 2, 12},  // down: code 12
      {500, 50, 35, 6, 15},                          // right, up: code 20
      {500, 200, 35, 6, 14},                         // right: code 21
      {500, 350, 35, 6, 13},                         // right, down: code 22
  };
  for (const Case& c : cases) {
    // The map point (40, 40) differs from the screen point (300, 200), so the table holds only if
    // the turn and the rocket's start use the screen point.
    StandAt(P(), 40, 40);
    // The case before left the player in action 34, so action and pose state are put back before
    // the next jump.
    P().SetAction(8);
    P().WaterPoseState = 0;
    calls_.clear();
    EXPECT_TRUE(Send(BodyWriter(23, 249).u8(1).u32(50000).u16(uint16_t(c.X)).u16(uint16_t(c.Y))));
    EXPECT_EQ(P().Action, 34) << c.X << "," << c.Y;
    EXPECT_EQ(P().FrameSet, c.FrameSet) << c.X << "," << c.Y;
    EXPECT_EQ(P().FrameCount, c.Count);
    EXPECT_EQ(P().SavedFrameSet, c.Saved) << c.X << "," << c.Y;
    EXPECT_EQ(P().SavedDirection, c.Saved);
    EXPECT_EQ(calls_,
              (Lines{"rocket 1 300,200 to " + std::to_string(c.X) + "," + std::to_string(c.Y)}));
  }
  // The pose comes back when the frame counter reaches 3.
  area_ = 0;
  P().FrameIndex = 2;
  P().UpdateWaterPose(0);
  EXPECT_EQ(P().Action, 34);
  P().FrameIndex = 3;
  P().UpdateWaterPose(0);
  EXPECT_EQ(P().Action, 8);
  // 13 is the saved value from the table's last row, (500, 350), so adding a row after it changes
  // this number.
  EXPECT_EQ(P().FrameSet, 13);
  EXPECT_EQ(P().WaterPoseState, 0);
}

TEST_F(PlayerNotices, AJumpOnlyThrowsForSomeActionsAndNothingHappensInBattle) {
  TPlayers& other = AddPlayer(2, 61);
  StandAt(other, 40, 40);
  // Action 18 is one the jump does not replace, yet the rocket still flies and carries the kind
  // from the message, 3.
  other.SetAction(18);
  Send(BodyWriter(23, 249).u8(3).u32(61).u16(10).u16(20));
  EXPECT_EQ(other.Action, 18);
  EXPECT_EQ(calls_, (Lines{"rocket 3 300,200 to 10,20"}));

  calls_.clear();
  Send(BodyWriter(23, 249).u8(1).u32(62).u16(10).u16(20));  // nobody: nothing
  // The battle state is the local player's, although the message names the other player.
  P().BattleState = 1;
  other.SetAction(8);
  Send(BodyWriter(23, 249).u8(1).u32(61).u16(10).u16(20));
  EXPECT_EQ(other.Action, 8);
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
