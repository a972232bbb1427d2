// One frame of the forging window with ten pets and a full bag: the rows
// and the target read again from the player, the eight stone counts over
// the 50 slots, the page and names, the bonus table and the ten burning
// marks. Headless. The frame should stay well below a millisecond and
// allocate nothing once the window has drawn its first frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/follow_npc.h"
#include "bench/crafting/alloc_counter.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/crafting/forging/enhance_equip_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "player/player.h"

namespace {

constexpr uint16_t kBlade = 5401;
constexpr uint16_t kPetNpc = 13001;

void AddPicture(const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
}

void BM_ForgingFrameTenPetsFullBag(benchmark::State& state) {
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
  AddPicture("Form_EncEquip", 364, 530, {44, 36, 30});
  AddPicture("PotentialFire1", 16, 104, {240, 120, 20});
  AddPicture("PotentialFire2", 8, 56, {240, 200, 20});
  AddPicture("Icon_PotentialMark_1", 20, 20, {90, 40, 20});
  AddPicture("Icon_ImageFrame", 36, 36, {200, 170, 90});
  AddPicture("Num_MainInfo", 8, 77, {200, 200, 0});
  AddPicture(std::to_string(kBlade), 32, 32, {120, 120, 150});
  // The row panels' parts, as the installation holds them.
  for (const char* part : {"Word_Hp_1", "Pet_Bmp_Hp", "Pet_Frame_Hp", "Word_Sp_1", "Pet_Bmp_Sp",
                           "Pet_Frame_Sp", "Word_Lv_1", "Pet_Num_Lv_Black_1"})
    AddPicture(part, 16, 8, {90, 90, 90});

  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout);
  w.Add()
      .Str(f::Name, f::NameCapacity, "Blade")
      .U16(f::Id, kBlade)
      .U16(f::Picture, kBlade)
      .U8(f::Kind, 1)
      .U8(f::EquipPos, 3)
      .U8(f::Width, 1)
      .U8(f::Height, 1)
      .U16(f::BonusAttr1, 210)
      .I32(f::BonusValue1, 112)
      .U16(f::BonusAttr2, 216)
      .I32(f::BonusValue2, 105);
  for (size_t k = 1; k <= 8; ++k) {
    const uint16_t id = TEnhanceEquipForm::kStoneItems[k];
    w.Add()
        .Str(f::Name, f::NameCapacity, "Stone")
        .U16(f::Id, id)
        .U16(f::Picture, id)
        .U8(f::Kind, 16);
    AddPicture(std::to_string(id), 32, 32, {uint8_t(100 + 10 * k), 80, 40});
  }
  tables::ListNoticeSink notices;
  TFItem items;
  items.LoadFromBytes(w.Write(), {}, notices);
  ItemTable = &items;
  namespace npf = tables::npc_field;
  fixtures::TableFileWriter npcRows(tables::kNpcLayout);
  npcRows.Add().Str(npf::Name, npf::NameCapacity, "Pup").U16(npf::Id, kPetNpc);
  TFNpc npcs;
  npcs.LoadFromBytes(npcRows.Write(), {}, notices);
  NpcTable = &npcs;

  auto player = std::make_unique<TPlayer>();
  LocalPlayer = player.get();
  player->Name = "Ann";
  for (uint8_t slot = 1; slot <= 10; ++slot) {
    auto pet = std::make_unique<TFollowNpc>(-1, 0);
    pet->LookReady = 1;
    pet->ListOrder = slot;
    pet->NpcRecordIndex = npcs.IndexOf(kPetNpc);
    pet->Name = "Pet";
    for (uint8_t pos = 1; pos <= 6; ++pos)
      pet->EquipLooks[pos].ItemId = kBlade;
    player->Pets[slot] = std::move(pet);
    ++player->PetCount;
  }
  for (uint8_t pos = 1; pos <= 6; ++pos)
    player->EquipLooks[pos].ItemId = kBlade;
  player->EquipLooks[3].ForgeLevel = 10;
  TThingManage things;
  ThingManage = &things;
  for (int32_t s = 1; s <= 50; ++s) {
    TThing& t = player->Inventory[size_t(s)];
    t.SlotNo = uint8_t(s);
    t.ItemId = TEnhanceEquipForm::kStoneItems[size_t(1 + s % 8)];
    t.Count = 5;
  }
  TFq_HInputDevice device;
  InputDevice = &device;
  UIHandler = new TFq_UIHandler(&device);
  EquipForm = new TFq_EquipForm2();
  UIHandler->AddWindow(EquipForm);
  auto* form = new TEnhanceEquipForm();
  EnhanceEquipForm = form;
  UIHandler->AddWindow(form);
  form->Show();
  form->PickEquip(3);
  device.MouseX = 700;
  device.MouseY = 560;
  form->PaintTree(device);

  int64_t allocs = 0;
  for (auto _ : state) {
    const int64_t before = CraftingBenchAllocations();
    form->PaintTree(device);
    allocs = CraftingBenchAllocations() - before;
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  state.counters["allocs_per_frame"] = double(allocs);
  delete UIHandler;
  UIHandler = nullptr;
  EnhanceEquipForm = nullptr;
  EquipForm = nullptr;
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
BENCHMARK(BM_ForgingFrameTenPetsFullBag)->Unit(benchmark::kMicrosecond);

}  // namespace
