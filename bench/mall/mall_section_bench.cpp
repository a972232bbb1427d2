// One click on a section or tab button of the mall window: the skin found
// again in the picture store, the controls switched, the page reset and the
// buy buttons' looks set. The clicks go round normal goods, exchange, gold
// goods, the saved list and two tabs, as a player browsing would.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/mall/mall_bench_screen.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_mall_window.h"
#include "graphics/pic_db.h"

namespace {

void BM_MallSectionSwitch(benchmark::State& state) {
  MallBenchScreen screen({fixtures::SampleMallWindowSkins(), fixtures::SampleMallWindowPictures()});
  {
    TKz_ShoppingManager manager;
    ShoppingManager = &manager;
    TKz_ShoppingForm window;
    ShoppingForm = &window;
    window.Show();
    window.OpenTab(2);
    int32_t click = 0;
    for (auto _ : state) {
      switch (click++ % 6) {
        case 0:
          window.OpenExchangeSection();
          break;
        case 1:
          window.OpenTab(4);
          break;
        case 2:
          window.OpenGoldSection();
          break;
        case 3:
          window.OpenSavedSection();
          break;
        case 4:
          window.OpenNormalSection();
          break;
        default:
          window.OpenTab(2);
          break;
      }
      benchmark::DoNotOptimize(window.CurrentSection);
    }
    ShoppingForm = nullptr;
    ShoppingManager = nullptr;
  }
}
BENCHMARK(BM_MallSectionSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
