// The skill motion table: slots by motion id, slot 0 for everything unknown.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/motion_skill.h"
#include "platform/registration.h"

namespace {

Pv_TMotionInfo_RunTime MotionWithFlags(std::array<uint8_t, 6> flags, int32_t ms = 0) {
  Pv_TMotionInfo_RunTime m;
  m.WeaponAllowed = flags;
  m.ElementSize = ms;
  return m;
}

TEST(MotionSkill, IdsMapToSlotsAndTheLaterMotionWins) {
  Pv_TMotionSkill table;
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.MotionOfSkill(0), 0);
  EXPECT_EQ(table.MotionOfSkill(65535), 0);

  ASSERT_TRUE(table.AddMotion(700, MotionWithFlags({0, 1, 0, 0, 0, 0}, 400)));
  ASSERT_TRUE(table.AddMotion(65535, MotionWithFlags({0, 0, 1, 0, 0, 0})));
  ASSERT_TRUE(table.AddMotion(700, MotionWithFlags({0, 0, 0, 0, 0, 1}, 900)));
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table.MotionOfSkill(65535), 2);
  EXPECT_EQ(table.MotionOfSkill(700), 3);
  EXPECT_EQ(table.Motion(1).ElementSize, 400) << "the earlier motion keeps its slot";
  EXPECT_EQ(table.Motion(3).ElementSize, 900);
}

TEST(MotionSkill, PoseFlagsOnlyForFlagsOneToFiveOfKnownSlots) {
  Pv_TMotionSkill table;
  ASSERT_TRUE(table.AddMotion(5, MotionWithFlags({1, 1, 0, 2, 0, 1}, -1)));
  const uint8_t expected[7] = {0, 1, 0, 2, 0, 1, 0};  // flag 0 and 6 are never read
  for (uint8_t flag = 0; flag <= 6; ++flag)
    EXPECT_EQ(table.WeaponFlag(1, flag), expected[flag]) << int(flag);
  for (const uint16_t slot : {0, 2, 65535}) {
    EXPECT_EQ(table.WeaponFlag(slot, 1), 0) << slot;
    EXPECT_EQ(table.Motion(slot).ElementSize, 0) << slot;
  }
}

// Keeps what an owner registers, by key.
class RecordingRegistry final : public registration::StartupRegistry {
 public:
  void RegisterCreate(std::string_view key, registration::Action create,
                      registration::Action) override {
    Creates[std::string(key)] = std::move(create);
  }
  void RegisterFree(std::string_view key, registration::Action free) override {
    Frees[std::string(key)] = std::move(free);
  }
  std::map<std::string, registration::Action> Creates, Frees;
};

TEST(MotionSkill, TheStartupRowCreatesAndFreesTheTable) {
  RecordingRegistry rows;
  RegisterStartup_motionSkill(rows);
  ASSERT_TRUE(rows.Creates.count("Pv_TMotionSkill") && rows.Frees.count("Pv_TMotionSkill"));
  rows.Creates["Pv_TMotionSkill"]();
  ASSERT_NE(MotionSkill, nullptr);
  EXPECT_EQ(MotionSkill->Count(), 0);
  EXPECT_EQ(MotionSkill->MotionOfSkill(1), 0);
  rows.Frees["Pv_TMotionSkill"]();
  EXPECT_EQ(MotionSkill, nullptr);
}

}  // namespace
