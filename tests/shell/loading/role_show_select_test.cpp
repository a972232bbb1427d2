// The loading routine's animation sets with their first picture numbers as
// the figure code chooses among them: the family member of a picture, the
// sets of NPC figures, vehicle kinds and rider seats, and the frame tables
// the animation clock reads.
#include <gtest/gtest.h>

#include "actors/human.h"
#include "actors/role_show.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/jma_writers.h"
#include "fixtures/table_writers.h"
#include "platform/files.h"
#include "platform/installation.h"
#include "shell/loading/jma_sets.h"
#include "shell/main_form.h"

namespace {

using fixtures::JmaEntry;
using fixtures::JxaRecord;
using fixtures::SolidJmaFrame;

// The whole catalogue with the shell's first picture numbers; sets 004f,
// 008_a01, 008un_b01 and 001 have files: two entries with three frames of
// action 0 (widths 10, 11, 12) and three of action 9 (widths 13, 14, 15).
class RoleShowSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    JmaEntry e;
    for (uint32_t w = 10; w < 16; ++w)
      e.Frames.push_back(SolidJmaFrame(w, 1, 1));
    JxaRecord r;
    r.Counts[0] = 3;
    r.Counts[9] = 3;  // frames of action 9 follow those of action 0
    r.Highest = 9;
    for (const char* name : {"004f", "008_a01", "008un_b01", "001"})
      fixtures::WriteJmaSet(dir_, name, {e, e}, {r, r});
    platform::ForgetDirectoryCache();
    savedForm_ = Form1;
    Form1 = &form_;
    form_.FreeJmaSets();  // what another test of the binary left loaded
    for (const std::string& name : shell::JmaSetNames())
      RoleShowSet(name) = new Trole_show(name, true);
    form_.UpdateJmas();
  }
  void TearDown() override {
    form_.FreeJmaSets();
    Form1 = savedForm_;
    NpcTable = nullptr;
  }
  static Trole_show* Set(const char* name) { return RoleShowSet(name); }

  void LoadNpcs(fixtures::TableFileWriter& npcs) {
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    ASSERT_TRUE(notices.Notices.empty());
    NpcTable = &npcs_;
  }

  fixtures::TempDir dir_;
  TForm1 form_;
  TForm1* savedForm_ = nullptr;
  TFNpc npcs_;
};

TEST_F(RoleShowSelectTest, FamilyMemberOfAPicture) {
  struct Case {
    int32_t Picture;
    const char* Family;
    const char* Expected;  // nullptr: none
  };
  const Case cases[] = {
      {1900, "001", "001_b02"},   {1000, "001", "001"},         {2210, "003", "002_a01"},
      {9600, "009sr", "009sr"},   {0, "001", nullptr},          {-5, "001", nullptr},
      {5000, "004", nullptr},     {2210, "002_a01", nullptr},   {1300, "001_01", "001"},
      {3200, "003sh", "003sh"},   {8250, "009pb", "008un_d01"}, {4400, "004c", "004c_d01"},
      {14250, "004c_1", "004c1"}, {6040, "006", "006_a01"},     {5150, "005h", "005h_b01"},
      {7400, "007j", "007_a01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Picture) + " " + c.Family);
    EXPECT_EQ(SelectRoleShowPart(c.Picture, Set(c.Family)), c.Expected ? Set(c.Expected) : nullptr);
  }
  EXPECT_EQ(SelectRoleShowPart(1900, nullptr), nullptr);
}

TEST_F(RoleShowSelectTest, MemberWithoutBaseIsNeverChosen) {
  Set("001_b02")->IdBase = 0;
  EXPECT_EQ(SelectRoleShowPart(1900, Set("001")), Set("001_b01"));
  // The expansion levels clear bases the same way.
  ExpansionLevel = 5;
  form_.UpdateJmas();
  EXPECT_EQ(SelectRoleShowPart(1900, Set("001")), Set("001"));
  ExpansionLevel = 3;
}

TEST_F(RoleShowSelectTest, VehicleKindsAndClasses) {
  EXPECT_EQ(VehicleKindOfItem(48016), 4);
  EXPECT_EQ(VehicleKindOfItem(48010), 4);
  EXPECT_EQ(VehicleKindOfItem(48019), 18);
  EXPECT_EQ(VehicleKindOfItem(48000), 0);
  EXPECT_EQ(VehicleKindOfItem(48020), 0);
  EXPECT_EQ(VehicleClass(VehicleKindOfItem(48001)), 3);
  EXPECT_EQ(VehicleClass(18), 1);
  EXPECT_EQ(VehicleClass(19), 0);
}

TEST_F(RoleShowSelectTest, RiderSeats) {
  struct Case {
    uint8_t Body, FrameSet, Seat, Kind;
    bool Drawn;
    int32_t X, Y;  // relative to the base (100, 200)
  };
  const Case cases[] = {
      {1, 46, 1, 2, true, 0, -25},  {1, 44, 1, 2, true, 0, 0},     // before the riding poses
      {1, 19, 1, 1, true, 5, -4},   {1, 21, 3, 1, true, 26, -17},  // kind 1 passenger
      {0, 19, 1, 1, true, 0, 0},    {1, 23, 1, 11, true, 0, 0},    // body type 0; kind 11 step<0
      {1, 50, 1, 11, true, 12, 25}, {1, 50, 2, 11, true, 0, 0},    // kind 11: driver, seat 2
      {1, 50, 1, 10, true, 0, 0},   {1, 50, 1, 0, true, 0, 0},     // kinds without seats
      {1, 50, 5, 2, true, 0, 0},    {1, 50, 0, 2, true, 0, 0},     // no such seat
      {5, 46, 1, 2, false, 0, 0},   {1, 54, 1, 2, false, 0, 0},    // outside the tables
      {1, 255, 1, 1, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Body) << " " << int(c.FrameSet) << " " << int(c.Seat)
                                    << " " << int(c.Kind));
    TRiderPoint p{-1, -1};
    ASSERT_EQ(RiderOffset(c.Body, c.FrameSet, c.Seat, c.Kind, 100, 200, p), c.Drawn);
    if (c.Drawn) {
      EXPECT_EQ(p.X, 100 + c.X);
      EXPECT_EQ(p.Y, 200 + c.Y);
    } else {
      EXPECT_EQ(p.X, -1);
    }
  }
}

TEST_F(RoleShowSelectTest, SetOfASmallFigure) {
  THuman h;
  h.BodyType = 3;
  h.BodyPicture = 1;
  h.FrameIndex = 2;
  h.FrameSet = 0;
  ASSERT_EQ(RoleShowOfHuman(h), Set("004f"));
  EXPECT_EQ(Set("004f")->CurrentId(), 4602);
  EXPECT_EQ(Set("004f")->Width, 12);

  h.BodyType = 4;  // 005f has no files: chosen, nothing loaded
  EXPECT_EQ(RoleShowOfHuman(h), Set("005f"));
  EXPECT_FALSE(Set("005f")->HasCurrentFrame());
  h.BodyType = 1;
  EXPECT_EQ(RoleShowOfHuman(h), nullptr);
}

TEST_F(RoleShowSelectTest, SetsOfNpcFigures) {
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  namespace f = tables::npc_field;
  // NPC 600: picture 8164 (008_a01, entry 0); part words 118 = 8218
  // (008un_b01, entry 0), 83 = 8219 (008un_c01, no files), 85 = 0.
  npcs.Add()
      .Str(f::Name, f::NameCapacity, "Guard")
      .U16(f::Id, 600)
      .U16(94, 8164)
      .U16(118, 8218)
      .U16(83, 8219);
  // NPC 150 is in the game masters' account range.
  npcs.Add().Str(f::Name, f::NameCapacity, "Master").U16(f::Id, 150).U16(94, 8164);
  LoadNpcs(npcs);

  THuman h;
  h.CharId = 600;
  h.FrameIndex = 1;
  h.FrameSet = 9;
  ASSERT_EQ(RoleShowOfHuman(h), Set("008_a01"));
  EXPECT_EQ(Set("008_a01")->CurrentId(), 8164);
  EXPECT_EQ(Set("008_a01")->Width, 14) << "frame 1 of action 9";

  h.CharId = 150;
  EXPECT_EQ(RoleShowOfHuman(h), nullptr);
  h.TransformNpcId = 600;  // the worn look decides
  EXPECT_EQ(RoleShowOfHuman(h), Set("008_a01"));

  h.CharId = 600;
  h.TransformNpcId = 0;
  h.FrameSet = 0;
  struct Part {
    uint8_t Number;
    const char* Expected;
    int32_t Width;  // of the frame loaded
  };
  for (const Part& p :
       {Part{1, "008un_b01", 10}, Part{2, "008un_b01", 11}, Part{3, "008un_b01", 12},
        Part{13, "008un_b01", 10}, Part{4, "008un_c01", 0}, Part{7, nullptr, 0},
        Part{0, nullptr, 0}, Part{14, nullptr, 0}}) {
    SCOPED_TRACE(int(p.Number));
    Trole_show* set = PartRoleShowOfHuman(h, p.Number);
    ASSERT_EQ(set, p.Expected ? Set(p.Expected) : nullptr);
    if (set && p.Width) {
      EXPECT_EQ(set->Width, p.Width);
    }
  }
  h.CharId = 601;  // no record
  EXPECT_EQ(PartRoleShowOfHuman(h, 1), nullptr);
}

TEST_F(RoleShowSelectTest, ClockFrameTablesAnswerFromTheSets) {
  TRoleFrames& frames = RoleFrames();
  EXPECT_EQ(frames.FrameCount(1001, 0), 3);
  EXPECT_EQ(frames.FrameCount(1001, 1), 0);
  EXPECT_EQ(frames.FrameCount(4000, 0), 0) << "set 004 has no files";
  EXPECT_TRUE(frames.IsLayeredPicture(1500));
  EXPECT_FALSE(frames.IsLayeredPicture(2317));
  int32_t high = -1;
  int32_t low = -1;
  frames.FrameRange(9, 9, 3, high, low);
  EXPECT_EQ(high, 8);
  EXPECT_EQ(low, 5);
}

}  // namespace
