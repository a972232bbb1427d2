// One frame of the equipment sets window with a full set 1: the eleven
// slots filled from the marks of six worn pieces and five bag items among a
// full bag, the preview figure dressed in them, the attribute recompute and
// the panel's digits and bars. The window keeps nothing between frames, so
// this is also the cost of every change of the set. Headless.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/crafting/storage/eq_chg_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "items/thing_manage.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "player/player.h"

namespace {

constexpr uint16_t kFirstGear = 6001;  // positions 1..6, then 17 for the rest

void AddPicture(const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
}

void BM_EquipSetsFrameWithFullSet(benchmark::State& state) {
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
  AddPicture("Form_EQChg_1", 216, 407, {40, 50, 60});
  AddPicture("Num_MainInfo", 8, 77, {200, 200, 0});
  AddPicture("Main_Empty", 80, 8, {20, 20, 24});
  AddPicture("Main_Hp", 78, 6, {200, 40, 40});
  AddPicture("Main_Sp", 78, 6, {40, 90, 210});
  AddPicture("Icon_EmptySpec", 32, 32, {30, 30, 30});

  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout);
  for (uint16_t i = 0; i < 60; ++i) {
    const auto id = uint16_t(kFirstGear + i);
    w.Add()
        .Str(f::Name, f::NameCapacity, "Gear")
        .U16(f::Id, id)
        .U16(f::Picture, id)
        .U8(f::Kind, 2)
        .U8(f::EquipPos, uint8_t(i < 6 ? i + 1 : 17))
        .U16(f::BonusAttr1, 25)
        .I32(f::BonusValue1, 10)
        .U8(f::Width, 1)
        .U8(f::Height, 1);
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
  player->StoreAttribute(25, 900);
  player->StoreAttribute(26, 300);
  for (size_t p = 1; p <= 6; ++p) {
    player->EquipLooks[p].ItemId = uint16_t(kFirstGear + p - 1);
    player->EquipLooks[p].Attribute4 = 100;
  }
  for (int32_t s = 1; s <= 50; ++s) {
    TThing& t = player->Inventory[size_t(s)];
    t.SlotNo = uint8_t(s);
    t.ItemId = uint16_t(kFirstGear + 6 + s - 1);
    t.Count = 1;
    t.Attribute4 = s <= 5 ? 100 : 10;
    t.PictureIndex = PicDB->IndexOfName(std::to_string(t.ItemId));
  }
  TFq_HInputDevice device;
  InputDevice = &device;
  UIHandler = new TFq_UIHandler(&device);
  auto* form = new TOq_EQChgForm();
  EQChgForm = form;
  UIHandler->AddWindow(form);
  form->Show();
  device.MouseX = 700;
  device.MouseY = 560;

  for (auto _ : state) {
    device.ClearStopObject();
    UIHandler->DrawWindows();
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  delete UIHandler;
  UIHandler = nullptr;
  EQChgForm = nullptr;
  InputDevice = nullptr;
  ThingManage = nullptr;
  LocalPlayer = nullptr;
  ItemTable = nullptr;
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
  platform::SetClock(nullptr);
}
BENCHMARK(BM_EquipSetsFrameWithFullSet)->Unit(benchmark::kMicrosecond);

}  // namespace
