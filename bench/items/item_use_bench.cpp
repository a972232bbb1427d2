// The item use rules, per call: a plain potion walks every rule before its
// request (no connection, so nothing leaves), and a stat pill at its cap
// stops near the end with its text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "actors/follow_npc.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"
#include "items/thing_manage.h"
#include "player/player.h"

namespace {

namespace f = tables::item_field;
constexpr uint16_t kPotion = 30'001;
constexpr uint16_t kAtkPill = 34'435;

// The setup runs once per benchmark, not per iteration, so repeated calls measure the same path
// only as long as UseItem leaves the stacks and the partner as they are.
struct UseWorld {
  UseWorld() {
    fixtures::TableFileWriter w(tables::kItemLayout);
    w.Add()
        .Str(f::Name, f::NameCapacity, "Potion")
        .U16(f::Id, kPotion)
        .U8(f::Kind, 23)
        .U16(f::BonusAttr1, 25);
    w.Add().Str(f::Name, f::NameCapacity, "Pill").U16(f::Id, kAtkPill).U8(f::SubKind, 175);
    tables::ListNoticeSink notices;
    const fixtures::Bytes bytes = w.Write();
    items.LoadFromBytes(bytes, tables::TableKeys{}, notices);
    ItemTable = &items;
    player = std::make_unique<TPlayer>();
    LocalPlayer = player.get();
    // Slots 1 and 2 are the first arguments of the two UseItem calls below.
    player->Inventory[1].AddItems(kPotion, 10, {});
    player->Inventory[2].AddItems(kAtkPill, 10, {});
    // Puts the pill's stat at its cap, so that the pill run ends in the refusal it means to time.
    player->StatBonusLevels[0] = 20;
    // This partner sits at index 3 but has ListOrder 1, so the two numbers are not interchangeable
    // here.
    TFollowNpc& pet = *player->Pets[3];
    pet.LookReady = 1;
    pet.ListOrder = 1;
    pet.PartnerState = 1;
    pet.CharId = 12'002;
    pet.StoreAttribute(65, 3);
    ThingManage = &manage;
  }
  ~UseWorld() {
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }
  TFItem items;
  std::unique_ptr<TPlayer> player;
  TThingManage manage;
};

void BM_UsePotionOnPartner(benchmark::State& state) {
  UseWorld world;
  for (auto _ : state) {
    world.manage.UseItem(1, 1, 1, 0, 0);
    // The call's own result is not used, so the slot kept in the manager is observed instead.
    benchmark::DoNotOptimize(world.manage.UseSlot);
  }
}
BENCHMARK(BM_UsePotionOnPartner);

// Differs from the potion run in the slot and in the third argument, 0 instead of 1.
void BM_UsePillAtItsCap(benchmark::State& state) {
  UseWorld world;
  for (auto _ : state) {
    world.manage.UseItem(2, 1, 0, 0, 0);
    benchmark::DoNotOptimize(world.manage.UseSlot);
  }
}
BENCHMARK(BM_UsePillAtItsCap);

}  // namespace
