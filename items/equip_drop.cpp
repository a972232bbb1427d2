// Drops on and from the status window's equipment cells: a bag item dropped
// on a worn, row or mech cell is put on the member shown; an item dragged
// out of such a cell goes back to the bag, moves within the row, or is
// destroyed (waste button) or dropped on the map (no control under the
// mouse). The rules and the requests are EquipManage's.
#include <algorithm>
#include <cstdlib>

#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "items/drag_item.h"
#include "items/equip_cells.h"
#include "items/equip_form.h"
#include "items/equip_manage.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

using namespace equip_cells;

// Row cell 1..5 of a row icon; 9 for every other cell.
uint8_t RowPositionOf(int32_t icon) {
  return icon >= kFirstRowIcon && icon <= kLastRowIcon ? uint8_t(icon - kFirstRowIcon + 1)
                                                       : kOffRow;
}

}  // namespace

void TFq_EquipForm2::WireEquipDrops() {
  for (TWk_EquipImage* icon : EquipIcons) {
    if (!icon) continue;
    icon->OnLeftDown = [this] { IconLeftDown(); };
    if (icon->Tag <= kLastRowIcon)
      icon->OnDblClickTag = [this](int32_t tag) { EquipIconDblClick(tag); };
    if (icon->SourceKind == kWornKind) {
      icon->OnRightUpTag = [this](int32_t tag) { EquipIconDblClick(tag); };
    } else {
      icon->OnRightUpTag = [this](int32_t tag) { EquipIconRightUp(tag); };
    }
  }
}

int32_t TFq_EquipForm2::BagIconIndex(const TFq_GrBasic* Control) const {
  for (int32_t i = 1; i <= kSlots; ++i)
    if (Control && Icons[size_t(i)] == Control) return i;
  return 0;
}

int32_t TFq_EquipForm2::EquipIconIndex(const TFq_GrBasic* Control) const {
  for (int32_t i = 1; i < kEquipIcons; ++i)
    if (Control && EquipIcons[size_t(i)] == Control) return i;
  return 0;
}

void TFq_EquipForm2::MoveWithinBag(int32_t From, int32_t To) {
  if (!ThingManage || !LocalPlayer) return;
  const TWk_EquipImage& source = *Icons[size_t(From)];
  const TWk_EquipImage& target = *Icons[size_t(To)];
  const auto busy = [](const TSlotState& s) {
    for (const uint8_t lock : s.LockFlags)
      if (lock != 0) return true;
    return s.BusyAux != 0 || s.BusyKind != 0;
  };
  if (busy(source) || source.VehicleState != 0 || busy(target)) return;
  // The item's cell that was grabbed, counted from its anchor.
  const int32_t grab = 5 * (source.PressY / kPitch) + source.PressX / kPitch;
  int32_t cell = To;
  if (&source == &target && InputDevice) {
    // A large item dropped onto its own footprint: the cell under the mouse.
    const TPoint at = source.AbsolutePos();
    cell = From + 5 * (std::abs(at.Y - InputDevice->MouseY) / kPitch) +
           std::abs(at.X - InputDevice->MouseX) / kPitch;
  }
  if (cell < grab) return;
  const int32_t anchor = cell - grab;
  if (anchor == From || anchor < 1 || anchor > kSlots) return;
  // As much of the stack as the cell holds when the same item lies there.
  const TThing& moved = LocalPlayer->Inventory[size_t(From)];
  const TThing& there = LocalPlayer->Inventory[size_t(anchor)];
  int32_t count = moved.Count;
  if (there.ItemId == moved.ItemId) count = std::min(count, std::max(0, 50 - int32_t(there.Count)));
  ThingManage->MoveItem(uint8_t(From), uint8_t(count), uint8_t(anchor), true);
}

void TFq_EquipForm2::DropItem(TFq_DragItem& Sender, TFq_GrBasic* Target) {
  if (Sender.ItemId == 0 || !EquipManage) return;
  TEquipManage& m = *EquipManage;
  const int32_t fromBag = BagIconIndex(Sender.Source);
  const int32_t fromCell = EquipIconIndex(Sender.Source);
  const int32_t toBag = BagIconIndex(Target);
  const int32_t toCell = EquipIconIndex(Target);
  if (fromBag != 0) {
    if (toCell == 0) {
      if (toBag != 0) {
        MoveWithinBag(fromBag, toBag);
      } else if (Target == nullptr) {
        // Released over the map: one piece goes down, never during a fight.
        if (LocalPlayer && LocalPlayer->BattleRole == 0) DropOne(LocalPlayer->Inventory[fromBag]);
      } else if (Target == static_cast<const TFq_GrBasic*>(DiscardButton)) {
        // Until the count dialog asks how many, the waste button takes the
        // whole stack (after the destroy question).
        if (ThingManage && LocalPlayer)
          ThingManage->DiscardItem(fromBag, LocalPlayer->Inventory[fromBag].Count);
      } else {
        links::Ask(ItemWindowLinks().PlaceOnHotKey, false, Target, uint16_t(Sender.ItemId));
      }
      return;
    }
    switch (EquipIcons[size_t(toCell)]->SourceKind) {
      case kWornKind:
        m.PutOn(fromBag);
        break;
      case kMechIconKind:
        m.PutOnMech(fromBag, false);
        break;
      case kRowKind:
        m.PutOnRowSlot(fromBag, RowPositionOf(toCell));
        break;
      default:
        break;
    }
    return;
  }
  if (fromCell == 0) return;
  const TWk_EquipImage& cell = *EquipIcons[size_t(fromCell)];
  const bool waste = Target != nullptr && Target == static_cast<const TFq_GrBasic*>(DiscardButton);
  if (cell.SourceKind == kWornKind) {
    if (toBag != 0) {
      m.TakeOff(fromCell, toBag, 0);
    } else if (waste) {
      m.DestroyWorn(fromCell);
    } else if (Target == nullptr) {
      m.DropWornToFloor(fromCell);
    }
    return;
  }
  const int32_t partSlot = cell.SourceKind == kMechIconKind ? kMechPartSlot : fromCell - 7;
  const uint8_t row = cell.SourceKind == kMechIconKind ? 0 : RowPositionOf(fromCell);
  if (toBag != 0) {
    if (cell.SourceKind == kRowKind) {
      m.TakeOffRowSlot(partSlot, toBag, row);
    } else {
      m.TakeOffPart(partSlot, toBag);
    }
  } else if (toCell != 0 && cell.SourceKind == kRowKind &&
             EquipIcons[size_t(toCell)]->SourceKind == kRowKind) {
    if (toCell != fromCell) m.MoveRowSlot(row, RowPositionOf(toCell));
  } else if (waste) {
    m.DestroyPart(partSlot, row);
  } else if (Target == nullptr) {
    m.DropPartToFloor(partSlot, row);
  }
}
