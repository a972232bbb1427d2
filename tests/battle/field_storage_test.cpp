// A battle field, its fighters and its scene elements are made in the
// storage the last battle left behind: what a battle changed must not reach
// the next one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actors/light.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "graphics/mouse_info.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "platform/recycled_blocks.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"
#include "world/ground_obj.h"

namespace {

class FieldStorageTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    SendQueue = new StringQueue();
    MouseInfo = &mouse_;
    LocalPlayer = &player_;
    player_.BattleRole = 1;
    platform::SetRng(&rng_);
  }
  void TearDown() override {
    CloseFightField();
    platform::SetRng(nullptr);
    ResetFightFieldLinks();
    BattlePictureNames().clear();
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    PicDbTest::TearDown();
  }

  TMouseInfo mouse_;
  TPlayer player_;
  platform::ScriptedRng rng_;
};

// One line per value: the field's own state, every cell, every fighter and
// every scene element.
std::vector<std::string> Describe(const TFightField& f) {
  std::vector<std::string> lines;
  const auto add = [&](const std::string& what, auto... values) {
    std::string line = what;
    ((line += " " + std::to_string(values)), ...);
    lines.push_back(line);
  };
  add("view", f.FixedView, f.SideMode, f.ShakeOffsetX, f.ShakeOffsetY, f.ShakeActive, f.CameraX,
      f.CameraY, f.ScrollDirection, f.DragOriginX, f.LastFollowed, f.DelayedRecentre, f.FocusDone,
      f.OwnMoveScrolled);
  add("command", f.BattleKind, f.TimeWarning, f.ActionsPlaying, f.RoundNumber, f.CommandSeconds,
      f.CommandCountdown, f.WarningCountdown, f.ResultCountdown, f.PickedTargetSlot, f.RoundStarted,
      f.ClockRunning, f.ClockSeconds, f.ConditionCount, f.BattleCode, f.UsabilityMemoSlot,
      f.ResultValueA, f.ResultShowing, f.JointAttackCount, f.AutoInEffect);
  add("fighters", f.CommandedSlot, f.OwnPartnerPlaced, f.UsedSlotCount, f.LastRemovedSlot,
      f.EnterIndex, f.PendingSummonSlot, f.OwnFighterMoved, f.PlayerSide, f.TopEnemySlot,
      f.RestoreFollowerId, f.OwnSide, f.NamesHidden, f.WatchedSide, f.TurnCounter,
      f.OwnFighterPlaced, f.JoinNoticeShown);
  add("grid", f.ElementCount, f.GateCount, f.ElementMapBuilt, f.GroundObjectCount, f.LeaveMode,
      f.DefaultFacing, f.ViewKind);
  for (size_t i = 0; i < f.Cells.size(); ++i) {
    const TFightCell& c = f.Cells[i];
    add("cell " + std::to_string(i), c.ScreenX, c.ScreenY, c.OccupantId, c.FighterSlot, c.Overlap,
        c.Kind, c.ChipValue, c.LinkX, c.LinkY, c.Height, c.SavedKind, f.SnapMap[i][0],
        f.SnapMap[i][1], f.ElementMap[i], f.TrapMap[i], f.PassMap[i]);
  }
  for (int slot = 0; slot < TFieldFighters::kSlots; ++slot) {
    const TFightHum& h = *f.Fighter(slot);
    add("fighter " + std::to_string(slot) + " " + h.Name, h.FSlot, h.FighterIndex, h.CharId, h.Kind,
        h.FSide, h.FCellX, h.FCellY, h.FOwnerId, h.OwnerId, h.FReach, h.FShown, h.ScreenX,
        h.ScreenY, h.GetAttribute(25), h.FStatus[1].Class, h.FrameIndex, h.FBlinkInterval,
        h.FActionBase, h.FSkillId, h.Speed, h.FActing, h.FKilled, h.FTargetMark,
        h.LightRight->FrameCount, h.LightRight->PictureName.size(), h.Light3->FrameCount,
        h.Light3->CurrentFrame, h.Light3->Interval, h.Light3->PictureName.size());
  }
  for (int i = 0; i < TFieldGrid::kElements; ++i) {
    const TFieldElement& e = *f.Elements[size_t(i)];
    add("element " + std::to_string(i), e.BuildingId, e.Level, e.CellCount, e.Side, e.Shown, e.Sunk,
        e.MaxDurability, e.Durability, e.Damage, e.Destroyed, e.Standing);
  }
  return lines;
}

TEST_F(FieldStorageTest, AFieldMadeInTheStorageOfAFinishedBattleIsANewField) {
  rng_.Set({2, 1234});
  const std::vector<std::string> fresh = Describe(*OpenFightField(0, 0, 0));
  CloseFightField();

  const void* storage = nullptr;
  const void* keptCells = nullptr;
  {
    fixtures::FightFieldBuilder b;
    TFightField& f = b.Open();
    storage = &f;
    keptCells = &f.Cells;
    b.PlaceAll(
        {{.Slot = 1, .Id = 1000, .Kind = 1, .Side = 1, .X = 10, .Y = 30, .Hp = 80},
         {.Slot = 7, .Id = 20011, .Kind = 3, .X = 12, .Y = 30, .Reach = 3, .Statuses = {0, 4}},
         {.Slot = 100, .Id = 20012, .Kind = 3, .X = 14, .Y = 28}});
    f.Fighters[7]->Name = "a fighter";
    f.Fighters[7]->FActing = 1;
    f.Fighters[7]->LightRight->Play("E119", 9, 2, 50);
    f.Fighters[7]->Light3->Play("E120", 6, 3, 80);
    f.CommandedSlot = 1;
    f.TopEnemySlot = 7;
    f.RoundNumber = 4;
    f.CommandCountdown = 20;
    f.CameraX = 300;
    f.ShakeActive = 1;
    f.BattleCode = 59003;
    f.Elements[3]->BuildingId = 501;
    f.Elements[3]->Damage = 40;
    f.Elements[3]->Destroyed = 1;
    f.ElementCount = 4;
    f.CellAt(20, 20)->ChipValue = 9;
  }

  rng_.Set({2, 1234});
#ifdef CLIENT_RECYCLED_ASAN
  EXPECT_TRUE(__asan_address_is_poisoned(keptCells)) << "no field holds the grid";
#endif
  const TFightField* again = OpenFightField(0, 0, 0);
  // The sanitizer builds hand no block out again: there the field is new.
  if (platform::kRecycleBlocks) {
    ASSERT_EQ(static_cast<const void*>(again), storage) << "the field is made in the kept block";
  }
  // The grid's storage is kept in every build; its cells are laid out anew.
  EXPECT_EQ(static_cast<const void*>(&again->Cells), keptCells);
  const std::vector<std::string> made = Describe(*again);
  ASSERT_EQ(made.size(), fresh.size());
  for (size_t i = 0; i < made.size(); ++i)
    if (made[i] != fresh[i]) {
      ADD_FAILURE() << "after a battle: " << made[i] << "\nnew field:    " << fresh[i];
      break;
    }
}

// The fighters are made when first reached, each as the field's opening
// would have made it: the random draws, clock and frame time of the opening,
// taken in slot order, whenever the slot is reached.
TEST_F(FieldStorageTest, AFighterReachedLateIsTheOneTheOpeningWouldHaveMade) {
  std::vector<uint32_t> draws;
  for (uint32_t i = 0; i < 2 * TFieldFighters::kSlots; ++i)
    draws.push_back(i * 7 + 1);
  rng_.Set(draws);
  const uint32_t savedFrameTime = FrameTime;
  FrameTime = 4'000;
  const uint32_t openTicks = GetTickCount();
  const double openNow = Now();
  std::vector<bool> buttons;
  FightHumLinks().SetCommandButtonsEnabled = [&](bool on) { buttons.push_back(on); };
  TFightField& f = *OpenFightField(0, 0, 0);
  rng_.Set({55, 66});

  clock_.Advance(5'000);
  FrameTime = 9'000;
  for (const int32_t slot : {50, 0, 100}) {
    const TFightHum* h = f.Fighter(slot);
    ASSERT_NE(h, nullptr) << slot;
    EXPECT_EQ(h->FSlot, slot);
    EXPECT_EQ(h->FrameIndex, draws[size_t(2 * slot)] % 3) << slot;
    EXPECT_EQ(h->FBlinkInterval, int32_t(6000 + draws[size_t(2 * slot + 1)] % 2000)) << slot;
    EXPECT_EQ(h->FBlinkTime, openNow) << slot;
    EXPECT_EQ(h->CreatedTime, openNow) << slot;
    EXPECT_EQ(h->CreatedTick, openTicks) << slot;
    EXPECT_EQ(h->LightLeft->LastStepTime, 4'000) << slot;
    EXPECT_EQ(h->Light3->LastStepTime, 4'000) << slot;
    EXPECT_EQ(f.Fighter(slot), h) << "made once";
  }
  EXPECT_EQ(Random(100), 55) << "reaching a slot draws nothing";
  EXPECT_EQ(GetTickCount(), openTicks + 5'000) << "the clock goes on";
  EXPECT_EQ(FrameTime, 9'000u);
  EXPECT_EQ(f.ShownCandidate(51), nullptr) << "not reached";
  EXPECT_EQ(f.NextFreeFighterSlot(), 1) << "a slot not reached is free";

  // Freeing turns the command buttons off, with fighters made or not.
  CloseFightField();
  ASSERT_FALSE(buttons.empty());
  EXPECT_FALSE(buttons.back());
  FightHumLinks() = {};
  FrameTime = savedFrameTime;
}

// What a round's passes change of a fighter, one line per slot.
std::vector<std::string> DescribeRoundState(const TFightField& f) {
  std::vector<std::string> lines;
  for (int slot = 0; slot < TFieldFighters::kSlots; ++slot) {
    const TFightHum& h = *f.Fighter(slot);
    std::string line = "fighter " + std::to_string(slot);
    for (const int32_t v :
         {int32_t(h.FShown), int32_t(h.CharId), int32_t(h.FrameIndex), h.FBlinkInterval,
          int32_t(h.FRoundsInBattle), int32_t(h.FJoinPending), int32_t(h.FCommandIssued),
          int32_t(h.FHighlight), int32_t(h.FHasMoved), int32_t(h.FMovePending), h.FAutoTargetSlot,
          int32_t(h.FRoundBlock[0]), int32_t(h.FRoundFlags[0]), int32_t(h.FRevivePending),
          int32_t(h.FRoundMark), int32_t(h.FHoldMark), int32_t(h.FTossQueue.size())})
      line += " " + std::to_string(v);
    lines.push_back(line);
  }
  return lines;
}

// A round's passes over every slot make no fighter (that was the whole
// field for every round); a slot first reached after them reads as one
// the opening made and the rounds passed over, its count of rounds too.
TEST_F(FieldStorageTest, RoundsMakeNoFighterAndASlotReachedAfterThemReadsAsPassedOver) {
  const auto battle = [this](bool reachAllFirst) {
    rng_.Set({3, 777, 41});
    fixtures::FightFieldBuilder b;
    TFightField& f = b.Open();
    if (reachAllFirst)
      for (int slot = 0; slot < TFieldFighters::kSlots; ++slot)
        f.Fighter(slot);
    b.PlaceAll({{.Slot = 1, .Id = 1000, .Kind = 1, .Side = 1, .X = 10, .Y = 30},
                {.Slot = 9, .Id = 20011, .Kind = 3, .X = 12, .Y = 30}});
    f.Fighters[9]->FRevivePending = 1;
    f.Fighters[9]->FHighlight = 1;
    for (int round = 0; round < 3; ++round)
      f.StartRound();
    EXPECT_EQ(f.Fighters[9]->FRoundsInBattle, 3);
    if (!reachAllFirst) {
      for (const int slot : {0, 2, 50, 100})
        EXPECT_FALSE(f.SlotReached(slot)) << "slot " << slot << " made by a round";
    }
    return DescribeRoundState(f);
  };
  const std::vector<std::string> passedOver = battle(true);
  const std::vector<std::string> reachedLate = battle(false);
  ASSERT_EQ(reachedLate.size(), passedOver.size());
  for (size_t i = 0; i < passedOver.size(); ++i)
    EXPECT_EQ(reachedLate[i], passedOver[i]);
}

// The action slots, scene elements and ground objects are made when first
// reached, as the opening made them: an element holds the pictures and the
// timer start of the opening, even when the database changed since.
TEST_F(FieldStorageTest, EntriesReachedLateAreTheOnesTheOpeningWouldHaveMade) {
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(40, 4)), "icon_HP2", "", 0, true);
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(44, 6)), "icon_rail2", "", 0, true);
  const int32_t hp = PicDB->IndexOfName("icon_HP2");
  const int32_t rail = PicDB->IndexOfName("icon_rail2");
  ASSERT_GE(hp, 0);
  ASSERT_GE(rail, 0);
  const uint32_t openTicks = GetTickCount();
  TFightField& f = *OpenFightField(0, 0, 0);

  clock_.Advance(5'000);
  PicDB->FreePicture(PicDB->IndexOfName("icon_HP2"));
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(8, 8)), "BrokenRoad", "", 0, true);
  for (const size_t i : {size_t(0), size_t(77), size_t(TFieldGrid::kElements - 1)}) {
    const TFieldElement* e = f.Elements[i].get();
    ASSERT_NE(e, nullptr) << i;
    EXPECT_EQ(e->HpBarPic, hp) << i;
    EXPECT_EQ(e->RailPic, rail) << i;
    EXPECT_EQ(e->RailWidth, 44) << i;
    EXPECT_EQ(e->BrokenRoadPic, -1) << i;
    EXPECT_EQ(e->Durability, 3) << i;
    EXPECT_EQ(e->Timer.StartTime, openTicks) << i;
    EXPECT_EQ(e->Timer.ElapsedMs(), 5'000u) << i;
    EXPECT_EQ(f.Elements[i].get(), e) << "made once";
  }
  for (const size_t slot : {size_t(0), size_t(42), size_t(TFieldFighters::kSlots - 1)}) {
    ASSERT_NE(f.Attacks[slot], nullptr) << slot;
    EXPECT_EQ(f.Attacks[slot]->Slot, slot);
    EXPECT_EQ(f.Attacks[slot]->ActionKind, 0);
  }
  for (const size_t i : {size_t(1), size_t(TFieldGrid::kGroundObjects - 1)}) {
    ASSERT_NE(f.GroundObjects[i], nullptr) << i;
    EXPECT_EQ(f.GroundObjects[i]->Tag, int32_t(i));
    EXPECT_EQ(f.GroundObjects[i]->PictureIndex, -1);
  }
  // An entry taken away stays away: it is not made a second time.
  f.Elements[5].reset();
  EXPECT_EQ(f.Elements[5], nullptr);
  EXPECT_FALSE(f.Attacks.Reached(43));
  EXPECT_TRUE(f.Attacks.Reached(42));
}

}  // namespace
