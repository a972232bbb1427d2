// The hover pass of the house: one piece or good under the mouse a frame.
#include <array>
#include <cstdint>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/housing/gd_utensil.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_machine.h"
#include "features/housing/utensil_manage.h"
#include "gui/input/input_device.h"
#include "items/drag_item.h"
#include "player/layouts.h"
#include "player/player.h"
#include "world/actor_set.h"

namespace {
namespace utensil_hover {

constexpr uint16_t kPrizeMachine = 39057;
// Floor 5's door row and the columns its doors may stand on.
constexpr int32_t kDoorRow = 39;
constexpr int32_t kDoorFirstColumn = 31;
constexpr int32_t kDoorLastColumn = 42;

struct TKey {
  int32_t Level = 0, Row = 0, Column = 0;
};

// Where the cell walk (levels, rows and columns from the far end) first
// meets a piece: its top level, bottom row and right column.
TKey KeyOf(const TUtensilRecordView& r) {
  int32_t w = 1, d = 1, h = 1;
  if (ItemTable) {
    const uint16_t index = ItemTable->IndexOf(r.ItemId);
    if (index != 0) {
      const tables::RecordView item = ItemTable->Record(index);
      w = item.U8(tables::item_field::PlaceByte2);
      d = item.U8(tables::item_field::PlaceByte1);
      h = item.U8(tables::item_field::PlaceByte3);
    }
  }
  if (r.Rotation == 1) std::swap(w, d);
  return TKey{r.Level + (h > 0 ? h - 1 : 0), r.Y + (d > 0 ? d - 1 : 0), r.X + (w > 0 ? w - 1 : 0)};
}

bool Before(const TKey& a, const TKey& b) {
  if (a.Level != b.Level) return a.Level > b.Level;
  if (a.Row != b.Row) return a.Row > b.Row;
  return a.Column > b.Column;
}

// The goods shown on a piece: up to five sale goods (none on the prize
// machine or vending furniture) or two case goods.
template <typename F>
void ForGoods(const TGdUtensil& piece, F&& visit) {
  if (!ItemTable) return;
  TUtensilGoods& goods = UtensilGoods();
  const uint8_t sale = ItemTable->IsSaleFurniture(piece.ItemId);
  if (piece.ItemId != kPrizeMachine && ItemTable->IsSubKind111(piece.ItemId) == 0)
    for (size_t p = 1; p <= 5; ++p) {
      const uint8_t k = piece.Contents[p];
      if (k >= 1 && k <= TUtensilGoods::kSaleItems) visit(goods.SaleItems[k]);
    }
  if (sale == 3)
    for (size_t p = 1; p <= 2; ++p) {
      const uint8_t k = piece.Contents[p];
      if (k >= 1 && k <= TUtensilGoods::kCaseItems) visit(goods.CaseItems[k]);
    }
}

}  // namespace utensil_hover
}  // namespace

namespace utensil_machine {

TFq_GrBasic* HoverPass(TUtensilManage& Manage, TFq_HInputDevice& Device, bool DecorMode) {
  namespace h = utensil_hover;
  if (!LocalPlayer || LocalPlayer->BattleState != 0 || !IsHouseMap(LocalPlayer->MapNo) ||
      !IsKind0156(LocalPlayer->FloorKind))
    return nullptr;
  // Pieces of the player's floor, front first; a fixed pool, no allocation.
  std::array<int16_t, TUtensilManage::kSlots> order{};
  std::array<h::TKey, TUtensilManage::kSlots + 1> keys{};
  int32_t n = 0;
  for (int32_t s = 1; s <= TUtensilManage::kSlots; ++s) {
    TGdUtensil& o = Manage.Objects[size_t(s)];
    if (o.FurnitureNo == 0) continue;
    // Pieces without cells are met from the scene's list, after the cells.
    if (ItemTable && ItemTable->IsItemSet39052(o.ItemId)) continue;
    TUtensilRecordView r;
    if (!UtensilRecordOf(o.FurnitureNo, r) || r.Floor != LocalPlayer->FloorKind) {
      o.Hovered = false;
      continue;
    }
    keys[size_t(s)] = h::KeyOf(r);
    int32_t j = n++;
    for (; j > 0 && h::Before(keys[size_t(s)], keys[size_t(order[size_t(j - 1)])]); --j)
      order[size_t(j)] = order[size_t(j - 1)];
    order[size_t(j)] = int16_t(s);
  }
  bool found = DecorMode;
  TFq_GrBasic* hovered = nullptr;
  // Upstairs the door on row 39 of floor 5 below still answers the mouse.
  if (!DecorMode && LocalPlayer->FloorKind == 6 && LocalPlayer->HomeLayout &&
      LocalPlayer->HomeLayout->Count != 0 && ItemTable)
    for (int32_t level = TGY_FurnitureMng::kLevels; level >= 1; --level)
      for (int32_t x = h::kDoorLastColumn; x >= h::kDoorFirstColumn; --x) {
        const uint8_t v = LocalPlayer->HomeLayout->GridValueAt(x, h::kDoorRow, level, 5);
        if (v == 0 || v > TGY_FurnitureMng::kEntries) continue;
        TGdUtensil* door = Manage.At(Manage.IndexOfUtensil(v));
        if (!door || !ItemTable->IsItemSet39224(door->ItemId)) continue;
        // The floor below is not drawn from here: the door answers where it
        // stands now, not where it was last drawn.
        door->PlaceOnScreen();
        door->PaintTree(Device);
        if (door->Hovered && !hovered) hovered = door;
      }
  for (int32_t i = 0; i < n; ++i) {
    TGdUtensil& piece = Manage.Objects[size_t(order[size_t(i)])];
    if (found) {
      piece.Hovered = false;
      h::ForGoods(piece, [&](TStallInFurItem& g) {
        if (&g != hovered) g.Hovered = false;
      });
      continue;
    }
    h::ForGoods(piece, [&](TStallInFurItem& g) {
      // A good without an item is no good; the one pressed is hidden while
      // its picture is dragged, and still answers the release's click.
      const bool shown = g.Visible || (DragItem && DragItem->Source == &g);
      g.Hovered = !found && g.ItemId != 0 && g.Active != 0 && shown &&
                  g.HitTest(Device.MouseX, Device.MouseY);
      if (g.Hovered) {
        found = true;
        hovered = &g;
        Device.FStopObject = &g;
      }
    });
    if (found) {
      piece.Hovered = false;
      continue;
    }
    piece.PaintTree(Device);
    found = piece.Hovered;
    if (found) hovered = &piece;
  }
  // The scene's list of pieces without cells: on the player's floor and
  // shown to the viewer they are hit-tested when nothing was found; all
  // others lose their hover. The list has holes where pieces left.
  if (HumManage) {
    const int32_t listed = HumManage->FurnitureShownCount;
    const TGY_FurnitureMng* home = LocalPlayer->HomeLayout.get();
    for (size_t e = 1, seen = 0; e < HumManage->FurnitureShown.size() && int32_t(seen) < listed;
         ++e) {
      const uint16_t number = HumManage->FurnitureShown[e];
      if (number == 0) continue;
      ++seen;
      TGdUtensil* piece = Manage.At(Manage.IndexOfUtensil(number));
      if (!piece) continue;
      TUtensilRecordView r;
      const bool here = UtensilRecordOf(number, r) && r.Floor == LocalPlayer->FloorKind && home &&
                        home->IsUtensilShown(number, piece->MapX, piece->MapY);
      if (!here || found) {
        piece->Hovered = false;
        continue;
      }
      piece->PaintTree(Device);
      found = piece->Hovered;
      if (found) hovered = piece;
    }
  }
  if (UtensilGoods().ExhibitItem.OwnerStandNo != 0) UtensilGoods().ExhibitItem.Hovered = false;
  return hovered;
}

}  // namespace utensil_machine
