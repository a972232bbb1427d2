// The frame's automatic use at its widest: HP needed with the weakest supply
// chosen, so every one of the 50 bag slots is weighed; the once-item search
// and a drop pass walk the 50 slots too.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/queues.h"
#include "player/item_use_request.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

namespace {

namespace bench_item_f = tables::item_field;

// Item n of the table gets id 2000 + n, so the bag below holds ids 2000 to 2049.
constexpr uint16_t kFirstPotion = 2000;

void BM_AutoUseTickFiftySlots(benchmark::State& state) {
  fixtures::TableFileWriter w(tables::kItemLayout, tables::TableKeys{});
  for (uint16_t n = 0; n < 50; ++n) {
    w.Add()
        .U16(bench_item_f::Id, uint16_t(kFirstPotion + n))
        .U16(bench_item_f::BonusAttr1, 25)
        .I32(bench_item_f::BonusValue1, 1000 - n)
        .I32(bench_item_f::BonusValue2, 100)
        .U8(bench_item_f::Width, 1)
        .U8(bench_item_f::Height, 1);
  }
  const fixtures::Bytes bytes = w.Write();
  TFItem items;
  tables::ListNoticeSink notices;
  items.LoadFromBytes(bytes, tables::TableKeys{}, notices);
  // The globals set from here on point at locals of this function, so they hold only until it
  // returns.
  ItemTable = &items;

  TForm1 form;
  TFCtrl ctrl;
  ctrl.InWorld = 1;
  FCtrl = &ctrl;
  TPlayer player;
  LocalPlayer = &player;
  player.AutoPlayRunning = 1;
  player.AutoPlayOptions[3] = player.AutoPlayOptions[7] = player.AutoPlayOptions[10] = 1;
  player.AutoPlayOptions[11] = 1;
  player.AutoPlayNumbers = {0, 50, 50, 50, 50, 0, 0, 0};
  player.ExpItems[1] = 9999;  // held nowhere: the whole bag is searched
  // Also outside 2000 to 2049, so no slot matches.
  player.ThrowItems[1] = 9998;
  // Attribute 25 is the one each item names in BonusAttr1.
  player.StoreAttribute(205, 100);
  player.StoreAttribute(25, 10);

  // Slots count from 1 and ids from 2000: slot 1 holds 2000, slot 50 holds 2049.
  for (int32_t slot = 1; slot <= 50; ++slot) {
    player.Inventory[size_t(slot)].ItemId = uint16_t(kFirstPotion + slot - 1);
    player.Inventory[size_t(slot)].Count = 1;
  }
  TThingManage things;
  ThingManage = &things;

  for (auto _ : state) {
    // Put back before each tick, so that every iteration starts from the same state and the slot
    // read after the loop is the last tick's own choice.
    player.SupplyPause = 0;
    player.ExpItemUsed = 0;
    player.ThrowStep = 2;
    ItemUseRequest.Slot = 0;
    form.AutoUseTick();
    benchmark::DoNotOptimize(ItemUseRequest.Slot);
  }
  // Slot 50 holds the item worth 951; another slot means the timed work was not the full search,
  // so the run is reported as an error.
  if (ItemUseRequest.Slot != 50) state.SkipWithError("the weakest supply was not chosen");

  ThingManage = nullptr;
  LocalPlayer = nullptr;
  FCtrl = nullptr;
  ItemTable = nullptr;
}
BENCHMARK(BM_AutoUseTickFiftySlots);

}  // namespace
