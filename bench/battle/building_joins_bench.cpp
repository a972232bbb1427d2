// The joins after a scene message over a field full of walls: 200 wall
// pieces in a block of 10 columns by 20 rows (inner pieces junctions, the
// rim end pieces), on the sample installation's templates and pictures: the
// element map rebuilt, both wall passes and the fence pass.
#include <benchmark/benchmark.h>

#include "battle/field/fight_field.h"
#include "fixtures/building_writers.h"
#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "sound/archive.h"
#include "world/scene_element.h"

namespace {

void BM_JoinAFieldOfWalls(benchmark::State& state) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  ExeDir = platform::InstallRoot();
  platform::ForgetDirectoryCache();
  fixtures::WriteSampleBuildings(ExeDir);
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  platform::NullDisplay display(800, 600, 16);
  PicDB = new TFq_CachePicDB;
  PicDB->SetDXDraw(&display);
  PicDB->SetBuffer(FrameBuffer);
  PicDB->SetPixelBudget(15'728'640);
  PicDB->OpenPack(ExeDir + "pic\\images_d01.Bmg");
  SwmPack = new TWk_WmgData("Data\\Swm.dat");
  {
    TSwmData swm;
    swm.LoadAll();
    SwmData = &swm;
    TFightField& field = *OpenFightField(0, 0, 0);
    for (TFightCell& c : field.Cells)
      c.Kind = 1;
    int32_t slot = 0;
    for (int32_t y = 20; y < 40; ++y)
      for (int32_t x = 10; x < 20; ++x)
        field.PlaceBuilding(++slot, 20241, 0, x, y, 0, 1, 100, 122, 0, 1);
    field.ElementCount = uint16_t(slot);
    for (auto _ : state) {
      field.RebuildElementMap();
      field.JoinWalls();
      field.JoinFences();
      field.RebuildElementMap();
      benchmark::DoNotOptimize(field.Elements[1]->PicIndex);
    }
    state.SetItemsProcessed(state.iterations() * slot);
    CloseFightField();
    SwmData = nullptr;
  }
  delete SwmPack;
  SwmPack = nullptr;
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
  platform::SetClock(nullptr);
  ExeDir.clear();
}
BENCHMARK(BM_JoinAFieldOfWalls)->Unit(benchmark::kMicrosecond);

}  // namespace
