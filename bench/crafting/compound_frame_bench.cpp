// One frame of the compound window over a full bag: 50 inventory slots
// copied from the status window, the three materials refreshed from their
// slots and the grey-block pass asking each item's compound state, then the
// effect step. Drawing goes into the frame buffer of an empty picture
// database, so the figure is the window's own work.
#include <benchmark/benchmark.h>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/crafting/compound_form.h"
#include "fixtures/table_writers.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "player/player.h"

namespace {

void BM_CompoundFrameWithFullBag(benchmark::State& state) {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout);
  for (uint16_t i = 0; i < 50; ++i)
    w.Add()
        .Str(f::Name, f::NameCapacity, "Ore")
        .U16(f::Id, uint16_t(5001 + i))
        .U8(f::Kind, 16)
        .U8(f::Width, 1)
        .U8(f::Height, 1)
        .U16(f::Material, uint16_t(i % 3));  // a third is greyed
  tables::ListNoticeSink notices;
  TFItem items;
  items.LoadFromBytes(w.Write(), {}, notices);
  ItemTable = &items;
  TPlayer player;
  LocalPlayer = &player;
  TThingManage things;
  ThingManage = &things;
  for (int32_t s = 1; s <= 50; ++s) {
    player.Inventory[size_t(s)].ItemId = uint16_t(5000 + s);
    player.Inventory[size_t(s)].Count = 1;
  }
  auto* form = new TGy_CompoundForm();
  CompoundForm = form;
  form->Visible = true;
  for (int32_t s = 1; s <= 3; ++s)
    form->SetMaterial(s, s, 1);
  for (auto _ : state) {
    form->Paint();
    benchmark::DoNotOptimize(form->MaterialIcons[1]->ItemId);
  }
  CompoundForm = nullptr;
  delete form;
  ThingManage = nullptr;
  LocalPlayer = nullptr;
  ItemTable = nullptr;
}
BENCHMARK(BM_CompoundFrameWithFullBag);

}  // namespace
