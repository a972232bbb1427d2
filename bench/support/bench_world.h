#pragma once
// The headless screen the item and partner window benchmarks share: the
// paint screen, an item table, the local player with his bag, and the
// window manager. The destructor clears every global it set; the windows'
// own globals are each benchmark's to clear.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/support/paint_screen.h"
#include "data/item_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "items/thing_manage.h"
#include "player/player.h"

class TFq_Component;

namespace benchsupport {

struct BenchWorld {
  PaintScreen Screen;
  TFq_HInputDevice& Device = Screen.Device;
  tables::ListNoticeSink Notices;
  TFItem Items;
  fixtures::TableFileWriter ItemRows;
  std::unique_ptr<TPlayer> Player = std::make_unique<TPlayer>();
  TThingManage Things;

  BenchWorld();
  ~BenchWorld();
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  void AddPicture(const std::string& Name, int32_t W, int32_t H, fixtures::Rgb C);
  // A one-cell item row drawn by a 32x32 icon of its own id.
  fixtures::TableRecord& AddIconItem(uint16_t Id, const char* Name, uint8_t Kind);
  // Loads ItemRows into the item table.
  void LoadItems();
  // Puts an item into a bag slot with its icon resolved.
  TThing& PutInBag(size_t Slot, uint16_t Id, uint16_t Count = 1);
  // Adds the window to the manager and shows it.
  void ShowWindow(TFq_Component* Window);
  // The status window the item windows sit beside.
  void ShowStatusWindow();
  // Keeps the pointer off every window so no hover state is drawn.
  void PointAside();
  // One frame as the window manager draws it.
  void DrawFrame();
};

}  // namespace benchsupport
