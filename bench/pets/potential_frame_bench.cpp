// One frame of the partner potential window with ten partners and a bag
// full of the six tools: the six counts over the 50 slots, the rows' texts
// of the page, the big figure, the ring at level 9 and the five stats.
// Headless; the frame should stay well below a millisecond.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/follow_npc.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/pets/potential_form.h"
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

constexpr uint16_t kPotentialBenchNpc = 13001;

void AddPotentialPicture(const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
}

void BM_PotentialFrameTenPartnersFullBag(benchmark::State& state) {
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
  AddPotentialPicture("Form_Potential_1", 268, 532, {34, 30, 44});
  AddPotentialPicture("PotentialFire1", 16, 104, {240, 120, 20});
  AddPotentialPicture("PotentialFire2", 8, 56, {240, 200, 20});
  AddPotentialPicture("Icon_PotentialMark_1", 20, 20, {90, 40, 20});
  AddPotentialPicture("Icon_ImageFrame", 36, 36, {200, 170, 90});

  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout);
  for (size_t k = 1; k <= 6; ++k) {
    const uint16_t id = TPotentialForm::kToolItems[k];
    w.Add()
        .Str(f::Name, f::NameCapacity, "Tool")
        .U16(f::Id, id)
        .U16(f::Picture, id)
        .U8(f::Kind, 16);
    AddPotentialPicture(std::to_string(id), 30, 30, {uint8_t(100 + 20 * k), 80, 40});
  }
  tables::ListNoticeSink notices;
  TFItem items;
  items.LoadFromBytes(w.Write(), {}, notices);
  ItemTable = &items;
  namespace npf = tables::npc_field;
  fixtures::TableFileWriter npcRows(tables::kNpcLayout);
  npcRows.Add().Str(npf::Name, npf::NameCapacity, "Pup").U16(npf::Id, kPotentialBenchNpc);
  TFNpc npcs;
  npcs.LoadFromBytes(npcRows.Write(), {}, notices);
  NpcTable = &npcs;

  auto player = std::make_unique<TPlayer>();
  LocalPlayer = player.get();
  player->Name = "Ann";
  player->Potential = 9;
  for (uint8_t slot = 1; slot <= 10; ++slot) {
    auto pet = std::make_unique<TFollowNpc>(-1, 0);
    pet->LookReady = 1;
    pet->ListOrder = slot;
    pet->CharId = kPotentialBenchNpc;
    pet->NpcRecordIndex = npcs.IndexOf(kPotentialBenchNpc);
    pet->Name = "Pet";
    pet->Potential = slot;
    player->Pets[slot] = std::move(pet);
    ++player->PetCount;
  }
  TThingManage things;
  ThingManage = &things;
  for (int32_t s = 1; s <= 50; ++s) {
    TThing& t = player->Inventory[size_t(s)];
    t.SlotNo = uint8_t(s);
    t.ItemId = TPotentialForm::kToolItems[size_t(1 + s % 6)];
    t.Count = 50;
  }
  TFq_HInputDevice device;
  InputDevice = &device;
  UIHandler = new TFq_UIHandler(&device);
  auto* form = new TPotentialForm();
  PotentialForm = form;
  UIHandler->AddWindow(form);
  form->Show();
  form->SelectRow(0);
  device.MouseX = 700;
  device.MouseY = 560;
  form->PaintTree(device);

  for (auto _ : state) {
    form->PaintTree(device);
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  delete UIHandler;
  UIHandler = nullptr;
  PotentialForm = nullptr;
  InputDevice = nullptr;
  ThingManage = nullptr;
  LocalPlayer = nullptr;
  player.reset();
  NpcTable = nullptr;
  ItemTable = nullptr;
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
  platform::SetClock(nullptr);
}
BENCHMARK(BM_PotentialFrameTenPartnersFullBag)->Unit(benchmark::kMicrosecond);

}  // namespace
