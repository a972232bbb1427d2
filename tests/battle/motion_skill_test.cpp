// The skill motion table: slots by motion id, slot 0 for everything unknown.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "battle/motion_skill.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/motion_writers.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/registration.h"

namespace {

// Builds motion tables two ways, by AddMotion and by LoadIndexFromBytes followed by LoadMotions,
// and checks which slot an id leads to and what that slot holds. Slots are handed out from 1 in
// the order of adding or of the index, and an id points at the last of its motions that loaded
// whole. Slot 0 and unknown slots answer zeros. The startup tests run the registered rows that
// create and free the global MotionSkill.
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
  // The same id again takes a new slot, 3, and moves the mapping there; slot 1 is not reused,
  // which is why Count is 3 for two ids.
  ASSERT_TRUE(table.AddMotion(700, MotionWithFlags({0, 0, 0, 0, 0, 1}, 900)));
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table.MotionOfSkill(65535), 2);
  EXPECT_EQ(table.MotionOfSkill(700), 3);
  EXPECT_EQ(table.Motion(1).ElementSize, 400) << "the earlier motion keeps its slot";
  EXPECT_EQ(table.Motion(3).ElementSize, 900);
}

TEST(MotionSkill, PoseFlagsOnlyForFlagsOneToFiveOfKnownSlots) {
  Pv_TMotionSkill table;
  // The six flags stand at indexes 0 to 5. Index 0 holds 1 to show that flag 0 still answers 0,
  // flag 6 would lie past the array, and the 2 must come back as 2, not as a plain yes.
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
  // The key arrives as a string_view and is copied into a string, so the maps do not depend on the
  // caller's text. The third action is not kept.
  void RegisterCreate(std::string_view key, registration::Action create,
                      registration::Action) override {
    Creates[std::string(key)] = std::move(create);
  }
  void RegisterFree(std::string_view key, registration::Action free) override {
    Frees[std::string(key)] = std::move(free);
  }
  std::map<std::string, registration::Action> Creates, Frees;
};

using fixtures::MotionEntry;
using fixtures::MotionEntryBlock;
using fixtures::MotionFile;

// Uses EXPECT because gtest's ASSERT macros do not compile in a function that returns a value.
// LoadMotions works from the index, so it runs second.
Pv_TMotionSkill Loaded(const fixtures::Bytes& file) {
  Pv_TMotionSkill table;
  EXPECT_TRUE(table.LoadIndexFromBytes(file));
  table.LoadMotions();
  return table;
}

TEST(MotionSkillFile, EntriesLoadIntoSlotsWithEveryListReadPast) {
  MotionEntry full;
  full.RecordId = 9;
  full.ElementSize = -1;
  full.WeaponAllowed = {0, 0, 1, 0, 1, 0};
  full.HitCount = 2;
  full.StepCount = 3;
  full.PointCount = 5;
  // Three lights, the middle one without points: LightCount must be 3, the number of lights and
  // not the sum of 6.
  full.LightPoints = {2, 0, 4};
  full.SoundCount = 2;
  full.CameraCount = 3;
  full.TrackCount = 1;
  full.AirCount = 2;
  full.EffectCount = 1;
  full.FighterMark = 6;
  MotionEntry plain;
  plain.ElementSize = 700;
  plain.WeaponAllowed = {0, 1, 0, 0, 0, 0};
  fixtures::Bytes longer = MotionEntryBlock(plain);
  longer.resize(longer.size() + 40, 0xEE);  // bytes beyond the fields are ignored
  // Id 65535 comes first in the file and gets slot 1 although 40 is the smaller id: slots follow
  // the index order.
  const Pv_TMotionSkill t = Loaded(MotionFile({{65535, MotionEntryBlock(full)}, {40, longer}}));
  ASSERT_EQ(t.Count(), 2);
  EXPECT_EQ(t.MotionOfSkill(65535), 1);
  EXPECT_EQ(t.MotionOfSkill(40), 2);
  const Pv_TMotionInfo_RunTime& m = t.Motion(1);
  EXPECT_EQ(std::tuple(m.RecordId, m.ElementSize, m.ApproachArc, m.ReturnArc, m.StepCount,
                       m.PointCount, m.LightCount, m.EffectCount, m.FighterMark),
            std::tuple(9, -1, 1.0f, 2.0f, 3, 5, 3, 1, 6));
  EXPECT_EQ(t.WeaponFlag(1, 2), 1);
  EXPECT_EQ(t.WeaponFlag(1, 4), 1);
  EXPECT_EQ(t.WeaponFlag(1, 1), 0);
  EXPECT_EQ(t.Motion(2).ElementSize, 700);
  EXPECT_EQ(t.WeaponFlag(2, 1), 1);
}

TEST(MotionSkillFile, ADamagedEntryIsDroppedAloneAndTheLaterOfTwoIdsWins) {
  MotionEntry lights;
  lights.LightPoints = {1, 1};
  lights.ElementSize = 100;
  fixtures::Bytes cut = MotionEntryBlock(lights);
  cut.resize(60);  // ends inside the light steps
  MotionEntry a, b;
  a.ElementSize = 200;
  b.ElementSize = 300;
  // Six entries take slots 1 to 6, the failed ones included. Id 5 stays at slot 1 because the
  // entry in slot 2 breaks off, id 6 moves from slot 3 to slot 4, and ids 7 and 8 get no mapping
  // as their blocks do not fit in the file.
  const Pv_TMotionSkill t = Loaded(MotionFile({{5, MotionEntryBlock(a)},
                                               {5, cut},
                                               {6, MotionEntryBlock(b)},
                                               {6, MotionEntryBlock(a)},
                                               {7, MotionEntryBlock(b), 1'000'000},
                                               {8, MotionEntryBlock(b), 0, 0xFFFFFFFF}}));
  EXPECT_EQ(t.Count(), 6);
  EXPECT_EQ(t.MotionOfSkill(5), 1) << "the damaged entry keeps the earlier mapping";
  EXPECT_EQ(t.Motion(2).ElementSize, 100) << "its slot keeps what was read";
  EXPECT_EQ(t.MotionOfSkill(6), 4);
  EXPECT_EQ(t.MotionOfSkill(7), 0) << "a block beyond the file";
  EXPECT_EQ(t.MotionOfSkill(8), 0) << "a size beyond the file";
}

TEST(MotionSkillFile, ShortIndexesAnswerFalseAndAnEmptyOneLeavesSlotZero) {
  Pv_TMotionSkill t;
  EXPECT_FALSE(t.LoadIndexFromBytes({}));
  EXPECT_FALSE(t.LoadIndexFromBytes({3}));
  EXPECT_FALSE(t.LoadIndexFromBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 2, 0}))
      << "two entries announced, one present";
  // A file that announces no entries is valid: Loaded expects true, and the table stays empty.
  const Pv_TMotionSkill empty = Loaded(MotionFile({}));
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.MotionOfSkill(0), 0);
}

class MotionSkillStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = platform::InstallRoot();
    platform::SetInstallRoot(dir_.Path());
    platform::SetMessageBoxService(&boxes_);
  }
  // The box service is unhooked before boxes_ goes away. The delete covers a test that ends with
  // the table still standing; after the free row MotionSkill is null and delete does nothing.
  void TearDown() override {
    platform::SetMessageBoxService(nullptr);
    platform::SetInstallRoot(oldRoot_);
    delete MotionSkill;
    MotionSkill = nullptr;
  }
  fixtures::TempDir dir_;
  std::string oldRoot_;
  platform::RecordingMessageBox boxes_;
};

TEST_F(MotionSkillStartup, TheRowLoadsTheFileAndFreesTheTable) {
  fixtures::WriteSampleMotionFile(dir_.Path());
  RecordingRegistry rows;
  RegisterStartup_motionSkill(rows);
  // Checked first, since operator[] on a map would add an empty action for a missing key.
  ASSERT_TRUE(rows.Creates.count("Pv_TMotionSkill") && rows.Frees.count("Pv_TMotionSkill"));
  rows.Creates["Pv_TMotionSkill"]();
  ASSERT_NE(MotionSkill, nullptr);
  EXPECT_EQ(MotionSkill->Count(), 1);
  EXPECT_EQ(MotionSkill->WeaponFlag(MotionSkill->MotionOfSkill(1), 1), 1);
  rows.Frees["Pv_TMotionSkill"]();
  EXPECT_EQ(MotionSkill, nullptr);
  EXPECT_TRUE(boxes_.Log.empty());
}

TEST_F(MotionSkillStartup, AMissingFileShowsItsBoxAndStopsTheStartup) {
  RecordingRegistry rows;
  RegisterStartup_motionSkill(rows);
  try {
    rows.Creates["Pv_TMotionSkill"]();
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    // Wrapped in a string so that the bytes are compared and not two pointers.
    EXPECT_EQ(std::string(e.what()),
              "Skill.dat \xAA\xA9\xA5\xBB\xA4\xA3\xB2\xC5, \xBD\xD0\xA5\xDF\xA8\xE8\xA7\xF3"
              "\xB7\x73");
  }
  ASSERT_EQ(boxes_.Log.size(), 1u);
  EXPECT_EQ(boxes_.Log[0].Text, "SkillData.MBTM missing");
}

}  // namespace
