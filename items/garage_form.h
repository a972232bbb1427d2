#pragma once
#include <cstdint>

#include "data/item_records.h"
#include "items/item_grid_form.h"

namespace net {
class Composer;
}  // namespace net

// The store of a storage piece of the house: the local player's garage
// list (up to 25 items) on a 5 x 5 grid where each item covers its
// footprint. The furniture manager fills the list from the messages of
// major 62 and opens the window; the player takes items out by dragging them
// onto the bag (62/9), neighbour cells tried when the target is taken.
class TGy_GarageForm : public TGy_ItemGridForm {
 public:
  static constexpr int32_t kCells = 25;
  static constexpr int32_t kListSlots = 50;
  static constexpr uint8_t kGarageKind = 11;

  TGy_GarageForm();

  uint16_t FurnitureNumber = 0;
  // The take-out fields 62/9 carries.
  uint8_t TakeSlot = 0;
  uint8_t TakeCell = 0;
  uint8_t TakeCount = 0;

  // Places an item into the store at `cell` (0: the first free place of
  // its footprint); nothing when it does not fit whole.
  void AddItem(uint16_t ItemId, int32_t Count, const TThing::TAttributes& Attributes, uint8_t Cell,
               bool Announce);
  // Empties the grid model and the garage list before a whole list.
  void ClearStore();
  // Takes count pieces from store slot 1..50; other slots do nothing.
  void RemoveAt(int32_t Slot, int32_t Count);
  void RemoveByItemId(uint16_t ItemId, int32_t Count);
  // The first slot from `First` (0 counts as 1) to 50 holding the item; 0
  // when none.
  int32_t FindItemSlot(uint16_t ItemId, int32_t First) const;
  // Takes count pieces of store slot `Slot` to bag cell `Cell`, or with
  // TryNeighbours to the first neighbour of it (keypad order) where all fit;
  // false, sending nothing, when none does.
  bool TakeItem(int32_t Slot, int32_t Cell, bool TryNeighbours, int32_t Count);
  // The icons and the grid again from the garage list (every frame).
  void RebuildGrid();

  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;
  void SyncFromInventory() override {}

 private:
  int32_t warehousePicture_ = -1;
};

extern TGy_GarageForm* GarageForm;

void RegisterGarageRequests(net::Composer& builders);
