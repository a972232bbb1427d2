#pragma once
#include <cstdint>
#include <string>

// The item records every layer above the tables shares: a numbered item slot
// of the player's lists, a bank cell and an equipment slot of a figure. The
// same instance attributes travel unchanged between an item slot and an
// equipment slot, so both use one set of field names.

// One numbered item slot: the inventory and the player's other item lists.
class TThing {
 public:
  TThing() = default;
  explicit TThing(uint8_t slotNo) : SlotNo(slotNo) {}

  uint16_t ItemId = 0;  // 0: empty
  uint8_t Wear = 0;     // 0..250; 250 broken or used up
  uint8_t Attribute1 = 0;
  uint8_t ForgeLevel = 0;
  uint8_t SlotNo = 0;  // fixed at creation
  bool StallMarked = false;
  int32_t StallPrice = 0;  // shared with SecondStallMarked
  bool ItemStallMarked = false;
  int32_t ItemStallPrice = 0;
  bool SecondStallMarked = false;
  uint8_t Count = 0;  // 0..50; 0 empty
  int32_t PictureIndex = -1;
  int32_t PictureIndex2 = -1;
  uint8_t VehicleState = 0;  // 0 put away, 1 taken out, 2 ridden
  uint32_t Value1 = 0;       // the item's counter (fuel, charge, uses)
  uint16_t Content = 0;      // what a container item holds
  uint16_t InsertedItemId = 0;
  double TimeValue = 0;  // date-time of the item instance (days)
  uint8_t PlusLevel = 0;
  uint8_t Attribute3 = 0;
  uint16_t LookItemId = 0;
  uint16_t AmmoItemId = 0;
  uint8_t Attribute4 = 0;
  uint8_t Attribute5 = 0;
  uint8_t Attribute6 = 0;   // the one attribute a stackable item keeps
  uint8_t ContentFlag = 0;  // bag items: entry 1..6 of the bag-contents table
  // 1: locked by support; the restore and re-roll tools refuse the item.
  // No server message sets it today.
  uint8_t SupportLock = 0;

  bool Empty() const { return ItemId == 0; }

  // Puts n pieces of the item into the slot and answers how many it took: a
  // stackable item up to 50 in the slot with only Attribute6 stored, any
  // other item exactly one with all its attributes. An empty slot takes the
  // item's id and icon; a slot that holds something keeps its id (the caller
  // chose a slot with the same item). Id 0 or n below 1 take nothing and
  // change nothing, so a count of 0 from the wire never leaves a slot that
  // looks occupied without an item.
  struct TAttributes {
    uint8_t Wear = 0;
    uint8_t Attribute1 = 0;
    uint8_t ForgeLevel = 0;
    uint16_t InsertedItemId = 0;
    double TimeValue = 0;
    uint32_t Value1 = 0;
    uint16_t Content = 0;
    uint8_t PlusLevel = 0;
    uint8_t Attribute3 = 0;
    uint16_t LookItemId = 0;
    uint16_t AmmoItemId = 0;
    uint8_t Attribute4 = 0;
    uint8_t Attribute5 = 0;
    uint8_t ContentFlag = 0;
    uint8_t Attribute6 = 0;
  };
  uint8_t AddItems(uint16_t id, int32_t n, const TAttributes& attributes);
  // Takes up to n pieces and answers how many; an emptied slot is cleared.
  uint8_t RemoveItems(int32_t n);
  // Empties the slot; SlotNo, PictureIndex2, Attribute4, Attribute5 and
  // ContentFlag keep their values.
  void Clear();
  // Copies every field but AmmoItemId, Attribute4, Attribute5 and
  // ContentFlag (SlotNo included).
  void Assign(const TThing& source);
  // The attributes as AddItems takes them.
  TAttributes Attributes() const;
  // The item table's name; empty for an unknown id.
  std::string ItemName() const;

  void SetStallMark(int32_t price);
  void ClearStallMark();
  void SetSecondStallMark(int32_t price);
  void SetItemStallMark(int32_t price);
  void ClearItemStallMark();
};

// One bank cell. Only ItemId, Count, Anchor and PictureIndex mean anything to
// the bank; the rest is carried for the windows that show the item.
class TBankThing {
 public:
  TBankThing() = default;
  explicit TBankThing(uint8_t slotNo) : SlotNo(slotNo) {}

  uint8_t Anchor = 0;  // the cell of the item covering this one; 0 none
  uint16_t ItemId = 0;
  uint8_t SlotNo = 0;
  uint8_t Count = 0;
  uint8_t Attr1 = 0;
  uint8_t Attr2 = 0;
  uint8_t Attr3 = 0;
  uint16_t Word1 = 0;
  double TimeValue = 0;
  uint8_t Attr4 = 0;
  uint8_t Attr5 = 0;
  uint16_t Word2 = 0;
  uint16_t Word3 = 0;
  uint32_t Value = 0;
  uint16_t Word4 = 0;
  int32_t PictureIndex = -1;
  uint8_t Attr6 = 0;

  // The attributes the server sends with a banked item, in wire order.
  struct TAttributes {
    uint8_t Attr1 = 0;
    uint8_t Attr2 = 0;
    uint8_t Attr3 = 0;
    uint16_t Word1 = 0;
    double TimeValue = 0;
    uint8_t Attr4 = 0;
    uint8_t Attr5 = 0;
    uint16_t Word2 = 0;
    uint32_t Value = 0;
    uint16_t Word4 = 0;
    uint16_t Word3 = 0;
    uint8_t Attr6 = 0;
  };
  // Puts n pieces into the cell and answers how many it took: a stackable
  // item up to 50 with only Value and Attr6 stored, any other item exactly
  // one with all its attributes. An empty cell takes the id and the icon.
  // Id 0 or n below 1 take nothing, so the wire cannot leave a counted cell
  // without an item.
  uint8_t AddItems(uint16_t id, int32_t n, const TAttributes& attributes);
  // Takes up to n pieces and answers how many; an emptied cell loses its id
  // and icon (the anchor stays for the caller to clear).
  uint8_t TakeItems(int32_t n);
  // Empties the cell. Its number stays, and the icon becomes "none" (-1):
  // a cell without its number, or with icon 0, would show a picture and be
  // lost to the slot searches.
  void Clear();
  // The item table's name; empty for an unknown id.
  std::string ItemName() const;
};

// One equipment slot of a figure: the item worn there, the look item that
// overrides its picture, its attributes and the picture shown.
class TEquip {
 public:
  TEquip() = default;
  explicit TEquip(uint8_t slot) : Slot(slot) {}

  uint16_t ItemId = 0;  // 0: empty
  uint8_t Wear = 0;
  uint8_t Attribute1 = 0;
  uint8_t ForgeLevel = 0;
  uint16_t InsertedItemId = 0;
  double TimeValue = 0;
  uint8_t PlusLevel = 0;
  uint8_t Attribute3 = 0;
  uint16_t LookItemId = 0;
  uint8_t Attribute4 = 0;
  uint8_t Attribute5 = 0;
  uint8_t Attribute6 = 0;
  uint8_t BagNumber = 0;  // the bag 1..6 a row-slot bag item stands for; kept by Clear
  uint8_t Slot = 0;       // fixed at creation
  int32_t PictureIndex = -1;

  // Empties the slot (BagNumber and Slot stay). Slot numbers 0..6 also clear
  // that slot's picture in the equipment window, through EquipSlotCleared.
  void Clear();
};

// Uses left of an item with `uses` uses at wear 0..250: the ceiling of
// (250 - wear) * uses / 250, in integers so that no rounding of a division
// adds a use (61 uses at wear 0 are 61). 0 for no uses.
uint32_t UsesLeft(uint8_t wear, uint32_t uses);

// Called by TEquip::Clear for slot numbers 0..6; the equipment window sets
// it when it exists.
extern void (*EquipSlotCleared)(uint8_t slot);
