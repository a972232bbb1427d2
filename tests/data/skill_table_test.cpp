// The skill table: its record, corrections, both indexes, the grade curves
// and the sound list.
#include <gtest/gtest.h>

#include <set>

#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "platform/arith_errors.h"
#include "platform/files.h"
#include "tests/data/npc_skill_fixture.h"

namespace {

namespace SKF = tables::skill_field;
using fixtures::Bytes;

fixtures::TableFileWriter SkillWriter() {
  return fixtures::TableFileWriter(tables::kSkillLayout, kTableKeys);
}

// The reference returned lets a test chain more fields onto the record. The default key 0 stays
// out of the key index, so several skills without a key can share one file.
fixtures::TableRecord& AddSkill(fixtures::TableFileWriter& w, uint16_t id, uint16_t key = 0) {
  return w.Add().Str(SKF::Name, SKF::NameCapacity, "Skill").U16(SKF::Id, id).U16(SKF::Key, key);
}

std::unique_ptr<TFSkill> Load(const fixtures::TableFileWriter& w) {
  tables::ListNoticeSink notices;
  auto skills = LoadTable<TFSkill>(w, notices);
  EXPECT_TRUE(notices.Notices.empty());
  return skills;
}

// Hand-computed with kTableKeys (C3, 3CC3, 0F1E2D3C, constant 2).
TEST(SkillTable, GoldenScrambledBytes) {
  auto w = SkillWriter();
  // The constant is added before the xor: 500 + 2 = 502 = 01F6 for the key and 10 + 2 = 12 for
  // MaxGrade.
  w.Add().U16(SKF::Key, 500).U8(SKF::MaxGrade, 10).Str(SKF::Description, 30, "Z").Raw(40, {0x77});
  const Bytes bytes = w.Write();
  ASSERT_EQ(bytes.size(), 2u * 148);
  const uint8_t* r = bytes.data() + 148;
  EXPECT_EQ(r[97], 0x35);  // 01F6 ^ 3CC3 = 3D35
  EXPECT_EQ(r[98], 0x3D);
  EXPECT_EQ(r[105], 0xCF);  // 12 ^ C3
  EXPECT_EQ(r[40], 0x77);   // 32..47 stay plain
  EXPECT_EQ(r[32], 0x00);
  // The length byte at 66 stays plain. The 30 character bytes at 67 to 96 are reversed as a whole,
  // so the single Z lands on the last of them.
  EXPECT_EQ(r[66], 1);
  EXPECT_EQ(r[96], 'Z');
  EXPECT_EQ(bytes[21], 11);  // the header's version, plain
}

TEST(SkillTable, FieldsReadBackByName) {
  auto w = SkillWriter();
  AddSkill(w, 20001, 31)
      .Str(SKF::Name, SKF::NameCapacity, "Fire Ball")
      .U8(SKF::WeaponClass, 3)
      .U16(SKF::SpCost, 12)
      .U8(SKF::ActionKind, 2)
      .U8(SKF::TargetSide, 3)
      .U8(SKF::LastingStatus, 1)
      .U16(SKF::Motion, 77)
      .U16(SKF::Partner, 12052)
      .U16(SKF::Requirement, 5)
      .Raw(32, Bytes(16, 0xAB));
  auto skills = Load(w);
  EXPECT_EQ(skills->GetName(20001), "Fire Ball");
  EXPECT_EQ(skills->GetByte21(20001), 3);
  EXPECT_EQ(skills->GetSpCost(20001, 0), 12);
  EXPECT_EQ(skills->GetTargetKind(20001), 2);
  EXPECT_EQ(skills->GetKey(20001), 31);
  EXPECT_EQ(skills->IdOfKey(31), 20001);
  EXPECT_EQ(skills->GetTargetSide(20001), 3);
  EXPECT_TRUE(skills->IsTargetSide3(20001));
  EXPECT_EQ(skills->GetByte104(20001), 1);
  EXPECT_EQ(skills->GetMotionId(20001), 77);
  EXPECT_EQ(skills->GetWord56(20001), 12052);
  EXPECT_TRUE(skills->GetWord122(20001));
  EXPECT_TRUE(skills->HasElementAndKey(20001));
  EXPECT_TRUE(skills->IsKey31To34(20001));
  EXPECT_EQ(skills->RecordOf(20001).U8(40), 0xAB);

  TFSkill::TSkillRecord record{};
  record.fill(0xEE);
  skills->GetRecord(99, record);
  EXPECT_EQ(record[21], 0);  // the cleared header
  EXPECT_EQ(skills->GetName(99), "");
  // An unknown id costs 65535, the largest 16-bit value, where the getters around it fall back to
  // 0, false or no name. A missing skill is thus not taken for a free one.
  EXPECT_EQ(skills->GetSpCost(99, 100), 65535);
  EXPECT_EQ(skills->GetTargetKind(99), 0);
  EXPECT_FALSE(skills->IsTargetSide3(99));
  EXPECT_FALSE(skills->GetWord122(99));
}

TEST(SkillTable, Corrections) {
  auto w = SkillWriter();
  AddSkill(w, 10050).U8(SKF::ActionKind, 1).U8(SKF::LongReach, 4);
  // For 10006 and 10019 the load sets the shape and both reaches to 11, 2 and 3, whether the file
  // holds other numbers or none.
  AddSkill(w, 10006).U8(SKF::AreaShape, 2).U8(SKF::ShortReach, 9).U8(SKF::LongReach, 9);
  AddSkill(w, 10019);
  AddSkill(w, 10020).U8(SKF::TargetMode, 2);                        // shape 0 becomes 1
  AddSkill(w, 10021).U8(SKF::TargetMode, 2).U8(SKF::AreaShape, 5);  // kept
  auto skills = Load(w);
  const auto bytes = [&](uint16_t id) {
    const tables::RecordView r = skills->RecordOf(id);
    return std::vector<int>{r.U8(SKF::ActionKind), r.U8(SKF::AreaShape), r.U8(SKF::ShortReach),
                            r.U8(SKF::LongReach)};
  };
  EXPECT_EQ(bytes(10050), (std::vector<int>{14, 0, 0, 4}));
  EXPECT_EQ(bytes(10006), (std::vector<int>{0, 11, 2, 3}));
  EXPECT_EQ(bytes(10019), (std::vector<int>{0, 11, 2, 3}));
  EXPECT_EQ(bytes(10020), (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(bytes(10021), (std::vector<int>{0, 5, 0, 1}));
  EXPECT_TRUE(skills->IsByte114Kind(10020));
  EXPECT_TRUE(skills->IsByte114Kind(10021));
  EXPECT_FALSE(skills->IsByte114Kind(10006));
}

TEST(SkillTable, KeyIndexHoldsSkillIds) {
  auto w = SkillWriter();
  // The index takes keys 1 to 500. Key 0 is passed over in silence, 501 brings the notice, 502
  // brings no second one, and the load still goes on to enter 500 from the fifth record.
  AddSkill(w, 10001, 1);
  AddSkill(w, 10002, 0);
  AddSkill(w, 10003, 501);  // outside the index: told once, not entered
  AddSkill(w, 10004, 502);
  AddSkill(w, 10005, 500);
  tables::ListNoticeSink notices;
  auto skills = LoadTable<TFSkill>(w, notices);
  // The notice uses the wording for duplicates although no key repeats here, and its number is
  // that of the record, 3, not the key 501.
  EXPECT_EQ(notices.Notices,
            std::vector<std::string>{"Failed to read Skill.Dat, dupe in Key 3Fix this!"});
  EXPECT_EQ(skills->IdOfKey(1), 10001);
  EXPECT_EQ(skills->IdOfKey(500), 10005);
  EXPECT_EQ(skills->IdOfKey(0), 0);
  EXPECT_EQ(skills->IdOfKey(501), 0);
  EXPECT_EQ(skills->IdOfKey(502), 0);
  EXPECT_EQ(skills->IndexOf(10004), 4);
}

TEST(SkillTable, DuplicatesStopTheLoadBeforeTheSounds) {
  {
    auto w = SkillWriter();
    AddSkill(w, 10001, 1);
    AddSkill(w, 10001, 2);
    tables::ListNoticeSink notices;
    TFSkill skills;
    // Ids are indexed for all records before any key is. A repeated id in record 2 therefore ends
    // the load with even key 1 of the first record not entered.
    EXPECT_FALSE(skills.LoadFromBytes(w.Write(), kTableKeys, notices));
    EXPECT_EQ(notices.Notices,
              std::vector<std::string>{"Failed to read Skill.Dat, dupe in ID 2Fix this!"});
    EXPECT_EQ(skills.IdOfKey(1), 0);  // no key index at all
  }
  {
    auto w = SkillWriter();
    AddSkill(w, 10001, 1);
    AddSkill(w, 10002, 2);
    AddSkill(w, 10003, 1);
    AddSkill(w, 10004, 4);
    tables::ListNoticeSink notices;
    TFSkill skills;
    // Key 1 comes back in record 3 and the key index stops there: key 2 is in, key 4 is not. The
    // id index was finished earlier and still finds the fourth skill.
    EXPECT_FALSE(skills.LoadFromBytes(w.Write(), kTableKeys, notices));
    EXPECT_EQ(notices.Notices,
              std::vector<std::string>{"Failed to read Skill.Dat, dupe in Key 3Fix this!"});
    EXPECT_EQ(skills.IdOfKey(2), 10002);
    EXPECT_EQ(skills.IdOfKey(4), 0);
    EXPECT_EQ(skills.IndexOf(10004), 4);
  }
}

TEST(SkillTable, SpCost) {
  auto w = SkillWriter();
  AddSkill(w, 1).U16(SKF::SpCost, 40).U8(SKF::SpPercent, 10);
  AddSkill(w, 2).U16(SKF::SpCost, 40);
  AddSkill(w, 3).U8(SKF::SpPercent, 200);
  auto skills = Load(w);
  // 10 percent of 999 is 99.9, cut to 99, and takes the place of the flat 40. With an amount of 0
  // the flat cost stands.
  EXPECT_EQ(skills->GetSpCost(1, 999), 99);
  EXPECT_EQ(skills->GetSpCost(1, 0), 40);
  EXPECT_EQ(skills->GetSpCost(2, 999), 40);
  // 200 percent doubles the amount: 32767 gives 65534, which fits a 16-bit word, while 32768 gives
  // 65536, one past the top, and throws instead of wrapping to 0.
  EXPECT_EQ(skills->GetSpCost(3, 32767), 65534);
  EXPECT_THROW(skills->GetSpCost(3, 32768), ERangeError);
}

// Threshold T(g) by growth kind, and the grade an amount reaches.
TEST(SkillTable, GradeOfExp) {
  auto w = SkillWriter();
  // Kind 1 adds up GradeExp x g: 100, 300, 600, 1000, 1500. An amount has to reach the sum, so 299
  // is grade 1 and 300 is grade 2.
  AddSkill(w, 1).U8(SKF::GrowthKind, 1).I32(SKF::GradeExp, 100).U8(SKF::MaxGrade, 5);
  // With a GradeExp of 0, kind 0 uses set thresholds instead: 20, 40 and 1332 for grades 1 to 3.
  AddSkill(w, 2).U8(SKF::GrowthKind, 0).I32(SKF::GradeExp, 0).U8(SKF::MaxGrade, 3);
  AddSkill(w, 3).U8(SKF::GrowthKind, 0).U8(SKF::FirstGradeFlag, 1).U8(SKF::MaxGrade, 3);
  // Kind 0 with a GradeExp multiplies without adding up: 30, 60, 90. So 60 is already grade 2,
  // where kind 1 would ask for 90.
  AddSkill(w, 4).U8(SKF::GrowthKind, 0).I32(SKF::GradeExp, 30).U8(SKF::MaxGrade, 9);
  // Kind 2 multiplies by 1, 2, 3, 5 and adds up: 10, 30, 60, 110.
  AddSkill(w, 5).U8(SKF::GrowthKind, 2).I32(SKF::GradeExp, 10).U8(SKF::MaxGrade, 9);
  AddSkill(w, 6).U8(SKF::GrowthKind, 3).I32(SKF::GradeExp, 10).U8(SKF::MaxGrade, 9);
  AddSkill(w, 7).U8(SKF::GrowthKind, 1).I32(SKF::GradeExp, 10).U8(SKF::MaxGrade, 0);
  auto skills = Load(w);
  struct Case {
    uint16_t Id;
    int32_t Exp;
    uint8_t Grade;
  };
  const Case cases[] = {
      {1, 99, 0}, {1, 100, 1}, {1, 299, 1}, {1, 300, 2},  {1, 1500, 5}, {1, -1, 0},
      {2, 19, 0}, {2, 20, 1},  {2, 39, 1},  {2, 40, 2},   {2, 1331, 2}, {2, 1332, 3},
      {3, 0, 1},  {3, 39, 1},  {3, 40, 2},  {4, 59, 1},   {4, 60, 2},   {5, 29, 1},
      {5, 30, 2}, {5, 109, 3}, {5, 110, 4}, {6, 1000, 0}, {7, 1000, 0}, {8, 1000, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(skills->GradeOfExp(c.Id, c.Exp), c.Grade) << c.Id << " " << c.Exp;
  EXPECT_EQ(skills->GetGradeExp(4, 3), 90);
  EXPECT_EQ(skills->GetTotalGradeExp(1, 3), 600);
  EXPECT_EQ(skills->GetTotalFibExp(5, 4), 110);  // 10 x (1 + 2 + 3 + 5)
  EXPECT_EQ(skills->GetGradeExp(99, 3), 0);
}

TEST(SkillTable, GradeSumsOverflowLoudly) {
  auto w = SkillWriter();
  AddSkill(w, 1).U8(SKF::GrowthKind, 1).I32(SKF::GradeExp, 100'000'000).U8(SKF::MaxGrade, 50);
  auto skills = Load(w);
  EXPECT_EQ(skills->GetGradeExp(1, 21), 2'100'000'000);
  EXPECT_THROW(skills->GetGradeExp(1, 22), EIntOverflow);
  // The sum for grade 6 is 2,100,000,000, still below INT32_MAX, so the search goes on to grade 7,
  // whose 2,800,000,000 overflows. A MaxGrade of 50 does not stop it before that.
  EXPECT_THROW(skills->GradeOfExp(1, INT32_MAX), EIntOverflow);
}

TEST(SkillTable, Predicates) {
  auto w = SkillWriter();
  AddSkill(w, 14020);                             // on the passive list
  AddSkill(w, 20001).U16(SKF::PassiveMarker, 1);  // marked passive
  AddSkill(w, 20002).U8(SKF::WeaponClass, 9);     // passive by class
  AddSkill(w, 20003).U8(SKF::Status, 4);          // lays a status
  // The status is the same as for 20003, but TargetSide 1 takes this skill out of IsByte52Skill.
  // 14078 below has TargetSide 1 too and stays in, since its id is enough.
  AddSkill(w, 20004).U8(SKF::Status, 4).U8(SKF::TargetSide, 1);
  AddSkill(w, 10008);
  AddSkill(w, 14078).U8(SKF::TargetSide, 1);
  AddSkill(w, 14033);
  AddSkill(w, 12513);
  AddSkill(w, 60047);
  auto skills = Load(w);
  struct Case {
    const char* What;
    bool (*Test)(const TFSkill&, uint16_t);
    std::set<uint16_t> True;
  };
  const Case cases[] = {
      {"IsPassive",
       [](const TFSkill& t, uint16_t id) { return t.IsPassive(id); },
       {14020, 20001, 20002}},
      {"IsByte52Skill",
       [](const TFSkill& t, uint16_t id) { return t.IsByte52Skill(id); },
       {20003, 10008, 14078}},
      {"GetBusyKind", [](const TFSkill& t, uint16_t id) { return t.GetBusyKind(id); }, {14033}},
      {"IsSkill12512Set",
       [](const TFSkill& t, uint16_t id) { return t.IsSkill12512Set(id); },
       {12513}},
      {"IsSkill60001", [](const TFSkill& t, uint16_t id) { return t.IsSkill60001(id); }, {60047}},
  };
  // Every id of the table, and ids on the fixed lists that it lacks.
  const uint16_t ids[] = {14020, 20001, 20002, 20003, 20004, 10008, 14078,
                          14033, 12513, 60047, 14021, 14052, 12512, 60001};
  // The last four ids are on the fixed lists but not in the file, and each predicate has to refuse
  // them: being listed counts only for a skill the table holds.
  for (const Case& c : cases)
    for (uint16_t id : ids)
      EXPECT_EQ(c.Test(*skills, id), c.True.count(id) == 1) << c.What << id;

  EXPECT_TRUE(TFSkill::IsSkill21088Set(21090));
  EXPECT_FALSE(TFSkill::IsSkill21088Set(21089));
  EXPECT_TRUE(TFSkill::IsSkill21088Set(14079));
  EXPECT_TRUE(TFSkill::IsSkill14076Set(25230));
  EXPECT_FALSE(TFSkill::IsSkill14076Set(14077));
  EXPECT_EQ(TFSkill::MapStatus13708(2, 13708), 12710);
  EXPECT_EQ(TFSkill::MapStatus13708(1, 13708), 13708);
  EXPECT_EQ(TFSkill::MapStatus13708(2, 13709), 13709);
}

TEST(SkillSounds, FixedColumns) {
  const std::string text =
      "id    name    value flag\r\n"
      "10001 W012345 00100 001\r\n"
      "10001 W099999 00200 002\r\n"  // the first line of a skill wins
      "10002 W000000 00100 001\r\n"  // sound number 0
      "10003 NOFILE1 00100 001\r\n"  // no sound file
      "10004 W055555 0x100 001\r\n"  // not a number
      "10005 W066666 00100 256\r\n"  // flag beyond a byte
      "10006 W077777 -0005 255\n"
      "10007 W0888";  // cut short: the value is not a number
  TFSkill skills;
  std::vector<std::string> asked;
  skills.LoadSkillSounds(text, [&](std::string_view name) {
    asked.emplace_back(name);
    return name != "NOFILE1";
  });
  // Slot 0 is kept as the answer for no sound, so two accepted skills make three entries.
  ASSERT_EQ(skills.Sounds().size(), 3u);
  EXPECT_EQ(skills.SoundSlotOf(10001), 1);
  // The number comes from the leading digits of the name: W012345 gives 123 without its last two
  // digits, and W077777 gives 777.
  EXPECT_EQ(skills.Sounds()[1].SoundNumber, 123);
  EXPECT_EQ(skills.Sounds()[1].Value, 100);
  EXPECT_EQ(skills.Sounds()[1].Flag, 1);
  EXPECT_EQ(skills.SoundSlotOf(10006), 2);
  EXPECT_EQ(skills.Sounds()[2].SoundNumber, 777);
  EXPECT_EQ(skills.Sounds()[2].Value, -5);
  EXPECT_EQ(skills.Sounds()[2].Flag, 255);
  for (uint16_t id : {10002, 10003, 10004, 10005, 10007})
    EXPECT_EQ(skills.SoundSlotOf(id), 0);
  EXPECT_EQ(asked.front(), "W012345");  // the header line is never read
  // The callback is asked about 10007 although its line is refused, so a question does not mean
  // that a sound was entered.
  EXPECT_EQ(asked.back(), "W0888");
}

TEST(SkillSounds, LoadedFromTheInstallation) {
  fixtures::TempDir dir;
  auto w = SkillWriter();
  AddSkill(w, 10001, 1);
  dir.Write("DATA/skill.dat", w.Write());
  dir.Write("DATA/FixSkillSound.TXT", std::string("header\r\n10001 W012345 00100 001\r\n"
                                                  "10002 W054321 00100 001\r\n"));
  // The file is empty, so only its presence can count, and its lower-case name still has to match
  // W012345 in the list. 10002 has no such file and gets no slot.
  dir.Write("sound/w012345.wav", Bytes{});
  // The install root is shared by the whole process. It is put back right after the load so that
  // later tests look in the old place.
  const std::string oldRoot = platform::InstallRoot();
  platform::SetInstallRoot(dir.Path());
  tables::ListNoticeSink notices;
  TFSkill skills;
  skills.LoadFromFile(kTableKeys, notices);
  platform::SetInstallRoot(oldRoot);
  EXPECT_EQ(notices.Notices, std::vector<std::string>{});
  EXPECT_EQ(skills.SoundSlotOf(10001), 1);
  EXPECT_EQ(skills.SoundSlotOf(10002), 0);
  EXPECT_EQ(skills.Sounds()[1].SoundNumber, 123);
}

}  // namespace
