// One frame with the three extra bags open at their largest beside the
// status window: each bag rewrites its 25 icons from the player record and
// draws them over its picture. Headless.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/crafting/storage/extra_bag_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "player/player.h"

namespace {

constexpr uint16_t kFirstItem = 5001;

void AddBagPicture(const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
}

void BM_ExtraBagsFrameAllOpen(benchmark::State& state) {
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
  AddBagPicture("Form_RoleStatus_1_1", 380, 468, {40, 40, 60});
  for (const char* prefix : {"Form_Tools_4", "Form_Materials_4", "Form_Pledges_4"})
    AddBagPicture(prefix, 213, 260, {50, 50, 60});
  AddBagPicture("Num_MainInfo", 8, 77, {200, 200, 0});

  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout);
  for (uint16_t i = 0; i < 25; ++i) {
    const uint16_t id = uint16_t(kFirstItem + i);
    w.Add()
        .Str(f::Name, f::NameCapacity, "Cloth")
        .U16(f::Id, id)
        .U16(f::Picture, id)
        .U8(f::Kind, 31)
        .U8(f::Width, 1)
        .U8(f::Height, 1);
    AddBagPicture(std::to_string(id), 32, 32, {uint8_t(100 + i), 80, 40});
  }
  tables::ListNoticeSink notices;
  TFItem items;
  items.LoadFromBytes(w.Write(), {}, notices);
  ItemTable = &items;
  auto player = std::make_unique<TPlayer>();
  LocalPlayer = player.get();
  TThingManage things;
  ThingManage = &things;
  TFq_HInputDevice device;
  InputDevice = &device;
  UIHandler = new TFq_UIHandler(&device);
  EquipForm = new TFq_EquipForm2();
  UIHandler->AddWindow(EquipForm);
  EquipForm->Show();
  TUw_Form** globals[3] = {&ToolsBagForm, &MaterialsBagForm, &PledgesBagForm};
  for (uint8_t k = 1; k <= 3; ++k) {
    player->BagSizeLevel[k] = 4;
    for (uint8_t c = 1; c <= 25; ++c)
      player->BagCells[k][c] = {uint16_t(kFirstItem + c - 1), uint8_t(c)};
    auto* bag = new TUw_Form();
    bag->SetKind(k);
    *globals[k - 1] = bag;
    UIHandler->AddWindow(bag);
    bag->Show();
    bag->Top = 40 + 20 * k;
  }
  device.MouseX = 700;
  device.MouseY = 560;

  for (auto _ : state) {
    device.ClearStopObject();
    UIHandler->DrawWindows();
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  delete UIHandler;
  UIHandler = nullptr;
  ToolsBagForm = MaterialsBagForm = PledgesBagForm = nullptr;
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
BENCHMARK(BM_ExtraBagsFrameAllOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
