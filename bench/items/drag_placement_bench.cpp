// One frame's placement work while a wall item is dragged in a full house:
// the scan of all 19 x 37 tiles of the floor (every floor tile holding a
// piece, the walls hit-tested on their 300 x 300 pictures) and the target
// cell with its wall side and layers. Headless.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "items/drag_item.h"
#include "items/house_drop_links.h"
#include "items/item_icon.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "player/layouts.h"
#include "player/player.h"

namespace placement_bench {

constexpr tables::TableKeys kKeys{0x5A, 0xA55A, 0x12345678, 3};
constexpr uint16_t kPainting = 3201;
constexpr uint16_t kWallPiece = 39041;

std::unique_ptr<TFItem> MakeItems() {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout, kKeys);
  w.Add()
      .Str(f::Name, f::NameCapacity, "Painting")
      .U16(f::Id, kPainting)
      .U8(f::Width, 1)
      .U8(f::Height, 1)
      .U8(f::FurnitureFlags, 4 | 2)
      .U8(f::PlaceByte1, 1)
      .U8(f::PlaceByte2, 1)
      .U8(f::PlaceByte3, 2);
  w.Add()
      .Str(f::Name, f::NameCapacity, "Wall")
      .U16(f::Id, kWallPiece)
      .U8(f::Width, 1)
      .U8(f::Height, 1)
      .U16(f::PlaceWord1, 901)
      .U16(f::PlaceWord2, 902);
  auto table = std::make_unique<TFItem>();
  tables::ListNoticeSink notices;
  table->LoadFromBytes(w.Write(), kKeys, notices);
  return table;
}

void BM_FindHoverTileAndTargetCell(benchmark::State& state) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  platform::NullDisplay display;
  PicDB = new TFq_CachePicDB;
  PicDB->SetDXDraw(&display);
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  // Wall pieces mostly colour key, a frame drawn: the hit test reads pixels.
  fixtures::Picture wall(300, 300, {0, 0, 0});
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 300; ++x)
      if (x < 20 || y > 280) wall.At(x, y) = {150, 150, 150};
  PicDB->AddPicture(fixtures::MakeBmp(wall), "901", "", 0, true);
  PicDB->AddPicture(fixtures::MakeBmp(wall), "902", "", 0, true);
  std::unique_ptr<TFItem> items = MakeItems();
  ItemTable = items.get();
  auto player = std::make_unique<TPlayer>();
  LocalPlayer = player.get();
  TFq_HInputDevice device;
  InputDevice = &device;

  TGY_FurnitureMng& house = *player->HomeLayout;
  constexpr int32_t kFloor = 1;
  constexpr int32_t kColumns = 19, kRows = 37;
  // The full floor: tiles 0..18 x 0..36 (cells 26..44 x 14..50), each with
  // a piece whose control covers its cell.
  house.FloorRects[kFloor] = Rect(27, 15, 45, 51);
  std::vector<TFq_GrBasic> tiles(size_t(kColumns) * kRows);
  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t r = 0; r < kRows; ++r) {
      TFq_GrBasic& t = tiles[size_t(r) * kColumns + size_t(c)];
      const TPoint p = house.CellToScreen(c + 26, r + 14, 1);
      t.Left = p.X - 30;
      t.Top = p.Y;
      t.Width = 60;
      t.Height = 30;
    }
  HouseDropLinks().AdornTileAt = [&tiles](uint8_t floor, int32_t column, int32_t row) {
    if (floor != kFloor || column < 0 || column >= kColumns || row < 0 || row >= kRows)
      return TAdornTile{};
    return TAdornTile{&tiles[size_t(row) * kColumns + size_t(column)], 1};
  };
  player->FloorKind = kFloor;
  const TPoint standing = house.CellToScreen(35, 30, 1);
  player->PosX = standing.X;
  player->PosY = standing.Y;
  // The mouse near the back wall, where the wall pieces are hit-tested.
  const TPoint mouse = house.CellToScreen(30, 16, 1);
  device.MouseX = mouse.X;
  device.MouseY = mouse.Y;

  TWk_EquipImage icon;
  TFq_DragItem drag;
  drag.Source = &icon;
  drag.ItemId = kPainting;
  drag.Width = 32;
  drag.Height = 32;
  drag.Left = mouse.X - 16;
  drag.Top = mouse.Y - 16;

  for (auto _ : state) {
    drag.FindHoverTile();
    drag.UpdateTargetCell();
    benchmark::DoNotOptimize(drag.TargetCell);
  }

  HouseDropLinks().AdornTileAt = nullptr;
  InputDevice = nullptr;
  LocalPlayer = nullptr;
  ItemTable = nullptr;
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
}
BENCHMARK(BM_FindHoverTileAndTargetCell)->Unit(benchmark::kMicrosecond);

}  // namespace placement_bench
