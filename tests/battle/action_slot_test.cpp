// The action slot of a fighter: entries, departures, the frame update and the
// pose an ended action leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "actors/light.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/fight_channel.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "net/field_codec.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// Drives the action slots of a fight field: StartAction sets the kind and creates the object that
// runs it, UpdateAction advances it by a frame, and an ended action is freed and the fighter's
// pose restored. Starting over a running action ends the old one first, which for a departure
// means that the fighter leaves the field. RestoreFighterPose is also called directly to test its
// rules for the glow, the position and the look. The tests share small skill and NPC tables and a
// local player, and each battle gets a fresh field from the builder.
constexpr uint16_t kGlowSkill = 10007;  // word 122 set
constexpr uint16_t kPlainSkill = 10008;
constexpr uint32_t kKind23Npc = 5001;
// Its table kind 2 is what makes an NPC count as a partner in the glow cases; kKind23Npc has the
// same fighter kind but does not glow.
constexpr uint32_t kPartnerNpc = 5002;

// Supplies the globals that fighters and actions read: the send queue, the mouse, the local player
// and the two tables, filled from bytes written in memory.
class ActionSlotTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    SendQueue = new StringQueue();
    MouseInfo = &mouse_;
    LocalPlayer = &player_;
    // The "own character" rows below place a fighter with this id.
    player_.Id = 900;
    player_.BattleRole = 1;

    fixtures::TableFileWriter skills(tables::kSkillLayout);
    // Only this skill gets a Requirement value; the plain one leaves the word at its default, and
    // that difference decides the glow.
    skills.Add().U16(tables::skill_field::Id, kGlowSkill).U16(tables::skill_field::Requirement, 3);
    skills.Add().U16(tables::skill_field::Id, kPlainSkill);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(skills.Write(), {}, notices);
    SkillTable = &skills_;
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kKind23Npc)).U8(tables::npc_field::Kind, 23);
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kPartnerNpc)).U8(tables::npc_field::Kind, 2);
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
  }
  void TearDown() override {
    // The field is closed first, while the tables, the player and the queue that its fighters may
    // use still exist.
    CloseFightField();
    NpcTable = nullptr;
    SkillTable = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    PicDbTest::TearDown();
  }

  TMouseInfo mouse_;
  TPlayer player_;
  TFSkill skills_;
  TFNpc npcs_;
};

TEST_F(ActionSlotTest, EntryFlashesEveryFighterButSoundsOncePerBattle) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  struct Entrant {
    const char* what;
    int32_t slot;
    uint32_t id;
    uint8_t kind;
    int32_t hp;
    bool light;
    bool sound;
  } entrants[] = {
      {"kind-23 NPC: no light, sound kept", 3, kKind23Npc, 3, 50, false, false},
      {"first flash carries the sound", 2, 77, 2, 50, true, true},
      {"a fallen entrant: no second sound", 4, 5003, 3, 0, true, false},
      {"later entrant", 5, 78, 4, 50, true, false},
  };
  // The order of the rows matters, because the sound flag belongs to the field: the kind-23 NPC in
  // slot 3 does not use it up, slot 2 plays the sound, and slots 4 and 5 flash silently.
  for (const Entrant& e : entrants) {
    TFightHum& f = b.Place({.Slot = e.slot, .Id = e.id, .Kind = e.kind, .X = e.slot, .Y = 10});
    // Attribute 25 holds the HP that decides between the normal and the fallen entry.
    f.StoreAttribute(25, e.hp);
    field.Attacks[e.slot]->StartAction(38, e.slot);
    const TMLight& light = *f.FActionLight;
    if (e.light) {
      EXPECT_EQ(light.PictureName, "S10154") << e.what;
      EXPECT_EQ(light.FrameCount, 2) << e.what;
      EXPECT_EQ(light.StartFrame, 0) << e.what;
      EXPECT_EQ(light.Interval, 100) << e.what;
    } else {
      EXPECT_EQ(light.PictureName, "") << e.what;
    }
    EXPECT_EQ(light.SoundFile, e.sound ? "SEB0066.wav" : "") << e.what;
    if (e.sound) {
      EXPECT_EQ(light.SoundFrame, 1);
    }
  }
  EXPECT_EQ(field.EntrySoundPlayed, 1);
  EXPECT_EQ(field.Fighter(4)->Action, 26) << "entering with no HP shows the fallen action";
  EXPECT_NE(field.Fighter(2)->Action, 26);
}

TEST_F(ActionSlotTest, EntryEndsInItsThirdFrameAndRestoresThePose) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  TFightHum& alive = b.Place({.Slot = 2, .Id = 77, .Kind = 2, .X = 4, .Y = 10});
  TFightHum& fallen = b.Place({.Slot = 3, .Id = 5003, .Kind = 3, .X = 6, .Y = 10});
  alive.StoreAttribute(25, 50);
  fallen.StoreAttribute(25, 0);
  // In order: action, speed, frame set and stepper. The first three come back below as 40, 0.25
  // and 44.
  alive.FHomeLook = {40, 0.25, 44, 0};
  fallen.FWeaponPose = 3;  // down kind 3 lies in frame set 8 + facing
  for (int slot : {2, 3})
    field.Attacks[slot]->StartAction(38, slot);
  TAttack& a = *field.Attacks[2];
  // Both slots are stepped together. Two updates leave the entry running, and the third finds it
  // finished and frees it.
  for (int frame = 1; frame <= 2; ++frame) {
    a.UpdateAction();
    field.Attacks[3]->UpdateAction();
    EXPECT_EQ(a.ActionKind, 38) << "frame " << frame;
  }
  // Shifts the fighter 33 pixels off its cell, so the check after the third update can see the
  // snap back.
  alive.ScreenX += 33;  // moved during the entry
  a.UpdateAction();
  field.Attacks[3]->UpdateAction();
  EXPECT_EQ(a.ActionKind, 0) << "seen done and freed in the third frame";
  EXPECT_EQ(a.EnterFight, nullptr);
  EXPECT_EQ(alive.ScreenX, field.CellAt(4, 10)->ScreenX) << "snapped back onto its cell";
  EXPECT_EQ(alive.Action, 40);
  EXPECT_EQ(alive.FrameSet, 44);
  EXPECT_DOUBLE_EQ(alive.Speed, 0.25);
  EXPECT_EQ(alive.FSavedLook.FrameSet, 44) << "the applied look is saved";
  EXPECT_EQ(field.Attacks[3]->ActionKind, 0);
  EXPECT_EQ(fallen.FrameSet, THuman::DirectedFrameSet(8, fallen.FacingDir)) << "laid down";

  // Remembered to show that another update on the freed slot does not restore the pose a second
  // time.
  const uint8_t setBefore = alive.FrameSet;
  a.UpdateAction();
  EXPECT_EQ(a.ActionKind, 0) << "an idle slot does nothing";
  EXPECT_EQ(alive.FrameSet, setBefore);
}

TEST_F(ActionSlotTest, CancellingADepartureMakesTheFighterLeaveFirst) {
  struct Case {
    int32_t running;
    bool leaves;
  } cases[] = {{39, true}, {258, true}, {1, false}, {38, false}};
  // A new field for each case, since a fighter that left in one case must be back for the next.
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    b.Place({.Slot = 6, .Id = 5006, .Kind = 3, .X = 8, .Y = 12});
    TAttack& a = *field.Attacks[6];
    a.StartAction(c.running, 6);
    // Replaces the running action. For 39 and 258 the fighter is removed first, clearing its
    // CharId and the cell's occupant; for 1 and 38 both stay 5006.
    a.StartAction(1, 7);
    EXPECT_EQ(field.Fighter(6)->CharId, c.leaves ? 0u : 5006u) << c.running;
    EXPECT_EQ(field.CellAt(8, 12)->OccupantId, c.leaves ? 0 : 5006) << c.running;
    EXPECT_EQ(a.ActionKind, 1) << "the new action runs after the leave";
    ASSERT_NE(a.Player, nullptr);
    EXPECT_EQ(a.Player->TargetSlot, 7u);
  }
}

TEST_F(ActionSlotTest, RefusedStartOnAnIdleSlotLeavesItIdle) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  b.Place({.Slot = 2, .Id = 77, .Kind = 2, .X = 4, .Y = 10});
  TAttack& a = *field.Attacks[2];
  // Target 101 is no fighter slot, so the start throws, and the slot must be left without a kind
  // or a half-made action object.
  EXPECT_THROW(a.StartAction(1, 101), net::RangeError);
  EXPECT_EQ(a.ActionKind, 0);
  EXPECT_EQ(a.Player, nullptr);
  EXPECT_EQ(a.EnterFight, nullptr);
  // An idle slot does not count as done, so the update has nothing to finish or free.
  EXPECT_FALSE(a.IsActionDone());
  a.UpdateAction();
  EXPECT_EQ(a.ActionKind, 0);
}

TEST_F(ActionSlotTest, ARefusedStartStillEndsARunningDepartureAsALeave) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  b.Place({.Slot = 2, .Id = 77, .Kind = 3, .X = 4, .Y = 10});
  TAttack& a = *field.Attacks[2];
  a.StartAction(39, 3);
  // The old action is ended before the new target is checked. The throw therefore does not undo
  // the leave: the slot is idle and the fighter is gone from its cell.
  EXPECT_THROW(a.StartAction(1, 101), net::RangeError);
  EXPECT_EQ(a.ActionKind, 0);
  EXPECT_EQ(a.Player, nullptr);
  EXPECT_EQ(field.Fighter(2)->CharId, 0u) << "the fighter left";
  EXPECT_EQ(field.CellAt(4, 10)->OccupantId, 0);
}

// The glow needs three things at once: a fighter on the player's side, a skill with its word set
// and a battle other than code 40000. The last three rows each break just one of them.
TEST_F(ActionSlotTest, PoseRestoreGlowRules) {
  struct Case {
    const char* what;
    uint8_t kind;
    uint32_t id;
    uint16_t skill;
    int32_t battleCode;
    bool glows;
  } cases[] = {
      {"own character", 1, 900, kGlowSkill, 0, true},
      {"pet", 4, 700, kGlowSkill, 0, true},
      {"kind 14", 14, 701, kGlowSkill, 0, true},
      {"partner", 24, 702, kGlowSkill, 0, true},
      {"NPC marked partner", 3, kPartnerNpc, kGlowSkill, 0, true},
      {"other player", 2, 703, kGlowSkill, 0, false},
      {"monster", 3, kKind23Npc, kGlowSkill, 0, false},
      {"skill without the word", 1, 900, kPlainSkill, 0, false},
      {"battle 40000", 1, 900, kGlowSkill, 40000, false},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    field.BattleCode = c.battleCode;
    TFightHum& f = b.Place({.Slot = 2, .Id = c.id, .Kind = c.kind, .X = 4, .Y = 10});
    f.FSkillId = c.skill;
    // The fighter starts out floating, and only a restore that glows brings it down, so this flag
    // shows the outcome beside the light.
    f.FFloating = 1;
    RestoreFighterPose(2);
    EXPECT_EQ(f.FFloating, c.glows ? 0 : 1) << c.what;
    const TMLight& light = *f.FActionLight;
    if (!c.glows) {
      EXPECT_EQ(light.PictureName, "") << c.what;
      continue;
    }
    EXPECT_EQ(light.PictureName, "S10013") << c.what;
    EXPECT_EQ(light.FrameCount, 8);
    EXPECT_EQ(light.StartFrame, 1);
    EXPECT_EQ(light.Interval, 15);
    EXPECT_EQ(light.SoundFile, "SEB0312.WAV");
    EXPECT_EQ(light.SoundFrame, 1);
    EXPECT_EQ(light.Scale, 200);
  }
  RestoreFighterPose(101);  // no such slot: nothing
}

// The home look applies only when the stepper is 0 and no lock holds the fighter; otherwise the
// saved look does. The two carry frame sets 44 and 60, so the result tells which one was used.
TEST_F(ActionSlotTest, PoseRestorePositionAndLook) {
  struct Case {
    const char* what;
    int8_t stepper;
    uint8_t lock;
    int32_t hp;
    uint8_t shattered;
    bool snaps;
    uint8_t frameSet;  // expected
  } cases[] = {
      {"resting: home look", 0, 0, 50, 0, true, 44},
      {"held by a lock: saved look", 0, 5, 50, 0, true, 60},
      {"stepper running: saved look", 3, 0, 50, 0, true, 60},
      {"stepper -15 keeps its place", -15, 0, 50, 0, false, 60},
      {"fallen, shattered: dead pose", 0, 0, 0, 1, true, 0},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    TFightHum& f = b.Place({.Slot = 2, .Id = 77, .Kind = 2, .X = 4, .Y = 10});
    f.StoreAttribute(25, c.hp);
    f.FHomeLook = {40, 0.25, 44, 0};
    f.FSavedLook = {40, 0.5, 60, uint8_t(c.stepper)};
    // The stepper is signed in the table but stored as a byte, so -15 is kept as 241. It is the
    // one value here that stops the snap to the cell; stepper 3 still snaps.
    f.FAnimState = uint8_t(c.stepper);
    f.FLockSlot = c.lock;
    f.FShattered = c.shattered;
    // All three x values start at -7, away from the cell, and must move together or not at all.
    f.ScreenX = f.PosX = f.DestX = -7;
    RestoreFighterPose(2);
    const int32_t cellX = field.CellAt(4, 10)->ScreenX;
    EXPECT_EQ(f.ScreenX, c.snaps ? cellX : -7) << c.what;
    EXPECT_EQ(f.PosX, f.ScreenX) << c.what;
    EXPECT_EQ(f.DestX, f.ScreenX) << c.what;
    // A shattered fighter without HP takes neither look. Its pose is checked by the frame loop and
    // cap instead, so the frame set of 0 in that row is not compared.
    if (c.hp <= 0) {
      EXPECT_EQ(f.FrameLoop, 255) << c.what;
      EXPECT_EQ(f.FrameCapOn, 1) << c.what;
      continue;
    }
    EXPECT_EQ(f.FrameSet, c.frameSet) << c.what;
    EXPECT_EQ(f.Action, 40) << c.what;
  }
}

}  // namespace
