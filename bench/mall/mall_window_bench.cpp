// The mall window's frame over a picture store of sample pictures: a goods
// page of eight cards with the tip box of a long description line open, and
// the front page's two rows of five under the banner. Headless; counts
// allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/mall/mall_bench_screen.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/sample_mall_card.h"
#include "fixtures/sample_mall_window.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/draw_font.h"

namespace {

std::atomic<int64_t> allocations{0};

namespace f = tables::item_field;

// Goods 7001..7020 that stack, and coats 7101..7108 worn at position 2 with
// a description longer than the card's line.
void LoadWindowItems(TFItem& items) {
  fixtures::TableFileWriter w(tables::kItemLayout);
  for (uint16_t k = 1; k <= 20; ++k)
    w.Add()
        .Str(f::Name, f::NameCapacity, "Herb")
        .U16(f::Id, uint16_t(7000 + k))
        .U8(f::Kind, 2)
        .Str(f::Description, f::DescriptionCapacity, "Restores a little");
  for (uint16_t k = 1; k <= 8; ++k)
    w.Add()
        .Str(f::Name, f::NameCapacity, "Coat")
        .U16(f::Id, uint16_t(7100 + k))
        .U8(f::EquipPos, 2)
        .Str(f::Description, f::DescriptionCapacity,
             "A coat whose description runs well past the twenty-eight bytes of the line");
  tables::ListNoticeSink notices;
  items.LoadFromBytes(w.Write(), {}, notices);
}

TMallOffer WindowOffer(uint16_t id, int32_t icon) {
  TMallOffer o;
  o.ItemId = id;
  o.Category = 3;
  o.Valid = 1;
  o.PackCount = 5;
  o.PointPrice = 125;
  o.PricePercent = 90;
  o.IconPicture = icon;
  o.SourceRect = {0, 0, 32, 32};
  return o;
}

class MallScreen {
 public:
  MallScreen()
      : screen_({fixtures::SampleMallWindowSkins(), fixtures::SampleMallWindowPictures(),
                 fixtures::SampleMallCardPictures()}) {
    for (const char* name : {"Btn_Close_s_1", "Btn_ArrowUp_BS", "Btn_ArrowDn_BS",
                             "Btn_ExchangeLockSet", "btn_ReFill_1"})
      PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(88, 75, fixtures::Rgb{90, 90, 140})),
                        name, "", 0, true);
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(32, 32, fixtures::Rgb{200, 200, 200})),
                      "Icon_Coat", "", 0, true);
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    LoadWindowItems(items_);
    ItemTable = &items_;
    player_.SetAttribute(35, 10);
    LocalPlayer = &player_;
    MouseInfo = &mouse_;
    ShoppingManager = &manager_;
    const int32_t icon = PicDB->IndexOfName("Icon_Coat");
    for (int32_t k = 1; k <= 8; ++k)
      *manager_.PointOffers.At(1, k) = WindowOffer(uint16_t(7100 + k), icon);
    manager_.PointOffers.Count[1] = 8;
    for (int32_t k = 1; k <= 5; ++k) {
      *manager_.PointOffers.At(TOfferSet::kFeatured, k) = WindowOffer(uint16_t(7000 + k), icon);
      *manager_.PointOffers.At(7, k) = WindowOffer(uint16_t(7010 + k), icon);
    }
    manager_.PointOffers.Count[TOfferSet::kFeatured] = 5;
    manager_.PointOffers.Count[7] = 5;
    manager_.FrontRows = {5, 0, 0};
    manager_.CatalogueValid = 1;
    window_ = new TKz_ShoppingForm;
    ShoppingForm = window_;
    window_->Show();
  }
  ~MallScreen() {
    ShoppingForm = nullptr;
    delete window_;
    ShoppingManager = nullptr;
    MouseInfo = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
  }
  // Section 2, tab 2: the mouse on slot 1's description line opens its tip
  // box over the cards below.
  void GoodsPage() {
    window_->OpenTab(2);
    const TRect& line = window_->SlotNameRects[1];
    Move(line.Left + 4, line.Top + 4);
  }
  // Tab 1: the banner and the two rows, the mouse on an upper cell's picture.
  void FrontPage() {
    window_->OpenTab(1);
    Move(window_->Left + 100, window_->Top + 315);
  }
  void Frame() {
    device_.ClearStopObject();
    window_->PaintTree(device_);
  }

 private:
  void Move(int32_t x, int32_t y) {
    mouse_.x = device_.MouseX = x;
    mouse_.y = device_.MouseY = y;
  }
  MallBenchScreen screen_;
  fixtures::TempDir dir_;
  TFItem items_;
  TPlayer player_;
  TMouseInfo mouse_;
  TKz_ShoppingManager manager_;
  TKz_ShoppingForm* window_ = nullptr;
  TFq_HInputDevice device_;
};

void RunMallFrames(benchmark::State& state, MallScreen& screen) {
  screen.Frame();  // resolves the pictures and texts once
  int64_t allocs = 0;
  for (auto _ : state) {
    const int64_t before = allocations.load();
    screen.Frame();
    allocs = allocations.load() - before;
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  state.counters["allocs_per_frame"] = double(allocs);
}

void BM_MallWindowGoodsPageFrame(benchmark::State& state) {
  MallScreen screen;
  screen.GoodsPage();
  RunMallFrames(state, screen);
}
BENCHMARK(BM_MallWindowGoodsPageFrame)->Unit(benchmark::kMicrosecond);

void BM_MallWindowFrontPageFrame(benchmark::State& state) {
  MallScreen screen;
  screen.FrontPage();
  RunMallFrames(state, screen);
}
BENCHMARK(BM_MallWindowFrontPageFrame)->Unit(benchmark::kMicrosecond);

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
