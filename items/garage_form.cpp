// The house store window: the garage list on a 5 x 5 grid and its take-out
// request 62/9.
#include "items/garage_form.h"

#include <algorithm>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "graphics/grid_pictures.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/player.h"

TGy_GarageForm* GarageForm = nullptr;

namespace {

constexpr int32_t kAnnounceMs = 1500;

TFq_FixedButton* GarageButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                              int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  return b;
}

// Null without a local player or for a slot outside 1..50, so callers need one null test. The slot
// is the index itself: entry 0 of GarageItems is never handed out.
TThing* GarageSlot(int64_t slot) {
  if (!LocalPlayer || slot < 1 || slot > TGy_GarageForm::kListSlots) return nullptr;
  return &LocalPlayer->GarageItems[size_t(slot)];
}

// The cell beside `cell` on the 5 x 10 bag in a keypad direction; 0 off the
// bag.
int32_t Neighbour(int32_t cell, int32_t rowStep, int32_t columnStep) {
  // The cell becomes a zero-based column and row, so a step over the side edge is caught instead
  // of wrapping: cell 5 is column 4, row 0, and one column to the right gives 0, not cell 6. Cell
  // 7 with steps -1, -1 gives cell 1.
  const int32_t column = (cell - 1) % 5 + columnStep;
  const int32_t row = (cell - 1) / 5 + rowStep;
  if (column < 0 || column > 4 || row < 0 || row > 9) return 0;
  return row * 5 + column + 1;
}

}  // namespace

TGy_GarageForm::TGy_GarageForm() {
  ClassTag = "TGy_GarageForm";
  SetPicture("Form_GetItem", ScreenWidth - 213, 100, 213, 260, true, 0, 0, 213, 260);
  LayoutIcons(25, 52);
  Grid = std::make_unique<TGY_ItemGrid>(nullptr, uint8_t(50), uint8_t(kCells));
  for (int32_t i = 1; i <= kSlots; ++i) {
    Icons[size_t(i)]->SetSourceKind(kGarageKind, 255);
    Icons[size_t(i)]->Visible = i <= kCells;
  }
  for (TFq_FixedButton* close : {GarageButton(this, "Btn_Close_1", 64, 231, 88, 25),
                                 GarageButton(this, "Btn_Close_s_1", 191, 23, 17, 17)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  if (PicDB) warehousePicture_ = PicDB->IndexOfName("Icon_WareHouse_1");
  Visible = false;
}

void TGy_GarageForm::AddItem(uint16_t ItemId, int32_t Count, const TThing::TAttributes& Attributes,
                             uint8_t Cell, bool Announce) {
  // The grid takes the count as a byte, so 256 would reach it as 0.
  if (Count < 1 || Count > 255) return;
  if (Cell == 0) Cell = Grid->FindPlace(ItemId);
  if (Cell == 0 || Cell > kCells) return;
  // The list is written only after the grid has accepted the whole count, so a refused item never
  // gets into the list.
  if (Grid->AddItem(ItemId, uint8_t(Count), Cell) != Count) return;
  TThing* slot = GarageSlot(Cell);
  if (!slot) return;
  TThing::TAttributes a = Attributes;
  a.Attribute4 = a.Attribute5 = a.ContentFlag = a.Attribute6 = 0;
  slot->AddItems(ItemId, Count, a);
  if (Announce && ItemTable)
    ShowTimedMessage("[" + ItemTable->GetName(ItemId) + "] " + std::to_string(Count) + " pcs " +
                         "gone to Item Finder",
                     kAnnounceMs);
}

void TGy_GarageForm::ClearStore() {
  Grid->Clear();
  if (LocalPlayer)
    for (TThing& slot : LocalPlayer->GarageItems)
      slot.Clear();
}

void TGy_GarageForm::RemoveAt(int32_t Slot, int32_t Count) {
  TThing* slot = GarageSlot(Slot);
  if (!slot || Count < 1) return;
  // Only the grid's count is limited, as it is a byte: 300 would wrap to 44 there. The slot gets
  // the full count.
  Grid->RemoveItem(uint8_t(Slot), uint8_t(std::min(Count, 255)));
  slot->RemoveItems(Count);
}

void TGy_GarageForm::RemoveByItemId(uint16_t ItemId, int32_t Count) {
  // Only the first slot holding the item is charged; a count larger than its stock does not go on
  // to the next slot.
  const int32_t slot = FindItemSlot(ItemId, 1);
  if (slot != 0) RemoveAt(slot, Count);
}

int32_t TGy_GarageForm::FindItemSlot(uint16_t ItemId, int32_t First) const {
  if (!LocalPlayer) return 0;
  for (int32_t s = First == 0 ? 1 : First; s <= kListSlots; ++s)
    if (LocalPlayer->GarageItems[size_t(s)].ItemId == ItemId) return s;
  return 0;
}

bool TGy_GarageForm::TakeItem(int32_t Slot, int32_t Cell, bool TryNeighbours, int32_t Count) {
  const TThing* slot = GarageSlot(Slot);
  const TGY_ItemGrid* bag = EquipForm ? EquipForm->Grid.get() : nullptr;
  if (!slot || !bag || slot->ItemId == 0 || Count < 1 || Count > 255 || Cell < 1 || Cell > 50)
    return false;
  // A cell qualifies only when the whole count goes in; a part is refused. Cell 0, which Neighbour
  // gives for a step off the bag, is turned down before the grid is asked.
  const auto fits = [&](int32_t cell) {
    return cell != 0 &&
           bag->PlaceableCount(uint8_t(cell), slot->ItemId, 0, uint8_t(Count)) == Count;
  };
  int32_t target = fits(Cell) ? Cell : 0;
  if (target == 0 && TryNeighbours) {
    // Row and column steps, upper row first: around cell 7 the order is 1, 2, 3, 6, 8, 11, 12, 13.
    constexpr int32_t kKeypad[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                       {0, 1},   {1, -1}, {1, 0},  {1, 1}};
    for (const auto& step : kKeypad) {
      const int32_t n = Neighbour(Cell, step[0], step[1]);
      if (fits(n)) {
        target = n;
        break;
      }
    }
  }
  if (target == 0) return false;
  // The 62/9 builder reads these fields from the window, so they must be set before Send. Neither
  // the store nor the bag changes here.
  TakeSlot = uint8_t(Slot);
  TakeCell = uint8_t(target);
  TakeCount = uint8_t(Count);
  if (FConnect) FConnect->Send(62, 9, 0);
  return true;
}

void TGy_GarageForm::RebuildGrid() {
  // The list is the source and the grid is replayed from it, so anything left in the grid from
  // before is dropped. Icon s shows list slot s.
  Grid->Clear();
  for (int32_t s = 1; s <= kCells; ++s) {
    TWk_EquipImage& icon = *Icons[size_t(s)];
    const TThing* t = GarageSlot(s);
    if (!t || t->ItemId == 0 || t->Count == 0 || !ItemTable) {
      icon.ItemId = 0;
      icon.Count = 0;
      icon.PictureIndex = -1;
      icon.PictureName.clear();
      // This runs for each frame the window is shown, so the hint is set only when it differs.
      if (!icon.Hint.empty()) icon.SetHint("");
      icon.Wear = icon.Attribute1 = icon.ForgeLevel = icon.Attribute6 = 0;
      icon.LookItemId = 0;
      icon.AmmoItemId = 0;
      icon.LockFlags = {};
      icon.SetSize(32, 32);
      continue;
    }
    const TGY_ItemGrid::TSize size = Grid->ItemSize(t->ItemId);
    icon.PictureIndex = ItemTable->GetPictureIndex(t->ItemId);
    // Cells are 34 pixels apart with a gap of 2: one cell gives 32, the size of an empty icon, two
    // give 66, three 100.
    icon.SetSize(34 * size.W - 2, 34 * size.H - 2);
    icon.SlotNo = s;
    icon.Count = t->Count;
    const std::string name = ItemTable->GetName(t->ItemId);
    if (icon.Hint != name) icon.SetHint(name);
    icon.ItemId = t->ItemId;
    icon.LockFlags[0] = t->StallMarked ? 1 : 0;
    icon.LockFlags[1] = t->ItemStallMarked ? 1 : 0;
    icon.Wear = t->Wear;
    icon.Attribute1 = t->Attribute1;
    icon.ForgeLevel = t->ForgeLevel;
    icon.Attribute6 = t->Attribute6;
    icon.LookItemId = t->LookItemId;
    icon.AmmoItemId = int16_t(t->AmmoItemId);
    uint8_t cell = uint8_t(s);
    Grid->AddItem(t->ItemId, t->Count, cell);
  }
}

void TGy_GarageForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // Comes before the base paints, so the icons drawn match the list of this frame; a hidden window
  // skips the work.
  RebuildGrid();
  TGy_ItemGridForm::PaintTree(Device);
}

void TGy_GarageForm::Paint() {
  TFq_FixedForm::Paint();
  if (!PicDB) return;
  const TPoint at = AbsolutePos();
  if (warehousePicture_ >= 0) PicDB->Draw(warehousePicture_, at.X + 75, at.Y + 11, true, 0);
  if (!ItemTable) return;
  for (int32_t s = 1; s <= kCells; ++s) {
    const TThing* t = GarageSlot(s);
    // Only items of several cells get this picture, drawn at the icon's place. Sizes beyond 5 x 5
    // are passed over, as is a size for which GridPicture gives a negative index.
    if (!t || t->Count == 0 || !ItemTable->IsMultiCell(t->ItemId)) continue;
    const TGY_ItemGrid::TSize size = Grid->ItemSize(t->ItemId);
    if (size.W > 5 || size.H > 5) continue;
    const int32_t picture = GridPicture(1, size.W, size.H);
    if (picture < 0) continue;
    const TPoint p = Icons[size_t(s)]->AbsolutePos();
    PicDB->Draw(picture, p.X, p.Y, true, 0);
  }
}

void RegisterGarageRequests(net::Composer& builders) {
  builders.on(
      62, 9,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!GarageForm) return;
        net::Body body(62, 9);
        body.u8(GarageForm->TakeSlot)
            .u8(GarageForm->TakeCell)
            .u8(GarageForm->TakeCount)
            .u16(GarageForm->FurnitureNumber);
        out.add(body);
      },
      "items");
}
