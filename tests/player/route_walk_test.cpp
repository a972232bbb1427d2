// The route walk: the server's route list, the legs it issues as the player
// stands, arrival with the NPC talk, the requests it sends (88/101, 88/13,
// 88/102, 88/1, 88/12), the battle pause, the walk across scenes and the
// marks of the players walking.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "actors/battle_view.h"
#include "actors/map_npc.h"
#include "data/map_rules.h"
#include "data/relate_tbl_mng.h"
#include "data/scene_table.h"
#include "fixtures/frame_writer.h"
#include "fixtures/route_walk_writers.h"
#include "fixtures/scene_door_writers.h"
#include "net/field_reader.h"
#include "player/route_walk.h"
#include "tests/player/walk_fixture.h"

namespace {

using fixtures::RoutePoint;
using fixtures::RouteStep;

constexpr uint16_t kMap = 10001;
constexpr uint16_t kOtherMap = 10002;

class RouteWalkTest : public WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    if (!builders_.find(88, 13)) RegisterRouteWalkMessages(handlers_, builders_);
    player_->MapNo = kMap;
    RelateTblMng = nullptr;
    RouteWalkLinks().ClickMapNpc = [this](uint16_t slot, bool showFar) {
      clicks_.push_back(std::to_string(slot) + (showFar ? " far" : " near"));
    };
    BattleViewLinks().FieldExists = [this] { return fieldExists_; };
  }
  void TearDown() override {
    RouteWalkLinks() = {};
    RelateTblMng = nullptr;
    BattleViewLinks() = {};
    for (auto& npc : MapNpcs)
      npc.reset();
    WalkTest::TearDown();
  }

  void Reply(const std::string& body) {
    const std::string payload = body.substr(1);
    if (body[1] == 13) player_->RevGpsRoute(payload);
    if (body[1] == 14) player_->RevGpsStep(payload);
  }
  // The route list, then its step started.
  void Start(const std::vector<RouteStep>& steps, uint16_t step = 1, uint8_t from = 1) {
    Reply(fixtures::RouteListBody(steps));
    Reply(fixtures::RouteStartBody(step, from));
  }
  // The far walk has brought the player to (x, y).
  void ArriveAt(int32_t x, int32_t y) {
    StandAt(*player_, x, y);
    player_->MapWalkActive = 0;
  }
  std::vector<std::string> RouteRequests() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < sent_.size(); ++i)
      if (sent_[i].first == 88) out.push_back(bodies_[i]);
    return out;
  }
  void PutNpc(uint16_t slot, uint8_t state = 1) {
    MapNpcs[slot] = std::make_unique<TMapNpc>(slot);
    MapNpcs[slot]->State = state;
  }

  std::vector<std::string> clicks_;
  bool fieldExists_ = false;
};

const RouteStep kTwoPoints{7, {{kMap, 300, 200}, {kMap, 600, 250}}, 3, 0};

TEST_F(RouteWalkTest, RouteListKeepsWhatIsWholeAndNeverPassesItsTables) {
  RouteStep eleven{9, {}, 0, 0};
  eleven.Points.assign(11, {kMap, 1, 1});
  std::vector<RouteStep> many(1001, RouteStep{5, {{kMap, 10, 20}}, 0, 0});
  many.back().Id = 77;
  std::string cut = fixtures::RouteListBody({kTwoPoints, kTwoPoints});
  cut.resize(cut.size() - 2);
  struct Case {
    const char* Name;
    std::string Body;
    uint16_t Count;
    bool Throws;
  };
  const Case cases[] = {
      {"two steps", fixtures::RouteListBody({kTwoPoints, {8, {{kOtherMap, 5, 6}}, 0, 2}}), 2,
       false},
      {"eleven points end the list", fixtures::RouteListBody({kTwoPoints, eleven}), 1, false},
      {"a step cut short", cut, 1, true},
      {"a count past the steps sent", fixtures::RouteListBody({kTwoPoints}, 3), 1, true},
      {"1,001 steps keep the first 1,000", fixtures::RouteListBody(many), 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    player_->ClearGpsRoute();
    if (c.Throws) {
      EXPECT_THROW(player_->RevGpsRoute(c.Body.substr(1)), net::RangeError);
    } else {
      player_->RevGpsRoute(c.Body.substr(1));
    }
    EXPECT_EQ(player_->GpsRouteCount, c.Count);
  }
  // The last case: the 1,000th step is the last one kept.
  EXPECT_EQ(std::tuple(player_->GpsRoute[1].StepId, player_->GpsRoute[1000].PointX[1]),
            std::tuple(5u, uint16_t(10)));
  player_->RevGpsRoute(
      fixtures::RouteListBody({kTwoPoints, {8, {{kOtherMap, 5, 6}}, 0, 2}}).substr(1));
  const TGpsStep& s = player_->GpsRoute[2];
  EXPECT_EQ(std::tuple(s.StepId, s.PointCount, s.PointMap[1], s.PointX[1], s.PointY[1], s.Kind),
            std::tuple(8u, uint16_t(1), kOtherMap, uint16_t(5), uint16_t(6), uint8_t(2)));
  EXPECT_EQ(player_->GpsRoute[1].NpcIndex, 3);
}

// A step outside the list received has no points: nothing starts.
TEST_F(RouteWalkTest, AStepOutsideTheListStartsNothing) {
  for (const uint16_t step : {0, 2, 1000, 1001, 65535}) {
    SCOPED_TRACE(step);
    Start({kTwoPoints}, step);
    EXPECT_EQ(player_->GpsActive, 0);
    player_->UpdateGpsWalk();
    EXPECT_TRUE(RouteRequests().empty());
  }
}

// Standing, the first point of the map gets a leg; standing again at it,
// a nudge (the mouse goes back where it was); then the announced walk
// (88/101 with the auto-walk mark). 88/17's steps announce nothing.
TEST_F(RouteWalkTest, LegsThenNudgeThenAnnouncedWalk) {
  Start({kTwoPoints});
  ASSERT_EQ(player_->GpsActive, 1);
  EXPECT_EQ(player_->SceneRouteMode, 0);
  player_->UpdateGpsWalk();
  EXPECT_EQ(std::tuple(player_->MapWalkActive, player_->MapWalkDestX, player_->MapWalkDestY),
            std::tuple(1, 300, 200));
  EXPECT_EQ(std::tuple(player_->WalkIssued, player_->WalkIssuedMap), std::tuple(1, kMap));

  ArriveAt(290, 210);
  input_.SetMousePos(17, 23);
  player_->UpdateGpsWalk();
  EXPECT_EQ(player_->WalkIssued, 0);
  EXPECT_EQ(std::tuple(input_.MouseX, input_.MouseY), std::tuple(17, 23));
  EXPECT_TRUE(RouteRequests().empty());

  ArriveAt(290, 210);
  player_->UpdateGpsWalk();
  EXPECT_EQ(RouteRequests(), std::vector<std::string>{Bytes({88, 101})});
  EXPECT_EQ(player_->AutoWalkMark, 1);
  EXPECT_EQ(player_->MapWalkActive, 1);

  // Resumed by the server: the same map's legs go unannounced.
  sent_.clear();
  bodies_.clear();
  player_->RevGpsResume(fixtures::BodyWriter(88, 17).u16(1).take().substr(1));
  EXPECT_EQ(player_->NoNotify, 1);
  for (int i = 0; i < 3; ++i) {
    ArriveAt(290, 210);
    player_->UpdateGpsWalk();
  }
  EXPECT_TRUE(RouteRequests().empty());
}

// Arrived means standing strictly within 40 px of the last point on both
// axes: the step's NPC is clicked and the walk ends with 88/102 alone (no
// 88/13 in the pass that ended it).
TEST_F(RouteWalkTest, ArrivalAt39PixelsTalksAndEndsAt40ItDoesNot) {
  PutNpc(3);
  struct Case {
    int32_t Dx, Dy;
    bool Arrived;
  };
  for (const Case c : {Case{39, -39, true}, Case{-39, 39, true}, Case{40, 0, false},
                       Case{0, -40, false}, Case{-40, 39, false}}) {
    SCOPED_TRACE(std::to_string(c.Dx) + " " + std::to_string(c.Dy));
    sent_.clear();
    bodies_.clear();
    clicks_.clear();
    Start({kTwoPoints});
    player_->AutoWalkMark = 1;
    player_->MapWalkActive = 0;
    ArriveAt(600 + c.Dx, 250 + c.Dy);
    player_->UpdateGpsWalk();
    EXPECT_EQ(player_->GpsActive, c.Arrived ? 0 : 1);
    EXPECT_EQ(clicks_, c.Arrived ? std::vector<std::string>{"3 far"} : std::vector<std::string>{});
    if (c.Arrived) {
      EXPECT_EQ(RouteRequests(), std::vector<std::string>{Bytes({88, 102})});
      EXPECT_EQ(std::tuple(player_->GpsStep, player_->AutoWalkMark), std::tuple(0, 0));
    }
  }
  // An NPC away (state 2 or 4) is not talked to.
  PutNpc(3, 4);
  clicks_.clear();
  Start({kTwoPoints});
  ArriveAt(600, 250);
  player_->UpdateGpsWalk();
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(RouteWalkTest, NoPointOnThisMapAsksForTheNextStep) {
  struct Case {
    const char* Name;
    RouteStep Step;
    uint8_t From;
  };
  const Case cases[] = {
      {"start point above the count", kTwoPoints, 3},
      {"points on other maps", {4, {{kOtherMap, 1, 1}}, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    sent_.clear();
    bodies_.clear();
    Start({c.Step}, 1, c.From);
    player_->MapWalkActive = 1;
    player_->UpdateGpsWalk();
    EXPECT_EQ(RouteRequests(), std::vector<std::string>{Bytes({88, 13, 1, 0})});
    EXPECT_EQ(std::tuple(player_->GpsActive, player_->MapWalkActive), std::tuple(0, 0));
  }
}

// A battle pauses the walk; while its field stands nothing moves; after it
// the leg is issued again on the same map.
TEST_F(RouteWalkTest, BattlePausesAndTheLegIsIssuedAgainAfter) {
  Start({kTwoPoints});
  player_->UpdateGpsWalk();
  ArriveAt(100, 100);
  player_->BattleState = 1;
  player_->UpdateGpsWalk();
  EXPECT_EQ(player_->WalkPaused, 1);
  player_->BattleState = 0;
  player_->WalkIssued = 0;
  fieldExists_ = true;
  player_->UpdateGpsWalk();
  EXPECT_EQ(std::tuple(player_->WalkPaused, player_->MapWalkActive), std::tuple(1, 0));
  fieldExists_ = false;
  player_->UpdateGpsWalk();
  EXPECT_EQ(std::tuple(player_->WalkPaused, player_->MapWalkActive, player_->MapWalkDestX),
            std::tuple(0, 1, 300));
  EXPECT_TRUE(RouteRequests().empty());
}

TEST_F(RouteWalkTest, StopAbortAndTheGoToRequestTellTheServer) {
  Start({kTwoPoints});
  player_->AutoWalkMark = 1;
  player_->StopGpsWalk();
  EXPECT_EQ(std::tuple(player_->GpsActive, player_->GpsStep, player_->AutoWalkMark),
            std::tuple(0, 0, 0));
  Start({kTwoPoints});
  player_->FollowMode = 1;
  player_->FollowPlayerId = 9;
  RouteWalkLinks().MapFrameValue = [] { return 0x01020304u; };
  // 88/1 cancels the walk first: its 88/102 goes out ahead.
  FConnect->Send(88, 1, 0);
  EXPECT_EQ(RouteRequests(), (std::vector<std::string>{Bytes({88, 102}), Bytes({88, 102}),
                                                       Bytes({88, 1, 4, 3, 2, 1})}));
  EXPECT_EQ(std::tuple(player_->GpsActive, player_->FollowMode, player_->FollowPlayerId),
            std::tuple(0, 0, 0u));
}

// A scene walk: the same map makes the route one step and the walk goes to
// the target; an unknown way says "Can't go"; a step of kind 2 to one of
// the three towns asks the server instead.
TEST_F(RouteWalkTest, SceneWalksFindTheirWayOrSayWhyNot) {
  player_->SetGpsTarget(kMap, 500, 300);
  EXPECT_EQ(std::tuple(player_->SceneRouteMode, player_->SceneRouteCount), std::tuple(1, 1));
  player_->UpdateGpsWalk();
  EXPECT_EQ(std::tuple(player_->MapWalkDestX, player_->MapWalkDestY), std::tuple(500, 300));
  ArriveAt(520, 320);
  player_->UpdateGpsWalk();
  EXPECT_EQ(player_->GpsActive, 0);
  EXPECT_EQ(RouteRequests(), std::vector<std::string>{Bytes({88, 102})});

  sent_.clear();
  bodies_.clear();
  player_->SetGpsTarget(kOtherMap, 5, 5);
  EXPECT_EQ(shown_, std::vector<std::string>{"Can't go 2000"});
  EXPECT_EQ(std::tuple(player_->GpsActive, player_->SceneRouteMode), std::tuple(0, 0));

  Start({{4, {{kMap, 1, 1}, {10081, 40, 40}}, 0, 2}});
  EXPECT_EQ(RouteRequests(), (std::vector<std::string>{Bytes({88, 13, 1, 0}), Bytes({88, 102})}));
  EXPECT_EQ(player_->GpsActive, 0);

  // A scene walk ended before leaves no mode: a point step walks its
  // points, also toward another map.
  shown_.clear();
  player_->SceneRouteMode = 1;
  Start({{5, {{kMap, 1, 1}, {kOtherMap, 9, 9}}, 0, 0}});
  EXPECT_EQ(std::tuple(player_->SceneRouteMode, player_->GpsActive), std::tuple(0, 1));
  EXPECT_TRUE(shown_.empty());
}

// A door too far for one leg gets a stop halfway; reaching the stop drops
// it and the next leg goes to the door.
TEST_F(RouteWalkTest, AFarDoorIsReachedOverAStopHalfway) {
  // kMap's door at (9000, 100) leads to a third map, whose door at (50, 50)
  // leads to kOtherMap.
  constexpr uint16_t kThirdMap = 10003;
  TFSceneData scenes;
  TFSceneData* scenesPtr = &scenes;
  for (const uint16_t id : {kMap, kOtherMap, kThirdMap})
    scenes.AddScene(id, 1);
  auto doors = std::make_unique<TRelateTblMng>(&scenesPtr);
  doors->ReadDoorText(
      fixtures::DoorFileText({{kMap, {fixtures::DoorGroup{0, 9000, 100, kThirdMap, 0, 0}}},
                              {kThirdMap, {fixtures::DoorGroup{0, 50, 50, kOtherMap, 0, 0}}}}));
  RelateTblMng = doors.get();
  ArriveAt(100, 100);
  player_->SetGpsTarget(kOtherMap, 60, 60);
  player_->WalkIssuedMap = kMap;
  player_->UpdateGpsWalk();
  ASSERT_EQ(player_->SceneRouteCount, 3);
  EXPECT_EQ(std::tuple(player_->MapWalkDestX, player_->MapWalkDestY), std::tuple(4550, 100));
  EXPECT_EQ(RouteRequests(), std::vector<std::string>{Bytes({88, 101})});
  ArriveAt(4560, 100);
  player_->UpdateGpsWalk();
  EXPECT_EQ(player_->SceneRouteCount, 2);
  EXPECT_EQ(player_->SceneRoute[1].X, 9000);
  EXPECT_EQ(std::tuple(player_->MapWalkDestX, player_->MapWalkActive), std::tuple(9000, 1));
  EXPECT_EQ(player_->SceneRoute[2].Map, kThirdMap);
  RelateTblMng = nullptr;
}

TEST_F(RouteWalkTest, NpcTalksAfterTheEventAndOnArrival) {
  PutNpc(5);
  RouteWalkLinks().SceneNpcCount = [] { return 6; };
  player_->TalkToGpsNpc();  // none stored
  for (const uint8_t index : {0, 7, 9}) {
    player_->RevGpsNpc(std::string{char(21), char(index)});
    EXPECT_EQ(player_->GpsNpc, 0);
  }
  player_->RevGpsNpc(std::string{char(21), char(5)});
  player_->TalkToGpsNpc();
  EXPECT_EQ(player_->GpsNpc, 0);

  // Entry 1 talks to NPC 1 on map 10119 only.
  PutNpc(1);
  for (const uint16_t map : {uint16_t(10120), uint16_t(10119)}) {
    player_->MapNo = map;
    player_->RevArrivalNpc(std::string{char(16), char(1)});
    player_->TalkToArrivalNpc();
    EXPECT_EQ(player_->ArrivalNpcEntry, 0);
  }
  player_->ArrivalNpcEntry = 10;
  player_->TalkToArrivalNpc();
  EXPECT_EQ(clicks_, (std::vector<std::string>{"5 near", "1 far"}));
}

// 88/101 and 88/102 mark the walker and the team it leads.
TEST_F(RouteWalkTest, WalkMarksReachTheLeaderAndItsTeam) {
  TPlayers& member = AddPlayer(2, 40);
  TPlayers& leader = AddPlayer(3, 41);
  TPlayers& third = AddPlayer(4, 42);
  player_->CharId = 5;
  player_->TeamRole = 1;
  player_->TeamSize = 1;
  player_->TeamMembers[1] = {40, 2};
  const auto mark = [this](uint32_t id, bool on) {
    player_->RevAutoWalkMark(fixtures::BodyWriter(88, on ? 101 : 102).u32(id).take().substr(1), on);
  };
  mark(5, true);
  EXPECT_EQ(std::tuple(player_->AutoWalkMark, member.AutoWalkMark), std::tuple(1, 1));
  mark(0, false);
  EXPECT_EQ(player_->AutoWalkMark, 1);
  leader.TeamRole = 1;
  leader.TeamMembers[1] = {5, 0};
  leader.TeamMembers[2] = {42, 4};
  mark(41, false);
  EXPECT_EQ(std::tuple(leader.AutoWalkMark, player_->AutoWalkMark, third.AutoWalkMark,
                       member.AutoWalkMark),
            std::tuple(0, 0, 0, 1));
  mark(41, true);
  EXPECT_EQ(std::tuple(leader.AutoWalkMark, player_->AutoWalkMark, third.AutoWalkMark),
            std::tuple(1, 1, 1));
}

TEST_F(RouteWalkTest, LeaderItemAsksAndSendsItsId) {
  player_->MapNo = 61001;  // a city map
  player_->AskLeaderItem(34031);
  EXPECT_EQ(shown_, std::vector<std::string>{"Unavailable here 2000"});
  EXPECT_EQ(player_->LeaderItemId, 0);
  player_->MapNo = kMap;
  player_->LeaderItemId = 34031;
  player_->TeamRole = 2;
  player_->OnLeaderItemYes();
  EXPECT_EQ(shown_.back(), "Cant do in team 1000");
  player_->TeamRole = 0;
  player_->OnLeaderItemYes();
  EXPECT_EQ(RouteRequests(), std::vector<std::string>{Bytes({88, 12, 0xEF, 0x84})});
}

}  // namespace

namespace {

// Following: the followed player's walk target on this map becomes the
// target each frame; a player gone from the world list or on a house map
// ends the walk quietly with 88/102.
TEST_F(RouteWalkTest, FollowingTakesTheOtherPlayersTargetAndLetsGoWhenLost) {
  TPlayers& other = AddPlayer(3, 77);
  other.DestX = 640;
  other.DestY = 300;
  uint16_t otherMap = kMap;
  bool listed = true;
  RouteWalkLinks().WorldPlayerMap = [&](uint32_t id, uint16_t& map) {
    map = otherMap;
    return listed && id == 77;
  };
  player_->FollowMode = 1;
  player_->FollowPlayerId = 77;
  player_->SetGpsTarget(kMap, 0, 0);
  player_->UpdateGpsWalk();
  EXPECT_EQ(std::tuple(player_->GpsTargetX, player_->GpsTargetY, player_->MapWalkDestX),
            std::tuple(640, 300, 640));
  for (const bool houseMap : {true, false}) {
    SCOPED_TRACE(houseMap);
    sent_.clear();
    bodies_.clear();
    player_->GpsActive = player_->SceneRouteMode = player_->FollowMode = 1;
    player_->FollowPlayerId = 77;
    otherMap = houseMap ? 63501 : kMap;
    listed = houseMap;
    player_->UpdateGpsWalk();
    EXPECT_EQ(std::tuple(player_->GpsActive, player_->FollowMode, player_->FollowPlayerId),
              std::tuple(0, 0, 0u));
    EXPECT_EQ(RouteRequests(), std::vector<std::string>{Bytes({88, 102})});
  }
}

}  // namespace
