#pragma once
// The wire records of the inventory replies and the few steps the reply
// handlers share. Each record is read into a scratch TThing, whose fields
// carry the attributes; the slot number goes to SlotNo.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/item_records.h"

namespace net {
class Reader;
}
class TPlayer;

// The whole-inventory record of 23/5 and 23/88.
inline constexpr size_t kInventoryRecordSize = 33;
// The grant record of 23/6, 23/68 and 23/203, and the added-item record of
// 23/8: both end with Attribute5.
inline constexpr size_t kGrantRecordSize = 31;
// The list record of 23/43, 23/47 and 23/61.
inline constexpr size_t kShortRecordSize = 7;

// Each raises net::RangeError, reading nothing, when the record is not
// whole.
void ReadInventoryRecord(net::Reader& r, TThing& out);
// Id and a 16-bit count, then the attributes.
void ReadGrantRecord(net::Reader& r, TThing& out, uint16_t& count);
// Slot, id and a count byte (into Count), then the attributes.
void ReadAddedRecord(net::Reader& r, TThing& out);
// Slot, id, count, wear, Attribute1 and ForgeLevel.
void ReadShortRecord(net::Reader& r, TThing& out);

// TThing::AddItems on the slot with the record's id and attributes; the
// count taken.
uint8_t AddRecordToSlot(TThing& slot, const TThing& record, int32_t count);
// TPlayer::AddItemToInventory with the record's id and attributes; fixed
// slot 0: wherever there is room.
void AddGrantToInventory(TPlayer& player, const TThing& record, int32_t count, uint8_t fixedSlot);
// Places a count of the item on the inventory grid at the slot.
void PlaceOnInventoryGrid(uint16_t id, int32_t count, uint8_t slot);
// 23/5 keeps a slot offered on the stall, held by a feature (a busy kind)
// or lent out (BusyAux).
bool SlotHeldOnReload(const TPlayer& player, uint8_t slot);
// The slot's item lies in an express delivery (BusyAux 2).
bool SlotLentToExpress(uint8_t slot);
// A bag window stops waiting for its move or swap answer.
void EndAwaitedMove();

// "Obtain 3 pcs Name+7", or "Convert ..." for the two convert items.
std::string ObtainText(uint16_t id, uint32_t count, uint8_t plusLevel);
// The item-gain sound from the installation folder.
void PlayGainSound();
