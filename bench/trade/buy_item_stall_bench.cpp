// The buyer's item stall: the goods texts of a full 23/33 reply (five
// records, each with bonuses, upgrade marks, a stone and a time limit) built
// once per iteration as the reply builds them, and the basket's cost at its
// largest (five slots of 50 pieces at 9,999,998).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/trade/buy_item_stall_form.h"
#include "features/trade/stall_goods_text.h"
#include "fixtures/stall_writers.h"
#include "fixtures/table_writers.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

constexpr uint16_t kBlade = 5101, kRuby = 5102, kHerb = 5103;

// Fills the table both benchmarks use: kBlade for the goods texts, kRuby as the stone set in it,
// kHerb for the basket.
void LoadBuyStallItems(TFItem& items) {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout);
  w.Add()
      .Str(f::Name, f::NameCapacity, "Blade")
      .U16(f::Id, kBlade)
      .U8(f::Kind, 1)
      .U8(f::EquipPos, 1)
      .U16(f::BonusAttr1, 210)
      .I32(f::BonusValue1, 130)
      .U16(f::BonusAttr2, 211)
      .I32(f::BonusValue2, 115)
      .U8(f::RequiredLevel, 40)
      .U16(f::TimeLimit, 240)
      .Str(f::Description, f::DescriptionCapacity, "A blade that does not last")
      .U8(f::Width, 1)
      .U8(f::Height, 1);
  // Has no width or height, unlike the other two rows; the benchmarks use it only as an inserted
  // stone, not as goods of its own.
  w.Add().Str(f::Name, f::NameCapacity, "Ruby").U16(f::Id, kRuby).U8(f::Kind, 52).U8(f::Rank, 4);
  w.Add()
      .Str(f::Name, f::NameCapacity, "Herb")
      .U16(f::Id, kHerb)
      .U8(f::Kind, 2)
      .U8(f::Width, 1)
      .U8(f::Height, 1);
  tables::ListNoticeSink notices;
  items.LoadFromBytes(w.Write(), {}, notices);
}

void BM_GoodsTextsOfAFullReply(benchmark::State& state) {
  TFItem items;
  LoadBuyStallItems(items);
  std::vector<fixtures::StallGoods> goods(5);
  // Slots count from 1 while i counts from 0. Upgrade levels run from 1 to 5 and enhance levels
  // are 0, 2, 4, 6 and 8, so no two records are alike.
  for (uint8_t i = 0; i < 5; ++i) {
    goods[i].Slot = uint8_t(i + 1);
    goods[i].ItemId = kBlade;
    goods[i].UpgradeLevel = uint8_t(i + 1);
    goods[i].EnhanceLevel = uint8_t(2 * i);
    goods[i].BonusAdjust = 0x3A;
    goods[i].InsertedStone = kRuby;
    goods[i].StartTime = 46000.0;
  }
  const std::string body = fixtures::StallGoodsBody(1, 0, 0, 0, goods);
  // Skips the two message bytes and the reply header, so the view begins at the first goods
  // record. It points into body, which has to live as long as the loop.
  const std::string_view records = std::string_view(body).substr(2 + stall_goods::kHeaderBytes);
  for (auto _ : state) {
    // Steps one fixed-size record at a time, so an iteration covers all five. The parsed record is
    // used without a test, which relies on the body holding whole records.
    for (size_t at = 0; at < records.size(); at += stall_goods::kRecordBytes) {
      const auto g = stall_goods::ReadGoodsRecord(records.substr(at));
      std::string name = items.GetName(g->ItemId) + stall_goods::NameSuffix(*g, items);
      // The time passed in is fixed at 5 below the StartTime of the records, so the text does not
      // depend on the day of the run.
      auto text = stall_goods::GoodsDescription(*g, items, 45995.0);
      benchmark::DoNotOptimize(name);
      benchmark::DoNotOptimize(text);
    }
  }
}
BENCHMARK(BM_GoodsTextsOfAFullReply);

void BM_LargestBasketCost(benchmark::State& state) {
  TFItem items;
  LoadBuyStallItems(items);
  ItemTable = &items;
  TGy_BuyItemStallForm window;
  std::vector<fixtures::StallGoods> goods(5);
  for (uint8_t i = 0; i < 5; ++i) {
    goods[i].Slot = uint8_t(i + 1);
    goods[i].ItemId = kHerb;
    goods[i].Stock = 50;
    goods[i].Price = 9'999'998;
  }
  const std::string body = fixtures::StallGoodsBody(1, 0, 0, 0, goods);
  // Only the first byte is dropped here: this call takes the header too, where the other benchmark
  // starts at the records.
  window.RevStallGoods(std::string_view(body).substr(1));
  // Lines count from 0 although the slots in the reply count from 1. Each call asks for 50, the
  // whole stock of its line.
  for (int32_t line = 0; line < 5; ++line)
    window.CanBuy(line, 50);
  // Five lines of 50 at 9,999,998 come to 2,499,999,500, more than a signed 32-bit integer holds.
  for (auto _ : state)
    benchmark::DoNotOptimize(window.BasketCost());
  ItemTable = nullptr;
}
BENCHMARK(BM_LargestBasketCost);

}  // namespace
