// Seeds of the battle-ground and scene-info readers from the fixture
// writers: the sample files, their cut and lying forms.
#include "fuzz/seeds/fight_scene_seeds.h"

#include <vector>

#include "fixtures/event_writers.h"
#include "fixtures/fight_scene_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {
namespace {

using fixtures::Bytes;

void FightSeed(const std::string& root, const std::string& target, const std::string& name,
               uint8_t first, const Bytes& file) {
  Bytes bytes{first};
  bytes.insert(bytes.end(), file.begin(), file.end());
  WriteSeed(root, target, name, bytes);
}

}  // namespace

void WriteBattleTablesSeeds(const std::string& root) {
  const std::string t = "battle_tables";
  const Bytes chips = fixtures::MakeChipFile(fixtures::SampleChipRecords());
  const Bytes entries = fixtures::MakeEnterFile(fixtures::SampleEnterRecords());
  FightSeed(root, t, "chip_sample", 0, chips);
  FightSeed(root, t, "chip_cut", 0, fixtures::Truncated(chips, chips.size() - 5));
  fixtures::ChipFileRecord lying = fixtures::SampleChipRecords()[0];
  lying.CellCountOverride = 40'000;
  FightSeed(root, t, "chip_count_beyond", 0, fixtures::MakeChipFile({lying}));
  FightSeed(root, t, "enter_sample", 1, entries);
  FightSeed(root, t, "enter_cut", 1, fixtures::Truncated(entries, 20));
  fixtures::EnterFileRecord many = fixtures::SampleEnterRecords()[0];
  many.Points.resize(260, {1, 2, 3});
  FightSeed(root, t, "enter_many_points", 1, fixtures::MakeEnterFile({many}));

  // Both files: Enter.dat's length, Enter.dat, then Chip.dat.
  const auto both = [&](const std::string& name, const Bytes& enter, const Bytes& chip) {
    Bytes joined{uint8_t(enter.size()), uint8_t(enter.size() >> 8)};
    joined.insert(joined.end(), enter.begin(), enter.end());
    joined.insert(joined.end(), chip.begin(), chip.end());
    FightSeed(root, t, name, 2, joined);
  };
  both("both_sample", entries, chips);
  both("both_enter_cut", fixtures::CutSampleFightTable(fixtures::FightTableFile::Enter), chips);
  both("both_chip_cut", entries, fixtures::CutSampleFightTable(fixtures::FightTableFile::Chip));
  std::vector<fixtures::EnterFileRecord> facing;
  for (const fixtures::FacingEnterCase& c : fixtures::FacingEnterCases(59001))
    facing.push_back(c.Record);
  both("both_facing_entries", fixtures::MakeEnterFile(facing), chips);
}

void WriteSceneInfoSeeds(const std::string& root) {
  const std::string t = "scene_info";
  const Bytes table = fixtures::MakeSceneInfoTable(fixtures::SampleSceneInfoRecords());
  FightSeed(root, t, "sample", 0, table);
  Bytes led(7, 0xEE);
  led.insert(led.end(), table.begin(), table.end());
  FightSeed(root, t, "at_position_7", 7, led);
  FightSeed(root, t, "count_beyond", 0,
            fixtures::MakeSceneInfoTable(fixtures::SampleSceneInfoRecords(), 9000));
  FightSeed(root, t, "count_zero", 0, fixtures::MakeSceneInfoTable({}));
}

}  // namespace fuzzseeds
