// The right click on an actor: marks, selection and the popup's kind.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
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
#include "tests/world/world_actor_links.h"
#include "world/actor_set.h"
#include "world/world_links.h"
#include "world/world_players.h"

namespace {

struct PopupCall {
  uint32_t target;
  uint8_t kind;
  int32_t x;
  int32_t y;
  bool operator==(const PopupCall&) const = default;
};

class RightClickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WireWorldActorContext();
    platform::SetClock(&clock_);
    WHumManage = &list_;
    MouseInfo = &mouse_;
    mouse_.x = 120;
    mouse_.y = 80;
    // The links read the fixture's fields at call time, so a test changes the game state by plain
    // assignment after SetUp.
    world::WorldLinks().InWorld = [this] { return inWorld_; };
    set_ = std::make_unique<THumManage>();
    local_ = std::make_unique<TPlayer>(0);
    LocalPlayer = local_.get();
    // 700 is also the pet's OwnerId below, which is what makes pet 3451 the player's own.
    LocalPlayer->CharId = 700;
    TActorSetLinks& l = ActorSetLinks();
    l.OpenPlayerPopup = [this](uint32_t id, uint8_t kind, int32_t x, int32_t y) {
      popups_.push_back({id, kind, x, y});
    };
    l.MiniGameRunning = [this] { return miniGame_ != 0; };
    l.InMiniGame1 = [this] { return miniGame_ == 1; };
    l.InCastleWar = [this] { return castleWar_; };

    // Player 500001 in slot 1, map NPC 3, own pet in slot 2.
    WorldPlayers[1] = std::make_unique<TWorldPlayer>();
    // The world list entry has to exist first: AddPlayerFromWorld shows no id that is missing from
    // the list.
    WorldPlayers[1]->Id = 500001;
    set_->AddPlayerFromWorld(500001);
    MapNpcs[3] = std::make_unique<TMapNpc>(1503);
    MapNpcs[3]->CharId = 1503;
    MapNpcs[3]->Id = 20001;
    LocalPlayer->Pets[2] = std::make_unique<TFollowNpc>(3451, 0);
    LocalPlayer->Pets[2]->CharId = 3451;
    LocalPlayer->Pets[2]->OwnerId = 700;
  }
  void TearDown() override {
    // The global is cleared before the object it points to goes, and the actors go before the set
    // that indexes them.
    LocalPlayer = nullptr;
    local_.reset();
    FreePlayersArray();
    ClearMapNpcs();
    set_.reset();
    FreeWorldPlayers();
    WHumManage = nullptr;
    MouseInfo = nullptr;
    ResetActorSetLinks();
    ResetWorldActorContext();
    world::ResetWorldLinks();
    platform::SetClock(nullptr);
  }

  // Hovers an id and right-clicks it; the popup opened, if any.
  std::optional<PopupCall> RightClick(int32_t id) {
    // Emptied first, so the popup returned can only come from this click.
    popups_.clear();
    set_->SetHoverTarget(id);
    set_->RightClickActor();
    if (popups_.empty()) return std::nullopt;
    EXPECT_EQ(popups_.size(), 1u);
    return popups_.back();
  }

  platform::SteppedClock clock_;
  bool inWorld_ = true;
  // 0 is no mini-game, 1 is the one InMiniGame1 reports, and any other value counts as some other
  // mini-game running.
  uint8_t miniGame_ = 0;
  bool castleWar_ = false;
  std::unique_ptr<THumManage> set_;
  std::unique_ptr<TPlayer> local_;
  TWHumManage list_;
  TMouseInfo mouse_;
  std::vector<PopupCall> popups_;
};

// target is the character id handed to the popup, which for a player differs from the hovered id:
// hovering 1 opens the menu for 500001.
struct MenuCase {
  const char* what;
  int32_t hover;
  uint8_t battleState;  // of the clicked actor
  bool castleWar;
  uint8_t miniGame;
  uint8_t kind;  // 0: no popup
  uint32_t target;
};

// State 2 is a fight and gives a player menu 2 instead of 1, while state 4 still counts as
// ordinary. A castle war or a mini-game closes menu 1, but a fighting player keeps menu 2 in a
// castle war. The map NPC and the own pet lose their menu in a fight.
TEST_F(RightClickTest, TheTargetsKindAndStateChooseTheMenu) {
  const MenuCase cases[] = {
      {"player", 1, 0, false, 0, 1, 500001},
      {"watching player", 1, 4, false, 0, 1, 500001},
      {"fighting player", 1, 2, false, 0, 2, 500001},
      {"player in a castle war", 1, 0, true, 0, 0, 0},
      {"fighting player in a castle war", 1, 2, true, 0, 2, 500001},
      {"player during a mini-game", 1, 0, false, 2, 0, 0},
      {"map NPC", 1503, 0, false, 0, 5, 1503},
      {"fighting map NPC", 1503, 2, false, 0, 0, 0},
      {"own pet", 3451, 0, false, 0, 3, 3451},
      {"own pet in battle", 3451, 2, false, 0, 0, 0},
      {"another player's pet", 3460, 0, false, 0, 0, 0},
  };
  for (const MenuCase& c : cases) {
    castleWar_ = c.castleWar;
    miniGame_ = c.miniGame;
    // All three actors take the state, as the hovered id decides which one matters; this also
    // clears what the row before left.
    PlayerInSlot(1)->BattleState = MapNpcs[3]->BattleState = LocalPlayer->Pets[2]->BattleState =
        c.battleState;
    const std::optional<PopupCall> popup = RightClick(c.hover);
    if (c.kind == 0) {
      EXPECT_FALSE(popup) << c.what;
    } else {
      EXPECT_EQ(popup, (PopupCall{c.target, c.kind, 120, 80})) << c.what;
    }
    // Checked for rows without a popup too: the selection is made even when no menu follows.
    EXPECT_EQ(set_->SelectedTarget.Active, 1) << c.what;
    EXPECT_EQ(set_->SelectedTarget.Id, c.hover) << c.what;
  }
  // The own pet in battle is marked although no menu opens.
  castleWar_ = false;
  miniGame_ = 0;
  LocalPlayer->Pets[2]->BattleState = 2;
  EXPECT_FALSE(RightClick(3451));
  EXPECT_EQ(LocalPlayer->Pets[2]->Clicked, 1);
}

// Both rounds start with marks and a selection in place. The first hovers nothing (-1) outside any
// mini-game, the second hovers player 1 in mini-game one; either way no mark survives.
TEST_F(RightClickTest, GroundAndMiniGameOneClearTheMarksAndSelectNothing) {
  for (const bool ground : {true, false}) {
    PlayerInSlot(1)->Clicked = MapNpcs[3]->Clicked = LocalPlayer->Clicked = 1;
    LocalPlayer->Pets[2]->Clicked = 1;
    set_->SetSelectedTarget(1);
    miniGame_ = ground ? 0 : 1;
    EXPECT_FALSE(RightClick(ground ? -1 : 1));
    EXPECT_EQ(set_->SelectedTarget.Active, 0) << ground;
    EXPECT_EQ(PlayerInSlot(1)->Clicked + MapNpcs[3]->Clicked + LocalPlayer->Clicked +
                  LocalPlayer->Pets[2]->Clicked,
              0)
        << ground;
  }
  // The player's right click marks the one it went to.
  miniGame_ = 0;
  ASSERT_TRUE(RightClick(1));
  EXPECT_EQ(PlayerInSlot(1)->Clicked, 1);

  inWorld_ = false;  // outside the world nothing changes
  EXPECT_FALSE(RightClick(1503));
  // 1 is the selection left by the click before, so the refused click neither cleared nor replaced
  // it.
  EXPECT_EQ(set_->SelectedTarget.Id, 1);
  EXPECT_EQ(PlayerInSlot(1)->Clicked, 1);
}

// It takes both fields: with FrameLoop back at 0 the same kind 10 NPC is selected and gets menu 5.
TEST_F(RightClickTest, AFramedNpcOfKindTenLeavesNoSelection) {
  MapNpcs[3]->NpcType = 10;
  MapNpcs[3]->FrameLoop = 1;
  EXPECT_FALSE(RightClick(1503));
  EXPECT_EQ(set_->SelectedTarget.Active, 0);
  MapNpcs[3]->FrameLoop = 0;
  EXPECT_EQ(RightClick(1503), (PopupCall{1503, 5, 120, 80}));
}

TEST_F(RightClickTest, VehiclesAskTheServerAndJoinWarFiguresGetTheBattleMenu) {
  Pv_TTrafficManage traffic;
  TrafficManage = &traffic;
  Pv_TTrafficTool& parked = *traffic.Vehicles[3];
  parked.Deployed = 1;
  parked.BagSlot = 5;
  parked.CharId = 48001;
  // 3402 is vehicle 3. Its click opens no popup; the result shows in the manager's pending fields,
  // which take the vehicle's BagSlot and CharId.
  EXPECT_FALSE(RightClick(3402));
  // The vehicle manager asks for parked vehicle 3 of bag slot 5.
  EXPECT_EQ(traffic.SelectedIndex, 3);
  EXPECT_EQ(traffic.PendingSlot, 5);
  EXPECT_EQ(traffic.PendingItemId, 48001);
  EXPECT_EQ(parked.Clicked, 1);
  traffic.PendingSlot = 0;
  castleWar_ = true;  // a vehicle is never in battle
  RightClick(3402);
  EXPECT_EQ(traffic.PendingSlot, 0);
  castleWar_ = false;
  TrafficManage = nullptr;

  std::vector<std::unique_ptr<THuman>> figures;
  for (uint32_t n = 0; n < 3; ++n) {
    figures.push_back(std::make_unique<TMapNpc>(-1));
    figures.back()->CharId = 9000 + n;
  }
  // The link hands out plain pointers while the vector keeps ownership, so it may be used only as
  // long as this body runs.
  ActorSetLinks().JoinWarFigure = [&](int32_t n) { return figures[size_t(n)].get(); };
  for (const int32_t id : {9000, 9001, 9002})
    EXPECT_EQ(RightClick(id), (PopupCall{uint32_t(id), 2, 120, 80})) << id;
}

}  // namespace
