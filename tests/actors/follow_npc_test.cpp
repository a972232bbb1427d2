/*
 * Drives pets that follow a player and checks when they are seen, where they stand and whether
 * their names show. The first fixture steps or draws a pet and looks for recorded drawing calls;
 * the second draws head texts into a list of lines and reads the texts back. A pet finds its owner
 * through a slot and an owner id, so the tests set state on the local player or on a player in
 * PlayersArray and then watch the pet. Link tables, the players array and the memory mode are
 * global and are put back after use.
 */
#include <gtest/gtest.h>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/head_text.h"
#include "actors/players_array.h"
#include "platform/arith_errors.h"
#include "tests/actors/figure_fixture.h"
#include "tests/actors/head_text_fixture.h"

namespace figuretest {
namespace {

constexpr uint16_t kHouseMap = 63501;

// Keeps the drawing records and the global links apart between tests. The derived SetUp runs after
// the base one and the derived TearDown before it, so the base fixture is there for both.
class FollowNpcTest : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    role_.Members[{1200, "001"}] = "001";  // NPC 3001's picture
  }
  void TearDown() override {
    FreePlayersArray();
    // Assigning a default-constructed table drops the lambdas a test installed, which would
    // otherwise stay in force for the next test.
    FollowerLinks() = TFollowerLinks{};
    PlayerDrawLinks() = TPlayerDrawLinks{};
    FigureTest::TearDown();
  }

  // The array owns the player and the reference is borrowed: it ends when the slot is reset or
  // FreePlayersArray runs.
  TPlayers& AddOwner(int32_t slot, uint32_t id) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    TPlayers& p = *PlayersArray[size_t(slot)];
    MakePlayer(p);
    p.CharId = id;
    return p;
  }

  // Something of the figure was drawn since the last Clear.
  bool Drawn() const { return !role_.Calls.empty() || !layers_.empty(); }
  void Clear() {
    role_.Calls.clear();
    layers_.clear();
  }

  // A pet on screen at (300, 200), standing at map point (1300, 2200).
  static void Place(TFollowNpc& pet, uint32_t ownerId) {
    MakePlayer(pet, 4);
    pet.CharId = 3001;
    pet.OwnerId = ownerId;
  }
};

TEST_F(FollowNpcTest, AReturningPetVanishesInItsArrivalFrameNotBefore) {
  TFollowNpc pet(-1, 0);
  pet.OwnerId = kLocalId;
  pet.PlaceAt(1000, 1000);
  OneHopWalk(pet, 1100, 1000);
  pet.Returning = 1;
  int frames = 0;
  // Arrival needs both the position and PathIndex 2, so being on the spot with path points left
  // does not end the loop. The limit of 200 frames, 6000 ms at 30 ms each, stops a pet that never
  // arrives from hanging the test.
  while (!(pet.PosX == pet.DestX && pet.PosY == pet.DestY && pet.PathIndex == 2) && frames < 200) {
    // Checked before each Update, so the loop covers the frames up to the arrival; the arrival
    // frame itself is checked after the loop.
    ASSERT_EQ(pet.Visible, 1) << "frame " << frames;
    clock_.Advance(30);
    pet.Update();
    ++frames;
  }
  ASSERT_LT(frames, 200);
  EXPECT_EQ(pet.Visible, 1) << "still seen on the frame that moved it there";
  // One more update is needed: the pet compares its place with its destination on the frame after
  // the move, and only then hides and clears Returning.
  clock_.Advance(30);
  pet.Update();
  EXPECT_EQ(pet.Visible, 0);
  EXPECT_EQ(pet.Returning, 0);
}

TEST_F(FollowNpcTest, TheWorkingPetFacesItsSpotOncePerArrivalAndShowsOnItsOwnFloorOnly) {
  local_->FloorKind = 1;
  world_.Record.MapNo = kHouseMap;
  world_.Record.WorkingPetId = 3001;
  world_.Record.WorkingPetFloor = 1;
  world_.Record.HouseOwnerId = kLocalId;
  world_.Record.WorkingPetSpotX = 900;  // to the left: direction 2
  world_.Record.WorkingPetSpotY = 1000;
  TFollowNpc pet(-1, 0);
  pet.CharId = 3001;
  pet.OwnerId = kLocalId;
  pet.Visible = 0;
  pet.PlaceAt(1000, 1000);
  pet.Step();
  EXPECT_EQ(pet.Visible, 1);
  EXPECT_EQ(pet.AtWorkSpot, 1);
  EXPECT_EQ(THuman::DirectionOfFrameSet(pet.FrameSet), 2);
  // The frame set is spoilt on purpose. The next Step must turn the pet back to direction 2
  // although AtWorkSpot is already 1.
  pet.FrameSet = 7;
  pet.Step();
  EXPECT_EQ(THuman::DirectionOfFrameSet(pet.FrameSet), 2) << "keeps facing the spot";

  // A destination other than the present position makes the pet a walking one again, which clears
  // AtWorkSpot and lets the walk decide the direction.
  pet.DestX = 1000;
  pet.DestY = 1200;  // walking again: down, direction 4
  pet.Step();
  EXPECT_EQ(pet.AtWorkSpot, 0);
  EXPECT_EQ(THuman::DirectionOfFrameSet(pet.FrameSet), 4);

  struct Case {
    uint8_t PetFloor, Floor;
    uint16_t Map;
    uint8_t Visible;
  };
  // Equal floors are not enough: the pet shows for 1/1 in the house, but not for 2/1, not for 1/1
  // on map 100, and not for 3/3 in the house.
  const Case cases[] = {
      {1, 1, kHouseMap, 1}, {2, 1, kHouseMap, 0}, {1, 1, 100, 0}, {3, 3, kHouseMap, 0}};
  for (const Case& c : cases) {
    world_.Record.WorkingPetFloor = c.PetFloor;
    local_->FloorKind = c.Floor;
    world_.Record.MapNo = c.Map;
    pet.Step();
    EXPECT_EQ(pet.Visible, c.Visible) << int(c.PetFloor) << "/" << int(c.Floor) << " " << c.Map;
  }
}

TEST_F(FollowNpcTest, PlacingOnTheTrailTakesTheOwnersPointAndRefusesAnOrderAbove10) {
  // Trail entry 3 matches the ListOrder given to the pet below, so the pet must land on (500, 700)
  // with position, destination and path points all set to it.
  local_->TrailX[3] = 500;
  local_->TrailY[3] = 700;
  local_->PosX = 500;
  local_->PosY = 600;  // up from the trail point: direction 0
  local_->Speed = 0.2;
  TFollowNpc pet(-1, 0);
  pet.ListOrder = 3;
  // Starts from a frame set other than the expected 0, so the check shows that placing the pet
  // also turns it towards the owner.
  pet.FrameSet = 5;
  pet.PlaceAtOwnerTrail();
  EXPECT_EQ(pet.PosX, 500);
  EXPECT_EQ(pet.DestY, 700);
  EXPECT_EQ(pet.PathPoints[2].Y, 700);
  EXPECT_EQ(pet.Speed, 0.2);
  EXPECT_EQ(pet.FrameSet, 0);
  EXPECT_EQ(pet.Visible, 1);
  // Team role 2 of the owner hides the pet, though it is still placed on the trail by the same
  // call.
  local_->TeamRole = 2;
  pet.PlaceAtOwnerTrail();
  EXPECT_EQ(pet.Visible, 0);

  pet.ListOrder = 11;
  EXPECT_THROW(pet.PlaceAtOwnerTrail(), ERangeError);
}

TEST_F(FollowNpcTest, AnotherPlayersPetIsHiddenWhileThatPlayerHasAnyStallOpen) {
  TPlayers& owner = AddOwner(4, 5000);
  TFollowNpc pet(-1, 4);
  Place(pet, 5000);
  struct Case {
    uint8_t Item, Pet, Second, Battle;
    bool Drawn;
  };
  // One state at a time: any of the three stalls hides the pet, and so does battle state 2, while
  // battle state 4 leaves it drawn.
  const Case cases[] = {{0, 0, 0, 0, true},  {1, 0, 0, 0, false}, {0, 1, 0, 0, false},
                        {0, 0, 1, 0, false}, {0, 0, 0, 2, false}, {0, 0, 0, 4, true}};
  for (const Case& c : cases) {
    owner.ItemStallOpen = c.Item;
    owner.PetStallOpen = c.Pet;
    owner.SecondStallOpen = c.Second;
    owner.BattleState = c.Battle;
    Clear();
    pet.Draw();
    EXPECT_EQ(Drawn(), c.Drawn) << int(c.Item) << int(c.Pet) << int(c.Second) << " battle "
                                << int(c.Battle);
  }
}

TEST_F(FollowNpcTest, OtherPlayersPetsOffTheOptionShowOnlyTheRiddenFigure) {
  TPlayers& owner = AddOwner(4, 5000);
  TFollowNpc pet(-1, 4);
  Place(pet, 5000);
  FollowerLinks().OtherPetsShown = [] { return false; };
  pet.Draw();
  EXPECT_FALSE(Drawn());
  // With the option off the pet itself stays hidden, yet the same Draw call now shows something
  // because its owner has a ride figure.
  owner.RidePetFigure = std::make_unique<TFollowNpc>(-1, 4);
  owner.RidePetFigure->CharId = 3001;
  pet.Draw();
  EXPECT_TRUE(Drawn());

  // The local player's own pet hides while it keeps a stall, not in a
  // mall preview during battle.
  TFollowNpc own(-1, 0);
  Place(own, kLocalId);
  own.Draw();
  EXPECT_TRUE(Drawn());
  // Empties the recording, which still holds the earlier draws, so that the next check sees the
  // stall case alone.
  Clear();
  local_->PetStallOpen = 1;
  own.Draw();
  EXPECT_FALSE(Drawn());
}

TEST_F(FollowNpcTest, InnateSkillIndexFindsTheFirstOfTheSixSkillWords) {
  // The skills are 16-bit words, so offsets 0, 2, 4 and 10 fill words 1, 2, 3 and 6. Skill 5000
  // stands in words 2 and 6, and the index must be 2, the lower one.
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  npcs.Add()
      .U16(tables::npc_field::Id, 3100)
      .U16(tables::npc_field::Skills, 11001)
      .U16(tables::npc_field::Skills + 2, 5000)
      .U16(tables::npc_field::Skills + 4, 11003)
      .U16(tables::npc_field::Skills + 10, 5000);
  TFNpc table;
  tables::ListNoticeSink notices;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &table;
  struct Case {
    uint32_t Pet;
    uint16_t Skill;
    uint8_t Slot;
  };
  // Slots count from 1, which leaves 0 free to mean that the skill is not among the words or that
  // the pet has no record.
  const Case cases[] = {{3100, 11001, 1},
                        {3100, 5000, 2},
                        {3100, 11003, 3},
                        {3100, 12345, 0},
                        {3999, 11001, 0}};  // no record
  for (const Case& c : cases) {
    TFollowNpc pet(-1, 0);
    pet.CharId = c.Pet;
    EXPECT_EQ(pet.InnateSkillIndex(c.Skill), c.Slot) << c.Pet << " " << c.Skill;
  }
  // The global pointer refers to a table on this function's stack, so it must be turned back to
  // the fixture's table before the function returns.
  NpcTable = &npcs_;
}

}  // namespace
}  // namespace figuretest

namespace actortest {
namespace {

// Uses the recording of head-text lines: a name counts as shown when drawing leaves at least one
// text in lines_.
class FollowerNamesTest : public HeadTextTest {
 protected:
  void TearDown() override {
    PlayerDrawLinks() = TPlayerDrawLinks{};
    HeadTextTest::TearDown();
  }
  std::vector<std::string> Names(TFollowNpc& pet) {
    // Lines pile up over calls, so the list is emptied first and the result belongs to this draw
    // alone.
    lines_.clear();
    pet.DrawHeadTexts(0, 0, 0);
    return Texts();
  }
};

TEST_F(FollowerNamesTest, PetNamesFollowTheOwnersStateAndTheOptions) {
  TPlayers& other = AddPlayer(1, 5000);
  struct Case {
    const char* What;
    bool Own;
    std::set<int32_t> OffOptions;
    uint16_t Map;
    uint8_t Carried, OwnerStall, OwnerPose8, ShortMemory;
    bool Named;
  };
  // Option 1 governs the player's own pet, options 2 and 3 those of others. Map 10072 hides only
  // the pets of others, except that an own pet loses its name there when its owner rides it with
  // pose flag 8.
  const Case cases[] = {
      {"own pet", true, {}, 100, 0, 0, 0, 0, true},
      {"other's pet", false, {}, 100, 0, 0, 0, 0, true},
      {"own carried", true, {}, 100, 1, 0, 0, 0, false},
      {"other's carried", false, {}, 100, 1, 0, 0, 0, false},
      {"own option 1 off", true, {1}, 100, 0, 0, 0, 0, false},
      {"other's with option 1 off", false, {1}, 100, 0, 0, 0, 0, true},
      {"other's option 3 off", false, {3}, 100, 0, 0, 0, 0, false},
      {"other's option 2 off", false, {2}, 100, 0, 0, 0, 0, false},
      {"other's on 10072", false, {}, 10072, 0, 0, 0, 0, false},
      {"own on 10072", true, {}, 10072, 0, 0, 0, 0, true},
      {"own ridden on 10072 with pose 8", true, {}, 10072, 0, 0, 1, 0, false},
      {"own with a stall", true, {}, 100, 0, 1, 0, 0, false},
      {"other's with a stall", false, {}, 100, 0, 1, 0, 0, false},
      {"other's in short memory", false, {}, 100, 0, 0, 0, 1, false},
      {"own in short memory", true, {}, 100, 0, 0, 0, 1, true},
  };
  for (const Case& c : cases) {
    // The cast gives both branches one base type, so a single reference serves for the local
    // player and for the other one.
    TBasePlayer& owner = c.Own ? static_cast<TBasePlayer&>(*local_) : other;
    TFollowNpc pet(-1, c.Own ? 0 : 1);
    pet.Name = "Pup";
    pet.CharId = 30001;
    pet.OwnerId = owner.CharId;
    pet.ScreenX = 400;
    pet.ScreenY = 300;
    pet.Carried = c.Carried;
    options_ = c.OffOptions;
    world_.Record.MapNo = c.Map;
    owner.ItemStallOpen = c.OwnerStall;
    owner.PoseFlag8 = c.OwnerPose8;
    owner.RidePetFigure = std::make_unique<TFollowNpc>(-1, 0);
    // The ride figure carries the pet's own CharId, which makes this pet the ridden one. It is
    // present in every row, so the pose flag is what tells the ridden row apart.
    owner.RidePetFigure->CharId = 30001;
    MemoryMode = c.ShortMemory ? ShortMemory : FullMemory;
    EXPECT_EQ(!Names(pet).empty(), c.Named) << c.What;
    // The owners outlive the loop turn, so the state set for this row is taken back before the
    // next row uses them.
    owner.RidePetFigure.reset();
    owner.ItemStallOpen = 0;
    owner.PoseFlag8 = 0;
  }
  // The last row leaves the global mode at ShortMemory; without this line later tests would run in
  // it.
  MemoryMode = FullMemory;
}

TEST_F(FollowerNamesTest, CastleScenesWaterBathAndBattleHideTheNames) {
  TFollowNpc pet(-1, 0);
  pet.Name = "Pup";
  pet.CharId = 30001;
  pet.OwnerId = kLocalId;
  pet.ScreenX = 400;
  pet.ScreenY = 300;
  ASSERT_FALSE(Names(pet).empty());
  // The castle scene alone does not hide the name; it takes the player's CastleFigureFlag as well.
  // The link stays on for the rest of the test, and each later state is cleared before the next,
  // so one cause is tested at a time.
  PlayerDrawLinks().IsCastleScene = [] { return true; };
  EXPECT_FALSE(Names(pet).empty());
  local_->CastleFigureFlag = 1;
  EXPECT_TRUE(Names(pet).empty());
  local_->CastleFigureFlag = 0;
  local_->GroundAttr = 8;  // in water on foot
  EXPECT_TRUE(Names(pet).empty());
  local_->GroundAttr = 0;
  local_->Bathing = 1;
  EXPECT_TRUE(Names(pet).empty());
  local_->Bathing = 0;
  local_->BattleState = 2;
  EXPECT_TRUE(Names(pet).empty());
  local_->BattleState = 0;
  pet.GroundAttr = 2;  // the pet on ground 2 without the robot style
  EXPECT_TRUE(Names(pet).empty());
}

}  // namespace
}  // namespace actortest
