// One battle ground frame into the headless 800 x 600 frame buffer in each
// mode: 0 the far JPEG with middle and near layers, 1 the ground map's large
// picture, 2 the near layer anchored to the map over the far JPEG, 3 the far
// JPEG anchored to the map; each with the 270 grid chip calls.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "battle/presentation/battle_ground.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/jpeg_writers.h"
#include "graphics/pic_db.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "world/map.h"

namespace {

// A picture with a key-coloured band, so the keyed layers skip pixels as real
// ones do.
fixtures::Picture Layer(int32_t w, int32_t h, uint8_t shade) {
  fixtures::Picture p(w, h, {shade, uint8_t(shade / 2), 90});
  for (int32_t y = 0; y < h / 4; ++y)
    for (int32_t x = 0; x < w; ++x)
      p.At(x, y) = {0, 0, 0};
  return p;
}

void BM_BattleGroundFrame(benchmark::State& state) {
  const int32_t mode = int32_t(state.range(0));
  AllocateWorkBuffers();
  platform::NullDisplay display(800, 600, 16);
  {
    TFq_CachePicDB db;
    PicDB = &db;
    db.SetDXDraw(&display);
    db.SetBuffer(FrameBuffer);
    db.SetPixelBudget(62'914'560);
    db.AddPicture(fixtures::MakeBmp(Layer(800, 260, 200)), "Near", "", 0, true);
    db.AddPicture(fixtures::MakeBmp(Layer(1600, 400, 120)), "Middle", "", 0, true);
    db.AddJpgFromStream(fixtures::MakeJpeg(fixtures::TiledPicture(1024, 768)), "Far");
    int32_t chips = 0;
    BattleGroundLinks().DrawChip = [&chips](int32_t, int32_t) { ++chips; };
    BattleGroundLinks().Field = [] {
      TBattleFieldView field;
      field.Exists = true;
      return field;
    };
    {
      Pv_TBattleGround ground(&display);
      ground.Init(0, 0);
      ground.FMusicStarted = 1;
      ground.FMode = mode;
      if (mode == 0) {
        ground.SetLayer("Near", 1);
        ground.SetLayer("Middle", 2);
        ground.SetLayer("Far", 3);
        ground.FMiddleOffset = 400;
        ground.FMiddleTop = ground.FCameraY + 100;
        ground.FNearTop = 340;
      } else if (mode == 1) {
        db.AddJpgFromStream(fixtures::MakeJpeg(fixtures::TiledPicture(2048, 1536)), "Ground");
        TFightGround& map = *ground.Map();
        map.LayerCount = 1;
        map.Layers[1] = {0, 0, 100, 0};
        map.LayerPictures[1] = db.IndexOfJpg("Ground");
        ExpansionNoticeShown = true;
      } else if (mode == 2) {
        ground.SetLayer("Near", 1);
        ground.SetLayer("Far", 3);
        ground.FMapOffsetY = -500;
      } else {
        ground.SetLayer("Far", 3);
        ground.FMapOffsetX = -100;
        ground.FMapOffsetY = -120;
      }
      for (auto _ : state) {
        ground.Update();
        benchmark::ClobberMemory();
      }
      state.counters["chips_per_frame"] = double(chips) / double(state.iterations());
    }
    BattleGroundLinks() = {};
    PicDB = nullptr;
  }
  ExpansionNoticeShown = false;
  FreeWorkBuffers();
}
BENCHMARK(BM_BattleGroundFrame)->DenseRange(0, 3)->ArgName("mode")->Unit(benchmark::kMicrosecond);

}  // namespace
