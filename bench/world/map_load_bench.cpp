// Loading the largest map record: 900 x 900 cells, 300 ground objects and a
// 37 x 37 tile grid, from "Data\Ground.MMG" on disk.
#include <benchmark/benchmark.h>

#include "fixtures/map_writers.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "sound/archive.h"
#include "world/map.h"

namespace {

fixtures::Bytes LargestRecord() {
  fixtures::MapRecord r;
  r.Width = 18000;
  r.Height = 18000;
  for (uint16_t i = 0; i < 20; ++i)
    r.Layers.push_back({uint16_t(1000 + i), uint16_t(i * 900), 0});
  r.CellsAcross = 900;
  r.CellsDown = 900;
  r.Cells.resize(size_t(900) * 900);
  for (size_t i = 0; i < r.Cells.size(); ++i)
    r.Cells[i] = uint8_t(i % 7 == 0 ? 0 : 1);
  for (int16_t i = 0; i < 300; ++i)
    r.GroundObjs.push_back({5000 + i, int16_t(i * 50), int16_t(i * 40)});
  r.SoundAreas.assign(255, {10, 10, 1, 3});
  r.HasTiles = true;
  r.TileKind = 1;
  r.TileRows = 37;
  r.TileColumns = 37;
  r.TileSlots.assign(37 * 37, {513, 7, 1, 2, 3, 40});
  return fixtures::MakeMapRecord(r);
}

void BM_LoadLargestMap(benchmark::State& state) {
  fixtures::TempDir dir;
  dir.Write("Data/Ground.MMG", fixtures::MakeGroundArchive({{1, LargestRecord()}}));
  platform::SetInstallRoot(dir.Path());
  ExeDir = platform::InstallRoot();
  GroundPack = new TWk_WmgData(ExeDir + "Data\\Ground.MMG");
  platform::NullDisplay display(800, 600);
  TMap map(&display, "");
  for (auto _ : state) {
    // A change of map empties the object names first; a bare load keeps them.
    map.GroundObjNames.clear();
    map.LoadMap("1.Map", false);
    benchmark::DoNotOptimize(map.CellsAcross);
  }
  delete GroundPack;
  GroundPack = nullptr;
  ExeDir.clear();
}
BENCHMARK(BM_LoadLargestMap)->Unit(benchmark::kMillisecond);

}  // namespace
