/*
 * Builds the bytes of four small data files in memory and writes them below a folder's Data
 * directory. The formula is one flat record, patched at byte offsets by setters that return the
 * writer so calls can be chained. The other three are TableFileWriter tables, filled row by row
 * with the layouts and field offsets of the data headers. Nothing reaches the disk until
 * WriteSampleNpcMarkSkillTables asks the writers for their bytes.
 */
#include "tests/support/npc_skill_writers.h"

#include <bit>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "data/mark_layout.h"
#include "data/npc_layout.h"
#include "data/skill_layout.h"

namespace fixtures {

namespace {

// Stores the value low byte first whatever the host's byte order: 100 at width 2 becomes 64 00.
// Bytes above the width are dropped. The range is checked before the first store, so a field that
// does not fit leaves the record unchanged: in 439 bytes a U16 at 437 fits, one at 438 throws.
void Put(Bytes& bytes, size_t offset, uint64_t value, size_t width) {
  if (offset + width > bytes.size()) throw std::out_of_range("formula record field");
  for (size_t i = 0; i < width; ++i)
    bytes[offset + i] = uint8_t(value >> (8 * i));
}

// An existing file is truncated and rewritten in place, so any other hard link to it shows the new
// bytes too.
void WriteFile(const std::string& folder, const char* name, const Bytes& bytes) {
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(folder) / "Data");
  std::ofstream out(fs::path(folder) / "Data" / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

// Fields that no setter touches stay 0 in the written file.
FormulaFileWriter::FormulaFileWriter() : record_(439, 0) {
  record_[0] = 3;
}

// The bit pattern is copied, not the number converted: 1.0 is stored as six zero bytes, then F0
// 3F.
FormulaFileWriter& FormulaFileWriter::Double(size_t offset, double value) {
  Put(record_, offset, std::bit_cast<uint64_t>(value), 8);
  return *this;
}

// Going through uint32_t keeps a negative value to its own four bytes: -1 becomes FF FF FF FF.
FormulaFileWriter& FormulaFileWriter::I32(size_t offset, int32_t value) {
  Put(record_, offset, uint32_t(value), 4);
  return *this;
}

FormulaFileWriter& FormulaFileWriter::U16(size_t offset, uint16_t value) {
  Put(record_, offset, value, 2);
  return *this;
}

FormulaFileWriter& FormulaFileWriter::U8(size_t offset, uint8_t value) {
  Put(record_, offset, value, 1);
  return *this;
}

FormulaFileWriter SampleFormula() {
  // The stat blocks start 32 bytes apart, but only 24 bytes of a block are set: stat 1 has its
  // factors at 33, 41 and 49, and bytes 57 to 64 stay 0.
  FormulaFileWriter w;
  // ATK, DEF, MATK, MDEF and SPD: stat, level and bonus factors.
  for (size_t stat = 0; stat < 5; ++stat)
    w.Double(1 + 32 * stat, 2.0).Double(9 + 32 * stat, 3.0).Double(17 + 32 * stat, 1.0);
  w.Double(241, 3.0)  // EXP exponent of curve 0
      .Double(249, 10.0)
      .Double(257, 0.5)
      .Double(265, 1.2)
      .Double(273, 4.0)
      .Double(281, 5.0)
      .Double(289, 0.25)
      .Double(297, 1.1)
      .Double(305, 2.0)
      .Double(361, 60.0)
      .I32(393, 20)
      .U16(397, 100)
      .U16(399, 50);
  return w;
}

TableFileWriter SampleNpcTable() {
  namespace f = tables::npc_field;
  TableFileWriter w(tables::kNpcLayout);
  struct Npc {
    uint16_t Id;
    const char* Name;
    uint8_t Kind;
    uint16_t Figure, Key;
  };
  // Figures 1001 and 1002 are also the entry names that WriteSampleFigureSets gives its guard and
  // merchant.
  const Npc npcs[] = {
      {10001, "Guard", 6, 1001, 0},
      {10002, "Merchant", 6, 1002, 0},
      {11001, "Slime", 1, 2001, 1},
      {12052, "Lulu", 2, 3052, 2},
  };
  for (const Npc& npc : npcs) {
    // The struct carries just what differs between the rows. The fourth look value is placed by
    // offset, one I32 past Look3.
    w.Add()
        .Str(f::Name, f::NameCapacity, npc.Name)
        .U8(f::Kind, npc.Kind)
        .U16(f::Id, npc.Id)
        .U16(f::Figure, npc.Figure)
        .U16(f::SmallFigure, npc.Figure)
        .U8(f::BodyType, 1)
        .U16(f::Str, 10)
        .U16(f::Con, 10)
        .U16(f::Int, 10)
        .U16(f::Wis, 10)
        .U16(f::Agi, 10)
        .U16(f::Key, npc.Key)
        // Neutral look digits (all 4): the figures keep their own colours.
        .I32(f::Look1, 444'444'444)
        .I32(f::Look2, 444'444'444)
        .I32(f::Look3, 444'444'444)
        .I32(f::Look3 + 4, 444'444'444);
  }
  return w;
}

TableFileWriter SampleMarkTable() {
  namespace f = tables::mark_field;
  // AlbumSlot, Number and Text are each filled in one row only, so the rows differ in which of
  // them is present.
  TableFileWriter w(tables::kMarkLayout);
  w.Add().Str(f::Name, f::TextCapacity, "Town Square").U16(f::Id, 1).U16(f::AlbumSlot, 1);
  w.Add().Str(f::Name, f::TextCapacity, "Old Well").U16(f::Id, 2).U16(f::Number, 7);
  w.Add()
      .Str(f::Name, f::TextCapacity, "Cave Mission")
      .U16(f::Id, 3)
      .Str(f::Text, f::TextCapacity, "Three floors down");
  return w;
}

TableFileWriter SampleSkillTable() {
  namespace f = tables::skill_field;
  TableFileWriter w(tables::kSkillLayout);
  struct Skill {
    uint16_t Id;
    const char* Name;
    uint8_t ActionKind;
    uint16_t Key, SpCost;
    uint8_t MaxGrade, GrowthKind;
    int32_t GradeExp;
  };
  const Skill skills[] = {
      {10001, "Strike", 1, 1, 5, 10, 1, 100},
      {10002, "Heal", 5, 2, 8, 10, 0, 0},
      {10003, "Fire Ball", 2, 3, 12, 10, 2, 50},
  };
  for (const Skill& s : skills) {
    // The name doubles as the description and the id as the icon number.
    w.Add()
        .Str(f::Name, f::NameCapacity, s.Name)
        .U16(f::Id, s.Id)
        .U16(f::SpCost, s.SpCost)
        .U8(f::ActionKind, s.ActionKind)
        .U8(f::TargetCount, 1)
        .Str(f::Description, f::DescriptionCapacity, s.Name)
        .U16(f::Key, s.Key)
        .U16(f::Icon, s.Id)
        .U8(f::MaxGrade, s.MaxGrade)
        .U8(f::GrowthKind, s.GrowthKind)
        .U8(f::LongReach, 1)
        .I32(f::GradeExp, s.GradeExp);
  }
  return w;
}

// Write() runs before WriteFile is entered, so a table that fails to build throws before its own
// file is touched; files written earlier remain.
void WriteSampleNpcMarkSkillTables(const std::string& Folder) {
  WriteFile(Folder, "Npc.Dat", SampleNpcTable().Write());
  WriteFile(Folder, "Mark.Dat", SampleMarkTable().Write());
  WriteFile(Folder, "Formula.Dat", SampleFormula().Write());
  WriteFile(Folder, "Skill.Dat", SampleSkillTable().Write());
}

}  // namespace fixtures
