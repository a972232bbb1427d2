// One frame of the item tool windows beside the status window, each holding
// its tool and a target: the re-roll (the frame of the copy, restore and
// re-roll windows, which checks its tool every frame), the gem pliers and
// the repair window. Headless; a steady frame allocates nothing, and the
// count per frame is reported.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/alloc_counter.h"
#include "bench/support/bench_world.h"
#include "data/item_layout.h"
#include "features/crafting/tools/copy_forms.h"
#include "features/crafting/tools/plier_form.h"
#include "features/crafting/tools/repair_form.h"
#include "gui/manager/ui_handler.h"
#include "items/equip_form.h"
#include "items/item_grid.h"
#include "platform/display_globals.h"

namespace {

void BM_ItemToolFrames(benchmark::State& state) {
  benchsupport::BenchWorld world;
  world.AddPicture("Form_RoleStatus_1_1", 380, 468, {40, 40, 60});
  world.AddPicture("Form_EquipReSet", 220, 234, {44, 56, 48});
  world.AddPicture("Form_diamand", 176, 171, {56, 40, 56});
  world.AddPicture("Form_Repair", 176, 171, {48, 48, 40});
  world.AddPicture("Num_MainInfo", 8, 77, {200, 200, 0});
  for (const char* button : {"Btn_OK_2", "Btn_Close_2", "Btn_Close_S_1", "Btn_Cancel_2",
                             "Btn_Cancel_s", "Btn_Close_s_1"})
    world.AddPicture(button, 67, 75, {90, 90, 120});

  namespace f = tables::item_field;
  const auto item = [&](uint16_t id, uint8_t kind, uint8_t pos, uint8_t sub) {
    world.AddIconItem(id, "Piece", kind)
        .U8(f::EquipPos, pos)
        .U8(f::SubKind, sub)
        .I32(f::BonusValue1, 110)
        .I32(f::BonusValue2, 100);
  };
  item(1001, 1, 3, 0);
  item(22150, 52, 0, 0);
  item(34549, 3, 0, 0);
  item(34152, 3, 0, 0);
  item(34104, 3, 0, 130);
  world.LoadItems();
  world.Things.IconState = [](uint8_t slot) -> TSlotState* { return BagMarkIcon(slot); };
  const auto put = [&](uint8_t slot, uint16_t id) {
    TThing& t = world.PutInBag(slot, id);
    t.Wear = 20;
    t.InsertedItemId = slot == 5 ? 22150 : 0;
  };
  put(1, 34549);
  put(2, 34152);
  put(3, 34104);
  put(4, 1001);
  put(5, 1001);
  put(6, 1001);
  world.ShowStatusWindow();
  for (uint8_t s = 1; s <= 6; ++s)
    EquipForm->Icons[s]->ItemId = world.Player->Inventory[s].ItemId;
  auto* reset = new TReSetForm();
  auto* pliers = new TBq_plierForm();
  auto* repair = new TYb_RepairForm();
  ReSetForm = reset;
  Bq_plierForm = pliers;
  Yb_RepairForm = repair;
  for (TFq_GrBasic* window : {static_cast<TFq_GrBasic*>(reset), static_cast<TFq_GrBasic*>(pliers),
                              static_cast<TFq_GrBasic*>(repair)})
    UIHandler->AddWindow(static_cast<TFq_Component*>(window));
  reset->OpenWithTool(1);
  reset->DropItem(4, 1001);
  pliers->OpenWithTool(2);
  pliers->Mode = 1;
  pliers->DropItem(5, 1001);
  repair->OpenWithTool(3);
  repair->DropItem(6, 1001);
  world.PointAside();
  // The first frames resolve the pictures by name.
  for (int i = 0; i < 3; ++i)
    UIHandler->DrawWindows();

  int64_t allocs = 0;
  // The three windows painted as the window manager paints each; the status
  // window's own frame is another benchmark's.
  TFq_Component* windows[] = {reset, pliers, repair};
  for (auto _ : state) {
    const int64_t before = benchsupport::BenchAllocations();
    world.Device.ClearStopObject();
    for (TFq_Component* window : windows)
      window->PaintTree(world.Device);
    allocs = benchsupport::BenchAllocations() - before;
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  state.counters["allocs_per_frame"] = double(allocs);
  if (!reset->Visible || !pliers->Visible || !repair->Visible)
    state.SkipWithError("a tool window closed itself");
  ReSetForm = nullptr;
  Bq_plierForm = nullptr;
  Yb_RepairForm = nullptr;
}
BENCHMARK(BM_ItemToolFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
