// One frame of the item tool windows beside the status window, each holding
// its tool and a target: the re-roll (the frame of the copy, restore and
// re-roll windows, which checks its tool every frame), the gem pliers and
// the repair window. Headless; a steady frame allocates nothing, and the
// count per frame is reported.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/crafting/alloc_counter.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/crafting/tools/copy_forms.h"
#include "features/crafting/tools/plier_form.h"
#include "features/crafting/tools/repair_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "items/equip_form.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "player/player.h"

namespace {

void AddPicture(const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
}

void BM_ItemToolFrames(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  platform::NullDisplay display;
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  PicDB = new TFq_CachePicDB;
  PicDB->SetDXDraw(&display);
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  AddPicture("Form_RoleStatus_1_1", 380, 468, {40, 40, 60});
  AddPicture("Form_EquipReSet", 220, 234, {44, 56, 48});
  AddPicture("Form_diamand", 176, 171, {56, 40, 56});
  AddPicture("Form_Repair", 176, 171, {48, 48, 40});
  AddPicture("Num_MainInfo", 8, 77, {200, 200, 0});
  for (const char* button : {"Btn_OK_2", "Btn_Close_2", "Btn_Close_S_1", "Btn_Cancel_2",
                             "Btn_Cancel_s", "Btn_Close_s_1"})
    AddPicture(button, 67, 75, {90, 90, 120});

  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout);
  const auto item = [&](uint16_t id, uint8_t kind, uint8_t pos, uint8_t sub) {
    w.Add()
        .Str(f::Name, f::NameCapacity, "Piece")
        .U16(f::Id, id)
        .U16(f::Picture, id)
        .U8(f::Kind, kind)
        .U8(f::EquipPos, pos)
        .U8(f::SubKind, sub)
        .I32(f::BonusValue1, 110)
        .I32(f::BonusValue2, 100)
        .U8(f::Width, 1)
        .U8(f::Height, 1);
    AddPicture(std::to_string(id), 32, 32, {uint8_t(id % 200), 80, 40});
  };
  item(1001, 1, 3, 0);
  item(22150, 52, 0, 0);
  item(34549, 3, 0, 0);
  item(34152, 3, 0, 0);
  item(34104, 3, 0, 130);
  tables::ListNoticeSink notices;
  TFItem items;
  items.LoadFromBytes(w.Write(), {}, notices);
  ItemTable = &items;
  auto player = std::make_unique<TPlayer>();
  LocalPlayer = player.get();
  TThingManage things;
  ThingManage = &things;
  things.IconState = [](uint8_t slot) -> TSlotState* { return BagMarkIcon(slot); };
  const auto put = [&](uint8_t slot, uint16_t id) {
    TThing& t = player->Inventory[slot];
    t.SlotNo = slot;
    t.ItemId = id;
    t.Count = 1;
    t.Wear = 20;
    t.InsertedItemId = slot == 5 ? 22150 : 0;
    t.PictureIndex = PicDB->IndexOfName(std::to_string(id));
  };
  put(1, 34549);
  put(2, 34152);
  put(3, 34104);
  put(4, 1001);
  put(5, 1001);
  put(6, 1001);
  TFq_HInputDevice device;
  InputDevice = &device;
  UIHandler = new TFq_UIHandler(&device);
  EquipForm = new TFq_EquipForm2();
  UIHandler->AddWindow(EquipForm);
  EquipForm->Show();
  for (uint8_t s = 1; s <= 6; ++s)
    EquipForm->Icons[s]->ItemId = player->Inventory[s].ItemId;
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
  device.MouseX = 700;
  device.MouseY = 560;
  // The first frames resolve the pictures by name.
  for (int i = 0; i < 3; ++i)
    UIHandler->DrawWindows();

  int64_t allocs = 0;
  // The three windows painted as the window manager paints each; the status
  // window's own frame is another benchmark's.
  TFq_Component* windows[] = {reset, pliers, repair};
  for (auto _ : state) {
    const int64_t before = CraftingBenchAllocations();
    device.ClearStopObject();
    for (TFq_Component* window : windows)
      window->PaintTree(device);
    allocs = CraftingBenchAllocations() - before;
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  state.counters["allocs_per_frame"] = double(allocs);
  if (!reset->Visible || !pliers->Visible || !repair->Visible)
    state.SkipWithError("a tool window closed itself");
  delete UIHandler;
  UIHandler = nullptr;
  ReSetForm = nullptr;
  Bq_plierForm = nullptr;
  Yb_RepairForm = nullptr;
  EquipForm = nullptr;
  InputDevice = nullptr;
  ThingManage = nullptr;
  LocalPlayer = nullptr;
  ItemTable = nullptr;
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
  platform::SetClock(nullptr);
}
BENCHMARK(BM_ItemToolFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
