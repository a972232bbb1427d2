// The movement-mode popups of the battle bar: the mode each button stores
// in the fighter (the two kinds count differently), the member entry marked
// automatic, and a popup that closes without a change when its fighter is
// not the kind it serves.
#include "features/pets/move_way_forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/fighters/fight_hum.h"
#include "battle/ui/battle_main_form.h"
#include "tests/support/battle_field_test.h"

namespace {

class MoveWayTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    bar_ = std::make_unique<TGY_BattleMainForm>();
    BattleMainForm = bar_.get();
    b_.Place({.Slot = 1, .Id = kPlayerId, .Kind = 1, .Side = 1, .X = 10, .Y = 40});
    b_.Place({.Slot = 2, .Id = 3002, .Kind = 24, .Side = 1, .X = 12, .Y = 40});
  }
  void TearDown() override {
    BattleMainForm = nullptr;
    bar_.reset();
    BattleFieldTest::TearDown();
  }
  std::unique_ptr<TGY_BattleMainForm> bar_;
  TFieldPlayerMoveWay player_;
  TFieldPetMoveWay pet_;
  // The popups the bar's button reaches are these two.
  struct Installed {
    Installed(TFieldPlayerMoveWay& p, TFieldPetMoveWay& q) {
      FieldPlayerMoveWay = &p;
      FieldPetMoveWay = &q;
    }
    ~Installed() {
      FieldPlayerMoveWay = nullptr;
      FieldPetMoveWay = nullptr;
    }
  } installed_{player_, pet_};
};

TEST_F(MoveWayTest, EachButtonStoresItsModeForItsKindOfFighter) {
  struct Case {
    bool forPlayer;
    int32_t fighter, tag;
    uint8_t mode;  // the fighter's movement mode after the click
    bool marked;   // the player's member entry is marked automatic
  };
  const std::vector<Case> cases = {
      {true, 1, 2, 2, true},    // stand still
      {true, 1, 1, 0, true},    // normal auto keeps the mode
      {true, 1, 6, 0, false},   // cancel
      {true, 2, 2, 0, false},   // not the player's fighter
      {false, 2, 1, 1, false},  // follow the player
      {false, 2, 2, 2, false},  // normal auto
      {false, 2, 3, 3, false},  // stand still
      {false, 2, 4, 4, false},  // lock a target
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forPlayer << " tag " << c.tag);
    FightField()->Fighter(c.fighter)->FAutoMoveMode = 0;
    bar_->ClearMembers();
    MoveWayShowFor(c.fighter, c.forPlayer);
    if (c.forPlayer) {
      ASSERT_TRUE(player_.Visible);
      player_.ModeClicked(c.tag);
      EXPECT_FALSE(player_.Visible);
    } else {
      ASSERT_TRUE(pet_.Visible);
      pet_.ModeClicked(c.tag);
      EXPECT_FALSE(pet_.Visible);
      EXPECT_EQ(pet_.FighterIndex, 0);
    }
    EXPECT_EQ(FightField()->Fighter(c.fighter)->FAutoMoveMode, c.mode);
    EXPECT_EQ(bar_->Members.FMembers[1].AutoMode != 0, c.marked);
  }
}

}  // namespace
