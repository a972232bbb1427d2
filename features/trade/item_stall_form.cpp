// The seller's item stall window: reserving bag items on the selling and
// supply lines, the line settings, opening (23/30 then 23/29 or 23/28),
// renaming (23/57), stopping (23/31) and the replies about sales and the
// supply lines.
#include "features/trade/item_stall_form.h"

#include <charconv>
#include <optional>
#include <string>

#include "data/item_table.h"
#include "data/scene_table.h"
#include "features/trade/money_menu.h"
#include "features/trade/stall_cells.h"
#include "features/trade/stall_goods_text.h"
#include "features/trade/stall_name_file.h"
#include "features/trade/stall_windows.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/layouts.h"
#include "player/player.h"

// The destructor sets this back to null only when it still points at the form being destroyed, so
// a newer form stored here survives the end of an older one.
TGy_ItemStallForm* ItemStallForm = nullptr;

namespace {
namespace item_stall {

constexpr uint16_t kPurse = 34232;
constexpr uint16_t kAnyLookItem = 34194;
// One bit of the scene's restriction flags. OpenStallClick tests it with a mask, so other flags on
// the same map do not matter.
constexpr uint8_t kNoStallSceneBit = 0x4;
constexpr uint16_t kNoSaleMaps[] = {12064, 100, 10065, 10066, 10067};
constexpr uint8_t kRideState = 1;
constexpr uint8_t kChatPlainKind = 10;
constexpr int32_t kMsgMs = 2000;
constexpr int32_t kShortMs = 1200;
// "Restocked onto the stall" after the item's name.
constexpr const char kRestockedText[] =
    "\xa6\xdb\xb0\xca\xb8\xc9\xb3\x66\xa8\xec\xb3\x63\xbd\xe6\xc5\x75\xa6\xec\xa4\x57\xa4\x46";
constexpr const char kPointsCardSold[] = "Your points card was sold";
constexpr const char kDefaultName[] = "Private Shop";

// Slots count from 1 and index Inventory directly, so slot 0, which stands for no source slot on a
// line icon, gives null here instead of an entry.
TThing* BagThing(int32_t slot) {
  if (!LocalPlayer || slot < 1 || slot > TGy_ItemGridForm::kSlots) return nullptr;
  return &LocalPlayer->Inventory[size_t(slot)];
}

// An item id alone is not enough: a slot whose count has dropped to 0 also counts as not held,
// even if its id is still set.
bool BagHolds(int32_t slot) {
  const TThing* t = BagThing(slot);
  return t && t->ItemId != 0 && t->Count >= 1;
}

std::string ItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

// Sets the mark whatever it was before, unlike ReleaseBusy. Kind 0 frees the slot, and a slot
// without a mark icon is passed over.
void SetBusy(int32_t slot, uint8_t kind) {
  if (TWk_EquipImage* mark = BagMarkIcon(slot)) mark->BusyKind = kind;
}

// Gives the slot back only when this tab reserved it.
void ReleaseBusy(int32_t slot, uint8_t kind) {
  TWk_EquipImage* mark = BagMarkIcon(slot);
  if (mark && mark->BusyKind == kind) mark->BusyKind = 0;
}

uint8_t BusyOf(int32_t slot) {
  const TWk_EquipImage* mark = BagMarkIcon(slot);
  return mark ? mark->BusyKind : uint8_t(0);
}

// The price editor's number; nothing for an empty or unreadable text.
std::optional<int64_t> PriceOf(const TFq_Editor& editor) {
  const std::string& text = editor.Text;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string SupplyNotice() {
  return "Place in House " + ItemName(TGy_ItemStallForm::kSupplyFurniture) + " to access this";
}

void Say(std::string_view text, int32_t ms = kMsgMs) {
  ShowTimedMessage(text, ms);
}

// True means selling is allowed: the list names the maps where it is not.
bool SaleMap(uint16_t map) {
  for (const uint16_t m : kNoSaleMaps)
    if (m == map) return false;
  return true;
}

// A single item with a nonzero VehicleState in any bag slot is enough to keep the stall from
// opening.
bool VehicleOut(const TPlayer& p) {
  for (size_t s = 1; s <= size_t(TGy_ItemGridForm::kSlots); ++s)
    if (p.Inventory[s].VehicleState != 0) return true;
  return false;
}

// Each entry takes 7 bytes: slot, price with the low byte first, mode, bulk flag. Slot 5 at price
// 1000, mode 1, not bulk, becomes 05 E8 03 00 00 01 00.
void AppendEntry(std::string& out, uint8_t slot, uint32_t price, uint8_t mode, bool bulk) {
  out.push_back(char(slot));
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(char(uint8_t(price >> shift)));
  out.push_back(char(mode));
  out.push_back(char(bulk ? 1 : 0));
}

}  // namespace item_stall
}  // namespace

// Builds the widgets once, then brings them to the state of a closed stall. The order matters:
// ResetLines writes to the name editor and to every line's widgets, and ShowSellingTab switches
// the tab buttons, so all of these must exist before the last calls.
TGy_ItemStallForm::TGy_ItemStallForm() {
  using namespace item_stall;
  ClassTag = "TGy_ItemStallForm";
  SetPicture("Form_KeepItemStall_1", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  LayoutIcons(199, 79);
  // Grid icons are numbered from 1 like bag slots, so the tag handed to the handlers is used
  // directly as the slot.
  for (int32_t i = 1; i <= kSlots; ++i) {
    Icons[size_t(i)]->OnLeftUpTag = [this](int32_t slot) { GridIconClick(slot); };
    Icons[size_t(i)]->OnRightUpTag = [this](int32_t slot) { RemoveByGridIcon(slot); };
  }
  CloseCross = NewPictureButton(this, "Btn_Close_s_1", 365, 23, 17, 17);
  CloseButton = NewPictureButton(this, "Btn_Close_2", 243, 425, 67, 25);
  for (TFq_FixedButton* close : {CloseCross, CloseButton}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { CloseClick(); };
  }
  OkButton = NewPictureButton(this, "Btn_ok_2", 81, 425, 67, 25);
  OkButton->OnLeftUp = [this] { OpenStallClick(); };
  StopButton = NewPictureButton(this, "Btn_stop_2", 162, 425, 67, 25);
  StopButton->OnLeftUp = [this] { StopStallClick(); };
  StopButton->Visible = false;
  ChangeNameButton = NewPictureButton(this, "Btn_ChangVenderName", 198, 55, 48, 21);
  ChangeNameButton->SetHint("Change name");
  ChangeNameButton->ShowHint = true;
  ChangeNameButton->OnLeftUp = [this] { ChangeNameClick(); };
  ChangeNameButton->Visible = false;
  NameEditor = NewTextField(this, 247, 55, 119, 17, 0xFFFFFF);
  NameEditor->Focusable = true;
  StyleLeft = NewPictureButton(this, "Btn_ArrowL_1", 18, 338, 17, 27);
  StyleLeft->OnLeftUp = [this] { PreviousStyle(); };
  StyleRight = NewPictureButton(this, "Btn_ArrowR_1", 180, 338, 17, 27);
  StyleRight->OnLeftUp = [this] { NextStyle(); };
  SellingTabButton = NewPictureButton(this, "Btn_Vending_Tab", 24, 71, 63, 20);
  SellingTabButton->OnLeftUp = [this] { ShowSellingTab(); };
  SupplyTabButton = NewPictureButton(this, "Btn_VendSupply_Tab", 74, 71, 63, 20);
  SupplyTabButton->OnLeftUp = [this] { ShowSupplyTab(); };
  // A twin of SupplyTabButton in the same place that stays down. The two tab methods show one and
  // hide the other, which is how the tab looks selected.
  SupplyTabSelectedButton = NewPictureButton(this, "Btn_VendSupply_Tab", 74, 71, 63, 20);
  SupplyTabSelectedButton->StayDown = true;
  SupplyTabSelectedButton->OnLeftUp = [this] { ShowSupplyTab(); };
  BuildLines(TTab::Selling);
  BuildLines(TTab::Supply);
  ResetLines();
  ShowSellingTab();
  Visible = false;
}

TGy_ItemStallForm::~TGy_ItemStallForm() {
  if (ItemStallForm == this) ItemStallForm = nullptr;
}

int32_t TGy_ItemStallForm::SignPicture(int32_t style) {
  return PairedStallSign("Icon_ThingStall_", style, 6);
}

// Looks through the home layout for the furniture that unlocks the supply lines. It is asked again
// at each step that depends on it, since the layout can change while the window is up. Index 0 is
// skipped, and no player or no layout means no.
bool TGy_ItemStallForm::SupplyFurnitureStands() {
  if (!LocalPlayer || !LocalPlayer->HomeLayout) return false;
  const auto& items = LocalPlayer->HomeLayout->Items;
  for (size_t n = 1; n < items.size(); ++n)
    if (items[n] == kSupplyFurniture) return true;
  return false;
}

// Creates the widgets of one tab's lines. Both tabs use the same coordinates, so the tab methods
// must hide one set whenever they show the other. Line n sits kLinePitch * (n - 1) below the
// first, and every widget carries n as its tag for the click handlers.
void TGy_ItemStallForm::BuildLines(TTab Tab) {
  const bool selling = Tab == TTab::Selling;
  for (int32_t n = 1; n <= kLines; ++n) {
    TLine& l = Line(Tab, n);
    const int32_t dy = kLinePitch * (n - 1);
    l.Icon = new TGy_SelectImage(this);
    l.Icon->ClassTag = selling ? "VenderItemImage" : "SupplyItemImage";
    l.Icon->SetPicture("", 24, 91 + dy, 32, 32, true, 0, 0, 32, 32);
    l.Icon->Tag = n;
    l.Icon->OnRightUpTag = [this, selling](int32_t line) {
      if (selling)
        RemoveSellingLine(line);
      else
        RemoveSupplyLine(line);
    };
    l.Price = NewTextField(this, 96, 99 + dy, 70, 15);
    l.Price->SetAlignment(2);
    l.Price->SetInputFilter(1);
    // Seven digits reach 9,999,999 at most, which fits well inside the 32-bit price of an entry.
    l.Price->SetMaxLength(7);
    l.Price->Focusable = true;
    // The two mode buttons lie on the same spot. Each shows the current mode and switches to the
    // other one when pressed, which is why the total button leads to SwitchToUnitPrice and the
    // single button to SwitchToLotPrice.
    l.TotalButton = NewPictureButton(this, "btn_total", 60, 98 + dy, 44, 18);
    l.TotalButton->Tag = n;
    l.TotalButton->OnLeftDownTag = [this](int32_t line) { SwitchToUnitPrice(line); };
    l.SingleButton = NewPictureButton(this, "btn_single", 60, 98 + dy, 44, 18);
    l.SingleButton->Tag = n;
    l.SingleButton->OnLeftDownTag = [this](int32_t line) { SwitchToLotPrice(line); };
    l.BulkButton = NewPictureButton(this, "btn_buysame_1", 173, 99 + dy, 21, 18);
    l.BulkButton->Tag = n;
    l.BulkButton->SetHint("Sell in bulk");
    l.BulkButton->ShowHint = true;
    l.BulkButton->OnLeftUpTag = [this, selling](int32_t line) {
      if (selling)
        SellingBulkClick(line);
      else
        SupplyBulkClick(line);
    };
  }
}

// --- Showing -------------------------------------------------------------------

void TGy_ItemStallForm::Show() {
  const TPlayer* p = LocalPlayer;
  // With an open stall the lines are what is on sale and must be kept, so only the name is
  // restored. Otherwise the form starts again from empty lines.
  if (p && p->ItemStallOpen != 0) {
    if (!p->SavedStallName.empty()) NameEditor->SetText(p->SavedStallName);
    ShowSellingTab();
  } else {
    // Must come before the name and style are restored, because it puts the default name and style
    // 1 in their place.
    ResetLines();
    if (p && !p->SavedStallName.empty()) NameEditor->SetText(p->SavedStallName);
    // Style 0 means none was saved in this session. The style then stays at the 1 set by
    // ResetLines, and the name is taken from the name file if it has one.
    if (p && p->SavedStallStyle != 0)
      StallStyle = p->SavedStallStyle;
    else
      LoadStallName();
  }
  SyncFromInventory();
  TGy_ItemGridForm::Show();
  // This check runs after the base Show, so the Hide that follows closes a window that is already
  // up.
  if (SystemForm && SystemForm->OnInterserver) {
    item_stall::Say("Doesn't work on Interserver");
    Hide();
  }
}

void TGy_ItemStallForm::Hide() {
  TGy_ItemGridForm::Hide();
}

// Exactly one of the two overlapping buttons is visible afterwards. Mode 0, not chosen yet, looks
// like mode 1; only mode 2 shows the total button.
void TGy_ItemStallForm::ShowModeButton(TLine& L) {
  L.SingleButton->Visible = L.SaleMode != 2;
  L.TotalButton->Visible = L.SaleMode == 2;
}

// Returns a line to its untouched state, including the editor lock and the sale mode, which
// EmptyLine leaves alone. It does not touch the bag mark, so a caller that wants the slot freed
// must do that first, while the icon still knows its slot.
void TGy_ItemStallForm::ResetLine(TLine& L) {
  L.Price->SetText("0");
  L.Icon->ClearItem();
  L.Price->ReadOnly = false;
  L.BulkButton->PictureName = "btn_buysame_1";
  L.BulkButton->PictureIndex = -1;
  L.BulkFlag = false;
  L.SaleMode = 0;
  ShowModeButton(L);
}

// Throws away everything entered on both tabs, along with the built offers and the sales total.
// The name and style fall back to their defaults, so saved values have to be put back afterwards.
void TGy_ItemStallForm::ResetLines() {
  NameEditor->SetText(item_stall::kDefaultName);
  for (int32_t n = 1; n <= kLines; ++n) {
    // A reserved bag icon goes free with its line, or it would stay marked
    // with no line holding it.
    item_stall::ReleaseBusy(Selling[size_t(n)].Icon->SourceSlot, kSellingBusy);
    item_stall::ReleaseBusy(Supply[size_t(n)].Icon->SourceSlot, kSupplyBusy);
    ResetLine(Selling[size_t(n)]);
    ResetLine(Supply[size_t(n)]);
  }
  StallStyle = 1;
  SellingOffer.clear();
  SupplyOffer.clear();
  SoldTotal = 0;
}

void TGy_ItemStallForm::ShowSellingTab() {
  ActiveTab = TTab::Selling;
  const bool open = LocalPlayer && LocalPlayer->ItemStallOpen != 0;
  SellingTabButton->Visible = true;
  SellingTabButton->StayDown = true;
  SupplyTabButton->Visible = true;
  SupplyTabSelectedButton->Visible = false;
  for (int32_t n = 1; n <= kLines; ++n) {
    TLine& s = Selling[size_t(n)];
    s.Icon->Visible = s.Price->Visible = true;
    s.BulkButton->Visible = s.SingleButton->Visible = s.TotalButton->Visible = false;
    // Mode and bulk buttons appear only while the stall is closed. With an open stall the lines
    // show just item and price.
    if (!open) {
      s.BulkButton->Visible = true;
      ShowModeButton(s);
    }
    TLine& u = Supply[size_t(n)];
    u.Icon->Visible = u.Price->Visible = false;
    u.BulkButton->Visible = u.SingleButton->Visible = u.TotalButton->Visible = false;
  }
}

void TGy_ItemStallForm::ShowSupplyTab() {
  ActiveTab = TTab::Supply;
  const bool open = LocalPlayer && LocalPlayer->ItemStallOpen != 0;
  SellingTabButton->Visible = true;
  SellingTabButton->StayDown = false;
  SupplyTabButton->Visible = false;
  SupplyTabSelectedButton->Visible = true;
  for (int32_t n = 1; n <= kLines; ++n) {
    TLine& u = Supply[size_t(n)];
    u.Icon->Visible = u.Price->Visible = true;
    u.BulkButton->Visible = u.SingleButton->Visible = u.TotalButton->Visible = false;
    if (!open) {
      u.BulkButton->Visible = true;
      ShowModeButton(u);
    }
    TLine& s = Selling[size_t(n)];
    s.Icon->Visible = s.Price->Visible = false;
    s.BulkButton->Visible = s.SingleButton->Visible = s.TotalButton->Visible = false;
  }
  // The tab still opens without the furniture, and the player is only told what is needed. Adding
  // an item and switching bulk on are refused separately.
  if (!SupplyFurnitureStands()) item_stall::Say(item_stall::SupplyNotice());
}

void TGy_ItemStallForm::PreviousStyle() {
  // Styles run from 1 to kStyles and wrap round: going back from 1 gives kStyles, and NextStyle
  // goes from kStyles to 1.
  StallStyle = StallStyle <= 1 ? uint8_t(kStyles) : uint8_t(StallStyle - 1);
}

void TGy_ItemStallForm::NextStyle() {
  StallStyle = StallStyle >= kStyles ? uint8_t(1) : uint8_t(StallStyle + 1);
}

// --- Adding and removing -------------------------------------------------------

bool TGy_ItemStallForm::AddRefused(int32_t Slot) {
  using namespace item_stall;
  // True means the item may not go on a line, and missing tables or player count as a refusal. The
  // checks run from the slot's state to the item's own properties. Some refuse silently, the
  // others tell the player why.
  if (!ThingManage || !LocalPlayer) return true;
  if (ThingManage->SlotBusyState(Slot, true, 0) != 0) return true;
  if (ActiveTab == TTab::Supply && !SupplyFurnitureStands()) return true;
  if (!ThingManage->CanUseSlot(Slot)) {
    Say("Locked, can't use item");
    return true;
  }
  // The reference relies on Slot being within 1..kSlots, which GridIconClick checks before the
  // call, and on LocalPlayer, checked above. Any new caller must check the range too.
  const TThing& t = *BagThing(Slot);
  const uint16_t id = t.ItemId;
  if (id == kPurse && t.Content != 0) {
    Say("Can't trade this");
    return true;
  }
  // A bag item with its content flag set is turned away until the player has cleared and closed
  // it.
  if (TFItem::IsBagItem(id) && t.ContentFlag != 0) {
    if (InfoMsgBox) InfoMsgBox->ShowMessage("Clear and close " + ItemName(id), 1500, false, false);
    return true;
  }
  if (id == 0 || !ItemTable) return true;
  // Two answers refuse the item here, with different messages: 1 for no trade at all, 255 for no
  // sale on a stall. Other values go on to the checks below.
  const uint8_t blocked = ItemTable->IsTradeBlocked(id);
  if (blocked == 1) {
    Say("Can't trade this");
    return true;
  }
  if (blocked == 255) {
    Say("Can't sell it on stall");
    return true;
  }
  // Forged items and items with something inserted are refused, except those that carry an ammo
  // item id.
  if ((t.ForgeLevel != 0 || t.InsertedItemId != 0) && t.AmmoItemId == 0) {
    Say("Can't trade this");
    return true;
  }
  // An item that looks like another item is refused, since its look id differs from its own. A
  // look id of 0 or equal to the item's id passes, and kAnyLookItem is exempt.
  if (t.LookItemId != 0 && t.LookItemId != id && id != kAnyLookItem) {
    Say("Can't trade this");
    return true;
  }
  if (ItemTable->GetBonus25Kind(id) != 0 && t.Value1 != 0) {
    Say(Icons[size_t(Slot)]->Hint + "Can't trade used item!");
    return true;
  }
  if (t.Attribute6 == 1) {
    Say("Item locked. Please contact support");
    return true;
  }
  // Index 0 means the item table has no entry for this id, and such an item is refused without a
  // message.
  return ItemTable->IndexOf(id) == 0;
}

void TGy_ItemStallForm::GridIconClick(int32_t Slot) {
  // Lines are fixed while a stall is open, so clicks in the grid do nothing then. With no free
  // line on the active tab the click is dropped without a message.
  if (Slot < 1 || Slot > kSlots || (LocalPlayer && LocalPlayer->ItemStallOpen != 0)) return;
  if (AddRefused(Slot)) return;
  if (ActiveTab == TTab::Supply) {
    if (FreeSupplyLine() != 0) AddSupplyItem(Slot);
  } else if (FreeSellingLine() != 0) {
    AddSellingItem(Slot);
  }
}

// Copies only the item into the icon and leaves price, mode and bulk flag alone. RefreshLines
// relies on this: it can refill a line repeatedly without losing what the player typed.
void TGy_ItemStallForm::FillLineFromBag(TLine& L, int32_t Slot) {
  const TThing* t = item_stall::BagThing(Slot);
  if (!t) return;
  L.Icon->SetItem(uint16_t(Slot), t->ItemId, t->Count, t->Attributes());
}

void TGy_ItemStallForm::AddSellingItem(int32_t Slot) {
  const int32_t n = FreeSellingLine();
  if (n == 0 || !item_stall::BagHolds(Slot)) return;
  FillLineFromBag(Selling[size_t(n)], Slot);
  // ValidateLines refuses a price of 0, so the player has to enter one before the stall can open.
  Selling[size_t(n)].Price->SetText("0");
  item_stall::SetBusy(Slot, kSellingBusy);
}

void TGy_ItemStallForm::AddSupplyItem(int32_t Slot) {
  // On a grid click AddRefused has already turned this case away silently, so the notice is for
  // calls that come here directly.
  if (!SupplyFurnitureStands()) {
    item_stall::Say(item_stall::SupplyNotice(), 1000);
    return;
  }
  const int32_t n = FreeSupplyLine();
  if (n == 0 || !item_stall::BagHolds(Slot)) return;
  FillLineFromBag(Supply[size_t(n)], Slot);
  Supply[size_t(n)].Price->SetText("0");
  item_stall::SetBusy(Slot, kSupplyBusy);
}

// Returns the lowest line without an item, or 0 when all are taken. Lines count from 1, so 0
// cannot be mistaken for a line.
int32_t TGy_ItemStallForm::FreeSellingLine() const {
  for (int32_t n = 1; n <= kLines; ++n)
    if (Selling[size_t(n)].Icon->ItemId == 0) return n;
  return 0;
}

int32_t TGy_ItemStallForm::FreeSupplyLine() const {
  for (int32_t n = 1; n <= kLines; ++n)
    if (Supply[size_t(n)].Icon->ItemId == 0) return n;
  return 0;
}

void TGy_ItemStallForm::RemoveByGridIcon(int32_t Slot) {
  if (Slot < 1 || Slot > kSlots || (LocalPlayer && LocalPlayer->ItemStallOpen != 0)) return;
  const bool selling = ActiveTab == TTab::Selling;
  // The mark tells which tab reserved the slot, so a right click on the selling tab cannot take
  // back an item placed on the supply tab, or the other way round.
  if (item_stall::BusyOf(Slot) != (selling ? kSellingBusy : kSupplyBusy)) return;
  for (int32_t n = 1; n <= kLines; ++n) {
    if (Line(ActiveTab, n).Icon->SourceSlot != Slot) continue;
    if (selling)
      RemoveSellingLine(n);
    else
      RemoveSupplyLine(n);
    return;
  }
}

// Used when the player takes an item off a line. Unlike ResetLine it keeps the sale mode, so the
// next item on this line starts with the same choice.
void TGy_ItemStallForm::EmptyLine(TLine& L) {
  L.Icon->ClearItem();
  L.Price->SetText("0");
  if (L.BulkFlag) {
    L.BulkFlag = false;
    L.BulkButton->PictureName = "btn_buysame_1";
    L.BulkButton->PictureIndex = -1;
  }
}

void TGy_ItemStallForm::RemoveSellingLine(int32_t N) {
  if (N < 1 || N > kLines || (LocalPlayer && LocalPlayer->ItemStallOpen != 0)) return;
  TLine& l = Selling[size_t(N)];
  if (l.Icon->ItemId == 0) return;
  // The mark is cleared first because EmptyLine clears the icon, and with it the slot number
  // needed here.
  item_stall::SetBusy(l.Icon->SourceSlot, 0);
  EmptyLine(l);
}

void TGy_ItemStallForm::RemoveSupplyLine(int32_t N) {
  if (N < 1 || N > kLines || (LocalPlayer && LocalPlayer->ItemStallOpen != 0)) return;
  TLine& l = Supply[size_t(N)];
  if (l.Icon->ItemId == 0) return;
  item_stall::SetBusy(l.Icon->SourceSlot, 0);
  EmptyLine(l);
}

// Leaves the bag mark as it is. RevSupplyCleared releases the mark before calling this.
void TGy_ItemStallForm::ClearSupplyLine(int32_t N) {
  if (N < 1 || N > kLines) return;
  ResetLine(Supply[size_t(N)]);
}

// --- Line settings -------------------------------------------------------------

void TGy_ItemStallForm::SwitchToUnitPrice(int32_t N) {
  if (N < 1 || N > kLines) return;
  TLine& l = Line(ActiveTab, N);
  l.SaleMode = 1;
  ShowModeButton(l);
}

void TGy_ItemStallForm::SwitchToLotPrice(int32_t N) {
  if (N < 1 || N > kLines) return;
  TLine& l = Line(ActiveTab, N);
  l.SaleMode = 2;
  ShowModeButton(l);
}

void TGy_ItemStallForm::BulkClick(TTab Tab, int32_t N) {
  if (N < 1 || N > kLines || (LocalPlayer && LocalPlayer->ItemStallOpen != 0)) return;
  if (Tab == TTab::Supply && !SupplyFurnitureStands()) return;
  TLine& l = Line(Tab, N);
  // Switching bulk off takes effect at once; only switching it on needs the item check and the
  // player's answer.
  if (l.BulkFlag) {
    l.BulkButton->PictureName = "btn_buysame_1";
    l.BulkButton->PictureIndex = -1;
    l.BulkFlag = false;
    return;
  }
  const uint16_t id = uint16_t(l.Icon->ItemId);
  if (id != 0 && ItemTable &&
      (ItemTable->IsEquipment(id) || ItemTable->IsMachinePart(id) || !ItemTable->IsStackable(id))) {
    item_stall::Say("Can't buy this");
    return;
  }
  // The answer arrives later through the message box, so the line is remembered here while the
  // callback carries the tab. A second question before the first is answered replaces the line
  // number.
  BulkQuestionLine = N;
  if (MsgBox3)
    MsgBox3->ShowMessageBox(
        "Sell same items in bulk?", true, [this, Tab] { BulkConfirmed(Tab); },
        [this] { AnswerIgnored(); }, false);
}

void TGy_ItemStallForm::BulkConfirmed(TTab Tab) {
  const int32_t n = BulkQuestionLine;
  if (n < 1 || n > kLines) return;
  TLine& l = Line(Tab, n);
  l.BulkButton->PictureName = "btn_buysame_2";
  l.BulkButton->PictureIndex = -1;
  l.BulkFlag = true;
}

void TGy_ItemStallForm::SellingBulkClick(int32_t N) {
  BulkClick(TTab::Selling, N);
}

void TGy_ItemStallForm::SupplyBulkClick(int32_t N) {
  BulkClick(TTab::Supply, N);
}

void TGy_ItemStallForm::SellingBulkConfirmed() {
  BulkConfirmed(TTab::Selling);
}

void TGy_ItemStallForm::SupplyBulkConfirmed() {
  BulkConfirmed(TTab::Supply);
}

// --- Opening, stopping, closing, renaming ---------------------------------------

bool TGy_ItemStallForm::ValidateLines() {
  using namespace item_stall;
  bool any = false;
  for (const TTab tab : {TTab::Selling, TTab::Supply}) {
    for (int32_t n = 1; n <= kLines; ++n) {
      const TLine& l = Line(tab, n);
      if (l.Icon->ItemId == 0) continue;
      any = true;
      if (!BagHolds(l.Icon->SourceSlot)) return false;
      const std::optional<int64_t> price = PriceOf(*l.Price);
      if (!price) return false;
      if (*price == 0) {
        Say("Price can't be zero", kShortMs);
        return false;
      }
      if (*price < 0) {
        Say("Price can't be less zero", kShortMs);
        return false;
      }
    }
  }
  if (!any) return false;
  const std::string& name = NameEditor->Text;
  if (name.empty()) {
    Say("Enter a name", kShortMs);
    return false;
  }
  // The limit counts bytes, so a character stored in two bytes uses up two of them.
  if (name.size() > kNameLimit) {
    Say("Name is too long", kShortMs);
    return false;
  }
  return true;
}

// Moves the first usable supply line onto selling line N and raises Count only if something was
// moved. Supply lines met on the way whose bag slot no longer holds an item are cleared, and the
// search stops at the first one that does.
void TGy_ItemStallForm::RestockFromSupply(int32_t N, int32_t& Count) {
  if (N < 1 || N > kLines) return;
  int32_t from = 0;
  for (int32_t k = 1; k <= kLines && from == 0; ++k) {
    const TLine& u = Supply[size_t(k)];
    if (u.Icon->ItemId == 0 || u.Icon->SourceSlot == 0) continue;
    if (item_stall::BagHolds(u.Icon->SourceSlot))
      from = k;
    else
      ClearSupplyLine(k);
  }
  if (from == 0) return;
  TLine& u = Supply[size_t(from)];
  TLine& s = Selling[size_t(N)];
  const int32_t slot = u.Icon->SourceSlot;
  // Item, price, bulk flag and mode are all copied before ClearSupplyLine resets the supply line
  // they come from.
  FillLineFromBag(s, slot);
  s.Price->SetText(u.Price->Text);
  s.BulkFlag = u.BulkFlag;
  s.BulkButton->PictureName = s.BulkFlag ? "btn_buysame_2" : "btn_buysame_1";
  s.BulkButton->PictureIndex = -1;
  s.SaleMode = u.SaleMode;
  ShowModeButton(s);
  ++Count;
  ClearSupplyLine(from);
  item_stall::Say(item_stall::ItemName(uint16_t(s.Icon->ItemId)) + item_stall::kRestockedText);
}

// Builds the offer and also tidies the lines: an unchosen mode 0 becomes 1, and the price is
// rewritten as the number read, so "007" turns into "7". Lines without an item or slot add
// nothing, so an empty result means there is nothing to offer.
std::string TGy_ItemStallForm::AppendEntries(TTab Tab, bool ReleaseSlots) {
  std::string out;
  for (int32_t n = 1; n <= kLines; ++n) {
    TLine& l = Line(Tab, n);
    const int32_t slot = l.Icon->SourceSlot;
    if (l.Icon->ItemId == 0 || slot == 0) continue;
    if (l.SaleMode == 0) l.SaleMode = 1;
    const int64_t price = item_stall::PriceOf(*l.Price).value_or(0);
    item_stall::AppendEntry(out, uint8_t(slot), uint32_t(price), uint8_t(l.SaleMode), l.BulkFlag);
    if (ReleaseSlots) item_stall::SetBusy(slot, 0);
    l.Price->SetText(std::to_string(price));
  }
  return out;
}

// Locking also hides the mode buttons. Unlocking only makes the prices editable again and does not
// bring the buttons back.
void TGy_ItemStallForm::LockEditors(bool Locked) {
  for (int32_t n = 1; n <= kLines; ++n)
    for (TLine* l : {&Selling[size_t(n)], &Supply[size_t(n)]}) {
      l->Price->ReadOnly = Locked;
      if (Locked) l->SingleButton->Visible = l->TotalButton->Visible = false;
    }
}

// Runs through every reason not to open, then builds the offers, sends them and locks the form.
// Nothing is sent until all checks have passed, and each refusal leaves through an early return.
void TGy_ItemStallForm::OpenStallClick() {
  using namespace item_stall;
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  const uint16_t map = p.MapNo;
  const std::string& name = NameEditor->Text;
  if (SceneTable && (SceneTable->GetRestrictFlags(map) & kNoStallSceneBit) != 0)
    return Say("Can't use stall");
  if (!SaleMap(map)) return Say("Can't sell here");
  if (links::Ask(MoneyMenuLinks().CheckStallBan, false, map)) return;
  if (p.Bathing != 0) return Say("Can't craft in bath");
  if (p.AutoPlayRunning != 0) return Say("Can't perform during remote control");
  if (p.Fishing != 0) return Say("Fishing. Can't use");
  if (p.ToolAction != 0) return Say("Can't set stall now");
  if (p.Gathering != 0) return Say("Can't set a stall ");
  if (p.TeamRole != 0) return Say("Can't use stall");
  if (p.ItemStallOpen != 0 || p.PetStallOpen != 0 || p.SecondStallOpen != 0)
    return Say("Can't set two stalls at once");
  if (p.RidingPet == kRideState) return Say("Cant do while riding");
  if (VehicleOut(p)) return Say("Collect vehicle before set stall");
  if (name.empty()) return Say("Enter a name", kShortMs);
  if (!StallNameAccepted(name)) return Say("Don't swear!");

  // Offers left from an earlier attempt are dropped before the lines are checked, so a failed
  // attempt cannot leave old entries behind.
  SellingOffer.clear();
  SupplyOffer.clear();
  if (!ValidateLines()) return;
  // The items are checked once more because the icons may have changed since they were added. One
  // unsuitable selling line resets the whole form, and nothing is sent.
  for (int32_t n = 1; n <= kLines; ++n) {
    const TGy_SelectImage& icon = *Selling[size_t(n)].Icon;
    const uint16_t id = uint16_t(icon.ItemId);
    if (id == 0 || id == kAnyLookItem) continue;
    if ((ItemTable && ItemTable->IsTradeBlocked(id) == 1) || icon.ForgeLevel != 0 ||
        icon.InsertedItemId != 0 || (icon.LookItemId != 0 && icon.LookItemId != id)) {
      ResetLines();
      return;
    }
  }
  int32_t filled = 0;
  for (int32_t n = 1; n <= kLines; ++n) {
    const TGy_SelectImage& icon = *Selling[size_t(n)].Icon;
    if (icon.ItemId != 0 && icon.SourceSlot != 0)
      ++filled;
    else if (filled < kLines)
      RestockFromSupply(n, filled);
  }
  // Name and entries are stored in members before Send, which is given only the message numbers.
  OfferName = name;
  SellingOffer = AppendEntries(TTab::Selling, true);
  if (FConnect) FConnect->Send(23, 30, 0);
  // The selling message 23/30 always goes first. Then 23/28 follows when the furniture is missing,
  // or 23/29 when it stands and there are supply entries. With the furniture but no supply
  // entries, no second message is sent.
  if (!SupplyFurnitureStands()) {
    if (FConnect) FConnect->Send(23, 28, 0);
  } else {
    SupplyOffer = AppendEntries(TTab::Supply, false);
    if (!SupplyOffer.empty() && FConnect) FConnect->Send(23, 29, 0);
  }
  OkButton->Visible = false;
  StopButton->Visible = true;
  LockEditors(true);
  // AppendEntries left the supply slots marked, so this loop frees them together with any selling
  // slots.
  for (int32_t n = 1; n <= kLines; ++n) {
    SetBusy(Selling[size_t(n)].Icon->SourceSlot, 0);
    SetBusy(Supply[size_t(n)].Icon->SourceSlot, 0);
  }
  // CloseClick and ChangeNameClick later compare the editor with this saved name to tell whether
  // the player has typed a new one.
  p.SavedStallName = name;
  p.SavedStallStyle = StallStyle;
  SaveStallName();
}

void TGy_ItemStallForm::StopStallClick() {
  if (!LocalPlayer || LocalPlayer->ItemStallOpen == 0) return;
  if (FConnect) FConnect->Send(23, 31, 0);
  Hide();
  LocalPlayer->SavedStallName = NameEditor->Text;
  LocalPlayer->SavedStallStyle = StallStyle;
}

void TGy_ItemStallForm::CloseClick() {
  const bool open = LocalPlayer && LocalPlayer->ItemStallOpen != 0;
  if (!open) {
    // Goes over every bag slot, not just those the lines name, so no mark of either tab stays
    // behind when a stall that was never opened is closed. Marks of other kinds are kept.
    for (int32_t s = 1; s <= kSlots; ++s) {
      const uint8_t kind = item_stall::BusyOf(s);
      if (kind == kSellingBusy || kind == kSupplyBusy) item_stall::SetBusy(s, 0);
    }
    // Closing a stall that is not open discards the prepared lines.
    ResetLines();
  } else if (NameEditor->Text != LocalPlayer->SavedStallName) {
    // A changed name that was not applied holds the window open until the player agrees to keep
    // the old one. Declining leaves the window and the typed name as they are.
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "You haven't applied new shop name. Keep an old one?", false, [this] { Hide(); }, [] {},
          false);
    return;
  }
  Hide();
}

void TGy_ItemStallForm::ChangeNameClick() {
  using namespace item_stall;
  if (!LocalPlayer) return;
  const std::string& name = NameEditor->Text;
  if (name.empty()) return Say("Enter a name", kShortMs);
  if (name.size() > kNameLimit) return Say("Name is too long", kShortMs);
  if (!StallNameAccepted(name)) return Say("Don't swear!");
  // An unchanged name sends nothing. This test must come before the saved name is overwritten
  // below, or it would match every time.
  if (name == LocalPlayer->SavedStallName) return;
  LocalPlayer->SavedStallName = name;
  OfferName = name;
  if (FConnect) FConnect->Send(23, 57, 0);
  SaveStallName();
}

void TGy_ItemStallForm::LoadStallName() {
  if (std::optional<std::string> name = stall_names::Load(stall_names::kItemStall))
    NameEditor->SetText(*name);
}

void TGy_ItemStallForm::SaveStallName() {
  stall_names::Save(stall_names::kItemStall, NameEditor->Text);
}

// --- Per frame -----------------------------------------------------------------

void TGy_ItemStallForm::RefreshLines() {
  const bool open = LocalPlayer && LocalPlayer->ItemStallOpen != 0;
  ChangeNameButton->Visible = open;
  for (const TTab tab : {TTab::Selling, TTab::Supply}) {
    if (open && tab == TTab::Supply) break;
    for (int32_t n = 1; n <= kLines; ++n) {
      TLine& l = Line(tab, n);
      const int32_t slot = l.Icon->SourceSlot;
      // The test differs by state: an open stall follows every line that has a bag slot, a closed
      // one follows lines that show an item.
      if (open ? slot == 0 : l.Icon->ItemId == 0) continue;
      // The line takes over whatever the slot holds now, including a lower count after a partial
      // sale.
      if (item_stall::BagHolds(slot)) {
        FillLineFromBag(l, slot);
      } else if (open) {
        // The line is emptied by hand because RemoveSellingLine refuses to work while the stall is
        // open.
        l.Icon->ClearItem();
        l.Price->SetText("0");
      } else if (tab == TTab::Selling) {
        RemoveSellingLine(n);
      } else {
        RemoveSupplyLine(n);
      }
    }
  }
}

// --- Replies -------------------------------------------------------------------

void TGy_ItemStallForm::RevSold(std::string_view Payload) {
  net::Reader r(Payload);
  // The fixed part is 1 byte kind, 2 bytes id, 1 byte count and 4 bytes gold, 8 in all. The bag
  // slot is a ninth byte, read only for kind 1.
  r.need(8);
  const uint8_t kind = r.u8();
  const uint16_t id = r.u16();
  const uint8_t count = r.u8();
  const uint32_t gold = r.u32();
  const uint32_t me = LocalPlayer ? LocalPlayer->CharId : 0;
  if (kind == 1) {
    const uint8_t slot = r.u8();
    if (TalkMsgForm)
      TalkMsgForm->AddMessage(me, stall_goods::SoldLine(item_stall::ItemName(id), count),
                              item_stall::kChatPlainKind, item_stall::kChatPlainKind, 0);
    const TThing* t = item_stall::BagThing(slot);
    // The line is cleared only once the bag slot has run out. After selling 3 of 10 the line
    // stays, and RefreshLines shows the remaining count.
    if (t && t->Count == 0) {
      for (int32_t n = 1; n <= kLines; ++n) {
        TLine& l = Selling[size_t(n)];
        if (l.Icon->SourceSlot != slot) continue;
        l.Icon->ClearItem();
        l.Price->SetText("0");
      }
      item_stall::SetBusy(slot, 0);
    }
  } else if (kind == 2 && TalkMsgForm) {
    TalkMsgForm->AddMessage(me, item_stall::kPointsCardSold, item_stall::kChatPlainKind,
                            item_stall::kChatPlainKind, 0);
  }
  // The gold is added for every kind, including those that produce no chat line.
  SoldTotal = platform::AddAmount(SoldTotal, int32_t(gold));
}

void TGy_ItemStallForm::RevSupplyMarks(std::string_view Payload) {
  net::Reader r(Payload);
  // Each record is a slot byte and a 4-byte price. A payload of 12 bytes gives two records, and
  // the 2 bytes left over are ignored. A slot outside the bag ends the reading, but marks already
  // set stay.
  while (r.remaining() >= 5) {
    const uint8_t slot = r.u8();
    const uint32_t price = r.u32();
    TThing* t = item_stall::BagThing(slot);
    if (!t) return;
    t->SetItemStallMark(int32_t(price));
  }
}

void TGy_ItemStallForm::RevSupplyCleared(std::string_view) {
  if (LocalPlayer)
    for (int32_t s = 1; s <= kSlots; ++s)
      LocalPlayer->Inventory[size_t(s)].ClearItemStallMark();
  for (int32_t n = 1; n <= kLines; ++n) {
    // The mark must be released while the icon still knows its slot, since ClearSupplyLine resets
    // the icon.
    item_stall::ReleaseBusy(Supply[size_t(n)].Icon->SourceSlot, kSupplyBusy);
    ClearSupplyLine(n);
  }
}

void TGy_ItemStallForm::RevRestocked(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t count = r.u8();
  // Reading stops at the announced count or when fewer than 3 bytes remain, whichever comes first,
  // so a count that is too high does not read past the end.
  for (uint8_t k = 0; k < count && r.remaining() >= 3; ++k) {
    const uint8_t slot = r.u8();
    const uint8_t mode = r.u8();
    const uint8_t bulk = r.u8();
    TThing* t = item_stall::BagThing(slot);
    if (!t) return;
    if (t->ItemStallMarked) {
      for (int32_t n = 1; n <= kLines; ++n)
        if (Supply[size_t(n)].Icon->SourceSlot == slot) {
          ClearSupplyLine(n);
          break;
        }
      // The supply price is handed over as the stall price before the supply mark is cleared. The
      // selling line below takes its price from the stall mark, so this has to happen first.
      t->SetStallMark(t->ItemStallPrice);
      t->ClearItemStallMark();
    }
    int32_t line = 0;
    // A line is free here only if it has neither an item nor a slot, which is stricter than
    // FreeSellingLine.
    for (int32_t n = 1; n <= kLines && line == 0; ++n)
      if (Selling[size_t(n)].Icon->ItemId == 0 && Selling[size_t(n)].Icon->SourceSlot == 0)
        line = n;
    // With no free line the item's marks have still been moved, but no line shows it. The loop
    // goes on because later records may still need their marks moved.
    if (line == 0) continue;
    TLine& l = Selling[size_t(line)];
    FillLineFromBag(l, slot);
    l.Price->SetText(std::to_string(t->StallPrice));
    l.SaleMode = mode;
    l.BulkFlag = bulk == 1;
    l.BulkButton->PictureName = l.BulkFlag ? "btn_buysame_2" : "btn_buysame_1";
    l.BulkButton->PictureIndex = -1;
    item_stall::Say(item_stall::ItemName(t->ItemId) + item_stall::kRestockedText);
  }
}

void RegisterWindowClasses_itemStall(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGy_ItemStallForm", registration::WindowClass<TGy_ItemStallForm>(
                                               "features/trade", {&ItemStallForm}));
}
