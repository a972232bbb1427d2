// The combatant: creation, its movement step, the status-bar texts, leaving
// the battle and the queued item tosses.
#include <gtest/gtest.h>

#include <string>

#include "actors/follow_npc.h"
#include "data/map_rules.h"
#include "items/equip_form.h"
#include "platform/arith_errors.h"
#include "tests/battle/fighter_fixture.h"

namespace fightertest {
namespace {

// Checks the state a fighter has before anyone is assigned to it: it targets its own slot, has no
// character and is not shown.
TEST_F(FighterTest, CreationDefaultsAndSlotRange) {
  // The constructor draws these in a fixed order: 2 becomes FrameIndex and 1234 is added to 6000
  // for the blink interval of 7234. Another draw placed between them would shift both values.
  rng_.Set({2, 1234});  // the frame byte, then the blink interval
  TFightHum f(7);
  EXPECT_EQ(f.FSlot, 7);
  EXPECT_EQ(f.TargetId, 7);
  EXPECT_EQ(f.FSkillId, 10001);
  EXPECT_EQ(f.FItemId, 0);
  EXPECT_DOUBLE_EQ(f.Speed, 0.36);
  EXPECT_EQ(f.FBlinkInterval, 7234);
  EXPECT_EQ(f.FrameIndex, 2);
  EXPECT_EQ(f.FResultMode, -1);
  EXPECT_EQ(f.FMoveFlag, 1);
  EXPECT_EQ(f.FBattleLook.Digits[44], 4);
  EXPECT_EQ(f.CharId, 0u);
  EXPECT_EQ(f.FShown, 0);
  // Channels 0 and 1 carry the slot in their motions; only channel 0's
  // lights do.
  EXPECT_EQ(f.Channel(0).Motion.FFighter, 7);
  EXPECT_EQ(f.Channel(1).Motion.FFighter, 7);
  EXPECT_EQ(f.Channel(2).Motion.FFighter, 0);
  EXPECT_EQ(f.Channel(0).Light(11).FOwner, 7);
  EXPECT_EQ(f.Channel(1).Light(1).FOwner, 0);
  EXPECT_EQ(f.Channel(6).Motion.FAirIndex, 1);
  EXPECT_EQ(f.FIconSurface, nullptr) << "the icon picture waits for its first use";
  EXPECT_EQ(f.IconSurface().Pixels.size(), 24u * 24u);
  // A second call must return the same surface, not build another.
  EXPECT_EQ(&f.IconSurface(), f.FIconSurface.get());

  EXPECT_NO_THROW(TFightHum(255));
  // Slots have to fit in a byte: 255 is the last one accepted, and values outside the range throw
  // instead of wrapping round to some other slot.
  EXPECT_THROW(TFightHum(256), ERangeError);
  EXPECT_THROW(TFightHum(-1), ERangeError);
}

// The look is taken from the local player's data, not from the source figure, which carries none
// here. The link between the two is the CharId.
TEST_F(FighterTest, AssignTakesThePlayersTransformationLook) {
  local_.TransformNpcId = 12000;
  local_.LookVariant = 3;
  local_.PattDigits2.fill(7);
  THuman source;
  source.Kind = 1;
  source.CharId = local_.Id;
  source.Name = "Me";
  TFightHum f(1);
  // A stale value, so that the check proves Assign writes the look.
  f.FLookId = 99;
  f.Assign(source);
  EXPECT_EQ(f.FLookId, 12000);
  EXPECT_EQ(f.FBattleLook.LookByte, 3);
  EXPECT_EQ(f.FBattleLook.Digits[10], 7);
  EXPECT_EQ(f.Kind, 1);
  EXPECT_EQ(f.Name, "Me");

  // When no player matches, the look is set to 0; keeping 12000 would leave the figure in the
  // previous character's shape.
  source.CharId = 4321;  // nobody in view: no look
  f.Assign(source);
  EXPECT_EQ(f.FLookId, 0);
}

// 17 ms at 0.36 is 6.12, cut to 6. The longer axis takes all 6 and the other its share: over (30,
// 10) that is 6 * 10 / 30 = 2, giving (106, 102). Movement past the target is cut back to it, as
// with 360 pixels after 1000 ms.
TEST_F(FighterTest, StepMovesTheLongerAxisByTheFullDistance) {
  struct Case {
    const char* what;
    int32_t toX, toY;
    uint32_t elapsed;
    int32_t x, y;  // after the step
    // A step that lands exactly on the target does not count as arrival; that comes with an
    // overshoot or with a step that starts on the target.
    bool arrived;
  } cases[] = {
      {"d 6 over (30, 10)", 130, 110, 17, 106, 102, false},  // 17 ms x 0.36 = 6.12
      {"d 6 over (-10, -30)", 90, 70, 17, 98, 94, false},
      {"overshoot on both axes", 130, 110, 1000, 130, 110, true},
      {"exactly the longer distance", 106, 102, 17, 106, 102, false},
      {"standing on the target", 100, 100, 17, 100, 100, true},
  };
  for (const Case& c : cases) {
    TFightHum f(3);
    f.ScreenX = f.PosX = 100;
    f.ScreenY = f.PosY = 100;
    f.DestX = c.toX;
    f.DestY = c.toY;
    f.Jumping = 1;
    // Taken before the clock moves, so the step sees exactly the row's elapsed time.
    f.LastStepTick = clock_.TickCount();
    clock_.Advance(c.elapsed);
    f.Step();
    EXPECT_EQ(f.ScreenX, c.x) << c.what;
    EXPECT_EQ(f.ScreenY, c.y) << c.what;
    EXPECT_EQ(f.PosX, c.x) << c.what << ": the map copy moves along";
    EXPECT_EQ(f.FArrived != 0, c.arrived) << c.what;
    EXPECT_EQ(f.Jumping == 0, c.arrived) << c.what << ": landing ends a jump";
  }
}

TEST_F(FighterTest, StepKeepsMovingAcrossTheTickWrap) {
  TFightHum f(3);
  f.ScreenX = 100;
  f.ScreenY = 100;
  f.DestX = 200;
  f.DestY = 100;
  // 16 ms before the 32-bit counter wraps. The unsigned difference 34 - 0xFFFFFFF0 is still 50, so
  // the step is 18 pixels as usual; a signed or plain comparison would stall or throw the figure.
  clock_.SetTicks(0xFFFFFFF0u);
  f.LastStepTick = clock_.TickCount();
  clock_.Advance(50);  // wraps to 34
  f.Step();
  EXPECT_EQ(f.ScreenX, 118);  // 50 ms x 0.36
  EXPECT_EQ(f.LastStepTick, 34u);
  clock_.Advance(50);
  f.Step();
  EXPECT_EQ(f.ScreenX, 136);
}

TEST_F(FighterTest, StepFollowsThePathPointByPoint) {
  TFightHum f(3);
  f.ScreenX = 0;
  f.ScreenY = 0;
  // The count names the last index and the first point used is 2, so a count of 3 means two points
  // to walk, at 2 and 3.
  f.PathCount = 3;
  f.PathPoints[2] = {0, 10};
  f.PathPoints[3] = {10, 10};
  f.LastStepTick = clock_.TickCount();
  // Enough time for 360 pixels, yet each step stops at its point: unused distance is not carried
  // on to the next one.
  clock_.Advance(1000);
  f.Step();  // index 0 jumps to 2
  EXPECT_EQ(f.PathIndex, 2);
  EXPECT_EQ(f.ScreenY, 10);
  clock_.Advance(1000);
  f.Step();
  EXPECT_EQ(f.PathIndex, 3);
  EXPECT_EQ(f.ScreenX, 10);
  EXPECT_EQ(f.FrameSet, 6) << "walking right";
  EXPECT_TRUE(f.FArrived);
}

// The maximum is divided by the extra bars plus one: 3000 / 3 = 1000. The text shows what is left
// in the current bar, so 1500 gives 500, while exact multiples such as 2000 and 3000 show a full
// bar and not 0. Only 0 points read as 0.
TEST_F(FighterTest, StatusHpText) {
  struct Case {
    uint8_t bars;
    int32_t maxHp, hp;
    const char* text;
  } cases[] = {
      {2, 3000, 2000, "HP:1000/1000"},
      {2, 3000, 1500, "HP:500/1000"},
      {2, 3000, 3000, "HP:1000/1000"},
      {2, 3000, 0, "HP:0/1000"},
      {0, 3000, 2000, "HP:2000/3000"},
      // Fewer points than bars: no bar size to divide by.
      {2, 1, 1, "HP:1/1"},
      {3, 0, 0, "HP:0/0"},
  };
  for (const Case& c : cases) {
    TFightHum& f = Place(4, 900, 3, 1, 1);
    f.FExtraHpBars = c.bars;
    f.StoreAttribute(205, c.maxHp);
    f.StoreAttribute(25, c.hp);
    EXPECT_EQ(f.StatusHpText(), c.text) << int(c.bars) << " " << c.maxHp << " " << c.hp;
  }
}

// A unit in the soldier slot shows its level divided by 5, and nothing for 0, for levels between
// the steps or for 30. Id 11535 has its own scale, where 10 is LV:1 and 15 is blank. Any other
// fighter shows the plain number.
TEST_F(FighterTest, StatusLevelTextOfUnitsAndOthers) {
  struct Case {
    uint32_t id;
    bool soldier;
    int32_t level;
    const char* text;
  } cases[] = {
      {11000, true, 15, "LV:3"}, {11000, true, 16, ""}, {11000, true, 5, "LV:1"},
      {11000, true, 25, "LV:5"}, {11000, true, 30, ""}, {11000, true, 0, ""},
      {11535, true, 10, "LV:1"}, {11535, true, 15, ""}, {11000, false, 16, "LV:16"},
  };
  for (const Case& c : cases) {
    TFightHum& f = Place(4, c.id, 7, 1, 1);
    // The same id and kind give a unit text or a plain level depending on this slot alone.
    field_->SoldierSlot = c.soldier ? 4 : -1;
    f.StoreAttribute(35, c.level);
    EXPECT_EQ(f.StatusLevelText(), c.text) << c.id << " " << c.level;
  }
}

TEST_F(FighterTest, AnotherFighterLeavesAFreshFighterInItsSlot) {
  std::vector<uint32_t> teamRows;
  FightHumLinks().RemoveTeamRow = [&](uint32_t id) { teamRows.push_back(id); };
  Place(9, 7777, 2, 3, 4).LeaveBattle();
  EXPECT_EQ(field_->Removed, std::vector<int32_t>{9});
  // The slot is read again through At, because leaving replaces the fighter the call was made on.
  EXPECT_EQ(field_->At(9).CharId, 0u);
  EXPECT_EQ(field_->At(9).FShown, 0);
  EXPECT_EQ(teamRows, std::vector<uint32_t>{7777});

  Place(10, 300, 3, 3, 5).LeaveBattle();  // an NPC has no team row
  EXPECT_EQ(teamRows.size(), 1u);
  // Given a character, so that slot 0 itself is what stops the call and not an empty fighter.
  field_->At(0).CharId = 1;
  field_->At(0).LeaveBattle();  // slot 0: nothing
  EXPECT_EQ(field_->Removed, (std::vector<int32_t>{9, 10}));
}

// The recorded list checks the order as well as the calls. Kind 2 raises the flag before its
// transition, kind 5 goes without it, and a watcher stops before both the transition and the
// deferred scene change.
TEST_F(FighterTest, TheLocalPlayerLeavesThroughTheTransition) {
  struct Case {
    const char* what;
    bool watching;
    uint16_t scene;
    uint8_t kind;
    std::vector<std::string> calls;
  } cases[] = {
      {"fighting",
       false,
       100,
       2,
       {"state 3", "release wait", "hide frames", "flag", "transition 2", "defer"}},
      {"another kind",
       false,
       100,
       5,
       {"state 3", "release wait", "hide frames", "transition 5", "defer"}},
      {"watching", true, 100, 2, {"state 3", "release wait", "hide frames", "flag"}},
  };
  // The window shows the partner at list position 2 during the battle.
  TFq_EquipForm2 window;
  // The window lives on this test's stack, so the global is cleared again at the end.
  EquipForm = &window;
  TFollowNpc& partner = *local_.Pets[3];
  partner.LookReady = 1;
  partner.ListOrder = 2;
  for (const Case& c : cases) {
    std::vector<std::string> calls;
    window.ShowMember(0);
    window.MemberIndex = 2;  // "Next" moved on; the battle's choice stays
    window.BattleMemberIndex = 2;
    // The links capture this row's calls and c by reference, so they are set anew for each row;
    // the old ones would point at objects that are gone.
    TFightHumLinks& links = FightHumLinks();
    links.SetShellState = [&](uint8_t s) { calls.push_back("state " + std::to_string(s)); };
    links.ReleaseEventBattleWait = [&] { calls.push_back("release wait"); };
    links.HideBattleMapFrames = [&] { calls.push_back("hide frames"); };
    links.LeaveTransitionKind = [&] { return c.kind; };
    links.SetTransitionFlag = [&] { calls.push_back("flag"); };
    links.StartTransition = [&](uint8_t k) { calls.push_back("transition " + std::to_string(k)); };
    links.DeferLeaveBattleScene = [&] { calls.push_back("defer"); };
    local_.BattleRole = 1;
    local_.Watching = c.watching;
    local_.MapNo = c.scene;
    local_.RoundMarkers = {1, 1};
    Place(1, local_.Id, 1, 2, 2).LeaveBattle();
    EXPECT_EQ(calls, c.calls) << c.what;
    EXPECT_EQ(local_.BattleRole, 0) << c.what;
    EXPECT_EQ(local_.RoundMarkers, (std::array<uint8_t, 2>{0, 0})) << c.what;
    EXPECT_TRUE(field_->Removed.empty()) << c.what << ": the battle's end frees the field";
    EXPECT_EQ(window.Member, &partner) << c.what;
    EXPECT_EQ(window.BattleMemberIndex, 0) << c.what << ": forgotten";
  }
  EquipForm = nullptr;
}

// The flight map suppresses just the transition; the deferred scene change is still requested, or
// the player would stay in the battle scene.
TEST_F(FighterTest, NoTransitionOnAFlightMapButTheSwitchStillComes) {
  std::vector<std::string> calls;
  FightHumLinks().StartTransition = [&](uint8_t) { calls.push_back("transition"); };
  FightHumLinks().DeferLeaveBattleScene = [&] { calls.push_back("defer"); };
  MapRulesLinks().Flight = [] {
    FlightState s;
    s.RobotStyleSwitch = true;
    return s;
  };
  local_.MapNo = FlightMaps[2];
  Place(1, local_.Id, 1, 2, 2).LeaveBattle();
  // This link is set outside the fighter's own links, so the test takes it back itself before
  // checking.
  MapRulesLinks().Flight = nullptr;
  EXPECT_EQ(calls, std::vector<std::string>{"defer"});
}

TEST_F(FighterTest, ASpectatorLeavingReleasesNoEventWait) {
  bool released = false;
  FightHumLinks().ReleaseEventBattleWait = [&] { released = true; };
  // Role 4 is the spectator; with role 1, in the test above, the same call does release the wait.
  local_.BattleRole = 4;
  Place(1, local_.Id, 1, 2, 2).LeaveBattle();
  EXPECT_FALSE(released);
  EXPECT_EQ(local_.BattleRole, 0);
}

// The queue is emptied from the back, so item 200 flies before 100. Each toss starts at the cell
// (12, 30) and carries its two queued numbers in reverse order.
TEST_F(FighterTest, ItemTossesFlyFromTheLastQueuedToTheFirst) {
  TFightHum& f = Place(5, 600, 4, 12, 30);
  f.QueueItemToss(1, 2, 100);
  f.QueueItemToss(3, 4, 200);
  f.FlushItemTosses();
  EXPECT_EQ(field_->Tosses, (std::vector<TossCall>{{12, 30, 200, 4, 3}, {12, 30, 100, 2, 1}}));
  EXPECT_TRUE(f.FTossQueue.empty());

  f.QueueItemToss(5, 6, 300);
  // Clearing drops the toss without throwing it, so the count stays at the two from before.
  f.ClearItemTosses();
  f.FlushItemTosses();
  EXPECT_EQ(field_->Tosses.size(), 2u);
}

// Nothing here calls FlushItemTosses: the toss is thrown as the fighter is destroyed, so an item
// queued just before removal is not lost.
TEST_F(FighterTest, AFreedFighterFlushesItsTosses) {
  field_->At(6).QueueItemToss(1, 1, 42);
  field_->RemoveFighter(6);
  ASSERT_EQ(field_->Tosses.size(), 1u);
  EXPECT_EQ(field_->Tosses[0].ItemId, 42);
}

}  // namespace
}  // namespace fightertest
