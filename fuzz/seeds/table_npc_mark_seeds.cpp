// Seeds of the NPC, mark and formula loaders, with the default keys the
// targets try first.
#include "data/formula_table.h"
#include "data/mark_layout.h"
#include "data/npc_layout.h"
#include "fixtures/npc_skill_writers.h"
#include "fixtures/table_writers.h"
#include "fuzz/seeds/file_reader_seeds.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

// The sample table, its header alone, an old version, a repeated id and a
// trailing part record.
void WriteTableForms(const std::string& root, const std::string& t,
                     const fixtures::TableFileWriter& sample, const tables::TableLayout& layout,
                     uint16_t idOffset) {
  using fixtures::TableFileWriter;
  WriteSeed(root, t, "sample", sample.Write());
  WriteSeed(root, t, "header_only", TableFileWriter(layout).Write());
  // Each changed form starts from its own copy, so it differs from the sample in one respect and
  // the caller's table stays as it was.
  TableFileWriter old = sample;
  old.SetVersion(1);
  WriteSeed(root, t, "old_version", old.Write());
  TableFileWriter dupe = sample;
  // With a filled sample both added rows get id 1, so the id repeats even if the sample itself
  // doesn't use it.
  dupe.Add().U16(idOffset, sample.Count() > 0 ? 1 : 0);
  dupe.Add().U16(idOffset, 1);
  WriteSeed(root, t, "duplicate_id", dupe.Write());
  TableFileWriter trailing = sample;
  trailing.SetTrailing(50);
  WriteSeed(root, t, "trailing_partial", trailing.Write());
  WriteSeed(root, t, "empty", fixtures::Bytes{});
}

}  // namespace

// The common forms are written before the extra rows are added, so those rows show up in the last
// seed alone. The added ids 20000 and 20001 differ from each other, which leaves the keys as the
// point of the test.
void WriteTableNpcSeeds(const std::string& root) {
  namespace f = tables::npc_field;
  fixtures::TableFileWriter sample = fixtures::SampleNpcTable();
  WriteTableForms(root, "table_npc", sample, tables::kNpcLayout, f::Id);
  // A key beyond the key bound and one repeated.
  sample.Add().U16(f::Id, 20'000).U16(f::Key, 60'000);
  sample.Add().U16(f::Id, 20'001).U16(f::Key, 1);
  WriteSeed(root, "table_npc", "keys_beyond_and_repeated", sample.Write());
}

void WriteTableMarkSeeds(const std::string& root) {
  namespace f = tables::mark_field;
  // Same order as for the NPC table: the common forms first, then the sample grows for one more
  // seed.
  fixtures::TableFileWriter sample = fixtures::SampleMarkTable();
  WriteTableForms(root, "table_mark", sample, tables::kMarkLayout, f::Id);
  // Album slots past the album and repeated.
  sample.Add().U16(f::Id, 9).U16(f::AlbumSlot, 201);
  sample.Add().U16(f::Id, 10).U16(f::AlbumSlot, 1);
  // Slot 200 is the direct neighbour of the 201 above, so the seed has a value on each side of
  // that step.
  sample.Add().U16(f::Id, 11).U16(f::AlbumSlot, 200).U16(f::Number, 7);
  WriteSeed(root, "table_mark", "album_edges", sample.Write());
}

// The formula file has its own writer instead of a table layout, so WriteTableForms doesn't apply
// and the broken forms are made here by hand.
void WriteTableFormulaSeeds(const std::string& root) {
  const std::string t = "table_formula";
  WriteSeed(root, t, "sample", fixtures::SampleFormula().Write());
  // The version is changed by writing 2 into the byte at offset 0; the rest of the sample stays.
  WriteSeed(root, t, "wrong_version", fixtures::SampleFormula().U8(0, 2).Write());
  WriteSeed(root, t, "cut", fixtures::Truncated(fixtures::SampleFormula().Write(), 200));
  WriteSeed(root, t, "empty", fixtures::Bytes{});
  // Coefficients that overflow every formula.
  fixtures::FormulaFileWriter huge = fixtures::SampleFormula();
  // 1e300 is still a finite double, so the file itself holds ordinary numbers. The overflow comes
  // from computing with them: 2 raised to 1e300, or 1e300 times 1e300, is infinite.
  for (const uint16_t at : {TFormula::ExpExponent, TFormula::HpExponent, TFormula::SpExponent,
                            TFormula::HpLevelFactor, TFormula::SpLevelFactor})
    huge.Double(at, 1e300);
  WriteSeed(root, t, "huge", huge.Write());
  fixtures::FormulaFileWriter odd = fixtures::SampleFormula();
  // A negative exponent makes a power shrink as its base grows: 4 to the power -0.5 is 0.5. The
  // zero divisor gives infinity or NaN in floating-point division, and the addend is an integer
  // below zero.
  odd.Double(TFormula::HpExponent, -0.5)
      .Double(TFormula::CityRateDivisor, 0)
      .I32(TFormula::ExpAddend, -1);
  WriteSeed(root, t, "negative_and_zero", odd.Write());
}

}  // namespace fuzzseeds
