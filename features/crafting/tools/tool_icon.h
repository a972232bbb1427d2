#pragma once
#include <cstdint>
#include <functional>

#include "items/item_icon.h"

class TFq_Component;
class TThing;

// An item place of the item service windows: it shows a copy of a bag
// item and hands right-button presses and releases to its window.
class TServiceIcon : public TComImage {
 public:
  using TComImage::TComImage;
  std::function<void()> OnRightDown;
  std::function<void()> OnRightUp;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  // No item, picture, count, hint or attribute copies.
  void Clear();
};

namespace item_service {

constexpr const char* kCloseSound = "sound\\wav0154.wav";
constexpr const char* kDoneSound = "sound\\wav0152.wav";

// The bag's record of slot 1..50; nil for another slot or without a player.
TThing* BagThing(int32_t Slot);
// The item id of bag slot 1..50; 0 for another slot.
uint16_t BagItemId(int32_t Slot);
// Sets the busy kind of the status window's icon of the slot.
void MarkSlot(int32_t Slot, uint8_t Kind);
// Clears the busy kind of the slot only while it is the window's own.
void ReleaseSlotMark(int32_t Slot, uint8_t Kind);
uint8_t SlotMark(int32_t Slot);
// Against the status window's left edge, or its right one without room.
void PlaceBesideStatusWindow(TFq_Component& Window);
// A timed screen text (not modal).
void Say(const char* Text, int32_t Ms);

}  // namespace item_service
