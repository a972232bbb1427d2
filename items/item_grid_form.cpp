/*
 * Shows a bag as a window of item icons, five to a row, with a place map behind them. For the
 * player's inventory the status window EquipForm holds the leading copy: after painting, PaintTree
 * pulls its icon states and grid over through SyncFromInventory, so changes made only to the icons
 * here last until the next copy. The window also picks items for hot keys and battle commands, and
 * hands a dragged icon's drop to its own DropItem. ItemWindowLinks carries the calls that leave
 * for other windows.
 */
#include "items/item_grid_form.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "actors/actor_context.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "graphics/grid_pictures.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_facade.h"
#include "items/drag_item.h"
#include "items/equip_form.h"
#include "items/equip_manage.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_items.h"
#include "player/traffic_manage.h"

namespace {

constexpr uint8_t kGarageKind = 11;

// Kinds of items that go on a hot key or into a battle command.
bool Pickable(uint16_t id) {
  if (!ItemTable || ItemTable->IndexOf(id) == 0) return false;
  const uint8_t kind = ItemTable->GetKind(id);
  // Kind 38 is pickable only with sub kind 25 or 54; the kinds listed below need no sub kind.
  if (kind == 38) {
    const uint8_t sub = ItemTable->GetSubKind(id);
    return sub == 25 || sub == 54;
  }
  return kind == 16 || kind == 17 || kind == 18 || kind == 19 || kind == 50 || kind == 52;
}

// What a bag icon takes from the status window's icon of its slot; its
// container kind, place, events, window values, hover and digits stay its own.
void CopyItemState(TWk_EquipImage& to, const TWk_EquipImage& from) {
  to.PictureIndex = from.PictureIndex;
  to.SlotNo = from.SlotNo;
  to.Count = from.Count;
  // The copy repeats after painting, so an unchanged hint is left alone.
  if (to.Hint != from.Hint) to.Hint = from.Hint;
  to.ItemId = from.ItemId;
  to.BusyKind = from.BusyKind;
  to.LockFlags = from.LockFlags;
  to.BusyAux = from.BusyAux;
  to.VehicleState = from.VehicleState;
  to.Wear = from.Wear;
  to.Attribute1 = from.Attribute1;
  to.ForgeLevel = from.ForgeLevel;
  to.InsertedItemId = from.InsertedItemId;
  to.TimeValue = from.TimeValue;
  to.PlusLevel = from.PlusLevel;
  to.Attribute3 = from.Attribute3;
  to.LookItemId = from.LookItemId;
  to.AmmoItemId = from.AmmoItemId;
  to.Draggable = from.Draggable;
  to.Attribute6 = from.Attribute6;
}

}  // namespace

// One set of links serves the whole program. It is built on the first call and handed out by
// reference, so a link set by one caller is seen by the others.
TItemWindowLinks& ItemWindowLinks() {
  static TItemWindowLinks links;
  return links;
}

TGy_ItemGridForm::TGy_ItemGridForm() {
  ClassTag = "TGy_ItemGridForm";
  // Index 0 gets an icon too, which lets slot numbers index the array directly. It receives no tag
  // and no click handlers here.
  Icons[0] = new TWk_EquipImage(this);
  for (int32_t i = 1; i <= kSlots; ++i) {
    auto* icon = new TWk_EquipImage(this);
    Icons[size_t(i)] = icon;
    icon->ClassTag = "ItemImage";
    icon->SetSourceKind(1, 255);
    // The tag is the slot number, and the double-click handler learns from it which icon was hit.
    icon->Tag = i;
    icon->Color = 0;
    icon->OnLeftDown = [this] { IconLeftDown(); };
    icon->OnDblClickTag = [this](int32_t tag) { IconDblClick(tag); };
  }
  LayoutIcons(0, 0);
  if (PicDB) BlockPicture = PicDB->IndexOfName("Item_Block");
  Grid = std::make_unique<TGY_ItemGrid>(ItemTable, uint8_t(50), uint8_t(50));
}

TGy_ItemGridForm::~TGy_ItemGridForm() {
  Grid.reset();
}

// Slot 7 falls in row 1, column 2, so its icon stands one pitch right of X0 and one pitch below
// Y0.
void TGy_ItemGridForm::LayoutIcons(int32_t X0, int32_t Y0) {
  for (int32_t i = 1; i <= kSlots; ++i) {
    const int32_t r = (i - 1) / 5;
    const int32_t c = i - 5 * r;
    Icons[size_t(i)]->SetPicture("", (c - 1) * kPitch + X0, r * kPitch + Y0, 32, 32, true, 0, 0, 32,
                                 32);
  }
}

void TGy_ItemGridForm::IconLeftDown() {
  if (!DragItem) return;
  // The drag object is shared, so the drop handler is set anew at the start of a drag to bring the
  // drop back to this window.
  DragItem->OnDrop = [this](TFq_DragItem& drag, TFq_GrBasic* target) { DropItem(drag, target); };
  DragItem->DragKind = 0;
}

void TGy_ItemGridForm::PickItem(int32_t Slot) {
  if (Slot < 0 || Slot > kSlots) return;
  const uint16_t id = uint16_t(Icons[size_t(Slot)]->ItemId);
  if (id == 0) return;
  if (!Pickable(id)) return;
  // Outside battle, or without a player, the item goes to the mouse to be put on a hot key. In
  // battle it becomes the item of the command.
  if (!LocalPlayer || !LocalPlayerInBattle()) {
    links::Call(ItemWindowLinks().SetupMouse, uint8_t(15));
    links::Call(ItemWindowLinks().ArmHotKeyItem, id);
    return;
  }
  // The bag must still hold the item; the command takes the slot picked.
  const int32_t found = ThingManage ? ThingManage->FindItemSlot(id, false, 0) : 0;
  if (found != 0) links::Call(ItemWindowLinks().ChooseBattleItem, id, Slot);
}

bool TGy_ItemGridForm::ShowsInventory() const {
  // The first icon's source kind answers for the whole window. The constructor sets 1, which
  // counts as the inventory.
  return Icons[1]->SourceKind != kGarageKind;
}

bool TGy_ItemGridForm::BagHidden() const {
  return EquipForm && EquipForm->DisplayMode == 1;
}

void TGy_ItemGridForm::SyncFromInventory() {
  // The status window can itself be this form, and then there is nothing to copy.
  if (!EquipForm || EquipForm == this) return;
  const bool copyVisible = EquipForm->DisplayMode != 1;
  for (int32_t i = 1; i <= kSlots; ++i) {
    TWk_EquipImage& to = *Icons[size_t(i)];
    const TWk_EquipImage& from = *EquipForm->Icons[size_t(i)];
    CopyItemState(to, from);
    // While the status window is in DisplayMode 1 its icons' visibility is not taken over, and the
    // icons here keep their own.
    if (copyVisible) to.Visible = from.Visible;
    to.Width = from.Width;
    to.Height = from.Height;
  }
  // The place map goes along with the icons, so that both describe the same bag.
  EquipForm->Grid->CopyCellsTo(Grid.get());
}

// Draws the block picture for inventory items larger than one cell. Ids come from the player's
// inventory, not from the icons, which may lag behind by one copy.
void TGy_ItemGridForm::Paint() {
  TFq_FixedForm::Paint();
  if (!ShowsInventory() || BagHidden() || !LocalPlayer || !ItemTable || !PicDB) return;
  for (int32_t i = 1; i <= kSlots; ++i) {
    const uint16_t id = LocalPlayerItems()->Inventory[size_t(i)].ItemId;
    TWk_EquipImage& icon = *Icons[size_t(i)];
    if (id == 0 || !icon.Visible) continue;
    // A forging mark left behind by a used-up item is dropped here; the next
    // copy restores it while the status window still holds it.
    const uint8_t kind = ItemTable->GetKind(id);
    if ((kind == 0 || kind >= 17) && icon.Wear == 250 && EquipForm &&
        EquipForm->Icons[size_t(i)]->BusyAux == 5)
      icon.BusyAux = 0;
    const uint32_t record = ItemTable->IndexOf(id);
    if (record == 0) continue;
    const tables::RecordView r = ItemTable->Record(record);
    const uint8_t w = r.U8(tables::item_field::Width), h = r.U8(tables::item_field::Height);
    if (w <= 1 && h <= 1) continue;
    // Only sides of 1..5 have a block to ask for. A 2 x 3 item asks for GridPicture(1, 2, 3), and
    // a negative answer draws nothing.
    if (w > 5 || h > 5 || w == 0 || h == 0) continue;
    const int32_t picture = GridPicture(1, w, h);
    if (picture < 0) continue;
    const TPoint p = icon.AbsolutePos();
    PicDB->Draw(picture, p.X, p.Y, true, 0);
  }
}

void TGy_ItemGridForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  TFq_FixedForm::PaintTree(Device);
  // The copy follows the drawing, so a change in the status window shows here one paint later. A
  // hidden window returns above and copies nothing.
  if (ShowsInventory()) SyncFromInventory();
}
