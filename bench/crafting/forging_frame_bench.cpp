// One frame of the forging window with ten pets and a full bag: the rows
// and the target read again from the player, the eight stone counts over
// the 50 slots, the page and names, the bonus table and the ten burning
// marks. Headless. The frame should stay well below a millisecond and
// allocate nothing once the window has drawn its first frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/follow_npc.h"
#include "bench/support/alloc_counter.h"
#include "bench/support/bench_world.h"
#include "data/item_layout.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/crafting/forging/enhance_equip_form.h"
#include "fixtures/table_writers.h"
#include "gui/manager/ui_handler.h"
#include "items/equip_form.h"
#include "platform/display_globals.h"
#include "player/player.h"

namespace {

constexpr uint16_t kBlade = 5401;
constexpr uint16_t kPetNpc = 13001;

void BM_ForgingFrameTenPetsFullBag(benchmark::State& state) {
  // The pet table outlives the pets the world's player holds.
  TFNpc npcs;
  struct NpcTableReset {
    ~NpcTableReset() { NpcTable = nullptr; }
  } npcTableReset;
  benchsupport::BenchWorld world;
  world.AddPicture("Form_EncEquip", 364, 530, {44, 36, 30});
  world.AddPicture("PotentialFire1", 16, 104, {240, 120, 20});
  world.AddPicture("PotentialFire2", 8, 56, {240, 200, 20});
  world.AddPicture("Icon_PotentialMark_1", 20, 20, {90, 40, 20});
  world.AddPicture("Icon_ImageFrame", 36, 36, {200, 170, 90});
  world.AddPicture("Num_MainInfo", 8, 77, {200, 200, 0});
  // The row panels' parts, as the installation holds them.
  for (const char* part : {"Word_Hp_1", "Pet_Bmp_Hp", "Pet_Frame_Hp", "Word_Sp_1", "Pet_Bmp_Sp",
                           "Pet_Frame_Sp", "Word_Lv_1", "Pet_Num_Lv_Black_1"})
    world.AddPicture(part, 16, 8, {90, 90, 90});

  namespace f = tables::item_field;
  world.AddIconItem(kBlade, "Blade", 1)
      .U8(f::EquipPos, 3)
      .U16(f::BonusAttr1, 210)
      .I32(f::BonusValue1, 112)
      .U16(f::BonusAttr2, 216)
      .I32(f::BonusValue2, 105);
  for (size_t k = 1; k <= 8; ++k)
    world.AddIconItem(TEnhanceEquipForm::kStoneItems[k], "Stone", 16);
  world.LoadItems();
  namespace npf = tables::npc_field;
  fixtures::TableFileWriter npcRows(tables::kNpcLayout);
  npcRows.Add().Str(npf::Name, npf::NameCapacity, "Pup").U16(npf::Id, kPetNpc);
  npcs.LoadFromBytes(npcRows.Write(), {}, world.Notices);
  NpcTable = &npcs;

  TPlayer& player = *world.Player;
  player.Name = "Ann";
  for (uint8_t slot = 1; slot <= 10; ++slot) {
    auto pet = std::make_unique<TFollowNpc>(-1, 0);
    pet->LookReady = 1;
    pet->ListOrder = slot;
    pet->NpcRecordIndex = npcs.IndexOf(kPetNpc);
    pet->Name = "Pet";
    for (uint8_t pos = 1; pos <= 6; ++pos)
      pet->EquipLooks[pos].ItemId = kBlade;
    player.Pets[slot] = std::move(pet);
    ++player.PetCount;
  }
  for (uint8_t pos = 1; pos <= 6; ++pos)
    player.EquipLooks[pos].ItemId = kBlade;
  player.EquipLooks[3].ForgeLevel = 10;
  for (int32_t s = 1; s <= 50; ++s)
    world.PutInBag(size_t(s), TEnhanceEquipForm::kStoneItems[size_t(1 + s % 8)], 5);
  EquipForm = new TFq_EquipForm2();
  UIHandler->AddWindow(EquipForm);
  auto* form = new TEnhanceEquipForm();
  EnhanceEquipForm = form;
  world.ShowWindow(form);
  form->PickEquip(3);
  world.PointAside();
  form->PaintTree(world.Device);

  int64_t allocs = 0;
  for (auto _ : state) {
    const int64_t before = benchsupport::BenchAllocations();
    form->PaintTree(world.Device);
    allocs = benchsupport::BenchAllocations() - before;
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  state.counters["allocs_per_frame"] = double(allocs);
  EnhanceEquipForm = nullptr;
}
BENCHMARK(BM_ForgingFrameTenPetsFullBag)->Unit(benchmark::kMicrosecond);

}  // namespace
