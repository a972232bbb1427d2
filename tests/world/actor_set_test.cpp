/*
 * Checks the set of actors in view: how target ids decode into a kind and an index, how players
 * take and leave slots, and how clicks, updates and scene changes act on the set. Players enter
 * through the world list and AddPlayerFromWorld, which keeps PlayerCount, HighestSlot and the id
 * index in step. Tests that fill PlayersArray directly bypass this and have to call ReindexPlayers
 * before they look those ids up. A lookup depends on both the index and HighestSlot. The last
 * fixture builds a set over a picture store to check what its constructor finds there.
 */
#include "world/actor_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "actors/traffic_tool.h"
#include "graphics/mouse_info.h"
#include "platform/clock.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/world/world_actor_links.h"
#include "world/actor_click.h"
#include "world/world_links.h"
#include "world/world_players.h"

namespace {

struct TargetCase {
  int32_t id;
  uint8_t active;
  uint8_t kind;
  int32_t index;
};

// The index is the id less the base of its range: 1600 is NPC 100, 3400 is vehicle 1, 5259 is camp
// 300. Own pets begin at 3450 with index 1, and 3460 starts over at 1 for other players' pets. An
// id in a gap, such as 1950, is active but has kind 0; a negative one is inactive.
TEST(TargetIdTest, EveryRangeDecodes) {
  const TargetCase cases[] = {
      {0, 1, 1, 0},       {1, 1, 2, 1},        {1500, 1, 2, 1500}, {1501, 1, 3, 1},
      {1600, 1, 3, 100},  {1601, 1, 5, 1},     {1900, 1, 5, 300},  {1950, 1, 0, 77},
      {2031, 1, 17, 1},   {3399, 1, 17, 1369}, {3400, 1, 19, 1},   {3449, 1, 19, 50},
      {3450, 1, 4, 1},    {3460, 1, 4, 1},     {4959, 1, 4, 1500}, {4960, 1, 20, 1},
      {5259, 1, 20, 300}, {5260, 1, 0, 77},    {9000, 1, 34, 0},   {9001, 1, 33, 1},
      {9002, 1, 33, 2},   {-5, 0, 0, 77},
  };
  for (const TargetCase& c : cases) {
    TTargetRecord rec;
    rec.Index = 77;  // left alone where the id names no actor
    // 99 is no expected kind, so a 0 afterwards was written by the decoder, unlike the 77 that may
    // stay.
    rec.Kind = 99;
    DecodeTarget(c.id, rec);
    EXPECT_EQ(rec.Id, c.id);
    EXPECT_EQ(rec.Active, c.active) << c.id;
    EXPECT_EQ(rec.Kind, c.kind) << c.id;
    EXPECT_EQ(rec.Index, c.index) << c.id;
  }
}

class ActorSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WireWorldActorContext();
    platform::SetClock(&clock_);
    WHumManage = &list_;
    world::WorldLinks().InWorld = [this] { return inWorld_; };
    world::WorldLinks().ConnectionLost = [this] { return connectionLost_; };
    set_ = std::make_unique<THumManage>();
    local_ = std::make_unique<TPlayer>(0);
    LocalPlayer = local_.get();
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    local_.reset();
    FreePlayersArray();
    ClearMapNpcs();
    set_.reset();
    FreeWorldPlayers();
    WHumManage = nullptr;
    ResetActorSetLinks();
    ResetActorClickLinks();
    ResetWorldActorContext();
    world::ResetWorldLinks();
    platform::SetClock(nullptr);
  }
  static TActorSetLinks& links() { return ActorSetLinks(); }
  // Puts ids into the world list and brings them into view.
  void Add(std::initializer_list<uint32_t> ids) {
    for (uint32_t id : ids) {
      // Counted up before use, so entry 0 stays empty and a second Add call goes on after the
      // first.
      const size_t w = ++worldCount_;
      WorldPlayers[w] = std::make_unique<TWorldPlayer>();
      WorldPlayers[w]->Id = id;
      // 24 characters while the number has one digit, more than the 17 the name field keeps:
      // Player2-with-a-lo.
      WorldPlayers[w]->Name = "Player" + std::to_string(w) + "-with-a-long-name";
      set_->AddPlayerFromWorld(id);
    }
  }

  platform::SteppedClock clock_;
  // The game control's flags the world reads.
  bool inWorld_ = true;
  bool connectionLost_ = false;
  std::unique_ptr<THumManage> set_;
  std::unique_ptr<TPlayer> local_;
  TWHumManage list_;
  size_t worldCount_ = 0;
};

TEST_F(ActorSetTest, SlotsAndCounters) {
  Add({500001, 500002, 500003});
  EXPECT_EQ(set_->PlayerCount, 3);
  EXPECT_EQ(set_->HighestSlot, 3);
  ASSERT_NE(PlayerInSlot(2), nullptr);
  EXPECT_EQ(PlayerInSlot(2)->TargetId, 2);
  EXPECT_EQ(PlayerInSlot(2)->Name.size(), 17u);  // the name field's length
  EXPECT_EQ(PlayerInSlot(2)->Visible, 1);
  EXPECT_EQ(PlayerInSlot(2)->InWorldList, 1);

  // The same id again refreshes its slot without counting twice.
  set_->AddPlayerFromWorld(500002);
  EXPECT_EQ(set_->PlayerCount, 3);
  EXPECT_EQ(set_->PlayerSlotById(500002), 2);

  // An id not on the world list is not shown.
  set_->AddPlayerFromWorld(777);
  EXPECT_EQ(set_->PlayerCount, 3);

  // Removing frees the slot; the lowest free slot is taken next.
  set_->RemovePlayer(500002);
  EXPECT_EQ(set_->PlayerCount, 2);
  EXPECT_EQ(PlayerSlotById(500002), 0);
  Add({500004});
  EXPECT_EQ(set_->PlayerSlotById(500004), 2);
  set_->RemovePlayer(12345);  // not in a slot
  EXPECT_EQ(set_->PlayerCount, 3);
}

TEST_F(ActorSetTest, HighestSlotRisesAndFalls) {
  Add({500001, 500002, 500003});
  // These slots are filled without telling the set: HighestSlot stays 3, yet 500007 lands in 7, so
  // the free slot is found by looking at the table. On removal the bound falls to 6, an occupied
  // slot the set never counted.
  for (int32_t s = 4; s <= 6; ++s)
    PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
  Add({500007});
  EXPECT_EQ(set_->PlayerSlotById(500007), 7);
  EXPECT_EQ(set_->HighestSlot, 7);
  set_->RemovePlayer(500007);
  EXPECT_EQ(set_->HighestSlot, 6);
}

// The highest slot is searched from the top, whatever filled the slots;
// freeing all players leaves nobody to find or draw.
TEST_F(ActorSetTest, HighestSlotAndFreeingAllPlayers) {
  for (int32_t s : {3, 700}) {
    PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
    PlayersArray[size_t(s)]->CharId = uint32_t(600000 + s);
  }
  // Direct writes to the table bypass the counters and the index, so all three are brought up to
  // date by hand: count, highest slot, then ReindexPlayers, so that RemovePlayer can find 600700.
  set_->PlayerCount = 2;
  set_->UpdateHighestSlot();
  EXPECT_EQ(set_->HighestSlot, 700);
  set_->ReindexPlayers();
  set_->RemovePlayer(600700);
  // The search goes down over the empty slots 699 to 4 and stops at 3.
  EXPECT_EQ(set_->HighestSlot, 3);

  set_->SetSelectedTarget(3);
  set_->FreeAllPlayers();
  EXPECT_EQ(set_->PlayerSlotById(600003), 0);
  EXPECT_EQ(set_->ScanPlayerSlotById(600003), 0);
  EXPECT_EQ(PlayerInSlot(3), nullptr);
  EXPECT_EQ(set_->PlayerCount, 0);
  EXPECT_EQ(set_->HighestSlot, 0);
  EXPECT_EQ(set_->SelectedTarget.Id, 3);  // only ClearPlayers forgets the targets
  set_->UpdateHighestSlot();
  EXPECT_EQ(set_->HighestSlot, 0);
}

TEST_F(ActorSetTest, LookupStopsAtHighestSlot) {
  PlayersArray[9] = std::make_unique<TPlayers>(9);
  PlayersArray[9]->CharId = 600009;
  set_->ReindexPlayers();
  // The index does know 600009 in slot 9, but a result above HighestSlot counts as not found. A
  // bound that is too low thus hides players until it is put right.
  set_->HighestSlot = 3;
  EXPECT_EQ(set_->PlayerSlotById(600009), 0);
  EXPECT_EQ(PlayerSlotById(600009), 0);  // the actors' lookup asks the set
  set_->HighestSlot = 9;
  EXPECT_EQ(PlayerSlotById(600009), 9);
  set_->HighestSlot = 99999;  // a corrupted bound never reads past the table
  EXPECT_EQ(set_->PlayerSlotById(1), 0);
}

TEST_F(ActorSetTest, FullTableDropsTheNextPlayer) {
  for (int32_t s = 1; s <= kMaxPlayerSlot; ++s) {
    PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
    PlayersArray[size_t(s)]->CharId = uint32_t(700000 + s);
  }
  set_->PlayerCount = kMaxPlayerSlot;
  set_->HighestSlot = kMaxPlayerSlot;
  set_->ReindexPlayers();
  Add({900001});
  EXPECT_EQ(set_->PlayerCount, kMaxPlayerSlot);
  EXPECT_EQ(set_->FindPlayerSlot(900001), 0);
  EXPECT_EQ(set_->PlayerSlotById(700000 + 1500), 1500);
}

// The id index answers as reading the slots does, after any mix of
// players coming into view, leaving, taking another id and a clear.
TEST_F(ActorSetTest, IdIndexAnswersAsTheScan) {
  // A fixed seed makes a failing step come back on the next run.
  std::mt19937 gen(3);
  for (size_t w = 1; w <= 900; ++w) {
    WorldPlayers[w] = std::make_unique<TWorldPlayer>();
    WorldPlayers[w]->Id = uint32_t(800000 + w - 1);
  }
  // Ids stay here after their player has left, so checkAll also asks for absent ids and expects
  // both lookups to agree on them.
  std::vector<uint32_t> ids;
  int32_t mostHeld = 0;
  const auto someId = [&] { return ids.empty() ? 1u : ids[gen() % ids.size()]; };
  // Works in two directions: an id seen so far must give the same slot by index and by scan, and
  // an occupied slot must be found from the id its player holds now.
  const auto checkAll = [&](int32_t step) {
    for (const uint32_t id : ids)
      ASSERT_EQ(set_->PlayerSlotById(id), set_->ScanPlayerSlotById(id))
          << "id " << id << " step " << step;
    for (int32_t s = 1; s <= kMaxPlayerSlot; ++s) {
      if (const TPlayers* p = PlayerInSlot(s)) {
        ASSERT_EQ(set_->PlayerSlotById(p->CharId), s);
      }
    }
  };
  for (int32_t step = 0; step < 3000; ++step) {
    const uint32_t roll = gen() % 100;
    // Out of 100 rolls about 55 bring a player in, 35 remove one, 9 give a slot a new id and 1
    // clears the set, so the crowd can grow between clears.
    if (roll < 55) {
      const uint32_t id = 800000 + gen() % 900;  // repeats come back to their slot
      ids.push_back(id);
      set_->AddPlayerFromWorld(id);
    } else if (roll < 90) {
      set_->RemovePlayer(someId());
    } else if (roll < 99) {
      // The max with 1 keeps the modulo from dividing by zero when the set is empty; slot 1 is
      // then unoccupied and the step is skipped.
      const int32_t slot = 1 + int32_t(gen() % uint32_t(std::max(set_->HighestSlot, 1)));
      if (!PlayerInSlot(slot)) continue;
      const uint32_t id = 800000 + gen() % 900;
      if (set_->ScanPlayerSlotById(id) != 0) continue;  // no id is held twice
      ids.push_back(id);
      set_->SetSlotId(slot, id);
    } else {
      set_->ClearPlayers();
    }
    // A full check reads 1500 slots, so it runs at every 50th step and once more after the loop.
    if (step % 50 == 0) checkAll(step);
    mostHeld = std::max(mostHeld, set_->PlayerCount);
  }
  checkAll(3000);
  EXPECT_GT(mostHeld, 100);  // the index held a crowd, not a handful
}

TEST_F(ActorSetTest, ClickWithoutHoverClearsEverything) {
  Add({500001});
  PlayerInSlot(1)->Clicked = 1;
  LocalPlayer->Clicked = 1;
  MapNpcs[3] = std::make_unique<TMapNpc>(1503);
  MapNpcs[3]->Clicked = 1;
  Pv_TTrafficManage traffic;
  TrafficManage = &traffic;
  traffic.Vehicles[4]->Deployed = 1;
  traffic.Vehicles[4]->Clicked = 1;
  set_->SetSelectedTarget(1);
  // Id -1 stands for no actor under the mouse, so the click has no target and takes the clearing
  // path.
  set_->SetHoverTarget(-1);
  set_->ClickHovered();
  EXPECT_EQ(PlayerInSlot(1)->Clicked, 0);
  EXPECT_EQ(LocalPlayer->Clicked, 0);
  EXPECT_EQ(MapNpcs[3]->Clicked, 0);
  EXPECT_EQ(traffic.Vehicles[4]->Clicked, 0);
  TrafficManage = nullptr;
  EXPECT_EQ(set_->SelectedTarget.Active, 0);
  EXPECT_EQ(set_->SelectedTarget.Id, -1);
}

TEST_F(ActorSetTest, ClickActsOnTheHoveredActor) {
  Add({500001, 500002});
  // Each kind reaches the click through one of its owners' requests.
  std::vector<std::string> calls;
  TActorClickLinks& click = ActorClickLinks();
  click.RequestItemTrade = [&](TPlayers& p) {
    calls.push_back("trade " + std::to_string(p.CharId));
  };
  click.RequestJoinBattle = [&] { calls.push_back("join"); };
  // Returning true stops the camp click here, so no camp has to exist for this test.
  click.EventBusy = [&] {
    calls.push_back("camp");
    return true;
  };
  MouseMode = 9;
  Pv_TTrafficManage traffic;
  TrafficManage = &traffic;

  set_->SetHoverTarget(2);
  set_->ClickHovered();
  EXPECT_EQ(set_->SelectedTarget.Kind, 2);
  EXPECT_EQ(set_->SelectedTarget.Index, 2);
  EXPECT_EQ(PlayerInSlot(2)->Clicked, 1);

  // In order: vehicle 2, camp 2, a join-war figure and a ground object. The vehicle adds nothing
  // to calls because it goes to the manager instead.
  for (int32_t id : {3401, 4961, 9002, 1700}) {
    set_->SetHoverTarget(id);
    set_->ClickHovered();
  }
  const std::vector<std::string> want{"trade 500002", "camp", "join"};
  EXPECT_EQ(calls, want);  // a ground object (1700) reaches nothing
  // The vehicle became the manager's selection and took the click mark.
  EXPECT_EQ(traffic.SelectedIndex, 2);
  EXPECT_EQ(traffic.Vehicles[2]->Clicked, 1);
  TrafficManage = nullptr;
  // 1700 was the last click: it reaches no owner but is still selected, with kind 5.
  EXPECT_EQ(set_->SelectedTarget.Kind, 5);

  inWorld_ = false;  // outside the world a click changes nothing
  set_->SetHoverTarget(1);
  set_->ClickHovered();
  EXPECT_EQ(set_->SelectedTarget.Id, 1700);
  // This fixture's TearDown leaves MouseMode alone, so the pending action is put back here.
  MouseMode = 0;
}

TEST_F(ActorSetTest, ListedNpcInDrawModeOneLeavesNoSelection) {
  MapNpcs[4] = std::make_unique<TMapNpc>(1504);
  MapNpcs[4]->Id = 20001;
  MapNpcs[4]->NpcType = 10;
  int npcClicks = 0;
  ActorClickLinks().EventClickNpc = [&] { ++npcClicks; };
  // Standing on the NPC rules out distance as the reason for a missing click.
  LocalPlayer->PosX = MapNpcs[4]->PosX;
  LocalPlayer->PosY = MapNpcs[4]->PosY;
  links().NpcDrawMode = [](int32_t) -> uint8_t { return 1; };
  set_->SetHoverTarget(1504);
  set_->ClickHovered();
  EXPECT_EQ(set_->SelectedTarget.Active, 0);
  EXPECT_EQ(npcClicks, 0);

  links().NpcDrawMode = [](int32_t) -> uint8_t { return 0; };
  // The hover target is kept from before, so the draw mode is the one thing that changed.
  set_->ClickHovered();
  EXPECT_EQ(set_->SelectedTarget.Active, 1);
  EXPECT_EQ(set_->SelectedTarget.Index, 4);
  EXPECT_EQ(npcClicks, 1);
}

TEST_F(ActorSetTest, DoubleClickReachesPlayersAndNpcs) {
  Add({500001});
  uint32_t whisper = 0;
  PlayerTypeLinks().SetWhisperTarget = [&](uint32_t id) { whisper = id; };
  MapNpcs[2] = std::make_unique<TMapNpc>(1502);

  set_->SetHoverTarget(1);
  set_->DblClickHovered();
  EXPECT_EQ(set_->SelectedTarget.Id, 1);
  EXPECT_EQ(whisper, 500001u);  // the player's own double click
  set_->SetHoverTarget(1502);   // map NPCs keep the empty double click
  set_->DblClickHovered();
  EXPECT_EQ(set_->SelectedTarget.Id, 1502);
  set_->SetHoverTarget(1503);  // no NPC there
  set_->DblClickHovered();
  EXPECT_EQ(set_->SelectedTarget.Id, 1503);

  links().MiniGameRunning = [] { return true; };
  set_->SetHoverTarget(1);
  set_->DblClickHovered();
  // The mini-game stops the double click before the selection, so the id from before stays.
  EXPECT_EQ(set_->SelectedTarget.Id, 1503);
  PlayerTypeLinks() = {};
}

TEST_F(ActorSetTest, UpdateRunsExistingNpcsWithinTheCount) {
  for (const size_t j : {1, 3, 60})
    MapNpcs[j] = std::make_unique<TMapNpc>(int32_t(1500 + j));
  clock_.Advance(10);  // past the tick they were made at
  // An NPC's step takes the tick it ran at.
  const auto updated = [this] {
    // An NPC counts as updated when its LastStepTick equals the present tick. The clock then moves
    // on, so an old step can't be taken for one of the next round.
    std::vector<int32_t> out;
    for (const int32_t j : {1, 3, 60})
      if (MapNpcs[size_t(j)]->LastStepTick == clock_.TickCount()) out.push_back(j);
    clock_.Advance(10);
    return out;
  };
  // With a count of 50, slot 60 is past the end and is left out; empty slots below it are passed
  // over.
  links().EventNpcCount = [] { return 50; };
  set_->UpdateActors();
  EXPECT_EQ(updated(), (std::vector<int32_t>{1, 3}));

  links().EventNpcCount = [] { return -7; };  // a negative count runs none
  set_->UpdateActors();
  EXPECT_TRUE(updated().empty());
  links().EventNpcCount = [] { return 100000; };  // clamped to the table
  // The count is large enough for all three NPCs, so it is the lost connection that stops them.
  connectionLost_ = true;
  set_->UpdateActors();
  EXPECT_TRUE(updated().empty());
  connectionLost_ = false;
  set_->UpdateActors();
  EXPECT_EQ(updated(), (std::vector<int32_t>{1, 3, 60}));
}

// The step is given for a host that is in view and in a vehicle; an id in no slot, like 424242,
// gives false.
TEST_F(ActorSetTest, RideHostStepFollowsARidingHost) {
  Add({500001});
  TPlayers& host = *PlayerInSlot(1);
  host.StepX = 3;
  host.StepY = -2;
  int32_t x = 0, y = 0;
  EXPECT_FALSE(RideHostStep(500001, x, y));  // not in a vehicle
  host.VehicleState = 2;
  EXPECT_TRUE(RideHostStep(500001, x, y));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, -2);
  EXPECT_FALSE(RideHostStep(424242, x, y));
}

TEST_F(ActorSetTest, ClearPlayersResetsForServerSelect) {
  Add({500001, 500002});
  set_->SetHoverTarget(1);
  set_->SetSelectedTarget(2);
  set_->SceneReady = 1;
  set_->ClearPlayers();
  EXPECT_EQ(set_->PlayerCount, 0);
  EXPECT_EQ(set_->HighestSlot, 0);
  EXPECT_EQ(PlayerInSlot(1), nullptr);
  EXPECT_EQ(set_->HoverTarget.Active, 0);
  EXPECT_EQ(set_->SelectedTarget.Id, -1);
  EXPECT_EQ(set_->SceneReady, 0);
}

TEST_F(ActorSetTest, SceneChangeAndWorldEntryResetTheirState) {
  Add({500001, 500002});
  // HighestSlot still says 2 here; SceneChanged has to search again to arrive at 1.
  PlayersArray[2].reset();  // left without the counters being told
  set_->LocalDrawOffset = 7;
  set_->LightList.push_back(std::make_unique<TLight>());
  set_->FurnitureShownCount = 1;
  set_->FurnitureShown[1] = 4;
  set_->SceneChanged();
  EXPECT_EQ(set_->HighestSlot, 1);
  EXPECT_EQ(set_->LocalDrawOffset, 0);
  EXPECT_TRUE(set_->LightList.empty());
  EXPECT_EQ(set_->FurnitureShownCount, 1);  // kept until the next world entry
  set_->EnterWorld();
  EXPECT_EQ(set_->FurnitureShownCount, 0);
  EXPECT_EQ(set_->FurnitureShown[1], 0);
}

// The shared pictures at creation, with the banner's frame height and the
// fan's size taken from them.
class ActorSetPictures : public PicDbTest {
 protected:
  // LocalPlayer points at a local of the test body, so it is let go before the base fixture cleans
  // up.
  void TearDown() override {
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }
};

TEST_F(ActorSetPictures, CreationFindsOrLoadsThePictures) {
  const auto bmp = [](int32_t w, int32_t h) { return fixtures::MakeBmp(fixtures::Picture(w, h)); };
  Write("Pic/actors.Bmg", fixtures::MakePackFirstFormat({{"Banner.bmp", bmp(40, 60)},
                                                         {"Shadow_B.bmp", bmp(4, 2)},
                                                         {"icon_Fan.bmp", bmp(7, 9)},
                                                         {"Camp.bmp", bmp(8, 8)}}));
  // The path differs from the one written in case and separator, and the pack must open all the
  // same.
  PicDB->OpenPack(ExeDir + "pic\\actors.Bmg");
  // This picture goes straight into the store rather than through a pack; the 3 in its name is its
  // index in FacePictures.
  PicDB->AddPicture(bmp(3, 3), "f003", "", 0, false);
  TPlayer local(0);
  local.PosX = 100;
  local.PosY = 200;
  LocalPlayer = &local;
  // The constructor does the lookups, so the pack, f003 and LocalPlayer have to be in place before
  // this line.
  THumManage set;
  EXPECT_EQ(set.ShadowPicture, PicDB->IndexOfName("Shadow_B"));
  EXPECT_GE(set.ShadowPicture, 0);
  ASSERT_GE(set.BannerPicture, 0);
  EXPECT_EQ(set.BannerWidth, 40);
  EXPECT_EQ(set.BannerFrameHeight, 10);  // six frames stacked
  ASSERT_GE(set.FanPicture, 0);
  EXPECT_EQ(set.FanWidth, 7);
  EXPECT_EQ(set.FanHeight, 9);
  EXPECT_EQ(set.MonsterShadowPicture, -1);  // in no pack
  EXPECT_EQ(set.FacePictures[3], PicDB->IndexOfName("f003"));
  EXPECT_EQ(set.FacePictures[2], -1);
  // The camp light starts at the local player, 10 left and 40 lower.
  EXPECT_EQ(set.CampLight.PictureName, "Camp");
  EXPECT_NE(set.CampLight.Number, 0);
  EXPECT_EQ(set.CampLight.X, 90);
  EXPECT_EQ(set.CampLight.Y, 240);
  ASSERT_NE(set.ProbeHuman, nullptr);
  EXPECT_EQ(set.ProbeHuman->TargetId, -1);
}

}  // namespace
