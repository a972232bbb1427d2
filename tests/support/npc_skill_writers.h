#pragma once
#include <cstdint>
#include <string>

#include "tests/support/fixture_writers.h"
#include "tests/support/table_writers.h"

// Writers of "Data\Formula.Dat" (one plain record) and the small sample NPC,
// mark, formula and skill tables of the sample installation.
namespace fixtures {

// The formula record: 439 bytes, version 3 at offset 0, no scrambling.
class FormulaFileWriter {
 public:
  FormulaFileWriter();
  FormulaFileWriter& Double(size_t offset, double value);
  FormulaFileWriter& I32(size_t offset, int32_t value);
  FormulaFileWriter& U16(size_t offset, uint16_t value);
  FormulaFileWriter& U8(size_t offset, uint8_t value);
  Bytes Write() const { return record_; }

 private:
  Bytes record_;
};

// Coefficients of a plausible game: ATK = 2 STR + 3 level + bonus, HP grows
// with level^1.2 and CON, and so on.
FormulaFileWriter SampleFormula();
TableFileWriter SampleNpcTable();
TableFileWriter SampleMarkTable();
TableFileWriter SampleSkillTable();

// Folder/Data/Npc.Dat, Mark.Dat, Formula.Dat and Skill.Dat with the compiled
// default (identity) keys.
void WriteSampleNpcMarkSkillTables(const std::string& Folder);

}  // namespace fixtures
