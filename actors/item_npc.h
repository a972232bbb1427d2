#pragma once
#include <cstdint>

#include "actors/item_object.h"

// A map NPC drawn as an item picture at its map position and clicked like a
// map object: the click selects the NPC and clicks it as a figure would be.
class TGdItemNpc : public TFq_itemObject {
 public:
  // The NPC's target id (1500 + slot).
  explicit TGdItemNpc(int32_t targetId);

  // The item's picture at a map point; an item the item table lacks leaves
  // the object as it was.
  void SetItem(uint16_t itemId, int32_t x, int32_t y);
  // View position and place from the map position and the scroll (and the
  // slanted view).
  void UpdateViewPos();
  // Scaled and colour-keyed, brighter while hovered; in the slanted view
  // smaller toward the top and not drawn above row 100.
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  // Selects the NPC of the slot and clicks it.
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t NpcIndex = 0;  // the map NPC slot
  int32_t MapX = 0;
  int32_t MapY = 0;
  int32_t ViewX = 0;
  int32_t ViewY = 0;
  // Half the picture's width and height.
  int32_t AnchorX = 0;
  int32_t AnchorY = 0;
};
