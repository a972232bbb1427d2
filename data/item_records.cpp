/*
 * Carries out the changes to item slots, bank cells and equipment slots. Adding asks the global
 * ItemTable whether an item stacks and which icon it has; without a table the item counts as
 * single and gets icon -1. Taking the last piece also removes the item's identity, so a count of 0
 * and an empty id go together. The clearing methods build a fresh object and carry over only the
 * fields that must survive.
 */
#include "data/item_records.h"

#include "data/item_table.h"

namespace {
constexpr uint8_t kMaxStack = 50;
}  // namespace

void (*EquipSlotCleared)(uint8_t slot) = nullptr;

void TEquip::Clear() {
  // Both values are saved first because the assignment below resets the whole object. The callback
  // comes last and so finds the slot already empty.
  const uint8_t bag = BagNumber;
  const uint8_t slot = Slot;
  *this = TEquip(slot);
  BagNumber = bag;
  if (slot <= 6 && EquipSlotCleared) EquipSlotCleared(slot);
}

uint8_t TThing::AddItems(uint16_t id, int32_t n, const TAttributes& a) {
  if (id == 0 || n < 1) return 0;
  if (Count == 0) {
    PictureIndex = ItemTable ? ItemTable->GetPictureIndex(id) : -1;
    ItemId = id;
  }
  // Written before the room is known, so a full stack that takes nothing still gets the new value.
  Attribute6 = a.Attribute6;
  if (ItemTable && ItemTable->IsStackable(id)) {
    // Strictly less, so a stack that becomes exactly full takes the path below. With 45 in the
    // slot, 3 more fit here; 8 more leave 50 and answer 5.
    if (Count < kMaxStack && n < kMaxStack - Count) {
      Count = uint8_t(Count + n);
      return uint8_t(n);
    }
    const uint8_t taken = uint8_t(Count < kMaxStack ? kMaxStack - Count : 0);
    Count = kMaxStack;
    return taken;
  }
  Count = 1;
  Wear = a.Wear;
  Attribute1 = a.Attribute1;
  ForgeLevel = a.ForgeLevel;
  InsertedItemId = a.InsertedItemId;
  TimeValue = a.TimeValue;
  Value1 = a.Value1;
  Content = a.Content;
  PlusLevel = a.PlusLevel;
  Attribute3 = a.Attribute3;
  LookItemId = a.LookItemId;
  AmmoItemId = a.AmmoItemId;
  Attribute4 = a.Attribute4;
  Attribute5 = a.Attribute5;
  ContentFlag = a.ContentFlag;
  return 1;
}

uint8_t TThing::RemoveItems(int32_t n) {
  if (n < 0) n = 0;
  uint8_t taken = 0;
  // Taking exactly Count goes to the other branch, which empties the slot.
  if (Count > n) {
    Count = uint8_t(Count - n);
    taken = uint8_t(n);
  } else {
    taken = Count;
    Count = 0;
  }
  if (Count == 0) Clear();
  return taken;
}

void TThing::Clear() {
  TThing kept(SlotNo);
  kept.PictureIndex2 = PictureIndex2;
  kept.Attribute4 = Attribute4;
  kept.Attribute5 = Attribute5;
  kept.ContentFlag = ContentFlag;
  *this = kept;
}

void TThing::Assign(const TThing& s) {
  // Saved around a whole-object copy, so a field added to the class later is copied unless it is
  // set aside here too.
  const uint16_t ammo = AmmoItemId;
  const uint8_t a4 = Attribute4, a5 = Attribute5, flag = ContentFlag;
  *this = s;
  AmmoItemId = ammo;
  Attribute4 = a4;
  Attribute5 = a5;
  ContentFlag = flag;
}

TThing::TAttributes TThing::Attributes() const {
  // Filled by position: the order must match the declaration of TAttributes, or neighbours of the
  // same type swap unnoticed.
  return {Wear,       Attribute1, ForgeLevel, InsertedItemId, TimeValue,
          Value1,     Content,    PlusLevel,  Attribute3,     LookItemId,
          AmmoItemId, Attribute4, Attribute5, ContentFlag,    Attribute6};
}

std::string TThing::ItemName() const {
  return ItemTable ? ItemTable->GetName(ItemId) : std::string();
}

uint8_t TBankThing::AddItems(uint16_t id, int32_t n, const TAttributes& a) {
  if (id == 0 || n < 1) return 0;
  if (Count == 0) {
    ItemId = id;
    PictureIndex = ItemTable ? ItemTable->GetPictureIndex(id) : -1;
  }
  if (ItemTable && ItemTable->IsStackable(id)) {
    Attr1 = Attr2 = Attr3 = Attr4 = Attr5 = 0;
    Word1 = Word2 = Word3 = 0;
    TimeValue = 0;
    Value = a.Value;
    Attr6 = a.Attr6;
    // With 48 in the cell and n of 5, room is 2, so 2 are taken and Count ends at 50.
    const int32_t room = Count < kMaxStack ? kMaxStack - Count : 0;
    const uint8_t taken = uint8_t(n < room ? n : room);
    Count = uint8_t(Count + taken);
    return taken;
  }
  Count = 1;
  Attr1 = a.Attr1;
  Attr2 = a.Attr2;
  Attr3 = a.Attr3;
  Word1 = a.Word1;
  TimeValue = a.TimeValue;
  Attr4 = a.Attr4;
  Attr5 = a.Attr5;
  Word2 = a.Word2;
  Value = a.Value;
  Word4 = a.Word4;
  Word3 = a.Word3;
  Attr6 = a.Attr6;
  return 1;
}

uint8_t TBankThing::TakeItems(int32_t n) {
  if (n < 0) n = 0;
  uint8_t taken = Count;
  if (Count > n) {
    taken = uint8_t(n);
    Count = uint8_t(Count - n);
  } else {
    Count = 0;
  }
  if (Count == 0) {
    ItemId = 0;
    PictureIndex = -1;
  }
  return taken;
}

void TBankThing::Clear() {
  *this = TBankThing(SlotNo);
}

std::string TBankThing::ItemName() const {
  return ItemTable ? ItemTable->GetName(ItemId) : std::string();
}

void TThing::SetStallMark(int32_t price) {
  StallMarked = true;
  StallPrice = price;
}

void TThing::ClearStallMark() {
  StallMarked = false;
  // Both marks go together because they share StallPrice.
  SecondStallMarked = false;
  StallPrice = 0;
}

void TThing::SetSecondStallMark(int32_t price) {
  SecondStallMarked = true;
  StallPrice = price;
}

void TThing::SetItemStallMark(int32_t price) {
  ItemStallMarked = true;
  ItemStallPrice = price;
}

void TThing::ClearItemStallMark() {
  ItemStallMarked = false;
  ItemStallPrice = 0;
}

uint32_t UsesLeft(uint8_t wear, uint32_t uses) {
  // The product is formed in 64 bits since 250 times a large count overflows 32. Adding 249 rounds
  // up: wear 125 with 3 uses gives (375 + 249) / 250 = 2.
  const uint32_t left = wear >= 250 ? 0 : 250u - wear;
  return uint32_t((uint64_t(left) * uses + 249) / 250);
}
