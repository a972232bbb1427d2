// Items dropped on the equipment sets window: the checks, the sweep that
// keeps one item per upper position in the set, and the one set-mark update
// that tells the server every changed mark.
#include <cstdint>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "features/crafting/equip_image.h"
#include "features/crafting/storage/eq_chg_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "player/player.h"
#include "player/usability_checks.h"

namespace {

// Drops from the inventory and from the extra pack both end in DropOnSet. It finishes its checks
// before it changes a mark, so a refused drop leaves the set as it was. It then takes the current
// set's mark from the items that give way, adds it to the dropped item, and passes the collected
// changes to SendMarks in one call. Items are named by location codes: 1 to 50 for inventory
// slots, 51 to 56 for worn upper positions and 63 to 87 for extra pack cells.
constexpr uint8_t kSetCostumePosition = 17;

// Without the item table the position is 0, which DropOnSet turns away as neither an upper
// position nor the costume.
uint8_t DropPositionOf(uint16_t id) {
  return ItemTable ? ItemTable->GetEquipPos(id) : 0;
}

std::string DropNameOf(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

}  // namespace

bool TOq_EQChgForm::CanWear(uint16_t Id, bool Show) const {
  // Show is handed on to the check: DropOnSet passes true for the dropped item and false for a
  // bag's contents, where it shows a message of its own.
  if (!PartnerMode) return CanEquipItem(Id, Show);
  return LocalPlayer && CanEquipPartnerItem(LocalPlayer->CurrentPetSlot, Id, Show);
}

void TOq_EQChgForm::DropItem(int32_t InventorySlot, int32_t Tag) {
  if (!LocalPlayer || InventorySlot < 1 || InventorySlot > 50) return;
  TThing& thing = LocalPlayer->Inventory[size_t(InventorySlot)];
  if (thing.ItemId == 0) return;
  DropOnSet(thing.ItemId, uint8_t(InventorySlot), thing, false, Tag);
}

void TOq_EQChgForm::DropPackItem(int32_t PackCell, int32_t Tag) {
  if (!LocalPlayer || PackCell < 1 || PackCell > 25) return;
  TThing& thing = LocalPlayer->ExtraPackItems[size_t(PackCell)];
  if (thing.ItemId == 0) return;
  // Cell 3 gets code 65. SweepUpper builds pack codes by the same sum, so the two must stay equal.
  DropOnSet(thing.ItemId, uint8_t(62 + PackCell), thing, true, Tag);
}

void TOq_EQChgForm::DropOnSet(uint16_t Id, uint8_t OwnCode, TThing& Thing, bool FromPack,
                              int32_t Tag) {
  if (TFItem::IsBagItem(Id)) {
    ShowTimedMessage(DropNameOf(Id) + "Can't place here", 1200);
    return;
  }
  const uint8_t position = DropPositionOf(Id);
  const bool upper = position >= 1 && position <= 6;
  if (!upper && position != kSetCostumePosition) return;
  if (!CanWear(Id, true)) return;
  // Any non-zero kind blocks any other, without comparing the two, and the slot being dropped on
  // is searched as well.
  if (TFItem::GetSameItemKind(Id) != 0) {
    for (int32_t i = 14; i <= 18; ++i) {
      const int32_t shown = SetSlots[size_t(i)].Icon->ItemId;
      if (shown != 0 && TFItem::GetSameItemKind(uint16_t(shown)) != 0) {
        ShowTimedMessage("Can't place, same item", 2000);
        return;
      }
    }
  }
  // A tactics bag goes into a set only when the character can wear what it
  // holds.
  if (!FromPack && Thing.ContentFlag >= 1 && Thing.ContentFlag <= 6) {
    // Each content flag owns five consecutive cells, counted from 1: flag 3 gives first = 10 and
    // so cells 11 to 15.
    const size_t first = size_t(Thing.ContentFlag - 1) * 5;
    for (size_t i = 1; i <= 5; ++i) {
      const uint16_t cell = LocalPlayer->BagContents[first + i];
      if (cell != 0 && !CanWear(cell, false)) {
        ShowTimedMessage("First remove" + DropNameOf(Id) + "inside" + DropNameOf(cell), 1200);
        return;
      }
    }
  }

  std::vector<TMarkRecord> records;
  // An upper item goes by its own position and ignores the Tag; only a costume item looks at the
  // slot it was dropped on.
  if (upper) {
    SweepUpper(position, FromPack, records);
  } else {
    // The item shown in the slot dropped on gives way to the dropped one.
    const int32_t index = SlotIndexOfTag(Tag) >= 0 ? Tag + 7 : -1;
    if (index >= 0 && index < kSlotCount) {
      const uint8_t code = Location(SetSlots[size_t(index)]);
      const TMarkedItem shown = ItemAt(code, true);
      if (shown.Mark && shown.ItemId != 0) ClearDigit(code, *shown.Mark, records);
    }
  }
  // Must follow the sweep, which also covers the dropped item's own cell and could otherwise take
  // away the mark set here. The reference writes into the item itself, and an item that already
  // has the mark adds no record.
  uint8_t& mark = ModeMark(Thing);
  if (!set_marks::Has(mark, CurrentSet)) {
    mark = set_marks::Added(mark, CurrentSet);
    records.push_back({OwnCode, mark});
  }
  SendMarks(records);
}

void TOq_EQChgForm::SweepUpper(uint8_t Position, bool FromPack, std::vector<TMarkRecord>& Records) {
  TPlayer& p = *LocalPlayer;
  const uint8_t code = uint8_t(50 + Position);
  // Accepts null because the partner mode may have no current pet.
  const auto worn = [&](THuman* h) {
    if (!h) return;
    TEquip& e = h->EquipLooks[Position];
    if (e.ItemId != 0) ClearDigit(code, ModeMark(e), Records);
  };
  const auto pets = [&] {
    for (size_t i = 1; i < p.Pets.size(); ++i)
      if (p.Pets[i] && p.Pets[i]->CharId != 0) worn(p.Pets[i].get());
  };
  // A pack drop clears only the wearer of the current mode. An inventory drop clears the player
  // and the pets alike, and the mode merely decides whose records come first.
  if (FromPack) {
    worn(PartnerMode ? static_cast<THuman*>(p.CurrentPet()) : &p);
  } else if (PartnerMode) {
    pets();
    worn(&p);
  } else {
    worn(&p);
    pets();
  }
  // Both containers are swept wherever the drop came from, so no unworn item of this position
  // keeps the mark beside the new one.
  for (size_t s = 1; s <= 50; ++s) {
    TThing& t = p.Inventory[s];
    if (t.ItemId != 0 && DropPositionOf(t.ItemId) == Position)
      ClearDigit(uint8_t(s), ModeMark(t), Records);
  }
  for (size_t c = 1; c <= 25; ++c) {
    TThing& t = p.ExtraPackItems[c];
    if (t.ItemId != 0 && DropPositionOf(t.ItemId) == Position)
      ClearDigit(uint8_t(62 + c), ModeMark(t), Records);
  }
}
