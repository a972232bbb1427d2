// One world ground frame: a full 37 x 37 isometric tile grid drawn into the
// headless frame buffer, each tile checked against its cached picture.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "shell/main_form.h"
#include "world/map.h"

namespace {

// A diamond on the key colour, the shape of an isometric ground tile.
fixtures::Picture Diamond(uint8_t shade) {
  fixtures::Picture p(362, 182, {0, 255, 0});
  for (int y = 0; y < 182; ++y)
    for (int x = 0; x < 362; ++x)
      if (std::abs(x - 181) * 91 + std::abs(y - 91) * 181 <= 181 * 91)
        p.At(x, y) = {shade, uint8_t(x / 2), uint8_t(y)};
  return p;
}

void BM_WorldGroundWith37x37Tiles(benchmark::State& state) {
  AllocateWorkBuffers();
  platform::NullDisplay display(800, 600, 16);
  TForm1 form;
  form.DXDraw1 = &display;
  Form1 = &form;
  {
    TFq_CachePicDB db;
    PicDB = &db;
    db.SetDXDraw(&display);
    db.SetBuffer(FrameBuffer);
    db.SetPixelBudget(15'728'640);
    for (int n = 1; n <= 12; ++n)
      db.AddPicture(fixtures::MakeBmp(Diamond(uint8_t(20 * n))), std::to_string(n) + "A", "", 0,
                    true);
    {
      TMap map;
      map.LayerCount = 1;  // its large picture is absent: only the tiles show
      map.TileKind = 1;
      map.TileRows = 37;
      map.TileColumns = 37;
      for (int i = 1; i <= 37; ++i) {
        for (int j = 1; j <= 37; ++j) {
          TTileSlot& slot = map.TileSlots[size_t(i)][size_t(j)];
          slot.TileNumber = uint16_t((i * 5 + j * 7) % 12 + 1);
          slot.TileLetter = 1;
        }
      }
      map.PreloadTiles();
      map.SetViewOrigin(36 * 181 - 400 + 181, 36 * 90 - 300);  // the grid's middle
      ExpansionNoticeShown = true;
      for (auto _ : state) {
        map.DrawGround();
        benchmark::ClobberMemory();
      }
      state.SetItemsProcessed(state.iterations() * 37 * 37);
    }
    PicDB = nullptr;
  }
  ExpansionNoticeShown = false;
  Form1 = nullptr;
  FreeWorkBuffers();
}
BENCHMARK(BM_WorldGroundWith37x37Tiles)->Unit(benchmark::kMicrosecond);

}  // namespace
