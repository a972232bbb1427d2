// One frame with the item bank and the warehouse open over a full bag and
// full stores, as the window manager draws them above the status window:
// each window copies its 100 slot records into its icons and draws them,
// the warehouse's marked half under its orange cover. Headless.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/crafting/bank_item_form.h"
#include "features/crafting/ware_menu.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "items/bank_manage.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "player/player.h"

namespace {

constexpr uint16_t kFirstItem = 5001;

void AddPicture(const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
}

void BM_BankAndWarehouseFrame(benchmark::State& state) {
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
  AddPicture("Form_itemBank_1", 414, 467, {40, 60, 50});
  AddPicture("Form_Warehouse", 441, 299, {40, 50, 60});
  AddPicture("Num_MainInfo", 8, 77, {200, 200, 0});

  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout);
  for (uint16_t i = 0; i < 50; ++i) {
    const uint16_t id = uint16_t(kFirstItem + i);
    w.Add()
        .Str(f::Name, f::NameCapacity, "Ore")
        .U16(f::Id, id)
        .U16(f::Picture, id)
        .U8(f::Kind, 16)
        .U8(f::Width, 1)
        .U8(f::Height, 1)
        .U16(f::Material, uint16_t(i % 3));
    AddPicture(std::to_string(id), 32, 32, {uint8_t(100 + i), 80, 40});
  }
  tables::ListNoticeSink notices;
  TFItem items;
  items.LoadFromBytes(w.Write(), {}, notices);
  ItemTable = &items;
  auto player = std::make_unique<TPlayer>();
  LocalPlayer = player.get();
  TThingManage things;
  ThingManage = &things;
  for (int32_t s = 1; s <= 50; ++s) {
    TThing& t = player->Inventory[size_t(s)];
    t.SlotNo = uint8_t(s);
    t.ItemId = uint16_t(kFirstItem + s - 1);
    t.Count = 1;
    t.PictureIndex = PicDB->IndexOfName(std::to_string(t.ItemId));
    player->WarehouseItems[size_t(s)] = t;
    player->BankItems[size_t(s)].AddItems(t.ItemId, 1, {});
  }
  TBankThingManage bank;
  BankThingManage = &bank;
  TFq_HInputDevice device;
  InputDevice = &device;
  UIHandler = new TFq_UIHandler(&device);
  EquipForm = new TFq_EquipForm2();
  UIHandler->AddWindow(EquipForm);
  EquipForm->Show();
  auto* bankForm = new TZi_BankItemForm();
  BankItemForm = bankForm;
  UIHandler->AddWindow(bankForm);
  bankForm->Show();
  auto* ware = new TWk_WareMenu();
  WareMenu = ware;
  UIHandler->AddWindow(ware);
  ware->Open();
  for (int32_t s = 1; s <= 50; s += 2)
    ware->WarehouseIcons[size_t(s)]->Selected = 1;
  device.MouseX = 700;
  device.MouseY = 560;

  for (auto _ : state) {
    device.ClearStopObject();
    UIHandler->DrawWindows();
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  delete UIHandler;
  UIHandler = nullptr;
  BankItemForm = nullptr;
  WareMenu = nullptr;
  BankThingManage = nullptr;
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
BENCHMARK(BM_BankAndWarehouseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
