/*
 * Checks which cells the area drawing methods of a battle field mark around one fighter. The
 * fixture loads two small skill rows, places the fighter and hooks a trace list into the field; a
 * draw adds its cells to that list, and Marked() turns them into offsets and empties it. Marked()
 * therefore has to run after each draw, or two shapes would mix in one set.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "net/queues.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/fight_field_builder.h"

namespace {

namespace sf = tables::skill_field;
using Cells = std::set<std::pair<int32_t, int32_t>>;

class AreaShapesTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    // 11000: a box of reach 2 (level 2); 11009: the same with the second
    // target mode.
    for (auto [id, mode] : {std::pair<uint16_t, uint8_t>{11000, 0}, {11009, 9}})
      sw.Add()
          .U16(sf::Id, id)
          .U8(sf::TargetMode, mode)
          .U8(sf::MaxGrade, 2)
          .U8(sf::ShortReach, 2)
          .U8(sf::LongReach, 2);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(sw.Write(), {}, notices);
    SkillTable = &skills_;
    TFightField& f = b_.Open();
    actor_ = &b_.Place({.Slot = 1, .Id = 900, .Kind = 3, .Side = 1, .X = 20, .Y = 40});
    actor_->FSkillId = 11000;
    f.MarkTrace = &trace_;
  }

  // The marked cells as half-cell offsets from the actor.
  Cells Marked() {
    // Odd rows sit half a cell to the right, so X counts double and an odd Y adds 1: cell (21, 41)
    // gives 42 + 1 - 40 = 3 and 41 - 40 = 1. Both 40s come from the actor's cell (20, 40) and must
    // change with it.
    Cells out;
    for (TBattleCell c : trace_)
      out.insert({2 * c.X + (c.Y % 2 != 0) - 40, c.Y - 40});
    trace_.clear();
    return out;
  }

  TFSkill skills_;
  TFightHum* actor_ = nullptr;
  std::vector<TBattleCell> trace_;
};

TEST_F(AreaShapesTest, AreasKeepToTheActorsReachExceptTheVee) {
  TFightField& f = *FightField();
  const uint16_t box = skills_.IndexOf(11000);
  const TBattleCell below = BattleXYStepByCode(20, 40, 1, GridB);  // offset (0, 2)

  f.DrawAreaCross(1, box, 1, below.X, below.Y);
  EXPECT_EQ(Marked(), (Cells{{1, 1}, {-1, 1}})) << "radius 1: the lower two lie beyond reach 2";
  // Only the actor's skill changes here, while box still names the row of 11000, so the wider
  // cross comes through FSkillId.
  actor_->FSkillId = 11009;
  f.DrawAreaCross(1, box, 1, below.X, below.Y);
  EXPECT_EQ(Marked(), (Cells{{1, 1}, {-1, 1}, {2, 0}, {-2, 0}})) << "radius 2";
  actor_->FSkillId = 11000;

  // Cell (22, 38) is offset (4, -2), which is not on the marked line; it only picks the up-right
  // direction.
  f.DrawAreaDiagonal(1, box, 1, 22, 38, 3);
  EXPECT_EQ(Marked(), (Cells{{1, -1}, {2, -2}, {-1, 1}, {-2, 2}})) << "through the actor, reach 2";

  f.DrawAreaBeam(1, box, 1, 21, 41, 2);  // toward RB
  EXPECT_EQ(Marked(), (Cells{{1, 1}, {2, 0}, {0, 2}, {2, 2}})) << "the far side cells lie beyond";
}

TEST_F(AreaShapesTest, TheVeeIgnoresReachAndHalfRhombusLeavesTheActorOut) {
  TFightField& f = *FightField();
  const uint16_t box = skills_.IndexOf(11000);
  f.DrawAreaVee(1, box, 1, 20, 30, 4);
  EXPECT_EQ(Marked(),
            (Cells{{1, -1}, {2, -2}, {3, -3}, {4, -4}, {-1, -1}, {-2, -2}, {-3, -3}, {-4, -4}}))
      << "four steps out, beyond the reach of 2";
  f.DrawAreaVee(1, box, 1, 20, 40, 4);
  EXPECT_TRUE(Marked().empty()) << "no quadrant toward the actor's own cell";

  // Cell (30, 40) is offset (20, 0), so the half faces right.
  f.DrawAreaHalfRhombus(1, box, 1, 30, 40, 1);
  EXPECT_EQ(Marked(), (Cells{{1, -1}, {1, 1}, {2, 0}})) << "right of the actor, itself left out";
}

}  // namespace
