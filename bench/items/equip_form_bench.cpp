// One in-game frame's share of the bag windows: the status and equipment
// window and two other bag windows shown over a full inventory that mixes
// stacks of one cell with 2 x 3 items, drawn by the window manager's pass
// and the frame's own rebuild of the bag. Headless; counts allocations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/grid_pictures.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "items/equip_form.h"
#include "items/item_grid_form.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "player/player.h"

namespace {

std::atomic<int64_t> allocations{0};

constexpr tables::TableKeys kKeys{0x5A, 0xA55A, 0x12345678, 3};
constexpr uint16_t kStack = 1001;
constexpr uint16_t kLarge = 2001;

std::unique_ptr<TFItem> MakeItems() {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout, kKeys);
  for (const uint16_t id : {kStack, kLarge}) {
    const uint8_t size = id == kLarge ? 2 : 1;
    w.Add()
        .Str(f::Name, f::NameCapacity, id == kLarge ? "Armour" : "Potion")
        .U16(f::Id, id)
        .U16(f::LookWord1, 1000)
        .U8(f::Width, size)
        .U8(f::Height, uint8_t(size == 2 ? 3 : 1));
  }
  auto table = std::make_unique<TFItem>();
  tables::ListNoticeSink notices;
  table->LoadFromBytes(w.Write(), kKeys, notices);
  return table;
}

void AddPicture(const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
}

// What both frames share: the clock, the work buffers, a picture store, the
// item table, the player and the status window in the window manager, torn
// down in that order's reverse.
struct WindowBench {
  platform::SteppedClock Clock;
  platform::NullDisplay Display;
  TFq_HInputDevice Device;
  std::unique_ptr<TFItem> Items;
  std::unique_ptr<TPlayer> Player;

  WindowBench() {
    platform::SetClock(&Clock);
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB;
    PicDB->SetDXDraw(&Display);
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
  }
  ~WindowBench() {
    delete UIHandler;
    UIHandler = nullptr;
    EquipForm = nullptr;
    InputDevice = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
    platform::SetClock(nullptr);
  }
  WindowBench(const WindowBench&) = delete;
  WindowBench& operator=(const WindowBench&) = delete;

  void MakeWorld() {
    Items = MakeItems();
    ItemTable = Items.get();
    Player = std::make_unique<TPlayer>();
    LocalPlayer = Player.get();
  }
  void ShowStatusWindow() {
    InputDevice = &Device;
    UIHandler = new TFq_UIHandler(&Device);
    EquipForm = new TFq_EquipForm2();
    UIHandler->AddWindow(EquipForm);
    EquipForm->Show();
  }
};

// Two 2 x 3 items in each pair of rows, stacks everywhere else.
void FillInventory(TPlayer& player) {
  for (int32_t slot = 1; slot <= 50; ++slot) {
    TThing& t = player.Inventory[size_t(slot)];
    t.SlotNo = uint8_t(slot);
    const int32_t row = (slot - 1) / 5, col = slot - 5 * row;
    const bool anchor = row % 3 == 0 && row < 9 && (col == 1 || col == 3);
    const bool covered = row % 3 != 0 && row < 9 && col <= 4;
    if (covered) continue;
    t.ItemId = anchor ? kLarge : kStack;
    t.Count = anchor ? 1 : uint8_t(slot);
    t.PictureIndex = PicDB->IndexOfName(std::to_string(t.ItemId));
  }
}

void BM_BagWindowsFrame(benchmark::State& state) {
  WindowBench bench;
  AddPicture("Form_RoleStatus_1_1", 380, 468, {40, 40, 60});
  AddPicture("Num_MainInfo", 8, 77, {200, 200, 0});
  AddPicture(std::to_string(kStack), 32, 32, {200, 30, 30});
  AddPicture(std::to_string(kLarge), 66, 100, {60, 90, 220});
  AddPicture("2x3Grid", 66, 100, {90, 90, 90});
  AddPicture("S10704", 32, 256, {250, 250, 250});
  LoadGridPictures();
  bench.MakeWorld();
  TPlayer* player = bench.Player.get();
  FillInventory(*player);
  bench.ShowStatusWindow();
  TFq_HInputDevice& device = bench.Device;
  for (int32_t i = 0; i < 2; ++i) {
    auto* bag = new TGy_ItemGridForm();
    bag->SetPicture("Form_RoleStatus_1_1", 10 + 200 * i, 40, 380, 468, false, 0, 0, 0, 0);
    UIHandler->AddWindow(bag);
    bag->Show();
  }
  device.MouseX = 500;
  device.MouseY = 300;

  int64_t allocs = 0;
  for (auto _ : state) {
    const int64_t before = allocations.load();
    EquipForm->SyncFromInventory();  // the frame's own rebuild of the bag
    device.ClearStopObject();
    UIHandler->DrawWindows();
    allocs = allocations.load() - before;
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  state.counters["allocs_per_frame"] = double(allocs);
}
BENCHMARK(BM_BagWindowsFrame)->Unit(benchmark::kMicrosecond);

// One frame of the status page alone (status-only mode): the figures, about
// sixty digit and text runs, four bars, the pending points and the tips of
// the bar under the mouse, for a player with free points moved.
void BM_StatusPageFrame(benchmark::State& state) {
  WindowBench bench;
  AddPicture("Form_RoleStatus_1_1", 380, 468, {40, 40, 60});
  AddPicture("Form_RoleStatus_2_1", 190, 468, {40, 40, 60});
  for (const char* strip : {"Num_MainInfo", "Num_MainInfo_2", "Num_MainInfo_Yellow"})
    AddPicture(strip, 10, 99, {200, 200, 0});
  AddPicture("Main_Empty", 80, 8, {10, 10, 10});
  for (const char* bar : {"Main_Hp", "Main_Sp", "Main_Exp", "Main_Pow", "Main_Pow2"})
    AddPicture(bar, 78, 6, {200, 40, 40});
  AddPicture("Icon_EmptySpec", 32, 32, {30, 30, 40});
  bench.MakeWorld();
  TPlayer* player = bench.Player.get();
  player->Kind = 1;
  player->StoreAttribute(25, 1234);
  player->StoreAttribute(205, 5678);
  player->StoreAttribute(26, 321);
  player->StoreAttribute(206, 654);
  player->StoreAttribute(35, 42);
  player->StoreAttribute(66, 150);
  player->StoreAttribute(38, 9);
  for (const int32_t stat : {27, 28, 29, 30, 33})
    player->StoreAttribute(stat, 120 + stat);
  bench.ShowStatusWindow();
  TFq_HInputDevice& device = bench.Device;
  EquipForm->SetLayout(1);
  EquipForm->RaiseStatPoint(1);
  EquipForm->RaiseStatPoint(2);
  // The mouse over the HP bar: its tip is drawn twice a frame.
  device.MouseX = EquipForm->Left + 60;
  device.MouseY = EquipForm->Top + 299;

  int64_t allocs = 0;
  for (auto _ : state) {
    const int64_t before = allocations.load();
    EquipForm->Paint();
    EquipForm->DrawHpTip();
    allocs = allocations.load() - before;
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  state.counters["allocs_per_frame"] = double(allocs);
}
BENCHMARK(BM_StatusPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The replacement new and delete below use malloc and free; g++ 12 at -O2
// sees free() inlined into a delete-expression and takes it for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts every allocation of the binary.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
