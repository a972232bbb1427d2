// The table-file scheme as the NPC, mark and skill tables apply it: one table
// of cases run over each table.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "platform/files.h"
#include "tests/data/npc_skill_fixture.h"

namespace {

using fixtures::Bytes;

// One table behind a common face.
class Probe {
 public:
  // Needed because the probes are owned and deleted through a pointer to this base class.
  virtual ~Probe() = default;
  virtual void Load(const Bytes& bytes, tables::NoticeSink& notices) = 0;
  virtual void LoadFile(std::string_view name, tables::NoticeSink& notices) = 0;
  virtual uint16_t IndexOf(uint32_t id) const = 0;
  virtual tables::RecordView Record(uint32_t n) const = 0;
  virtual uint16_t Count() const = 0;
};

// Forwards the common calls to a concrete table type, so that the parameterised tests need no
// template code of their own. The keys are fixed here to those the writers use.
template <typename Table>
class ProbeOf : public Probe {
 public:
  void Load(const Bytes& bytes, tables::NoticeSink& notices) override {
    table_.LoadFromBytes(bytes, kTableKeys, notices);
  }
  void LoadFile(std::string_view name, tables::NoticeSink& notices) override {
    table_.LoadFromFile(kTableKeys, notices, name);
  }
  // The id is cut to 16 bits, so a test that wants to check wider ids has to call the table
  // directly.
  uint16_t IndexOf(uint32_t id) const override { return table_.IndexOf(uint16_t(id)); }
  tables::RecordView Record(uint32_t n) const override { return table_.Record(n); }
  uint16_t Count() const override { return table_.RecordCount(); }

 private:
  Table table_;
};

// What differs between the tables under test: the layout, two raw field offsets and the notice
// texts.
struct SchemeTable {
  const char* Name;
  const tables::TableLayout* Layout;
  uint16_t IdOffset;
  uint16_t ByteOffset;  // any byte field
  // Version is followed by Tag in a notice, while Missing appears alone and Duplicate is followed
  // by the record number and a fixed ending.
  std::string Missing, Tag, Version, Duplicate;
  // A plain function pointer keeps the struct copyable as a test parameter and gives each test a
  // fresh table.
  std::unique_ptr<Probe> (*Make)();
};

template <typename Table>
std::unique_ptr<Probe> Make() {
  return std::make_unique<ProbeOf<Table>>();
}

// The texts are compared exactly, with their differences in spelling and spacing. The duplicate
// text of Npc has no trailing space, so its record number follows directly after ID.
const SchemeTable kTables[] = {
    {"Npc", &tables::kNpcLayout, 12, 11, "Npc.Dat missing", "<Error Npc.Dat>",
     tables::VersionMismatchText("Npc.dat"), "Failed to read Npc.Dat, dupe in ID", Make<TFNpc>},
    {"Mark", &tables::kMarkLayout, 256, 255, "Mark.Dat missing", "<Eror Mark.Dat>",
     tables::VersionMismatchText("Mark.dat"), "Failed to read Mark.Dat, dupe in ID ", Make<TFMark>},
    {"Skill", &tables::kSkillLayout, 22, 26, "Skill.Dat not exist", "<Error Skill.Dat>",
     tables::VersionMismatchText("Skill.dat"), "Failed to read Skill.Dat, dupe in ID ",
     Make<TFSkill>},
};

class Scheme : public ::testing::TestWithParam<SchemeTable> {
 protected:
  const SchemeTable& T() const { return GetParam(); }
  fixtures::TableFileWriter Writer() const {
    return fixtures::TableFileWriter(*T().Layout, kTableKeys);
  }
  void AddId(fixtures::TableFileWriter& w, uint16_t id) const { w.Add().U16(T().IdOffset, id); }
  // The layouts differ in how wide the version is, so the width picks the accessor. A 16-bit read
  // of a one-byte version would take in the neighbouring byte.
  uint16_t StoredVersion(const Probe& p) const {
    return T().Layout->Version.Width == 1 ? p.Record(0).U8(T().Layout->Version.Offset)
                                          : p.Record(0).U16(T().Layout->Version.Offset);
  }
  // googletest sets the parameter before it constructs the fixture, so GetParam can already be
  // used in a member initialiser.
  std::unique_ptr<Probe> table_ = T().Make();
  tables::ListNoticeSink notices_;
};

TEST_P(Scheme, FieldsTileTheRecordExactly) {
  EXPECT_EQ(tables::CheckLayout(*T().Layout), "");
}

TEST_P(Scheme, HeaderOnlyFileIsAnEmptyTable) {
  table_->Load(Writer().Write(), notices_);
  EXPECT_EQ(table_->Count(), 0);
  EXPECT_EQ(table_->IndexOf(1), 0);
  EXPECT_TRUE(notices_.Notices.empty());
}

// Input without even a header counts as a range failure, not as a missing file.
TEST_P(Scheme, EmptyFileShowsTheFailureAndTag) {
  table_->Load({}, notices_);
  EXPECT_EQ(table_->Count(), 0);
  EXPECT_EQ(notices_.Notices,
            std::vector<std::string>{std::string(tables::kRangeErrorText) + T().Tag});
}

TEST_P(Scheme, MissingFileShowsItsText) {
  table_->LoadFile("Data\\Absent.Dat", notices_);
  EXPECT_EQ(table_->Count(), 0);
  EXPECT_EQ(notices_.Notices, std::vector<std::string>{T().Missing});
}

TEST_P(Scheme, TrailingPartialRecordIsIgnored) {
  auto w = Writer();
  AddId(w, 7);
  // One byte short of a full record is the longest tail that must be ignored. One more byte would
  // make it a second record.
  w.SetTrailing(T().Layout->RecordSize - 1);
  table_->Load(w.Write(), notices_);
  EXPECT_EQ(table_->Count(), 1);
  EXPECT_EQ(table_->IndexOf(7), 1);
  EXPECT_TRUE(notices_.Notices.empty());
}

TEST_P(Scheme, WrongVersionLeavesEveryIdUnknown) {
  auto w = Writer();
  AddId(w, 7);
  w.SetVersion(T().Layout->Version.Value + 1);
  table_->Load(w.Write(), notices_);
  EXPECT_EQ(notices_.Notices, std::vector<std::string>{T().Version + T().Tag});
  EXPECT_EQ(table_->IndexOf(7), 0);
  // Nothing was unscrambled, so the stored id is not indexed either.
  const uint16_t stored = table_->Record(1).U16(T().IdOffset);
  // Id 7 is stored as 0009 xor 3CC3, which is 3CCA, so the test asks for both the true id and the
  // scrambled one.
  EXPECT_NE(stored, 7);
  EXPECT_EQ(table_->IndexOf(stored), 0);
}

TEST_P(Scheme, HighIdIsFoundAndHeaderVersionIsCleared) {
  auto w = Writer();
  AddId(w, 1);
  // 39019 is above 32767 and would turn negative if ids were handled as signed 16-bit numbers.
  AddId(w, 39019);
  table_->Load(w.Write(), notices_);
  EXPECT_EQ(table_->IndexOf(39019), 2);
  EXPECT_EQ(table_->IndexOf(0), 0);
  EXPECT_EQ(StoredVersion(*table_), 0);
  EXPECT_TRUE(notices_.Notices.empty());
}

TEST_P(Scheme, RangeFailureKeepsLaterRecordsOutOfTheIndex) {
  auto w = Writer();
  AddId(w, 1);
  AddId(w, 2);
  AddId(w, 3);
  // The record must already have been added, because its current bytes are scrambled and then one
  // byte is replaced. That byte unscrambles to 0 less 2, which is out of range.
  PlantRangeFailure(w, *T().Layout, 2, T().ByteOffset);
  table_->Load(w.Write(), notices_);
  EXPECT_EQ(notices_.Notices,
            std::vector<std::string>{std::string(tables::kRangeErrorText) + T().Tag});
  EXPECT_EQ(table_->IndexOf(1), 1);
  EXPECT_EQ(table_->IndexOf(2), 0);
  EXPECT_EQ(table_->IndexOf(3), 0);
  // The header keeps its version: the load did not succeed.
  EXPECT_EQ(StoredVersion(*table_), T().Layout->Version.Value);
}

TEST_P(Scheme, DuplicateIdNamesTheSecondRecordAndStopsIndexing) {
  auto w = Writer();
  AddId(w, 5);
  // An id of 0 is neither indexed nor reported. It puts the repeated 5 into record 3, which is the
  // 3 in the notice.
  AddId(w, 0);
  AddId(w, 5);
  AddId(w, 6);
  table_->Load(w.Write(), notices_);
  EXPECT_EQ(notices_.Notices, std::vector<std::string>{T().Duplicate + "3Fix this!"});
  EXPECT_EQ(table_->IndexOf(5), 1);
  // Id 6 comes after the duplicate and is never reached, while 5 keeps pointing to its first
  // record.
  EXPECT_EQ(table_->IndexOf(6), 0);
}

TEST_P(Scheme, LoadsFromTheInstallationWithAnyLetterCase) {
  fixtures::TempDir dir;
  auto w = Writer();
  AddId(w, 9);
  std::string name(T().Layout->FileName);
  // The cast to an unsigned byte is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : name)
    c = char(std::toupper(uint8_t(c)));
  dir.Write("data/" + name, w.Write());
  const std::string oldRoot = platform::InstallRoot();
  platform::SetInstallRoot(dir.Path());
  // The empty name makes the table use the file name from its own layout. The directory here is
  // lower case and the file name upper case, so the file is found only if case is ignored.
  table_->LoadFile({}, notices_);
  // The root is shared by the whole process, so it is put back before the results are checked.
  platform::SetInstallRoot(oldRoot);
  EXPECT_EQ(table_->IndexOf(9), 1);
  EXPECT_TRUE(notices_.Notices.empty());
}

// The table's name becomes part of the test name, where googletest accepts letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Tables, Scheme, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
