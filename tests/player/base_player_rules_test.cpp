/*
 * Checks three sets of rules on player actors: finding pets by slot, deciding whether a straight
 * line of map cells can be walked, and what a double click on another player does. The pet lookups
 * answer 0 or a null pointer when nothing fits, which works because slot 0 never holds a pet. The
 * line tests paint cells into the scene map and then ask LineWalkable, whose answer depends on the
 * cell bits, the walker's vehicle and the map. The double click acts only through the callbacks in
 * PlayerTypeLinks, and these and the mouse mode are global, so they are put back at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/traffic_tool.h"
#include "graphics/mouse_info.h"
#include "player_fixture.h"

namespace {

using PetLookupTest = PlayerWorldTest;

TEST_F(PetLookupTest, LookupsSkipSlotZeroAndEmptySlots) {
  TPlayers owner(1);
  MakePet(owner, 0, 700).ListOrder = 0;  // slot 0 is never a pet
  // It shares id 500 and list order 1 with the pet in slot 3, and comes first. A lookup that
  // compared only those values would answer 1 instead of 3.
  TFollowNpc& stale = *owner.Pets[1];    // an emptied slot keeps its old id
  stale.CharId = 500;
  stale.ListOrder = 1;
  MakePet(owner, 3, 500).ListOrder = 1;
  TFollowNpc& carried = MakePet(owner, 5, 600);
  carried.ListOrder = 2;
  carried.Carried = 1;

  EXPECT_EQ(owner.PetSlotById(500), 3);
  EXPECT_EQ(owner.PetSlotById(600), 5);
  EXPECT_EQ(owner.PetSlotById(700), 0);
  EXPECT_EQ(owner.PetSlotByOrder(1), 3);
  EXPECT_EQ(owner.PetSlotByOrder(2), 5);
  EXPECT_EQ(owner.PetSlotByOrder(0), 0);
  EXPECT_EQ(owner.FreePetSlot(), 1);
  EXPECT_EQ(owner.MountedPetSlot(), 5);

  MakePet(owner, 8, 800);  // a pet that has no list place yet
  EXPECT_EQ(owner.PetSlotByOrder(0), 8);

  // FreePetSlot goes by LookReady, so flagging each slot leaves none free, and the answer is 0.
  for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot)
    owner.Pets[size_t(slot)]->LookReady = 1;
  EXPECT_EQ(owner.FreePetSlot(), 0);

  owner.CurrentPetSlot = 5;
  EXPECT_EQ(owner.CurrentPet(), &carried);
  // One past the last slot: the lookup must give null and not index the pet table.
  owner.CurrentPetSlot = 11;
  EXPECT_EQ(owner.CurrentPet(), nullptr);
}

TEST_F(PetLookupTest, AVehicleHasNoPets) {
  Pv_TTrafficTool vehicle(3400);
  EXPECT_EQ(vehicle.Kind, 19);
  EXPECT_EQ(vehicle.PetSlotById(0), 0);
  EXPECT_EQ(vehicle.PetSlotByOrder(0), 0);
  EXPECT_EQ(vehicle.FreePetSlot(), 0);
  EXPECT_EQ(vehicle.MountedPetSlot(), 0);
  vehicle.CurrentPetSlot = 1;
  EXPECT_EQ(vehicle.CurrentPet(), nullptr);
  // Nothing is checked afterwards: the call only has to return, with slot 1 selected on an actor
  // that has no pets.
  vehicle.UpdateFollower();
}

// The cells of a 10 x 10 corner of the scene map.
class LineWalkableTest : public PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    // Without a map LineWalkable refuses each line, so the walkable cases need this flag.
    world_.View.HasMap = true;
    Fill(0);
  }
  void Fill(uint8_t cell) {
    for (int32_t c = 1; c <= 10; ++c)
      for (int32_t r = 1; r <= 10; ++r)
        world_.Cells().SetCell(c, r, cell);
  }
};

TEST_F(LineWalkableTest, CellBitsBlockByVehicleClassAndRobotMap) {
  struct Case {
    uint8_t Cell;
    int MoveClass;  // -1: on foot
    bool RobotMap;
    bool Walkable;
  };
  // On foot, bits 0x01, 0x02, 0x04 and 0x10 block and 0x08 does not. Class 1 is also stopped by
  // 0x08. Class 2 is the reverse of walking: it needs 0x02 and may not enter an empty cell. Class
  // 3 passes 0x01 but not 0x10. On the robot map a walker passes 0x01 too, while 0x10 still
  // blocks.
  const Case cases[] = {
      {0x00, -1, false, true},  {0x01, -1, false, false},
      {0x02, -1, false, false}, {0x10, -1, false, false},
      {0x08, -1, false, true},  {0x04, -1, false, false},  // an NPC stands there
      {0x08, 0, false, true},   {0x02, 0, false, false},
      {0x08, 1, false, false},  {0x04, 1, false, false},
      {0x00, 2, false, false},  {0x02, 2, false, true},
      {0x01, 2, false, false},  {0x00, 3, false, true},
      {0x01, 3, false, true},   {0x10, 3, false, false},
      {0x01, -1, true, true},   {0x10, -1, true, false},
      {0x08, 1, true, false},   {0x04, 1, true, false},
  };
  TPlayer local(0);
  LocalPlayer = &local;
  for (const Case& c : cases) {
    // The whole corner gets the same value, so the result depends on the cell bits alone and not
    // on the route.
    Fill(c.Cell);
    TPlayers walker(1);
    if (c.MoveClass >= 0) {
      auto vehicle = std::make_unique<Pv_TTrafficTool>(0);
      vehicle->MoveClass = uint8_t(c.MoveClass);
      walker.Vehicle = std::move(vehicle);
      walker.VehicleState = 2;
    }
    // Scene 58002 together with robot style 1 makes the robot case, and both players get the same
    // style.
    local.SceneNumber = c.RobotMap ? 58002 : 10000;
    walker.RobotStyle = c.RobotMap ? 1 : 0;
    local.RobotStyle = walker.RobotStyle;
    EXPECT_EQ(walker.LineWalkable(2, 2, 8, 5), c.Walkable)
        << int(c.Cell) << " class " << c.MoveClass << " robot " << c.RobotMap;
  }
}

// The longer axis is walked cell by cell, and the other coordinate is rounded both down and up;
// both cells must be free. From (2, 2) to (8, 5), column 4 lies at about row 2.998, so rows 2 and
// 3 each block the line and row 4 does not.
TEST_F(LineWalkableTest, TheLineChecksBothRoundingsOfEachStep) {
  struct Case {
    int32_t X0, Y0, X1, Y1;
    int32_t BlockC, BlockR;
    bool Walkable;
  };
  const Case cases[] = {
      {2, 2, 8, 2, 5, 2, false},  // straight along x
      {2, 2, 8, 2, 5, 3, true},
      {2, 2, 8, 5, 4, 2, false},  // row 2 + floor(2 x 0.499)
      {2, 2, 8, 5, 4, 3, false},  // row 2 + ceil(2 x 0.499)
      {8, 5, 2, 2, 4, 2, false},  // the same line from its other end
      {2, 2, 8, 5, 4, 4, true},
      {3, 2, 4, 8, 4, 3, false},  // along y: columns 3 and 4 from row 3 on
      {3, 2, 4, 8, 3, 8, false},
      {3, 8, 4, 2, 4, 7, false},  // upwards from (3, 8)
      {3, 2, 4, 8, 5, 5, true},
      {0, 2, 4, 2, 9, 9, false},  // off the grid
      {2, 2, 2, 901, 9, 9, false},
  };
  TPlayers walker(1);
  for (const Case& c : cases) {
    Fill(0);
    // In the last two cases (9, 9) is not on the line, so only the coordinates, column 0 and row
    // 901, can cause the refusal.
    world_.Cells().SetCell(c.BlockC, c.BlockR, 0x01);
    EXPECT_EQ(walker.LineWalkable(c.X0, c.Y0, c.X1, c.Y1), c.Walkable)
        << c.X0 << "," << c.Y0 << " -> " << c.X1 << "," << c.Y1 << " blocked " << c.BlockC << ","
        << c.BlockR;
  }
  world_.View.HasMap = false;
  EXPECT_FALSE(walker.LineWalkable(2, 2, 3, 3));
}

TEST_F(PetLookupTest, DoubleClickWhispersOrChallengesInTheBattleRoyale) {
  struct Case {
    bool Royale;
    uint8_t Cursor;
    bool Detached, Blacklist;
    int Pk;
    uint32_t Main, Detach;
    std::string Name;
  };
  // The battle royale is decided first: with cursor 0 it sends a challenge and leaves the open
  // windows alone, with cursor 2 it does nothing. Elsewhere a detached chat window takes the
  // whisper target in place of the main one, and an open blacklist also gets the name.
  const Case cases[] = {
      {true, 0, true, true, 1, 0, 0, ""},  // a challenge, nothing else
      {true, 2, false, false, 0, 0, 0, ""},
      {false, 0, false, false, 0, 42, 0, ""},
      {false, 0, true, true, 0, 0, 42, "Bob"},
  };
  for (const Case& c : cases) {
    int pk = 0;
    uint32_t mainTarget = 0, detachedTarget = 0;
    std::string name;
    PlayerTypeLinks().InBattleRoyale = [&] { return c.Royale; };
    MouseMode = c.Cursor;
    PlayerTypeLinks().RequestPK = [&](TPlayers&) { ++pk; };
    PlayerTypeLinks().DetachedChatShown = [&] { return c.Detached; };
    PlayerTypeLinks().SetDetachedWhisperTarget = [&](uint32_t id) { detachedTarget = id; };
    PlayerTypeLinks().SetWhisperTarget = [&](uint32_t id) { mainTarget = id; };
    PlayerTypeLinks().BlacklistShown = [&] { return c.Blacklist; };
    PlayerTypeLinks().SetBlacklistName = [&](const std::string& n) { name = n; };
    TPlayers other(3);
    other.CharId = 42;
    other.Name = "Bob";
    other.DblClick();
    EXPECT_EQ(pk, c.Pk);
    EXPECT_EQ(mainTarget, c.Main);
    EXPECT_EQ(detachedTarget, c.Detach);
    EXPECT_EQ(name, c.Name);
  }
  // The callbacks hold references to variables of the finished loop, so they must be gone before
  // the next double click.
  PlayerTypeLinks() = {};
  MouseMode = 0;
  TPlayers other(3);
  other.DblClick();  // no windows: nothing happens
}

}  // namespace
