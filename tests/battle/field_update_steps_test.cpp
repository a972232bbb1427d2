// The placement names of the battle start, a companion's copied look, the
// set-up steps of a placed fighter and the named steps of the field's frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "items/equip_form.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace field_steps_test {

// Ids are the only link between a fighter and its data here: a test seeds an id in the world list,
// the players array, a pet list or the NPC table, then places it on the field. They must stay
// distinct, or a lookup meant to miss, such as kPartner under kMe, would hit.
constexpr uint32_t kMe = 900;
constexpr uint32_t kOther = 950;
constexpr int32_t kOtherSlot = 7;
constexpr uint32_t kShown = 5010;       // shown under its substitute
constexpr uint32_t kSubstitute = 5011;  // the substitute
constexpr uint32_t kPictured = 5020;    // battle picture word 2222
constexpr uint32_t kTowerNpc = 5030;    // an NPC of kind 23: a building
constexpr uint32_t kPet = 8100;
constexpr uint32_t kPartner = 8200;

// Builds the raw block a placement reads: zero except for bytes 0 and 6, the side in byte 16 and
// the picture override in bytes 22 and 23. An override of 0 leaves the choice to the NPC record,
// which is why kPictured shows 2222 without one.
TFightField::TFighterBlock Block(uint8_t side, uint16_t pictureOverride = 0) {
  TFightField::TFighterBlock b{};
  b[0] = 100;
  b[6] = 100;
  b[16] = side;
  // The override is stored low byte first: 3333 becomes 5 in byte 22 and 13 in byte 23, since 13 *
  // 256 + 5 = 3333.
  b[22] = uint8_t(pictureOverride);
  b[23] = uint8_t(pictureOverride >> 8);
  return b;
}

// Points the client's globals at objects this fixture holds, so a field can be opened without the
// rest of the program. Since the globals borrow members such as mouse_, player_ and npcs_,
// TearDown has to clear them before those members are destroyed.
class FieldStepsTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // The fixture's own clock_ takes over after the base set-up, so that clock_.Advance in a test
    // moves the time the field sees.
    platform::SetClock(&clock_);
    SendQueue = new StringQueue();
    MouseInfo = &mouse_;
    LocalPlayer = &player_;
    player_.Id = kMe;
    player_.CharId = kMe;
    player_.Kind = 1;
    player_.BattleRole = 1;
    CreatePlayersArray();
    WHumManage = &world_;
    // Four records are enough: kShown names kSubstitute in the word at 122, kSubstitute has a
    // plain record of its own, kPictured carries 2222 in the word at 120, and kTowerNpc is of kind
    // 23. Ids such as 7001 have no record on purpose. The layout stores ids in 16 bits, so new
    // ones must stay below 65536.
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kShown)).U16(122, uint16_t(kSubstitute));
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kSubstitute));
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kPictured)).U16(120, 2222);
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kTowerNpc)).U8(tables::npc_field::Kind, 23);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
  }
  void TearDown() override {
    // The field goes first, while the players, tables and queue its fighters may refer to still
    // exist. Clearing the globals before this would leave the closing code with null pointers.
    CloseFightField();
    FreeBattleGround();
    ResetFightFieldLinks();
    PlayerLinks().SelectBattleMember = nullptr;
    FreePlayersArray();
    FreeWorldPlayers();
    WHumManage = nullptr;
    NpcTable = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    // The queue is the one object SetUp creates with a plain new, so it is deleted here; the
    // mouse, players and tables are fixture members and just have their pointers cleared.
    delete SendQueue;
    SendQueue = nullptr;
    platform::SetClock(nullptr);
    PicDbTest::TearDown();
  }

  // Places a fighter from a record and returns its slot, which the callers expect to be nonzero.
  // The side follows from the column, so choosing x also chooses the side. Mind the argument
  // order: the field's call takes the row last, after owner and kind.
  uint8_t Add(TFightField& field, uint32_t id, uint8_t kind, int32_t x, int32_t y,
              uint32_t owner = 0, uint8_t entry = 0, uint16_t pictureOverride = 0) {
    entry_ = entry;
    return field.AddFighterFromRecord(id, x, entry_, Block(SideOfColumn(x), pictureOverride), false,
                                      owner, kind, y);
  }

  // A pet in slot `slot` of a player's list, with a name, a look slot and
  // appearance digits of its own.
  static TFollowNpc& GivePet(TBasePlayer& owner, uint8_t slot, uint32_t id,
                             const std::string& name) {
    // The list entry must already exist, because it is changed in place and not created. The odd
    // values (1234, 77, 4321 and the sevens) are markers: a test that finds them on a fighter
    // knows they came from this pet.
    TFollowNpc& pet = *owner.Pets[slot];
    pet.CharId = id;
    pet.LookReady = 1;
    pet.Name = name;
    pet.EquipLooks[2].ItemId = 1234;
    pet.EquipLooks[2].PictureIndex = 77;
    pet.CostumeLooks[12].ItemId = 4321;
    pet.PattDigits.fill(7);
    return pet;
  }

  platform::SteppedClock clock_;
  TMouseInfo mouse_;
  TPlayer player_;
  TWHumManage world_;
  TFNpc npcs_;
  uint8_t entry_ = 0;
};

TEST_F(FieldStepsTest, AWorldListedPlayerIsPlacedAsAnotherPlayer) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  uint8_t join = 0;

  // A player only the world list knows: placed as another player (kind 2)
  // when listed, nothing (and no slot used) when not.
  const int32_t entry = world_.FindWorldSlot(kOther);
  // FindWorldSlot was asked before the player was listed, so the index it gave is the place where
  // the new entry goes.
  WorldPlayers[size_t(entry)] = std::make_unique<TWorldPlayer>();
  WorldPlayers[size_t(entry)]->Id = kOther;
  const uint8_t used = field.UsedSlotCount;
  // Id 951 is in no list, so the call must return without taking a slot; comparing the count
  // before and after shows it.
  field.PlaceWorldPlayer(kOther + 1, 1, join, Block(2), false, 0, 20);
  EXPECT_EQ(field.UsedSlotCount, used);
  field.PlaceWorldPlayer(kOther, 1, join, Block(2), false, 0, 20);
  const uint8_t listed = field.FighterAt(1, 20);
  ASSERT_NE(listed, 0);
  EXPECT_EQ(field.Fighter(listed)->CharId, kOther);
  EXPECT_EQ(field.Fighter(listed)->Kind, 2);
}

TEST_F(FieldStepsTest, AWorldPlayerOffTheGridIsNotPlaced) {
  // Some pairs are bad in both coordinates and some in just one, such as (3, 101), so checking the
  // column alone or the row alone would not pass.
  const std::pair<int32_t, int32_t> cells[] = {{255, 255}, {255, 20}, {3, 255},
                                               {-1, 20},   {51, 20},  {3, 101}};
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  const int32_t entry = world_.FindWorldSlot(kOther);
  WorldPlayers[size_t(entry)] = std::make_unique<TWorldPlayer>();
  // The player is listed here, which leaves the cell as the reason for refusing the placement.
  WorldPlayers[size_t(entry)]->Id = kOther;
  for (const auto& [x, y] : cells) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    uint8_t join = 0;
    field.PlaceWorldPlayer(kOther, x, join, Block(1), true, 0, y);
    // One field serves all the pairs, so a single wrong placement would also fail the pairs after
    // it. Slot 1 is looked at because the first fighter placed would take it.
    EXPECT_EQ(field.UsedSlotCount, 0);
    EXPECT_EQ(field.Fighter(1)->FShown, 0);
  }
}

TEST_F(FieldStepsTest, CompanionsTakeTheirOwnersCopy) {
  GivePet(player_, 3, kPet, "Rex");
  PlayersArray[kOtherSlot] = std::make_unique<TPlayers>(kOtherSlot);
  PlayersArray[kOtherSlot]->CharId = kOther;
  // Twenty letters exceed the 17 bytes a fighter's name keeps, so the copy has to be cut.
  GivePet(*PlayersArray[kOtherSlot], 2, kPartner, std::string(20, 'a'));

  struct Case {
    const char* what;
    uint32_t id;
    uint8_t kind;
    uint32_t owner;
    std::string name;  // empty: not copied
  };
  // A copy needs a companion kind (4, 24 or 32 here), a known owner and a pet of that id in the
  // owner's list. The last three cases break one condition each: kPartner belongs to kOther, so
  // asking for it under kMe finds nothing.
  const Case cases[] = {
      {"the local player's pet", kPet, 4, kMe, "Rex"},
      {"another player's partner, name cut to 17 bytes", kPartner, 24, kOther,
       std::string(17, 'a')},
      {"a clone copies too", kPet, 32, kMe, "Rex"},
      {"an owner without that pet", kPartner, 4, kMe, ""},
      {"an owner nobody knows", kPet, 4, 12345, ""},
      {"an NPC is no companion", kPet, 3, kMe, ""},
  };
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  int32_t y = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The row is raised before it is used, so the six cases stand on rows 12, 14 and so on up to
    // 22, and no two share a cell.
    const uint8_t slot = Add(field, c.id, c.kind, 3, y += 2, c.owner);
    ASSERT_NE(slot, 0);
    const TFightHum& f = *field.Fighter(slot);
    if (c.name.empty()) {
      // Without a copy the fighter may still get a name from elsewhere, so the test looks for the
      // absence of the pet's markers and does not compare names.
      EXPECT_NE(f.EquipLooks[2].ItemId, 1234);
      EXPECT_NE(f.PattDigits[0], 7);
      continue;
    }
    EXPECT_EQ(f.Name, c.name);
    EXPECT_EQ(f.EquipLooks[2].ItemId, 1234);
    EXPECT_EQ(f.EquipLooks[2].PictureIndex, 77);
    EXPECT_EQ(f.CostumeLooks[12].ItemId, 4321);
    // A digit far into the array shows that the copy does not stop after the first few.
    EXPECT_EQ(f.PattDigits[44], 7);
  }
}

TEST_F(FieldStepsTest, PlacedFighterSetUpSteps) {
  int32_t judge = 0;
  int32_t refreshed = 0;
  FightFieldLinks().ShowJudgeWindow = [&] { ++judge; };
  // The player's refresh of the command bar selects the character first.
  PlayerLinks().SelectBattleMember = [&](int32_t kind, int32_t) { refreshed += kind == 1; };
  // The name is longer than a fighter can hold: "Greenhill Village" is exactly 17 bytes, so the
  // cut falls right after the second word. Other owners get an empty string.
  FightFieldLinks().VillageName = [](uint32_t owner) {
    return owner == kOther ? std::string("Greenhill Village Of The North") : std::string();
  };
  // The automatic-battle values start out nonzero, because a reset to 0 could not be seen
  // otherwise.
  player_.AutoPlayRunning = 1;
  player_.PetAutoTargetPos.fill(9);
  player_.AutoTargetPos = 4;
  player_.PetRoundTargets.fill(2);
  player_.Pets[5]->CharId = kPartner;
  player_.Pets[5]->LookReady = 1;
  // Entries hold pet slots: the 5 at index 3 refers to Pets[5], the partner. That index is what
  // its fighter later shows as FPetSlot, while kPet, missing from the line-up, gets 0.
  player_.BattleParty = {0, 0, 0, 5, 0};  // the partner at position 3

  fixtures::FightFieldBuilder b;
  b.BattleKind(13);  // a city-war battle
  TFightField& field = b.Open();
  // The local player joins mid-round: the condition window fades in once,
  // the command bar is refreshed, the automatic rotation starts over.
  uint8_t join = 5;
  field.AddFighterFromActor(player_, 3, join, Block(1), false, 0, 20);
  const uint8_t me = field.FighterAt(3, 20);
  ASSERT_EQ(me, 1);
  EXPECT_EQ(judge, 1);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(player_.AutoTargetPos, 0);
  EXPECT_EQ(player_.PetAutoTargetPos[9], 0);
  EXPECT_EQ(player_.PetRoundTargets[10], 0);
  // Set before the companions are placed, since they take the flag from their owner at placement.
  // The partner and the pet therefore show 1, and the unit owned by kOther shows 0.
  field.Fighter(me)->FInvolved = 1;

  // The nonzero entry value marks a join during a round, as for the player above, yet the window
  // and refresh counts must stay at 1 because this is not the player's own fighter.
  const uint8_t partner = Add(field, kPartner, 24, 3, 22, kMe, 5);
  const uint8_t pet = Add(field, kPet, 4, 3, 24, kMe);
  const uint8_t unit = Add(field, 7700, 7, 1, 20, kOther);
  const uint8_t substituted = Add(field, kShown, 3, 1, 22);
  const uint8_t pictured = Add(field, kPictured, 3, 1, 24);
  const uint8_t overridden = Add(field, kPictured, 3, 1, 26, 0, 0, 3333);
  EXPECT_EQ(judge, 1) << "only the local player's join fades the window in";
  EXPECT_EQ(refreshed, 1);

  struct Case {
    const char* what;
    uint8_t slot;
    uint32_t id;
    uint8_t involved, petSlot;
    uint16_t robot;
  };
  const Case cases[] = {
      {"the partner: owner's flag, line-up position", partner, kPartner, 1, 3, 0},
      {"a pet not in the line-up", pet, kPet, 1, 0, 0},
      {"a unit", unit, 7700, 0, 0, 0},
      {"an NPC under its substitute", substituted, kSubstitute, 0, 0, 0},
      {"the NPC record's battle picture", pictured, kPictured, 0, 0, 2222},
      {"the block's picture override wins", overridden, kPictured, 0, 0, 3333},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TFightHum& f = *field.Fighter(c.slot);
    EXPECT_EQ(f.CharId, c.id);
    EXPECT_EQ(f.FInvolved, c.involved);
    EXPECT_EQ(f.FPetSlot, c.petSlot);
    EXPECT_EQ(f.FRobotId, c.robot);
    EXPECT_EQ(f.FRoundReport, 1);
    EXPECT_EQ(f.BattleHeadOffset, 90);
    EXPECT_EQ(f.HeadOffset, 80);
  }
  EXPECT_EQ(field.Fighter(unit)->Name, "Greenhill Village");
  EXPECT_EQ(field.OwnPartnerPlaced, 1);
}

TEST_F(FieldStepsTest, PlacementsClearTheTimedBoxButNotTheJoinNoticeOfTheirFrame) {
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box(
      [&](const std::string& text, int32_t) { shown.push_back(text); });
  // Whether the timed box was hidden while the placements ran.
  const auto hides = [&box](const std::function<void()>& place) {
    bool hidden = false;
    box.OnHide = [&hidden] { hidden = true; };
    place();
    box.OnHide = nullptr;
    return hidden;
  };
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  EXPECT_TRUE(hides([&] { Add(field, 7001, 3, 1, 20); })) << "a stale message is cleared";
  uint8_t join = 5;
  // A nonzero join value for the local player brings up the "Wait next turn" notice, and from here
  // to the next Update placements must leave the box alone.
  field.AddFighterFromActor(player_, 3, join, Block(1), false, 0, 20);
  EXPECT_FALSE(hides([&] {
    Add(field, kPet, 4, 3, 22, kMe, 5);
    Add(field, 7002, 3, 1, 22);
  })) << "the join notice stays for the rest of the message";
  // Exactly one notice is expected: the pet also joins with entry 5, but adds no message of its
  // own.
  EXPECT_EQ(shown, std::vector<std::string>{"Wait next turn"});
  // The frame step ends the protection of the notice, so the next placement clears the box again.
  field.Update();
  EXPECT_TRUE(hides([&] { Add(field, 7003, 3, 1, 24); }));
}

TEST_F(FieldStepsTest, EquipmentWindowShowsThePlayerUnlessAutomaticBattleKeepsItsPet) {
  TFollowNpc& pet = GivePet(player_, 4, kPet, "Rex");
  // The window selects a pet by its ListOrder, not by its index in Pets: this one sits at index 4
  // but is chosen with MemberIndex 2. No pet has order 3, which gives the fallback case.
  pet.ListOrder = 2;
  TFq_EquipForm2 form;
  EquipForm = &form;
  struct Case {
    const char* what;
    uint8_t autoOn, autoEnabled, selected, shown;
  };
  const Case cases[] = {
      {"no automatic battle: the player", 0, 0, 2, 0},
      {"automatic battle keeps the selected pet", 1, 0, 2, 2},
      {"the second automatic flag too", 0, 1, 2, 2},
      {"an order without a pet falls back to the player", 1, 0, 3, 0},
  };
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  int32_t y = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player_.AutoPlayRunning = c.autoOn;
    player_.AutoPlayOptions[1] = c.autoEnabled;
    form.MemberIndex = c.selected;
    // Placing any fighter, even an unrelated NPC, is what makes the field reconsider the window's
    // selection.
    Add(field, 7001, 3, 1, y += 2);
    EXPECT_EQ(form.MemberIndex, c.shown);
  }
  // The form is a local of this test, so the global must not outlive it.
  EquipForm = nullptr;
}

TEST_F(FieldStepsTest, NameLineOffsetOnlyForRecordsOneToFiveThousand) {
  // 0, 5001 and 70000 lie outside the range of 1 to 5000, while 3 lies inside it and still gives 0
  // for want of pictures.
  for (uint32_t index : {0u, 5001u, 70000u, 3u})
    EXPECT_EQ(NpcNameLineOffset(index), 0) << index;  // 3: no figure pictures
  NpcTable = nullptr;
  EXPECT_EQ(NpcNameLineOffset(1), 0);
}

TEST_F(FieldStepsTest, BuildingNpcGivesItsElementSideAndName) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  field.CellAt(2, 30)->Kind = 1;
  // Elements are counted from 1, so with a count of 1 the one in use is Elements[1]. Its cell list
  // starts at 0.
  field.ElementCount = 1;
  field.Elements[1]->CellCount = 1;
  field.Elements[1]->Cells[0] = {2, 30};
  const uint8_t npc = Add(field, kTowerNpc, 3, 2, 30);
  EXPECT_EQ(field.Elements[1]->Side, field.Fighter(npc)->FSide);
  EXPECT_EQ(field.Elements[1]->NpcName, field.Fighter(npc)->Name);
  // Another NPC on the element, or a building NPC off it, leaves it alone.
  field.Elements[1]->Side = 9;
  // The side was set to 9, a value no placement here gives, so any write by these two would show.
  // The first has the right cell but the wrong kind, the second the right kind but a cell two rows
  // away.
  Add(field, kPictured, 3, 2, 30);
  Add(field, kTowerNpc, 3, 2, 32);
  EXPECT_EQ(field.Elements[1]->Side, 9);
}

TEST_F(FieldStepsTest, LineUpWindowIsAskedEveryFrame) {
  int32_t lineUps = 0;
  FightFieldLinks().ApplyLineUp = [&] { ++lineUps; };
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  // The window keeps its own once-per-battle flag; the field asks each frame.
  field.Update();
  field.Update();
  EXPECT_EQ(lineUps, 2);
}

TEST_F(FieldStepsTest, FighterStepResetsTheTargetMarkAndSkipsAJustEmptiedSlot) {
  struct Case {
    const char* what;
    int8_t countdown;
    uint8_t mark;
    uint8_t frameAfter;
  };
  const Case cases[] = {
      {"no command phase restarts the mark", -1, 0, 0},
      {"a new mark restarts it", 20, 3, 0},
      {"a running mark goes on", 20, 0, 5},
  };
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  TFightHum& f = *field.Fighter(Add(field, 7001, 3, 2, 20));
  // The frame is set back to 5 in each case, so 0 afterwards means a restart and 5 means the mark
  // ran on. FTargetMark is a one-time request: the step consumes it, which is why it reads 0 in
  // all three cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    field.CommandCountdown = c.countdown;
    f.FTargetMark = c.mark;
    f.FTargetMarkFrame = 5;
    field.StepFighter(f);
    EXPECT_EQ(f.FTargetMarkFrame, c.frameAfter);
    EXPECT_EQ(f.FTargetMark, 0);
  }

  std::vector<std::string> trace;
  // The field writes the names of its steps into this local list, in order. The pointer has to be
  // cleared before the list goes out of scope.
  field.FighterStepTrace = &trace;
  field.StepFighter(f);
  EXPECT_EQ(trace, (std::vector<std::string>{"Step", "StepAutoWalk", "UpdateHeadTextFlags",
                                             "StepAnimation", "StepNumbers"}));
  trace.clear();
  // Naming the fighter's own slot as just removed makes the step stop after StepAutoWalk. The step
  // then sets the value back to 0, so the next one runs in full.
  field.LastRemovedSlot = f.FSlot;
  field.StepFighter(f);
  EXPECT_EQ(trace, (std::vector<std::string>{"Step", "StepAutoWalk"}));
  EXPECT_EQ(field.LastRemovedSlot, 0);

  // A failing path step ends this fighter's step, and still clears the mark.
  trace.clear();
  // Index 1000 is far past the five points, which makes the path step fail. LastRemovedSlot is set
  // beforehand so that its return to 0 proves the clean-up ran despite the failure.
  f.PathCount = 5;
  f.PathIndex = 1000;
  field.LastRemovedSlot = f.FSlot;
  field.StepFighter(f);
  EXPECT_EQ(field.LastRemovedSlot, 0);
  field.FighterStepTrace = nullptr;
}

TEST_F(FieldStepsTest, AFighterThatLeavesInItsAnimationStepIsNotTouchedAgain) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  const uint8_t slot = Add(field, 7001, 3, 2, 20);
  TFightHum& f = *field.Fighter(slot);
  f.SetAnimState(7);
  // Time is moved past the end of the escape animation, so the next animation step finishes it and
  // removes the fighter.
  clock_.Advance(1300);
  std::vector<std::string> trace;
  field.FighterStepTrace = &trace;
  field.StepFighter(f);  // the escape ends: the fighter is freed
  field.FighterStepTrace = nullptr;
  EXPECT_EQ(trace, (std::vector<std::string>{"Step", "StepAutoWalk", "UpdateHeadTextFlags",
                                             "StepAnimation"}));
  // f refers to a freed fighter by now, so the slot is asked again. The absence of StepNumbers in
  // the trace shows the step itself stopped using it too.
  EXPECT_EQ(field.Fighter(slot)->CharId, 0u) << "a fresh fighter holds the slot";
  EXPECT_EQ(field.LastRemovedSlot, slot);
}

TEST_F(FieldStepsTest, TheNumberPassAdvancesTheHitNumbersOfShownFighters) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  TFightHum& shown = *field.Fighter(Add(field, 7001, 3, 2, 20));
  TFightHum& hidden = *field.Fighter(Add(field, 7002, 3, 4, 20));
  hidden.FShown = 0;
  for (TFightHum* f : {&shown, &hidden}) {
    // Both fighters get the same pending number, which leaves FShown as the sole difference
    // between a counter of 4 and one of 0.
    f->FHitHpNumbers[1] = 30;
    f->FNumberDone[1] = 1;
  }
  field.DrawFighterNumbers();
  EXPECT_EQ(shown.FHpNumberProgress[1].Counter, 4);
  EXPECT_EQ(hidden.FHpNumberProgress[1].Counter, 0);
}

TEST_F(FieldStepsTest, PendingSnapPlacesTheFighterOnItsCellAtStepSix) {
  struct Case {
    const char* what;
    uint8_t toX, toY;
    int32_t motionStep;
    bool snaps;
  };
  const Case cases[] = {
      {"the fighter on the cell at step 6", 2, 20, 6, true},
      {"an earlier step waits", 2, 20, 5, false},
      {"another fighter's cell", 2, 22, 6, false},
      {"a cell off the grid", 255, 255, 6, false},
      {"no pending cell", 0, 0, 6, false},
  };
  // A new field is opened per case, since a snap moves the fighter and clears the pending cell,
  // and either would carry over into the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    const uint8_t slot = Add(field, 7001, 3, 2, 20);
    Add(field, 7002, 3, 2, 22);
    TFightHum& f = *field.Fighter(slot);
    f.ScreenX += 40;  // drawn away from its cell
    f.Channel(0).Motion.FStep = c.motionStep;
    // The last two bytes are the column and row of the cell; a row of 0 means nothing is pending.
    field.PendingSnapCell = {1, 1, c.toX, c.toY};
    field.Update();
    const TFightCell& cell = *field.CellAt(2, 20);
    EXPECT_EQ(f.ScreenX == cell.ScreenX, c.snaps);
    // A snap clears the row, and a refused one keeps it: (2, 20) at step 5 still holds 20 and can
    // snap later. The toY test covers the case that began with a row of 0.
    EXPECT_EQ(field.PendingSnapCell[3] == 0, c.snaps || c.toY == 0);
    if (c.snaps) {
      EXPECT_EQ(f.Channel(0).Motion.FBaseX, cell.ScreenX);
      EXPECT_EQ(f.DestX, cell.ScreenX);
    }
    CloseFightField();
  }
}

TEST_F(FieldStepsTest, PendingSnapReanchorsThePlayingMotionAtTheNewCell) {
  fixtures::TableFileWriter skills(tables::kSkillLayout);
  skills.Add().U16(tables::skill_field::Id, 10001).U16(tables::skill_field::Motion2, 300);
  tables::ListNoticeSink notices;
  TFSkill skillTable;
  skillTable.LoadFromBytes(skills.Write(), {}, notices);
  SkillTable = &skillTable;
  Pv_TMotionInfo_RunTime record;
  // Points, tracks and lights are counted from 1, so entry 0 is a blank. With a light count of 4,
  // just the last light has nonzero values, which lets the test find it as EffectLight(4).
  record.StepPoints[0] = {{}, {10, 5}, {20, 7}};
  record.TrackPoints = {{}, {3, 4}};
  record.LightCount = 4;
  record.LightHoldFrame = record.LightFirstFrame = record.LightLastFrame = {0, 0, 0, 0, 1};
  record.LightPlayMode = record.LightPathMode = record.LightIntensity = {0, 0, 0, 0, 1};
  record.LightTrigger = record.LightFrameTime = {0, 0, 0, 0, 1};
  record.LightSpeed = {0, 0, 0, 0, 1};
  Pv_TMotionSkill motions;
  ASSERT_TRUE(motions.AddMotion(300, record));
  MotionSkill = &motions;

  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  const uint8_t slot = Add(field, 7001, 3, 2, 20);
  TFightHum& f = *field.Fighter(slot);
  field.Attacks[slot]->StartAction(1, slot);
  Pv_TBattleMotion& motion = f.Channel(0).Motion;
  motion.FStep = 6;
  motion.FFacing = 0;
  // Five points are claimed but the record has two. The -1 put in point 3 shows that entries
  // beyond the record are left as they were.
  motion.FPointCount = 5;  // more than the record has: the rest stays
  motion.FPoints[3] = {-1, -1};
  motion.FTrackCount = 1;
  field.PendingSnapCell = {1, 1, 2, 20};
  field.SnapPendingFighter(slot);

  const TFightCell& c = *field.CellAt(2, 20);
  // Offsets are mirrored horizontally for this facing: x is subtracted and y added, so the
  // record's (10, 5) ends up 10 left of and 5 below the cell's screen position.
  EXPECT_EQ(motion.FPoints[1].X, c.ScreenX - 10);
  EXPECT_EQ(motion.FPoints[1].Y, c.ScreenY + 5);
  EXPECT_EQ(motion.FPoints[2].X, c.ScreenX - 20);
  EXPECT_EQ(motion.FPoints[3].X, -1);
  EXPECT_EQ(motion.FTrack[1].X, c.ScreenX - 3);
  EXPECT_EQ(motion.FTrack[1].Y, c.ScreenY + 4);
  EXPECT_EQ(f.Channel(0).EffectLight(4).FX, c.ScreenX) << "the light of step 4";
  EXPECT_EQ(field.PendingSnapCell, (std::array<uint8_t, 4>{}));
  // Both tables are locals of this test, so the globals are cleared before they are destroyed.
  MotionSkill = nullptr;
  SkillTable = nullptr;
}

TEST_F(FieldStepsTest, IdleFightersSnapToTheGroundView) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  NewBattleGround(nullptr)->FCameraX = 1000;
  BattleGround->FCameraY = 500;
  const uint8_t idle = Add(field, 7001, 3, 2, 20);
  const uint8_t acting = Add(field, 7002, 3, 2, 22);
  const uint8_t hit = Add(field, 7003, 3, 3, 20);
  const uint8_t neutral = Add(field, 7004, 3, 3, 22);
  // Three fighters each have one reason not to be moved: acting, a pending hit, or side 3. The
  // position of -7 set below tells an untouched fighter from a snapped one.
  field.Fighter(acting)->FActing = 1;
  field.Fighter(hit)->FHitPending = 1;
  field.Fighter(neutral)->FSide = 3;
  for (uint8_t s : {idle, acting, hit, neutral})
    field.Fighter(s)->ScreenX = field.Fighter(s)->ScreenY = -7;

  // A frame without a ground-mode action leaves everybody where they are.
  field.Update();
  EXPECT_EQ(field.Fighter(idle)->ScreenX, -7);

  field.SnapIdleFighters();
  const TFightCell& cell = *field.CellAt(2, 20);
  // In the ground view a fighter is drawn at its cell plus the fixed start offset, less the camera
  // position: 1000 across and 500 down here.
  EXPECT_EQ(field.Fighter(idle)->ScreenX, cell.ScreenX + Pv_TBattleGround::kStartX - 1000);
  EXPECT_EQ(field.Fighter(idle)->ScreenY, cell.ScreenY + Pv_TBattleGround::kStartY - 500);
  for (uint8_t s : {acting, hit, neutral})
    EXPECT_EQ(field.Fighter(s)->ScreenX, -7) << int(s);
}

// The field's fighter step walks a path to its end; a round that starts
// during a walk puts the walker on its cell and ends the walk there.
TEST_F(FieldStepsTest, TheFighterStepWalksThePathAndARoundStartEndsAWalk) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  TFightHum& f = *field.Fighter(Add(field, 7001, 3, 20, 20));
  // The path (last point first): (20, 20), (20, 19), (20, 18).
  const auto walk = [&f] {
    // The path is walked from the highest index down to 1, so the starting cell goes in FPath[3]
    // and the goal in FPath[1]; index 0 is not used. Count and length must both match the three
    // points.
    f.FPath[3] = {20, 20};
    f.FPath[2] = {20, 19};
    f.FPath[1] = {20, 18};
    f.FPathCount = f.FPathLength = 3;
    f.FStepsWalked = 0;
    f.FWalking = 1;
  };
  walk();
  // The limit of 20 frames keeps a walk that never ends from hanging the test; the check after the
  // loop then fails instead.
  for (int frame = 0; frame < 20 && f.FWalking; ++frame)
    field.StepFighter(f);
  EXPECT_EQ(f.FWalking, 0);
  EXPECT_EQ(f.ScreenY, field.CellAt(20, 18)->ScreenY);

  walk();
  field.StepFighter(f);
  ASSERT_EQ(f.FWalking, 1);
  // The fighter's own cell is moved to the goal while it is still drawn on the way there, so the
  // reset has a gap to close.
  f.FCellY = 18;
  field.ResetFightersForRound();
  EXPECT_EQ(f.FWalking, 0);
  EXPECT_EQ(f.FPathLength, 0);
  EXPECT_EQ(f.ScreenY, field.CellAt(20, 18)->ScreenY);
  // One more step after the reset catches leftover path data that would pull the fighter off its
  // cell again.
  field.StepFighter(f);
  EXPECT_EQ(f.ScreenY, field.CellAt(20, 18)->ScreenY) << "the walk does not go on";
}

}  // namespace field_steps_test
