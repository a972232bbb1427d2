// The battle manager is made by its start-up row, freed by its free row, and
// reset by its world-entry row.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/field/fight_field.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/battle_ground.h"
#include "platform/registration.h"

namespace {

// Stands in for both registries and keeps the actions by key, so the test can run each row by hand
// in the order it chooses. A second registration under a key replaces the first.
struct Rows final : registration::StartupRegistry, registration::StepRegistry {
  // The unnamed second action is dropped, so the test cannot run it.
  void RegisterCreate(std::string_view key, registration::Action create,
                      registration::Action) override {
    creates[std::string(key)] = std::move(create);
  }
  void RegisterFree(std::string_view key, registration::Action free) override {
    frees[std::string(key)] = std::move(free);
  }
  void Register(std::string_view key, registration::Action run) override {
    steps[std::string(key)] = std::move(run);
  }
  std::map<std::string, registration::Action> creates, frees, steps;
};

TEST(FightManageStartup, MadeOnceResetAtWorldEntryAndFreed) {
  Rows rows;
  RegisterStartup_fightManage(rows, rows);
  // These checks must come before the rows are run: operator[] on a missing key would insert an
  // empty action.
  ASSERT_EQ(rows.creates.count("TFightManage"), 1u);
  ASSERT_EQ(rows.frees.count("TFightManage"), 1u);
  ASSERT_EQ(rows.steps.count("FightManage"), 1u);
  rows.steps["FightManage"]();  // no manager yet: nothing
  rows.creates["TFightManage"]();
  TFightManage* made = FightManage;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->FLeaveTransition, 2);
  rows.creates["TFightManage"]();
  // A second run of the create row keeps the existing manager, so pointers to it stay good.
  EXPECT_EQ(FightManage, made);

  // Each value differs from its reset value, so a field the step misses would show.
  made->FLeaveTransition = 9;
  made->FPartyDown = made->FPressHandled = made->FPickingTownTarget = 1;
  made->FEffectCount = 4;
  made->FPickingMoveTarget = 1;
  made->FTargetId = 77;
  rows.steps["FightManage"]();
  EXPECT_EQ(made->FLeaveTransition, 2);
  EXPECT_EQ(made->FPartyDown + made->FPressHandled + made->FPickingTownTarget, 0);
  EXPECT_EQ(made->FEffectCount, 0);
  // Only those: the request record and the move pick stay.
  EXPECT_EQ(made->FPickingMoveTarget, 1);
  EXPECT_EQ(made->FTargetId, 77u);

  // Gives the free row a ground and an open field to take down along with the manager.
  NewBattleGround(nullptr);
  ASSERT_NE(OpenFightField(0, 0, 0), nullptr);
  rows.frees["TFightManage"]();
  EXPECT_EQ(FightManage, nullptr);
  EXPECT_EQ(BattleGround, nullptr) << "the ground goes with the manager";
  EXPECT_EQ(FightField(), nullptr) << "a battle open at the end goes before the statics";
  rows.frees["TFightManage"]();  // nothing left: nothing happens
}

}  // namespace
