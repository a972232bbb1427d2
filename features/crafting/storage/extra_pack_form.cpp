// The extra packs window: layout by packs owned, the footprint grid, the
// requests 68/1..68/4 with their neighbour search and the pack replies.
#include "features/crafting/storage/extra_pack_form.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/item_table.h"
#include "features/crafting/storage/eq_chg_form.h"
#include "graphics/grid_pictures.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "items/bag_drop.h"
#include "items/drag_item.h"
#include "items/equip_form.h"
#include "items/inventory_records.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/storage_window_links.h"
#include "items/thing_manage.h"
#include "items/throw_num_menu.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "player/player.h"

// Keeps the extra packs window in step with the local player's ExtraPackItems and turns drags and
// clicks into requests. The records are the source of truth: Refresh rebuilds the icons and the
// footprint grid from them, and the checks on the pack grid depend on that rebuild. A request
// method finds a target, stages cells and count in the Staged fields and sends only a minor,
// without touching the records. The records change when a reply arrives, through RemoveFromPack
// and AddToPack, or are reloaded whole by RevPacks. Cells count from 1, and 0 means none or let
// the receiver choose.
TGy_MiniThingGridForm* ExtraPackForm = nullptr;

namespace {

// The most pieces one cell may hold; the requests refuse a larger sum, while a drop trims its
// count to fit.
constexpr int32_t kStackCap = 50;
constexpr uint16_t kOneCellItem = 10001;
constexpr int32_t kWidth = 213;

struct TPackLayout {
  const char* Picture;
  int32_t Height;
  int32_t CloseY;
};
// Indexed by packs owned minus one: three packs use the entry with height 192 and the close button
// at 163.
constexpr TPackLayout kLayouts[5] = {{"Form_pack1", 132, 96},
                                     {"Form_pack2", 159, 130},
                                     {"Form_pack3", 192, 163},
                                     {"Form_pack4", 226, 197},
                                     {"Form_pack5", 260, 231}};

TThing* PackRecord(int32_t cell) {
  // Cell 0 passes and yields record 0, which holds no visible cell, so callers that change records
  // must reject 0 themselves.
  if (!LocalPlayer || cell < 0 || cell > TGy_MiniThingGridForm::kCells) return nullptr;
  return &LocalPlayer->ExtraPackItems[size_t(cell)];
}

TThing* InventoryRecord(int32_t slot) {
  // Slots run from 1 to 50; unlike the packs, slot 0 gives null here.
  if (!LocalPlayer || slot < 1 || slot > 50) return nullptr;
  return &LocalPlayer->Inventory[size_t(slot)];
}

// A cell beside `cell` on a grid of five columns and `rows` rows in a keypad
// direction; 0 off the grid.
int32_t Neighbour(int32_t cell, int32_t rows, int32_t rowStep, int32_t columnStep) {
  // Column and row are checked apart so a step never wraps to the next row: from cell 5 one step
  // right gives column 5 and returns 0, while cell 7 with steps -1, -1 gives cell 1.
  const int32_t column = (cell - 1) % 5 + columnStep;
  const int32_t row = (cell - 1) / 5 + rowStep;
  if (column < 0 || column > 4 || row < 0 || row >= rows) return 0;
  return row * 5 + column + 1;
}

// A reply's cell or slot outside its range ends the reply; the receive loop
// logs it.
uint8_t PackRange(uint8_t value, uint8_t low, uint8_t high) {
  if (value < low || value > high) throw ERangeError();
  return value;
}

void Send(uint8_t minor) {
  // The call carries no cells or count, so the Staged fields must be filled before it; without a
  // connection nothing is sent.
  if (FConnect) FConnect->Send(68, minor, 0);
}

// The cell grabbed inside a multi-cell icon, as rows x 5 + columns.
int32_t GrabOffset(const TFq_ItemImage& icon) {
  // With a pitch of 34, a press at X 40, Y 70 lies in column 1 of row 2 and gives 5 * 2 + 1 = 11.
  return 5 * (icon.PressY / TGy_MiniThingGridForm::kPitch) +
         icon.PressX / TGy_MiniThingGridForm::kPitch;
}

TFq_FixedButton* CloseButtonAt(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                               int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  b->CloseSound = true;
  return b;
}

}  // namespace

// Tries the wanted cell, then its eight neighbours from the upper left to the lower right, and
// returns the first that fits or 0. The first try goes to fits without a range check, so callers
// check the cell beforehand.
template <class Fits>
int32_t TGy_MiniThingGridForm::FindTarget(int32_t Cell, int32_t Rows, bool TryNeighbours,
                                          Fits&& fits) {
  if (fits(Cell)) return Cell;
  if (!TryNeighbours) return 0;
  constexpr int32_t kKeypad[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                     {0, 1},   {1, -1}, {1, 0},  {1, 1}};
  for (const auto& step : kKeypad) {
    const int32_t n = Neighbour(Cell, Rows, step[0], step[1]);
    if (n != 0 && fits(n)) return n;
  }
  return 0;
}

TGy_MiniThingGridForm::TGy_MiniThingGridForm() {
  ClassTag = "TGy_MiniThingGridForm";
  // Built as one pack's window, as wide as every pack picture, so that its
  // small close button lies inside it and on the screen.
  SetPicture(kLayouts[0].Picture, ScreenWidth - kWidth, 100, kWidth, kLayouts[0].Height, true, 0, 0,
             kWidth, kLayouts[0].Height);
  Grid = std::make_unique<TGY_ItemGrid>(nullptr, uint8_t(kStackCap), uint8_t(kCells));
  // Icon 0 is built too, on the place of cell 1, so that a cell number indexes Cells directly. It
  // stays hidden, because ApplyPackCount starts at 1.
  for (int32_t i = 0; i <= kCells; ++i) {
    auto* icon = new TWk_EquipImage(this);
    icon->SetSourceKind(kPackKind, 255);
    // The tag is the cell number that the drop and the right click work with.
    icon->Tag = i;
    // Cell 8 is column 2 of row 1, so it sits at x 25 + 68 = 93 and y 52 + 34 = 86.
    const int32_t x = 25 + ((std::max(i, 1) - 1) % 5) * kPitch;
    const int32_t y = 52 + ((std::max(i, 1) - 1) / 5) * kPitch;
    icon->SetPicture("", x, y, 32, 32, true, 0, 0, 32, 32);
    icon->OnLeftDown = [this] { BeginDrag(); };
    icon->OnRightDownTag = [this](int32_t tag) { TakeBack(tag); };
    icon->Visible = false;
    Cells[size_t(i)] = icon;
  }
  CloseButton = CloseButtonAt(this, "Btn_Close_1", 64, 96, 88, 25);
  SmallCloseButton = CloseButtonAt(this, "Btn_Close_s_1", 191, 23, 17, 17);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  if (PicDB) WithdrawOnlyPicture = PicDB->IndexOfName("Panel_RestrainBank_1");
  Visible = false;
}

TGy_MiniThingGridForm::~TGy_MiniThingGridForm() = default;

int32_t TGy_MiniThingGridForm::OpenCells() {
  // Five cells for each pack, so 3 packs open cells 1..15; without a player none are open.
  return LocalPlayer ? 5 * int32_t(LocalPlayer->BagSpace) : 0;
}

bool TGy_MiniThingGridForm::Storable() {
  return PackPutAllowed != 0;
}

void TGy_MiniThingGridForm::ApplyPackCount() {
  const int32_t count = LocalPlayer ? LocalPlayer->BagSpace : 0;
  // A count outside 1..5 would index past the layouts, so the window then keeps its present
  // picture and height.
  if (count >= 1 && count <= 5) {
    const TPackLayout& layout = kLayouts[count - 1];
    // Rows count from 0 here: three packs make row 2 the last one.
    Grid->SetLastRow(uint8_t(count - 1));
    SetPicture(layout.Picture, Left, Top, kWidth, layout.Height, true, 0, 0, kWidth, layout.Height);
    CloseButton->Top = layout.CloseY;
  }
  // Icons are only switched on here; Reset is what hides them again.
  for (int32_t i = 1; i <= std::min(5 * count, kCells); ++i)
    Cells[size_t(i)]->Visible = true;
}

void TGy_MiniThingGridForm::EmptyIcon(TWk_EquipImage& icon, const TThing* record) {
  icon.ItemId = 0;
  // An empty record still passes on its count and picture index; without a record they become 0
  // and -1.
  icon.Count = record ? record->Count : 0;
  icon.PictureIndex = record ? record->PictureIndex : -1;
  icon.PictureName.clear();
  if (!icon.Hint.empty()) icon.SetHint("");
  icon.Wear = icon.Attribute1 = icon.ForgeLevel = icon.PlusLevel = icon.Attribute3 = 0;
  icon.Attribute6 = 0;
  icon.InsertedItemId = 0;
  icon.TimeValue = 0;
  icon.Value1 = 0;
  icon.Content = 0;
  icon.LookItemId = 0;
  icon.AmmoItemId = 0;
  icon.SetSize(32, 32);
}

// Clears the grid and enters every filled record again, so a removed or moved item leaves no
// footprint behind. Code that asks Grid about free room calls this first, as the records may have
// changed since the last frame.
void TGy_MiniThingGridForm::Refresh() {
  Grid->Clear();
  for (int32_t c = 1; c <= kCells; ++c) {
    TWk_EquipImage& icon = *Cells[size_t(c)];
    icon.SlotNo = c;
    const TThing* t = PackRecord(c);
    // A record with an id but no count is treated as empty and gets no footprint; without the item
    // table every cell is.
    if (!t || t->ItemId == 0 || t->Count == 0 || !ItemTable) {
      EmptyIcon(icon, t);
      continue;
    }
    const TGY_ItemGrid::TSize size = Grid->ItemSize(t->ItemId);
    icon.PictureIndex = ItemTable->GetPictureIndex(t->ItemId);
    // An icon covers its cells less a 2 pixel gap: two cells wide is 34 * 2 - 2 = 66.
    icon.SetSize(kPitch * size.W - 2, kPitch * size.H - 2);
    icon.Count = t->Count;
    const std::string name = ItemTable->GetName(t->ItemId);
    if (icon.Hint != name) icon.SetHint(name);
    icon.ItemId = t->ItemId;
    icon.Wear = t->Wear;
    icon.Attribute1 = t->Attribute1;
    icon.ForgeLevel = t->ForgeLevel;
    icon.InsertedItemId = t->InsertedItemId;
    icon.TimeValue = t->TimeValue;
    icon.Value1 = t->Value1;
    icon.Content = t->Content;
    icon.PlusLevel = t->PlusLevel;
    icon.Attribute3 = t->Attribute3;
    icon.Attribute6 = t->Attribute6;
    icon.LookItemId = t->LookItemId;
    icon.AmmoItemId = int16_t(t->AmmoItemId);
    uint8_t cell = uint8_t(c);
    Grid->AddItem(t->ItemId, t->Count, cell);
  }
}

void TGy_MiniThingGridForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  TFq_FixedForm::PaintTree(Device);
  // Runs after the drawing, so this frame shows the icons as the previous refresh left them and
  // changed records appear with the next one.
  Refresh();
}

void TGy_MiniThingGridForm::Paint() {
  TFq_FixedForm::Paint();
  if (!PicDB) return;
  const TPoint at = AbsolutePos();
  // The panel covers the cells while the packs only give items back; a negative index means its
  // picture was not found.
  if (!Storable() && WithdrawOnlyPicture >= 0)
    PicDB->Draw(WithdrawOnlyPicture, at.X + 23, at.Y + 52, true, 0);
  if (!ItemTable) return;
  for (int32_t c = 1; c <= kCells; ++c) {
    const TWk_EquipImage& icon = *Cells[size_t(c)];
    if (!icon.Visible || icon.ItemId == 0) continue;
    const TGY_ItemGrid::TSize size = Grid->ItemSize(uint16_t(icon.ItemId));
    // Only items larger than one cell get a footprint picture, and sizes above 5 by 5 are left
    // without one.
    if (size.W == 1 && size.H == 1) continue;
    if (size.W > 5 || size.H > 5) continue;
    const int32_t picture = GridPicture(1, size.W, size.H);
    if (picture < 0) continue;
    const TPoint p = icon.AbsolutePos();
    PicDB->Draw(picture, p.X, p.Y, true, 0);
  }
}

// Empties the player's records along with the icons, then hides all cells; they come back only
// when ApplyPackCount runs again.
void TGy_MiniThingGridForm::Reset() {
  if (LocalPlayer)
    for (TThing& record : LocalPlayer->ExtraPackItems)
      record.Clear();
  for (TWk_EquipImage* icon : Cells) {
    icon->LockFlags = {};
    icon->BusyKind = 0;
    icon->BusyAux = 0;
    EmptyIcon(*icon, nullptr);
    icon->Visible = false;
  }
  Grid->Clear();
}

// Checks a move from inventory slot to pack cell and sends 68/3. True means only that the request
// was sent: the item stays where it is until RevPut handles the reply.
bool TGy_MiniThingGridForm::PutItem(uint8_t Slot, uint8_t Cell, bool TryNeighbours, uint8_t Count) {
  const TThing* item = InventoryRecord(Slot);
  if (!item || item->ItemId == 0 || Cell < 1 || Cell > std::min(OpenCells(), kCells) || Count < 1)
    return false;
  Refresh();
  const auto fits = [&](int32_t c) {
    // The whole count must fit at a cell; room for a part of it counts as no fit.
    return Grid->PlaceableCount(uint8_t(c), item->ItemId, 0, Count) >= Count;
  };
  const int32_t target = FindTarget(Cell, 5, TryNeighbours, fits);
  if (target == 0) return false;
  // Staged before the last checks, so a refusal below still overwrites the earlier staged values
  // but sends nothing.
  StagedFirst = Slot;
  StagedSecond = uint8_t(target);
  StagedCount = Count;
  const TThing* there = PackRecord(target);
  // 30 pieces already there and 25 more make 55, above the cap of 50, and are refused.
  if (item->Count < Count || int32_t(Count) + (there ? there->Count : 0) > kStackCap ||
      !fits(target))
    return false;
  // A bag item whose content flag is set cannot be stored; the player is told to clear and close
  // it first.
  if (TFItem::IsBagItem(item->ItemId) && item->ContentFlag != 0) {
    if (MsgBox && ItemTable)
      MsgBox->ShowMessage("Clear and close " + ItemTable->GetName(item->ItemId), 1500, false,
                          false);
    return false;
  }
  Send(3);
  return true;
}

bool TGy_MiniThingGridForm::TakeItemTo(uint8_t Cell, uint8_t Slot, bool TryNeighbours,
                                       uint8_t Count) {
  const TThing* record = PackRecord(Cell);
  // The target lies in the inventory, so its room is judged by the status window's grid; without
  // that window nothing can be taken.
  const TGY_ItemGrid* bag = EquipForm ? EquipForm->Grid.get() : nullptr;
  if (!record || !bag || Cell < 1 || Cell > OpenCells() || record->ItemId == 0 || Slot < 1 ||
      Slot > 50 || Count < 1)
    return false;
  const auto fits = [&](int32_t s) {
    return bag->PlaceableCount(uint8_t(s), record->ItemId, 0, Count) >= Count;
  };
  // The inventory's 50 slots are ten rows of five, against five rows for the packs.
  const int32_t target = FindTarget(Slot, 10, TryNeighbours, fits);
  if (target == 0) return false;
  StagedFirst = Cell;
  StagedSecond = uint8_t(target);
  StagedCount = Count;
  const TThing* there = InventoryRecord(target);
  if (record->Count < Count || int32_t(Count) + (there ? there->Count : 0) > kStackCap ||
      !fits(target))
    return false;
  Send(1);
  return true;
}

bool TGy_MiniThingGridForm::MoveItem(uint8_t From, uint8_t To, bool TryNeighbours, uint8_t Count) {
  const TThing* source = PackRecord(From);
  if (!source || From < 1 || From > OpenCells() || To < 1 || To > OpenCells() ||
      source->ItemId == 0 || Count < 1)
    return false;
  Refresh();
  const auto fits = [&](int32_t c) {
    // The neighbour search runs over all five rows, so cells of packs not owned have to be turned
    // down here: with 2 packs, cell 11 below cell 6 is refused.
    return c <= OpenCells() &&
           Grid->PlaceableCount(uint8_t(c), source->ItemId, From, Count) >= Count;
  };
  const int32_t target = FindTarget(To, 5, TryNeighbours, fits);
  if (target == 0) return false;
  StagedFirst = From;
  StagedSecond = uint8_t(target);
  StagedCount = Count;
  if (source->Count < Count) return false;
  Send(2);
  return true;
}

bool TGy_MiniThingGridForm::TakeBack(int32_t Cell) {
  if (Cell < 1 || Cell > kCells || Cell > OpenCells()) return false;
  // Room is tested with a fixed item id, not with the item in the cell, so a larger item can pass
  // this test.
  if (!ThingManage || ThingManage->FindFreeGridSlot(kOneCellItem) == 0) {
    ShowTimedMessage("No inventory space", 1000);
    return false;
  }
  // Only the cell is staged; the second number and the count keep whatever the last request left.
  StagedFirst = uint8_t(Cell);
  Send(4);
  return true;
}

void TGy_MiniThingGridForm::BeginDrag() {
  if (!DragItem) return;
  // The drag object is shared, so the handler is set again at each start of a drag to bring the
  // drop back to this window.
  DragItem->OnDrop = [this](TFq_DragItem& drag, TFq_GrBasic* target) { DropItem(drag, target); };
  DragItem->DragKind = 0;
}

void TGy_MiniThingGridForm::DropItem(TFq_DragItem& Sender, TFq_GrBasic* Target) {
  TWk_EquipImage* source = bag_drop::SourceIcon(Sender);
  // The drag's source is let go on every way out.
  struct Release {
    TFq_DragItem& Drag;
    ~Release() { Drag.Source = nullptr; }
  } release{Sender};
  if (!source || source->SourceKind != kPackKind || Sender.ItemId == 0) return;
  auto* target = dynamic_cast<TFq_ItemImage*>(Target);
  if (!target) return;
  // The clamp keeps the tag within the records and within a byte before it is narrowed.
  const uint8_t from = uint8_t(std::clamp(source->Tag, 0, kCells));
  const TThing* moved = PackRecord(from);
  if (!moved || moved->ItemId == 0) return;
  const bool ctrl = bag_drop::CtrlDrop(Sender);
  const int32_t grab = GrabOffset(*source);
  if (target->SourceKind == 1) {
    const TThing* there = InventoryRecord(target->Tag);
    if (!there) return;
    // A filled slot accepts only the same item, to add to its stack.
    if (there->ItemId != 0 && there->ItemId != moved->ItemId) return;
    if (ctrl) {
      if (!ThrowNumMenu) return;
      // With ctrl the number menu takes over from here, and no request is sent by this drop.
      ThrowNumMenu->OpenPackTake(from, uint8_t(target->Tag));
      ThrowNumMenu->Show();
      return;
    }
    int32_t count = moved->Count;
    // 40 pieces dropped on a stack of 20 are cut to 30; a full stack leaves 0 and the drop ends
    // below.
    if (there->ItemId == moved->ItemId && count + there->Count > kStackCap)
      count = kStackCap - there->Count;
    // The slot under the mouse is moved back by the grabbed part, so the item's upper left cell
    // lands right: slot 27 with a grab of 11 gives slot 16.
    const int32_t slot = target->Tag - grab;
    if (slot < 1 || count < 1) return;
    TakeItemTo(from, uint8_t(slot), true, uint8_t(count));
    return;
  }
  if (target->SourceKind == TOq_EQChgForm::kSlotKind) {
    if (EQChgForm) EQChgForm->DropPackItem(from, target->Tag);
    return;
  }
  if (target->SourceKind != kPackKind) return;
  // Tested only for drops within the packs, after the inventory and equipment targets, so taking
  // items out still works while storing is barred.
  if (!Storable()) {
    ShowTimedMessage("This inv for withdraw only", 2000);
    return;
  }
  const TThing* there = PackRecord(target->Tag);
  if (target != source && there && there->ItemId != 0 && there->ItemId != moved->ItemId) return;
  if (ctrl) {
    if (!ThrowNumMenu) return;
    ThrowNumMenu->OpenPackMove(from, uint8_t(target->Tag));
    ThrowNumMenu->Show();
    return;
  }
  int32_t cell = target->Tag;
  if (target == source && InputDevice) {
    // A large item dropped onto its own footprint: the cell under the mouse.
    const TPoint at = source->AbsolutePos();
    // For an item at cell 1, a mouse 40 pixels right and 10 below its corner gives 1 + 5 * 0 + 1 =
    // cell 2.
    cell = from + 5 * (std::abs(at.Y - InputDevice->MouseY) / kPitch) +
           std::abs(at.X - InputDevice->MouseX) / kPitch;
  }
  const int32_t to = cell - grab;
  if (to == from || to < 1 || to > kCells) return;
  Refresh();
  // One piece must fit at the exact cell before MoveItem may search the neighbours for the whole
  // count.
  if (Grid->PlaceableCount(uint8_t(to), moved->ItemId, from, 1) != 1) return;
  int32_t count = moved->Count;
  // The stack is looked up at the shifted cell, which can differ from the one under the mouse
  // checked above.
  const TThing* atTarget = PackRecord(to);
  if (atTarget && atTarget->ItemId == moved->ItemId && count + atTarget->Count > kStackCap)
    count = kStackCap - atTarget->Count;
  if (count < 1) return;
  MoveItem(from, uint8_t(to), true, uint8_t(count));
}

bool TGy_MiniThingGridForm::RemoveFromPack(uint8_t Cell, uint8_t Count) {
  TThing* record = PackRecord(Cell);
  if (!record || Cell == 0) return false;
  // The grid has to match the records before it is asked to remove; if it refuses, the record is
  // left untouched.
  Refresh();
  if (!Grid->RemoveItem(Cell, Count)) return false;
  return record->RemoveItems(Count) == Count;
}

bool TGy_MiniThingGridForm::AddToPack(uint8_t Cell, uint16_t ItemId,
                                      const TThing::TAttributes& Attributes, uint8_t Count) {
  Refresh();
  // Cell 0 asks the grid for a place; if that also gives 0 there is no room, and the check below
  // ends the call.
  if (Cell == 0) Cell = Grid->FindPlace(ItemId);
  TThing* record = PackRecord(Cell);
  if (!record || Cell == 0 || Count < 1) return false;
  // When the grid takes fewer pieces than asked, the record is not written, and the next Refresh
  // rebuilds the grid without them.
  if (Grid->AddItem(ItemId, Count, Cell) != Count) return false;
  return record->AddItems(ItemId, Count, Attributes) == Count;
}

void TGy_MiniThingGridForm::RevTake(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t cell = PackRange(r.u8(), 0, kCells);
  // Slot 0 lets the inventory choose.
  const uint8_t slot = PackRange(r.u8(), 0, 50);
  const uint8_t count = r.u8();
  const TThing* record = PackRecord(cell);
  if (!record || !LocalPlayer) return;
  // A copy by value, because the removal below changes the record the pointer refers to and the
  // item's data is still needed to add it.
  const TThing copy = *record;
  // Adding only after a successful removal keeps a refused reply from doubling the item.
  if (copy.ItemId == 0 || !RemoveFromPack(cell, count)) return;
  LocalPlayer->AddItemToInventory(copy.ItemId, count, copy.Attributes(), slot);
}

void TGy_MiniThingGridForm::RevMove(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t from = PackRange(r.u8(), 0, kCells);
  const uint8_t to = PackRange(r.u8(), 0, kCells);
  const uint8_t count = r.u8();
  const TThing* record = PackRecord(from);
  if (!record) return;
  const TThing copy = *record;
  // Removing first also frees the item's own footprint, so a large item can shift by one cell onto
  // part of its old place.
  if (copy.ItemId == 0 || !RemoveFromPack(from, count)) return;
  AddToPack(to, copy.ItemId, copy.Attributes(), count);
}

void TGy_MiniThingGridForm::RevPut(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t slot = PackRange(r.u8(), 1, 50);
  const uint8_t cell = PackRange(r.u8(), 0, kCells);
  const uint8_t count = r.u8();
  const TThing* item = InventoryRecord(slot);
  // A reply for more pieces than the slot holds is dropped whole, leaving both sides unchanged.
  if (!item || item->ItemId == 0 || item->Count < count) return;
  const TThing copy = *item;
  LocalPlayer->SetInventoryCount(slot, count);
  AddToPack(cell, copy.ItemId, copy.Attributes(), count);
}

void TGy_MiniThingGridForm::RevPacks(std::string_view Payload) {
  constexpr size_t kRecord = 32;
  if (!LocalPlayer) return;
  // The list replaces the whole contents, so cells it does not name end up empty. Record 0 is not
  // cleared.
  for (int32_t c = 1; c <= kCells; ++c)
    LocalPlayer->ExtraPackItems[size_t(c)].Clear();
  Grid->Clear();
  net::Reader r(Payload);
  // Counts the 32-byte records in the payload; each one is then checked with need before it is
  // read.
  const size_t n = RecordCount(Payload, kRecord);
  for (size_t i = 0; i < n; ++i) {
    r.need(kRecord);
    TThing record;
    // The 31 bytes of an added item, then the tactics-bag number.
    ReadAddedRecord(r, record);
    record.ContentFlag = r.u8();
    // A cell number out of range throws and ends the reply; records read before it stay in the
    // packs.
    PackRange(record.SlotNo, 0, kCells);
    if (record.SlotNo == 0) continue;
    TThing::TAttributes a = record.Attributes();
    // The content flag is read apart from the other attributes, so it is put into the set by hand
    // before the record is added.
    a.ContentFlag = record.ContentFlag;
    a.Attribute6 = 0;
    LocalPlayer->ExtraPackItems[record.SlotNo].AddItems(record.ItemId, record.Count, a);
  }
}

void TGy_MiniThingGridForm::RevRemove(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t cell = PackRange(r.u8(), 0, kCells);
  const TThing* record = PackRecord(cell);
  if (!record || record->ItemId == 0) return;
  // The record's own count is passed, so the whole stack goes; for cell 0 RemoveFromPack refuses.
  RemoveFromPack(cell, record->Count);
}
