// The item trade window: picking bag items into the own offer, the offer
// (25/2), accepting (25/3 with 1) and the close that ends every trade (25/3
// with 2).
#include "items/trade_item_form.h"

#include <charconv>
#include <string>

#include "actors/players_array.h"
#include "data/item_layout.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "items/drag_item.h"
#include "items/equip_form.h"
#include "items/inventory_messages.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"

TGy_TradeItemForm* TradeItemForm = nullptr;

namespace {

// Width and height of the window picture; the constructor also uses them to centre the window on
// the screen.
constexpr int32_t kTradeItemFormW = 394;
constexpr int32_t kTradeItemFormH = 442;
constexpr uint16_t kTradeNotTradable = 2;  // restriction flag: cannot be traded
// An item with this id can be traded only while its Content is 0.
constexpr uint16_t kTradePurse = 34232;
// The one item id that may be offered although its LookItemId names a different item.
constexpr uint16_t kTradeAnyLookItem = 34194;
// Rows of the bag as PartnerItemsFit lays it out; a footprint reaching below the last row does not
// fit.
constexpr int32_t kTradeBagRows = 10;

// Makes one cell of an offer grid. Cells count from 1, row by row, 34 pixels apart with 32-pixel
// pictures. With five columns, cell 7 has c = 1 and r = 1 and so lies at x0 + 34, y0 + 34. Tag
// carries the cell number that the click handler receives.
TWk_EquipImage* TradeOfferIcon(TFq_GrBasic* parent, int32_t cell, int32_t x0, int32_t y0) {
  auto* icon = new TWk_EquipImage(parent);
  icon->ClassTag = "TradeOfferItem";
  const int32_t c = (cell - 1) % TGy_TradeItemForm::kColumns;
  const int32_t r = (cell - 1) / TGy_TradeItemForm::kColumns;
  icon->SetPicture("", x0 + 34 * c, y0 + 34 * r, 32, 32, true, 0, 0, 32, 32);
  icon->Draggable = 0;
  icon->Tag = cell;
  return icon;
}

// Null without a player or outside 1..kSlots. Index 0 is refused too, although the inventory array
// has that element, because slot 0 means "no slot" in this window.
const TThing* TradeBagThing(int32_t slot) {
  if (!LocalPlayer || slot < 1 || slot > TGy_ItemGridForm::kSlots) return nullptr;
  return &LocalPlayer->Inventory[size_t(slot)];
}

}  // namespace

TGy_TradeItemForm::TGy_TradeItemForm() {
  ClassTag = "TGy_TradeItemForm";
  SetPicture("Form_TradeItem_1", (ScreenWidth - kTradeItemFormW) / 2,
             (ScreenHeight - kTradeItemFormH) / 2, kTradeItemFormW, kTradeItemFormH, true, 0, 0,
             kTradeItemFormW, kTradeItemFormH);
  // Must come before the loop below, which hooks handlers onto the inventory icons.
  LayoutIcons(209, 59);
  for (int32_t i = 1; i <= kSlots; ++i) {
    Icons[size_t(i)]->OnLeftDownTag = [this](int32_t slot) { InventoryIconDown(slot); };
    Icons[size_t(i)]->OnLeftUpTag = [this](int32_t slot) { InventoryIconUp(slot); };
  }
  // Both grids get the same kind of icon, but only the own cells react to a right click, so the
  // partner's offer can be looked at and not changed.
  for (int32_t n = 1; n <= kCells; ++n) {
    PartnerIcons[size_t(n)] = TradeOfferIcon(this, n, 23, 72);
    OwnIcons[size_t(n)] = TradeOfferIcon(this, n, 24, 239);
    OwnIcons[size_t(n)]->OnRightUpTag = [this](int32_t cell) { OfferIconRightUp(cell); };
  }
  PartnerName = NewTextField(this, 65, 50, 120, 20);
  PartnerName->ReadOnly = true;
  PartnerGold = NewTextField(this, 90, 209, 70, 24);
  PartnerGold->ReadOnly = true;
  PartnerGold->SetAlignment(2);
  OwnGold = NewTextField(this, 108, 380, 83, 24);
  OwnGold->SetInputFilter(1);
  // Nine digits limit the entry to 999999999, which the 64-bit value in OkClick holds easily.
  OwnGold->SetMaxLength(9);
  OwnGold->SetAlignment(2);
  // Both close buttons run CloseTrade and not just Hide, so leaving this way also tells the server
  // and frees the offered slots.
  for (TFq_FixedButton* close : {NewPictureButton(this, "Btn_Close_s_1", 372, 23, 17, 17),
                                 NewPictureButton(this, "Btn_close_2", 247, 413, 67, 25)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { CloseTrade(); };
  }
  TradeButton = NewPictureButton(this, "Btn_Trade_2", 166, 413, 67, 25);
  TradeButton->OnLeftUp = [this] { TradeClick(); };
  // Paint brings this button up once both sides have made their offers.
  TradeButton->Visible = false;
  OkButton = NewPictureButton(this, "Btn_ok_s", 85, 413, 67, 25);
  OkButton->OnLeftUp = [this] { OkClick(); };
  if (PicDB) {
    okGray_ = PicDB->IndexOfName("btn_ok_gray");
    tradeGray_ = PicDB->IndexOfName("btn_trade_gray");
  }
  PartnerGold->SetText("0");
  OwnGold->SetText("0");
  Visible = false;
}

TGy_TradeItemForm::~TGy_TradeItemForm() {
  // Clears the global only if it points at this window, so destroying another instance leaves the
  // current one reachable.
  if (TradeItemForm == this) TradeItemForm = nullptr;
}

void TGy_TradeItemForm::ItemFootprint(uint16_t Id, int32_t& W, int32_t& H) const {
  const TGY_ItemGrid::TSize size = Grid->ItemSize(Id, ItemTable);
  W = size.W;
  H = size.H;
}

void TGy_TradeItemForm::OpenWith(uint32_t PartnerId) {
  const int32_t slot = PlayerSlotById(PartnerId);
  const TPlayers* partner = PlayerInSlot(slot);
  // An id that leads to slot 0 or to no player leaves the window closed and the previous partner
  // fields untouched.
  if (slot == 0 || !partner) return;
  PartnerSlot = slot;
  PartnerName->SetText(partner->Name);
  ShowTrade();
}

void TGy_TradeItemForm::ShowTrade() {
  SyncFromInventory();
  RefreshOwnOffer();
  RefreshPartnerOffer();
  Visible = true;
  // Forgets any earlier press, so that a release belonging to a click made before the window
  // opened is not taken as picking an item.
  PressSeen = false;
  TGy_ItemGridForm::Show();
}

// True means the slot's item may not be offered. An empty icon is not refused for its kind, so
// callers check for id 0 themselves. Kind53 adds one more refused kind: OfferSlot asks for it,
// FindOfferPlace does not.
bool TGy_TradeItemForm::PlaceRefused(int32_t Slot, bool Kind53) {
  if (Slot < 1 || Slot > kSlots || !ItemTable) return true;
  const uint16_t id = uint16_t(Icons[size_t(Slot)]->ItemId);
  int32_t w = 1, h = 1;
  ItemFootprint(id, w, h);
  if (w > kColumns || h > kRows) {
    ShowTimedMessage("Can't sell directly, too big!", 2000);
    return true;
  }
  if (id != 0 && (ItemTable->IsVehicle(id) || ItemTable->IsFurniture(id) ||
                  (Kind53 && ItemTable->IsKind53(id)))) {
    ShowTimedMessage("Not an item", 2000);
    return true;
  }
  return false;
}

// The press half of picking an item: it checks and explains refusals, but offers nothing.
// PressSeen is set before any check, because the release handler ignores a release without a
// press. Pressed is set only when every check here passes.
void TGy_TradeItemForm::InventoryIconDown(int32_t Slot) {
  PressSeen = true;
  if (OwnOfferSent || Slot < 1 || Slot > kSlots || !ThingManage) return;
  const TWk_EquipImage* mark = BagMarkIcon(Slot);
  if (!mark) return;
  const uint16_t id = uint16_t(mark->ItemId);
  if (!ItemTable) return;
  int32_t w = 1, h = 1;
  ItemFootprint(id, w, h);
  if (w > kColumns || h > kRows) {
    ShowTimedMessage("Can't sell directly, too big!", 2000);
    return;
  }
  if (id != 0 && (ItemTable->IsVehicle(id) || ItemTable->IsFurniture(id))) {
    ShowTimedMessage("Not an item", 2000);
    return;
  }
  // Kind 0 as the allowed holder means that a slot already in the offer counts as busy here and
  // shows its text.
  if (ThingManage->SlotBusyState(Slot, true, 0) != 0) return;
  if (!ThingManage->CanUseSlot(Slot)) {
    ShowTimedMessage("Locked, can't use item", 2000);
    return;
  }
  const TThing* thing = TradeBagThing(Slot);
  if (id == kTradePurse && thing && thing->Content != 0) {
    ShowTimedMessage("Can't trade this", 2000);
    return;
  }
  Pressed = true;
  PressedSlot = Slot;
  RefreshOwnOffer();
  RefreshPartnerOffer();
}

// The release half, which does the offering. It repeats the size, kind, busy and lock checks
// silently, since the press has already shown those messages, and adds the rules on the single
// item's state.
void TGy_TradeItemForm::InventoryIconUp(int32_t Slot) {
  if (!PressSeen) return;
  PressSeen = false;
  if (OwnOfferSent || Slot < 1 || Slot > kSlots || !ItemTable || !ThingManage) return;
  const TThing* thing = TradeBagThing(Slot);
  if (!thing) return;
  const uint16_t id = uint16_t(Icons[size_t(Slot)]->ItemId);
  int32_t w = 1, h = 1;
  ItemFootprint(id, w, h);
  if (w > kColumns || h > kRows) return;
  if (id != 0 && (ItemTable->IsVehicle(id) || ItemTable->IsFurniture(id))) return;
  // Here the trade's own mark is allowed, so a slot already offered passes and is caught further
  // down, where the windows are only refreshed.
  if (ThingManage->SlotBusyState(Slot, false, kTradeBusy) != 0) return;
  if (!ThingManage->CanUseSlot(Slot)) return;
  // True when AmmoItemId is 0. A nonzero AmmoItemId lifts the not-tradable flag and the bar on
  // forged items or items with an insert, but not the purse rule.
  const bool unlessAmmo = thing->AmmoItemId == 0;
  if ((id == kTradePurse && thing->Content != 0) ||
      ((ItemTable->GetRestrictFlags(id) & kTradeNotTradable) != 0 && unlessAmmo) ||
      ((thing->ForgeLevel != 0 || thing->InsertedItemId != 0) && unlessAmmo)) {
    ShowTimedMessage("Can't trade this", 2000);
    return;
  }
  if (TFItem::IsBagItem(id) && thing->ContentFlag != 0) {
    if (InfoMsgBox)
      InfoMsgBox->ShowMessage("Clear and close " + ItemTable->GetName(id), 1500, false, false);
    return;
  }
  // An item that shows the look of a different item is refused without a message; a look equal to
  // its own id is no obstacle.
  if (thing->LookItemId != 0 && thing->LookItemId != id && id != kTradeAnyLookItem) return;

  PickItem(Slot);
  // The icon is read again because PickItem has run in between; if it is empty now there is
  // nothing to offer.
  if (Icons[size_t(Slot)]->ItemId == 0) {
    SyncFromInventory();
    RefreshOwnOffer();
    return;
  }
  // At most 20 items go into an offer: that is all the grid's cells hold.
  if (OfferedCount >= kCells) return;
  const uint32_t record = ItemTable->IndexOf(id);
  // Record 0 is not looked up, so an item without a table record skips this rule.
  if (record != 0 && ItemTable->Record(record).U8(tables::item_field::HeldBack) != 0) return;
  const TWk_EquipImage* mark = BagMarkIcon(Slot);
  if (mark && mark->BusyKind == kTradeBusy) {
    SyncFromInventory();
    RefreshOwnOffer();
    RefreshPartnerOffer();
    return;
  }
  // Pressing one slot and releasing on another that holds the same item id offers nothing. The
  // press stays pending in that case.
  if (Pressed && PressedSlot != Slot && PressedSlot >= 1 && PressedSlot <= kSlots &&
      Icons[size_t(PressedSlot)]->ItemId == int32_t(id))
    return;
  Pressed = false;
  PressedSlot = 0;
  OfferSlot(Slot);
  SyncFromInventory();
  RefreshOwnOffer();
}

// Checks again, with messages, before the item is really added, and refuses a slot already marked
// by any busy kind. An item with a Bonus25Kind whose Value1 is no longer 0 is refused as used.
void TGy_TradeItemForm::OfferSlot(int32_t Slot) {
  if (PlaceRefused(Slot, true)) return;
  const TThing* thing = TradeBagThing(Slot);
  if (!thing || !ThingManage) return;
  const uint16_t id = uint16_t(Icons[size_t(Slot)]->ItemId);
  if (id != 0 && ItemTable->GetBonus25Kind(id) != 0 && thing->Value1 != 0) {
    ShowTimedMessage(ItemTable->GetName(id) + ": can't trade used item!", 2000);
    return;
  }
  if (ThingManage->SlotBusyState(Slot, true, 0) != 0) return;
  if (!ThingManage->CanUseSlot(Slot)) {
    ShowTimedMessage("Locked, can't use item", 2000);
    return;
  }
  if ((ItemTable->GetRestrictFlags(id) & kTradeNotTradable) != 0 && thing->AmmoItemId == 0) return;
  if (id == 0) return;
  AddToOffer(Slot);
  Pressed = false;
  PressedSlot = 0;
  RefreshOwnOffer();
  RefreshPartnerOffer();
}

// Returns the first cell, row by row, where the whole footprint is free, or 0 for none. It also
// reserves the place by writing the anchor number into each covered cell. With five columns, a 2
// by 2 item at anchor 3 writes 3 into cells 3, 4, 8 and 9. Call it only when the item is about to
// be added, as nothing here undoes the reservation.
uint8_t TGy_TradeItemForm::FindOfferPlace(int32_t Slot) {
  if (PlaceRefused(Slot, false) || !ThingManage) return 0;
  if (ThingManage->SlotBusyState(Slot, true, 0) != 0) return 0;
  if (!ThingManage->CanUseSlot(Slot)) {
    ShowTimedMessage("Locked, can't use item", 2000);
    return 0;
  }
  int32_t w = 1, h = 1;
  ItemFootprint(uint16_t(Icons[size_t(Slot)]->ItemId), w, h);
  for (int32_t n = 1; n <= kCells; ++n) {
    const int32_t c = (n - 1) % kColumns, r = (n - 1) / kColumns;
    // Keeps a footprint from running over the right edge into the next row: with five columns, a
    // two-wide item cannot start at cell 5, where c is 4.
    if (c + w > kColumns || r + h > kRows) continue;
    bool free = true;
    for (int32_t dy = 0; dy < h && free; ++dy)
      for (int32_t dx = 0; dx < w && free; ++dx)
        free = OwnCells[size_t(n + dx + kColumns * dy)] == 0;
    if (!free) continue;
    for (int32_t dy = 0; dy < h; ++dy)
      for (int32_t dx = 0; dx < w; ++dx)
        OwnCells[size_t(n + dx + kColumns * dy)] = uint8_t(n);
    return uint8_t(n);
  }
  return 0;
}

// Copies the bag item into the offer and marks its slot; the item itself stays in the inventory.
// OwnCells, OwnEntries, OwnTradeItems, the mark and OfferedCount describe the same offer and must
// change together, here and in RemoveFromOffer.
void TGy_TradeItemForm::AddToOffer(int32_t Slot) {
  if (Slot < 1 || Slot > kSlots || !LocalPlayer) return;
  TWk_EquipImage* mark = BagMarkIcon(Slot);
  if (!mark || mark->ItemId == 0 || mark->BusyKind != 0) return;
  const uint8_t anchor = FindOfferPlace(Slot);
  if (anchor == 0) {
    SyncFromInventory();
    RefreshOwnOffer();
    RefreshPartnerOffer();
    return;
  }
  const TThing& bag = LocalPlayer->Inventory[size_t(Slot)];
  // A local copy, so clearing these four values changes the offer entry and leaves the bag item as
  // it was.
  TThing::TAttributes a = bag.Attributes();
  a.Attribute4 = 0;
  a.Attribute5 = 0;
  a.ContentFlag = 0;
  a.Attribute6 = 0;
  TThing& entry = LocalPlayer->OwnTradeItems[anchor];
  // Cleared first, so nothing from an earlier offer at this anchor mixes with the new item.
  entry.Clear();
  entry.AddItems(bag.ItemId, bag.Count, a);
  // Indexed by anchor cell, not by order of adding. OkClick and RemoveFromOffer find the bag slot
  // through it.
  OwnEntries[anchor] = uint8_t(Slot);
  mark->BusyKind = kTradeBusy;
  mark->Draggable = 0;
  ++OfferedCount;
  SyncFromInventory();
  RefreshOwnOffer();
  RefreshPartnerOffer();
}

void TGy_TradeItemForm::OfferIconRightUp(int32_t Cell) {
  if (OwnOfferSent || Cell < 1 || Cell > kCells) return;
  // A click on any cell of a large item leads to its anchor; a free cell holds 0 and is ignored.
  const int32_t anchor = OwnCells[size_t(Cell)];
  if (anchor < 1 || anchor > kCells) return;
  RemoveFromOffer(anchor);
}

// Lifts the trade's own mark only, so a slot held for another use stays held.
void TGy_TradeItemForm::ReleaseSlot(int32_t Slot) {
  TWk_EquipImage* mark = BagMarkIcon(Slot);
  if (!mark || mark->BusyKind != kTradeBusy) return;
  mark->BusyKind = 0;
  mark->Draggable = 1;
}

// Undoes AddToOffer for one anchor. If the slot no longer carries the trade mark, the offer is
// left as it is and only the icons are refreshed.
void TGy_TradeItemForm::RemoveFromOffer(int32_t Anchor) {
  if (Anchor < 1 || Anchor > kCells) return;
  const int32_t slot = OwnEntries[size_t(Anchor)];
  const TWk_EquipImage* mark = BagMarkIcon(slot);
  if (slot >= 1 && slot <= kSlots && mark && mark->BusyKind == kTradeBusy && LocalPlayer) {
    ReleaseSlot(slot);
    OwnEntries[size_t(Anchor)] = 0;
    TThing& entry = LocalPlayer->OwnTradeItems[size_t(Anchor)];
    entry.RemoveItems(entry.Count);
    // A large item holds several cells, each with the anchor number, so the whole grid is searched
    // and not just the anchor cell.
    for (uint8_t& cell : OwnCells)
      if (cell == Anchor) cell = 0;
    if (OfferedCount > 0) --OfferedCount;
  }
  SyncFromInventory();
  RefreshOwnOffer();
  RefreshPartnerOffer();
}

void TGy_TradeItemForm::OkClick() {
  if (!LocalPlayer) return;
  if (OwnGold->Text.empty()) OwnGold->SetText("0");
  // Starts at 0 because from_chars leaves the value alone when it finds no number or one out of
  // range.
  int64_t gold = 0;
  std::from_chars(OwnGold->Text.data(), OwnGold->Text.data() + OwnGold->Text.size(), gold);
  if (gold > LocalPlayer->Gold) {
    ShowTimedMessage("Not enough gold", 1200);
    return;
  }
  SlotString.clear();
  // Adds one byte per offered item, in anchor order: slot 7 at anchor 1 and slot 12 at anchor 3
  // give the bytes 7 and 12. The string is complete before the request is sent.
  for (int32_t n = 1; n <= kCells; ++n) {
    const int32_t slot = OwnEntries[size_t(n)];
    const TWk_EquipImage* mark = BagMarkIcon(slot);
    if (slot == 0 || !mark || mark->ItemId == 0) continue;
    SlotString += char(uint8_t(slot));
  }
  if (FConnect) FConnect->Send(25, 2, 0);
  // Freezes the offer: from here on the press, release and right-click handlers return early until
  // CloseTrade resets the flag.
  OwnOfferSent = true;
  OkButton->Visible = false;
}

// A trial packing on a scratch map; no item is moved. Own items on offer still count as taking
// their cells, so space they would free is not considered. The partner's items go one after
// another into the first place that fits and are never rearranged. Without a player the answer is
// false.
bool TGy_TradeItemForm::PartnerItemsFit() const {
  if (!LocalPlayer) return false;
  constexpr int32_t kBagCells = kSlots;
  std::array<bool, kBagCells + 1> taken{};
  // Marks a footprint as taken, cut off at the right and bottom edges so that the index stays
  // inside the map.
  const auto fill = [&taken](int32_t k, int32_t w, int32_t h) {
    const int32_t c = (k - 1) % kColumns, r = (k - 1) / kColumns;
    for (int32_t dy = 0; dy < h && r + dy < kTradeBagRows; ++dy)
      for (int32_t dx = 0; dx < w && c + dx < kColumns; ++dx)
        taken[size_t(k + dx + kColumns * dy)] = true;
  };
  for (int32_t k = 1; k <= kBagCells; ++k) {
    const uint16_t id = LocalPlayer->Inventory[size_t(k)].ItemId;
    if (id == 0) continue;
    int32_t w = 1, h = 1;
    ItemFootprint(id, w, h);
    fill(k, w, h);
  }
  for (int32_t n = 1; n <= kCells; ++n) {
    const uint16_t id = LocalPlayer->PartnerTradeItems[size_t(n)].ItemId;
    if (id == 0) continue;
    int32_t w = 1, h = 1;
    ItemFootprint(id, w, h);
    int32_t place = 0;
    for (int32_t k = 1; k <= kBagCells && place == 0; ++k) {
      const int32_t c = (k - 1) % kColumns, r = (k - 1) / kColumns;
      if (c + w > kColumns || r + h > kTradeBagRows) continue;
      bool free = true;
      for (int32_t dy = 0; dy < h && free; ++dy)
        for (int32_t dx = 0; dx < w && free; ++dx)
          free = !taken[size_t(k + dx + kColumns * dy)];
      if (free) place = k;
    }
    if (place == 0) return false;
    // Occupies the place found, so the next partner item cannot be counted into the same cells.
    fill(place, w, h);
  }
  return true;
}

void TGy_TradeItemForm::TradeClick() {
  if (links::Ask(InventoryMessageLinks().MiniGameNumber, uint8_t(0)) != 0) {
    ShowTimedMessage("Disabled for now", 2000);
    return;
  }
  if (!PartnerItemsFit()) {
    ShowTimedMessage("Can't trade, inventory full", 2000);
    return;
  }
  // Set before the send because the call names only the message; CloseTrade sends the same message
  // with 2.
  AnswerByte = 1;
  if (FConnect) FConnect->Send(25, 3, 0);
  OkButton->Visible = false;
  TradeButton->Visible = false;
  // Only the cell maps are emptied here. The entries, the copied items and the busy marks remain
  // until CloseTrade.
  OwnCells.fill(0);
  PartnerCells.fill(0);
}

// Ends the trade and puts every part of its state back, so the next partner starts with an empty
// offer. The answer goes out whether or not an offer had been made.
void TGy_TradeItemForm::CloseTrade() {
  if (DragItem) DragItem->Reset();
  if (Cursor) Cursor->SetCursor(0);
  PartnerOfferReceived = false;
  AnswerByte = 2;
  if (FConnect) FConnect->Send(25, 3, 0);
  PartnerName->SetText("");
  PartnerGold->SetText("0");
  OwnGold->SetText("0");
  OwnOfferSent = false;
  OkButton->Visible = true;
  TradeButton->Visible = false;
  for (int32_t s = 1; s <= kSlots; ++s) {
    const TWk_EquipImage* mark = BagMarkIcon(s);
    // Slots are released through their marks and not through OwnEntries, so the whole bag is
    // walked.
    if (mark && mark->ItemId != 0) ReleaseSlot(s);
  }
  if (LocalPlayer) {
    for (int32_t n = 1; n <= kCells; ++n) {
      for (TThing* entry :
           {&LocalPlayer->OwnTradeItems[size_t(n)], &LocalPlayer->PartnerTradeItems[size_t(n)]})
        if (!entry->Empty()) entry->RemoveItems(entry->Count);
      OwnIcons[size_t(n)]->BusyKind = 0;
    }
  }
  Pressed = false;
  PressedSlot = 0;
  PressSeen = false;
  OfferedCount = 0;
  OwnEntries.fill(0);
  OwnCells.fill(0);
  PartnerCells.fill(0);
  RefreshOwnOffer();
  RefreshPartnerOffer();
  Hide();
}

// True when a picking press was still waiting, which tells the caller that this release belongs to
// the trade window.
bool TGy_TradeItemForm::TakePickingRelease() {
  if (!Pressed) return false;
  // The press is used up by its release, so a later release elsewhere is
  // not swallowed by a press long gone.
  Pressed = false;
  PressedSlot = 0;
  SyncFromInventory();
  RefreshOwnOffer();
  return true;
}

// Copies a thing onto an offer icon, or blanks the icon. Icons are reused for changing items, so a
// field added to the filled branch needs a reset in the empty branch too, or the old value would
// remain.
void TGy_TradeItemForm::FillOfferIcon(TWk_EquipImage& Icon, const TThing& Thing, int32_t Cell) {
  Icon.Tag = Cell;
  Icon.SlotNo = Cell;
  if (Thing.Empty()) {
    Icon.PictureIndex = -1;
    Icon.PictureName.clear();
    Icon.SetSize(32, 32);
    Icon.ItemId = 0;
    Icon.Count = 0;
    if (!Icon.Hint.empty()) Icon.SetHint("");
    Icon.Wear = 0;
    Icon.Attribute1 = 0;
    Icon.ForgeLevel = 0;
    Icon.InsertedItemId = 0;
    Icon.TimeValue = 0;
    Icon.PlusLevel = 0;
    Icon.Attribute3 = 0;
    Icon.LookItemId = 0;
    Icon.AmmoItemId = 0;
    Icon.Value1 = 0;
    Icon.Content = 0;
    Icon.Attribute6 = 0;
    return;
  }
  int32_t w = 1, h = 1;
  ItemFootprint(Thing.ItemId, w, h);
  // The thing's own picture wins; a negative index falls back to the item table, and without a
  // table to -1, the same value an empty cell has.
  Icon.PictureIndex = Thing.PictureIndex >= 0
                          ? Thing.PictureIndex
                          : (ItemTable ? ItemTable->GetPictureIndex(Thing.ItemId) : -1);
  // Covers the 2-pixel gaps between the cells as well: one cell gives 32 pixels, two give 66.
  Icon.SetSize(34 * w - 2, 34 * h - 2);
  Icon.ItemId = Thing.ItemId;
  Icon.Count = Thing.Count;
  const std::string name = Thing.ItemName();
  // The hint is set only when the name differs, as this runs for every cell at each paint.
  if (Icon.Hint != name) Icon.SetHint(name);
  Icon.Wear = Thing.Wear;
  Icon.Attribute1 = Thing.Attribute1;
  Icon.ForgeLevel = Thing.ForgeLevel;
  Icon.InsertedItemId = Thing.InsertedItemId;
  Icon.TimeValue = Thing.TimeValue;
  Icon.PlusLevel = Thing.PlusLevel;
  Icon.Attribute3 = Thing.Attribute3;
  Icon.LookItemId = Thing.LookItemId;
  Icon.AmmoItemId = int16_t(Thing.AmmoItemId);
  Icon.Value1 = Thing.Value1;
  Icon.Content = Thing.Content;
  Icon.Attribute6 = Thing.Attribute6;
  Icon.Draggable = 0;
}

void TGy_TradeItemForm::RefreshOwnOffer() {
  // An empty thing for when there is no player, so the icons are blanked instead of keeping the
  // last offer.
  static const TThing kNone;
  for (int32_t n = 1; n <= kCells; ++n)
    FillOfferIcon(*OwnIcons[size_t(n)], LocalPlayer ? LocalPlayer->OwnTradeItems[size_t(n)] : kNone,
                  n);
}

void TGy_TradeItemForm::RefreshPartnerOffer() {
  static const TThing kNone;
  for (int32_t n = 1; n <= kCells; ++n)
    FillOfferIcon(*PartnerIcons[size_t(n)],
                  LocalPlayer ? LocalPlayer->PartnerTradeItems[size_t(n)] : kNone, n);
}

void TGy_TradeItemForm::SyncFromInventory() {
  TGy_ItemGridForm::SyncFromInventory();
  // An offered slot that some other lock now holds shows as free here. The
  // offer limit is the offered count alone, so nothing else is counted.
  for (int32_t i = 1; i <= kSlots; ++i) {
    // Changes only this window's icon; the offer entry and OfferedCount stay.
    TWk_EquipImage& icon = *Icons[size_t(i)];
    if (icon.BusyKind == kTradeBusy &&
        (icon.LockFlags[2] != 0 || icon.LockFlags[3] != 0 || icon.BusyAux != 0))
      icon.BusyKind = 0;
  }
}

void TGy_TradeItemForm::Paint() {
  // A hidden OK button means that the own offer has gone out, so Trade appears only when both
  // offers are in, whichever came first.
  if (PartnerOfferReceived && !OkButton->Visible) TradeButton->Visible = true;
  if (EquipForm) EquipForm->SyncFromInventory();
  // Everything is read anew at each paint, so changes made to the player's trade lists elsewhere
  // show up without a call to this window.
  SyncFromInventory();
  RefreshOwnOffer();
  RefreshPartnerOffer();
  TGy_ItemGridForm::Paint();
  if (!PicDB) return;
  // Tried again at each paint while the index is negative, which covers a picture list that was
  // not there when the window was built.
  if (okGray_ < 0) okGray_ = PicDB->IndexOfName("btn_ok_gray");
  if (tradeGray_ < 0) tradeGray_ = PicDB->IndexOfName("btn_trade_gray");
  // The gray pictures always lie under both buttons; a shown button covers
  // its own, as the buttons are drawn after the window.
  const TPoint at = AbsolutePos();
  // The button's position is relative to the window, so the window's absolute position is added to
  // draw on the screen.
  if (okGray_ >= 0) PicDB->Draw(okGray_, at.X + OkButton->Left, at.Y + OkButton->Top, true, 0);
  if (tradeGray_ >= 0)
    PicDB->Draw(tradeGray_, at.X + TradeButton->Left, at.Y + TradeButton->Top, true, 0);
}
