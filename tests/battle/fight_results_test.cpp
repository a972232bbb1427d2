// The action results of a round on a fighter: the target blocks of 50/1
// queued on the actor (also through the real dispatcher), the hit steps
// that apply them (misses, dispels, statuses with redirect, the split of a
// value over the hits, falls and kill lines) and the attribute change with
// its death light.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "actors/light.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/flow/fight_manage.h"
#include "battle/flow/round_messages.h"
#include "battle/presentation/fight_channel.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/round_message_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "platform/debug_log.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"

namespace fight_results_test {

using fixtures::ActionHit;
using fixtures::ActionTarget;

constexpr uint32_t kMe = 900;
constexpr uint16_t kHit = 10001;
constexpr uint16_t kFail = 60046;
constexpr uint16_t kGuardBreak = 17018;  // drops the marks of what it replaces
// Status skills: the status class is the skill table's byte.
constexpr uint16_t kStatus7 = 20007;
constexpr uint16_t kStatus53 = 20053;
constexpr uint16_t kStatus55 = 20055;
constexpr uint16_t kStatus58 = 20058;
constexpr uint16_t kStatus172 = 20172;
constexpr uint16_t kFixedStatus = 20120;  // class 120, not dispellable
// Dispels (target kind 5) of a status class: 30000 + class.
constexpr uint16_t kDispelBase = 30000;
constexpr uint8_t kDispelClasses[] = {7, 8, 51, 52, 53, 55, 58, 59, 60, 64, 80, 99, 120, 172, 250};

constexpr int32_t kHp = 25;
constexpr int32_t kSp = 26;
constexpr int32_t kMaxHp = 205;
constexpr int32_t kMaxSp = 206;

class FightResults : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    platform::SetDeveloperLog(&net_.Log);
    MouseInfo = &mouse_;
    LocalPlayer = &me_;
    me_.Id = kMe;
    me_.BattleRole = 1;
    FightManage = &manage_;
    TalkMsgForm = &chat_;
    platform::SetRng(&rng_);

    namespace sf = tables::skill_field;
    fixtures::TableFileWriter skills(tables::kSkillLayout);
    skills.Add().U16(sf::Id, kHit);
    skills.Add().U16(sf::Id, kFail);
    skills.Add().U16(sf::Id, kGuardBreak).U8(sf::Status, 7);
    for (const auto& [id, cls] : {std::pair{kStatus7, 7},
                                  {kStatus53, 53},
                                  {kStatus55, 55},
                                  {kStatus58, 58},
                                  {kStatus172, 172}})
      skills.Add().U16(sf::Id, id).U8(sf::Status, uint8_t(cls));
    skills.Add().U16(sf::Id, kFixedStatus).U8(sf::Status, 120).U8(sf::WeaponClass, 1);
    for (const uint8_t cls : kDispelClasses)
      skills.Add()
          .U16(sf::Id, uint16_t(kDispelBase + cls))
          .U8(sf::Status, cls)
          .U8(sf::ActionKind, cls == 52 ? 16 : 5);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(skills.Write(), {}, notices);
    SkillTable = &skills_;
  }
  void TearDown() override {
    CloseFightField();
    FightHumLinks().ShowOfficer = nullptr;
    platform::SetRng(nullptr);
    SkillTable = nullptr;
    TalkMsgForm = nullptr;
    FightManage = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    PicDbTest::TearDown();
  }

  TFightField& Field() { return builder_.Open(); }
  TFightHum& Place(int32_t slot, uint32_t id, uint8_t kind, int32_t x, int32_t y, int32_t hp = 100,
                   uint8_t reach = 1) {
    TFightHum& f = builder_.Place({slot, id, kind, uint8_t(kind == 3 ? 2 : 1), x, y, 0, hp, reach});
    f.StoreAttribute(kMaxHp, 1000);
    f.StoreAttribute(kMaxSp, 1000);
    return f;
  }
  // The actor in slot 1 on (10, 20) and an NPC target in slot 2 on (30, 40).
  TFightHum& Actor() { return *Field().Fighter(1); }
  TFightHum& Target() { return *Field().Fighter(2); }
  void PlacePair(uint8_t actorKind = 3, uint32_t actorId = 50) {
    Place(1, actorId, actorKind, 10, 20).Name = "Wolf";
    Place(2, 60, 3, 30, 40);
  }
  // One result on the target's cell.
  void Queue(uint16_t skill, uint8_t kind, uint8_t mode, std::vector<ActionHit> hits,
             uint8_t x = 30, uint8_t y = 40) {
    Actor().AddEffect(skill, 1, fixtures::ActionTargetBytes({x, y, kind, mode, std::move(hits)}));
  }
  void Hit(uint8_t steps, uint8_t x = 30, uint8_t y = 40) { Actor().ApplyResultAt(x, y, steps, 0); }

  std::vector<std::string> Chat() const { return chat_.ChatList->Lines; }
  const std::vector<std::string>& Log() const { return net_.Log.Lines(); }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }

  nettest::NetSession net_{RegisterRoundMessages};
  platform::ScriptedRng rng_;
  fixtures::FightFieldBuilder builder_;
  TMouseInfo mouse_;
  TPlayer me_;
  TFightManage manage_;
  TTalkMsgForm chat_;
  TFSkill skills_;
};

// --- The target blocks --------------------------------------------------------

TEST_F(FightResults, EachTargetBlockBecomesARecordOnTheActor) {
  PlacePair();
  const std::string blocks =
      fixtures::ActionTargetBytes({30, 40, 1, 4, {{25, 1000, 101}, {26, 7, 2}}}) +
      fixtures::ActionTargetBytes({31, 41, 0, 2, {}}) + std::string("\x1E\x28", 2);
  Actor().AddEffect(kHit, 2, blocks);  // what follows the announced blocks is not read

  ASSERT_EQ(Actor().FResults.size(), 2u);
  const TActionResult& r = *Actor().FResults[0];
  EXPECT_EQ(r.Skill, kHit);
  EXPECT_EQ(r.CellX, 30);
  EXPECT_EQ(r.CellY, 40);
  EXPECT_EQ(r.ResultKind, 1);
  EXPECT_EQ(r.HitMode, 4);
  EXPECT_EQ(r.Count, 2);
  EXPECT_EQ(r.StepsApplied, 0);
  EXPECT_EQ(r.Entries[1].Code, 25);
  EXPECT_EQ(r.Entries[1].Value, 1000);
  EXPECT_EQ(r.Entries[1].Remaining, 1000);
  EXPECT_EQ(r.Entries[1].Sign, 1);  // 101: sign 1, extra 1
  EXPECT_EQ(r.Entries[1].Extra, 1);
  EXPECT_EQ(r.Entries[2].Sign, 2);
  EXPECT_EQ(r.Entries[2].Extra, 0);
  EXPECT_EQ(Actor().FResults[1]->ResultKind, 0);
  EXPECT_EQ(Actor().FResults[1]->Count, 0);
  EXPECT_EQ(manage_.FEffectCount, 1);  // one entry with an extra byte
  EXPECT_TRUE(Log().empty());

  // With the result mode 0 every target counts as hit.
  Actor().FResultMode = 0;
  Actor().AddEffect(kHit, 1, fixtures::ActionTargetBytes({31, 41, 0, 0, {}}));
  EXPECT_EQ(Actor().FResults.back()->ResultKind, 1);
}

TEST_F(FightResults, ABadTargetBlockIsLoggedAndTheRecordsBeforeItStay) {
  PlacePair();
  const std::string good = fixtures::ActionTargetBytes({30, 40, 1, 0, {{25, 9, 1}}});
  const std::string six = fixtures::ActionTargetBytes({30, 40, 1, 0, std::vector<ActionHit>(6)});
  struct Case {
    const char* Name;
    uint8_t Count;
    std::string Data;
    size_t Kept;
    bool Logged;
  };
  const std::vector<Case> cases = {
      {"six entries", 3, good + six + good, 1, true},
      {"entries cut short", 2, good + good.substr(0, good.size() - 1), 1, true},
      {"a head cut short", 2, good + good.substr(0, 4), 1, true},
      {"fewer blocks than announced", 3, good + good, 2, true},
      {"no data", 1, "", 0, true},
      {"no blocks announced", 0, good, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Actor().ClearResults();
    net_.Log.Clear();
    Actor().AddEffect(kHit, c.Count, c.Data);
    EXPECT_EQ(Actor().FResults.size(), c.Kept);
    EXPECT_EQ(Log(), c.Logged ? std::vector<std::string>{"Error: FightHum.AddEffect"}
                              : std::vector<std::string>{});
  }
}

// The round's action list hands each record's target blocks to its actor; a
// bad block costs only the rest of its own record.
TEST_F(FightResults, TheActionListQueuesTheTargetsAndSurvivesABadBlock) {
  PlacePair();
  Place(3, 61, 3, 31, 41);
  const ActionTarget good{30, 40, 1, 0, {{25, 9, 1}}};
  const ActionTarget six{31, 41, 1, 0, std::vector<ActionHit>(6, {25, 1, 1})};
  const fixtures::ActionRecord cut{10, 20, kHit, 0, {good, good}};
  const std::string body =
      fixtures::ActionListBody({{10, 20, kHit, 0, {good, six}}}) +
      fixtures::ActionRecordBytesCut(cut, 6 + fixtures::ActionTargetBytes(good).size() + 7) +
      fixtures::ActionRecordBytes({30, 40, kHit, 0, {{10, 20, 0, 0, {}}}});
  Receive(body);

  // Two failures of one kind: the log counts the second on the first's line.
  EXPECT_EQ(Log(), std::vector<std::string>{"Error: FightHum.AddEffect (repeated 2 times)"});
  EXPECT_EQ(manage_.ActionCounter, 3);
  ASSERT_EQ(Actor().FResults.size(), 2u);  // the good block of each record
  EXPECT_EQ(Actor().FResults[0]->CellX, 30);
  EXPECT_EQ(Actor().FResults[1]->CellX, 30);
  ASSERT_EQ(Target().FResults.size(), 1u);
  EXPECT_EQ(Target().FResults[0]->ResultKind, 0);
  ASSERT_TRUE(Field().Attacks[1]->Player);
  EXPECT_EQ(Field().Attacks[1]->ActionKind, 1);
}

// --- Finding the record of a hit ---------------------------------------------

TEST_F(FightResults, AHitTakesTheLastRecordOfItsCellOrItsFighter) {
  PlacePair();
  TFightHum& big = Place(3, 61, 3, 20, 30, 100, 3);
  // Another cell of the big fighter's footprint.
  TBattleCell other{-1, -1};
  for (int32_t x = 1; x <= 50 && other.X < 0; ++x)
    for (int32_t y = 1; y <= 100 && other.X < 0; ++y)
      if ((x != 20 || y != 30) && Field().FighterAt(x, y) == 3) other = {x, y};
  ASSERT_GE(other.X, 0);

  Queue(kHit, 1, 0, {{26, 1, 2}});
  Queue(kHit, 1, 0, {{26, 2, 2}});
  Queue(kHit, 1, 0, {{26, 3, 2}}, 20, 30);
  Hit(1);  // the later record of the cell, and only it
  EXPECT_EQ(Target().FLastResult.Value[1], 2);
  ASSERT_EQ(Actor().FResults.size(), 2u);
  EXPECT_EQ(Actor().FResults[0]->Entries[1].Value, 1);

  Hit(1, uint8_t(other.X), uint8_t(other.Y));  // the same fighter on another cell
  EXPECT_EQ(big.FLastResult.Value[1], 3);
  EXPECT_EQ(Actor().FResults.size(), 1u);

  // A hit on an empty cell matches only a record of that cell, which goes
  // without effect; the target's record stays.
  Queue(kHit, 1, 1, {{25, 50, 1}}, 5, 5);
  Hit(1, 6, 6);
  EXPECT_EQ(Actor().FResults.size(), 2u);
  Hit(1, 5, 5);
  EXPECT_EQ(Actor().FResults.size(), 1u);

  // The target left its cell: the record is dropped and nothing happens.
  Target().FHitPending = 0;
  Field().CellAt(30, 40)->FighterSlot = 0;
  Hit(1);
  EXPECT_TRUE(Actor().FResults.empty());
  EXPECT_EQ(Target().FHitPending, 0);
}

// --- The steps of a hit ------------------------------------------------------

TEST_F(FightResults, AValueIsSplitOverTheHitsWithTheRestOnTheLast) {
  struct Case {
    const char* Name;
    int32_t Value;
    uint8_t Steps;
    std::vector<uint32_t> Random;
    std::vector<int32_t> Shown;
  };
  const std::vector<Case> cases = {
      {"share 250: 200 plus 0..99", 1000, 4, {0, 99, 50}, {200, 299, 250, 251}},
      {"a share of 0", 3, 4, {}, {0, 0, 0, 3}},
      {"parts beyond what is left", 70, 10, {2}, {8, 8, 8, 8, 8, 8, 8, 8, 6, 0}},
      {"one hit", 70, 1, {}, {70}},
      {"no hit count", 70, 0, {}, {70}},
  };
  PlacePair();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    rng_.Set(c.Random);
    Queue(kHit, 1, 0, {{kSp, uint32_t(c.Value), 202}});
    std::vector<int32_t> shown;
    for (size_t step = 0; step < c.Shown.size(); ++step) {
      ASSERT_EQ(Actor().FResults.size(), 1u) << step;
      Hit(c.Steps);
      shown.push_back(Target().FLastResult.Value[1]);
    }
    EXPECT_EQ(shown, c.Shown);
    EXPECT_TRUE(Actor().FResults.empty());  // gone after its last step
    const TFightHum::TLastResult& d = Target().FLastResult;
    EXPECT_EQ(d.Count, 1);
    EXPECT_EQ(d.Code[1], kSp);
    EXPECT_EQ(d.Sign[1], 2);
    EXPECT_EQ(d.Extra[1], 2);
  }
}

TEST_F(FightResults, TheHitModeMarksTheTargetEvenWithoutEntries) {
  struct Case {
    uint8_t Kind;
    uint8_t Mode;
    uint8_t Pending;
    uint16_t DeathSkill;
    uint8_t Struck;
  };
  const Case cases[] = {
      {1, 0, 1, 0, 0}, {1, 1, 1, 60021, 1}, {1, 2, 1, 60031, 1},
      {1, 3, 0, 0, 0}, {7, 2, 1, 60031, 1},  // an unknown result kind: only the mode counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Mode) + 10 * c.Kind);
    CloseFightField();
    PlacePair();
    Queue(kHit, c.Kind, c.Mode,
          c.Kind == 7 ? std::vector<ActionHit>{{kSp, 50, 1}} : std::vector<ActionHit>{});
    Hit(2);
    EXPECT_EQ(Target().FHitPending, c.Pending);
    EXPECT_EQ(Target().FDeathSkill, c.DeathSkill);
    EXPECT_EQ(Target().FStruck, c.Struck);
    ASSERT_EQ(Actor().FResults.size(), 1u);  // one of two steps done
    EXPECT_EQ(Actor().FResults[0]->StepsApplied, 1);
    EXPECT_EQ(Target().FLastResult.Value[1], 0);
  }
}

TEST_F(FightResults, AMissMarksTheAttackerAndOnlyFailFloats) {
  for (const uint16_t skill : {kFail, kHit}) {
    SCOPED_TRACE(skill);
    CloseFightField();
    PlacePair();
    Target().StoreAttribute(kHp, 30);
    Queue(skill, 0, 3, {{kHp, 50, 1}});
    Hit(1);
    EXPECT_EQ(Target().FLastResult.Missed[1], 1);
    EXPECT_EQ(Target().FStruck, 1);
    EXPECT_EQ(Target().FLastResult.Value[1], 0);  // nothing of the entries
    EXPECT_EQ(Target().FKilled, 0);
    EXPECT_TRUE(Target().FNumbers.empty());
    if (skill == kHit) {
      EXPECT_TRUE(Actor().FNumbers.empty());
      continue;
    }
    // Kept by the attacker, from the target's point up 200 pixels.
    ASSERT_EQ(Actor().FNumbers.size(), 1u);
    const TNumber& n = *Actor().FNumbers[0];
    EXPECT_EQ(n.FText, "Fail");
    EXPECT_EQ(n.FColour, 8);
    EXPECT_EQ(n.FStyle, 3);
    EXPECT_DOUBLE_EQ(n.FSpeed, 0.24);
    EXPECT_EQ(n.FStartY - n.FEndY, 200);
    EXPECT_EQ(n.FStartX, n.FEndX);
  }
}

// --- Dispels ------------------------------------------------------------------

TEST_F(FightResults, ADispelTakesTheStatusesOfItsClass) {
  struct Case {
    uint8_t Class;
    std::vector<size_t> Primary;    // slots cleared
    std::vector<size_t> Secondary;  // entries cleared
    uint8_t Seal;
    uint8_t Companion;
  };
  const std::vector<Case> cases = {
      {7, {2}, {}, 1, 1},   {8, {}, {}, 1, 1},    {51, {}, {5}, 1, 1}, {52, {}, {2}, 1, 1},
      {53, {}, {7}, 0, 1},  {55, {}, {7}, 0, 1},  {58, {}, {6}, 1, 1}, {59, {}, {1}, 1, 1},
      {64, {}, {8}, 1, 1},  {99, {}, {9}, 1, 1},  {60, {}, {}, 1, 1},  {80, {2, 3}, {}, 1, 1},
      {120, {1}, {}, 1, 1}, {172, {3}, {}, 1, 0}, {250, {}, {}, 1, 1},
  };
  PlacePair();
  TFightHum& m = Target();
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Class));
    // Slot 1 holds a status whose skill may not be dispelled.
    m.FStatus[1] = {120, kFixedStatus, 1};
    m.FStatus[2] = {7, kStatus7, 1};
    m.FStatus[3] = {172, kStatus172, 1};
    for (size_t e = 1; e <= 9; ++e) {
      m.FStatus2.Value[e] = int32_t(e);
      m.FStatus2.Class[e] = uint8_t(e == 7 ? 53 : 90);
      m.FStatus2.SkillId[e] = kStatus53;
      m.FStatus2.Fourth[e] = 1;
      m.FStatus2.Level[e] = 4;
    }
    m.FSealFlag = 1;
    m.FStatusCompanionFlag = 1;
    Queue(uint16_t(kDispelBase + c.Class), 1, 0, {{221, 0, 0}});
    Hit(1);
    for (size_t slot = 1; slot <= 3; ++slot) {
      const bool gone = std::find(c.Primary.begin(), c.Primary.end(), slot) != c.Primary.end();
      EXPECT_EQ(m.FStatus[slot].Class == 0 && m.FStatus[slot].SkillId == 0, gone) << slot;
    }
    for (size_t e = 1; e <= 9; ++e) {
      const bool gone = std::find(c.Secondary.begin(), c.Secondary.end(), e) != c.Secondary.end();
      EXPECT_EQ(m.FStatus2.Class[e] == 0 && m.FStatus2.Value[e] == 0 && m.FStatus2.Fourth[e] == 0,
                gone)
          << e;
      EXPECT_EQ(m.FStatus2.Level[e], 4);  // the level is the status message's
    }
    EXPECT_EQ(m.FSealFlag, c.Seal);
    EXPECT_EQ(m.FStatusCompanionFlag, c.Companion);
  }
}

// --- Statuses -----------------------------------------------------------------

TEST_F(FightResults, StatusCodesFillTheirSlots) {
  struct Case {
    uint8_t Code;
    uint16_t Skill;
    int32_t Slot;   // primary slot, or -entry of the secondary list
    int32_t Value;  // what a secondary entry holds
  };
  const std::vector<Case> cases = {
      {221, kStatus7, 2, 0},   {222, kStatus7, 1, 0},   {223, kStatus7, 3, 0},
      {224, kStatus7, 5, 0},   {236, kStatus7, 4, 0},   {238, kStatus7, 6, 0},
      {225, kStatus7, -1, 77}, {226, kStatus7, -2, 77}, {229, kStatus7, -5, 77},
      {232, kStatus7, -6, 77}, {233, kStatus7, -8, 77}, {237, kStatus7, -9, 77},
      {230, kStatus7, -7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Code));
    CloseFightField();
    PlacePair();
    // The second entry's value never lands: statuses take the first's.
    Queue(c.Skill, 1, 0, {{kSp, 77, 2}, {c.Code, 5, 0}});
    Hit(1);
    const TFightHum& m = Target();
    if (c.Slot > 0) {
      EXPECT_EQ(m.FStatus[size_t(c.Slot)].Class, 7);
      EXPECT_EQ(m.FStatus[size_t(c.Slot)].SkillId, c.Skill);
      EXPECT_EQ(m.FStatus[size_t(c.Slot)].Animated, 0);
    } else {
      EXPECT_EQ(m.FStatus2.Class[size_t(-c.Slot)], 7);
      EXPECT_EQ(m.FStatus2.SkillId[size_t(-c.Slot)], c.Skill);
      EXPECT_EQ(m.FStatus2.Value[size_t(-c.Slot)], c.Value);
    }
  }
}

TEST_F(FightResults, SomeStatusesAlsoHurtOrUndoEachOther) {
  PlacePair();
  TFightHum& m = Target();
  m.StoreAttribute(kHp, 500);

  // 238 is HP damage as well: its entry turns into HP from now on.
  Queue(kStatus7, 1, 0, {{238, 40, 1}});
  Hit(2);
  EXPECT_EQ(m.FStatus[6].Class, 7);
  EXPECT_EQ(Actor().FResults[0]->Entries[1].Code, kHp);
  EXPECT_EQ(m.FLastResult.Code[1], 0);  // shown only while the camera follows
  Actor().FCameraFollow = 1;
  Hit(2);
  EXPECT_EQ(m.FLastResult.Code[1], kHp);
  EXPECT_EQ(m.FLastResult.Value[1], 40 - 16);  // the first step took 80 % of 20

  // 232 of class 58 hurts too; of another class it does not.
  Queue(kStatus58, 1, 0, {{232, 30, 1}});
  Queue(kStatus7, 1, 0, {{232, 30, 1}});
  Hit(1);
  EXPECT_EQ(m.FStatus2.Class[6], 7);
  EXPECT_EQ(m.FLastResult.Value[1], 24);  // nothing shown
  Hit(1);
  EXPECT_EQ(m.FStatus2.Class[6], 58);
  EXPECT_EQ(m.FStatus2.Value[6], 30);
  EXPECT_EQ(m.FLastResult.Code[1], kHp);
  EXPECT_EQ(m.FLastResult.Value[1], 30);

  // Class 53 on entry 7 seals the figure; a 172 on slot 3 then takes the
  // companion status of class 55 away instead of being set.
  Queue(kStatus53, 1, 0, {{230, 0, 0}});
  Hit(1);
  EXPECT_EQ(m.FSealFlag, 1);
  m.FStatus2.Class[7] = 55;
  m.FStatusCompanionFlag = 1;
  Queue(kStatus172, 1, 0, {{223, 0, 0}});
  Hit(1);
  EXPECT_EQ(m.FStatus2.Class[7], 0);
  EXPECT_EQ(m.FStatusCompanionFlag, 0);
  EXPECT_EQ(m.FStatus[3].Class, 0);
  // And a 55 on entry 7 takes a 172 of slot 3 away.
  m.FStatus[3] = {172, kStatus172, 0};
  Queue(kStatus55, 1, 0, {{230, 0, 0}});
  Hit(1);
  EXPECT_EQ(m.FStatus[3].Class, 0);
  EXPECT_EQ(m.FStatus2.Class[7], 0);
}

TEST_F(FightResults, ARedirectingFighterPassesSomeStatusesToItsOwner) {
  Place(1, 50, 3, 10, 20);
  TFightHum& owner = Place(2, 77, 2, 12, 22);
  TFightHum& clone = Place(3, 78, 32, 30, 40);
  clone.FOwnerId = 77;
  clone.FRedirect = 1;
  for (const uint8_t code : {221, 222, 223, 236, 238, 224}) {
    SCOPED_TRACE(int(code));
    owner.FStatus = {};
    clone.FStatus = {};
    Queue(kStatus7, 1, 0, {{code, 5, 0}});
    Hit(1);
    // 222 and 224 stay on the fighter hit.
    const bool toOwner = code != 222 && code != 224;
    const size_t slot = code == 221   ? 2
                        : code == 222 ? 1
                        : code == 223 ? 3
                        : code == 236 ? 4
                        : code == 238 ? 6
                                      : 5;
    EXPECT_EQ(owner.FStatus[slot].Class, toOwner ? 7 : 0);
    EXPECT_EQ(clone.FStatus[slot].Class, toOwner ? 0 : 7);
    EXPECT_EQ(Actor().FRedirectSlot, 2);
  }
  // An owner off the field leaves the status on the fighter hit.
  owner.FShown = 0;
  Queue(kStatus7, 1, 0, {{221, 5, 0}});
  Hit(1);
  EXPECT_EQ(clone.FStatus[2].Class, 7);
  EXPECT_EQ(Actor().FRedirectSlot, 0);
}

// --- Falls --------------------------------------------------------------------

TEST_F(FightResults, AFallWritesOneKillLineForOwnFightersOnly) {
  struct Case {
    const char* Name;
    uint8_t Kind;
    uint32_t Id;
    uint32_t Owner;
    uint8_t Redirect;
    uint8_t Guard;  // class of primary slot 1
    std::string Line;
    bool Falls;
  };
  const std::vector<Case> cases = {
      {"the own character", 1, kMe, 0, 0, 0, "You  Wolf killed", true},
      {"the own character as kind 2", 2, kMe, 0, 0, 0, "You  Wolf killed", true},
      {"an own pet", 4, 71, kMe, 0, 0, "Pup\xB3\x51Wolf killed", true},
      {"an own partner", 24, 72, kMe, 0, 0, "Pup\xB3\x51Wolf killed", true},
      {"another's pet", 4, 71, 5, 0, 0, "", true},
      {"an NPC", 3, 60, 0, 0, 0, "", true},
      {"a redirecting fighter", 1, kMe, 0, 1, 0, "", false},
      {"a guarded fighter", 1, kMe, 0, 0, 112, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    CloseFightField();
    chat_.ClearAll();
    PlacePair();
    TFightHum& m = Place(2, c.Id, c.Kind, 30, 40, 40);
    m.Name = "Pup";
    m.FOwnerId = c.Owner;
    m.FRedirect = c.Redirect;
    m.FStatus[1].Class = c.Guard;
    // Mode 4 applies the blow at once; the second blow finds it fallen.
    Queue(kHit, 1, 4, {{kHp, 50, 1}});
    Queue(kHit, 1, 4, {{kHp, 50, 1}});
    Hit(1);
    EXPECT_EQ(m.FKilled, c.Falls ? 1 : 0);
    EXPECT_EQ(m.FAnimState == 8, c.Falls);
    Hit(1);  // the HP is gone by now: a fall, but no second line
    EXPECT_EQ(m.FKilled, 1);
    const std::vector<std::string> lines = Chat();
    if (c.Line.empty()) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(c.Line), std::string::npos) << lines[0];
    }
    EXPECT_EQ(m.GetAttribute(kHp), 0);
  }
}

TEST_F(FightResults, TheOfficerViewNotesWhatTheOwnFighterFells) {
  std::vector<uint32_t> noted;
  FightHumLinks().ShowOfficer = [&](uint32_t id, bool shown) {
    if (shown) noted.push_back(id);
  };
  PlacePair(1, kMe);
  for (const uint8_t kind : {3, 2, 4}) {
    TFightHum& m = Place(2, 60 + kind, kind, 30, 40, 10);
    Queue(kHit, 1, 0, {{kHp, 50, 1}});
    Hit(1);
    // Mode 0 leaves the HP to the presentation: the fall is only predicted.
    EXPECT_EQ(m.GetAttribute(kHp), 10);
    EXPECT_EQ(m.FKilled, 1);
  }
  EXPECT_EQ(noted, (std::vector<uint32_t>{63, 64}));
  noted.clear();
  Place(1, 50, 3, 10, 20);  // an NPC actor notes nothing
  Queue(kHit, 1, 0, {{kHp, 50, 1}});
  Hit(1);
  EXPECT_TRUE(noted.empty());
}

TEST_F(FightResults, ModeFourChangesTheAttributesAtOnceAndFloatsThem) {
  PlacePair();
  TFightHum& m = Target();
  m.StoreAttribute(kHp, 300);
  m.StoreAttribute(kSp, 100);
  Queue(kHit, 1, 4, {{kHp, 120, 1}, {kSp, 30, 2}, {kHp, 20, 0}});
  Hit(1);
  EXPECT_EQ(m.GetAttribute(kHp), 300 - 120 + 20);
  EXPECT_EQ(m.GetAttribute(kSp), 130);
  ASSERT_EQ(m.FNumbers.size(), 3u);
  const std::vector<std::pair<std::string, uint8_t>> expected = {{"120", 8}, {"30", 9}, {"20", 8}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const TNumber& n = *m.FNumbers[i];
    EXPECT_EQ(n.FText, expected[i].first);
    EXPECT_EQ(n.FColour, expected[i].second);
    EXPECT_DOUBLE_EQ(n.FSpeed, 0.12);
    EXPECT_EQ(n.FSavedStartY - n.FEndY, 150);  // 50 up to 200 up
  }
  EXPECT_EQ(m.FKilled, 0);
}

// --- The attribute change -----------------------------------------------------

TEST_F(FightResults, AFatalHpChangeOfAnNpcPlaysItsDeathLight) {
  struct Case {
    const char* Name;
    uint8_t Kind;
    int32_t Hp;
    uint8_t Sign;
    int32_t Amount;
    uint16_t Action;
    uint8_t WeaponPose;
    bool Light;
    bool Reacting;
  };
  const std::vector<Case> cases = {
      {"an NPC falls", 3, 10, 1, 20, 0, 0, true, false},
      {"exactly to 0", 3, 10, 1, 10, 0, 0, true, false},
      {"it survives", 3, 10, 1, 5, 0, 0, false, true},
      {"a gain", 3, 10, 2, 5, 0, 0, false, true},
      {"already down", 3, 0, 1, 5, 0, 0, false, true},
      {"a player", 1, 10, 1, 20, 0, 0, false, true},
      {"another player", 2, 10, 1, 20, 0, 0, false, true},
      {"a pet", 4, 10, 1, 20, 0, 0, false, true},
      {"a partner", 24, 10, 1, 20, 0, 0, false, true},
      {"while leaving", 3, 10, 1, 20, 257, 0, false, false},
      {"while fleeing", 3, 10, 1, 20, 260, 0, false, false},
      {"in a weapon pose", 3, 10, 1, 20, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    CloseFightField();
    TFightHum& f = Place(2, 60, c.Kind, 30, 40, c.Hp);
    f.FReacting = 1;
    f.FWeaponPose = c.WeaponPose;
    ASSERT_TRUE(Field().Attacks[2]);
    Field().Attacks[2]->ActionKind = c.Action;
    f.ChangeAttribute(kHp, c.Sign, c.Amount);
    EXPECT_EQ(f.GetAttribute(kHp), std::max(0, c.Hp + (c.Sign == 1 ? -c.Amount : c.Amount)));
    EXPECT_EQ(f.FHitLightOn, c.Light ? 1 : 0);
    EXPECT_EQ(f.FDeathLight->PictureName == f.HitLightFor().Name, c.Light);
    EXPECT_EQ(f.FDeathLight->SoundFile, c.Light ? "Seb0052.wav" : "");
    EXPECT_EQ(f.FDeathLight2->PictureName == "S10136", c.Light && !f.NeedsPlaceholder());
    EXPECT_EQ(f.FReacting, c.Reacting ? 1 : 0);
  }
}

// A fighter's cell may hold another fighter (a big one's footprint): the
// light goes to the one standing there; an empty cell shows none.
TEST_F(FightResults, TheDeathLightGoesToTheFighterOnTheCell) {
  TFightHum& f = Place(2, 60, 3, 30, 40, 10);
  TFightHum& other = Place(3, 61, 3, 31, 41, 10);
  f.FCellX = 31;
  f.FCellY = 41;
  f.FReacting = 1;
  f.ChangeAttribute(kHp, 1, 20);
  EXPECT_EQ(other.FHitLightOn, 1);
  EXPECT_EQ(f.FHitLightOn, 0);
  EXPECT_EQ(f.FReacting, 0);
  f.StoreAttribute(kHp, 10);
  f.FCellX = 5;
  f.FReacting = 1;
  f.ChangeAttribute(kHp, 1, 20);
  EXPECT_EQ(f.FReacting, 1);  // no fighter there: nothing more
}

}  // namespace fight_results_test
