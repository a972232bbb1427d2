/*
 * Drives the battle's mouse and command handling against a small field and checks the bytes that
 * would go to the server, the messages shown and the state left on the fighters. A test places its
 * fighters, sets a skill, item or mode, then clicks or calls DoPlayerAction or RequestMove
 * directly. The expected bodies start with 50 and the kind of request: 1 for an attack or skill, 2
 * for an item, 3 for a move, 4 for leaving. The field, the sent bodies and the shown messages last
 * for a whole test, so tests that loop over cases close or clear what they use between rounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "battle/field/field_parts.h"
#include "data/building_layout.h"
#include "data/building_table.h"
#include "fixtures/sound_writers.h"
#include "graphics/mouse_info.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/battle/command_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class BattleCommand : public CommandTest {
 protected:
  // The sound player goes first, while the device it plays on is still set. The building table and
  // the whisper link may point at locals of a test that has ended, so they are cleared before the
  // base class tears down the rest.
  void TearDown() override {
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    BuildingTable = nullptr;
    PlayerTypeLinks() = {};
    CommandTest::TearDown();
  }
  // The sound player on a null device, with the confirmation sound installed.
  void StartSound() {
    // The device, the link that reports effects as switched on and the player are set up in that
    // order, since creating the player is what sets SoundReady.
    SoundDevice = &audio_;
    SoundLinks().SettingsEffectsOn = [] { return true; };
    CreateSoundPlayer();
    ASSERT_EQ(SoundReady, 1);
    const auto samples = fixtures::SineSamples(22'050, 1, 300, 22'050, 8000);
    // The wave is written under the test's directory, and Playing() later reports it by its full
    // path, with ExeDir in front.
    Write("sound/wav0151.wav", fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
  }
  // The files the effect streams play now.
  Strings Playing() {
    Strings files;
    for (int i = kFirstEffectStream; i <= kLastEffectStream; ++i) {
      // A stream slot may be empty, so the pointer is tested before it is asked whether it plays.
      auto& s = SoundPlayer->Streams[size_t(i)];
      if (s && s->Playing()) files.push_back(s->FileName());
    }
    return files;
  }
  // An own pet of the player, commanded.
  TFightHum& CommandedPet() {
    TFightField& f = b_.Open();
    // The pet stands on the home cell in slot 2. Slot 1, where Player() puts the player's own
    // fighter in other tests, stays free.
    TFightHum& pet = b_.Place({.Slot = 2,
                               .Id = 3100,
                               .Kind = 4,
                               .Side = 1,
                               .X = kHome.X,
                               .Y = kHome.Y,
                               .Owner = kPlayerId});
    pet.FSkillId = 0;
    // Actions are taken for the fighter in the commanded slot, so this line makes the pet the one
    // that acts.
    f.CommandedSlot = 2;
    return pet;
  }
  // A standing building element on a cell.
  void Building(TBattleCell at, uint8_t side, uint16_t buildingId = 0) {
    // The field must be open already, so Player() or CommandedPet() has to be called first.
    TFightField& f = *FightField();
    auto e = std::make_unique<TFieldElement>();
    e->BuildingId = buildingId;
    e->Shown = 1;
    e->Side = side;
    e->CellCount = 1;
    e->Cells[0] = {int16_t(at.X), int16_t(at.Y)};
    // Elements count from 1. A second call replaces the first building, so a field has at most one
    // made this way.
    f.Elements[1] = std::move(e);
    f.ElementCount = 1;
    // Marks the map from cells to elements as not built, so that the field makes it again with the
    // new building in it.
    f.ElementMapBuilt = 0;
    f.CellAt(at.X, at.Y)->Kind = 1;
  }

  platform::NullAudioDevice audio_;
};

TEST_F(BattleCommand, AnEmptyCellStartsTheMovePickAndTheNextClickMoves) {
  // Without the sound player the confirmation sound expected after the move could not be seen in
  // Playing().
  StartSound();
  TFightHum& me = Player();
  MouseOn(Away(2));
  manage_.MouseDown();
  EXPECT_EQ(manage_.MoveRangeActive, 1);
  // The first click only opens the pick: the range is shown, the fighter is marked and the cursor
  // changes, but no request leaves yet.
  EXPECT_EQ(me.FMoveForAction, 1);
  EXPECT_TRUE(manage_.IsMoveChoicePending());
  EXPECT_EQ(mouse_.NormalKind, 7);
  EXPECT_EQ(Sent(), Strings{});

  const TBattleCell dest = Away(3);
  TFightField& f = *FightField();
  me.FMoveMap[BattleCellIndex(dest.X, dest.Y)] = 2;  // the reach of the pick
  f.CellAt(dest.X, dest.Y)->Kind = 1;
  f.CellAt(kHome.X, kHome.Y)->Kind = 1;
  // Each frame the move preview keeps the reachable cell under the mouse.
  MouseOn(kHome);
  // The preview has to run between moving the mouse and clicking, as it does in a frame, because
  // the click takes the cell the preview has kept.
  f.UpdateMovePreview(kHome);
  manage_.MouseDown();
  EXPECT_EQ(Sent(), Strings{}) << "the own cell is no destination";

  MouseOn(dest);
  f.UpdateMovePreview(dest);
  manage_.MouseDown();
  EXPECT_EQ(Sent(), Strings{nettest::B({50, 3, 10, 40, dest.X, dest.Y})});
  EXPECT_EQ(Playing(), Strings{ExeDir + "sound\\wav0151.wav"});
  // These two marks stay on the fighter after the request and go with the rule tested below, that
  // further clicks in the round send no second move.
  EXPECT_EQ(me.FHasMoved, 1);
  EXPECT_EQ(me.FMovePending, 1);
  EXPECT_FALSE(manage_.IsMoveChoicePending());
  EXPECT_EQ(manage_.MoveRangeActive, 0) << "the pick ends with its move";
  EXPECT_EQ(mouse_.NormalKind, 0);
  EXPECT_EQ(FightField()->CommandedSlot, 1) << "after a move the fighter may still act";

  for (int frame = 0; frame < 100; ++frame)
    manage_.MouseDown();
  EXPECT_EQ(Sent().size(), 1u) << "one move per fighter and round";
}

TEST_F(BattleCommand, AnEnemyOutOfRangeIsApproachedWhenACellBringsItIntoRange) {
  TFightHum& me = Player();
  TFightHum& e = Enemy(2, Away(3));
  // The field's path search picks the cell beside the enemy.
  const TBattleCell step = FightField()->FindMoveTowardCell(1, {e.FCellX, e.FCellY}, true);
  // Skill 0 is the plain attack, which needs a neighbouring cell; from three steps away the
  // fighter must walk first. The expected body uses the cell found by the same search, so the test
  // does not depend on which neighbour that is.
  ASSERT_EQ(BattleCellDistance(step.X, step.Y, e.FCellX, e.FCellY), 1);
  MouseOn({e.FCellX, e.FCellY});
  EXPECT_TRUE(manage_.DoPlayerAction(e.FCellX, e.FCellY));
  EXPECT_EQ(Sent(), Strings{nettest::B({50, 3, 10, 40, step.X, step.Y})});
  EXPECT_EQ(me.FSkillId, 0);
  // The request carries the cell to walk to, while SendTargetCell keeps the enemy's cell. The two
  // must not be mixed up.
  EXPECT_EQ(FightField()->SendTargetCell, (std::array<uint8_t, 2>{e.FCellX, e.FCellY}))
      << "the enemy stays the target";
}

TEST_F(BattleCommand, AnEnemyOutOfRangeFromEveryCellStartsTheMovePick) {
  TFightHum& me = Player();
  TFightHum& e = Enemy(2, Away(30));
  MouseOn({e.FCellX, e.FCellY});
  // True means that the click was dealt with, not that something was sent: at 30 steps no
  // reachable cell brings the enemy into range, so the player is left to pick a move.
  EXPECT_TRUE(manage_.DoPlayerAction(e.FCellX, e.FCellY));
  EXPECT_EQ(Sent(), Strings{});
  EXPECT_EQ(me.FSkillId, 0);
  EXPECT_EQ(manage_.MoveRangeActive, 1);
}

TEST_F(BattleCommand, TheRangelessSkillsSkipTheSafeAreaAndRangeTests) {
  for (const uint16_t skill : {uint16_t(60021), kFoeSkill}) {
    SCOPED_TRACE(skill);
    TFightHum& me = Player();
    TFightHum& e = Enemy(2, Away(5));
    // The trap lies on the enemy's own cell, which makes it a safe area for the target. Only skill
    // 60021 may still be used on it.
    ListTraps({{e.FCellX, e.FCellY, 1}});
    me.FSkillId = skill;
    const bool sent = manage_.DoPlayerAction(e.FCellX, e.FCellY);
    if (skill == 60021) {
      EXPECT_TRUE(sent);
      // The skill number goes out low byte first: 60021 is 0xEA75, sent as 0x75, 0xEA.
      EXPECT_EQ(Sent(),
                Strings{nettest::B({50, 1, 10, 40, e.FCellX, e.FCellY, 0x75, 0xEA, 0, 0, 0})});
      EXPECT_EQ(FightField()->SendTargetCell, (std::array<uint8_t, 2>{e.FCellX, e.FCellY}))
          << "50/1 leaves the target cell set";
    } else {
      EXPECT_FALSE(sent);
      EXPECT_EQ(shown_, Strings{"Cant attack in safe area 2000"});
      EXPECT_EQ(Sent(), Strings{});
    }
    // Both rounds share one fixture, so the sent bodies, the field and the trap table are put back
    // by hand. shown_ needs no clearing, as only the last round shows a message.
    net_->ClearSent();
    CloseFightField();
    FightEnterTable = nullptr;
  }
}

TEST_F(BattleCommand, AnItemRequestClearsTheTargetCell) {
  TFightHum& me = Player();
  TFightHum& ally =
      b_.Place({.Slot = 3, .Id = 3300, .Kind = 2, .Side = 1, .X = Away(4).X, .Y = Away(4).Y});
  me.FItemId = kItem;
  me.FItemSlot = 12;
  EXPECT_TRUE(manage_.DoPlayerAction(ally.FCellX, ally.FCellY));
  // The item number is low byte first, 0x4E22 as 0x22, 0x4E, and the last byte is the item's slot,
  // 12.
  EXPECT_EQ(Sent(),
            Strings{nettest::B({50, 2, 10, 40, ally.FCellX, ally.FCellY, 0x22, 0x4E, 0, 0, 12})});
  // Unlike an attack or skill request, an item request leaves no target cell behind. It also uses
  // up the chosen item and marks the fighter as commanded.
  EXPECT_EQ(FightField()->SendTargetCell, (std::array<uint8_t, 2>{0, 0}));
  EXPECT_EQ(me.FItemId, 0);
  EXPECT_EQ(me.FCommandIssued, 1);
}

TEST_F(BattleCommand, AnItemOnAnOwnBuildingWithAFoesOnlySkillIsRefused) {
  TFightHum& pet = CommandedPet();
  // Side 1 is the pet's own side, so a skill meant for foes cannot be used on this building.
  Building(Away(2), 1);
  pet.FItemId = kItem;
  EXPECT_FALSE(manage_.DoPlayerAction(Away(2).X, Away(2).Y));
  EXPECT_EQ(shown_, Strings{"Can't attack this 1200"});
  EXPECT_EQ(pet.FSkillId, 0) << "the chosen skill from before the item is back";
  EXPECT_EQ(Sent(), Strings{});
}

TEST_F(BattleCommand, APetThePlayerDoesNotOwnCannotUseASkillHere) {
  TFightHum& pet = CommandedPet();
  pet.FSkillId = kFoeSkill;
  TFightHum& e = Enemy(3, Away(2));
  EXPECT_FALSE(manage_.DoPlayerAction(e.FCellX, e.FCellY));
  // The refusal is silent: the click gives neither a message nor a request.
  EXPECT_EQ(shown_, Strings{});
  EXPECT_EQ(Sent(), Strings{});
}

TEST_F(BattleCommand, ASpectatorCommandsOnlyOnceTheFieldAllowsIt) {
  TFightHum& me = Player();
  TFightHum& e = Enemy(2, Away(2));
  manage_.FSpectating = 1;
  me.FSkillId = kFoeSkill;
  EXPECT_FALSE(manage_.DoPlayerAction(e.FCellX, e.FCellY));
  EXPECT_EQ(Sent(), Strings{});
  // Nothing else changes between the two calls, so the refusal has left the fighter free to act as
  // soon as the flag is set.
  FightField()->SpectatorMayCommand = 1;
  EXPECT_TRUE(manage_.DoPlayerAction(e.FCellX, e.FCellY));
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(BattleCommand, BadCellsAndRepeatedFramesSendNothingMore) {
  TFightHum& me = Player();
  TFightHum& e = Enemy(2, Away(2));
  me.FSkillId = kFoeSkill;
  // Cells run from 0 to 50 across and 0 to 100 down, so 51, -1 and 101 are the first values
  // outside.
  EXPECT_FALSE(manage_.DoPlayerAction(51, 10));
  EXPECT_FALSE(manage_.DoPlayerAction(-1, 10));
  EXPECT_FALSE(manage_.RequestMove(true, 10, 101));
  EXPECT_EQ(Sent(), Strings{});
  for (int frame = 0; frame < 100; ++frame) {
    // The commanded slot and the skill are set again every frame, so the repeats are not held back
    // merely for want of a fighter or a skill.
    FightField()->CommandedSlot = 1;
    me.FSkillId = kFoeSkill;
    manage_.DoPlayerAction(e.FCellX, e.FCellY);
  }
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(BattleCommand, AMoveIntoOrBesideASafeAreaIsRefused) {
  struct Case {
    const char* Name;
    uint8_t Side;
    bool StandOnTrap;
    Strings Shown;
    size_t Sent;
  };
  const TBattleCell dest = Away(2);
  for (const Case& c : {Case{"side 1 is told", 1, false, {"Cant enter safe area 2000"}, 0},
                        Case{"side 2 is refused silently", 2, false, {}, 0},
                        Case{"from a safe area any move goes", 1, true, {}, 1}}) {
    SCOPED_TRACE(c.Name);
    TFightHum& me = Player();
    me.FSide = c.Side;
    std::vector<TEnterPoint> cells = {{uint8_t(dest.X), uint8_t(dest.Y), 1}};
    // In the third case both the home cell and the destination are listed. Standing in a safe area
    // lifts the ban, so that move is sent.
    if (c.StandOnTrap) cells.push_back({uint8_t(kHome.X), uint8_t(kHome.Y), 1});
    ListTraps(cells);
    // Marks the destination as reachable, so a refusal can only come from the safe area.
    me.FMoveMap[BattleCellIndex(dest.X, dest.Y)] = 2;
    EXPECT_EQ(manage_.RequestMove(true, dest.X, dest.Y), c.Sent == 1);
    EXPECT_EQ(shown_, c.Shown);
    EXPECT_EQ(Sent().size(), c.Sent);
    shown_.clear();
    net_->ClearSent();
    CloseFightField();
    FightEnterTable = nullptr;
  }
}

TEST_F(BattleCommand, TheMouseDownModes) {
  TFightHum& me = Player();
  TFightHum& e = Enemy(2, Away(2));
  me.FSkillId = kFoeSkill;
  // This cell is empty, so in the ordinary mode a click here would start the move pick.
  MouseOn(Away(6));

  player_.AutoPlayRunning = 1;
  player_.AutoPlayOptions[1] = 1;
  manage_.SetSelectedFighter(2);
  // A selection is made first so that the test can see the click clear it before the automatic
  // battle stops the rest.
  manage_.MouseDown();
  EXPECT_EQ(manage_.FSelectedActive, 0) << "the selection is cleared first";
  EXPECT_EQ(manage_.MoveRangeActive, 0) << "an automatic battle takes no clicks";
  player_.AutoPlayRunning = 0;

  // While a move target is being picked, a click keeps the move cursor and sends nothing, even
  // with a skill chosen.
  manage_.FPickingMoveTarget = 1;
  manage_.MouseDown();
  EXPECT_EQ(mouse_.NormalKind, 7);
  EXPECT_EQ(Sent(), Strings{});
  manage_.EndMovePick();
  EXPECT_EQ(manage_.FPickingMoveTarget, 0);

  // The fixed view acts on the hovered fighter wherever the mouse is.
  FightField()->FixedView = 1;
  manage_.SetHoverFighter(2);
  // The mouse is still over the empty cell, so the target can only come from the hovered slot 2.
  manage_.MouseDown();
  EXPECT_EQ(manage_.FSelectedSlot, 2);
  EXPECT_EQ(Sent().size(), 1u);
  // Compares the first six bytes only, which end with the target's cell; the skill bytes after
  // them are left out.
  EXPECT_EQ(Sent()[0].substr(0, 6), nettest::B({50, 1, 10, 40, e.FCellX, e.FCellY}));
}

TEST_F(BattleCommand, AJointSkillCountsItsPartnerAsCommanded) {
  Player();
  TFightField& f = *FightField();
  // This one has the same id as the partner but belongs to another player, so the search has to
  // compare the owner as well as the id.
  TFightHum& other = b_.Place(
      {.Slot = 4, .Id = 12061, .Kind = 4, .Side = 1, .X = 30, .Y = 30, .Owner = kPlayerId + 1});
  TFightHum& partner = b_.Place(
      {.Slot = 5, .Id = 12061, .Kind = 24, .Side = 1, .X = 30, .Y = 40, .Owner = kPlayerId});
  manage_.MarkJointSkillPartner(int32_t(kPlayerId), kFoeSkill);
  EXPECT_EQ(partner.FCommandIssued, 0) << "not a joint skill";
  // The owner is the same as in the call before and only the skill differs, so it is the skill
  // that decides whether a partner is marked.
  manage_.MarkJointSkillPartner(int32_t(kPlayerId), 11300);
  EXPECT_EQ(partner.FCommandIssued, 1);
  EXPECT_EQ(other.FCommandIssued, 0) << "another owner's";
  (void)f;
}

TEST_F(BattleCommand, TheLeaveRequestAndTheEndsOfThePicks) {
  Player();
  // The timed-effect bar's family composes 50/4 in the program.
  net_->Connect.Builders.on(
      50, 4,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // The body has no fields, so the request is the two bytes 50 and 4 and nothing more.
        net::Body body(50, 4);
        out.add(body);
      },
      "test");
  manage_.RequestLeaveBattle();
  EXPECT_EQ(Sent(), Strings{nettest::B({50, 4})});
  manage_.FPickingTownTarget = 1;
  manage_.EndTownTargetPick();
  EXPECT_EQ(manage_.FPickingTownTarget, 0);
  MouseOn(Away(2));
  EXPECT_FALSE(manage_.IsTargetUnderMouse()) << "nothing there";
}

TEST_F(BattleCommand, ASpectatorsClickFindsTheGateOfBuilding122) {
  fixtures::TableFileWriter w(tables::kBuildingLayout, tables::TableKeys{});
  // The table holds a single record, for building 122, made in memory and loaded from bytes.
  // Building 120 is therefore not in it.
  w.Add().U16(tables::building_field::Id, 122);
  tables::ListNoticeSink notices;
  TFBuilding buildings;
  buildings.LoadFromBytes(w.Write(), tables::TableKeys{}, notices);
  BuildingTable = &buildings;
  struct Case {
    const char* Name;
    uint16_t Building;
    bool Fighter;
    bool Result;
  };
  for (const Case& c :
       {Case{"the gate alone", 122, false, true},
        Case{"a fighter on the gate: its retreat button", 122, true, false},
        Case{"another building", 120, false, false}, Case{"an empty cell", 0, false, false}}) {
    SCOPED_TRACE(c.Name);
    Player();
    // Player() has opened a new field for this round, which Building() and Enemy() need; 0 in the
    // table of cases stands for no building.
    if (c.Building != 0) Building(Away(2), 1, c.Building);
    if (c.Fighter) Enemy(2, Away(2));
    MouseOn(Away(2));
    EXPECT_EQ(manage_.IsTargetUnderMouse(), c.Result);
    CloseFightField();
  }
}

TEST_F(BattleCommand, ADoubleClickOnAnotherPlayerWhispersToIt) {
  std::vector<uint32_t> whispered;
  PlayerTypeLinks().SetWhisperTarget = [&whispered](uint32_t id) { whispered.push_back(id); };
  Player();
  TFightHum& other = Enemy(2, Away(2), 2);
  Enemy(3, Away(4));
  MouseOn(Away(4));
  // Slot 3 is no player, so a double click on it whispers to nobody; the list checked below holds
  // the other fighter alone.
  manage_.DblClick();
  MouseOn(Away(2));
  manage_.DblClick();
  EXPECT_EQ(whispered, std::vector<uint32_t>{other.CharId}) << "only a player";
  manage_.SetSelectedFighter(3);
  manage_.SetHoverFighter(2);
  // Slot 3 was selected and slot 2 hovered. The double click moves the selection to 2 and whispers
  // a second time, which makes two in all.
  manage_.DblClick();
  EXPECT_EQ(manage_.FSelectedSlot, 2) << "the hovered fighter is selected";
  EXPECT_EQ(whispered.size(), 2u);
}

}  // namespace
