#pragma once
#include <cstdint>
#include <string>

#include "data/item_records.h"
#include "items/item_icon.h"

// The item cells of the stall windows.
//
// TGy_SelectImage shows an inventory item, or with id 65535 the points card,
// in the item stall windows ("VenderItemImage" in the seller's lines,
// "ItemStallSelectedItem" in the buyer's basket), with a red cover when
// selected. It starts no drag; its button-up events work as usual.
class TGy_SelectImage : public TWk_ItemImage {
 public:
  static constexpr uint16_t kPointsCard = 65535;

  explicit TGy_SelectImage(TFq_GrBasic* Parent = nullptr);

  // Empties the cell: no slot, no item, no picture, count 0, no hint, the
  // wear and forge bytes 0, not selected.
  void ClearItem();
  // Puts an item into the cell. The points card takes "icon_Card", count 1
  // and no attributes; its hint comes from the owning window's card terms
  // (days, else points), and stays as it was when both are 0. Any other
  // item takes its name as hint and the picture of its look item (unless it
  // is item 34194), else its own.
  void SetItem(uint16_t Slot, uint16_t Id, int32_t Count, const TThing::TAttributes& A,
               uint16_t CardDays = 0, uint16_t CardPoints = 0);
  // The item fields back in the form SetItem takes them.
  TThing::TAttributes Attributes() const;

  void LeftButtonDown(TShiftState, int32_t, int32_t) override {}
  void Paint() override;

  uint16_t SourceSlot = 0;  // bag slot 1..50, 99 for the points card, 0 empty
  bool Selected = false;
};

// The furniture cell of the furniture stall windows ("StallUtenSil" and its
// preview "SelectUitem" for the seller, "BeStallUtenSil" for the buyer):
// when selected, a yellow cover as large as the piece.
class TStallUtensil : public TWk_EquipImage {
 public:
  explicit TStallUtensil(TFq_GrBasic* Parent = nullptr);

  void Paint() override;

  bool Selected = false;
  uint32_t SourceSlot = 0;  // the buyer's view: the seller's bag slot
};

// "Points card" + days + "Day ", else "Points card" + points + "pts", else
// empty.
std::string PointsCardText(uint16_t Days, uint16_t Points);
