// Seeds of the map read through the ground archive's index: honest archives,
// and indexes whose offsets and sizes point past the entry, the file or
// nowhere.
#include "fixtures/map_writers.h"
#include "fixtures/sound_writers.h"
#include "fuzz/seeds/map_record_seeds.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

constexpr size_t kEntryBytes = 29, kOffsetAt = 21, kSizeAt = 25;

// Where index entry `n` of an archive of `count` entries starts.
size_t IndexEntryAt(const fixtures::Bytes& archive, size_t count, size_t n) {
  return archive.size() - 2 - kEntryBytes * count + kEntryBytes * n;
}

}  // namespace

void WriteGroundMapSeeds(const std::string& root) {
  using fixtures::Bytes;
  using fixtures::MapRecord;
  const std::string t = "ground_map";
  MapRecord plain;
  plain.Width = 1000;
  plain.Height = 700;
  plain.Layers = {{7, 30, 40}, {8, 50, 60}};
  plain.CellsAcross = 3;
  plain.CellsDown = 2;
  plain.SoundAreas = {{1, 1, 3, 2}};
  plain.GroundObjs = {{5001, 300, -20}};
  plain.Regions = {{4, 1, 2, 3, 4}};
  plain.SmallMapName = "m100";
  MapRecord tiles = plain;
  tiles.HasTiles = true;
  tiles.TileKind = 1;
  tiles.TileRows = 2;
  tiles.TileColumns = 2;
  tiles.TileSlots = {{513, 7, 1, 2, 3, 40}};
  const Bytes two = fixtures::MakeGroundArchive(
      {{100, fixtures::MakeMapRecord(plain)}, {10500, fixtures::MakeMapRecord(tiles)}});
  WriteSeed(root, t, "two_maps", two);
  WriteSeed(root, t, "none", fixtures::MakeGroundArchive({}));

  // The first entry's offset or size made to lie.
  const auto lying = [&](size_t field, uint32_t value) {
    Bytes b = two;
    fixtures::SetLe32(b, IndexEntryAt(b, 2, 0) + field, value);
    return b;
  };
  WriteSeed(root, t, "offset_past_file", lying(kOffsetAt, uint32_t(two.size() + 10)));
  WriteSeed(root, t, "offset_negative", lying(kOffsetAt, 0x80000000u));
  WriteSeed(root, t, "offset_at_index", lying(kOffsetAt, uint32_t(IndexEntryAt(two, 2, 0))));
  WriteSeed(root, t, "size_past_file", lying(kSizeAt, 0x7FFFFFFFu));
  WriteSeed(root, t, "size_negative", lying(kSizeAt, 0xFFFFFFF0u));
  WriteSeed(root, t, "size_zero", lying(kSizeAt, 0));
  WriteSeed(root, t, "size_short", lying(kSizeAt, 9));

  // Two entries of one name in different case: the first answers.
  WriteSeed(root, t, "same_name",
            fixtures::MakeTrailingIndexArchive({{"100.Map", fixtures::MakeMapRecord(plain)},
                                                {"100.MAP", fixtures::MakeMapRecord(tiles)}}));
}

}  // namespace fuzzseeds
