// The battle round messages through the real dispatcher and composer: the
// routes of majors 50 to 53 with their guards, the command requests, the
// round start and the round's results.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/flow/round_messages.h"
#include "battle/presentation/fight_channel.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/frame_writer.h"
#include "fixtures/round_message_writers.h"
#include "fixtures/sound_writers.h"
#include "fixtures/table_writers.h"
#include "fixtures/weather_battle_writers.h"
#include "graphics/mouse_info.h"
#include "net/field_codec.h"
#include "net/queues.h"
#include "platform/audio.h"
#include "platform/debug_log.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace round_messages_test {

using fixtures::ActionHit;
using fixtures::ActionRecord;
using fixtures::ActionTarget;
using fixtures::BodyWriter;
using nettest::B;

constexpr uint32_t kMe = 900;
constexpr uint16_t kRevive = 10031;        // target kind 8
constexpr uint16_t kBusySkill = 14033;     // a busy kind when listed
// The effect code matters: 50/3 is accepted when the code in its body equals the one in this
// skill's row.
constexpr uint16_t kPendingSkill = 10033;  // effect code 241
constexpr uint32_t kSpecialNpc = 4001;     // byte 89 is 1
// The partner word is matched against the ids of fighters on the field; the joint skill test
// places two fighters with id 30001.
constexpr uint16_t kJointSkill = 20001;    // partner word 30001

// The log, the random source and the timed message box are replaced by recorders or scripts, so
// the tests can compare exact log lines, box texts and sent bytes. As in play, the handlers reach
// the player, manager and tables through globals.
class RoundMessages : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    platform::SetDeveloperLog(&net_.Log);
    MouseInfo = &mouse_;
    LocalPlayer = &me_;
    FightManage = &manage_;
    me_.Id = kMe;
    me_.BattleRole = 1;
    // Draws come from the list a test sets, in order. TearDown takes the pointer away again
    // because rng_ dies with the fixture.
    platform::SetRng(&rng_);

    fixtures::TableFileWriter skills(tables::kSkillLayout);
    skills.Add().U16(tables::skill_field::Id, kRevive).U8(tables::skill_field::ActionKind, 8);
    skills.Add().U16(tables::skill_field::Id, kBusySkill);
    skills.Add().U16(tables::skill_field::Id, kPendingSkill).U8(tables::skill_field::Status, 241);
    skills.Add().U16(tables::skill_field::Id, kJointSkill).U16(tables::skill_field::Partner, 30001);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(skills.Write(), {}, notices);
    SkillTable = &skills_;
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kSpecialNpc)).U8(89, 1);
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
  }
  void TearDown() override {
    CloseFightField();
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    // Settings outlive the fixture. The two filler ranges that one test changes go back to their
    // defaults, or the request test would get other bytes.
    for (const char* key : {"battle.filler", "battle.filler_same_address"})
      platform::ClientSettings().Set(key, platform::Settings::Default(key));
    platform::SetRng(nullptr);
    NpcTable = nullptr;
    SkillTable = nullptr;
    FightManage = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    PicDbTest::TearDown();
  }

  // Takes a finished body: the first byte is the major, the rest goes to the handler. The view is
  // valid only during the call, as it points into the caller's string.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }

  TFightField& Field() { return builder_.Open(); }
  // There is no owner parameter here; a test that needs an owner sets FOwnerId on the returned
  // fighter.
  TFightHum& Place(int32_t slot, uint32_t id, uint8_t kind, uint8_t side, int32_t x, int32_t y,
                   int32_t hp = 100) {
    TFightHum& f = builder_.Place({slot, id, kind, side, x, y, 0, hp});
    f.FSlot = uint8_t(slot);
    return f;
  }

  nettest::NetSession net_{RegisterRoundMessages};
  platform::ScriptedRng rng_;
  fixtures::FightFieldBuilder builder_;
  TMouseInfo mouse_;
  TPlayer me_;
  TFightManage manage_;
  platform::NullAudioDevice audio_;
  TFSkill skills_;
  TFNpc npcs_;
  // Declared before box_, whose callback writes into it. Each entry is the text, a space and the
  // display time in milliseconds, as in "Time been reset 3000".
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

// The sets are compared exactly, so adding or removing a route means changing this test too. Kinds
// of other owners are skipped.
TEST_F(RoundMessages, EachMinorOfTheRoundMajorsIsRegisteredOnce) {
  std::map<int, std::set<int>> handled;
  for (const net::Dispatcher::Kind& k : net_.Connect.Handlers.registeredKinds())
    if (k.Owner == "battle rounds") {
      // insert reports false for a minor that is already in the set, which is how a route
      // registered twice is found. The set alone would hide it.
      EXPECT_TRUE(handled[k.Major].insert(k.Minor).second) << k.Major << "/" << k.Minor;
    }
  const std::set<int> m50 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  // Minors 2, 9 and 10 have no handler. The next test sends 53/2 to see that such a message is
  // passed over quietly.
  const std::set<int> m53 = {1,  3,  4,  5,  6,  7,  8,  11, 12, 13, 14, 15,
                             16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
  EXPECT_EQ(handled[50], m50);
  EXPECT_EQ(handled[51], (std::set<int>{1, 2}));
  EXPECT_EQ(handled[52], (std::set<int>{1}));
  EXPECT_EQ(handled[53], m53);
  std::set<int> requests;
  for (const net::Composer::Kind& k : net_.Connect.Builders.registeredKinds())
    if (k.Owner == "battle rounds") {
      EXPECT_EQ(k.Major, 50);
      requests.insert(k.Minor);
    }
  EXPECT_EQ(requests, (std::set<int>{1, 2, 3, 5, 6}));
}

TEST_F(RoundMessages, RepliesReachTheirHandlersOnlyPastTheirGuards) {
  std::vector<std::string> calls;
  // The movement points stand for the in-battle replies (53/12, 53/17,
  // 53/24): the cell's fighter takes them only past the guard.
  TFightHum* pointed = nullptr;
  // 50/99 and 53/2 are not registered and must neither throw nor leave a trace. The calls are
  // worked out from state, since the handlers themselves are the real ones.
  const auto sendAll = [&] {
    calls.clear();
    for (const std::string& body : {B({53, 13, 2}), B({53, 17, 1, 10, 20, 7}), B({53, 26}),
                                    B({50, 99}), B({53, 2}), B({51, 2})})
      Receive(body);
    // The bonus stays on the fighter once it is set, so the run that passes the guard has to come
    // last; a refused run after it would still report 53/17.
    if (pointed && pointed->FServerMoveBonus == 7) calls.emplace_back("53/17");
    return calls;
  };
  const std::vector<std::string> always = {};

  // No field: the in-battle replies and the clock reset are dropped.
  EXPECT_EQ(sendAll(), always);
  TFightField& field = Field();
  pointed = &Place(2, 40, 3, 2, 10, 20);
  me_.BattleRole = 0;
  EXPECT_EQ(sendAll(), always);
  EXPECT_EQ(field.AttackerSide, 0) << "the side banner waits for a fighter or a watcher";
  // Exactly one entry: the run without a field showed nothing, while with a field the reset is
  // shown even to role 0, which the other replies refuse.
  EXPECT_EQ(shown_, std::vector<std::string>{"Time been reset 3000"});
  me_.BattleRole = 4;
  std::vector<std::string> all = {"53/17"};
  EXPECT_EQ(sendAll(), all);
  // The 2 is the byte carried by 53/13, now accepted because role 4 passes the guard.
  EXPECT_EQ(field.AttackerSide, 2);
  EXPECT_EQ(field.SideBannerActive, 1);

  Receive(B({53, 11}));
  EXPECT_EQ(shown_.back(), "Fixed stick prevented spawning! 3000");
}

// Skill and item requests share one layout: the fighter's cell, the target cell, a two-byte id
// with the low byte first, two filler bytes and a slot byte. Skill 0x1127 is sent as 0x27, 0x11
// with glaze slot 4, and item 0x2233 as 0x33, 0x22 with item slot 7.
TEST_F(RoundMessages, CommandRequestsCarryTheCommandedFighterAndTheFillerBytes) {
  TFightField& field = Field();
  TFightHum& f = Place(3, kMe, 1, 1, 10, 20);
  f.FSkillId = 0x1127;
  f.FItemId = 0x2233;
  f.FItemSlot = 7;
  f.FGlazeSlot = 4;
  // The move request takes its target from the fighter, while skill and item requests take theirs
  // from the field's SendTargetCell. The values differ, so mixing them up would show.
  f.FMoveTargetX = 12;
  f.FMoveTargetY = 22;
  field.CommandedSlot = 3;
  field.SendTargetCell = {11, 21};

  struct Case {
    const char* Name;
    bool SameAddress;
    // Used up in order: the bound, the first filler below that bound, then the second filler below
    // 256. A bound of 0 leaves out the middle draw, so that case lists two numbers.
    std::vector<uint32_t> Draws;
    uint8_t Minor;
    std::string Body;
  };
  const std::vector<Case> cases = {
      // Bound 150 (below 220), then 77 below it and 200 below 256.
      {"skill", false, {150, 77, 200}, 1, B({50, 1, 10, 20, 11, 21, 0x27, 0x11, 77, 200, 4})},
      {"item", false, {150, 77, 200}, 2, B({50, 2, 10, 20, 11, 21, 0x33, 0x22, 77, 200, 7})},
      // A bound of 0 gives a first filler of 0 without a draw.
      {"bound 0", false, {0, 99}, 1, B({50, 1, 10, 20, 11, 21, 0x27, 0x11, 0, 99, 4})},
      // Same address: 200 + 50 = 250, then 249 below it.
      {"same address", true, {50, 249, 3}, 1, B({50, 1, 10, 20, 11, 21, 0x27, 0x11, 249, 3, 4})},
      {"move", false, {}, 3, B({50, 3, 10, 20, 12, 22})},
      {"done", false, {}, 5, B({50, 5, 10, 20})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The two addresses are compared with each other, and equality selects the other filler range.
    net::Connection().ServerAddress = "10.0.0.1";
    net::Connection().LocalAddress = c.SameAddress ? "10.0.0.1" : "10.0.0.2";
    rng_.Set(c.Draws);
    net_.ClearSent();
    FConnect->Send(50, c.Minor, 0);
    EXPECT_EQ(net_.Sent(), std::vector<std::string>{c.Body});
  }
  net_.ClearSent();
  // Minor 6 carries the argument of Send itself, low byte first. The requests above take their
  // data from the field and pass 0.
  FConnect->Send(50, 6, 0x01020304);
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({50, 6, 4, 3, 2, 1})});

  // A commanded slot above 100 is refused by the composer: nothing goes.
  net_.ClearSent();
  field.CommandedSlot = 101;
  EXPECT_THROW(FConnect->Send(50, 1, 0), net::RangeError);
  // The range error comes up while the body is being composed, so not even a partial message is
  // queued.
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(RoundMessages, TheFillerRangesAreSettings) {
  net::Connection().ServerAddress = "a";
  net::Connection().LocalAddress = "b";
  platform::ClientSettings().Set("battle.filler", "10,12");
  platform::ClientSettings().Set("battle.filler_same_address", "300,-4");
  // The range 10 to 12 includes both ends, so it has three values, and the draws 0, 1 and 2 are
  // added to 10.
  rng_.Set({0, 1, 2, 3});
  EXPECT_EQ(BattleFillerBound(), 10);
  EXPECT_EQ(BattleFillerBound(), 11);
  EXPECT_EQ(BattleFillerBound(), 12);
  // Out of byte range and reversed: clamped and swapped to 0..255.
  net::Connection().LocalAddress = "a";
  // 300 is clamped to 255 and -4 to 0, and the ends are swapped to give 0 to 255. Draw 255 reaches
  // the top value, so the upper end is included here as well.
  rng_.Set({255});
  EXPECT_EQ(BattleFillerBound(), 255);
}

// Kinds 0 and 3 show half the number, rounded up: 7 gives 4 and 8 also gives 4. Kinds 12 and 17
// show the number as it is sent.
TEST_F(RoundMessages, RoundStartShowsHalfRoundsOutsideBuildingBattles) {
  struct Case {
    uint8_t Kind;
    std::string Body;
    int32_t Shown;
  };
  const std::vector<Case> cases = {
      {0, fixtures::RoundStartBody(7), 4},
      {12, fixtures::RoundStartBody(7), 7},
      {17, fixtures::RoundStartBody(8), 8},
      {3, fixtures::RoundStartBody(8), 4},
      {0, B({52, 1, 7}), 0},  // a short body is round 0
  };
  TFightField& field = Field();
  field.Weather->Kind = 2;
  // Five round starts follow but two weather rounds are left, so this also checks that the count
  // stops at 0 and does not wrap.
  field.Weather->RoundsLeft = 2;
  for (const Case& c : cases) {
    field.BattleKind = c.Kind;
    // Cleared on each pass so that the start mark is seen to be set again, even by the short body.
    field.RoundStarted = 0;
    Receive(c.Body);
    EXPECT_EQ(field.RoundNumber, c.Shown) << int(c.Kind);
    EXPECT_EQ(field.RoundStarted, 1);
  }
  EXPECT_EQ(field.Weather->RoundsLeft, 0);  // two rounds taken, then none left
  CloseFightField();
  Receive(fixtures::RoundStartBody(3));  // no field: nothing
}

TEST_F(RoundMessages, ActionListQueuesEachActionOnItsActorsSlot) {
  TFightField& field = Field();
  Place(1, kMe, 1, 1, 10, 20);
  Place(2, kSpecialNpc, 3, 2, 30, 40);
  Place(3, 77, 3, 2, 31, 41, 0);        // fallen
  Place(4, kSpecialNpc, 2, 1, 32, 42);  // another player whose id is that NPC's
  Place(5, 70000, 3, 2, 33, 43);        // an NPC id outside the table
  // The hold mark belongs to the command phase; a list that is read to its end takes it off again.
  field.Fighter(1)->FHoldMark = 1;
  manage_.ShownHp[5] = 9;
  field.CommandCountdown = 12;  // results that come before the countdown ran out

  const ActionHit hit{1, 25, 101};
  const std::string body = fixtures::ActionListBody({
      {10, 20, 10001, 0, {{30, 40, 1, 0, {hit, hit}}, {31, 41, 0, 0, {hit}}}},
      {5, 5, 10001, 0, {{30, 40, 0, 0, {}}}},    // no fighter on the actor cell
      {30, 40, 15172, 0, {{12, 13, 0, 0, {}}}},  // aimed at an empty cell
      {31, 41, 10001, 0, {{10, 20, 0, 0, {}}}},  // a fallen actor queues nothing
      {32, 42, 15172, 0, {{10, 20, 0, 0, {}}}},
      {33, 43, 15172, 0, {{10, 20, 0, 0, {}}}},
  });
  Receive(body);

  // All six records are counted, including the one without an actor and the one with a fallen
  // actor, which queue nothing.
  EXPECT_EQ(manage_.ActionCounter, 6);
  EXPECT_EQ(manage_.FActionsArrived, 1);
  EXPECT_EQ(manage_.ShownHp[5], 0);
  EXPECT_EQ(field.ActionsPlaying, 1);
  EXPECT_EQ(field.RoundStarted, 0);
  EXPECT_EQ(field.CommandCountdown, -1);  // the command phase is over
  EXPECT_EQ(field.Fighter(1)->FHoldMark, 0);
  const TAttack& first = *field.Attacks[1];
  // An action slot may have no player, as after a fallen actor. The assertion stops the test
  // before the pointer is used.
  ASSERT_TRUE(first.Player);
  EXPECT_EQ(first.ActionKind, 1);
  EXPECT_EQ(first.Player->TargetSlot, 2u);
  EXPECT_EQ(first.Player->SkillId, 10001);
  // The action has two targets; the target slot and the stored hit cell both come from the first
  // one, at 30, 40.
  EXPECT_EQ(field.Fighter(1)->FStoredHitX, 30);
  EXPECT_EQ(field.Fighter(1)->FStoredHitY, 40);
  // The NPC's record turns 15172 into 15173; its target is the spare fighter
  // placed on the empty cell.
  ASSERT_TRUE(field.Attacks[2]->Player);
  EXPECT_EQ(field.Attacks[2]->Player->SkillId, 15173);
  EXPECT_EQ(field.Attacks[2]->Player->TargetSlot, 0u);
  EXPECT_EQ(field.Fighter(0)->FCellX, 12);
  EXPECT_EQ(field.Fighter(0)->FCellY, 13);
  EXPECT_EQ(field.Attacks[3]->ActionKind, 0);
  // Players have no NPC record, and an unknown id changes nothing.
  ASSERT_TRUE(field.Attacks[4]->Player);
  // Slot 4 carries the id of the special NPC but is of kind 2. The kind is checked before the NPC
  // table is consulted, so 15172 stays 15172.
  EXPECT_EQ(field.Attacks[4]->Player->SkillId, 15172);
  ASSERT_TRUE(field.Attacks[5]->Player);
  EXPECT_EQ(field.Attacks[5]->Player->SkillId, 15172);
  // An empty log means that the list was read to its end, for the handler writes a line when a
  // record is cut.
  EXPECT_TRUE(net_.Log.Lines().empty());
}

// A partner has to match twice: its id must equal the skill's partner word, and its owner must be
// the actor. Slot 2 has the right id but belongs to 77, so the search has to go on to slot 3.
TEST_F(RoundMessages, AJointSkillRecordsTheActorsPartnerOnTheField) {
  TFightField& field = Field();
  Place(1, kMe, 1, 1, 10, 20);
  Place(2, 30001, 24, 1, 11, 20).FOwnerId = 77;  // someone else's partner
  Place(3, 30001, 24, 1, 12, 20).FOwnerId = kMe;
  Place(4, 50, 3, 2, 30, 40);
  Place(5, 77, 3, 2, 31, 40);  // a monster whose id owns slot 2
  // This is sent first, while no partner has been recorded yet. The monster's id 77 matches the
  // owner of slot 2, so the result of 0 comes from the actor's kind and not from a failed search.
  Receive(fixtures::ActionListBody({{31, 40, kJointSkill, 0, {{10, 20, 0, 0, {}}}}}));
  EXPECT_EQ(field.JointPartnerSlot, 0u) << "only players act jointly";

  Receive(fixtures::ActionListBody({{10, 20, kJointSkill, 0, {{30, 40, 0, 0, {}}}}}));
  EXPECT_EQ(field.JointPartnerSlot, 3u);
  EXPECT_EQ(field.JointSkillKey, 30001);
  EXPECT_EQ(field.JointSkill, kJointSkill);
}

TEST_F(RoundMessages, ATruncatedRecordIsLoggedAndTheRecordsBeforeItStay) {
  TFightField& field = Field();
  Place(1, kMe, 1, 1, 10, 20);
  Place(2, 50, 3, 2, 30, 40);
  field.Fighter(1)->FHoldMark = 1;
  const std::string whole = fixtures::ActionListBody({{10, 20, 10001, 0, {{30, 40, 0, 0, {}}}}});
  struct Case {
    const char* Name;
    std::string Tail;
    uint8_t Counted;
  };
  // Each tail follows one whole record and breaks off in a different place. The last case counts 2
  // because its length is in order and the record is counted before its actor's cell is looked up;
  // the others fail before that.
  const std::vector<Case> cases = {
      {"cut inside a record",
       fixtures::ActionRecordBytes({30, 40, 10001, 0, {{10, 20, 0, 0, {}}}}).substr(0, 5), 1},
      {"a lone byte", B({3}), 1},
      {"a length below the record's head", B({2, 0, 30, 40}), 1},
      {"an actor off the grid", fixtures::ActionRecordBytes({51, 40, 10001, 0, {}}), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    net_.Log.Clear();
    // Clears the action of the previous pass, so an ActionKind of 1 proves that the whole record
    // was queued again.
    field.Attacks[1]->CancelAction();
    Receive(whole + c.Tail);
    EXPECT_EQ(net_.Log.Lines(), std::vector<std::string>{"Error: FightManage.RevAttackSkill"});
    EXPECT_EQ(field.Attacks[1]->ActionKind, 1);
    // The counter starts over with each list; otherwise it would grow from pass to pass.
    EXPECT_EQ(manage_.ActionCounter, c.Counted);
    // The end of the list never came: the hold marks stay.
    EXPECT_EQ(field.Fighter(1)->FHoldMark, 1);
  }
}

TEST_F(RoundMessages, RoundMarksRevivalsAndTheSilentResults) {
  TFightField& field = Field();
  Place(1, kMe, 1, 1, 10, 20);
  Place(2, 50, 3, 2, 30, 40);
  Place(3, 51, 3, 2, 31, 41, 0);
  Place(4, 52, 3, 2, 32, 42, 0);
  // Slot 4 has fallen just like slot 3. The listed busy skill is the one difference, and it keeps
  // the revival from being marked.
  field.Fighter(4)->FShownEffects.Ids[2] = kBusySkill;
  Receive(fixtures::ActionListBody({
      {10, 20, 10001, 0, {{30, 40, 0, 0, {}}}},
      {30, 40, 25012, 0, {{10, 20, 0, 0, {}}}},
      {10, 20, kRevive, 0, {{31, 41, 0, 0, {}}}},
      {10, 20, kRevive, 0, {{32, 42, 0, 0, {}}}},
  }));
  int marked = 0;
  // Summing over the slots 1 to 100 catches a mark set on a wrong fighter, which a look at slot 2
  // alone would miss.
  for (int32_t s = 1; s <= 100; ++s)
    marked += field.Fighter(s)->FRoundMark;
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(field.Fighter(2)->FRoundMark, 1);
  EXPECT_EQ(field.RoundMarkSeen, 1);
  EXPECT_EQ(field.Fighter(3)->FRevivePending, 1);
  EXPECT_EQ(field.Fighter(4)->FRevivePending, 0);  // busy with a marked skill

  // 50/2 walks its records and resets the round like 50/1; a short one logs.
  manage_.FActionsArrived = 0;
  Receive(BodyWriter(50, 2).u8(1).u8(2).u16(3).u8(1).bytes(std::string(8, '\0')).take());
  EXPECT_EQ(manage_.FActionsArrived, 1);
  EXPECT_TRUE(net_.Log.Lines().empty());
  // The first body announces two entries, 16 bytes, but holds 8. The second ends right after its
  // count of 0.
  for (const std::string& cut :
       {BodyWriter(50, 2).u8(1).u8(2).u16(3).u8(2).bytes(std::string(8, '\0')).take(),
        // no entries, and not the two bytes read after the count
        B({50, 2, 1, 2, 3, 0, 0})}) {
    net_.Log.Clear();
    Receive(cut);
    EXPECT_EQ(net_.Log.Lines(), std::vector<std::string>{"Error: FightManage.RevAttackSkill"});
  }
  net_.Log.Clear();
  // A record is five bytes and eight more for each entry: 5 with count 0, then 5 + 8 with count 1,
  // together 18. The two bytes looked at after the first count are not consumed; they are the
  // first two of the next record.
  Receive(B({50, 2, 1, 2, 3, 0, 0, 1, 2, 3, 0, 1, 8, 8, 8, 8, 8, 8, 8, 8}));
  EXPECT_TRUE(net_.Log.Lines().empty());
}

TEST_F(RoundMessages, PerFighterValuesOfTheRound) {
  Field();
  TFightHum& a = Place(1, kMe, 1, 1, 10, 20, 80);
  TFightHum& b = Place(2, 50, 3, 2, 30, 40);
  a.Name = "Hero";

  Receive(BodyWriter(50, 3)
              .u8(10)
              .u8(20)
              .u8(30)
              .u8(40)
              .u16(kPendingSkill)
              .u8(241)
              .u8(25)
              .u8(1)
              .u8(0)
              .u16(300)
              .take());
  // The value goes to the fighter on the second cell of the body. The next message swaps the
  // cells, so the refusal is checked on a fighter that has nothing set yet.
  EXPECT_EQ(b.FPendingAttrSet, 1);
  EXPECT_EQ(b.FPendingAttrKind, 25);
  EXPECT_EQ(b.FPendingAttrValue, 300);
  // An effect code other than the skill's changes nothing.
  Receive(BodyWriter(50, 3)
              .u8(30)
              .u8(40)
              .u8(10)
              .u8(20)
              .u16(kPendingSkill)
              .u8(242)
              .u8(25)
              .u8(1)
              .u8(0)
              .u16(300)
              .take());
  EXPECT_EQ(a.FPendingAttrSet, 0);

  Receive(BodyWriter(50, 4).u8(1).u8(10).u8(20).u32(0x12345).take());
  EXPECT_EQ(a.FGuardFlagA, 1);
  EXPECT_EQ(a.FGuardFlagB, 0);
  // Only the low 16 bits of 0x12345 are kept as the guard value. The fighter's HP at that moment,
  // 80, is stored beside it.
  EXPECT_EQ(a.FGuardValue, 0x2345);
  EXPECT_EQ(a.FGuardHpMark, 80);
  Receive(BodyWriter(50, 13).u8(10).u8(20).u32(5).take());
  EXPECT_EQ(a.FGuardAddFlag, 1);
  // 50/13 adds to the guard value and does not replace it: 0x2345 + 5 = 0x234A.
  EXPECT_EQ(a.FGuardValue, 0x234A);
  EXPECT_EQ(a.FGuardWord, 0x234A);

  // Each addition brings at most 65,535; enough of them stop at the bound.
  for (int32_t i = 0; i < 32'769; ++i)
    Receive(BodyWriter(50, 13).u8(10).u8(20).u32(0xFFFF).take());
  // The value starts at 9,034. After 32,768 additions it is 2,147,459,914, still below the limit
  // of 2,147,483,647; the last one would pass it, so the sum has to be clamped before it
  // overflows.
  EXPECT_EQ(a.FGuardValue, std::numeric_limits<int32_t>::max());

  Receive(BodyWriter(50, 6).u8(30).u8(40).u8(3).take());
  EXPECT_EQ(b.FActionCastMode, 3);

  // 50/8: the first free pending slot, then the second; both taken: nothing.
  for (const int32_t n : {11, 22, 33})
    Receive(BodyWriter(50, 8).u8(30).u8(40).i32(n).i32(0x10063).u8(25).take());
  // Three messages come for two places. The values 11 and 22 stay, and the 33 overwrites neither.
  EXPECT_EQ(b.FPendingValues[0].Value, 11);
  EXPECT_EQ(b.FPendingValues[1].Value, 22);
  EXPECT_EQ(b.FPendingValues[1].Kind, 25);
  // The attribute is set by the same message: from 0x10063 the low 16 bits remain, which is 0x63.
  EXPECT_EQ(b.GetAttribute(25), 0x63);

  Receive(BodyWriter(50, 9).u8(30).u8(40).i32(-7).u32(0).u8(4).take());
  EXPECT_EQ(b.FTransferKind, 4);
  EXPECT_EQ(b.FTransferValue, -7);
  EXPECT_EQ(b.FTransferCellX, 30);

  Receive(BodyWriter(50, 10).u8(30).u8(40).u8(9).u16(12345).take());
  EXPECT_EQ(b.FGroup2Code, 9);
  EXPECT_EQ(b.FGroup2Skill, 12345);
  Receive(BodyWriter(50, 11).u8(30).u8(40).take());
  EXPECT_EQ(b.FHoldMark, 1);
  // Short bodies of 50/10 to 50/12 end silently.
  Receive(B({50, 10, 30, 40, 9}));
  Receive(B({50, 12, 10}));
  Receive(BodyWriter(50, 12).u8(10).u8(20).take());
  EXPECT_EQ(a.FRevivePending, 1);
  // The whole list is compared, so it also shows that no earlier message and no short 50/12 opened
  // a box.
  EXPECT_EQ(shown_,
            std::vector<std::string>{
                "Hero\xB1\xD2\xB0\xCA\xA4\x46\xA6\xDB\xB0\xCA\xB4\x5F\xAC\xA1\xA5\x5C\xAF\xE0 "
                "1000"});

  // A cell off the grid ends the handler with the range error.
  EXPECT_THROW(Receive(BodyWriter(50, 6).u8(51).u8(40).u8(3).take()), net::RangeError);
  EXPECT_THROW(Receive(BodyWriter(50, 4).u8(1).u8(10).u8(101).u32(1).take()), net::RangeError);
  // 50/5 with a slot above 100 ends after the fighters before it.
  EXPECT_THROW(Receive(B({50, 5, 2, 2, 101})), net::RangeError);
  // The body names two slots, 2 and 101. Slot 2 is handled before the second one throws, and its
  // mark stays.
  EXPECT_EQ(b.FBattleCried, 1);
}

// The body gives a count and then the slots. Both fighters are marked as having cried, and each
// starts its own stream of the same file, so the file is expected twice.
TEST_F(RoundMessages, BattleCriesWhileARewardIsHeldPlayOnlyTheCrySound) {
  SoundDevice = &audio_;
  SoundLinks().SettingsEffectsOn = [] { return true; };
  CreateSoundPlayer();
  ASSERT_EQ(SoundReady, 1);
  const auto samples = fixtures::SineSamples(22'050, 1, 300, 22'050, 8000);
  Write("sound/WAV0153.wav", fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
  me_.RewardHeld = 1;
  Field();
  TFightHum& a = Place(2, kMe, 1, 1, 10, 20);
  TFightHum& b = Place(3, 50, 3, 2, 30, 40);
  Receive(B({50, 5, 2, 2, 3}));
  EXPECT_EQ(a.FBattleCried, 1);
  EXPECT_EQ(b.FBattleCried, 1);
  std::vector<std::string> playing;
  // Every effect stream is looked at, so a further sound started beside the cry would lengthen the
  // list. Unused streams are null and are skipped.
  for (int i = kFirstEffectStream; i <= kLastEffectStream; ++i) {
    const auto& s = SoundPlayer->Streams[size_t(i)];
    if (s && s->Playing()) playing.push_back(s->FileName());
  }
  const std::string cry = ExeDir + "Sound\\WAV0153.wav";
  EXPECT_EQ(playing, (std::vector<std::string>{cry, cry}));
}

TEST_F(RoundMessages, LinkedFightersTakeTheirRolesAndAFailureClearsThem) {
  TFightField& field = Field();
  Place(1, kMe, 1, 1, 10, 20);
  Place(2, 12004, 3, 1, 11, 21);
  Place(3, 12015, 3, 1, 12, 22);
  // The cells need their occupants for the lookup. The player's cell is given 0 and its fighter
  // still has to become part of the link.
  for (const auto& [x, y, id] : {std::tuple{10, 20, 0}, {11, 21, 12004}, {12, 22, 12015}})
    field.CellAt(x, y)->OccupantId = id;
  Receive(B({50, 7, 5, 12, 22, 10, 20, 11, 21, 0, 0, 0, 0}));
  EXPECT_EQ(field.LinkCount, 5);
  // With five cells the places depend on the fighter and not on the order sent: 12004 comes third
  // and takes place 0, 12015 comes first and takes place 4. The two cells 0, 0 leave places 2 and
  // 3 empty.
  EXPECT_EQ(field.LinkSlots, (std::array<uint8_t, 5>{2, 1, 0, 0, 3}));
  // Three cells: the player's fighter is swapped to the front.
  field.LinkSlots.fill(0);
  Receive(B({50, 7, 3, 11, 21, 10, 20, 12, 22}));
  // Sent as slots 2, 1, 3: the player's slot 1 changes places with the first, and the third keeps
  // its position.
  EXPECT_EQ(field.LinkSlots, (std::array<uint8_t, 5>{1, 2, 3, 0, 0}));
  // A cut body clears the count and every slot.
  Receive(B({50, 7, 3, 11, 21, 10}));
  // The body stops after an X. Links from the message before are dropped as well, so no half of an
  // old link stays behind.
  EXPECT_EQ(field.LinkCount, 0);
  EXPECT_EQ(field.LinkSlots, (std::array<uint8_t, 5>{}));
}

TEST_F(RoundMessages, WeatherReplyReachesTheFieldsWeather) {
  Receive(fixtures::BattleWeatherBody(2, kRevive, 4));  // no field: nothing
  TFightField& field = Field();
  // The field is opened after the first message. Kind 0 shows that weather arriving without a
  // field is dropped and not kept for the next one.
  EXPECT_EQ(field.Weather->Kind, 0);
  Receive(fixtures::BattleWeatherBody(2, kRevive, 4));
  EXPECT_EQ(field.Weather->Kind, 2);
  EXPECT_EQ(field.Weather->SkillId, kRevive);
  EXPECT_EQ(field.Weather->RoundsLeft, 4);
}

}  // namespace round_messages_test
