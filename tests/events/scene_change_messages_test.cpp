// Majors 7 and 12: the local player's arrival pauses dispatching, changes the
// scene and answers 12/1 after the old scene is cleared; dispatching resumes
// even when the load fails. Other players are moved or taken off the map;
// the teleport request carries the holder's target.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "actors/map_npc.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "features/events/movie.h"
#include "features/events/scene_change_messages.h"
#include "graphics/cloud_manage.h"
#include "items/ground_items.h"
#include "login/teleport_target.h"
#include "platform/arith_errors.h"
#include "player/traffic_manage.h"
#include "tests/support/map_presence.h"
#include "world/map.h"
#include "world/weather.h"

namespace presence {
namespace {

using Strings = std::vector<std::string>;
using nettest::B;

const std::string kSceneReady = B({12, 1});

std::string Arrival(uint32_t id, uint16_t map, uint16_t x, uint16_t y, uint16_t room) {
  return Bytes(12).u32(id).u16(map).u16(x).u16(y).u16(room);
}

std::string Relocation(uint32_t id, uint16_t map, uint16_t x, uint16_t y) {
  return Bytes(7).u32(id).u16(map).u16(x).u16(y);
}

// The map presence with the scene change's family, an event manager and
// the scene change's hooks recorded; its pause is the one the queue asks.
// The event manager's first hook of the load notes whether the dispatch is
// paused, and clearing the ground items notes the players still held.
class SceneChange : public PresenceTest {
 protected:
  SceneChange() {
    EventManage = &events_;
    GdThingManage = &ground_;
    ground_.GroundItems[9] = std::make_unique<TGdThing>();
    ground_.Count = 1;
    ResetArrivalState();
    RegisterSceneChangeMessages(w_.Connect.Handlers, w_.Connect.Builders);
    TSceneChangeLinks& h = SceneChangeLinks();
    h.SetDispatchPause = [this](bool paused) { w_.Paused = paused; };
    h.TidySceneWindows = [this] { Note("Tidy"); };
    h.HideWarehouse = [this] { Note("Warehouse"); };
    h.HideArmyRecruit = [this] { Note("Recruit"); };
    EventLinks().BeforeSceneChange = [this] {
      Note(std::string("Load pause=") + (w_.Paused ? '1' : '0'));
    };
  }
  TGdThingManage ground_;
  ~SceneChange() override {
    GdThingManage = nullptr;
    ResetEventLinks();
    SceneChangeLinks() = {};
    ResetArrivalState();
    EventManage = nullptr;
  }
  TEventManage events_;
  // Another character the world list knows; on the local map it also holds
  // an actor slot.
  void Meet(uint32_t id, uint16_t map) {
    ASSERT_TRUE(Dispatch(CharacterRecord(4, id, map, 10, 20, 0)));
    calls_.clear();
  }
  // A load that fails part way.
  static void FailLoads() {
    EventLinks().BeforeSceneChange = [] { throw ERangeError(); };
  }
};

TEST_F(SceneChange, OwnArrivalLoadsTheSceneUnderPauseAndAnswersAfterClearing) {
  Meet(7'000, kHere);
  actors_.MapName = "Old town";
  ExpansionMessageShown = true;
  Pv_TTrafficManage traffic;
  traffic.DeployedCount = 3;
  traffic.SelectedIndex = 7;
  TrafficManage = &traffic;
  ASSERT_TRUE(Dispatch(Arrival(kOwnId, kElsewhere, 300, 200, 0)));
  TrafficManage = nullptr;
  // The old scene's parked vehicles are gone.
  EXPECT_EQ(traffic.DeployedCount, 0);
  EXPECT_EQ(traffic.SelectedIndex, 0);
  EXPECT_EQ(w_.Connect.SceneChangeMap, kElsewhere);
  EXPECT_EQ(w_.Connect.SceneChangeX, 300u);
  EXPECT_EQ(w_.Connect.SceneChangeY, 200u);
  EXPECT_EQ(w_.Connect.SceneChangePlayerId, kOwnId);
  EXPECT_EQ(events_.PendingScene, kElsewhere);
  EXPECT_EQ(events_.PendingX, 300);
  EXPECT_EQ(ArrivalState().PreviousMap, kHere);
  // Loaded while paused; the old scene's actors, ground items and vehicles
  // go before 12/1, the windows after it.
  EXPECT_EQ(calls_, (Strings{"Load pause=1 @0", "Tidy @1", "Warehouse @1", "Recruit @1"}));
  EXPECT_EQ(ground_.Count, 0);
  EXPECT_EQ(ground_.At(9), nullptr);
  EXPECT_EQ(w_.Sent(), (Strings{kSceneReady}));
  EXPECT_FALSE(w_.Paused);
  EXPECT_EQ(events_.PendingChange, 0);
  // The actor set holds the new scene (no scene table: no name) and none of
  // the old scene's players; the NPC picture notice may show again.
  EXPECT_EQ(PlayerSlotById(7'000), 0);
  EXPECT_EQ(actors_.HighestSlot, 0);
  EXPECT_EQ(actors_.MapNumber, kElsewhere);
  EXPECT_EQ(actors_.MapName, "");
  EXPECT_FALSE(ExpansionMessageShown);
}

TEST_F(SceneChange, AMarriageArrivalPlaysTheEmoteOnce) {
  ArrivalState().PoseFlag = 1;
  ASSERT_TRUE(Dispatch(Arrival(kOwnId, kElsewhere, 300, 200, 0)));
  EXPECT_EQ(w_.Player.EmotePlaying, 1);
  EXPECT_EQ(ArrivalState().PoseFlag, 0);
  w_.Player.EmotePlaying = 0;
  ASSERT_TRUE(Dispatch(Arrival(kOwnId, kHere, 300, 200, 0)));
  EXPECT_EQ(w_.Player.EmotePlaying, 0);
}

// Any scene message ends the wedding ceremony mark the player stood in.
TEST_F(SceneChange, ASceneMessageEndsTheCeremonyMark) {
  Meet(7'000, kHere);
  w_.Player.InMarriageAction = 1;
  ASSERT_TRUE(Dispatch(Arrival(7'000, kHere, 30, 40, 0)));
  EXPECT_EQ(w_.Player.InMarriageAction, 0);
}

// The old scene's pouches go; clouds drift over an outdoor scene only.
TEST_F(SceneChange, TheFinishClearsPouchesAndLaysCloudsOutdoorsOnly) {
  TKq_EffectManage fx;
  EffectManage = &fx;
  fx.PouchCapacity = 200;
  ASSERT_TRUE(fx.AddPouch(1, 10, 10));
  TMap map;
  map.Width = 1800;
  map.Height = 1200;
  SceneMap = &map;
  CloudManage = new TFq_CloudManage();
  FinishSceneChange();
  EXPECT_EQ(fx.PouchCount, 0);
  EXPECT_EQ(CloudManage->Count, 6) << "an outdoor scene";
  delete CloudManage;
  CloudManage = new TFq_CloudManage();
  w_.Player.SceneKind = 2;  // a town
  FinishSceneChange();
  EXPECT_EQ(CloudManage->Count, 0);
  delete CloudManage;
  CloudManage = nullptr;
  SceneMap = nullptr;
  EffectManage = nullptr;
}

// A cut-scene still playing ends with the scene change; a queued one that
// starts then keeps view mode 1 and plays before any later request.
TEST_F(SceneChange, TheFinishEndsACutSceneAndAQueuedOneKeepsPlaying) {
  std::deque<std::string> queue{"next"};
  MovieQueue = &queue;
  uint8_t mode = 4;
  MovieLinks().SetViewMode = [&mode](uint8_t m) { mode = m; };
  Movie = new TMovie();
  Movie->Playing = 1;
  Movie->Name = "old.sty";
  FinishSceneChange();
  // The new cut-scene may take the old one's memory: its name tells them apart.
  ASSERT_NE(Movie, nullptr);
  EXPECT_EQ(Movie->Name, "next.sty");
  EXPECT_EQ(mode, 1);
  EXPECT_TRUE(queue.empty());
  FinishSceneChange();
  EXPECT_EQ(Movie, nullptr);
  EXPECT_EQ(mode, 0);
  MovieQueue = nullptr;
  MovieLinks() = {};
}

TEST_F(SceneChange, AFailedLoadStillResumesDispatchAndAnswers) {
  Meet(7'000, kHere);
  FailLoads();
  EXPECT_FALSE(Dispatch(Arrival(kOwnId, kElsewhere, 300, 200, 0)));  // logged
  EXPECT_FALSE(w_.Paused);
  EXPECT_EQ(events_.PendingChange, 0);
  EXPECT_EQ(w_.Sent(), (Strings{kSceneReady}));
  EXPECT_EQ(PlayerSlotById(7'000), 0);
}

TEST_F(SceneChange, TheReceivePumpGoesOnAfterAFailedLoad) {
  FailLoads();
  net::Wk_AddRevQueue(Arrival(kOwnId, kElsewhere, 300, 200, 0));
  net::Wk_AddRevQueue(CharacterRecord(4, 7'000, kHere, 5, 6, 0));
  net::Wk_DelRevQueue();
  EXPECT_TRUE(ReceiveQueue->empty());
  EXPECT_GE(PlayerSlotById(7'000), 1);
}

TEST_F(SceneChange, LeavingTheRobotArenaWithDifferingStylesSwitchesFirst) {
  w_.Player.SceneNumber = 58'002;
  w_.Player.RobotStyle = 2;
  ArrivalState().RobotForm = 1;
  ASSERT_TRUE(Dispatch(Arrival(kOwnId, kHere, 300, 200, 0)));
  EXPECT_EQ(w_.Sent(), (Strings{B({23, 132, 2}), kSceneReady}));
}

TEST_F(SceneChange, HouseAreaPairsFollowTheFields) {
  events_.HouseStyle.fill(9);
  // Exactly 12 bytes: the areas stay.
  ASSERT_TRUE(Dispatch(Arrival(kOwnId, kElsewhere, 1, 1, 0)));
  EXPECT_EQ(events_.HouseStyle[4], 9);
  // Two pairs: (1 -> area 0), (0 -> area 3); the rest cleared.
  ASSERT_TRUE(
      Dispatch(Bytes(12).u32(kOwnId).u16(kElsewhere).u16(1).u16(1).u16(0).u8(1).u8(0).u8(0).u8(3)));
  EXPECT_EQ(events_.HouseStyle, (std::array<uint8_t, 8>{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SceneChange, AnAreaBeyondTheTableEndsTheArrivalBeforeAnyPause) {
  w_.ClearSent();
  EXPECT_FALSE(
      Dispatch(Bytes(12).u32(kOwnId).u16(kElsewhere).u16(1).u16(1).u16(0).u8(7).u8(2).u8(5).u8(8)));
  EXPECT_EQ(events_.HouseStyle[2], 7);  // written before the bad pair
  EXPECT_FALSE(w_.Paused);
  EXPECT_TRUE(w_.Sent().empty());
  // A pair cut after its value byte is a short record.
  EXPECT_FALSE(Dispatch(Bytes(12).u32(kOwnId).u16(kElsewhere).u16(1).u16(1).u16(0).u8(7)));
  EXPECT_FALSE(w_.Paused);
}

TEST_F(SceneChange, HouseRoom5TakesByte13AsTheDisplayByte) {
  ASSERT_TRUE(
      Dispatch(Bytes(12).u32(kOwnId).u16(kHouse).u16(1).u16(1).u16(0x0305).u8(1).u8(4).u8(2)));
  EXPECT_EQ(ArrivalState().HouseDisplay, 1);
  EXPECT_EQ(events_.HouseStyle[2], 4);
  EXPECT_EQ(w_.Player.FloorKind, 5);  // the room field's low byte
  // The display byte missing: a short record, no scene change.
  w_.ClearSent();
  EXPECT_FALSE(Dispatch(Arrival(kOwnId, kHouse, 1, 1, 6)));
  EXPECT_TRUE(w_.Sent().empty());
  EXPECT_FALSE(w_.Paused);
}

TEST_F(SceneChange, AnotherPlayerArrivingElsewhereLeavesTheActorSet) {
  Meet(7'000, kHere);
  Meet(7'001, kHere);
  ASSERT_EQ(actors_.PlayerCount, 2);
  ASSERT_TRUE(Dispatch(Arrival(7'001, kElsewhere, 300, 200, 0)));
  EXPECT_EQ(PlayerSlotById(7'001), 0);
  EXPECT_GE(PlayerSlotById(7'000), 1);
  EXPECT_EQ(actors_.PlayerCount, 1);
  EXPECT_EQ(actors_.HighestSlot, PlayerSlotById(7'000));
  ASSERT_TRUE(WorldEntry(7'001));
  EXPECT_EQ(WorldEntry(7'001)->MapNumber, kElsewhere);
  EXPECT_TRUE(w_.Sent().empty());
}

TEST_F(SceneChange, AGameMasterArrivingHereIsPlacedWithFigure206) {
  Meet(kGmId, kElsewhere);
  ASSERT_EQ(PlayerSlotById(kGmId), 0);
  ASSERT_TRUE(Dispatch(Arrival(kGmId, kHere, 300, 200, 0)));
  ASSERT_GE(PlayerSlotById(kGmId), 1);
  const TPlayers& p = *PlayersArray[size_t(PlayerSlotById(kGmId))];
  EXPECT_EQ(p.Name, "Cid");  // taken from the world list
  EXPECT_EQ(WorldEntry(kGmId)->MapNumber, kHere);
  EXPECT_EQ(actors_.PlayerCount, 1);
  EXPECT_EQ(p.PosX, 300);
  EXPECT_EQ(p.BodyType, 0);
  EXPECT_EQ(p.BodyPicture, 206);
  EXPECT_EQ(p.Visible, 1);
}

TEST_F(SceneChange, OwnRelocationRunsTheSceneChangeOnlyWhereTheHouseAsks) {
  struct Case {
    uint16_t Map;
    std::string Tail;
    bool Answers;
  } cases[] = {
      {kElsewhere, "", false},     // an ordinary map
      {kHouse, B({5, 0}), false},  // room 5, display 0
      {kHouse, B({5, 1}), true},   // room 5, display 1
      {kHouse, B({2}), true},      // room 2
  };
  for (const Case& c : cases) {
    w_.ClearSent();
    ASSERT_TRUE(Dispatch(Relocation(kOwnId, c.Map, 300, 200) + c.Tail)) << c.Map;
    EXPECT_EQ(w_.Sent() == Strings{kSceneReady}, c.Answers) << c.Map << " " << c.Tail.size();
    EXPECT_EQ(w_.Player.SceneNumber, c.Map);
    EXPECT_EQ(w_.Player.PosX, 300);
    EXPECT_EQ(w_.Player.PosY, 200);
    EXPECT_EQ(events_.PendingChange, 0);
  }
}

TEST_F(SceneChange, RelocatingAnotherPlayerToAnotherMapKeepsItsActor) {
  // Unknown to the world list: no actor.
  ASSERT_TRUE(Dispatch(Relocation(7'000, kElsewhere, 300, 200)));
  EXPECT_EQ(PlayerSlotById(7'000), 0);
  Meet(7'000, kElsewhere);
  ASSERT_TRUE(Dispatch(Relocation(7'000, kElsewhere, 300, 200)));
  const int32_t slot = PlayerSlotById(7'000);
  ASSERT_GE(slot, 1);
  EXPECT_EQ(uint16_t(PlayersArray[size_t(slot)]->PlayerMapNo), kElsewhere);
  EXPECT_EQ(PlayersArray[size_t(slot)]->PosX, 300);
  EXPECT_EQ(PlayersArray[size_t(slot)]->Visible, 0);
  EXPECT_EQ(PlayersArray[size_t(slot)]->Name, "Cid");
  // On a house map the room byte is required.
  EXPECT_FALSE(Dispatch(Relocation(7'000, kHouse, 300, 200)));
}

TEST_F(SceneChange, TheTeleportRequestCarriesTheHoldersTarget) {
  TVu_Twinkle target;
  Vu_Twinkle = &target;
  target.SetTarget(10'001, 300, 200);
  w_.Connect.Send(7, 0, 0);
  EXPECT_EQ(w_.Sent(), (Strings{B({7, 17, 39, 44, 1, 200, 0})}));
  // A coordinate that does not fit its 16-bit field sends nothing.
  w_.ClearSent();
  target.SetTarget(10'001, 70'000, 200);
  EXPECT_THROW(w_.Connect.Send(7, 0, 0), ERangeError);
  EXPECT_TRUE(w_.Sent().empty());
  Vu_Twinkle = nullptr;
  w_.Connect.Send(7, 0, 0);
  EXPECT_TRUE(w_.Sent().empty());
}

}  // namespace
}  // namespace presence
