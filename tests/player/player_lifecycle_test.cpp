/*
 * Builds local and remote players in the fixture's world and checks what construction fills in,
 * what ResetState puts back, how a walk is stopped and what incoming messages store. Each message
 * test registers the player handlers on its own dispatcher and points LocalPlayer at a player on
 * the stack; both must be done before a message is dispatched. State shared beyond one player,
 * such as the links, the players array and the drop callbacks, is set up inside the test that
 * needs it. The fixture supplies the clock and the list of sent messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/light.h"
#include "actors/players_array.h"
#include "actors/stall_sign.h"
#include "actors/traffic_tool.h"
#include "gui/components/button.h"
#include "net/dispatcher.h"
#include "player/player.h"
#include "player/player_messages.h"
#include "player_fixture.h"

namespace {

using PlayerLifecycleTest = PlayerWorldTest;

// Works on any container with size() and indexed elements that have SlotNo and ItemId, so one
// check serves five item lists. An entry passes when SlotNo equals its zero-based index and ItemId
// is 0; an empty container passes as well.
template <typename Slots>
bool NumberedInOrder(const Slots& slots) {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].SlotNo != i || slots[i].ItemId != 0) return false;
  return true;
}

TEST_F(PlayerLifecycleTest, TheLocalPlayerBuildsItsPetsSlotsAndModels) {
  TPlayer player(0);
  EXPECT_EQ(player.Kind, 1);
  EXPECT_EQ(player.HeadOffset, 90);
  EXPECT_TRUE(std::all_of(player.PattDigits.begin(), player.PattDigits.end(),
                          [](uint8_t d) { return d == 4; }));
  // Exact equality needs a clock that stands still between the constructor and this line.
  EXPECT_EQ(player.LeaderMarkTick, GetTickCount());
  // ASSERT stops the test here, since the next line dereferences the pointer.
  ASSERT_TRUE(player.TrainingFigure);
  EXPECT_EQ(player.TrainingFigure->TargetId, -2);
  EXPECT_TRUE(player.AppearLight && player.GodFeather && player.ExtraLight);
  EXPECT_EQ(player.AppearLight->PictureName, "S10882");

  // Slot 0 exists too and carries target id 3449.
  for (size_t i = 0; i < player.Pets.size(); ++i) {
    ASSERT_TRUE(player.Pets[i]);
    EXPECT_EQ(player.Pets[i]->TargetId, 3449 + int32_t(i));
    EXPECT_EQ(player.Pets[i]->Kind, 4);
    // The owner slot is the constructor's argument: 0 here, -1 for the display figure and 7 for
    // the remote player further down.
    EXPECT_EQ(player.Pets[i]->OwnerSlot, 0);
    EXPECT_EQ(player.Pets[i]->LookReady, 0);
  }

  EXPECT_TRUE(NumberedInOrder(player.Inventory));
  EXPECT_TRUE(NumberedInOrder(player.OwnTradeItems));
  EXPECT_TRUE(NumberedInOrder(player.BankItems));
  EXPECT_TRUE(NumberedInOrder(player.SaleItems));
  EXPECT_TRUE(NumberedInOrder(player.GarageItems));
  // Unlike the lists above, these entries are not numbered: each SlotNo stays 0.
  EXPECT_TRUE(std::all_of(player.ExtraPackItems.begin(), player.ExtraPackItems.end(),
                          [](const TThing& t) { return t.SlotNo == 0; }));

  ASSERT_TRUE(player.HomeLayout);
  const TGY_FurnitureMng& home = *player.HomeLayout;
  // 60 x 30 cells over a 1472 x 960 map: a 57 x 57 grid; the view starts
  // at the first origin, 67 right of and 183 above the grid's own.
  EXPECT_EQ(home.CellW * 10000 + home.CellH, 600030);
  // Two values share one comparison: 57 * 100 + 57 = 5757, just as 60 * 10000 + 30 = 600030 for
  // the cell size.
  EXPECT_EQ(home.GridColumns * 100 + home.GridRows, 5757);
  // With the grid's own origin at (-960, -375), -960 + 67 = -893 and -375 - 183 = -558; y grows
  // downward, so above means smaller.
  EXPECT_EQ(home.ViewX, -893);
  EXPECT_EQ(home.ViewY, -558);
  EXPECT_EQ(home.FirstOrigin, (TPoint{-893, -558}));
  // The second origin lies 2 right of and 13 below the first.
  EXPECT_EQ(home.SecondOrigin, (TPoint{-891, -545}));
  // The house floors 0, 1, 5, 6 take the rectangles of kinds 3, 1, 6, 7.
  EXPECT_EQ(home.FloorRects[0], FloorAreaRect(3));
  EXPECT_EQ(home.FloorRects[1], FloorAreaRect(1));
  EXPECT_EQ(home.FloorRects[5], FloorAreaRect(6));
  EXPECT_EQ(home.FloorRects[6], FloorAreaRect(7));
  EXPECT_EQ(home.Mode, 1);
  ASSERT_TRUE(player.CityLayout);
  EXPECT_EQ(player.CityLayout->AreaRects[0], FloorAreaRect(3));
  EXPECT_EQ(player.CityLayout->ViewX, 49);
  EXPECT_EQ(player.CityLayout->ViewY, -148);
  EXPECT_EQ(player.CityLayout->Columns, 100);
  // 2950 * 10000 + 1800 = 29501800, so the map is 2950 wide and 1800 high.
  EXPECT_EQ(player.CityLayout->Width * 10000 + player.CityLayout->Height, 29501800)
      << "cell size, then the map's width and height";

  ASSERT_TRUE(player.Vehicle);
  EXPECT_EQ(player.Vehicle->Kind, 19);
  EXPECT_EQ(player.VehicleState, 0);
  EXPECT_TRUE(player.DefendSmoke && player.LevelUpLight);

  // A fresh record is the value-initialised one with both modes set to 1. ResetAutoBattleRecords
  // is held to the same record in the world entry test.
  TAutoBattleRecord reset{};
  reset.StandMode = reset.TargetMode = 1;
  for (const TAutoBattleRecord& record : player.AutoBattleRecords)
    EXPECT_EQ(record, reset);
}

// A floor keeps its rectangle unless the new one lies inside the grid (cells
// 1..57): an unknown area kind's empty rectangle must not wipe it.
TEST(HouseLayout, AFloorRectangleOutsideTheGridChangesNothing) {
  // Valid in itself and equal to no rectangle in the table, so a stored rectangle can be told from
  // an untouched one.
  const TRect kept{2, 2, 20, 20};
  struct Case {
    const char* Name;
    uint8_t Floor;
    TRect Rect;
    bool Taken;
  };
  // Cells count from 1, so 0 is already outside on the left and top, and 58 on the right and
  // bottom. The four edge cases break one bound each, so a missing bound check shows up under its
  // own name.
  const Case cases[] = {
      {"inside, up to the last cell", 5, {1, 1, 57, 57}, true},
      {"empty", 5, {}, false},
      {"left edge 0", 5, {0, 1, 10, 10}, false},
      {"top edge 0", 5, {1, 0, 10, 10}, false},
      {"right past the grid", 5, {1, 1, 58, 10}, false},
      {"bottom past the grid", 5, {1, 1, 10, 58}, false},
      {"floor 7", 7, {1, 1, 10, 10}, true},
      {"floor 8", 8, {1, 1, 10, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new layout for each case, so a rectangle taken by one case cannot satisfy the next.
    TGY_FurnitureMng home;
    std::fill(std::begin(home.FloorRects), std::end(home.FloorRects), kept);
    home.SetFloorRect(c.Floor, c.Rect);
    // Floors up to 7 are read back. The floor 8 case makes only the call, as 8 must not serve as
    // an index here either.
    if (c.Floor < 8) {
      EXPECT_EQ(home.FloorRects[c.Floor], c.Taken ? c.Rect : kept);
    }
  }
}

TEST_F(PlayerLifecycleTest, DisplayFiguresAndGameMastersBuildAndFreeEverythingOnce) {
  // Run under the address sanitizer: every owned object is freed exactly
  // once, by the class that declares it.
  auto figure = std::make_unique<TPlayer>(-1);
  EXPECT_EQ(figure->Pets[4]->OwnerSlot, -1);
  EXPECT_TRUE(figure->HomeLayout && figure->CityLayout && figure->Vehicle);
  MakePet(*figure, 2, 900);
  figure->CurrentPetSlot = 2;
  // These members are filled by hand so that the destructor has them to free besides the objects
  // the constructor makes.
  figure->RidePetFigure = std::make_unique<TFollowNpc>(-1, -1);
  figure->SparkLights[1] = std::make_unique<TLight>();
  figure->StallSign = std::make_unique<TVenderItem>();
  figure->WalkerFigure = std::make_unique<THuman>(-2);
  // The destructor run is the check itself; a leak or double free shows in the sanitizer's report,
  // not in an expectation.
  figure.reset();

  // A game master walks as in a vehicle of move class 3.
  TPlayer master(0);
  // Id 150 counts as a game master and 5000, used below, does not, so the same call changes only
  // the first player's vehicle state.
  master.CharId = 150;
  master.ApplyGameMasterVehicle();
  EXPECT_EQ(master.VehicleState, 2);
  EXPECT_EQ(static_cast<Pv_TTrafficTool&>(*master.Vehicle).MoveClass, 3);
  TPlayer ordinary(0);
  ordinary.CharId = 5000;
  ordinary.ApplyGameMasterVehicle();
  EXPECT_EQ(ordinary.VehicleState, 0);

  // Another player that is a game master riding a vehicle.
  CreatePlayersArray();
  TPlayers& other = AddPlayer(7, 150);
  EXPECT_EQ(other.Kind, 2);
  EXPECT_EQ(other.WalkFacing, 12);
  // A remote player's pet starts with target id -1, where the local player's slot 0 has 3449.
  EXPECT_EQ(other.Pets[0]->TargetId, -1);
  EXPECT_EQ(other.Pets[10]->OwnerSlot, 7);
  other.Vehicle = std::make_unique<Pv_TTrafficTool>(0);
  other.VehicleState = 2;
  MakePet(other, 1, 901);
  // Slot 0 is occupied although no AddPlayer call was made for it.
  ASSERT_TRUE(PlayersArray[0]);
  EXPECT_EQ(PlayersArray[0]->TargetId, 0);
  EXPECT_EQ(PlayerSlotById(150), 7);
  FreePlayersArray();
  // The same id gave 7 before the array was freed, so 0 is the answer for an id that is not found.
  EXPECT_EQ(PlayerSlotById(150), 0);
}

TEST_F(PlayerLifecycleTest, ReferencesToTheCurrentPetAreDroppedWithThePlayer) {
  auto player = std::make_unique<TPlayer>(0);
  MakePet(*player, 4, 321);
  player->CurrentPetSlot = 4;
  const THuman* statusBarPet = player->CurrentPet();
  // The callback compares the addresses held in gone.Pets, so it must run while the player still
  // owns its pets. Called after they are freed, it would find no match and statusBarPet would
  // dangle.
  PlayerReferenceDrops().push_back([&](const TPlayer& gone) {
    for (const auto& pet : gone.Pets)
      if (pet.get() == statusBarPet) statusBarPet = nullptr;
  });
  // Without this check a pointer that was null from the start would pass the last line.
  ASSERT_NE(statusBarPet, nullptr);
  player.reset();
  EXPECT_EQ(statusBarPet, nullptr);
}

TEST_F(PlayerLifecycleTest, WorldEntryResetClearsTheStayButKeepsTheTables) {
  TPlayer player(0);
  player.CityWalkTarget = player.WalkBlocked = player.ObtainedPending = 1;
  player.FurnitureInUse = 39105;
  player.PianoPlaying = player.HouseSpotEmote = player.WeddingInProgress = 1;
  player.InMarriageAction = player.PetsHidden = 1;
  // Later elements are dirtied here, while the table test below uses element 0 of its arrays, so
  // clearing only the start of MapBlocks or EffectBytes fails here.
  player.MapWordsB[19] = 5;
  player.MapBlocks[2][77] = 5;
  player.EffectBytes[4] = 5;
  player.EntryValue = 12;
  // The flags, the progress table and the gold outlast a stay: ResetState must leave these three
  // as they are.
  player.FlagSet[10] = 0x80;
  player.ProgressTable[1] = {300, 2};
  player.Gold = 1000;
  // Moves the time away from the moment of construction; otherwise a ResetTime set by the
  // constructor could pass for one set by ResetState.
  clock_.Advance(5000);
  player.ResetState();
  // The eight marks added up to 8 before the reset, so a sum above 0 tells how many were left
  // standing.
  EXPECT_EQ(player.CityWalkTarget + player.WalkBlocked + player.ObtainedPending +
                player.PianoPlaying + player.HouseSpotEmote + player.WeddingInProgress +
                player.InMarriageAction + player.PetsHidden,
            0);
  EXPECT_EQ(player.FurnitureInUse, 0);
  EXPECT_EQ(player.MapWordsB[19] + player.MapBlocks[2][77] + player.EffectBytes[4], 0);
  // The cleared value is -1, not 0; the table test below uses 0 as the dirty value.
  EXPECT_EQ(player.EntryValue, -1);
  EXPECT_EQ(player.EntryPending, 0);
  EXPECT_EQ(player.ResetTime, Now());
  EXPECT_EQ(player.FlagSet[10], 0x80);
  EXPECT_EQ(player.ProgressTable[1].Id, 300);
  EXPECT_EQ(player.Gold, 1000);

  // Going back to the server list makes a new player: all of it is empty.
  const TPlayer fresh(0);
  EXPECT_TRUE(
      std::all_of(fresh.FlagSet.begin(), fresh.FlagSet.end(), [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(fresh.ProgressCount, 0);
  EXPECT_EQ(fresh.ProgressTable[1].Id, 0);
  EXPECT_EQ(fresh.Gold, 0);

  // Every applied record goes back, the player's and each partner slot's.
  TAutoBattleRecord reset{};
  reset.StandMode = reset.TargetMode = 1;
  // Three records get one changed field each, an option, a mode and a heal id, so a reset of only
  // the player's record or only the modes fails.
  player.AutoBattleRecords[0].Options[2] = 1;
  player.AutoBattleRecords[3].StandMode = 2;
  player.AutoBattleRecords[10].HealIds[0] = 34001;
  player.ResetAutoBattleRecords();
  for (const TAutoBattleRecord& record : player.AutoBattleRecords)
    EXPECT_EQ(record, reset);
}

TEST_F(PlayerLifecycleTest, WorldEntryResetPutsBackEachFieldOfTheStay) {
  TFq_Button button;
  TFq_panel panel;
  int specFloorClears = 0;
  // Dirty moves one piece of state away from its reset value and IsReset looks at it after
  // ResetState. Some entries ignore the player, since they concern a global or the call counter.
  struct Case {
    const char* Field;
    std::function<void(TPlayer&)> Dirty;
    std::function<bool(const TPlayer&)> IsReset;
  };
  const Case cases[] = {
      {"CityWalkTarget", [](TPlayer& p) { p.CityWalkTarget = 1; },
       [](const TPlayer& p) { return p.CityWalkTarget == 0; }},
      {"FurnitureInUse", [](TPlayer& p) { p.FurnitureInUse = 39105; },
       [](const TPlayer& p) { return p.FurnitureInUse == 0; }},
      {"MapWordsA", [](TPlayer& p) { p.MapWordsA[0] = 5; },
       [](const TPlayer& p) { return p.MapWordsA[0] == 0; }},
      {"MapBlocks", [](TPlayer& p) { p.MapBlocks[0][0] = 5; },
       [](const TPlayer& p) { return p.MapBlocks[0][0] == 0; }},
      {"EffectBytes", [](TPlayer& p) { p.EffectBytes[0] = 5; },
       [](const TPlayer& p) { return p.EffectBytes[0] == 0; }},
      {"EntryPending", [](TPlayer& p) { p.EntryPending = 1; },
       [](const TPlayer& p) { return p.EntryPending == 0; }},
      {"EntryValue", [](TPlayer& p) { p.EntryValue = 0; },
       [](const TPlayer& p) { return p.EntryValue == -1; }},
      {"BattleBarButton", [](TPlayer& p) { p.BattleBarButton = nullptr; },
       [&](const TPlayer& p) { return p.BattleBarButton == &button; }},
      {"BattleBarPanel", [](TPlayer& p) { p.BattleBarPanel = nullptr; },
       [&](const TPlayer& p) { return p.BattleBarPanel == &panel; }},
      {"WorldEntrySwitch", [](TPlayer&) { WorldEntrySwitch = 0; },
       [](const TPlayer&) { return WorldEntrySwitch == 1; }},
      {"special-floor object", [&](TPlayer&) { specFloorClears = 0; },
       [&](const TPlayer&) { return specFloorClears == 1; }},
  };
  TPlayer player(0);
  PlayerLinks().BattleBarButton = [&] { return &button; };
  PlayerLinks().BattleBarPanel = [&] { return &panel; };
  // Ten resets run before the special-floor entry, so its Dirty sets the counter to 0 and the
  // check then asks for exactly one call.
  PlayerLinks().ClearSpecFloorThing = [&] { ++specFloorClears; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Field);
    c.Dirty(player);
    player.ResetState();
    EXPECT_TRUE(c.IsReset(player));
  }
  // Drops the lambdas that refer to locals of this test, and sets up the case below, where no link
  // supplies a button or panel.
  PlayerLinks() = {};

  // Without a battle bar the references are empty, not left from before.
  player.ResetState();
  EXPECT_EQ(player.BattleBarButton, nullptr);
  EXPECT_EQ(player.BattleBarPanel, nullptr);
}

TEST_F(PlayerLifecycleTest, StopOrderStopsAWalkerWhereItStands) {
  TPlayer player(0);
  player.PosX = 120;
  player.PosY = 80;
  player.DestX = 400;
  player.DestY = 80;
  player.PathCount = 6;
  player.PathIndex = 3;
  // Idle 0 marks the player as walking, which is what lets StopWalk touch the path below.
  player.Idle = 0;
  player.FrameSet = 6;
  player.StopWalk(2);
  EXPECT_EQ(player.StopCode, 2);
  EXPECT_EQ(player.PathCount + player.PathIndex, 0);
  // The destination falls back to the current point, (120, 80) instead of (400, 80), so no
  // distance is left to walk.
  EXPECT_EQ(player.DestX, 120);
  EXPECT_EQ(player.DestY, 80);
  // The facing ends up equal to the frame set the walker had, 6.
  EXPECT_EQ(player.WalkFacing, 6);
  EXPECT_EQ(sent_, (std::vector<std::pair<int, int>>{{6, 2}}));

  // A standing player only keeps the code.
  sent_.clear();
  player.Idle = 1;
  player.PathCount = 4;
  player.StopWalk(3);
  EXPECT_EQ(player.StopCode, 3);
  EXPECT_EQ(player.PathCount, 4);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(PlayerLifecycleTest, OnlineTimeMessageSetsTheDropPermission) {
  net::Dispatcher handlers;
  RegisterPlayerMessages(handlers);
  TPlayer player(0);
  LocalPlayer = &player;
  const auto send = [&](uint8_t value) {
    // The braces choose the initializer-list constructor, giving a two-byte body: 44, then the
    // value.
    handlers.DispatchMessage(25, std::string{char(44), char(value)});
  };
  // Value 2 gives the permission and value 1, sent further down, takes it away.
  send(2);
  EXPECT_EQ(player.OnlineTimeEnough, 1);
  send(7);  // any other value changes nothing
  EXPECT_EQ(player.OnlineTimeEnough, 1);
  send(1);
  EXPECT_EQ(player.OnlineTimeEnough, 0);
  // A body that ends before the value byte must throw instead of being read as some value, and the
  // flag stays as it was.
  EXPECT_ANY_THROW(handlers.DispatchMessage(25, std::string{char(44)}));
  EXPECT_EQ(player.OnlineTimeEnough, 0);
}

TEST_F(PlayerLifecycleTest, DutyValueMessageStoresTheWholeValue) {
  net::Dispatcher handlers;
  RegisterPlayerMessages(handlers);
  TPlayer player(0);
  LocalPlayer = &player;
  // The four bytes after the minor are little-endian: 78 56 34 92 gives 0x92345678. The high bit
  // is set, so a value cut short would not match.
  handlers.DispatchMessage(38, std::string("\x01\x78\x56\x34\x92", 5));
  EXPECT_EQ(player.DutyValue, 0x92345678u);
  // The explicit length keeps the zero bytes; without it the string would end after 02 01.
  handlers.DispatchMessage(38, std::string("\x02\x01\x00\x00\x00", 5));  // other minors: nothing
  EXPECT_EQ(player.DutyValue, 0x92345678u);
}

}  // namespace
