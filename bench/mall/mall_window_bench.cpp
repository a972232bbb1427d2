// The mall window's frame: the skin, the eight buy and gift buttons, the
// tabs, the section column and the page row drawn over a picture store of
// sample pictures. Headless; counts allocations, which a steady frame must
// not make.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_mall_window.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"

namespace {

std::atomic<int64_t> allocations{0};

void BM_MallWindowFrame(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::NullDisplay display;
  platform::SetClock(&clock);
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  PicDB = new TFq_CachePicDB;
  PicDB->SetDXDraw(&display);
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  for (const auto& pictures :
       {fixtures::SampleMallWindowSkins(), fixtures::SampleMallWindowPictures()})
    for (const fixtures::NamedPicture& p : pictures)
      PicDB->AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
  for (const char* name :
       {"Btn_Close_s_1", "Btn_ArrowUp_BS", "Btn_ArrowDn_BS", "Btn_ExchangeLockSet", "btn_ReFill_1"})
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(88, 75, fixtures::Rgb{90, 90, 140})),
                      name, "", 0, true);
  {
    TKz_ShoppingManager manager;
    ShoppingManager = &manager;
    TKz_ShoppingForm window;
    ShoppingForm = &window;
    manager.PointOffers.Count[2] = 8;
    for (int32_t k = 1; k <= 8; ++k)
      manager.PointOffers.At(2, k)->ItemId = uint16_t(100 + k);
    window.Show();
    window.OpenTab(3);  // eight slots with their buttons
    TFq_HInputDevice device;
    device.MouseX = 400;
    device.MouseY = 300;
    window.PaintTree(device);  // resolves the pictures once
    int64_t allocs = 0;
    for (auto _ : state) {
      const int64_t before = allocations.load();
      device.ClearStopObject();
      window.PaintTree(device);
      allocs = allocations.load() - before;
      benchmark::DoNotOptimize(FrameBuffer[0]);
    }
    state.counters["allocs_per_frame"] = double(allocs);
    ShoppingForm = nullptr;
    ShoppingManager = nullptr;
  }
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
  platform::SetClock(nullptr);
}
BENCHMARK(BM_MallWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The replacement new and delete below use malloc and free; g++ 12 at -O2
// sees free() inlined into a delete-expression and takes it for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts every allocation of the binary.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
