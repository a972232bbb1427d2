// Drops from the status window's equipment cells: an item dragged out of a
// worn, row or mech cell goes back to the bag, moves within the row, or is
// destroyed (waste button) or dropped on the map (no control under the
// mouse). The rules and the requests are EquipManage's. A bag item's drop,
// onto these cells too, is every bag window's.
#include <algorithm>
#include <cstdlib>

#include "gui/boxes/talk_msg_form.h"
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

// A worn item dropped on a repair or forging window (or its picture) is
// refused with that window's text.
bool RefusedByWorkWindow(TFq_GrBasic& target) {
  static constexpr struct {
    const char* Class;
    const char* Text;
    int32_t Ms;
  } kWindows[] = {{"TYb_RepairForm", "Remove before repair!", 1500},
                  {"TEquipEnhanceRecoverForm", "Remove before repair!", 1500},
                  {"TReferToMaterial", "Can't place", 2000},
                  {"TBq_plierForm", "Can't place", 1500}};
  const std::string& window = target.Root()->ClassName;
  for (const auto& w : kWindows)
    if (window == w.Class) {
      ShowTimedMessage(w.Text, w.Ms);
      return true;
    }
  return false;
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
      icon->OnLeftUpTag = [this](int32_t tag) { RowIconLeftUp(tag); };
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

void TFq_EquipForm2::DropItem(TFq_DragItem& Sender, TFq_GrBasic* Target) {
  const int32_t fromCell = EquipIconIndex(Sender.Source);
  if (fromCell == 0) {
    // A bag item goes where any bag's item goes, also onto these cells.
    TGy_ItemGridForm::DropItem(Sender, Target);
    return;
  }
  if (Sender.ItemId == 0 || !EquipManage) return;
  TEquipManage& m = *EquipManage;
  const int32_t toBag = BagIconIndex(Target);
  const int32_t toCell = EquipIconIndex(Target);
  const TWk_EquipImage& cell = *EquipIcons[size_t(fromCell)];
  const bool waste = Target != nullptr && Target == static_cast<const TFq_GrBasic*>(DiscardButton);
  if (cell.SourceKind == kWornKind && Target && RefusedByWorkWindow(*Target)) return;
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
