// Picture database: name lookups, and a frame of keyed sprite draws presented
// into a headless display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "shell/main_form.h"

namespace {

// Zero padding to five digits makes text order agree with number order up to 99999: 42 gives
// Icon_00042, which sorts before Icon_00100.
std::string PictureName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "Icon_%05d", i);
  return name;
}

void BM_IndexOfName10000(benchmark::State& state) {
  TFq_CachePicDB db;
  const fixtures::Bytes bmp = fixtures::MakeBmp(fixtures::Picture(1, 1, {255, 0, 0}));
  for (int i = 0; i < 10'000; ++i)
    db.AddPicture(bmp, PictureName(i), "", 0, true);
  // Spread over the list, in the other letter case.
  std::vector<std::string> queries;
  for (int i = 0; i < 1024; ++i) {
    // 7919 shares no factor with 10000, so the 1024 queries are all different names: i = 2 gives
    // 15838 % 10000 = 5838.
    std::string q = PictureName((i * 7919) % 10'000);
    // Only a to z move, so Icon_05838 becomes ICON_05838 and a match depends on the lookup
    // ignoring case.
    for (char& c : q)
      c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
    queries.push_back(q);
  }
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.IndexOfName(queries[k]));
    // The mask wraps 1023 back to 0 and works only while the query count is a power of two.
    k = (k + 1) & 1023;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IndexOfName10000);

// A frame's worth of names no skin folder and no pack holds (the login
// screen asks for a dozen every frame), in an installation with both skin
// folders.
void BM_IndexOfMissingName(benchmark::State& state) {
  fixtures::TempDir dir;
  fixtures::MakeSkinTree(dir);
  platform::SetInstallRoot(dir.Path());
  ExeDir = platform::InstallRoot();
  platform::ForgetDirectoryCache();
  TFq_CachePicDB db;
  db.SkinFolder1 = ExeDir + "menu\\skins\\default\\";
  db.SkinFolder2 = ExeDir + "menu\\skins\\white\\";
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i)
    names.push_back("Missing_" + std::to_string(i));
  for (auto _ : state) {
    for (const std::string& name : names)
      benchmark::DoNotOptimize(db.IndexOfName(name));
  }
  state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_IndexOfMissingName)->Unit(benchmark::kMicrosecond);

// Registering state.range(0) pictures whose names come in random order.
void BM_AddPicturesRandomOrder(benchmark::State& state) {
  const int n = int(state.range(0));
  const fixtures::Bytes bmp = fixtures::MakeBmp(fixtures::Picture(1, 1, {255, 0, 0}));
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i)
    names.push_back(PictureName(i));
  // The fixed seed repeats the same order on each run with a given standard library, so timings
  // stay comparable.
  std::shuffle(names.begin(), names.end(), std::mt19937(7));
  for (auto _ : state) {
    // A new database per iteration keeps registration starting from empty; its construction,
    // destruction and the one lookup below are timed too.
    TFq_CachePicDB db;
    for (const std::string& name : names)
      db.AddPicture(bmp, name, "", 0, false);
    benchmark::DoNotOptimize(db.IndexOfName(names[0]));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AddPicturesRandomOrder)->Arg(8'000)->Arg(64'000)->Unit(benchmark::kMillisecond);

// The inner block destroys the database before the work buffer it draws into is freed, while the
// display and form still exist. Form1 points at a local, so it is cleared before returning.
void BM_FrameOf500KeyedSprites(benchmark::State& state) {
  AllocateWorkBuffers();
  platform::NullDisplay display(800, 600, 16);
  TForm1 form;
  form.DXDraw1 = &display;
  Form1 = &form;
  {
    TFq_CachePicDB db;
    db.SetDXDraw(&display);
    db.SetBuffer(FrameBuffer);
    db.SetPixelBudget(15'728'640);
    // A disc on the key colour, as most sprites are.
    fixtures::Picture sprite(64, 64, {0, 255, 0});
    // Pixels less than 30 from (32, 32) are painted: (32, 3) gives 841 < 900 and is inside, (32,
    // 2) gives 900 and stays green.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30)
          sprite.At(x, y) = {uint8_t(4 * x), uint8_t(4 * y), 128};
    const fixtures::Bytes bmp = fixtures::MakeBmp(sprite);
    for (int i = 0; i < 16; ++i)
      db.AddPicture(bmp, PictureName(i), "", 0, true);
    std::vector<std::pair<int32_t, int32_t>> spots;
    uint32_t seed = 12345;
    // The shift leaves 24 bits, so the cast is never negative. x runs from -32 to 767 and y from
    // -32 to 567, which lets 64-pixel sprites overhang all four edges and brings clipping into the
    // measurement.
    for (int i = 0; i < 500; ++i) {
      seed = seed * 1103515245u + 12345u;
      const int32_t x = int32_t(seed >> 8) % 800 - 32;
      seed = seed * 1103515245u + 12345u;
      const int32_t y = int32_t(seed >> 8) % 600 - 32;
      spots.emplace_back(x, y);
    }
    for (auto _ : state) {
      for (size_t i = 0; i < spots.size(); ++i) {
        db.Draw(int32_t(i % 16), spots[i].first, spots[i].second, true, 0);
      }
      // Presenting is timed with the draws, though the item count covers only the 500 sprites.
      form.PresentBuffer(true);
      benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 500);
  }
  Form1 = nullptr;
  FreeWorkBuffers();
}
BENCHMARK(BM_FrameOf500KeyedSprites)->Unit(benchmark::kMicrosecond);

}  // namespace
