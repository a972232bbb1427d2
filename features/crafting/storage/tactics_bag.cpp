// The tactics bags: seven bag windows over the local player's 30 tactics
// cells, their put, take and fit operations and the replies of major 99.
#include "features/crafting/storage/tactics_bag.h"

#include <algorithm>
#include <string>
#include <utility>

#include "actors/equip_looks.h"
#include "actors/human.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "items/drag_item.h"
#include "items/equip_form.h"
#include "items/equip_manage.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "player/player.h"

TOq_TacticsBagManage* TacticsBagManage = nullptr;

namespace {

constexpr int32_t kBagWidth = 213;
constexpr int32_t kBagHeight = 132;
constexpr uint16_t kSmallBag = 25155;
constexpr uint16_t kDecoratedBag = 25193;
constexpr uint16_t kOneCellPiece = 10001;
constexpr uint8_t kRowPosition = 17;
// The five row positions have three numberings: equip icons 14 to 18, Location values 57 to 61
// (icon + 43) and CostumeLooks entries 7 to 11 (Location - 50). The offsets below have to agree.
constexpr int32_t kFirstRowIcon = 14;
constexpr int32_t kLastRowIcon = 18;

// Throws instead of clamping, so a reply handler stops at the bad byte; whatever it wrote before
// that stays written.
uint8_t InRange(uint8_t value, uint8_t low, uint8_t high) {
  if (value < low || value > high) throw ERangeError();
  return value;
}

TThing* ContainerSlot(int32_t slot) {
  if (!LocalPlayer || slot < 1 || slot > 50) return nullptr;
  return &LocalPlayer->Inventory[size_t(slot)];
}

// Hands out a reference so that replies can write through it. Without a player or outside 1 to
// kCells it refers to a scratch word zeroed on each call: reads give 0 and writes are lost.
uint16_t& TacticsCell(int32_t cell) {
  static uint16_t none = 0;
  none = 0;
  if (!LocalPlayer || cell < 1 || cell > TOq_TacticsBagManage::kCells) return none;
  return LocalPlayer->BagContents[size_t(cell)];
}

bool InBattle() {
  return LocalPlayer && LocalPlayer->BattleRole != 0;
}

// The character the status window shows: the player, or its partner.
THuman* ShownCharacter() {
  THuman* shown = EquipForm ? EquipForm->ShownMember() : nullptr;
  return shown ? shown : LocalPlayer;
}

// 0 for the player, else the shown partner's slot.
uint8_t ShownCharacterSlot() {
  if (!EquipForm || !LocalPlayer || EquipForm->MemberIndex == 0) return 0;
  const uint8_t slot = LocalPlayer->PetSlotByOrder(EquipForm->MemberIndex);
  return slot >= 1 && slot <= 10 ? slot : 0;
}

std::string NameOf(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

TFq_FixedButton* BagButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                           int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  return b;
}

}  // namespace

TOq_TacticsBagForm::TOq_TacticsBagForm(int32_t Number) {
  ClassTag = "TOq_TacticsBagForm";
  ClassName = "TOq_TacticsBagForm";
  Tag = Number;
  int32_t left = (ScreenWidth - kBagWidth) / 2, top = (ScreenHeight - kBagHeight) / 2;
  // Windows 1 to 6 stand in two columns of three around the screen centre, window 0 alone in the
  // middle. On a 1024 by 768 screen window 5 gets left 299 + 213 = 512 and top 186 + 132 = 318.
  if (Number >= 1) {
    left = (ScreenWidth - 2 * kBagWidth) / 2 + (Number >= 4 ? kBagWidth : 0);
    top = (ScreenHeight - 3 * kBagHeight) / 2 + kBagHeight * ((Number - 1) % 3);
  }
  SetPicture("Form_TBag_1", left, top, kBagWidth, kBagHeight, true, 0, 0, kBagWidth, kBagHeight);
  SmallCloseButton = BagButton(this, "Btn_Close_S_1", 191, 23, 17, 17);
  CloseButton = BagButton(this, "Btn_Close_2", 117, 103, 67, 25);
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton}) {
    b->CloseSound = true;
    b->OnLeftUp = [this] { Hide(); };
  }
  fitPicture_ = Number == 0 ? "Btn_UnFitEquip_1" : "Btn_FitEquip_1";
  FitButton = BagButton(this, fitPicture_.c_str(), 36, 103, 67, 25);
  FitButton->OnLeftUp = [this] { FitClick(); };
  for (int32_t i = 0; i <= 5; ++i) {
    auto* icon = new TWk_EquipImage(this);
    icon->SetSourceKind(kTacticsKind, 255);
    // The tag is the cell number over all bags, which a right press hands to TakeBack: icon 3 of
    // window 2 gets 5 * 2 - 5 + 3 = 8. Window 0 keeps plain 1 to 5.
    icon->Tag = i == 0 ? 0 : Number == 0 ? i : 5 * Number - 5 + i;
    icon->SetPicture("", 34 * std::max(i, 1) - 9, 57, 32, 32, true, 0, 0, 32, 32);
    icon->Visible = i != 0;
    icon->OnLeftDown = [this] { BeginDrag(); };
    icon->OnRightDownTag = [this](int32_t tag) { TakeBack(tag); };
    Cells[size_t(i)] = icon;
  }
  if (PicDB) DecorPicture = PicDB->IndexOfName("Form_TBag_3");
  Visible = false;
}

// Looks the container up where it lies now: a Location of 1 to 50 is an inventory slot, a higher
// one an equip icon, so 57 gives icon 14. When neither applies the answer is 0.
uint16_t TOq_TacticsBagForm::ContainerItem() const {
  if (Location >= 1 && Location <= 50) {
    const TThing* t = ContainerSlot(Location);
    return t ? t->ItemId : 0;
  }
  const int32_t icon = int32_t(Location) - 43;
  if (Location > 50 && EquipForm && icon >= 0 && icon < TFq_EquipForm2::kEquipIcons &&
      EquipForm->EquipIcons[size_t(icon)])
    return uint16_t(EquipForm->EquipIcons[size_t(icon)]->ItemId);
  return 0;
}

// Follows the same split, but a worn container's number comes from the shown character's looks,
// not from the icon: Location 57 reads CostumeLooks[7]. 0 means no number.
uint8_t TOq_TacticsBagForm::ContainerBagNumber() const {
  if (Location >= 1 && Location <= 50) {
    const TThing* t = ContainerSlot(Location);
    return t ? t->ContentFlag : 0;
  }
  const int32_t part = int32_t(Location) - 50;
  const THuman* shown = ShownCharacter();
  if (Location > 50 && shown && part >= 0 && part < int32_t(shown->CostumeLooks.size()))
    return shown->CostumeLooks[size_t(part)].BagNumber;
  return 0;
}

void TOq_TacticsBagForm::OpenAt(uint8_t NewLocation) {
  Location = NewLocation;
  Show();
}

void TOq_TacticsBagForm::Hide() {
  // A window already hidden (a group hide at a scene change) tells nobody.
  const bool shown = Visible;
  TFq_FixedForm::Hide();
  // Windows 1 to 6 report the close with 99/6, their number as the single byte; window 0 closes
  // without a request.
  if (shown && Number() >= 1 && Number() <= 6 && TacticsBagManage)
    TacticsBagManage->Send(6, std::string(1, char(Number())));
  EquipIcon = 0;
}

// Runs from PaintTree before the window is drawn, so a reply need only write the cells. It also
// closes the window once the container is no bag or, when not fitted, carries another number.
void TOq_TacticsBagForm::Refresh() {
  const uint16_t item = ContainerItem();
  if (!TFItem::IsBagItem(item) || (!Fitted() && ContainerBagNumber() != Number())) {
    Hide();
    return;
  }
  const std::string fit = Fitted() ? "Btn_UnFitEquip_1" : "Btn_FitEquip_1";
  if (fit != fitPicture_) {
    fitPicture_ = fit;
    FitButton->SetPicture(fit, FitButton->Left, FitButton->Top, 67, 25, true, 0, 0, 67, 25);
  }
  if (item != shownContainer_) {
    shownContainer_ = item;
    // The small bag shows three icons at 59, 93 and 127; other bags show five from 25 to 161.
    const bool small = item == kSmallBag;
    SetPicture(small ? "Form_TBag_2" : "Form_TBag_1", Left, Top, kBagWidth, kBagHeight, true, 0, 0,
               kBagWidth, kBagHeight);
    for (int32_t i = 1; i <= 5; ++i) {
      TWk_EquipImage& icon = *Cells[size_t(i)];
      icon.Visible = !small || i <= 3;
      icon.Left = small ? 59 + 34 * (i - 1) : 25 + 34 * (i - 1);
      icon.Top = 57;
    }
  }
  for (int32_t i = 1; i <= 5; ++i) {
    TWk_EquipImage& icon = *Cells[size_t(i)];
    // Emptied first, because the continues below leave the icon as it is: in window 0, for an
    // empty cell or without an item table it then shows nothing.
    icon.ItemId = 0;
    icon.Count = 0;
    icon.PictureIndex = -1;
    if (!icon.Hint.empty()) icon.SetHint("");
    if (Number() < 1) continue;
    const int32_t cell = 5 * Number() - 5 + i;
    const uint16_t id = TacticsCell(cell);
    if (id == 0 || !ItemTable) continue;
    icon.PictureIndex = ItemTable->GetPictureIndex(id);
    icon.SourceSubKind = kTacticsKind;
    icon.SlotNo = cell;
    icon.Count = 1;
    const std::string name = ItemTable->GetName(id);
    if (icon.Hint != name) icon.SetHint(name);
    icon.ItemId = id;
  }
}

void TOq_TacticsBagForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  Refresh();
  // Refresh may have hidden the window, so Visible is tested a second time.
  if (!Visible) return;
  TFq_FixedForm::PaintTree(Device);
}

void TOq_TacticsBagForm::Paint() {
  TFq_FixedForm::Paint();
  if (ContainerItem() == kDecoratedBag && DecorPicture >= 0 && PicDB) {
    const TPoint at = AbsolutePos();
    PicDB->Draw(DecorPicture, at.X + 35, at.Y + 5, true, 0);
  }
}

void TOq_TacticsBagForm::BeginDrag() {
  if (!DragItem) return;
  // DropItem only clears Source and sends nothing; this form empties a cell through TakeBack.
  DragItem->OnDrop = [this](TFq_DragItem& drag, TFq_GrBasic* target) { DropItem(drag, target); };
  DragItem->DragKind = 0;
}

void TOq_TacticsBagForm::DropItem(TFq_DragItem& Sender, TFq_GrBasic*) {
  Sender.Source = nullptr;
}

// Refuses locally what it can, then sends 99/3. Nothing moves here: the inventory and the cell
// change in RevPut. The staged fields are written even if a later test refuses the item.
void TOq_TacticsBagForm::PutItem(uint8_t Slot, int32_t Cell, uint8_t Count) {
  if (InBattle()) return ShowTimedMessage("Can't use here", 1300);
  if (Cell < 0 || Cell > TOq_TacticsBagManage::kCells) return;
  StagedSlot = Slot;
  StagedCell = uint8_t(Cell);
  StagedCount = Count;
  const TThing* item = ContainerSlot(Slot);
  if (!item || item->ItemId == 0 || item->Count < Count || !ItemTable) return;
  const uint16_t id = item->ItemId;
  const std::string refused = NameOf(id) + " cant put in";
  if (TFItem::IsBagItem(id)) return ShowTimedMessage(refused, 1500);
  // Group 0 skips the duplicate test. Otherwise the cells of bag m are searched: for m = 2 that is
  // 6 to 10, or 6 to 8 with the small bag.
  if (const uint8_t group = TFItem::GetSameItemKind(id); group != 0) {
    const uint8_t m = ContainerBagNumber();
    const int32_t size = ContainerItem() == kSmallBag ? 3 : 5;
    bool same = false;
    if (m >= 1 && m <= 6)
      for (int32_t c = 5 * m - 4; c <= 5 * m - 5 + size; ++c)
        same = same || (TacticsCell(c) != 0 && TFItem::GetSameItemKind(TacticsCell(c)) == group);
    // For a fitted bag the rule also covers the five worn row items, so a group already worn there
    // is refused too.
    if (const THuman* wearer = ShownCharacter(); Fitted() && wearer)
      for (size_t s = 7; s <= 11; ++s)
        same = same || (wearer->CostumeLooks[s].ItemId != 0 &&
                        TFItem::GetSameItemKind(wearer->CostumeLooks[s].ItemId) == group);
    if (same) return ShowTimedMessage("Can't place, same item", 2000);
  }
  namespace f = tables::item_field;
  const tables::RecordView record = ItemTable->Record(ItemTable->IndexOf(id));
  if (ItemTable->GetEquipPos(id) != kRowPosition || record.U16(f::UseCount) != 0 ||
      record.U8(f::EquipRestriction) != 0 || record.U16(f::ExclusivePartner) != 0)
    return ShowTimedMessage(refused, 1500);
  const uint8_t character = Fitted() ? ShownCharacterSlot() : 0;
  // Taken before the request, while the cells still hold the old contents; RevPut calls
  // ShowEquipChangeText once the new item is in.
  if (Fitted())
    if (const THuman* shown = ShownCharacter()) TakeEquipStatSnapshot(*shown);
  if (TacticsBagManage)
    TacticsBagManage->Send(3, std::string{char(Slot), char(Cell), char(Location), char(character)});
}

// Asks for the item with 99/4; the cell is cleared in RevTake, not here. The room test uses a
// one-cell piece, whatever the cell holds.
void TOq_TacticsBagForm::TakeBack(int32_t Cell) {
  if (InBattle()) return ShowTimedMessage("Can't use here", 1300);
  if (Cell < 1 || Cell > TOq_TacticsBagManage::kCells || !LocalPlayer) return;
  if (!ThingManage || ThingManage->FindFreeGridSlot(kOneCellPiece) == 0)
    return ShowTimedMessage("No inventory space", 1000);
  uint8_t character = 0;
  if (Fitted()) {
    // Counts what the last Refresh put in the icons. With one item left and one free slot the
    // request is refused; with two items left one slot is enough.
    int32_t held = 0;
    for (int32_t i = 1; i <= 5; ++i)
      held += Cells[size_t(i)]->ItemId != 0 ? 1 : 0;
    // The emptied container goes back to the bag beside the item.
    if (held <= 1 && LocalPlayer->FreeInventorySlots() < 2)
      return ShowTimedMessage("No inventory space", 1000);
    if (const THuman* shown = ShownCharacter()) TakeEquipStatSnapshot(*shown);
    character = ShownCharacterSlot();
  }
  // The braces matter: with parentheses the two chars would be taken as a count and a fill
  // character.
  if (TacticsBagManage) TacticsBagManage->Send(4, std::string{char(Cell), char(character)});
}

void TOq_TacticsBagForm::FitClick() {
  if (Location >= 1 && Location <= 50) {
    TThing* container = ContainerSlot(Location);
    if (!container) return;
    const uint8_t slot = Location;
    const uint8_t bag = container->ContentFlag;
    if (bag <= 6 && TacticsBagManage) TacticsBagManage->HideBag(bag);
    // A bag with nothing in its five cells gives up its number before it is worn; bag 3 is checked
    // over cells 11 to 15. Number 0 counts as empty.
    bool empty = true;
    if (bag >= 1 && bag <= 6)
      for (int32_t c = 5 * bag - 4; c <= 5 * bag; ++c)
        empty = empty && TacticsCell(c) == 0;
    if (empty) container->ContentFlag = 0;
    // Fitting takes the first free row cell of the shown character.
    uint8_t row = 9;
    // The test on 9 ends the loop at the first empty icon: if 14 and 15 are taken and 16 is empty,
    // row becomes 3. With none empty, 9 itself goes to PutOnRowSlot.
    for (int32_t icon = kFirstRowIcon; icon <= kLastRowIcon && row == 9 && EquipForm; ++icon)
      if (EquipForm->EquipIcons[size_t(icon)] && EquipForm->EquipIcons[size_t(icon)]->ItemId == 0)
        row = uint8_t(icon - kFirstRowIcon + 1);
    if (EquipManage) EquipManage->PutOnRowSlot(slot, row);
    return;
  }
  if (Fitted() && EquipForm && ThingManage) {
    // OpenFitted leaves the icon number in EquipIcon; when that is 0 it is worked back from
    // Location, 58 giving icon 15.
    const int32_t icon = EquipIcon != 0 ? EquipIcon : int32_t(Location) - 43;
    if (icon < kFirstRowIcon || icon > kLastRowIcon || !EquipForm->EquipIcons[size_t(icon)]) return;
    const TWk_EquipImage& worn = *EquipForm->EquipIcons[size_t(icon)];
    const uint8_t free = ThingManage->FindFreeGridSlot(uint16_t(worn.ItemId));
    if (free == 0) return ShowTimedMessage("No inventory space", 1000);
    if (EquipManage)
      EquipManage->TakeOffRowSlot(worn.SourceSubKind, free, uint8_t(icon - kFirstRowIcon + 1));
    EquipIcon = 0;
    Hide();
  }
}

void TOq_TacticsBagManage::CreateWindows() {
  for (int32_t n = 0; n < kWindows; ++n) {
    if (Forms[size_t(n)]) continue;
    Forms[size_t(n)] = new TOq_TacticsBagForm(n);
    if (UIHandler) UIHandler->AddWindow(Forms[size_t(n)]);
  }
}

void TOq_TacticsBagManage::Send(uint8_t Minor, std::string Bytes) {
  // The builder for major 99 takes its body from RequestBytes, so the bytes are set before the
  // send and cleared after it. Without a connection they are dropped, not kept for later.
  RequestBytes = std::move(Bytes);
  if (FConnect) FConnect->Send(99, Minor, 0);
  RequestBytes.clear();
}

void TOq_TacticsBagManage::HideBag(int32_t BagNumber) {
  if (BagNumber < 0 || BagNumber >= kWindows || !Forms[size_t(BagNumber)]) return;
  if (Forms[size_t(BagNumber)]->Visible) Forms[size_t(BagNumber)]->Hide();
}

void TOq_TacticsBagManage::OpenFitted(int32_t BagNumber, int32_t EquipIcon) {
  if (BagNumber < 0 || BagNumber >= kWindows || !Forms[size_t(BagNumber)]) return;
  TOq_TacticsBagForm& form = *Forms[size_t(BagNumber)];
  // Icon 14 becomes Location 57, above the 50 inventory slots, which is how the form tells a worn
  // container from a carried one.
  form.OpenAt(uint8_t(EquipIcon + 43));
  form.EquipIcon = uint8_t(EquipIcon);
}

void TOq_TacticsBagManage::RecvTacticsBags(std::string_view Payload) {
  if (Payload.empty()) return;
  switch (uint8_t(Payload[0])) {
    case 0:
      return RevList(Payload);
    case 3:
      return RevPut(Payload);
    case 4:
      return RevTake(Payload);
    case 5:
      return RevOpen(Payload);
    case 6:
      return RevClose(Payload);
    case 10:
      return RevBagNumber(Payload);
    default:
      return;
  }
}

void TOq_TacticsBagManage::RevList(std::string_view Payload) {
  net::Reader r(Payload);
  // Each row is three bytes, cell then item id, and a shorter rest is ignored. Cells not listed,
  // and those with an id the table does not know, keep their old value.
  while (r.remaining() >= 3) {
    const uint8_t cell = InRange(r.u8(), 1, kCells);
    const uint16_t id = r.u16();
    if (ItemTable && ItemTable->IndexOf(id) != 0) TacticsCell(cell) = id;
  }
}

void TOq_TacticsBagManage::RevPut(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t slot = InRange(r.u8(), 1, 50);
  const uint8_t cell = InRange(r.u8(), 1, kCells);
  const uint8_t window = r.u8();
  TThing* item = ContainerSlot(slot);
  if (!item || !LocalPlayer) return;
  const uint16_t id = item->ItemId;
  LocalPlayer->SetInventoryCount(slot, 1);
  TacticsCell(cell) = id;
  // The cell is written before the window number is looked at.
  InRange(window, 0, 6);
  const TOq_TacticsBagForm* form = Forms[window];
  if (form && form->Fitted())
    if (const THuman* shown = ShownCharacter()) ShowEquipChangeText(*shown, id, 1, false);
}

void TOq_TacticsBagManage::RevTake(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t cell = InRange(r.u8(), 1, kCells);
  // Kept before the cell is cleared, because the change text needs the id.
  const uint16_t id = TacticsCell(cell);
  TacticsCell(cell) = 0;
  // The cell alone names the window: 11 gives 10 / 5 + 1 = 3, and 30 gives 6.
  const TOq_TacticsBagForm* form = Forms[size_t((cell - 1) / 5 + 1)];
  if (id != 0 && form && form->Fitted())
    if (const THuman* shown = ShownCharacter()) ShowEquipChangeText(*shown, id, 2, false);
}

void TOq_TacticsBagManage::RevOpen(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t slot = InRange(r.u8(), 1, 50);
  const uint8_t number = InRange(r.u8(), 0, 6);
  const TThing* item = ContainerSlot(slot);
  // The slot must already carry this number, which RevBagNumber can set. Otherwise the reply is
  // dropped; Refresh would close such a window before drawing it.
  if (number < 1 || !item || item->ContentFlag != number || !Forms[number]) return;
  Forms[number]->OpenAt(slot);
}

void TOq_TacticsBagManage::RevClose(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t window = InRange(r.u8(), 0, 6);
  if (window >= 1) HideBag(window);
}

void TOq_TacticsBagManage::RevBagNumber(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t slot = InRange(r.u8(), 1, 50);
  const uint8_t number = InRange(r.u8(), 0, 6);
  TThing* item = ContainerSlot(slot);
  // Only a bag item takes a number. An open, unfitted window whose number no longer matches closes
  // at its next Refresh.
  if (item && TFItem::IsBagItem(item->ItemId)) item->ContentFlag = number;
}
