#pragma once
// The headless screen the crafting window benchmarks share: an 800x600 frame
// buffer with the picture store, an item table, the local player with his
// bag, and the window manager. The destructor clears every global it set;
// the windows' own globals are each benchmark's to clear.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "data/item_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "gui/input/input_device.h"
#include "items/thing_manage.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "player/player.h"

class TFq_Component;

struct CraftBenchWorld {
  platform::SteppedClock Clock;
  platform::NullDisplay Display;
  tables::ListNoticeSink Notices;
  TFItem Items;
  fixtures::TableFileWriter ItemRows;
  std::unique_ptr<TPlayer> Player = std::make_unique<TPlayer>();
  TThingManage Things;
  TFq_HInputDevice Device;

  CraftBenchWorld();
  ~CraftBenchWorld();
  CraftBenchWorld(const CraftBenchWorld&) = delete;
  CraftBenchWorld& operator=(const CraftBenchWorld&) = delete;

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
