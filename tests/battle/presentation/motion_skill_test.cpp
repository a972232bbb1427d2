// The skill motion table: slots by motion id, slot 0 for everything unknown.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "battle/rules/motion_skill.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/motion_writers.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/registration.h"

namespace {

// Builds a motion that carries just the two values these tests read back. A flag's place in the
// list is its number, counted from 0, and ms lands in ElementSize, where it serves as the mark by
// which a motion is recognised.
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
  // 65535 is the highest 16-bit id, so the lookup is asked at both ends of its range before
  // anything is added.
  EXPECT_EQ(table.MotionOfSkill(65535), 0);

  ASSERT_TRUE(table.AddMotion(700, MotionWithFlags({0, 1, 0, 0, 0, 0}, 400)));
  ASSERT_TRUE(table.AddMotion(65535, MotionWithFlags({0, 0, 1, 0, 0, 0})));
  // The second motion of id 700 takes a new slot instead of overwriting slot 1. Three adds under
  // two ids therefore give a count of 3, and just the mapping of 700 moves from slot 1 to slot 3.
  ASSERT_TRUE(table.AddMotion(700, MotionWithFlags({0, 0, 0, 0, 0, 1}, 900)));
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table.MotionOfSkill(65535), 2);
  EXPECT_EQ(table.MotionOfSkill(700), 3);
  EXPECT_EQ(table.Motion(1).ElementSize, 400) << "the earlier motion keeps its slot";
  EXPECT_EQ(table.Motion(3).ElementSize, 900);
}

TEST(MotionSkill, PoseFlagsOnlyForFlagsOneToFiveOfKnownSlots) {
  Pv_TMotionSkill table;
  // Flag 3 holds 2 and must come back as 2, so the flag is a stored value and not reduced to yes
  // or no. Flag 0 is set here although the expected answer for it is 0.
  ASSERT_TRUE(table.AddMotion(5, MotionWithFlags({1, 1, 0, 2, 0, 1}, -1)));
  const uint8_t expected[7] = {0, 1, 0, 2, 0, 1, 0};  // flag 0 and 6 are never read
  for (uint8_t flag = 0; flag <= 6; ++flag)
    EXPECT_EQ(table.WeaponFlag(1, flag), expected[flag]) << int(flag);
  // With one motion added, 0 is the empty slot, 2 the first slot past the end and 65535 the far
  // end. ElementSize 0 tells them from slot 1, which holds -1.
  for (const uint16_t slot : {0, 2, 65535}) {
    EXPECT_EQ(table.WeaponFlag(slot, 1), 0) << slot;
    EXPECT_EQ(table.Motion(slot).ElementSize, 0) << slot;
  }
}

// Keeps what an owner registers, by key.
class RecordingRegistry final : public registration::StartupRegistry {
 public:
  // The second action passed in has no name here and is dropped. A key registered twice keeps the
  // later create action.
  void RegisterCreate(std::string_view key, registration::Action create,
                      registration::Action) override {
    // The key is copied into a std::string, so the map does not depend on the storage behind the
    // view.
    Creates[std::string(key)] = std::move(create);
  }
  void RegisterFree(std::string_view key, registration::Action free) override {
    Frees[std::string(key)] = std::move(free);
  }
  // Reading a missing key with operator[] inserts an empty entry, whereas count() asks without
  // changing the map.
  std::map<std::string, registration::Action> Creates, Frees;
};

using fixtures::MotionEntry;
using fixtures::MotionEntryBlock;
using fixtures::MotionFile;

// Runs both load steps in their order: the index names the blocks, then LoadMotions reads them. A
// refused index is recorded as a non-fatal failure and the table is still returned. Callers pass a
// temporary file, so the returned table is read after those bytes are gone.
Pv_TMotionSkill Loaded(const fixtures::Bytes& file) {
  Pv_TMotionSkill table;
  EXPECT_TRUE(table.LoadIndexFromBytes(file));
  table.LoadMotions();
  return table;
}

// A motion with every field set apart from its neighbours, so that a field
// read in the wrong place or of the wrong width shows.
MotionEntry EveryField() {
  MotionEntry e;
  // The two bytes differ, so a read in the wrong byte order gives 0x3412 and a one-byte read gives
  // 0x34.
  e.RecordId = 0x1234;
  e.PoseSource = 4;
  e.ApproachSpeed = 1;
  e.ReturnSpeed = 2;
  // A negative value shows whether the sign survives the read.
  e.ElementSize = -1;
  // 1.5 and -2.25 have exact float forms, so the test may compare them with plain equality.
  e.ApproachArc = 1.5f;
  e.ReturnArc = -2.25f;
  e.Reserved = 0xAB;
  // 60021 lies above 32767; taken as a signed 16-bit number it would turn into -5515.
  e.LinkedMotion = 60021;
  e.LinkParam = -77;
  e.HitNumberKind = 2;
  e.Hits = {{40, 1}, {-5, 0}};
  e.Steps = {{11, 3, 0.25, 120}, {12, 4, 0.5, 130}, {13, 5, 0.75, 140}};
  // The point count is set apart from the number of steps, 5 against 3, so a reader that takes one
  // for the other is caught.
  e.PointCount = 5;
  // Each point names its direction and its place: the second point of direction 7 is (702, -7).
  // Swapped directions, points or axes therefore give a different number.
  for (int32_t d = 0; d < 8; ++d)
    e.StepPoints[d] = {{d * 100 + 1, -d}, {d * 100 + 2, -d}, {d * 100 + 3, -d}};
  MotionEntry::Light a;
  a.Picture = 10006;
  // The same scheme for light paths: direction 6 gets (6, 1006) and (6, 2006).
  for (int32_t d = 0; d < 8; ++d)
    a.Path[d] = {{d, 1000 + d}, {d, 2000 + d}};
  // 0.4 has no exact binary form, so passing it through a float on the way would change it and
  // fail the exact comparison.
  a.Speed = 0.4;
  a.FrameTime = 60;
  a.HoldFrame = 7;
  a.FirstFrame = 2;
  a.LastFrame = 9;
  a.Intensity = 200;
  a.Trigger = 35;
  a.PlayMode = 1;
  a.PathMode = 105;
  a.Loops = 3;
  a.ArcSign = 1;
  a.Facing = 10;
  a.Arc = 12.5f;
  a.Scale = 150;
  MotionEntry::Light b;  // a light without path points
  b.Picture = -3;
  b.Scale = 90;
  e.Lights = {a, b};
  // Three channels stand against two lights, so the channel list cannot be read with the light
  // count.
  e.Channels = {2, 1, 3};
  e.Sounds = {{10145, 500, 9}, {40007, 20, 0}};
  e.CameraMode = 1;
  e.Camera = {{300, 400, 0.3, 40, 1}, {-10, 20, 1.25, 500, 0}};
  e.ShadowMode = 2;
  e.Track = {{5, 6}};
  e.Airborne = {{2, 4}, {6, 8}};
  e.Effects = {{1, 10, 90}, {3, 2000, 2500}};
  // Row and column are coded into the value: row 5, column 4 gives 10054, while a table read with
  // the two swapped would give 10045.
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c)
      e.WeaponSounds[r][c] = uint16_t(10000 + r * 10 + c);
  // 600 does not fit in a byte, so a trigger read too narrow is noticed.
  e.WeaponSoundTriggers = {1, 2, 3, 4, 5, 600};
  e.WeaponReserved = {9, 9, 9, 9, 9, 9};
  e.WeaponAllowed = {0, 0, 1, 0, 1, 0};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 6; ++c)
      e.VoiceCodes[r][c] = uint16_t(40000 + r * 10 + c);
  e.VoiceTriggers = {-1, 7, 8, 9, 10, 11};
  e.VoiceReserved = {8, 8, 8, 8, 8, 8};
  e.StepRangeFrom = 1;
  e.StepRangeTo = 2;
  e.LightRangeFrom = 3;
  e.LightRangeTo = 4;
  e.FighterMark = 6;
  return e;
}

TEST(MotionSkillFile, EveryFieldOfAnEntryIsKeptWithItsListsFromOne) {
  fixtures::Bytes longer = MotionEntryBlock(EveryField());
  longer.resize(longer.size() + 40, 0xEE);  // bytes beyond the fields are ignored
  const Pv_TMotionSkill t = Loaded(MotionFile({{65535, longer}}));
  ASSERT_EQ(t.MotionOfSkill(65535), 1) << "id 65535 maps like any other";
  const Pv_TMotionInfo_RunTime& m = t.Motion(1);
  // The tuples compare element by element by value, so narrow fields can stand against plain int
  // literals.
  EXPECT_EQ(std::tuple(m.RecordId, m.PoseSource, m.ApproachSpeed, m.ReturnSpeed, m.ElementSize,
                       m.ApproachArc, m.ReturnArc, m.Reserved, m.LinkedMotion, m.LinkParam,
                       m.HitNumberKind, m.HitCount),
            std::tuple(0x1234, 4, 1, 2, -1, 1.5f, -2.25f, 0xAB, 60021, -77, 2, 2));
  // The pairs of the entry are split into parallel lists. Index i of HitTimes and HitMarks belongs
  // to hit i, and index 0 is a filler so that hits count from 1.
  EXPECT_EQ(m.HitTimes, (std::vector<int32_t>{0, 40, -5}));
  EXPECT_EQ(m.HitMarks, (std::vector<uint8_t>{0, 1, 0}));
  EXPECT_EQ(std::tuple(m.StepCount, m.PointCount), std::tuple(3, 5));
  EXPECT_EQ(m.StepPose, (std::vector<uint8_t>{0, 11, 12, 13}));
  EXPECT_EQ(m.StepFrame, (std::vector<uint8_t>{0, 3, 4, 5}));
  EXPECT_EQ(m.StepSpeed, (std::vector<double>{0, 0.25, 0.5, 0.75}));
  EXPECT_EQ(m.StepDuration, (std::vector<int32_t>{0, 120, 130, 140}));
  // PointCount 5 over 3 steps: points 4 and 5 of each direction are (0, 0).
  EXPECT_EQ(m.StepPoints[0], (std::vector<TMotionPoint>{{}, {1, 0}, {2, 0}, {3, 0}, {}, {}}));
  EXPECT_EQ(m.StepPoints[7],
            (std::vector<TMotionPoint>{{}, {701, -7}, {702, -7}, {703, -7}, {}, {}}));

  ASSERT_EQ(m.LightCount, 2);
  EXPECT_EQ(m.LightPicture, (std::vector<int32_t>{0, 10006, -3}));
  EXPECT_EQ(m.LightPointCount, (std::vector<uint8_t>{0, 2, 0}));
  // The indices run direction, light, point. Light 1 holds a filler and its two points.
  EXPECT_EQ(m.LightPath[6][1], (std::vector<TMotionPoint>{{}, {6, 1006}, {6, 2006}}));
  // A light without points still has its filler, so the list has one element and not none.
  EXPECT_EQ(m.LightPath[3][2], (std::vector<TMotionPoint>{{}}));
  EXPECT_EQ(std::tuple(m.LightSpeed[1], m.LightFrameTime[1], m.LightHoldFrame[1],
                       m.LightFirstFrame[1], m.LightLastFrame[1], m.LightIntensity[1],
                       m.LightTrigger[1], m.LightPlayMode[1], m.LightPathMode[1], m.LightLoops[1],
                       m.LightArcSign[1], m.LightFacing[1], m.LightArc[1]),
            std::tuple(0.4, 60, 7, 2, 9, 200, 35, 1, 105, 3, 1, 10, 12.5f));
  EXPECT_EQ(m.LightChannels, (std::vector<uint8_t>{0, 2, 1, 3}));
  EXPECT_EQ(m.LightScale, (std::vector<uint16_t>{0, 150, 90}));

  ASSERT_EQ(m.SoundCount, 2);
  EXPECT_EQ(std::tuple(m.Sounds[1].SoundCode, m.Sounds[1].SoundTrigger, m.Sounds[1].Spare,
                       m.Sounds[2].SoundCode, m.Sounds[2].SoundTrigger),
            std::tuple(10145, 500, 9, 40007, 20));
  EXPECT_EQ(std::tuple(m.CameraMode, m.CameraCount), std::tuple(1, 2));
  EXPECT_EQ(m.CameraPoints, (std::vector<TMotionPoint>{{}, {300, 400}, {-10, 20}}));
  EXPECT_EQ(m.CameraSpeeds, (std::vector<double>{0, 0.3, 1.25}));
  EXPECT_EQ(m.CameraWaits, (std::vector<int32_t>{0, 40, 500}));
  EXPECT_EQ(m.CameraFlags, (std::vector<uint8_t>{0, 1, 0}));
  EXPECT_EQ(std::tuple(m.ShadowMode, m.TrackCount, m.AirCount, m.EffectCount),
            std::tuple(2, 1, 2, 2));
  EXPECT_EQ(m.TrackPoints, (std::vector<TMotionPoint>{{}, {5, 6}}));
  EXPECT_EQ(m.AirFrom, (std::vector<uint8_t>{0, 2, 6}));
  EXPECT_EQ(m.AirTo, (std::vector<uint8_t>{0, 4, 8}));
  EXPECT_EQ(m.EffectKinds, (std::vector<uint8_t>{0, 1, 3}));
  EXPECT_EQ(m.EffectStarts, (std::vector<int32_t>{0, 10, 2000}));
  EXPECT_EQ(m.EffectEnds, (std::vector<int32_t>{0, 90, 2500}));

  EXPECT_EQ(m.WeaponSounds[0][0], 10000);
  EXPECT_EQ(m.WeaponSounds[5][4], 10054);
  EXPECT_EQ(m.WeaponSoundTriggers[5], 600);
  EXPECT_EQ(m.WeaponReserved[0], 9);
  EXPECT_EQ(t.WeaponFlag(1, 2), 1);
  EXPECT_EQ(t.WeaponFlag(1, 4), 1);
  EXPECT_EQ(t.WeaponFlag(1, 1), 0);
  EXPECT_EQ(m.VoiceCodes[4][5], 40045);
  EXPECT_EQ(m.VoiceTriggers[0], -1);
  EXPECT_EQ(m.VoiceReserved[5], 8);
  EXPECT_EQ(
      std::tuple(m.StepRangeFrom, m.StepRangeTo, m.LightRangeFrom, m.LightRangeTo, m.FighterMark),
      std::tuple(1, 2, 3, 4, 6));

  // Slot 0 stays empty: a consumer indexing it finds no items.
  const Pv_TMotionInfo_RunTime& none = t.Motion(t.MotionOfSkill(7));
  // Unlike a loaded slot, slot 0 lacks even the filler at index 0, so its lists must not be
  // indexed without looking at the counts.
  EXPECT_TRUE(none.StepPose.empty() && none.LightChannels.empty() && none.Sounds.empty());
}

// Cuts the middle of three entries at each possible length. The cut entry still uses up slot 2,
// which is why id 6 is found in slot 3, and id 5 stays with slot 1.
TEST(MotionSkillFile, EveryCutOfAnEntryDropsItAloneAndKeepsTheEarlierMapping) {
  const fixtures::Bytes whole = MotionEntryBlock(EveryField());
  MotionEntry a, b;
  a.ElementSize = 200;
  b.ElementSize = 300;
  // The full length is left out: an uncut entry is valid and would rightly move id 5 to slot 2.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    const Pv_TMotionSkill t = Loaded(MotionFile({{5, MotionEntryBlock(a)},
                                                 {5, fixtures::Truncated(whole, cut)},
                                                 {6, MotionEntryBlock(b)}}));
    ASSERT_EQ(t.MotionOfSkill(5), 1) << "cut at " << cut;
    ASSERT_EQ(t.MotionOfSkill(6), 3) << "cut at " << cut << ": a later entry loads";
  }
}

TEST(MotionSkillFile, DamagedIndexEntriesAndDuplicateIds) {
  MotionEntry lights;
  lights.Lights.resize(2);
  lights.ElementSize = 100;
  MotionEntry a, b;
  a.ElementSize = 200;
  b.ElementSize = 300;
  const fixtures::Bytes inLights = fixtures::Truncated(MotionEntryBlock(lights), 60);
  const Pv_TMotionSkill t = Loaded(MotionFile({{5, MotionEntryBlock(a)},
                                               {5, inLights},
                                               {6, MotionEntryBlock(b)},
                                               {6, MotionEntryBlock(a)},
                                               {7, MotionEntryBlock(b), 1'000'000},
                                               {8, MotionEntryBlock(b), 0, 0xFFFFFFFF},
                                               {9, MotionEntryBlock(b), 0xFFFFFFFF, 4}}));
  // All seven index entries take a slot, including those whose block cannot be read, so slot
  // numbers follow the order of the index.
  EXPECT_EQ(t.Count(), 7);
  EXPECT_EQ(t.MotionOfSkill(5), 1) << "the entry cut in its lights keeps the earlier mapping";
  EXPECT_EQ(t.Motion(2).ElementSize, 100) << "its slot keeps what was read";
  EXPECT_EQ(t.MotionOfSkill(6), 4) << "the later of two valid entries wins";
  EXPECT_EQ(t.Motion(4).ElementSize, 200);
  EXPECT_EQ(t.MotionOfSkill(7), 0) << "a block beyond the file";
  EXPECT_EQ(t.MotionOfSkill(8), 0) << "a size beyond the file";
  // In 32 bits 0xFFFFFFFF + 4 comes to 3, which would pass for an end inside the file. The bound
  // has to be worked out without that wrap.
  EXPECT_EQ(t.MotionOfSkill(9), 0) << "an offset whose end wraps past 32 bits";
}

TEST(MotionSkillFile, AnIndexThatLiesAnswersFalseAndSlotZeroStays) {
  MotionEntry a;
  const fixtures::Bytes one = MotionEntryBlock(a);
  struct Case {
    const char* name;
    fixtures::Bytes file;
  };
  // The last case reckons ten bytes to an index entry. The block could pass for size / 10 further
  // entries beside the real one, so + 2 announces one too many.
  const Case cases[] = {
      {"empty file", {}},
      {"one byte", {3}},
      {"two entries announced, one present", {1, 2, 3, 4, 5, 6, 7, 8, 9, 2, 0}},
      {"count past the file", MotionFile({{1, one}}, 65535)},
      {"count one above what the index and blocks hold",
       MotionFile({{1, one}}, int32_t(one.size() / 10) + 2)},
  };
  for (const Case& c : cases) {
    Pv_TMotionSkill t;
    EXPECT_FALSE(t.LoadIndexFromBytes(c.file)) << c.name;
    EXPECT_EQ(t.Count(), 0) << c.name;
    // Several of these files do hold a good entry for id 1. A refused index must not leave that
    // part of it behind.
    EXPECT_EQ(t.MotionOfSkill(1), 0) << c.name;
    EXPECT_EQ(t.Motion(0).ElementSize, 0) << c.name;
  }
  // An index that announces no entries is valid, so Loaded expects true here, unlike for the empty
  // file above.
  const Pv_TMotionSkill empty = Loaded(MotionFile({}));
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.MotionOfSkill(0), 0);
}

// The startup row works on process-wide state: the install root, the message box service and the
// MotionSkill pointer. All three are put back after each test so that the next one starts clean.
class MotionSkillStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = platform::InstallRoot();
    platform::SetInstallRoot(dir_.Path());
    // The service gets the address of a member, so it has to be reset before the fixture is
    // destroyed.
    platform::SetMessageBoxService(&boxes_);
  }
  void TearDown() override {
    platform::SetMessageBoxService(nullptr);
    platform::SetInstallRoot(oldRoot_);
    // Deleting null does nothing, so this also suits a test that already freed the table, and it
    // cleans up after one that stopped halfway.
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
  // The recorder just stores the actions, so the file is read when the create action is called
  // below.
  RegisterStartup_motionSkill(rows);
  ASSERT_TRUE(rows.Creates.count("Pv_TMotionSkill") && rows.Frees.count("Pv_TMotionSkill"));
  rows.Creates["Pv_TMotionSkill"]();
  ASSERT_NE(MotionSkill, nullptr);
  EXPECT_EQ(MotionSkill->Count(), 2);
  EXPECT_EQ(MotionSkill->WeaponFlag(MotionSkill->MotionOfSkill(1), 1), 1);
  rows.Frees["Pv_TMotionSkill"]();
  // Freeing must also clear the pointer, since later code can tell a missing table by null alone.
  EXPECT_EQ(MotionSkill, nullptr);
  EXPECT_TRUE(boxes_.Log.empty());
}

// No motion file is written to the temporary root, so the create action has to report the failure
// twice: with a box and with an exception.
TEST_F(MotionSkillStartup, AMissingFileShowsItsBoxAndStopsTheStartup) {
  RecordingRegistry rows;
  RegisterStartup_motionSkill(rows);
  try {
    rows.Creates["Pv_TMotionSkill"]();
    // ADD_FAILURE records the failure without throwing, so the handler below does not catch it.
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    // The text is compared byte by byte, and the escapes keep it independent of the encoding of
    // the source.
    EXPECT_EQ(std::string(e.what()),
              "Skill.dat \xAA\xA9\xA5\xBB\xA4\xA3\xB2\xC5, \xBD\xD0\xA5\xDF\xA8\xE8\xA7\xF3"
              "\xB7\x73");
  }
  // Stops here if the log is empty, because the next line reads its first element.
  ASSERT_EQ(boxes_.Log.size(), 1u);
  EXPECT_EQ(boxes_.Log[0].Text, "SkillData.MBTM missing");
}

}  // namespace
