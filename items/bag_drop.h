#pragma once
#include <cstdint>
#include <string>

class TFq_DragItem;
class TFq_GrBasic;
class TWk_EquipImage;

// The parts of a bag drop that the house's own drop rules share.
namespace bag_drop {

// The drag's source as an item icon; nullptr for any other source.
TWk_EquipImage* SourceIcon(const TFq_DragItem& Drag);
// The press that began the drag held exactly Ctrl and one button.
bool CtrlDrop(const TFq_DragItem& Drag);
// The slot the feature holding it keeps busy (silent), for allowed kind 1.
bool Busy(uint8_t Slot);
// The forging level or a look item marks the icon's item (not the look
// keeper 34194).
bool Marked(const TWk_EquipImage& Source);
// Both footprint sides are 1.
bool OneByOne(uint16_t Id);
// "Can place only inv items" (1,500 ms).
void OnlyInventoryItems();

// The bag item goes down on the floor: the count dialog, one piece of
// furniture, a worn item to the floor, or a refusal.
void DropOnFloor(const TFq_DragItem& Drag);

// The recycling question of an item: recycled (record byte 45 above 1 and
// material word), released or destroyed.
std::string RecycleQuestion(uint16_t Id);
// Asks it; OK recycles through the house's furniture manager.
void AskRecycle(uint16_t Id);

}  // namespace bag_drop
