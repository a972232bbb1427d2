// The turn test of a battle fighter over what the battle field shows.
#include <gtest/gtest.h>

#include <tuple>

#include "actors/fight_field_view.h"
#include "tests/actors/figure_fixture.h"

namespace {

// The view pointer is global and the fake field is a member, so the pointer is cleared before the
// field is destroyed.
class FighterTurn : public ::testing::Test {
 protected:
  void TearDown() override { FightFieldView = nullptr; }
  figuretest::FakeField field;
};

TEST_F(FighterTurn, ReadyOnlyForAnActiveFighterWhoseTurnTheCounterReached) {
  EXPECT_FALSE(IsFighterTurnReady(1)) << "no battle";
  FightFieldView = &field;
  field.Counter = 3;
  // Slots 101, 0 and -1 also get a fighter that would be ready, so a refusal there comes from the
  // slot range 1 to 100.
  for (const int64_t slot : {1, 50, 100, 101, 0, -1})
    field.Fighters[slot] = {true, 1, 2};
  // counter, present, active, turn, ready
  const std::tuple<uint8_t, bool, uint8_t, uint8_t, bool> cases[] = {
      {3, true, 1, 2, true},   {3, true, 1, 3, true},     {3, true, 1, 4, false},
      {0, true, 1, 0, false},  {3, true, 1, 0, false},    {3, true, 0, 2, false},
      {3, false, 1, 2, false}, {255, true, 7, 255, true}, {0, true, 1, 1, false}};
  // A fighter is ready when it is present, its active byte is not 0, and its turn is not 0 and not
  // above the counter.
  for (const auto& [counter, present, active, turn, ready] : cases) {
    field.Counter = counter;
    field.Fighters[50] = {present, active, turn};
    EXPECT_EQ(IsFighterTurnReady(50), ready)
        << int(counter) << " " << present << " " << int(active) << " " << int(turn);
  }
  // The last case left the counter at 0, which would make everyone unready.
  field.Counter = 3;
  EXPECT_TRUE(IsFighterTurnReady(1));
  EXPECT_TRUE(IsFighterTurnReady(100));
  for (const int64_t slot : {101, 0, -1, 65536})
    EXPECT_FALSE(IsFighterTurnReady(slot)) << slot;
  FightFieldView = nullptr;
  EXPECT_FALSE(IsFighterTurnReady(1));
}

}  // namespace
