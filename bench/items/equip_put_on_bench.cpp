// A put-on answer (23/17) through the reply table as the receive loop calls
// it, the put-on dressing the player's figure anew with the change text
// against the stat snapshot, followed by the take-off answer (23/16) that
// puts the item back into the bag and rebuilds the held-weapon look. One
// iteration is one put-on and one take-off.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "actors/equip_looks.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "items/equip_messages.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/player.h"

namespace {

constexpr uint16_t kSword = 20'002;
constexpr uint16_t kShield = 20'003;

struct Dressing {
  Dressing() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout);
    for (const auto& [id, pos] : {std::pair<uint16_t, uint8_t>{kSword, 4}, {kShield, 2}}) {
      auto& record = w.Add()
                         .Str(f::Name, f::NameCapacity, "Item")
                         .U16(f::Id, id)
                         .U8(f::EquipPos, pos)
                         .U8(f::Width, 1)
                         .U8(f::Height, 1);
      for (uint32_t part = 0; part < 4; ++part)
        record.I32(uint32_t(f::ValueBlock + 16 * part), int32_t(123'456'789 + part));
    }
    tables::ListNoticeSink notices;
    const fixtures::Bytes bytes = w.Write();
    items.LoadFromBytes(bytes, {}, notices);
    ItemTable = &items;
    manage.InventoryGrid = &grid;
    ThingManage = &manage;
    LocalPlayer = &player;
    player.Kind = 1;
    player.BodyType = 1;
    player.EquipLooks[2].ItemId = kShield;
    // The player's put-on: one piece from the bag onto the figure.
    PutOnOperations().PutOnEquipment = [this](uint8_t slot, uint8_t, bool quiet) {
      TThing& t = player.Inventory[slot];
      TEquipAttrs a;
      a.Wear = t.Wear;
      const uint16_t id = t.ItemId;
      t.RemoveItems(1);
      grid.RemoveItem(slot, 1);
      SetEquipLook(player, id, a, !quiet);
    };
    RegisterEquipMessages(handlers, builders);
    putOn = fixtures::BodyWriter(23, 17).u8(5).u8(5).u8(0).take();
    takeOff = fixtures::BodyWriter(23, 16).u8(4).u8(5).u8(1).take();
    player.Inventory[5].AddItems(kSword, 1, {});
    uint8_t cell = 5;
    grid.AddItem(kSword, 1, cell);
  }
  ~Dressing() {
    PutOnOperations() = {};
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }
  TFItem items;
  TGY_ItemGrid grid{nullptr, 50, 50};
  TThingManage manage;
  TPlayer player;
  net::Dispatcher handlers;
  net::Composer builders;
  std::string putOn;
  std::string takeOff;
};

void BM_EquipPutOnAndTakeOff(benchmark::State& state) {
  Dressing d;
  const std::string_view on = std::string_view(d.putOn).substr(1);
  const std::string_view off = std::string_view(d.takeOff).substr(1);
  for (auto _ : state) {
    d.handlers.DispatchMessage(23, on);
    d.handlers.DispatchMessage(23, off);
    benchmark::DoNotOptimize(d.player.PattDigits[0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EquipPutOnAndTakeOff);

}  // namespace
