// The server's single fighter changes through the real dispatcher: attribute
// records, statuses by group, falls, cell marks, readiness, relocation, move
// resets, damage marks, raised scene elements and escapes.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/light.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/fight_manage.h"
#include "battle/flow/round_messages.h"
#include "battle/presentation/fight_channel.h"
#include "battle/ui/battle_main_form.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sound_writers.h"
#include "fixtures/table_writers.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "net/field_codec.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"

namespace fighter_changes_test {

using fixtures::BodyWriter;

// SetUp gives this id to the local player. A fighter counts as the player's own when it carries
// this id itself, or, for a pet, when its owner field does.
constexpr uint32_t kMe = 900;
constexpr uint16_t kPlain = 11001;      // effect code 7, aura 3
constexpr uint16_t kCompanion = 11002;  // effect code 172
constexpr uint16_t kSpeed = 11003;      // effect code 51
constexpr uint16_t kHidden = 11004;     // effect code 55
constexpr uint32_t kBoss = 4001;        // Npc.Dat byte 112 is 1
constexpr uint32_t kCrier = 4002;       // byte 89 is 6, sound 151

// The handlers find their world through globals, so the fixture points those globals at its own
// members: player, manager and two small tables. The members die with the fixture, which is why
// TearDown sets the pointers back to null.
class FighterChanges : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = &me_;
    FightManage = &manage_;
    me_.Id = kMe;
    me_.BattleRole = 1;

    fixtures::TableFileWriter skills(tables::kSkillLayout);
    namespace sf = tables::skill_field;
    // Byte 106 is the one the aura code comes from: the 3 stored here is the FAuraCode that the
    // status test expects. The other rows leave it unset and so bring no aura.
    skills.Add().U16(sf::Id, kPlain).U8(sf::Status, 7).U8(106, 3);
    skills.Add().U16(sf::Id, kCompanion).U8(sf::Status, 172);
    skills.Add().U16(sf::Id, kSpeed).U8(sf::Status, 51);
    skills.Add().U16(sf::Id, kHidden).U8(sf::Status, 55);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(skills.Write(), {}, notices);
    SkillTable = &skills_;
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kBoss)).U8(112, 1);
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kCrier)).U8(89, 6).U16(98, 151);
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
  }
  void TearDown() override {
    // The field is closed first, while the player, manager and tables it may refer to are still
    // reachable through their globals. The base fixture comes last, mirroring SetUp.
    CloseFightField();
    MovePicking = false;
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    // The links are process-wide callbacks. Without this reset the effects switch set by the sound
    // test would stay on for the tests that follow.
    SoundLinks() = {};
    NpcTable = nullptr;
    SkillTable = nullptr;
    FightManage = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }

  // The first body byte is the major and picks the handler group; the dispatcher gets the rest,
  // starting with the minor. BodyWriter(53, 3).u8(30).u8(40) thus dispatches major 53 with the
  // bytes 3, 30, 40. The string is kept in a local because the view points into it. Handler
  // exceptions pass through, which the range error checks rely on.
  void Receive(BodyWriter body) {
    const std::string b = body.take();
    net_.Connect.Handlers.DispatchMessage(uint8_t(b[0]), std::string_view(b).substr(1));
  }

  // A repeated call keeps the fighters placed so far; the cell mark test reads slot 4 through such
  // a later call.
  TFightField& Field() { return builder_.Open(); }
  // The slot number is also written into the fighter and used as its target, so a placed fighter
  // starts out aimed at itself. The returned reference stands for the fighter placed here, not for
  // the slot: once a handler has let it leave, look the slot up again through the field.
  TFightHum& Place(int32_t slot, uint32_t id, uint8_t kind, uint8_t side, int32_t x, int32_t y,
                   uint32_t owner = 0, int32_t hp = 100) {
    TFightHum& f = builder_.Place({slot, id, kind, side, x, y, owner, hp});
    f.FSlot = uint8_t(slot);
    f.TargetId = slot;
    return f;
  }

  nettest::NetSession net_{RegisterRoundMessages, RegisterBattleMessages};
  fixtures::FightFieldBuilder builder_;
  TPlayer me_;
  TFightManage manage_;
  platform::NullAudioDevice audio_;
  TFSkill skills_;
  TFNpc npcs_;
};

// A 51/1 body is a run of seven-byte records: cell X, cell Y, attribute number and a four-byte
// value. Eight bytes therefore hold one record and a rest of one byte. Attribute 25 is the HP.
TEST_F(FighterChanges, AttributeRecordsApplyWholeRecordsOnly) {
  TFightHum& own = Place(2, kMe, 1, 1, 10, 20);
  TFightHum& foe = Place(3, 50, 3, 2, 30, 40);
  own.FDamageMark = 4;
  foe.FDamageMark = 4;
  // Set by hand, like the damage marks above, so that both keeping and clearing it can be told
  // apart from a value that was never set.
  manage_.FPartyDown = 1;

  // Eight bytes: one record, the eighth byte ignored.
  Receive(BodyWriter(51, 1).u8(30).u8(40).u8(36).i32(123456).u8(9));
  EXPECT_EQ(foe.GetAttribute(36), 123456);

  // HP 0 leaves the marks; HP set again clears the damage mark and, for an
  // own fighter, the all-down flag. An empty cell is skipped.
  Receive(BodyWriter(51, 1).u8(10).u8(20).u8(25).i32(0).u8(5).u8(5).u8(36).i32(7));
  // The same body goes on with a record for the empty cell 5, 5. That it returns without a throw
  // shows that an empty cell is passed over, unlike a cell off the grid.
  EXPECT_EQ(own.FDamageMark, 4);
  EXPECT_EQ(manage_.FPartyDown, 1);
  Receive(BodyWriter(51, 1).u8(30).u8(40).u8(25).i32(1));
  EXPECT_EQ(foe.FDamageMark, 0);
  // The foe's HP clears its own mark but not the flag, because the foe stands on side 2.
  EXPECT_EQ(manage_.FPartyDown, 1);
  Receive(BodyWriter(51, 1).u8(10).u8(20).u8(25).i32(1));
  EXPECT_EQ(own.FDamageMark, 0);
  EXPECT_EQ(manage_.FPartyDown, 0);

  // A cell off the grid ends the message; the records before it stay.
  EXPECT_THROW(Receive(BodyWriter(51, 1).u8(30).u8(40).u8(36).i32(5).u8(51).u8(40).u8(36).i32(6)),
               net::RangeError);
  // Records are applied as they are read and nothing is rolled back: the 5 of the first record is
  // in place when X 51 of the second one throws.
  EXPECT_EQ(foe.GetAttribute(36), 5);
}

TEST_F(FighterChanges, StatusesFillTheirGroupsSlots) {
  TFightHum& f = Place(3, 50, 3, 2, 30, 40);
  // Builds the common part of a 53/1 body: cell, group, skill. It returns the writer and not a
  // finished string, so group 5 can append its entry and flag bytes.
  const auto status = [&](uint8_t group, uint16_t skill) {
    return BodyWriter(53, 1).u8(30).u8(40).u8(group).u16(skill);
  };
  using P = TFightHum::TPrimaryStatus;
  const auto same = [](const P& a, const P& b) {
    return a.Class == b.Class && a.SkillId == b.SkillId && a.Animated == b.Animated;
  };

  // Groups 1..4 are the primary slots of their number, 8 and 9 slots 5 and
  // 6; only group 9 leaves the aura unset.
  struct Case {
    uint8_t Group;
    size_t Slot;
    bool Aura;
  } cases[] = {{1, 1, true}, {2, 2, true}, {4, 4, true}, {8, 5, true}, {9, 6, false}};
  for (const Case& c : cases) {
    // The aura has to be cleared on each pass, because a skill id already there is kept. Without
    // this the group 9 case would still see the aura of the group 8 case and fail.
    f.FAuraSkill = 0;
    f.FAuraCode = 0;
    f.FStatus = {};
    Receive(status(c.Group, kPlain));
    EXPECT_TRUE(same(f.FStatus[c.Slot], P{7, kPlain, 0})) << int(c.Group);
    EXPECT_EQ(f.FAuraSkill, c.Aura ? kPlain : 0) << int(c.Group);
    EXPECT_EQ(f.FAuraCode, c.Aura ? 3 : 0) << int(c.Group);
  }
  // The first aura stays.
  Receive(status(3, kCompanion));
  // The last pass left the aura at 0, and the skill sent now has no value in byte 106. A skill
  // without an aura code thus leaves the aura place free.
  EXPECT_EQ(f.FAuraSkill, 0);
  f.FAuraSkill = 99;
  Receive(status(1, kPlain));
  EXPECT_EQ(f.FAuraSkill, 99);

  // Groups outside 1..9 change nothing.
  f.FStatus = {};
  // 0 and 10 are the nearest values outside the range on either side. The whole status array is
  // compared afterwards, so a write to a wrong slot would show as well.
  Receive(status(0, kPlain));
  Receive(status(10, kPlain));
  for (const P& p : f.FStatus)
    EXPECT_TRUE(same(p, P{}));

  // Group 5: the entry of the body; code 51 takes the flag, 1 when the body
  // ends before it.
  Receive(status(5, kSpeed).u8(4));
  // The entry number, 4 here, indexes the parallel arrays of FStatus2, so class, skill and flag of
  // one status share the same index.
  EXPECT_EQ(f.FStatus2.Class[4], 51);
  EXPECT_EQ(f.FStatus2.SkillId[4], kSpeed);
  EXPECT_EQ(f.FStatus2.Fourth[4], 1);
  Receive(status(5, kSpeed).u8(4).u8(0));
  EXPECT_EQ(f.FStatus2.Fourth[4], 0);
  // The entry byte is mandatory and checked: entry 10 is refused, and so is a body that ends
  // before it. The flag after it is the part that may be missing.
  EXPECT_THROW(Receive(status(5, kSpeed).u8(10)), net::RangeError);
  EXPECT_THROW(Receive(status(5, kSpeed)), net::RangeError);

  // Skill 0 clears the group and asks for the icons again.
  Receive(status(5, 0).u8(4));
  EXPECT_EQ(f.FStatus2.Class[4], 0);
  EXPECT_EQ(f.FStatus2.SkillId[4], 0);
  EXPECT_EQ(f.FStatusIconsShown, 255);
}

// Class 172 in primary slot 3 and class 55 in a group 5 entry exclude each other: whichever
// arrives second removes the first and is not stored itself. FStatusCompanionFlag tells which one
// is present: 2 for class 172, 1 for class 55, 0 for neither.
TEST_F(FighterChanges, CompanionStatusAndHiddenEntryCancelEachOther) {
  TFightHum& f = Place(3, 50, 3, 2, 30, 40);
  const auto status = [&](uint8_t group, uint16_t skill) {
    return BodyWriter(53, 1).u8(30).u8(40).u8(group).u16(skill);
  };
  Receive(status(3, kCompanion));
  EXPECT_EQ(f.FStatus[3].Class, 172);
  EXPECT_EQ(f.FStatusCompanionFlag, 2);
  // The hidden entry clears the companion status instead of being set.
  Receive(status(5, kHidden).u8(7));
  EXPECT_EQ(f.FStatus[3].Class, 0);
  EXPECT_EQ(f.FStatusCompanionFlag, 0);
  EXPECT_EQ(f.FStatus2.Class[7], 0);
  // Set on its own, then cleared by the companion status of group 3.
  Receive(status(5, kHidden).u8(7));
  EXPECT_EQ(f.FStatus2.Class[7], 55);
  EXPECT_EQ(f.FStatusCompanionFlag, 1);
  // A group 3 message carries no entry number, so the handler has to find the hidden status in
  // entry 7 by itself.
  Receive(status(3, kCompanion));
  EXPECT_EQ(f.FStatus2.Class[7], 0);
  EXPECT_EQ(f.FStatus[3].Class, 0);
  EXPECT_EQ(f.FStatusCompanionFlag, 0);
  // Clearing group 3 holding the companion status resets its flag.
  Receive(status(3, kCompanion));
  Receive(status(3, 0));
  EXPECT_EQ(f.FStatus[3].Class, 0);
  EXPECT_EQ(f.FStatusCompanionFlag, 0);
}

// Three fighters fall and DefeatedEnemies ends at 1: the plain foe counts, the boss does not
// because its table row has byte 112 set, and the pet stands on the player's own side.
TEST_F(FighterChanges, AFallCountsEnemiesNotesTheOwnPetAndSticks) {
  TFightField& field = Field();
  // The pet's id equals CurrentPetId and its owner is the local player; its fall is then noted in
  // OwnPetDownId.
  me_.CurrentPetId = 12001;
  TFightHum& pet = Place(2, 12001, 4, 1, 10, 20, kMe);
  TFightHum& foe = Place(3, 50, 3, 2, 30, 40);
  TFightHum& boss = Place(4, kBoss, 3, 2, 31, 41);
  // ShownHp is indexed by slot. It starts at 10 so that the fall can be seen to set it to 0.
  manage_.ShownHp[3] = 10;
  Receive(BodyWriter(53, 3).u8(30).u8(40));
  Receive(BodyWriter(53, 3).u8(31).u8(41));
  Receive(BodyWriter(53, 3).u8(10).u8(20));
  EXPECT_EQ(field.DefeatedEnemies, 1);
  EXPECT_EQ(field.OwnPetDownId, 12001);
  EXPECT_EQ(manage_.ShownHp[3], 0);
  for (const TFightHum* f : {&pet, &foe, &boss}) {
    // 7 is the animation state of a fallen fighter; other tests set it by hand to get one. The
    // boss and the pet reach it too, although they are left out of the enemy count.
    EXPECT_EQ(f->FAnimState, 7);
    EXPECT_EQ(f->FRemovedMark, 1);
  }
  // An empty cell is nothing; a cell off the grid is an error.
  Receive(BodyWriter(53, 3).u8(5).u8(5));
  EXPECT_THROW(Receive(BodyWriter(53, 3).u8(50).u8(101)), net::RangeError);
  EXPECT_EQ(field.DefeatedEnemies, 1);
}

// Of the four fallen fighters, Rin (kind 1) and Ann (kind 2) are players on side 1 and get a line.
// Foe is a player on side 2, and Wolf is on side 1 but of kind 3, so neither is announced.
TEST_F(FighterChanges, DuringTheCastleWarFallenPlayersOfTheOwnSideLeaveAChatLine) {
  TTalkMsgForm chat;
  TalkMsgForm = &chat;
  FightManageLinks().CastleWarOn = [] { return true; };
  TFightField& field = Field();
  // The own side is read from the field, so it has to be set before the first fall arrives.
  field.PlayerSide = 1;
  struct Who {
    int32_t Slot;
    uint32_t Id;
    uint8_t Kind;
    uint8_t Side;
    const char* Name;
  } fallen[] = {
      {1, kMe, 1, 1, "Rin"}, {2, 77, 2, 1, "Ann"}, {3, 78, 2, 2, "Foe"}, {4, 50, 3, 1, "Wolf"}};
  for (const Who& w : fallen) {
    // The cells are 11, 20 to 14, 20, one for each slot, so each message hits the fighter placed
    // just before it.
    Place(w.Slot, w.Id, w.Kind, w.Side, 10 + w.Slot, 20).Name = w.Name;
    Receive(BodyWriter(53, 3).u8(uint8_t(10 + w.Slot)).u8(20));
  }
  // "Dead for more than three rounds, has left the battlefield" in Big5.
  const std::string left =
      "\xA6\xBA\xA4\x60\xB6\x57\xB9\x4C\xA4\x54\xA6\x5E\xA6\x58\xA4\x77\xAD\xB8\xC2\xF7"
      "\xBE\xD4\xB3\xF5";
  EXPECT_EQ(chat.ChatList->Lines,
            (std::vector<std::string>{"(System):Rin" + left, "(System):Ann" + left}));
  // TearDown does not touch this link or the chat form. Both are reset here, the form because it
  // is a local that dies at the end of the test.
  FightManageLinks().CastleWarOn = nullptr;
  TalkMsgForm = nullptr;
}

TEST_F(FighterChanges, CellMarksKeepTheValidPairs) {
  TFightHum& f = Place(3, 50, 3, 2, 30, 40);
  // After the skill and the fighter's cell come pairs: 1, 2 is kept, 51, 3 is dropped because X is
  // past the grid, 4, 100 is kept because 100 is still a valid Y, and the lone 9 has no partner.
  // Two marks remain.
  Receive(BodyWriter(53, 4).u16(kPlain).u8(30).u8(40).u8(1).u8(2).u8(51).u8(3).u8(4).u8(100).u8(9));
  ASSERT_EQ(f.FCellMarks.size(), 2u);
  // The second valid pair sits at index 1, so a dropped pair leaves no gap in the list.
  EXPECT_EQ(f.FCellMarks[1].X, 4);
  EXPECT_EQ(f.FCellMarks[1].Y, 100);
  EXPECT_EQ(f.FCellMarks[1].Skill, kPlain);
  // Skill 0, or the fighter's cell on row 0, marks nothing.
  Receive(BodyWriter(53, 4).u16(0).u8(30).u8(40).u8(1).u8(2));
  Place(4, 51, 3, 2, 0, 40);
  Receive(BodyWriter(53, 4).u16(kPlain).u8(0).u8(40).u8(1).u8(2));
  // Still the two marks from the first message: skill 0 adds nothing, and it does not clear the
  // list either.
  EXPECT_EQ(f.FCellMarks.size(), 2u);
  EXPECT_TRUE(Field().Fighter(4)->FCellMarks.empty());
}

// 53/5 names the ready fighter by its cell alone, while 53/16 puts a player id before the cell of
// that player's pet. Both set the ready mark and the issued mark together.
TEST_F(FighterChanges, ReadyMarksAndTheServerWord) {
  TFightField& field = Field();
  TFightHum& a = Place(1, kMe, 1, 1, 10, 20);
  TFightHum& pet = Place(2, 12001, 4, 1, 11, 21, kMe);
  Receive(BodyWriter(53, 5).u8(10).u8(20));
  EXPECT_EQ(a.FReadyMark, 1);
  EXPECT_EQ(a.FCommandIssued, 1);
  // The commanded pet of the local player is ready: the command moves on
  // from it.
  field.CommandedSlot = 2;
  Receive(BodyWriter(53, 16).u32(kMe).u8(11).u8(21));
  EXPECT_EQ(pet.FReadyMark, 1);
  EXPECT_EQ(pet.FCommandIssued, 1);
  // The test fixes only that the command leaves slot 2, not where it goes next.
  EXPECT_NE(field.CommandedSlot, 2);
  EXPECT_THROW(Receive(BodyWriter(53, 16).u32(kMe).u8(11)), net::RangeError);

  Receive(BodyWriter(53, 8).u16(0xBEEF));
  // The word needs both of its bytes; the one-byte body that follows throws.
  EXPECT_EQ(me_.ServerBattleWord, 0xBEEF);
  EXPECT_THROW(Receive(BodyWriter(53, 8).u8(1)), net::RangeError);
}

// The body holds the source cell and then the destination cell. The destination is occupied by a
// fallen fighter, who has to leave its slot before the mover can take the cell.
TEST_F(FighterChanges, RelocationMovesTheFighterAndLetsTheFallenLeave) {
  TFightField& field = Field();
  TFightHum& f = Place(3, 50, 3, 2, 30, 40);
  TFightHum& down = Place(4, 51, 3, 2, 20, 30);
  // The occupant is set by hand, so the cell being left carries the mover's id and the relocation
  // has something to release.
  field.CellAt(30, 40)->OccupantId = 50;
  down.FAnimState = 7;
  Receive(BodyWriter(53, 7).u8(30).u8(40).u8(20).u8(30));
  EXPECT_EQ(field.Fighter(4)->CharId, 0u);  // a fresh fighter holds its slot
  EXPECT_EQ(field.FighterAt(30, 40), 0);
  EXPECT_EQ(field.FighterAt(20, 30), 3);
  EXPECT_EQ(f.FCellX, 20);
  EXPECT_EQ(f.FCellY, 30);
  const TFightCell& dest = *field.CellAt(20, 30);
  // The screen point comes from the destination cell and not from the message. The position and
  // the destination point are set to it as well, so the fighter stands there at once with no way
  // left to walk.
  EXPECT_EQ(f.ScreenX, dest.ScreenX);
  EXPECT_EQ(f.ScreenY, dest.ScreenY);
  EXPECT_EQ(f.PosX, dest.ScreenX);
  EXPECT_EQ(f.DestY, dest.ScreenY);
  EXPECT_THROW(Receive(BodyWriter(53, 7).u8(20).u8(30).u8(51).u8(30)), net::RangeError);
  // The destination with X 51 throws before anything is moved, so the fighter is still found on
  // its old cell.
  EXPECT_EQ(field.FighterAt(20, 30), 3);
}

// The reset needs two things: a commanded slot other than 0, and a cell that holds the player's
// own fighter. The test takes away one at a time before sending the message that passes.
TEST_F(FighterChanges, MoveResetUndoesTheOwnFightersMove) {
  TFightField& field = Field();
  TFightHum& own = Place(1, kMe, 1, 1, 10, 20);
  TFightHum& foe = Place(3, 50, 3, 2, 30, 40);
  for (TFightHum* f : {&own, &foe})
    f->FHasMoved = f->FHasMoved2 = f->FMovePending = f->FMoveForAction = 1;
  // No commanded fighter: nothing.
  field.CommandedSlot = 0;
  Receive(BodyWriter(53, 15).u8(10).u8(20));
  EXPECT_EQ(own.FHasMoved, 1);
  field.CommandedSlot = 1;
  MovePicking = true;
  Receive(BodyWriter(53, 15).u8(30).u8(40));
  // A fighter is commanded now, but the message names the foe's cell, so the foe keeps its move
  // flags.
  EXPECT_EQ(foe.FHasMoved, 1);
  Receive(BodyWriter(53, 15).u8(10).u8(20));
  EXPECT_EQ(own.FHasMoved, 0);
  EXPECT_EQ(own.FHasMoved2, 0);
  EXPECT_EQ(own.FMovePending, 0);
  EXPECT_EQ(own.FMoveForAction, 0);
  // The cell picking mode is a global and not part of the fighter, so it has to be ended along
  // with the move flags.
  EXPECT_FALSE(MovePicking);
}

TEST_F(FighterChanges, TheDamageMarkSoundPlaysOnlyWhenTheMarkRises) {
  SoundDevice = &audio_;
  SoundLinks().SettingsEffectsOn = [] { return true; };
  CreateSoundPlayer();
  // An assertion and not an expectation, because the lines below use SoundPlayer, which is of use
  // only when the player was created.
  ASSERT_EQ(SoundReady, 1);
  const auto samples = fixtures::SineSamples(22'050, 1, 300, 22'050, 8000);
  Write("sound/wav0151.wav", fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
  TFightHum& f = Place(3, kCrier, 3, 2, 30, 40);
  const std::string file = ExeDir + "sound\\wav0151.wav";
  // Mark 2 starts nothing, and neither does going down from 2 to 1. After the mark is put back to
  // 0, the first 1 starts the sound and the second 1 finds the mark already there, so one start is
  // counted.
  Receive(BodyWriter(53, 18).u8(30).u8(40).u8(2));
  Receive(BodyWriter(53, 18).u8(30).u8(40).u8(1));
  EXPECT_EQ(SoundPlayer->EffectStarts(file), 0u);
  f.FDamageMark = 0;
  Receive(BodyWriter(53, 18).u8(30).u8(40).u8(1));
  Receive(BodyWriter(53, 18).u8(30).u8(40).u8(1));
  EXPECT_EQ(SoundPlayer->EffectStarts(file), 1u);
  EXPECT_EQ(f.FDamageMark, 1);
  EXPECT_THROW(Receive(BodyWriter(53, 18).u8(30).u8(40)), net::RangeError);
}

TEST_F(FighterChanges, RaisedElementsMoveTheirCells) {
  TFightField& field = Field();
  auto e = std::make_unique<TFieldElement>();
  e->CellCount = 2;
  // The first cell has room to move down. The second is at Y 99, close to the last valid Y of 100,
  // so that a small shift takes it off the grid.
  e->Cells[0] = {10, 20};
  e->Cells[1] = {11, 99};
  field.Elements[7] = std::move(e);
  field.ElementMovable[7] = 1;
  // Appends one entry: element index, state byte and four-byte shift. 53/19 carries a single
  // entry, while 53/20 puts a count byte in front of its entries.
  const auto shift = [](BodyWriter b, uint16_t index, uint8_t state, int32_t by) {
    return std::move(b.u16(index).u8(state).i32(by));
  };

  // Shift 0 still moves the cells onto themselves.
  Receive(shift(BodyWriter(53, 19), 7, 1, 0));
  EXPECT_EQ(field.ElementRaised[7], 1);
  EXPECT_EQ(field.CellAt(10, 20)->Kind, 1);
  EXPECT_EQ(field.CellAt(10, 20)->LinkX, 10);
  // SnapMap is indexed by the element's original cell and holds the cell it is moved to, here the
  // same one. ElementMap gives the element number for that cell.
  EXPECT_EQ(field.SnapMap[size_t(BattleCellIndex(10, 20))], (std::array<uint8_t, 2>{10, 20}));
  EXPECT_EQ(field.ElementMap[size_t(BattleCellIndex(10, 20))], 7);

  // Two rows down per shift; a moved cell off the grid is skipped.
  Receive(shift(BodyWriter(53, 19), 7, 1, 1));
  EXPECT_EQ(field.CellAt(10, 22)->Height, 1);
  // With shift 1, Y goes from 20 to 20 + 2 * 1 = 22, and the entry of the original cell now points
  // there. The other cell would land on 99 + 2 = 101 and is left out.
  EXPECT_EQ(field.SnapMap[size_t(BattleCellIndex(10, 20))], (std::array<uint8_t, 2>{10, 22}));
  EXPECT_EQ(field.CellAt(11, 99)->Height, 0);

  // A state byte other than 1 is 0; a shift of 128 ends the list; a short
  // body stops silently.
  field.ElementMovable[8] = 0;
  field.Elements[8] = std::make_unique<TFieldElement>();
  // Three entries are announced. The first gives element 8 state 5, stored as 0; the second has
  // shift 128 and ends the list, so element 7 keeps its 1; the third, which would raise element 8,
  // is never applied.
  Receive(BodyWriter(53, 20).u8(3).u16(8).u8(5).i32(0).u16(7).u8(0).i32(128).u16(8).u8(1).i32(0));
  EXPECT_EQ(field.ElementRaised[8], 0);
  EXPECT_EQ(field.ElementRaised[7], 1);
  // The second of the two entries lacks its shift. The first one has been applied by then and
  // stays, and nothing is thrown.
  Receive(BodyWriter(53, 20).u8(2).u16(8).u8(1).i32(0).u16(7).u8(0));
  EXPECT_EQ(field.ElementRaised[8], 1);
  EXPECT_EQ(field.ElementRaised[7], 1);
  Receive(BodyWriter(53, 19).u16(7).u8(0).u16(0));
  EXPECT_EQ(field.ElementRaised[7], 1);
  // A single shift past a signed byte ends the handler before any write.
  for (const int32_t by : {128, -129}) {
    // 128 and -129 are the first values outside -128 to 127. Element 8 still holds 1 from the list
    // above, so the state 0 sent here would show if it were written.
    Receive(shift(BodyWriter(53, 19), 8, 0, by));
    EXPECT_EQ(field.ElementRaised[8], 1) << by;
  }
}

TEST_F(FighterChanges, EscapesLeaveRunOrPlayTheirDeparture) {
  struct Case {
    const char* Name;
    uint8_t AnimState;
    uint8_t Kind;
    uint32_t Owner;
    uint8_t Style;
    uint8_t Mode;
    int32_t Hp;
    bool Leaves;
    uint16_t Action;  // the action slot's kind when it stays
  } cases[] = {
      {"down", 7, 3, 0, 0, 2, 0, true, 0},
      {"owned player", 0, 2, 5, 0, 2, 100, true, 0},
      {"style 1", 0, 3, 0, 1, 2, 100, false, 258},
      {"mode 2", 0, 3, 0, 0, 2, 100, false, 39},
      {"mode 1 dead", 0, 3, 0, 0, 1, 0, true, 0},
      {"mode 0, a figure of its own", 0, 3, 0, 0, 0, 100, false, 39},
  };
  // Each case takes the next slot and the cell 20 + slot, 40, because the fighters of earlier
  // cases stay on the field. A shared cell could let the message hit the wrong one.
  int32_t slot = 3;
  for (const Case& c : cases) {
    TFightField& field = Field();
    const uint8_t x = uint8_t(20 + slot);
    TFightHum& f = Place(slot, 50, c.Kind, 2, x, 40, c.Owner, c.Hp);
    f.FAnimState = c.AnimState;
    field.EscapeStyle = c.Style;
    field.LeaveMode = c.Mode;
    // Set again on each pass, since an escape clears the player's capture target whether the
    // fighter leaves at once or plays an action first.
    me_.CaptureNpc = 3;
    Receive(BodyWriter(11, 1).u8(x).u8(40));
    // Read through the slot and not through f: a fighter that leaves is replaced by a fresh one of
    // id 0, so f is looked at only when the fighter stayed.
    EXPECT_EQ(field.Fighter(slot)->CharId == 0, c.Leaves) << c.Name;
    if (!c.Leaves) {
      EXPECT_EQ(f.FLeaveMarked, 1) << c.Name;
      EXPECT_EQ(field.Attacks[size_t(slot)]->ActionKind, c.Action) << c.Name;
    }
    EXPECT_EQ(me_.CaptureNpc, 0) << c.Name;
    ++slot;
  }
  // From 100 removals on every escaper leaves at once.
  TFightField& full = Field();
  // Mode 2 with full HP plays action 39 in the table above. The same fighter leaves at once here,
  // so the removal count takes precedence over the leave mode.
  full.RemovalCount = 100;
  full.LeaveMode = 2;
  Place(9, 50, 3, 2, 12, 13);
  Receive(BodyWriter(11, 1).u8(12).u8(13));
  EXPECT_EQ(full.Fighter(9)->CharId, 0u);
  // A fighter of id 0 is only marked.
  TFightField& field = Field();
  // State 7 would make a fighter with an id leave at once. With id 0 the slot keeps the very same
  // object, which the address comparison below proves.
  TFightHum& empty = Place(5, 0, 3, 2, 12, 12);
  empty.FAnimState = 7;
  Receive(BodyWriter(11, 1).u8(12).u8(12));
  EXPECT_EQ(empty.FLeaveMarked, 1);
  EXPECT_EQ(field.Fighter(5), &empty);
  EXPECT_THROW(Receive(BodyWriter(11, 1).u8(12)), net::RangeError);
}

// Both fighters get the light, while the sound is tied to EscapeSoundPlayed. That flag sits on the
// field and not on a fighter, so it holds for the battle as a whole.
TEST_F(FighterChanges, TheEscapeLightSoundsOncePerBattle) {
  TFightField& field = Field();
  TFightHum& a = Place(3, 50, 3, 2, 30, 40);
  TFightHum& b = Place(4, 51, 3, 2, 31, 41);
  Receive(BodyWriter(11, 17).u8(1).u8(30).u8(40));
  Receive(BodyWriter(11, 17).u8(1).u8(31).u8(41));
  Receive(BodyWriter(11, 17).u8(2).u8(31).u8(41));
  EXPECT_EQ(a.FActionLight->PictureName, "S10155U");
  EXPECT_EQ(b.FActionLight->PictureName, "S10155U");
  EXPECT_EQ(field.EscapeSoundPlayed, 1);
  EXPECT_EQ(field.ActionLightWait, 1);
}

}  // namespace fighter_changes_test
