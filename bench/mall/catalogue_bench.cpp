// A full catalogue as the server sends it: about 600 offers over every
// category, a third of them featured, priced in one to three currencies, each
// looked up in a 600-item table with a picture database of icons and large
// pictures. One 75/1 and one 75/2 read per iteration.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/activity_manager.h"
#include "features/mall/shopping_manager.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/mall_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "gui/boxes/talk_msg_form.h"

namespace {

constexpr uint16_t kFirstItem = 1001;
constexpr int32_t kItems = 600;

// The lists' capacities by category, so no Gold or Bonus list overflows.
constexpr int32_t kPerCategory[] = {0, 40, 40, 80, 80, 20, 50, 58};

std::vector<fixtures::CatalogueRecord> FullCatalogue() {
  std::vector<fixtures::CatalogueRecord> records;
  uint16_t item = kFirstItem;
  for (uint8_t cat = 1; cat <= 7; ++cat) {
    for (int32_t n = 0; n < kPerCategory[cat]; ++n) {
      fixtures::CatalogueRecord r;
      r.ItemId = item++;
      r.Category = cat;
      r.PointPrice = uint16_t(10 + n);
      r.GoldPrice = n % 2 ? uint16_t(50 + n) : 0;
      r.BonusPrice = n % 3 ? 0 : uint16_t(20 + n);
      r.BadgeKind = records.size() % 3 == 0 && records.size() < 180 ? 1 : 0;
      r.PricePercent = 90;
      r.OfferNo = uint16_t(records.size());
      r.StockLeft = 100;
      records.push_back(r);
    }
  }
  fixtures::CatalogueRecord top = records.front(), special = records.back();
  top.Category = 9;
  special.Category = 8;
  special.PointPrice = 1;
  records.push_back(top);
  records.push_back(special);
  // Featured offers again under their own category, as the server repeats them.
  while (records.size() < 600)
    records.push_back(records[records.size() % 300]);
  return records;
}

void BM_CatalogueRead(benchmark::State& state) {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout);
  for (int32_t n = 0; n < kItems; ++n) {
    w.Add()
        .Str(f::Name, f::NameCapacity, "Item")
        .U16(f::Id, uint16_t(kFirstItem + n))
        .U16(f::Picture, uint16_t(2000 + n % 50))
        .U16(f::Word20, n % 4 == 0 ? uint16_t(1000) : uint16_t(3000 + n % 50))
        .U8(f::Width, 1)
        .U8(f::Height, 1);
  }
  tables::ListNoticeSink notices;
  TFItem items;
  items.LoadFromBytes(w.Write(), {}, notices);
  ItemTable = &items;
  PictureMemoryTotal = 0;
  TFq_CachePicDB db;
  db.SetPixelBudget(50'000'000);
  PicDB = &db;
  const fixtures::Bytes icon = fixtures::MakeBmp(fixtures::Picture(32, 32));
  const fixtures::Bytes large = fixtures::MakeBmp(fixtures::Picture(120, 90));
  for (int32_t n = 0; n < 50; ++n) {
    db.AddPicture(icon, std::to_string(2000 + n), "", 0, true);
    db.AddPicture(large, std::to_string(3000 + n), "", 0, true);
  }
  TFq_TalkMsgFormPlus timed;
  TimedMsgBox = &timed;
  TActivityManager activity;
  ActivityManager = &activity;
  TKz_ShoppingManager manager;

  const std::vector<fixtures::CatalogueRecord> records = FullCatalogue();
  const std::string first = fixtures::CatalogueBody(1, records);
  const std::string update = fixtures::CatalogueBody(2, records);
  for (auto _ : state) {
    manager.RevCatalogue(std::string_view(first).substr(1));
    manager.ParseCatalogue(std::string_view(update).substr(1));
    benchmark::DoNotOptimize(manager.CatalogueValid);
  }
  if (!manager.CatalogueValid) state.SkipWithError("the catalogue was refused");
  state.SetItemsProcessed(int64_t(state.iterations()) * 2);
  state.counters["offers"] = double(records.size());
  ActivityManager = nullptr;
  TimedMsgBox = nullptr;
  PicDB = nullptr;
  ItemTable = nullptr;
  PictureMemoryTotal = 0;
}
BENCHMARK(BM_CatalogueRead)->Unit(benchmark::kMicrosecond);

}  // namespace
