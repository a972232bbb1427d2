// One in-game frame's share of a full ground: 255 items and money piles
// following the view, drawn with their hit tests (blinking, one hovered),
// their flights and the label of the one under the pointer. Headless.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "items/ground_items.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "player/player.h"

namespace ground_bench {

// Handed to both the table writer and the loader, which have to agree on the keys.
constexpr tables::TableKeys kKeys{0x5A, 0xA55A, 0x12345678, 3};
// The ids double as picture numbers: the item records name them in their Picture field, and the
// pictures are stored under the same digits, "1001" and "2001".
constexpr uint16_t kHerb = 1001;
constexpr uint16_t kChest = 2001;

std::unique_ptr<TFItem> MakeItems() {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout, kKeys);
  w.Add()
      .Str(f::Name, f::NameCapacity, "Herb")
      .U16(f::Id, kHerb)
      .U16(f::Picture, kHerb)
      .U8(f::Kind, 3);
  w.Add()
      .Str(f::Name, f::NameCapacity, "Chest")
      .U16(f::Id, kChest)
      .U16(f::Picture, kChest)
      .U8(f::Width, 2)
      .U8(f::Height, 3);
  auto table = std::make_unique<TFItem>();
  tables::ListNoticeSink notices;
  table->LoadFromBytes(w.Write(), kKeys, notices);
  return table;
}

// Writes through the global PicDB, so the store has to be created first.
void AddPicture(const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
}

void BM_GroundItemsFrame(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  ScreenWidth = 800;
  ScreenHeight = 600;
  // Comes after the screen size and before SetBuffer, which is handed the FrameBuffer these
  // buffers provide.
  AllocateWorkBuffers();
  platform::NullDisplay display;
  PicDB = new TFq_CachePicDB;
  PicDB->SetDXDraw(&display);
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  AddPicture(std::to_string(kHerb), 32, 32, {200, 30, 30});
  AddPicture(std::to_string(kChest), 66, 100, {60, 90, 220});
  AddPicture("1000", 32, 32, {90, 90, 90});
  AddPicture("blink", 32, 352, {40, 40, 10});
  for (int i = 1; i <= 5; ++i)
    AddPicture("GdMoney" + std::to_string(i), 32, 32, {240, 200, 60});
  std::unique_ptr<TFItem> items = MakeItems();
  ItemTable = items.get();
  auto player = std::make_unique<TPlayer>();
  LocalPlayer = player.get();
  TFq_HInputDevice device;
  InputDevice = &device;
  auto ground = std::make_unique<TGdThingManage>();
  GdThingManage = ground.get();
  // Entries count from 1, and GroundIndex repeats the position in the array.
  for (int32_t i = 1; i <= TGdThingManage::kEntries; ++i) {
    auto& entry = ground->GroundItems[size_t(i)];
    entry = std::make_unique<TGdThing>();
    entry->GroundIndex = i;
    // Scatters the entries inside the 800 x 600 screen: x stays in 20..779 and y in 20..579. Entry
    // 100 gets x = 20 + 3700 % 760 = 680 and y = 20 + 5300 % 560 = 280. Neither 37 and 760 nor 53
    // and 560 share a factor, so no two entries have the same x or the same y.
    const int32_t x = 20 + (i * 37) % 760, y = 20 + (i * 53) % 560;
    if (i % 3 == 0)
      entry->PlaceMoney(i * 97, x, y, 0);
    else
      entry->PlaceItem(i % 3 == 1 ? kHerb : kChest, x, y, 0);
  }
  // Set by hand because the entries were written straight into the array.
  ground->Count = TGdThingManage::kEntries;
  // Entry 100 is a herb (100 % 3 == 1), and the pointer rests on its position for the whole run.
  device.MouseX = ground->At(100)->MapX;
  device.MouseY = ground->At(100)->MapY;

  // The order matters: the stop object of the last frame is cleared first, and the hover label
  // comes after the draws, whose hit tests decide what is under the pointer.
  for (auto _ : state) {
    device.ClearStopObject();
    ground->UpdateAll();
    for (int32_t i = 1; i <= TGdThingManage::kEntries; ++i)
      ground->DrawItem(i);
    ground->UpdateLights();
    ground->DrawHoverLabel();
    // Nothing else in the loop moves the stepped clock, so this is what gives each frame a later
    // time.
    clock.Advance(30);
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }

  // The global is cleared before its object goes, and the ground goes while the player, item table
  // and picture store still exist.
  GdThingManage = nullptr;
  ground.reset();
  InputDevice = nullptr;
  LocalPlayer = nullptr;
  ItemTable = nullptr;
  // The store was given FrameBuffer, so it is deleted before the buffers are freed.
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
  platform::SetClock(nullptr);
}
BENCHMARK(BM_GroundItemsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace ground_bench
