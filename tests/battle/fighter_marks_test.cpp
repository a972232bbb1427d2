// A fighter's skill marks (counted and fixed, the look effect handed on,
// the side's marks cleared), the HP and SP numbers of a hit spread over the
// acting skill's hits and their flight, and the battle clock started by
// 81/3 through the real dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"
#include "battle/flow/fight_manage.h"
#include "battle/flow/round_messages.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/round_message_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "net/field_codec.h"
#include "platform/arith_errors.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace fighter_marks_test {

using nettest::B;

constexpr uint32_t kMe = 900;
constexpr int32_t kHp = 25;
constexpr int32_t kSp = 26;
// Skills: a plain one, two with a look byte, a damage skill (target kind 1),
// a heal (target kind 6); each plays the motion of its own id.
constexpr uint16_t kPlain = 20001;
constexpr uint16_t kLookA = 20002;  // look 7
constexpr uint16_t kLookB = 20003;  // look 9
constexpr uint16_t kMarkStrike = 10001;
constexpr uint16_t kHeal = 10002;

class FighterMarks : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    platform::SetDeveloperLog(&net_.Log);
    platform::SetRng(&rng_);
    MouseInfo = &mouse_;
    LocalPlayer = &me_;
    me_.Id = kMe;
    me_.BattleRole = 1;
    FightManage = &manage_;

    namespace sf = tables::skill_field;
    fixtures::TableFileWriter skills(tables::kSkillLayout);
    skills.Add().U16(sf::Id, kPlain);
    skills.Add().U16(sf::Id, kLookA).U8(sf::Tint, 7);
    skills.Add().U16(sf::Id, kLookB).U8(sf::Tint, 9);
    skills.Add().U16(sf::Id, kMarkStrike).U8(sf::ActionKind, 1).U16(sf::Motion2, kMarkStrike);
    skills.Add().U16(sf::Id, kHeal).U8(sf::ActionKind, 6).U16(sf::Motion2, kHeal);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(skills.Write(), {}, notices);
    SkillTable = &skills_;
    MotionSkill = &motions_;
  }
  void TearDown() override {
    CloseFightField();
    MotionSkill = nullptr;
    SkillTable = nullptr;
    FightManage = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    platform::SetRng(nullptr);
    PicDbTest::TearDown();
  }

  TFightField& Field() { return builder_.Open(); }
  TFightHum& Place(int32_t slot, uint8_t side, int32_t x, int32_t y, uint32_t owner = 0,
                   int32_t hp = 500) {
    TFightHum& f = builder_.Place({slot, uint32_t(100 + slot), 3, side, x, y, owner, hp});
    f.FSlot = uint8_t(slot);
    f.StoreAttribute(205, 1000);
    f.StoreAttribute(206, 300);
    return f;
  }
  // The motion of a skill: its split kind and the hits' percentages.
  void Motion(uint16_t id, uint8_t kind, std::vector<uint8_t> percents) {
    Pv_TMotionInfo_RunTime m;
    m.HitNumberKind = kind;
    m.HitCount = uint8_t(percents.size());
    m.HitMarks.assign(1, 0);
    m.HitMarks.insert(m.HitMarks.end(), percents.begin(), percents.end());
    m.HitTimes.assign(percents.size() + 1, 0);
    motions_.AddMotion(id, m);
  }
  // Slot 1 acts (in ground mode) with the skill; slot 2 is hit.
  TFightHum& Acting(uint16_t skill) {
    TFightHum& actor = Place(1, 1, 10, 20);
    actor.FGroundMode = 1;
    actor.FSkillId = skill;
    return Place(2, 2, 30, 40);
  }
  static TFightHum::TLastResult Entry(std::vector<std::pair<uint8_t, int32_t>> values) {
    TFightHum::TLastResult r;
    r.Count = uint8_t(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
      r.Code[i + 1] = values[i].first;
      r.Value[i + 1] = values[i].second;
    }
    return r;
  }
  static std::vector<int32_t> HpSteps(const TFightHum& f, size_t n) {
    return {f.FHitHpNumbers.begin() + 1, f.FHitHpNumbers.begin() + 1 + n};
  }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }

  nettest::NetSession net_{RegisterRoundMessages};
  platform::ScriptedRng rng_;
  fixtures::FightFieldBuilder builder_;
  TMouseInfo mouse_;
  TPlayer me_;
  TFightManage manage_;
  TFSkill skills_;
  Pv_TMotionSkill motions_;
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

// --- Marks --------------------------------------------------------------

TEST_F(FighterMarks, CountedMarksKeepEachSkillOnceAndAtMostFive) {
  TFightHum& f = Place(1, 1, 10, 20);
  f.FRedirectSlot = 4;
  for (const uint16_t id : {11, 12, 11, 0, 13, 14, 15, 16})
    f.AddSkillMark(id, 0);
  EXPECT_EQ(f.FShownEffects.Ids, (std::array<uint16_t, 6>{0, 11, 12, 13, 14, 15}));
  EXPECT_EQ(f.FShownEffects.Count, 5);
  EXPECT_EQ(f.FRedirectSlot, 0);  // every new mark clears it

  f.AddSkillMark(21, 1);
  f.AddSkillMark(22, 2);
  f.AddSkillMark(23, 3);  // no such kind
  EXPECT_EQ(f.FShownEffects.Marked, (std::array<uint16_t, 2>{21, 22}));

  // A fighter without a slot takes no marks.
  ASSERT_NE(Field().Fighter(0), nullptr);
  TFightHum& spare = *Field().Fighter(0);
  spare.AddSkillMark(11, 0);
  spare.AddSkillMark(21, 1);
  EXPECT_EQ(spare.FShownEffects.Count, 0);
  EXPECT_EQ(spare.FShownEffects.Marked[0], 0);
}

TEST_F(FighterMarks, RemovingACountedMarkPacksTheRestAndHandsTheLookOn) {
  TFightHum& f = Place(1, 1, 10, 20);
  for (const uint16_t id : {kLookA, kPlain, uint16_t(kLookA + 100), kLookB})
    f.AddSkillMark(id, 0);
  f.FLookEffect = 7;
  f.FLookEffectSkill = kLookA;

  f.RemoveSkillMark(kLookA, 0);
  EXPECT_EQ(f.FShownEffects.Ids,
            (std::array<uint16_t, 6>{0, kPlain, uint16_t(kLookA + 100), kLookB, 0, 0}));
  EXPECT_EQ(f.FShownEffects.Count, 3);
  EXPECT_EQ(f.FLookEffect, 9);  // the first kept mark with a look byte
  EXPECT_EQ(f.FLookEffectSkill, kLookB);

  // A mark without a look leaves the look of another skill alone.
  f.RemoveSkillMark(kPlain, 0);
  EXPECT_EQ(f.FLookEffectSkill, kLookB);
  EXPECT_EQ(f.FShownEffects.Count, 2);
}

// The counted marks survive the removal of a fixed mark; only the named
// fixed mark goes.
TEST_F(FighterMarks, RemovingAFixedMarkKeepsTheCountedMarks) {
  TFightHum& f = Place(1, 1, 10, 20);
  f.AddSkillMark(11, 0);
  f.AddSkillMark(12, 0);
  f.AddSkillMark(kLookA, 1);
  f.AddSkillMark(22, 2);
  f.FLookEffect = 7;
  f.FLookEffectSkill = kLookA;

  f.RemoveSkillMark(kLookA, 1);
  EXPECT_EQ(f.FShownEffects.Marked, (std::array<uint16_t, 2>{0, 22}));
  EXPECT_EQ(f.FShownEffects.Count, 2);
  EXPECT_EQ(f.FShownEffects.Ids[2], 12);
  EXPECT_EQ(f.FLookEffectSkill, 0);
  EXPECT_EQ(f.FLookEffect, 0);
}

TEST_F(FighterMarks, SideMarksGoOnlyForOwnerlessFightersOfSlotOnesSide) {
  struct Case {
    uint8_t Side;
    uint32_t Owner;
    bool Cleared;
  };
  const Case cases[] = {{1, 0, true}, {2, 0, false}, {1, 77, false}};
  for (const Case& c : cases) {
    Place(1, 1, 10, 20);
    TFightHum& f = Place(3, c.Side, 20, 30, c.Owner);
    f.AddSkillMark(11, 0);
    f.AddSkillMark(22, 2);
    // The walk's arrival clears them through the field by the cell.
    ASSERT_NE(FighterField(), nullptr);
    FighterField()->ClearSideMarks(20, 30);
    EXPECT_EQ(f.FShownEffects.Count == 0 && f.FShownEffects.Marked[1] == 0, c.Cleared)
        << int(c.Side) << " " << c.Owner;
    f.FShownEffects = {};
  }
}

// The icons sit 15 pixels apart from the bar's x + 94, a missing icon
// taking no place; the shattered icon comes first.
TEST_F(FighterMarks, MarkIconsLineUpOnTheCommandBarForTheOwnSide) {
  const auto solid = [](const std::string& name, fixtures::Rgb c) {
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(32, 32, c)), name, "", 0, true);
  };
  solid("Icon_DieOverTime", {0, 200, 0});
  solid("Icon_sk5s", {255, 0, 0});
  solid("Icon_sk6s", {0, 0, 255});
  namespace sf = tables::skill_field;
  fixtures::TableFileWriter skills(tables::kSkillLayout);
  skills.Add().U16(sf::Id, 31).U8(sf::Icon, 5);
  skills.Add().U16(sf::Id, 32).U8(sf::Icon, 77);  // no such picture
  skills.Add().U16(sf::Id, 33).U8(sf::Icon, 6);
  tables::ListNoticeSink notices;
  skills_.LoadFromBytes(skills.Write(), {}, notices);

  Place(1, 1, 10, 20);
  TFightHum& f = Place(2, 1, 20, 30);
  f.FShattered = 1;
  for (const uint16_t id : {32, 31})
    f.AddSkillMark(id, 0);
  f.AddSkillMark(33, 2);
  constexpr int32_t kBar = 100;
  f.DrawFighterMarks(kBar);
  EXPECT_EQ(Fb(kBar + 100, 128), P565(0, 200, 0));
  EXPECT_EQ(Fb(kBar + 100 + 15, 128), P565(255, 0, 0));
  EXPECT_EQ(Fb(kBar + 100 + 30, 128), P565(0, 0, 255));
  EXPECT_EQ(Fb(kBar + 100 + 45, 128), 0);

  // A watcher, and a fighter of the other side, show none.
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  me_.BattleRole = 4;
  f.DrawFighterMarks(kBar);
  me_.BattleRole = 1;
  f.FSide = 2;
  f.DrawFighterMarks(kBar);
  EXPECT_EQ(CountDrawn(), 0);
}

// --- Hit numbers --------------------------------------------------------

TEST_F(FighterMarks, AHitSpreadsOverTheMotionsHitsByPercentage) {
  struct Case {
    uint8_t Kind;
    std::vector<uint8_t> Percents;
    int32_t Hp;
    std::vector<int32_t> Steps;
  };
  const Case cases[] = {
      {1, {33, 33, 34}, 101, {33, 33, 35}},  // the last hit takes the missing 1
      {2, {50, 50}, 99, {50, 49}},           // 49.5 rounds to 50: hit 2 gives 1 back
      {1, {90, 10, 10}, 10, {9, 1, 0}},      // hit 3 holds just the excess
      {1, {100, 100, 5}, 10, {10, 0, 0}},    // hits 3 and 2 are emptied in turn
      {0, {30, 70}, 77, {77, 0}},            // unspread: all on hit 1
      {1, {}, 40, {40}},                     // no hits: all on hit 1
      {1, {50, 50}, -9, {-4, -5}},           // -4.5 rounds to -4; the last takes -5
  };
  for (const Case& c : cases) {
    motions_ = {};
    Motion(kMarkStrike, c.Kind, c.Percents);
    TFightHum& hit = Acting(kMarkStrike);
    hit.SplitHitNumbers(Entry({{kHp, c.Hp}}));
    EXPECT_EQ(HpSteps(hit, c.Steps.size()), c.Steps) << c.Hp;
    EXPECT_EQ(hit.FHitHpTotal, c.Hp);
    EXPECT_EQ(hit.FNumbersReady, 1);
    CloseFightField();
  }
}

TEST_F(FighterMarks, TheSplitSumsHpAndSpAndFillsTheHealthDisplay) {
  Motion(kMarkStrike, 1, {60, 40});
  TFightHum& hit = Acting(kMarkStrike);
  hit.StoreAttribute(kHp, 120);
  hit.StoreAttribute(kSp, 30);
  // Entries past the count are not this hit's.
  TFightHum::TLastResult entry = Entry({{kHp, 100}, {kSp, 50}, {kHp, 50}, {40, 999}});
  entry.Code[5] = kHp;
  entry.Value[5] = 1000;
  hit.SplitHitNumbers(entry);
  EXPECT_EQ(HpSteps(hit, 2), (std::vector<int32_t>{90, 60}));
  EXPECT_EQ(hit.FHitSpNumbers[1], 30);
  EXPECT_EQ(hit.FHitSpNumbers[2], 20);
  EXPECT_EQ(hit.FHitSpTotal, 50);
  EXPECT_EQ(hit.FHpBeforeHit, 120);
  EXPECT_EQ(hit.FSpBeforeHit, 30);
  // A damage skill: before and after, never below 0.
  EXPECT_EQ(hit.FShownHpBefore, 120);
  EXPECT_EQ(hit.FShownHpAfter, 0);
  EXPECT_EQ(hit.FShownSpAfter, 0);
  CloseFightField();

  // A heal: the after values stop at the maxima.
  Motion(kHeal, 0, {});
  TFightHum& healed = Acting(kHeal);
  healed.StoreAttribute(kHp, 950);
  healed.StoreAttribute(kSp, 100);
  healed.SplitHitNumbers(Entry({{kHp, 100}, {kSp, 20}}));
  EXPECT_EQ(healed.FShownHpAfter, 1000);
  EXPECT_EQ(healed.FShownSpAfter, 120);
}

TEST_F(FighterMarks, AFighterShowingOnItsOwnerFillsTheOwnersDisplay) {
  Motion(kMarkStrike, 0, {});
  TFightHum& owner = Place(5, 2, 40, 50);
  owner.Kind = 1;  // owners are players
  owner.StoreAttribute(kHp, 300);
  TFightHum& hit = Acting(kMarkStrike);
  hit.FOwnerId = owner.CharId;
  hit.FOwnerLink = 1;
  hit.SplitHitNumbers(Entry({{kHp, 80}}));
  EXPECT_EQ(owner.FShownHpAfter, 220);
  EXPECT_EQ(hit.FShownHpAfter, 0);
  EXPECT_EQ(hit.FHitHpNumbers[1], 80);  // the numbers stay on the hit fighter
}

// A result applied by the round's presentation fills the hit's numbers.
TEST_F(FighterMarks, AnAppliedResultSplitsItsAmountsOverTheHits) {
  Motion(kMarkStrike, 2, {50, 50});
  TFightHum& hit = Acting(kMarkStrike);
  TFightHum& actor = *Field().Fighter(1);
  actor.AddEffect(kMarkStrike, 1, fixtures::ActionTargetBytes({30, 40, 1, 0, {{kHp, 99, 1}}}));
  actor.ApplyResultAt(30, 40, 1, 0);
  EXPECT_EQ(HpSteps(hit, 2), (std::vector<int32_t>{50, 49}));
}

TEST_F(FighterMarks, TheArcHeightPeaksAt83) {
  struct Case {
    int32_t Counter;
    int32_t Height;
  };
  for (const Case c : {Case{0, 0}, {100, 0}, {48, 83}, {52, 83}, {50, 83}, {20, 56}}) {
    int32_t height = -1;
    EXPECT_EQ(TFightHum::NumberArcY(500, c.Counter, height), 500 - c.Height + 35) << c.Counter;
    EXPECT_EQ(height, c.Height) << c.Counter;
  }
}

TEST_F(FighterMarks, AnArcEndsAfter26FramesAndARiseAfter101) {
  TFightHum& f = Place(1, 1, 10, 20);
  f.FHpNumberMode[3] = 0;
  f.FHpNumberPos[3] = {0, 400};
  int32_t frames = 0;
  while (f.FNumberDone[3] != 2 && frames < 1000) {
    f.StepHpNumber(3);
    ++frames;
  }
  EXPECT_EQ(frames - 1, 26);  // the last call only finishes it
  EXPECT_EQ(f.FHpNumberPos[3].Y, 400);

  f.FSpNumberMode[4] = 1;
  f.FSpNumberPos[4] = {0, 400};
  frames = 0;
  while (f.FNumberDone[4] != 2 && frames < 1000) {
    f.StepSpNumber(4);
    ++frames;
  }
  EXPECT_EQ(frames - 1, 101);
  EXPECT_EQ(f.FSpNumberPos[4].Y, 400 - 3 * 101);
  EXPECT_THROW(f.StepHpNumber(11), ERangeError);
  EXPECT_THROW(f.StepSpNumber(-1), ERangeError);
}

// --- The clock ------------------------------------------------------------

TEST_F(FighterMarks, TheClockWarnsOnceAndEndsAtZero) {
  struct Case {
    uint8_t ThreeMinutes;
    uint16_t Seconds;
    const char* Warning;
  };
  for (const Case c : {Case{0, 300, "Attention! 5 minutes left 4000"},
                       Case{1, 180, "Attention! 3 minutes left 4000"}}) {
    TFightField& field = Field();
    shown_.clear();
    Receive(B({81, 3, c.ThreeMinutes}));
    EXPECT_EQ(field.ClockRunning, 1);
    EXPECT_EQ(field.ClockSeconds, c.Seconds);
    EXPECT_EQ(field.ClockKind, c.ThreeMinutes ? 2 : 1);

    clock_.Advance(999);
    field.StepBattleClock();
    EXPECT_TRUE(shown_.empty());
    clock_.Advance(1);
    field.StepBattleClock();
    EXPECT_EQ(shown_, std::vector<std::string>{c.Warning});
    EXPECT_EQ(field.ClockSeconds, c.Seconds - 1);
    for (int s = 0; s < c.Seconds + 5; ++s) {
      clock_.Advance(1000);
      field.StepBattleClock();
    }
    EXPECT_EQ(field.ClockSeconds, 0);
    EXPECT_EQ(shown_, (std::vector<std::string>{c.Warning, "Time's up! Battle ending 4000"}));
    EXPECT_EQ(field.ClockRunning, 1);  // still drawn at 0:00
    CloseFightField();
  }
}

TEST_F(FighterMarks, The81Slash3KindStaysAndA51Slash2StopsTheClock) {
  TFightField& field = Field();
  Receive(B({81, 3, 1}));
  Receive(B({81, 3, 0}));  // five minutes, the kind left as it was
  EXPECT_EQ(field.ClockSeconds, 300);
  EXPECT_EQ(field.ClockKind, 2);

  field.ClockSeconds = 77;
  EXPECT_THROW(Receive(B({81, 3})), net::RangeError);  // cut: nothing changes
  EXPECT_EQ(field.ClockSeconds, 77);

  Receive(B({51, 2}));
  EXPECT_EQ(field.ClockRunning, 0);
  const uint16_t left = field.ClockSeconds;
  clock_.Advance(5000);
  field.StepBattleClock();
  EXPECT_EQ(field.ClockSeconds, left);

  field.CastleJoinRef = 9;
  field.ReachPlayerId = 9;
  field.ResultOverride = 1;
  field.ResetBattleClock();
  EXPECT_EQ(field.ClockSeconds, 180);
  EXPECT_EQ(field.ClockKind, 1);
  EXPECT_EQ(field.CastleJoinRef, 0);
  EXPECT_EQ(field.ReachPlayerId, 0);
  EXPECT_EQ(field.ResultOverride, 0);
}

}  // namespace fighter_marks_test
