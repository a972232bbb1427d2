// The local player's parts of the pet list: message 19/2 with its battle
// step, a joining pet in the special event scene and the question whether
// a map NPC may join.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/light.h"
#include "actors/map_npc.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "net/connect.h"
#include "player/player_messages.h"
#include "tests/player/player_net.h"
#include "tests/support/timed_msg_box.h"

namespace {

// Records the pet links' calls in order in calls_, and lets a test choose through members what the
// scene would answer. Those members are read at call time, so they can change in the middle of a
// test.
class PlayerPetsTest : public ::testing::Test {
 protected:
  PlayerPetsTest() {
    RegisterPlayerMessages(w_.Connect.Handlers);
    TPlayerPetLinks& l = PlayerPetLinks();
    l.ClearStatusBarPet = [this] { calls_.push_back("status bar"); };
    l.ActingFighterIsPet = [this] { return actingPet_; };
    l.SelectNextOwnFighter = [this] { calls_.push_back("next fighter"); };
    l.EventState = [this] { return eventState_; };
    // The number goes out through the reference and the result tells whether anything is selected;
    // 0 means no selection.
    l.SelectedMapNpc = [this](int32_t& npc) {
      npc = selected_;
      return selected_ != 0;
    };
    l.OpenNpcTeamMenu = [this](int32_t npc, const std::string& text) {
      calls_.push_back("menu " + std::to_string(npc) + " " + text);
    };
    PetListLinks().RefreshPartnerMenu = [this] { calls_.push_back("refresh"); };
    w_.Player.CharId = 900;
    w_.Player.PosX = 200;
    w_.Player.PosY = 300;
  }
  // Both link tables hold lambdas that capture this fixture, and NpcTable may point at npcs_, so
  // all are cleared before the members are destroyed.
  ~PlayerPetsTest() override {
    PlayerPetLinks() = {};
    PetListLinks() = {};
    ClearMapNpcs();
    NpcTable = nullptr;
  }

  // Dresses up a pet object the player already owns instead of making one. ListOrder follows the
  // count: the first call gives 1, the second 2.
  TFollowNpc& Pet(int32_t slot, uint32_t id) {
    TFollowNpc& pet = *w_.Player.Pets[size_t(slot)];
    pet.LookReady = 1;
    pet.CharId = id;
    pet.ListOrder = uint8_t(++w_.Player.PetCount);
    return pet;
  }

  void LoadNpc(uint16_t id, const std::string& name) {
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    namespace f = tables::npc_field;
    npcs.Add().Str(f::Name, f::NameCapacity, name).U16(f::Id, id);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
  }

  PlayerNet w_;
  TFNpc npcs_;
  std::vector<std::string> calls_;
  bool actingPet_ = false;
  uint8_t eventState_ = 0;
  int32_t selected_ = 0;
};

TEST_F(PlayerPetsTest, WithdrawnPetWalksBackAndTheBattleCommandMovesOn) {
  TFollowNpc& pet = Pet(3, 4001);
  w_.Player.SetCurrentPet(4001);
  w_.Player.FurnitureInUse = 12;
  w_.Player.TrainingFigure->CharId = 4001;
  // SetCurrentPet may already have left lines behind; only those of the message are to be
  // compared.
  calls_.clear();
  pet.PosX = pet.DestX = 150;
  pet.PosY = pet.DestY = 160;

  ASSERT_TRUE(w_.Connect.DispatchBody(fixtures::BodyWriter(19, 2).take()));
  EXPECT_EQ(w_.Player.CurrentPetSlot, 0);
  EXPECT_EQ(w_.Player.CurrentPetId, 0u);
  EXPECT_EQ(pet.Returning, 1);
  // The last leg of the way back ends at the player's own position, (200, 300).
  EXPECT_EQ(pet.PathPoints[2].X, 200);
  EXPECT_EQ(pet.PathPoints[2].Y, 300);
  EXPECT_EQ(w_.Player.TrainingFigure->CharId, 0u);
  EXPECT_EQ(calls_, (std::vector<std::string>{"status bar", "refresh"}));

  // In battle with a pet choosing its command: the next fighter first, and
  // the pets are only hidden.
  w_.Player.SetCurrentPet(4001);
  // Put back to 0 so that the check below shows that the message in battle does not start the walk
  // again.
  pet.Returning = 0;
  calls_.clear();
  w_.Player.BattleState = 1;
  actingPet_ = true;
  ASSERT_TRUE(w_.Connect.DispatchBody(fixtures::BodyWriter(19, 2).take()));
  EXPECT_EQ(calls_, (std::vector<std::string>{"next fighter", "status bar", "refresh"}));
  EXPECT_EQ(pet.Returning, 0);
  EXPECT_EQ(pet.Visible, 0);
}

TEST_F(PlayerPetsTest, RemovingTheCurrentPetClearsItAsTheMessageDoes) {
  Pet(1, 4001);
  Pet(2, 4002);
  w_.Player.SetCurrentPet(4002);
  calls_.clear();
  w_.Player.RemovePet(2);
  EXPECT_EQ(w_.Player.CurrentPetId, 0u);
  EXPECT_EQ(w_.Player.PetCount, 1);
  EXPECT_EQ(calls_, (std::vector<std::string>{"status bar", "refresh"}));
}

TEST_F(PlayerPetsTest, AJoiningPetInTheSpecialEventSceneGetsTheLightNotTheNotice) {
  LoadNpc(4001, "Dog");
  TLight light;
  PetListLinks().SharedLight = [&] { return &light; };
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box([&](const std::string& t, int32_t) { shown.push_back(t); });
  // The special scene needs this scene number together with event state 2; with state 1 further
  // down, the same scene shows the usual notices.
  w_.Player.SceneNumber = 12002;
  eventState_ = 2;
  EXPECT_TRUE(w_.Player.InSpecialEventScene());
  ASSERT_EQ(w_.Player.AddPet(4001), 1);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(light.Number, 10001);
  EXPECT_EQ(light.MoveType, 2);

  eventState_ = 1;
  w_.Player.RemovePet(1);
  ASSERT_EQ(w_.Player.AddPet(4001), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"Dog leaves team", "Dog joins team"}));
}

TEST_F(PlayerPetsTest, AskNpcJoinOnlyForANewMapNpc) {
  MapNpcs[7] = std::make_unique<TMapNpc>(1507);
  MapNpcs[7]->CharId = 5005;
  MapNpcs[7]->Name = "Cat";
  selected_ = 0;  // not an NPC
  w_.Player.AskNpcJoin();
  EXPECT_TRUE(calls_.empty());

  selected_ = 7;
  w_.Player.AskNpcJoin();
  ASSERT_EQ(calls_.size(), 1u);
  // The menu gets the map slot, 7, not the character id. The literal is split because a hex escape
  // takes in all hex digits that follow, and the C and a of Cat would count as such.
  EXPECT_EQ(calls_[0],
            "menu 7 \xAC\x4F\xA7\x5F\xC5\xFD"
            "Cat\xA5\x5B\xA4\x4A?");

  calls_.clear();
  Pet(1, 5005);  // already a pet
  w_.Player.AskNpcJoin();
  // Nine more pets beside the one in slot 1 make ten, which fills the list.
  for (int32_t slot = 2; slot <= 10; ++slot)
    Pet(slot, 6000 + uint32_t(slot));
  // 5006 matches none of the ids in the list, so only the full list can refuse this one.
  MapNpcs[7]->CharId = 5006;  // new, but the list is full
  w_.Player.AskNpcJoin();
  selected_ = 8;  // no NPC there
  w_.Player.AskNpcJoin();
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
