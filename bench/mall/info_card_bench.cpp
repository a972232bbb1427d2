// The mall info card's frame over a picture store of sample pictures: the
// card of an offer with a long description while the mouse rests on its
// line (the tip box open) and while it rests elsewhere, and the special
// offer's card. Headless.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/mall/mall_bench_screen.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_index_item_form.h"
#include "features/mall/shopping_manager.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/sample_mall_card.h"
#include "fixtures/sample_mall_info_card.h"
#include "fixtures/sample_mall_window.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "gui/input/input_device.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/draw_font.h"

namespace {

namespace f = tables::item_field;

// These ids tie the table records to the offers: a card opened with one of them finds its item in
// the table LoadCardItems fills.
constexpr uint16_t kHerb = 7301;
constexpr uint16_t kSword = 7302;

// The two records give the card different text to build: the herb has a long description and a use
// count, the sword has two bonuses and a required level but no description.
void LoadCardItems(TFItem& items) {
  fixtures::TableFileWriter w(tables::kItemLayout);
  w.Add()
      .Str(f::Name, f::NameCapacity, "Herb of many words")
      .U16(f::Id, kHerb)
      .U8(f::Kind, 2)
      .U16(f::UseCount, 3)
      .Str(f::Description, f::DescriptionCapacity,
           "Restores a little of everything, and then some more of it, over time");
  w.Add()
      .Str(f::Name, f::NameCapacity, "Sword")
      .U16(f::Id, kSword)
      .U8(f::EquipPos, 1)
      .U8(f::RequiredLevel, 30)
      .U16(f::BonusAttr1, 210)
      .I32(f::BonusValue1, 115)
      .U16(f::BonusAttr2, 211)
      .I32(f::BonusValue2, 95);
  tables::ListNoticeSink notices;
  items.LoadFromBytes(w.Write(), {}, notices);
}

// Only the id, category, badge and icon differ between the benchmarks; price, percent and pack
// count stay fixed so that the frames remain comparable. The source rectangle covers the whole 32
// x 32 icon that CardScreen stores, so the two sizes must change together.
TMallOffer CardOffer(uint16_t id, uint8_t category, uint8_t badge, int32_t icon) {
  TMallOffer o;
  o.ItemId = id;
  o.Category = category;
  o.Valid = 1;
  o.PackCount = 5;
  o.PointPrice = 125;
  o.PricePercent = 80;
  o.BadgeKind = badge;
  o.IconPicture = icon;
  o.SourceRect = {0, 0, 32, 32};
  return o;
}

// Holds the mall window and its info card with the globals they are given. Construction leaves the
// card without an item; Open must run before Frame for the card to have an offer to show.
class CardScreen {
 public:
  CardScreen()
      : screen_({fixtures::SampleMallWindowSkins(), fixtures::SampleMallWindowPictures(),
                 fixtures::SampleMallCardPictures(), fixtures::SampleMallInfoCardPictures()}) {
    for (const char* name : {"Btn_Close_1", "Btn_Close_S_1"})
      PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(88, 75, fixtures::Rgb{90, 90, 140})),
                        name, "", 0, true);
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(32, 32, fixtures::Rgb{200, 200, 200})),
                      "Icon_Herb", "", 0, true);
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    LoadCardItems(items_);
    ItemTable = &items_;
    player_.SetAttribute(35, 10);
    LocalPlayer = &player_;
    MouseInfo = &mouse_;
    ShoppingManager = &manager_;
    // No catalogue is read here, so the flag is set by hand.
    manager_.CatalogueValid = 1;
    mall_ = new TKz_ShoppingForm;
    ShoppingForm = mall_;
    mall_->Visible = true;
    // The section and tab are written straight into the fields, so none of the mall window's
    // switching methods run during setup.
    mall_->CurrentSection = 2;
    mall_->CurrentTab = 1;
    card_ = new THv_ShoppingIndexItemForm;
    ShoppingIndexItemForm = card_;
    // The lookup has to follow the AddPicture call for this name. Both items use this one icon,
    // the sword included.
    icon_ = PicDB->IndexOfName("Icon_Herb");
  }
  // Each form's global is cleared before the form is deleted, and the card goes before the mall
  // window it was placed against. The remaining globals point to members, which are destroyed only
  // after this body ends.
  ~CardScreen() {
    ShoppingIndexItemForm = nullptr;
    delete card_;
    ShoppingForm = nullptr;
    delete mall_;
    ShoppingManager = nullptr;
    MouseInfo = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
  }
  // The card is placed relative to the mall window: with the window at 10, 20 it is asked to go to
  // 202, 325. The mouse is then set from the card's own corner, so this must come after the
  // positioning. With onLine it rests 40 right and 128 down, otherwise 150 right and 60 down.
  void Open(uint16_t item, uint8_t category, uint8_t badge, bool onLine) {
    card_->SetItem(CardOffer(item, category, badge, icon_));
    card_->SetPosition(mall_->Left + 192, mall_->Top + 305);
    card_->Show();
    mouse_.x = card_->Left + (onLine ? 40 : 150);
    mouse_.y = card_->Top + (onLine ? 128 : 60);
  }
  // The mouse position set by Open reaches the card through the MouseInfo global; nothing in this
  // class sets a position on the device passed here.
  void Frame() { card_->PaintTree(device_); }

 private:
  MallBenchScreen screen_;
  fixtures::TempDir dir_;
  TFq_HInputDevice device_;
  TFItem items_;
  TKz_ShoppingManager manager_;
  TPlayer player_;
  TMouseInfo mouse_;
  TKz_ShoppingForm* mall_ = nullptr;
  THv_ShoppingIndexItemForm* card_ = nullptr;
  int32_t icon_ = -1;
};

// Setup finishes before the loop starts the timer, but no frame is drawn ahead of it, so the first
// timed frame also carries any first-use work.
void BM_InfoCardFrameHoveringTheDescription(benchmark::State& state) {
  CardScreen screen;
  screen.Open(kHerb, 3, 2, true);
  for (auto _ : state)
    screen.Frame();
}
BENCHMARK(BM_InfoCardFrameHoveringTheDescription)->Unit(benchmark::kMicrosecond);

void BM_InfoCardFrameHoveringThePicture(benchmark::State& state) {
  CardScreen screen;
  screen.Open(kSword, 1, 1, false);
  for (auto _ : state)
    screen.Frame();
}
BENCHMARK(BM_InfoCardFrameHoveringThePicture)->Unit(benchmark::kMicrosecond);

// Uses the same herb as the hovering benchmark, but with category 8 and the mouse off the
// description line.
void BM_InfoCardFrameOfTheSpecialOffer(benchmark::State& state) {
  CardScreen screen;
  screen.Open(kHerb, 8, 8, false);
  for (auto _ : state)
    screen.Frame();
}
BENCHMARK(BM_InfoCardFrameOfTheSpecialOffer)->Unit(benchmark::kMicrosecond);

}  // namespace
