// Painting the ground objects of a full map each frame: 300 objects spread
// around the view, opaque, additive and translucent, animated; on a plain map
// and in the flight perspective.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "fixtures/wem_writers.h"
#include "graphics/pic_db.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"
#include "sound/archive.h"
#include "world/ground_obj.h"
#include "world/map.h"

namespace {

// Four frames of 64 x 64: a disc on the key colour, whose top-left pixel is
// black (translucent) for the kind that wants it.
fixtures::Bytes ObjectPicture(bool translucent) {
  fixtures::Picture p(64, 256, {0, 255, 0});
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 64; ++x)
      if ((x - 32) * (x - 32) + (y % 64 - 32) * (y % 64 - 32) < 28 * 28)
        p.At(x, y) = {uint8_t(4 * x), uint8_t(y), 128};
  if (translucent) p.At(0, 0) = {0, 0, 0};
  return fixtures::MakeBmp(p);
}

void BM_Paint300GroundObjects(benchmark::State& state) {
  const bool flight = state.range(0) != 0;
  fixtures::TempDir dir;
  // Numbers 70000 (opaque), 70001 (additive), 70002 (translucent).
  std::vector<fixtures::WemRecord> records;
  std::vector<fixtures::PackEntry> pictures;
  for (int kind = 0; kind < 3; ++kind) {
    records.push_back({70000 + kind, 0, 1, 4, 90, 64, 256, uint8_t(kind == 1 ? 100 : 255), 0});
    pictures.push_back({std::to_string(70000 + kind) + ".bmp", ObjectPicture(kind == 2)});
  }
  dir.Write("Data/Wem.MMG", fixtures::MakeWemArchive(records));
  dir.Write("Pic/objects.Bmg", fixtures::MakePackFirstFormat(pictures));
  platform::SetInstallRoot(dir.Path());
  ExeDir = platform::InstallRoot();
  platform::ForgetDirectoryCache();
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  platform::NullDisplay display(800, 600, 16);
  PicDB = new TFq_CachePicDB;
  PicDB->SetDXDraw(&display);
  PicDB->SetBuffer(FrameBuffer);
  PicDB->SetPixelBudget(15'728'640);
  PicDB->OpenPack(ExeDir + "pic\\objects.Bmg");
  WemPack = new TWk_WmgData(ExeDir + "Data\\Wem.MMG");
  auto player = std::make_unique<TPlayer>();
  player->X = 1000;
  player->Y = 800;
  player->SceneNumber = flight ? 60016 : 100;
  player->RobotStyle = flight ? 1 : 0;
  LocalPlayer = player.get();
  {
    TMap map(&display, ExeDir);
    SceneMap = &map;
    map.ViewX = 600;
    map.ViewY = 500;
    // A 20 x 15 grid over 1600 x 1200: about half of them on the screen.
    for (int i = 0; i < 300; ++i)
      map.AddGroundObj(200 + (i % 20) * 80, 200 + (i / 20) * 80, std::to_string(70000 + i % 3));
    FrameTime = 1'000'000;
    for (auto _ : state) {
      for (int i = 1; i <= map.GroundObjCount; ++i) {
        TGroundObj& o = *map.GroundObjs[size_t(i)];
        o.SetView(map.ViewX, map.ViewY);
        o.Paint();
      }
      FrameTime += 30;
      benchmark::ClobberMemory();
    }
    SceneMap = nullptr;
  }
  LocalPlayer = nullptr;
  delete WemPack;
  WemPack = nullptr;
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
  FrameTime = 0;
  ExeDir.clear();
  state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_Paint300GroundObjects)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("flight")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
