// Seeds of the scene map's record reader.
#include "fuzz/seeds/map_record_seeds.h"

#include "fixtures/map_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

// Writes five inputs: one complete record, one with tiles and its cut form, and two with a large
// count. Each variant starts as a copy of full, so it differs from plain only in the fields set on
// that copy.
void WriteMapRecordSeeds(const std::string& root) {
  using fixtures::MapRecord;
  const std::string t = "map_record";
  MapRecord full;
  full.Width = 500;
  full.Height = 900;
  full.Layers = {{10003, 5, 5}, {7, 30, 40}};
  full.CellsAcross = 4;
  full.CellsDown = 3;
  full.SoundAreas = {{2, 2, 1, 1}};
  full.GroundObjs = {{5001, 100, 100}};
  full.Regions = {{1, 0, 0, 100, 100}};
  full.SmallMapName = "m1";
  WriteSeed(root, t, "plain", fixtures::MakeMapRecord(full));

  MapRecord tiles = full;
  tiles.HasTiles = true;
  tiles.TileKind = 1;
  tiles.TileRows = 3;
  tiles.TileColumns = 4;
  tiles.TileSlots = {{513, 7, 1, 2, 3, 40}};
  const fixtures::Bytes withTiles = fixtures::MakeMapRecord(tiles);
  WriteSeed(root, t, "tiles", withTiles);
  // Drops the last 5 bytes of the tiled record, so the input stops before the record does.
  WriteSeed(root, t, "tiles_cut", fixtures::Truncated(withTiles, withTiles.size() - 5));

  MapRecord objects = full;
  // The count is set to 301 while GroundObjs keeps its single entry from full.
  objects.GroundObjCount = 301;
  WriteSeed(root, t, "objects_301", fixtures::MakeMapRecord(objects));
  MapRecord cells = full;
  cells.CellsAcross = 901;
  cells.CellsDown = 1;
  WriteSeed(root, t, "cells_901", fixtures::MakeMapRecord(cells));
}

}  // namespace fuzzseeds
