/*
 * Clicks targets for a commanded fighter and checks the texts shown, the packets sent and the
 * state left behind. A test opens a field through the shared fixture, sets a skill or item choice
 * on the fighter, and calls Click or one of the field's own methods. A command that passes its
 * checks is sent once, marks the fighter as done and clears the choice; a refused one shows its
 * text or ends silently. The last tests cover the skill choice with its cursor, the searches for a
 * target fighter, and the skills of the hot-key bar.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/form_rules.h"
#include "graphics/mouse_info.h"
#include "tests/battle/command_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class CommandCheck : public CommandTest {};

// What a click on the target makes of the commanded fighter's choice.
struct CheckCase {
  // Goes into the trace, so a failure in the shared loop tells which case it belongs to.
  const char* Name;
  // Sets the choice and the state on the field; answers the clicked fighter.
  std::function<TFightHum&(CommandCheck&, TFightField&, TFightHum& me)> Setup;
  // Each entry is the text followed by its duration, as in "Low SP 1200".
  Strings Shown;
  Strings Sent;
};

TEST_F(CommandCheck, EachRuleRefusesWithItsTextOrTheCommandIsSent) {
  const TBattleCell near = Away(2);
  const std::vector<CheckCase> cases = {
      {"a skill in reach is sent with the target cell",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // In the packet, 50 is followed by 1 for a skill, the fighter's own cell 10, 40, the
         // target cell and the skill id with its low byte first: 0xFB, 0x2A is 0x2AFB, or 11003.
         me.FSkillId = kFoeSkill;
         return t.Enemy(2, Away(2));
       },
       {},
       {nettest::B({50, 1, 10, 40, near.X, near.Y, 0xFB, 0x2A, 0, 0, 0})}},
      {"an item is sent with the target cell and its bag slot",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // The second byte is now 2 for an item, the id bytes 0x22, 0x4E give 0x4E22, or 20002,
         // and the last byte carries the bag slot 7. For a skill that byte is 0.
         me.FItemId = kItem;
         me.FItemSlot = 7;
         return t.b_.Place(
             {.Slot = 3, .Id = 3100, .Kind = 2, .Side = 1, .X = Away(2).X, .Y = Away(2).Y});
       },
       {},
       {nettest::B({50, 2, 10, 40, near.X, near.Y, 0x22, 0x4E, 0, 0, 7})}},
      {"the command was already given",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // The choice and the target are those of the first case, which is sent. The mark alone
         // stops this one, and without a text.
         me.FSkillId = kFoeSkill;
         me.FCommandIssued = 1;
         return t.Enemy(2, Away(2));
       },
       {},
       {}},
      {"the commanded fighter walks",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         me.FSkillId = kFoeSkill;
         me.FWalking = 1;
         return t.Enemy(2, Away(2));
       },
       {},
       {}},
      {"standing in a safe area",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // The fighter's own cell is listed here and the target's cell in the next case. The two
         // are told apart by their texts.
         me.FSkillId = kFoeSkill;
         t.ListTraps({{uint8_t(kHome.X), uint8_t(kHome.Y), 1}});
         return t.Enemy(2, Away(2));
       },
       {"Can't atk, safe area 2000"},
       {}},
      {"aiming into a safe area",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         me.FSkillId = kFoeSkill;
         t.ListTraps({{uint8_t(Away(2).X), uint8_t(Away(2).Y), 1}});
         return t.Enemy(2, Away(2));
       },
       {"Cant attack in safe area 2000"},
       {}},
      {"a fighter that joined this round",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // The mark sits on the target, not on the commanded fighter.
         me.FSkillId = kFoeSkill;
         TFightHum& e = t.Enemy(2, Away(2));
         e.FJoinPending = 1;
         return e;
       },
       {"Player unavailable yet 2000"},
       {}},
      {"energy below the requirement",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // Energy is read from the player, not from the fighter, so the loop below has to put
         // attribute 66 back to 50 by hand.
         me.FSkillId = kFoeSkill;
         t.player_.StoreAttribute(66, 9);
         return t.Enemy(2, Away(2));
       },
       {"Low energy 1200"},
       {}},
      {"SP below the cost",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // 19 must stay below the skill's cost. Attribute 26 is on the player too and goes back to
         // 100 after the case.
         me.FSkillId = kFoeSkill;
         t.player_.StoreAttribute(26, 19);
         return t.Enemy(2, Away(2));
       },
       {"Low SP 1200"},
       {}},
      {"a revive on a living fighter",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         me.FSkillId = kRevive;
         return t.PetAway(kPlayerId);
       },
       {"Can't use this 1200"},
       {}},
      {"a revive by a soldier on a fighter at its resurrect limit",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // The limit alone is not the whole case: the fighter's kind and the battle kind are set
         // as well. PetAway(0, 0) gives a fighter without an owner and with 0 HP, so the
         // living-target refusal above does not apply.
         me.Kind = 7;
         me.FSkillId = kRevive;
         t.b_.BattleKind(3);
         TFightHum& fallen = t.PetAway(0, 0);
         fallen.FResurrectLimit = 1;
         return fallen;
       },
       {"Can't use in trap area 1200"},
       {}},
      {"a revive on a broken floor",
       [](CommandCheck& t, TFightField& f, TFightHum& me) -> TFightHum& {
         // TrapMap is a flat array, so the target's cell has to go through BattleCellIndex.
         me.FSkillId = kRevive;
         f.TrapMap[BattleCellIndex(Away(2).X, Away(2).Y)] = 1;
         return t.PetAway(0, 0);
       },
       {"Can't revivre in trap 1200"},
       {}},
      {"a second clone",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // The existing clone is a fighter of kind 32 that carries the player's own id. The click
         // goes to the fighter itself, since this skill is aimed at its user.
         me.FSkillId = 21018;
         t.b_.Place({.Slot = 4, .Id = kPlayerId, .Kind = 32, .Side = 1, .X = 30, .Y = 60});
         return me;
       },
       {"Clone already exists. Can't use 1200"},
       {}},
      {"a clone on a full side",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // Slots 10 to 58 add 49 fighters, so with the player the side stands at 50.
         me.FSkillId = 21018;
         for (int32_t s = 10; s < 59; ++s)
           t.b_.Place({.Slot = s, .Id = uint32_t(100 + s), .Side = 1, .X = 40, .Y = s});
         return me;
       },
       {"Max people in battle, can't use 1200"},
       {}},
      {"a clone while hidden",
       [](CommandCheck&, TFightField&, TFightHum& me) -> TFightHum& {
         // FStatus2 is a separate set of states from the FStatus that holds the seal.
         me.FSkillId = 21018;
         me.FStatus2.Class[7] = 53;
         return me;
       },
       {"Can't use this 1200"},
       {}},
      {"guarding a fighter that is not a player",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         me.FSkillId = 25012;
         return t.PetAway(kPlayerId);
       },
       {"Can't use on target 1200"},
       {}},
      {"shielding a fighter under a status",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // The third argument gives the target its statuses; here only the fourth is set. HP is
         // 100, so the status is what refuses it.
         me.FSkillId = 14076;
         return t.PetAway(kPlayerId, 100, {0, 0, 0, 9});
       },
       {"Can't use on target 1200"},
       {}},
      {"a foes-only skill on an own fighter: the target check tells why",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         me.FSkillId = kFoeSkill;
         return t.PetAway(kPlayerId);
       },
       {"Can't attack this 1200"},
       {}},
      {"an unknown skill ends silently",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // The table has no skill 12345. No text tells the player so, unlike an item whose skill
         // is missing, which shows "No skill info".
         me.FSkillId = 12345;
         return t.Enemy(2, Away(2));
       },
       {},
       {}},
      {"a skill out of reach ends silently and keeps the choice",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         me.FSkillId = kFoeSkill;
         return t.Enemy(2, Away(6));
       },
       {},
       {}},
      {"an item on a fighter at its resurrect limit",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // This is the resurrect limit again, but for an item and in battle kind 14, and here the
         // text names the limit.
         me.FItemId = kItem;
         t.b_.BattleKind(14);
         TFightHum& fallen = t.PetAway(0, 0);
         fallen.FResurrectLimit = 1;
         return fallen;
       },
       {"Target reached resurrect limit 1200"},
       {}},
      {"an item on a broken floor",
       [](CommandCheck& t, TFightField& f, TFightHum& me) -> TFightHum& {
         me.FItemId = kItem;
         f.TrapMap[BattleCellIndex(Away(2).X, Away(2).Y)] = 1;
         return t.PetAway(kPlayerId);
       },
       {"Can't use in trap area 1200"},
       {}},
      {"an item whose skill the table lacks",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         me.FItemId = kSkillItem;
         return t.Enemy(2, Away(2));
       },
       {"No skill info 1200"},
       {}},
      {"a plain item on an enemy player (its use skill is for the own side)",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // The same item is sent in the second case at a player on the own side, and refused below
         // on an own pet for the opposite reason. Which use skill it gets depends on the target.
         me.FItemId = kItem;
         return t.Enemy(2, Away(2), 2);
       },
       {"Can't use on foe 1200"},
       {}},
      {"a plain item on an own pet whose use skill is for foes",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         me.FItemId = kItem;
         return t.PetAway(kPlayerId);
       },
       {"Can't attack this 1200"},
       {}},
      {"nothing chosen: an own pet after the commanded fighter moved",
       [](CommandCheck& t, TFightField&, TFightHum& me) -> TFightHum& {
         // No skill or item is set, so the click would hand the command to the pet. A commanded
         // fighter that has already moved must finish first.
         me.FHasMoved = 1;
         return t.PetAway(kPlayerId);
       },
       {"Complete action first 1500"},
       {}},
      {"nothing chosen: an own pet that acted",
       [](CommandCheck& t, TFightField&, TFightHum&) -> TFightHum& {
         // Here the pet is done, not the commanded fighter, so it cannot take over the command.
         TFightHum& pet = t.PetAway(kPlayerId);
         pet.FCommandIssued = 1;
         return pet;
       },
       {"Can't control 1500"},
       {}},
      {"nothing chosen: an own pet on an automatic mode",
       [](CommandCheck& t, TFightField&, TFightHum&) -> TFightHum& {
         // PetAway puts its fighter into slot 3, the only slot this link reports as automatic. The
         // link is global and is reset after the case.
         CommandPhaseLinks().AutoModeOfFighter = [](int32_t slot) { return uint8_t(slot == 3); };
         return t.PetAway(kPlayerId);
       },
       {"Character is on auto mode 1500"},
       {}},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a newly opened field, since the one before was closed at the end of the loop.
    TFightHum& me = Player();
    TFightHum& target = c.Setup(*this, *FightField(), me);
    Click(target);
    EXPECT_EQ(shown_, c.Shown);
    EXPECT_EQ(Sent(), c.Sent);
    const TFightField& f = *FightField();
    // Checked for refused commands as well: no target cell may be left over for the next send.
    EXPECT_EQ(f.SendTargetCell, (std::array<uint8_t, 2>{0, 0})) << "reset after each send";
    // A sent command marks the fighter, drops the choice and resets the cursor. No other fighter
    // of the player can take over in these cases, so no slot stays commanded.
    if (!c.Sent.empty()) {
      EXPECT_EQ(me.FCommandIssued, 1);
      EXPECT_EQ(me.FSkillId + me.FItemId, 0) << "the choice is cleared";
      EXPECT_EQ(f.CommandedSlot, 0) << "no own fighter is left: the phase ends";
      EXPECT_EQ(mouse_.NormalKind, 0);
    }
    // The field takes its fighters with it, but the battle kind, the enter table, the links and
    // the player's attributes outlive it. Left as they are, they would refuse later cases for the
    // wrong reason.
    shown_.clear();
    net_->ClearSent();
    CloseFightField();
    b_.BattleKind(0);
    FightEnterTable = nullptr;
    CommandPhaseLinks() = {};
    player_.StoreAttribute(66, 50);
    player_.StoreAttribute(26, 100);
  }
}

TEST_F(CommandCheck, ACaptureWarnsOfAFighterThatCannotBeCaughtAndIsSentAllTheSame) {
  TFightHum& me = Player();
  // The capture needs the item worn at place 6. The warning does not end the command, unlike the
  // refusals above, so one packet still goes out.
  me.EquipLooks[6].ItemId = kCaptureItem;
  me.FSkillId = 10008;
  Click(Enemy(2, Away(2)));  // no NPC record allows its capture
  EXPECT_EQ(shown_, (Strings{"Can't capture 3000"}));
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(CommandCheck, AFailedReachTestKeepsTheChosenSkill) {
  TFightHum& me = Player();
  me.FSkillId = kFoeSkill;
  Click(Enemy(2, Away(6)));
  // Silence alone would not tell this from a sent and cleared command. The choice stays and the
  // fighter is not marked, so the player can click another target; the clicked slot is still
  // remembered.
  EXPECT_EQ(me.FSkillId, kFoeSkill);
  EXPECT_EQ(me.FCommandIssued, 0);
  EXPECT_EQ(FightField()->ClickedSlot, 2);
}

TEST_F(CommandCheck, TheSealAllowsOnlyItsTargetKinds) {
  const std::vector<std::pair<uint16_t, bool>> cases = {
      {11100, true}, {15222, false}, {11200, false}, {kFoeSkill, false}};
  for (const auto& [skill, allowed] : cases) {
    SCOPED_TRACE(skill);
    TFightHum& me = Player();
    // The same seal as in the skill picker's tests: class 178 in status 3.
    me.FStatus[3].Class = 178;
    me.FSkillId = skill;
    Click(Enemy(2, Away(2)));
    // Looks only for the seal's own text. An allowed skill may still show another text, and that
    // does not count as refused here.
    const bool refused = !shown_.empty() && shown_.front() == "Can't use when sealed 1200";
    EXPECT_EQ(refused, !allowed);
    shown_.clear();
    net_->ClearSent();
    CloseFightField();
  }
}

TEST_F(CommandCheck, QuickAttackOnANeighbourUsesThePlainAttack) {
  TFightHum& me = Player();
  TFightHum& e = Enemy(2, Away(1));
  Click(e);
  // No skill was chosen, and the id bytes 0x11, 0x27 give 0x2711, or 10001, the basic attack.
  EXPECT_EQ(Sent(), Strings{nettest::B({50, 1, 10, 40, e.FCellX, e.FCellY, 0x11, 0x27, 0, 0, 0})});
  EXPECT_EQ(me.FCommandIssued, 1);
}

TEST_F(CommandCheck, QuickAttackWalksFirstWhenACellBringsTheEnemyIntoReach) {
  TFightHum& me = Player();
  TFightHum& e = Enemy(2, Away(3));
  // The field's path search picks the cell beside the enemy.
  const TBattleCell step = FightField()->FindMoveTowardCell(1, {e.FCellX, e.FCellY}, true);
  ASSERT_EQ(BattleCellDistance(step.X, step.Y, e.FCellX, e.FCellY), 1);
  Click(e);
  // A walk has 3 as its second byte and ends after the target cell, with no skill id or slot.
  ASSERT_EQ(Sent(), Strings{nettest::B({50, 3, 10, 40, step.X, step.Y})});
  EXPECT_EQ(me.FSkillId, 0) << "the chosen skill is cleared";
  EXPECT_EQ(me.FHasMoved, 1);
  EXPECT_EQ(me.FCommandIssued, 0) << "after a move the fighter may still act";
  EXPECT_EQ(FightField()->CommandedSlot, 1);

  // The fighter arrives; a second click attacks with the automatic skill.
  TFightField& f = *FightField();
  // The old cells have to be cleared while FCellX and FCellY still hold them; the new ones are
  // marked after the change. In the other order the fighter would go on blocking the cell it left.
  f.ClearFighterCells(me.FReach, me.CharId, 1, me.FCellX, me.FCellY);
  me.FCellX = uint8_t(step.X);
  me.FCellY = uint8_t(step.Y);
  f.MarkFighterCells(1, step.X, step.Y);
  // Drops the walk packet, so the next check sees the attack alone, sent from the new cell.
  net_->ClearSent();
  Click(e);
  EXPECT_EQ(Sent(),
            Strings{nettest::B({50, 1, step.X, step.Y, e.FCellX, e.FCellY, 0x11, 0x27, 0, 0, 0})});
}

TEST_F(CommandCheck, QuickAttackOutOfReachEvenAfterAMoveIsTheManagersAction) {
  TFightHum& me = Player();
  // At distance 30 one walk cannot bring the enemy into reach. Instead of a packet, the fighter is
  // marked as moving for an action and the cursor changes to 7.
  Click(Enemy(2, Away(30)));
  EXPECT_EQ(Sent(), Strings{});
  EXPECT_EQ(me.FSkillId, 0);
  EXPECT_EQ(me.FMoveForAction, 1) << "the manager starts the move pick";
  EXPECT_EQ(manage_.MoveRangeActive, 1);
  EXPECT_EQ(mouse_.NormalKind, 7);
}

TEST_F(CommandCheck, ClickingAnotherOwnFighterGivesItTheCommand) {
  Player();
  TFightHum& pet = b_.Place({.Slot = 3,
                             .Id = 3100,
                             .Kind = 4,
                             .Side = 1,
                             .X = Away(2).X,
                             .Y = Away(2).Y,
                             .Owner = kPlayerId});
  // A leftover choice on the pet shows that it is cleared when the pet takes over the command.
  pet.FSkillId = kOwnSkill;
  Click(pet);
  EXPECT_EQ(FightField()->CommandedSlot, 3);
  EXPECT_EQ(pet.FSkillId, 0) << "the new commanded fighter starts with no choice";
  EXPECT_EQ(shown_, Strings{});
  EXPECT_EQ(Sent(), Strings{});
}

TEST_F(CommandCheck, AHundredFramesInTheSameStateSendOneRequest) {
  TFightHum& me = Player();
  TFightHum& e = Enemy(2, Away(2));
  TFightField& f = *FightField();
  for (int frame = 0; frame < 100; ++frame) {
    // A per-frame path commands the same fighter with the same skill.
    f.CommandedSlot = 1;
    me.FSkillId = kFoeSkill;
    Click(e);
  }
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(CommandCheck, ACommandedSlotBeyondTheFieldSendsNothing) {
  TFightHum& me = Player();
  me.FSkillId = kFoeSkill;
  TFightHum& e = Enemy(2, Away(2));
  // 150 lies past the last slot, so neither the click nor the direct action may use it as an
  // index.
  FightField()->CommandedSlot = 150;
  Click(e);
  EXPECT_TRUE(manage_.DoPlayerAction(e.FCellX, e.FCellY) == false);
  EXPECT_EQ(Sent(), Strings{});
}

// --- The skill choice ----------------------------------------------------------------

TEST_F(CommandCheck, SelectSkillStoresTheChoiceAndSetsTheTargetingCursor) {
  struct Case {
    uint16_t Skill;
    int32_t Cursor;
  };
  TFightHum& me = Player();
  manage_.FSpectating = 1;
  for (const Case c : {Case{10001, 6}, Case{kFoeSkill, 7}, Case{11100, 8}, Case{25012, 7}}) {
    SCOPED_TRACE(c.Skill);
    // 99 is a cursor that no case expects, so a call that leaves the cursor alone cannot pass.
    mouse_.SetCursorKind(99);
    // An item and a skill exclude each other: choosing the skill has to drop this item.
    me.FItemId = kItem;
    // With 0 as its last argument the choice goes to the commanded fighter.
    FightField()->SelectSkill(c.Skill, 1, 0);
    EXPECT_EQ(me.FSkillId, c.Skill);
    EXPECT_EQ(me.FItemId, 0);
    EXPECT_EQ(mouse_.NormalKind, c.Cursor);
  }
  EXPECT_EQ(manage_.FSpectating, 0);

  me.FMoveForAction = 1;
  // 65535 is not stored as it is. It is replaced by the attack that CommandSkillId gives for the
  // player's body type.
  FightField()->SelectSkill(65535, 1, 0);
  EXPECT_EQ(me.FSkillId, CommandSkillId(player_.BodyType, 0)) << "the class attack";
  FightField()->SelectSkill(12345, 1, 0);
  EXPECT_EQ(me.FMoveForAction, 0) << "a skill the table lacks";
  // The refused slot 101 must not fall back to the commanded fighter, whose 12345 from the call
  // before stays.
  FightField()->SelectSkill(kFoeSkill, 1, 101);
  EXPECT_EQ(me.FSkillId, 12345) << "a slot beyond the field is not touched";
}

TEST_F(CommandCheck, SelectSkillRefusesASkillThePlayerCannotLearn) {
  TFightHum& me = Player();
  // Grade 0 means the skill is not learnt. The choice is stored before this check, so a refusal
  // shows in the text and in the untouched cursor 99, not in FSkillId.
  player_.SkillGrades[3] = 0;
  mouse_.SetCursorKind(99);
  FightField()->SelectSkill(kFoeSkill, 1, 0);
  EXPECT_EQ(shown_, Strings{"Can't learn 2000"});
  EXPECT_EQ(mouse_.NormalKind, 99) << "no cursor";
  EXPECT_EQ(me.FSkillId, kFoeSkill) << "the choice itself is stored";
}

// --- Target finders --------------------------------------------------------------------

TEST_F(CommandCheck, NthFrontFighterCountsTheFrontColumnsInOrder) {
  TFightField& f = b_.Open();
  b_.Place({.Slot = 5, .Id = 51, .Side = 1, .X = 4, .Y = 30});
  b_.Place({.Slot = 6, .Id = 61, .Side = 1, .X = 3, .Y = 10});
  // This fighter stands in the same column as slot 5 but has 0 HP, so it is not counted.
  b_.Place({.Slot = 7, .Id = 71, .Side = 1, .X = 4, .Y = 50, .Hp = 0});
  b_.Place({.Slot = 8, .Id = 81, .Side = 2, .X = 2, .Y = 20});
  struct Case {
    uint8_t Side, N, Slot;
  };
  // Side 1 has two living fighters in front, slots 5 and 6. A number past the count answers the
  // last one, so 3 gives 6 and, on side 2, 9 gives 8. Sides 0 and 3 give 0.
  for (const Case c : {Case{1, 1, 5}, Case{1, 2, 6}, Case{1, 3, 6}, Case{2, 1, 8}, Case{2, 9, 8},
                       Case{3, 1, 0}, Case{0, 1, 0}}) {
    EXPECT_EQ(f.NthFrontFighter(c.Side, c.N), c.Slot) << int(c.Side) << " " << int(c.N);
  }
  f.Fighter(8)->StoreAttribute(25, 0);
  EXPECT_EQ(f.NthFrontFighter(2, 1), 0) << "none living";
}

TEST_F(CommandCheck, NthFighterByNeedFindsTheHurtTheLowAndTheFallen) {
  TFightField& f = b_.Open();
  // The limits are the same for all, 100 HP and 50 SP, so the hurt and the low can be told from
  // the numbers passed in.
  const auto place = [&](int32_t slot, int32_t hp, int32_t sp) -> TFightHum& {
    TFightHum& h =
        b_.Place({.Slot = slot, .Id = uint32_t(slot), .Side = 1, .X = 20, .Y = slot * 2, .Hp = hp});
    h.StoreAttribute(205, 100);
    h.StoreAttribute(206, 50);
    h.StoreAttribute(26, sp);
    return h;
  };
  place(2, 100, 50);
  place(3, 70, 10);
  place(4, 40, 40);
  place(5, 0, 0);
  TFightHum& marked = place(6, 20, 50);
  // Marks slot 6 as already under the skill. The hurt search passes it over unless repeats are
  // allowed, while the search for any living fighter still counts it.
  marked.FShownEffects.Ids[2] = kOwnSkill;
  b_.Place({.Slot = 9, .Id = 9, .Side = 2, .X = 30, .Y = 10, .Hp = 5});
  struct Case {
    const char* Name;
    uint8_t Side, N;
    bool Repeat;
    uint8_t Need, Slot;
  };
  // Hurt with n = 1 gives slot 3, the first below full HP. With n = 50 it gives slot 4 at 40, as
  // slot 6 at 20 is marked. Low SP gives slot 3 with 10 of 50; slot 5 has 0 SP but is fallen and
  // does not count.
  for (const Case c : {
           Case{"living, first", 1, 1, false, 0, 2},
           Case{"living, beyond the count: the last", 1, 50, false, 0, 6},
           Case{"hurt, first in slot order", 1, 1, false, 1, 3},
           Case{"hurt, large n: the lowest, the marked one skipped", 1, 50, false, 1, 4},
           Case{"hurt, repeats allowed: the marked one is lowest", 1, 50, true, 1, 6},
           Case{"low SP, large n", 1, 50, false, 2, 3},
           Case{"fallen", 1, 1, false, 3, 5},
           Case{"other side", 2, 1, false, 1, 0},
           Case{"side 3", 3, 1, false, 0, 0},
           Case{"need 4", 1, 1, false, 4, 0},
       }) {
    EXPECT_EQ(f.NthFighterByNeed(c.Side, c.N, c.Repeat, kOwnSkill, c.Need), c.Slot) << c.Name;
  }
  b_.BattleKind(3);
  // The field is already open, so its own BattleKind is set as well as the builder's.
  f.BattleKind = 3;
  f.Fighter(5)->FResurrectLimit = 1;
  EXPECT_EQ(f.NthFighterByNeed(1, 1, false, 21008, 3), 0) << "at its resurrect limit";
  // With fighter 12017 in command the limit on slot 5 no longer hides it, but only while repeats
  // are not allowed.
  b_.Place({.Slot = 1, .Id = 12017, .Kind = 4, .Side = 1, .X = 20, .Y = 90});
  f.CommandedSlot = 1;
  EXPECT_EQ(f.NthFighterByNeed(1, 1, false, 21008, 3), 5) << "12017's own revive";
  EXPECT_EQ(f.NthFighterByNeed(1, 1, true, 21008, 3), 0);
}

}  // namespace

// --- The hot-key bar's skills -----------------------------------------------------------

namespace {

class HotKeySkill : public CommandTest {};

TEST_F(HotKeySkill, SkillOnTheOwnerIsSentAtTheOwnersCellUnlessBusyTrappedOrOwnerless) {
  struct Case {
    const char* Name;
    uint32_t PetOwner;
    uint16_t OwnerLiesUnder;  // the owner's second shown effect
    bool OwnerOnTrap;
    // True means that the request was dealt with, which includes a refusal: the busy and the
    // trapped owner answer true although nothing is sent.
    bool Answered;  // false: the plain selection follows
    Strings Shown;
    bool Sent;
  };
  const std::vector<Case> cases = {
      {"sent at the owner's cell", kPlayerId, 0, false, true, {}, true},
      {"the owner lies under a busy skill",
       kPlayerId,
       14033,
       false,
       true,
       {"Player busy 2000"},
       false},
      {"the owner stands on a trap", kPlayerId, 0, true, true, {}, false},
      {"no fighter is the owner", 999, 0, false, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFightHum& me = Player();
    TFightHum& pet = PetAway(c.PetOwner);
    // The pet gives the command here and its owner is the target, the reverse of the click cases.
    FightField()->CommandedSlot = 3;
    me.FShownEffects.Marked[1] = c.OwnerLiesUnder;
    // The trap is under the owner's cell, not the pet's. This refusal shows no text, unlike the
    // busy one.
    FightField()->TrapMap[BattleCellIndex(kHome.X, kHome.Y)] = c.OwnerOnTrap ? 1 : 0;
    shown_.clear();
    net_->ClearSent();
    EXPECT_EQ(FightField()->UseSkillOnOwner(21087), c.Answered);
    EXPECT_EQ(shown_, c.Shown);
    const TBattleCell at = Away(2);
    // The packet runs from the pet's cell to the owner's. 0x5F, 0x52 is 0x525F, or 21087.
    const Strings sent =
        c.Sent ? Strings{nettest::B({50, 1, at.X, at.Y, kHome.X, kHome.Y, 0x5F, 0x52, 0, 0, 0})}
               : Strings{};
    EXPECT_EQ(Sent(), sent);
    if (c.Sent) {
      // On this path the skill stays on the pet after the send, whereas a sent click clears the
      // choice.
      EXPECT_EQ(pet.FSkillId, 21087);
      EXPECT_EQ(FightField()->SendTargetCell, (std::array<uint8_t, 2>{0, 0}));
    }
    CloseFightField();
  }
}

TEST_F(HotKeySkill, ASkillIsChosenAndOneAimedAtSideThreeSentAtOnce) {
  TFightHum& me = Player();
  FightField()->SelectHotKeySkill(kFoeSkill);
  EXPECT_EQ(me.FSkillId, kFoeSkill);
  EXPECT_EQ(Sent(), Strings{}) << "a skill on others waits for its target";

  // The new skill replaces the waiting one. It needs no target click, so the packet has the
  // fighter's own cell both as start and as target, with 0x521A, or 21018, as the skill.
  FightField()->SelectHotKeySkill(21018);
  EXPECT_EQ(me.FCommandIssued, 1) << "the command is given";
  EXPECT_EQ(Sent(),
            Strings{nettest::B({50, 1, kHome.X, kHome.Y, kHome.X, kHome.Y, 0x1A, 0x52, 0, 0, 0})});
}

}  // namespace
