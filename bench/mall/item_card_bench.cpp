// The mall card's description text over a full catalogue's 600 offers, and
// one frame of the cart window with its eight lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/mall/mall_bench_screen.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/item_card.h"
#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/draw_font.h"
#include "text/helpers.h"

namespace {

namespace f = tables::item_field;

// 200 items of each kind the text builds: two named bonuses, a critical
// strike, and a plain description.
void LoadCatalogueItems(TFItem& items) {
  fixtures::TableFileWriter w(tables::kItemLayout);
  // The ids form three adjoining blocks: k = 5 adds 6005, 6205 and 6405. With more than 200 rounds
  // the blocks would overlap and ids would repeat. The records are written interleaved, so the
  // table's rows are not in id order.
  for (uint16_t k = 0; k < 200; ++k) {
    w.Add()
        .Str(f::Name, f::NameCapacity, "Sword")
        .U16(f::Id, uint16_t(6000 + k))
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 115)
        .U16(f::BonusAttr2, 211)
        .I32(f::BonusValue2, 95)
        .U16(f::RestrictFlags, 2);
    w.Add()
        .Str(f::Name, f::NameCapacity, "Blade")
        .U16(f::Id, uint16_t(6200 + k))
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 120)
        .U8(f::SubKind, 137)
        .U8(f::Rank, 3);
    w.Add()
        .Str(f::Name, f::NameCapacity, "Herb")
        .U16(f::Id, uint16_t(6400 + k))
        .U8(f::Kind, 2)
        .U16(f::UseCount, 3)
        .U8(f::RequiredLevel, 30)
        .Str(f::Description, f::DescriptionCapacity, "Restores a little of everything");
  }
  tables::ListNoticeSink notices;
  items.LoadFromBytes(w.Write(), {}, notices);
}

// The icon stays at -1 because the description benchmark sets up no picture store; CartScreen
// overwrites it with a real index.
TMallOffer OfferOf(uint16_t id) {
  TMallOffer o;
  o.ItemId = id;
  o.Category = 3;
  o.Valid = 1;
  o.PackCount = 1;
  o.PointPrice = 125;
  o.PricePercent = 90;
  o.IconPicture = -1;
  return o;
}

// One iteration builds the text of all 600 offers, so the reported time is for the whole catalogue
// and must be divided by 600 for a single text.
void BM_DescriptionTextOf600Offers(benchmark::State& state) {
  TFItem items;
  LoadCatalogueItems(items);
  ItemTable = &items;
  std::vector<TMallOffer> offers;
  // Ids 6000 to 6599 match the three blocks of LoadCatalogueItems exactly, so each record is
  // looked up once per iteration.
  for (uint16_t k = 0; k < 600; ++k)
    offers.push_back(OfferOf(uint16_t(6000 + k)));
  for (auto _ : state)
    for (const TMallOffer& o : offers)
      benchmark::DoNotOptimize(ItemDescriptionText(o));
  // The table is a local variable, so the global must not keep its address after the return.
  ItemTable = nullptr;
}
BENCHMARK(BM_DescriptionTextOf600Offers)->Unit(benchmark::kMicrosecond);

// Fills the cart directly in the manager instead of adding goods one by one, then shows the cart
// window over it. The window is created last, once the pictures, font, items, manager and player
// are all in place.
class CartScreen {
 public:
  // No sample lists are passed, so the store holds just the pictures added below. The lambda needs
  // no capture because PicDB is a global, already set by the screen member.
  CartScreen() : screen_({}) {
    const auto add = [](const char* name, int32_t w, int32_t h, fixtures::Rgb c) {
      PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
    };
    add("Form_Shopping_2", 587, 549, {34, 30, 44});
    add("Btn_DelItem", 56, 75, {120, 50, 40});
    add("Btn_Return", 88, 75, {70, 90, 120});
    add("Btn_PayOff", 88, 75, {40, 120, 60});
    add("Btn_Exit", 88, 75, {130, 50, 50});
    add("Btn_Close_s_1", 17, 51, {140, 50, 40});
    add("Icon_InputEditor", 30, 16, {225, 220, 200});
    add("Icon_Sword", 32, 32, {200, 200, 200});
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    LoadCatalogueItems(items_);
    ItemTable = &items_;
    ShoppingManager = &manager_;
    player_.SetAttribute(35, 10);
    LocalPlayer = &player_;
    const int32_t icon = PicDB->IndexOfName("Icon_Sword");
    for (int32_t k = 1; k <= 8; ++k) {
      // The remainder picks the item block, so the lines mix all three kinds of text: k = 1 gives
      // 6201, a blade, k = 2 gives 6402, a herb, and k = 3 gives 6003, a sword.
      TMallOffer o = OfferOf(uint16_t(6000 + 200 * (k % 3) + k));
      o.IconPicture = icon;
      o.SourceRect = {0, 0, 32, 32};
      // Cart slots are used from index 1, which is why CartTop is 1 below. The quantity equals the
      // line number, so every line shows a different one.
      manager_.Cart[size_t(k)] = o;
      manager_.CartQty[size_t(k)] = uint8_t(k);
    }
    // The slots were written directly, so the count, the first line and the changed flag are set
    // here to agree with them, before the window is shown.
    manager_.CartCount = 8;
    manager_.CartTop = 1;
    manager_.CartChanged = 1;
    form_ = new TKz_ShoppingCarForm();
    form_->Show();
  }
  // The window is deleted while the manager, player, table and font it was given are still
  // reachable. The picture store lives on until the screen member is destroyed.
  ~CartScreen() {
    delete form_;
    LocalPlayer = nullptr;
    ShoppingManager = nullptr;
    ItemTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
  }
  void Frame() { form_->PaintTree(device_); }

 private:
  MallBenchScreen screen_;
  fixtures::TempDir dir_;
  TFq_HInputDevice device_;
  TFItem items_;
  TKz_ShoppingManager manager_;
  TPlayer player_;
  TKz_ShoppingCarForm* form_ = nullptr;
};

void BM_CartWindowFrameWithEightLines(benchmark::State& state) {
  CartScreen screen;
  for (auto _ : state)
    screen.Frame();
}
BENCHMARK(BM_CartWindowFrameWithEightLines)->Unit(benchmark::kMicrosecond);

}  // namespace
