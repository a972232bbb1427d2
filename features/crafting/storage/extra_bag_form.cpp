// The extra bags: layout, the cells mirrored from the player record, the
// requests 23/141..23/143 and the replies' effects on the record.
#include "features/crafting/storage/extra_bag_form.h"

#include <algorithm>
#include <string>

#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/bag_drop.h"
#include "items/drag_item.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "items/throw_num_menu.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "platform/display_globals.h"
#include "player/player.h"

// Runs three bag windows from one class; BagKind 1..3 picks the picture, the texts, the container
// number and the request. The contents live in the LocalPlayer record, and the icons only mirror
// it through Refresh, which each paint repeats. Clicks and drops leave the record alone: they
// check the move, fill RequestBytes and call Send. The Rev methods then write the outcome into the
// record. Cells and slots count from 1, and 0 stands for none.
TUw_Form* ToolsBagForm = nullptr;
TUw_Form* MaterialsBagForm = nullptr;
TUw_Form* PledgesBagForm = nullptr;

namespace {
namespace extra_bag {

// Indexed by size level 0..4. ApplySize adds the value to the window height and moves the close
// button down by the same amount.
constexpr int32_t kExtraHeight[5] = {0, 34, 67, 101, 135};
constexpr const char* kPrefixes[3] = {"Form_Tools_", "Form_Materials_", "Form_Pledges_"};
constexpr const char* kMaxTexts[3] = {"Tools at max size", "Materials max size",
                                      "Quest items bar max"};
constexpr int32_t kMaxTextMs = 1500;
constexpr int32_t kNoSpaceMs = 1000;
constexpr int32_t kLockedMs = 1000;
constexpr uint16_t kOneCellItem = 10001;

TFq_FixedButton* NewButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                           int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  b->SetHint("[ESC]");
  return b;
}

// Null means no player or a slot outside 1..50. An empty slot still gives a pointer, so callers
// test ItemId and Count as well.
const TThing* InventoryThing(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > 50) return nullptr;
  return &LocalPlayer->Inventory[slot];
}

// The bag's rule for an inventory item, with its refusal.
bool Accepts(uint8_t kind, uint16_t id) {
  if (kind == 1) {
    if (TUw_Form::IsToolItem(id)) return true;
    ShowTimedMessage("Can't store in Tools", 1500);
    return false;
  }
  const uint8_t itemKind = ItemTable ? ItemTable->GetKind(id) : 0;
  if (kind == 2) {
    static constexpr uint8_t kMaterials[] = {31, 33, 34, 35, 36, 37, 38, 51};
    if (std::find(std::begin(kMaterials), std::end(kMaterials), itemKind) != std::end(kMaterials))
      return true;
    ShowTimedMessage("Can't store in Materials", 1000);
    return false;
  }
  if (itemKind == 21) return true;
  ShowTimedMessage("Cant store in Quest item", 1000);
  return false;
}

// The whole source stack, limited so that the target does not pass 50.
uint8_t CappedCount(int32_t source, int32_t target) {
  // A stack of 30 dropped on 35 makes 65, so 15 move. A target already at 50 or more gives 0, not
  // a negative number that would wrap in the byte.
  if (source + target > TUw_Form::kStackCap) return uint8_t(std::max(0, 50 - target));
  return uint8_t(source);
}

}  // namespace extra_bag
}  // namespace

TUw_Form* ExtraBagForm(uint8_t Kind) {
  switch (Kind) {
    case 1:
      return ToolsBagForm;
    case 2:
      return MaterialsBagForm;
    case 3:
      return PledgesBagForm;
    default:
      return nullptr;
  }
}

TUw_Form::TUw_Form() {
  ClassTag = "TUw_Form";
  SmallCloseButton = extra_bag::NewButton(this, "Btn_Close_s_1", 191, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  CloseButton = extra_bag::NewButton(this, "btn_close_1", 64, 96, 88, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  // Cell 0 is a hidden placeholder without handlers that keeps icon indexes equal to the cell
  // numbers in the record.
  for (int32_t i = 0; i <= kCells; ++i) {
    auto* icon = new TWk_EquipImage(this);
    Cells[size_t(i)] = icon;
    icon->ClassTag = "ExtraBagCell";
    icon->Tag = i;
    icon->SlotNo = i;
    icon->Visible = false;
    icon->SetPicture("", 0, 0, 32, 32, true, 0, 0, 32, 32);
    if (i == 0) continue;
    icon->OnLeftDown = [this] { BeginDrag(); };
    icon->OnRightUpTag = [this](int32_t tag) { ClickItem(uint8_t(tag)); };
    icon->OnDblClickTag = [this](int32_t tag) { UseItem(uint8_t(tag)); };
  }
  // Comes after the buttons and cells exist, since it lays them all out. Kind 1 is a start value
  // that registration replaces for each window.
  SetKind(1);
  ResetStaging();
  Visible = false;
}

void TUw_Form::SetKind(uint8_t Kind) {
  if (Kind < 1 || Kind > 3) return;
  BagKind = Kind;
  // The three bags get consecutive numbers. DropItem compares them to tell a cell of this bag from
  // the inventory and from the other bags.
  ContainerKind = uint8_t(kFirstContainerKind + Kind - 1);
  PicturePrefix = extra_bag::kPrefixes[Kind - 1];
  for (int32_t i = 1; i <= kCells; ++i)
    Cells[size_t(i)]->SetSourceKind(ContainerKind, 255);
  ApplySize();
}

uint8_t TUw_Form::Level() const {
  return LocalPlayer ? LocalPlayer->BagSizeLevel[BagKind] : 0;
}

// Level 2 opens 15 cells and level 4 all 25. A level above 4 counts as 0 here and in ApplySize;
// the two must agree on which cells are open.
int32_t TUw_Form::OpenCells() const {
  const uint8_t level = Level();
  return 5 + 5 * (level <= 4 ? level : 0);
}

// Returns a copy: changing it does not change the record.
TBagCell TUw_Form::CellAt(uint8_t Cell) const {
  if (!LocalPlayer || Cell < 1 || Cell > kCells) return {};
  return LocalPlayer->BagCells[BagKind][Cell];
}

void TUw_Form::SetCellCount(uint8_t Cell, uint8_t Count) {
  if (!LocalPlayer || Cell < 1 || Cell > kCells) return;
  TBagCell& c = LocalPlayer->BagCells[BagKind][Cell];
  c.Count = Count;
  // The id has to go with the count, because a cell counts as occupied by its id.
  if (Count == 0) {
    c.ItemId = 0;
    ClearCell(Cell);
  }
  Refresh();
}

bool TUw_Form::IsToolItem(uint16_t ItemId) {
  return std::find(kToolItemIds.begin(), kToolItemIds.end(), ItemId) != kToolItemIds.end();
}

// The search ends at the first empty cell. Cells open from the front, so if that one is still
// closed, no later one can help and the answer is 0.
uint8_t TUw_Form::FindFreeCell() const {
  for (uint8_t c = 1; c <= kCells; ++c)
    if (CellAt(c).ItemId == 0) return Open(c) ? c : 0;
  return 0;
}

// Level 2 adds 67 pixels of height, puts the close button at 163 and shows cells 1..15. The layout
// is read from the player record, so it has to run again after the level changes.
void TUw_Form::ApplySize() {
  const uint8_t level = Level();
  const int32_t extra = level <= 4 ? extra_bag::kExtraHeight[level] : 0;
  const int32_t shown = level <= 4 ? level : 0;
  SetPicture(PicturePrefix + std::to_string(shown), Left, Top, kWidth, kBaseHeight + extra, true, 0,
             0, kWidth, kBaseHeight + extra);
  CloseButton->SetPicture("btn_close_1", 64, 96 + extra, 88, 25, true, 0, 0, 88, 25);
  for (int32_t i = 1; i <= kCells; ++i) {
    TWk_EquipImage& icon = *Cells[size_t(i)];
    if (i > 5 + 5 * shown) {
      icon.Visible = false;
      continue;
    }
    // Five cells to a row: cell 12 has (11 % 5) = 1 and 11 / 5 = 2, the second column of the third
    // row.
    icon.Left = 25 + ((i - 1) % 5) * kPitch;
    icon.Top = 53 + ((i - 1) / 5) * kPitch;
    icon.Visible = true;
  }
}

void TUw_Form::Show() {
  ResetStaging();
  Refresh();
  if (EquipForm) {
    // The bag goes to the left of the equipment window, or to its right when the left has no room:
    // at Left 150 a bag 216 wide would start at -66. A Top of 0 is taken as not placed yet.
    Left = EquipForm->Left - Width;
    if (Left < 0) Left = EquipForm->Left + EquipForm->Width;
    if (Top == 0) Top = EquipForm->Top;
    // Beside a status window near the right edge the bag would stick out:
    // it stays on the screen.
    if (ScreenWidth > 0) Left = std::clamp(Left, 0, std::max(0, int32_t(ScreenWidth) - Width));
  }
  TFq_FixedForm::Show();
}

void TUw_Form::Paint() {
  TFq_FixedForm::Paint();
  // Repeating this on each paint brings in record changes made without calling this window. It
  // also clears StagedCell and StagedSlot, so neither survives a paint.
  Refresh();
}

void TUw_Form::ResetStaging() {
  StagedCell = 0;
  StagedSlot = 0;
  RequestBytes.clear();
}

void TUw_Form::Refresh() {
  StagedCell = 0;
  StagedSlot = 0;
  for (uint8_t c = 1; c <= kCells; ++c) {
    const TBagCell cell = CellAt(c);
    if (cell.ItemId != 0)
      SetCell(c, cell.ItemId, cell.Count);
    else
      ClearCell(c);
  }
}

void TUw_Form::Reset() {
  for (uint8_t c = 1; c <= kCells; ++c) {
    Cells[c]->LockFlags = {};
    Cells[c]->BusyAux = 0;
    Cells[c]->VehicleState = 0;
  }
  ResetStaging();
  LaidOut = false;
  Hide();
}

void TUw_Form::SetCell(uint8_t Cell, uint16_t ItemId, uint8_t Count) {
  // An id or count of 0 is ignored, not treated as clearing; that is the job of ClearCell.
  if (Cell < 1 || Cell > kCells || ItemId == 0 || Count == 0) return;
  TWk_EquipImage& icon = *Cells[Cell];
  // The name is looked up again only when the cell's item changes.
  if (icon.ItemId != ItemId || icon.Hint.empty())
    icon.SetHint(ItemTable ? ItemTable->GetName(ItemId) : std::string());
  icon.ItemId = ItemId;
  icon.Count = Count;
  icon.Draggable = 1;
  icon.PictureName.clear();
  icon.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(ItemId) : -1;
}

void TUw_Form::ClearCell(uint8_t Cell) {
  if (Cell < 1 || Cell > kCells) return;
  TWk_EquipImage& icon = *Cells[Cell];
  icon.ItemId = 0;
  icon.Count = 0;
  // Tested first because Refresh clears the empty cells on each paint.
  if (!icon.Hint.empty()) icon.SetHint("");
  icon.LookItemId = 0;
  icon.PictureIndex = -1;
  icon.PictureName.clear();
  icon.Draggable = 1;
  // Locks belong to the item that was here and must not pass to the next one in this cell.
  icon.LockFlags = {};
  icon.VehicleState = 0;
}

// --- Requests ---------------------------------------------------------------------------

void TUw_Form::Send(uint8_t Op) {
  if (FConnect) FConnect->Send(23, uint8_t(140 + BagKind), Op);
}

void TUw_Form::PutItem(uint8_t Slot, uint8_t Cell, uint8_t Count) {
  // Emptied first, so a refused put does not leave the bytes of an earlier request behind.
  RequestBytes.clear();
  const TThing* thing = extra_bag::InventoryThing(Slot);
  if (!thing || thing->ItemId == 0 || thing->Count == 0) return;
  if (!extra_bag::Accepts(BagKind, thing->ItemId)) return;
  if (!ThingManage || ThingManage->SlotBusyState(Slot, true, 0) != 0) return;
  if (!ThingManage->CanUseSlot(Slot))
    return ShowTimedMessage("Locked, can't use item", extra_bag::kLockedMs);
  if (!Open(Cell)) return;
  const TBagCell target = CellAt(Cell);
  if (target.ItemId == thing->ItemId) {
    // Tops the stack up to the cap: 20 put on 40 become 10.
    if (int32_t(Count) + target.Count > kStackCap) Count = uint8_t(kStackCap - target.Count);
  } else if (target.ItemId != 0) {
    // The chosen cell holds a different item, so the put goes to the first free cell instead, or
    // is dropped when there is none.
    Cell = FindFreeCell();
    if (Cell == 0) return;
  }
  // The staged pair is set only while Send runs; RequestBytes stays filled afterwards.
  StagedCell = Cell;
  StagedSlot = Slot;
  RequestBytes = {char(Cell), char(Slot), char(Count)};
  Send(2);
  StagedCell = 0;
  StagedSlot = 0;
}

// Takes the cell's whole count to the first free inventory slot and does not look for a stack to
// join.
void TUw_Form::TakeItem(uint8_t Cell) {
  if (!Open(Cell)) return;
  const TBagCell cell = CellAt(Cell);
  const uint8_t slot = ThingManage ? ThingManage->FindFreeGridSlot(extra_bag::kOneCellItem) : 0;
  if (slot == 0) return ShowTimedMessage("No inventory space", extra_bag::kNoSpaceMs);
  RequestBytes = {char(Cell), char(slot), char(cell.Count)};
  Send(3);
}

void TUw_Form::TakeItemTo(uint8_t Cell, uint8_t Slot, uint8_t Count) {
  if (!Open(Cell) || Slot < 1 || Slot > 50) return;
  const TBagCell cell = CellAt(Cell);
  if (cell.ItemId == 0) return;
  const TThing* thing = extra_bag::InventoryThing(Slot);
  if (thing && thing->ItemId == cell.ItemId && thing->Count != 0) {
    if (thing->Count + cell.Count > kStackCap) Count = uint8_t(kStackCap - thing->Count);
  } else if (thing && thing->ItemId != 0 && thing->Count != 0) {
    // The chosen slot holds another item, so a free one is used instead of refusing the move.
    Slot = ThingManage ? ThingManage->FindFreeGridSlot(extra_bag::kOneCellItem) : 0;
    if (Slot == 0) return ShowTimedMessage("No inventory space", extra_bag::kNoSpaceMs);
  }
  RequestBytes = {char(Cell), char(Slot), char(Count)};
  Send(3);
}

void TUw_Form::MoveItem(uint8_t From, uint8_t To, uint8_t Count) {
  if (!Open(To)) return;
  RequestBytes = {char(From), char(To), char(Count)};
  Send(4);
}

void TUw_Form::RequestExpand(uint8_t Slot) {
  // The text index is safe to compute because SetKind lets only kinds 1..3 into BagKind.
  if (Level() >= 4)
    return ShowTimedMessage(extra_bag::kMaxTexts[BagKind - 1], extra_bag::kMaxTextMs);
  RequestBytes = std::string(1, char(Slot));
  Send(1);
}

// --- Drag and drop ----------------------------------------------------------------------

void TUw_Form::BeginDrag() {
  if (!DragItem) return;
  // The drag object is shared, so each press points its drop handler at this bag.
  DragItem->OnDrop = [this](TFq_DragItem& drag, TFq_GrBasic* target) { DropItem(drag, target); };
  DragItem->DragKind = 0;
}

void TUw_Form::DropItem(TFq_DragItem& Drag, TFq_GrBasic* Target) {
  TWk_EquipImage* source = bag_drop::SourceIcon(Drag);
  auto* target = dynamic_cast<TWk_EquipImage*>(Target);
  if (Drag.ItemId == 0 || !Drag.Visible || !source || !target ||
      source->SourceKind != ContainerKind) {
    Drag.Source = nullptr;
    return;
  }
  const uint8_t from = uint8_t(source->Tag);
  // Both this and the source tag must be read before Drag.Source is cleared just below.
  const bool ctrl = bag_drop::CtrlDrop(Drag);
  Drag.Source = nullptr;
  if (target->SourceKind == 1) {
    const uint8_t slot = uint8_t(target->Tag);
    const TThing* thing = extra_bag::InventoryThing(slot);
    if (thing && thing->ItemId != 0 && thing->Count != 0 && thing->ItemId != Drag.ItemId)
      return Refresh();
    if (ctrl) {
      if (!ThrowNumMenu) return;
      // The last argument tells the menu which bag and direction is meant: 36, 39 or 42 for bags
      // 1..3 to the inventory, and one more, 37, 40 or 43, within the bag.
      ThrowNumMenu->OpenBagMove(from, slot, uint8_t(3 * BagKind + 33));
      return ThrowNumMenu->Show();
    }
    // A slot with another item has already returned, so this is 0 for an empty slot and the whole
    // stack moves if it fits.
    const int32_t held = thing && thing->ItemId == Drag.ItemId ? thing->Count : 0;
    return TakeItemTo(from, slot, extra_bag::CappedCount(CellAt(from).Count, held));
  }
  if (target->SourceKind != ContainerKind) return;
  const uint8_t to = uint8_t(target->Tag);
  const TBagCell onto = CellAt(to);
  if (onto.ItemId != 0 && onto.ItemId != Drag.ItemId) return Refresh();
  if (ctrl) {
    if (!ThrowNumMenu) return;
    ThrowNumMenu->OpenBagMove(from, to, uint8_t(3 * BagKind + 34));
    return ThrowNumMenu->Show();
  }
  if (to == from) return;
  MoveItem(from, to, extra_bag::CappedCount(CellAt(from).Count, onto.Count));
}

// --- Replies ----------------------------------------------------------------------------

void TUw_Form::RevSize(uint8_t Level, bool Announce) {
  if (!LocalPlayer) return;
  // Must come before ApplySize, which reads the level back from the record.
  LocalPlayer->BagSizeLevel[BagKind] = Level;
  ApplySize();
  LaidOut = true;
  if (Announce) {
    Refresh();
    ShowTimedMessage("Space extended", 1500);
  }
}

void TUw_Form::RevContents(std::string_view Records) {
  if (!LocalPlayer) return;
  // A bad cell ends the list there; the records before it stay written.
  for (size_t at = 0; at + 4 <= Records.size(); at += 4) {
    const uint8_t cell = uint8_t(Records[at]);
    if (cell < 1 || cell > kCells) throw net::RangeError("bag cell outside 1 to 25");
    TBagCell& c = LocalPlayer->BagCells[BagKind][cell];
    // Each record is four bytes: cell, id low byte, id high byte, count. Bytes 3, 0x10, 0x27, 5
    // put 5 of item 10000 in cell 3. The inner casts keep bytes above 127 from turning negative.
    c.ItemId = uint16_t(uint8_t(Records[at + 1]) | uint8_t(Records[at + 2]) << 8);
    c.Count = uint8_t(Records[at + 3]);
  }
  Refresh();
}

void TUw_Form::RevCell(uint8_t Cell, uint16_t ItemId, uint8_t Count) {
  if (Cell < 1 || Cell > kCells) throw net::RangeError("bag cell outside 1 to 25");
  if (!LocalPlayer) return;
  LocalPlayer->BagCells[BagKind][Cell] = {ItemId, Count};
  // With an id of 0 only the record changes here; SetCell ignores it and the next paint clears the
  // icon.
  SetCell(Cell, ItemId, Count);
}

void TUw_Form::RevRemove(uint8_t Cell, uint8_t Count) {
  if (Cell < 1 || Cell > kCells) throw net::RangeError("bag cell outside 1 to 25");
  if (!LocalPlayer) return;
  TBagCell& c = LocalPlayer->BagCells[BagKind][Cell];
  // Taking as much as there is or more empties the cell, so the subtraction below cannot wrap: 5
  // from 20 leaves 15, 30 from 20 leaves none.
  if (Count >= c.Count) {
    c = {};
    ClearCell(Cell);
  } else {
    c.Count = uint8_t(c.Count - Count);
  }
  Refresh();
}

void TUw_Form::RevMove(uint8_t From, uint8_t To, uint16_t ItemId, uint8_t Count) {
  if (From < 1 || From > kCells || To < 1 || To > kCells)
    throw net::RangeError("bag cell outside 1 to 25");
  if (!LocalPlayer) return;
  // References, so a move onto the same cell works out: 10 less 4 plus 4 is 10 again.
  TBagCell& from = LocalPlayer->BagCells[BagKind][From];
  TBagCell& to = LocalPlayer->BagCells[BagKind][To];
  if (Count >= from.Count) {
    from = {};
    ClearCell(From);
  } else {
    from.Count = uint8_t(from.Count - Count);
  }
  to.ItemId = ItemId;
  // Capped at what the byte holds: 200 plus 100 stays at 255 instead of wrapping to 44.
  to.Count = uint8_t(std::min(255, to.Count + Count));
  Refresh();
}

// The position in the pointer list gives the kind, n + 1, so the order must stay the same as in
// ExtraBagForm.
void RegisterWindowClasses_extraBags(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TUw_Form",
                      registration::WindowClass<TUw_Form>(
                          "features/crafting", {&ToolsBagForm, &MaterialsBagForm, &PledgesBagForm},
                          [](TUw_Form& w, int32_t n) { w.SetKind(uint8_t(n + 1)); }));
}
