// The crafting-time panel: the job's total from the recipe, the speed-ups in
// integer steps, the elapsed time and the bar it gives.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/craft_panel.h"
#include "data/compound_table.h"
#include "data/recipe_menu_layouts.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"
#include "platform/clock.h"
#include "tests/actors/figure_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Both table files are written and loaded with these same keys; a loader given other keys could
// not read what the writer made.
constexpr tables::TableKeys kCraftKeys{0x66, 0x9966, 0x55AA55AA, 1};
// The clock counts in days, so Draw turns seconds into milliseconds and divides by this: 300 s is
// 300,000 / 86,400,000, about 0.00347 of a day.
constexpr double kDayMs = 86'400'000.0;
constexpr uint16_t kChair = 39500, kChairKey = 12, kSkillKey = 40;

// Gives the panel one recipe, one skill, a stepped clock and recorded pictures. The panel reaches
// all of them through global pointers and links, so the tests steer it by changing job_,
// statusBit_ and skills_ between draws.
class CraftPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::TableFileWriter recipes(tables::kCompoundLayout, kCraftKeys);
    namespace C = tables::compound_field;
    // 10 x 30 = 300 seconds a piece.
    recipes.Add().U16(C::RecipeId, kChair).U16(C::Product, kChairKey).U16(C::CraftTime, 10);
    tables::ListNoticeSink notices;
    recipes_.LoadFromBytes(recipes.Write(), kCraftKeys, notices);
    Compound2Table = &recipes_;

    namespace S = tables::skill_field;
    fixtures::TableFileWriter skills(tables::kSkillLayout, kCraftKeys);
    skills.Add().U16(S::Id, 15901).U16(S::Key, kSkillKey).U8(S::MaxGrade, 30);
    skillTable_.LoadFromBytes(skills.Write(), kCraftKeys, notices);
    SkillTable = &skillTable_;

    platform::SetClock(&clock_);
    SetFigurePictures(&pics_);
    pics_.Add("Panel_makeThingTimeForm_1", 50, 6);
    pics_.InPacks.insert("Panel_makeThingTime_1");  // loaded on first use
    // The link hands out a copy of job_ on each call, so a change a test makes to job_ shows in
    // the next draw. Only job 2 exists; every other number gets no job.
    CraftPanelLinks().Job = [this](int32_t n) -> std::optional<TCraftJobView> {
      if (n != 2) return std::nullopt;
      return job_;
    };
    CraftPanelLinks().HasStatusBit = [this](int32_t) { return statusBit_; };
  }
  // The links hold lambdas that capture this fixture, and the globals point at its members. All
  // are reset here, before the fixture is destroyed, so that no later test reaches a dead object.
  void TearDown() override {
    CraftPanelLinks() = {};
    SetFigurePictures(nullptr);
    platform::SetClock(nullptr);
    SkillTable = nullptr;
    Compound2Table = nullptr;
  }

  // The panel of job 2 started `seconds` ago, at (100, 200).
  TCraftPanelResult Draw(double seconds, bool hidden = false) {
    pics_.Draws.clear();
    // The start time is set back from the current clock instead of advancing the clock, so each
    // call stands alone and may go to an earlier elapsed time than the one before. Clearing the
    // list first leaves only this call's draws in it.
    return DrawCraftPanel({2, clock_.Now() - seconds * 1000 / kDayMs, &skills_}, 100, 200, hidden);
  }
  // The bar drawn last, "" when none.
  std::string Bar() const {
    for (const std::string& d : pics_.Draws)
      if (d.rfind("rect Panel_makeThingTime_1", 0) == 0) return d;
    return "";
  }

  TFCompound2 recipes_;
  TFSkill skillTable_;
  platform::SteppedClock clock_;
  figuretest::FakePictures pics_;
  TSkillBook skills_;
  TCraftJobView job_{kChair, kChairKey, 2, true, 0};  // two chairs: 600 s
  bool statusBit_ = false;
};

TEST_F(CraftPanel, BarGrowsWithTheElapsedTimeAndIsFullOnceOver) {
  TCraftPanelResult r = Draw(0);
  EXPECT_TRUE(r.Shown);
  EXPECT_EQ(r.Total, 600);
  EXPECT_EQ(r.Remaining, 600);
  EXPECT_EQ(pics_.Draws, Strings{"draw Panel_makeThingTimeForm_1 75,220"});  // bar 0 wide

  r = Draw(300);
  EXPECT_EQ(r.Remaining, 300);
  // The full bar is 47 wide. 47 x 300 / 600 is 23.5, and the integer division drops the half.
  EXPECT_EQ(Bar(), "rect Panel_makeThingTime_1 76,221 0,0,23,3");  // 47 x 300 div 600

  // The job's stored milliseconds count too: 599.5 s + 1 s is past the end.
  job_.ElapsedMs = 1'000;
  r = Draw(599.5);
  EXPECT_EQ(r.Remaining, 0);
  EXPECT_EQ(Bar(), "rect Panel_makeThingTime_1 76,221 0,0,47,3");
  r = Draw(700);
  // 700 s and the stored second make 701 elapsed, so the remainder is 600 - 701 = -101. The
  // remainder may go below zero, while the bar stops at its full 47.
  EXPECT_EQ(r.Remaining, -101);
  EXPECT_EQ(Bar(), "rect Panel_makeThingTime_1 76,221 0,0,47,3");
}

TEST_F(CraftPanel, SpeedUpsDivideInIntegersAndTheTotalIsAtLeastOneSecond) {
  struct Case {
    int32_t Count;
    bool StatusBit;
    // Each level takes 4 percent off: level 5 gives 100 - 20 = 80 percent, level 25 gives zero and
    // level 30 a negative share, which the minimum of one second catches.
    uint8_t Level;
    int32_t Total;
  };
  const Case cases[] = {
      {2, true, 0, 60},    // 600 x 10 div 100
      {2, false, 5, 480},  // 600 x (100 - 20) div 100
      {1, true, 3, 26},    // 300 -> 30 -> 30 x 88 div 100 = 26
      {2, false, 25, 1},   // 0 seconds shown as 1
      {2, false, 30, 1},   // below zero
      {0, false, 0, 1},    // nothing to make
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Count << " " << c.StatusBit << " " << int(c.Level));
    job_.Count = c.Count;
    statusBit_ = c.StatusBit;
    // The grade is looked up by the skill's key, 40, not by its id 15901.
    skills_.SkillGrades[kSkillKey] = c.Level;
    const TCraftPanelResult r = Draw(0);
    EXPECT_EQ(r.Total, c.Total);
    EXPECT_EQ(r.Remaining, c.Total);
  }
  // With a total of 1 a second's work fills the bar.
  EXPECT_EQ(Draw(1).Remaining, 0);
  EXPECT_EQ(Bar(), "rect Panel_makeThingTime_1 76,221 0,0,47,3");
}

TEST_F(CraftPanel, NothingWithoutAStartedJobWithARecipe) {
  const auto shown = [&](int32_t job) {
    pics_.Draws.clear();
    return DrawCraftPanel({job, clock_.Now(), &skills_}, 100, 200, false).Shown;
  };
  EXPECT_TRUE(shown(2));
  for (int32_t job : {0, 1, 6, -1})
    EXPECT_FALSE(shown(job)) << job;
  job_.Active = false;
  EXPECT_FALSE(shown(2));
  job_.Active = true;
  // Key 13 matches no product in the table, whose one row has key 12, so the panel has no recipe
  // to take a total from.
  job_.Key = kChairKey + 1;  // no such recipe
  EXPECT_FALSE(shown(2));
  EXPECT_TRUE(pics_.Draws.empty());
}

TEST_F(CraftPanel, HiddenPanelDrawsNothingButStillCounts) {
  const TCraftPanelResult r = Draw(300, true);
  EXPECT_TRUE(r.Shown);
  EXPECT_EQ(r.Remaining, 300);
  EXPECT_TRUE(pics_.Draws.empty());
}

}  // namespace
