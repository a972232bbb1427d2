// The mall window's frame with the preview figure: the local player copied
// into the try-on figure with a costume tried on, drawn with the preview
// panel's bars and figures over the window. Headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "bench/mall/mall_bench_screen.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/table_file.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_mall_preview.h"
#include "fixtures/sample_mall_window.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "player/player.h"

namespace {

// Must be the same id in the item table and in the TryOn call, since this is the table's only
// record.
constexpr uint16_t kPreviewBenchCostume = 3001;

// The caller receives ownership and has to keep the table alive for as long as ItemTable points to
// it.
std::unique_ptr<TFItem> PreviewBenchItems() {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout);
  w.Add()
      .Str(f::Name, f::NameCapacity, "Costume")
      .U16(f::Id, kPreviewBenchCostume)
      .U16(f::LookWord1, 1000)
      .U8(f::EquipPos, 2)
      .U16(f::BonusAttr1, 211)
      .I32(f::BonusValue1, 95)
      .I32(f::BonusValue2, 100)
      .U8(f::Width, 1)
      .U8(f::Height, 1);
  auto table = std::make_unique<TFItem>();
  tables::ListNoticeSink notices;
  table->LoadFromBytes(w.Write(), {}, notices);
  return table;
}

// The window with eight goods on the page and the tried costume; `panelOnly`
// draws only the preview panel each frame.
void MallPreviewFrame(benchmark::State& state, bool panelOnly) {
  MallBenchScreen screen({fixtures::SampleMallWindowSkins(), fixtures::SampleMallWindowPictures(),
                          fixtures::SampleMallPreviewPictures()});
  std::unique_ptr<TFItem> items = PreviewBenchItems();
  // The global only borrows the table. It is cleared after the inner scope, so the window and
  // player are destroyed while the table is still set.
  ItemTable = items.get();
  {
    TPlayer player;
    player.Name = "Ann";
    player.Kind = 1;
    player.BodyType = 1;
    player.StoreAttribute(25, 300);
    player.StoreAttribute(205, 400);
    player.StoreAttribute(66, 150);
    // The lambda holds a reference to the local player, so the link has to be removed before this
    // scope ends.
    ActorContextLinks().LocalActor = [&player]() -> TBasePlayer* { return &player; };
    TKz_ShoppingManager manager;
    ShoppingManager = &manager;
    TKz_ShoppingForm window;
    ShoppingForm = &window;
    // Offers are numbered from 1, and the eight get ids 101 to 108. None of these is in the item
    // table, which holds only the costume.
    manager.PointOffers.Count[1] = 8;
    for (int32_t k = 1; k <= 8; ++k)
      manager.PointOffers.At(1, k)->ItemId = uint16_t(100 + k);
    window.Show();
    window.OpenTab(2);
    window.OpenMall();
    // Comes after the player link and the item table are set, as the figure is copied from that
    // player and dressed from that table.
    window.TryOn(0, kPreviewBenchCostume);
    TFq_HInputDevice device;
    device.MouseX = 400;
    device.MouseY = 300;
    window.PaintTree(device);  // resolves the pictures once
    // In the panel-only run the full window is painted just this once, before timing starts.
    window.DrawPreviewPanel();
    for (auto _ : state) {
      if (!panelOnly) {
        // One device serves all the frames, so what the last paint recorded in it is cleared
        // before the next.
        device.ClearStopObject();
        window.PaintTree(device);
      }
      window.DrawPreviewPanel();
      benchmark::DoNotOptimize(FrameBuffer[0]);
    }
    // These globals point to locals, so they are cleared before the closing brace destroys the
    // window, the manager and the player.
    ShoppingForm = nullptr;
    ShoppingManager = nullptr;
    ActorContextLinks().LocalActor = nullptr;
  }
  ItemTable = nullptr;
}

// Times the window and the panel together; subtracting the panel-only result gives roughly the
// cost of the window itself.
void BM_MallFrameWithPreviewFigure(benchmark::State& state) {
  MallPreviewFrame(state, false);
}
BENCHMARK(BM_MallFrameWithPreviewFigure)->Unit(benchmark::kMicrosecond);

void BM_MallPreviewPanel(benchmark::State& state) {
  MallPreviewFrame(state, true);
}
BENCHMARK(BM_MallPreviewPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
