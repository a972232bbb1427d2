// One frame of the box contents window full: fifty entries in five columns,
// each with its icon, label and chance, joined by a pack's plus marks.
#include <benchmark/benchmark.h>

#include "bench/mall/mall_bench_screen.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/egg_info_form.h"
#include "features/mall/shopping_form.h"
#include "fixtures/egg_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/table_writers.h"
#include "gui/input/input_device.h"
#include "text/draw_font.h"

namespace {

namespace f = tables::item_field;

// Sets up everything the window reads through globals (picture store, font, item table, mall
// form), then opens it once, so a timed frame holds painting only. The screen member must exist
// before the constructor body runs, because the body adds pictures to PicDB and hands FrameBuffer
// to the font.
class EggScreen {
 public:
  EggScreen() : screen_({fixtures::SampleMallEggPictures()}) {
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(223, 223, {34, 30, 44})), "form_module_1",
                      "", 0, true);
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(32, 32, {200, 200, 200})), "701", "", 0,
                      true);
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    fixtures::TableFileWriter w(tables::kItemLayout);
    w.Add().Str(f::Name, f::NameCapacity, "Sword").U16(f::Id, 1001).U16(f::Picture, 701);
    fixtures::AddSampleEggItems(w);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(w.Write(), {}, notices);
    ItemTable = &items_;
    shop_ = new TKz_ShoppingForm();
    ShoppingForm = shop_;
    shop_->BoxQueryItem = fixtures::kSamplePack;
    form_ = new TEggInfoForm();
    // Entries are numbered from 1. Entry 7 is added with 3, 49, 7 and 1: the second argument
    // cycles through 1 to 5, and the last alternates between 1 and 0.
    for (int32_t i = 1; i <= TEggInfoForm::kCells; ++i)
      form_->AddEntry(1001, uint8_t(1 + i % 5), uint16_t(7 * i), i, uint8_t(i % 2));
    form_->EntryCount = TEggInfoForm::kCells;
    form_->Open(fixtures::kSamplePack);
  }
  // The form goes first, while the globals set for it still point to live objects. The screen is
  // the first member and so is destroyed last, which keeps the picture store and frame buffer
  // alive through this body.
  ~EggScreen() {
    delete form_;
    ShoppingForm = nullptr;
    delete shop_;
    ItemTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
  }
  // A copy would delete the same forms a second time.
  EggScreen(const EggScreen&) = delete;
  EggScreen& operator=(const EggScreen&) = delete;
  void Frame() { form_->PaintTree(device_); }

 private:
  MallBenchScreen screen_;
  fixtures::TempDir dir_;
  TFq_HInputDevice device_;
  TFItem items_;
  TKz_ShoppingForm* shop_ = nullptr;
  TEggInfoForm* form_ = nullptr;
};

void BM_BoxContentsFrameWithFiftyEntries(benchmark::State& state) {
  EggScreen screen;
  for (auto _ : state)
    screen.Frame();
}
BENCHMARK(BM_BoxContentsFrameWithFiftyEntries)->Unit(benchmark::kMicrosecond);

}  // namespace
