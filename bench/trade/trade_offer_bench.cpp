// The partner's item offer (25/3) with 20 items as the server sends it, five
// of them 2 x 2 and fifteen of one cell, placed on the trade window's 5 x 4
// grid and into the partner's slots: one reply per iteration, with the grid
// and the slots emptied before each.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/trade/trade_manage.h"
#include "fixtures/table_writers.h"
#include "fixtures/trade_writers.h"
#include "items/trade_item_form.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

constexpr uint16_t kBox = 5001, kGem = 5002;

void BM_PartnerOfferOfTwenty(benchmark::State& state) {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout);
  w.Add().Str(f::Name, f::NameCapacity, "Box").U16(f::Id, kBox).U8(f::Width, 2).U8(f::Height, 2);
  w.Add().Str(f::Name, f::NameCapacity, "Gem").U16(f::Id, kGem).U8(f::Width, 1).U8(f::Height, 1);
  tables::ListNoticeSink notices;
  TFItem items;
  items.LoadFromBytes(w.Write(), {}, notices);
  ItemTable = &items;
  TPlayer player;
  LocalPlayer = &player;
  TGy_TradeItemForm form;
  TradeItemForm = &form;
  TTradeManage manage;

  std::vector<fixtures::TradeOfferItem> offer;
  for (int32_t i = 0; i < 20; ++i)
    offer.push_back(fixtures::TradeOfferItem{i % 4 == 0 ? kBox : kGem, 3, 10});
  const std::string body = fixtures::TradeOfferBody(123456, offer);
  const std::string_view payload = std::string_view(body).substr(1);
  for (auto _ : state) {
    form.PartnerCells = {};
    for (TThing& t : player.PartnerTradeItems)
      t.Clear();
    manage.RevTradeOffer(payload);
    benchmark::DoNotOptimize(form.PartnerCells.data());
  }
  TradeItemForm = nullptr;
  LocalPlayer = nullptr;
  ItemTable = nullptr;
}
BENCHMARK(BM_PartnerOfferOfTwenty);

}  // namespace
