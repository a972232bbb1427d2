// The player market's account window and list window.
#include "items/market_forms.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/web_page_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_window_links.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/settings.h"
#include "player/player.h"
#include "text/chinese.h"

// Runs the two market windows: the account, where gold and items are marked for moving, and the
// list of ten entries the server reports. A button handler checks its gates, stores what the
// request carries in a member (Amount, Selection or CollectString) and then calls FConnect->Send
// with message numbers only, so the member must be filled before the call. The player's
// MarketPending byte is shared by both windows and holds back new requests while it is not 0. The
// account copies its slots from LocalPlayer when painted; the list window keeps what RevSaleNet
// last read.
TWk_SaleMenu* SaleMenu = nullptr;
TWk_SaleNetMenu* SaleNetMenu = nullptr;

namespace {

constexpr int32_t kMarketMessageMs = 2000;
constexpr uint8_t kLevelAttribute = 40;
// The test is for any of these bits, not all: the mask is 35, so flags of 1 or 34 are both
// refused.
constexpr uint16_t kNotForMarket = 1 | 2 | 32;
constexpr int64_t kMarketMax = 2'000'000'000;
constexpr int64_t kGoldEditorMax = 9'999'999;

TFq_FixedButton* MarketButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                              int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  return b;
}

TFq_Editor* AmountEditor(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t w) {
  TFq_Editor* e = NewTextField(parent, x, y, w, 24);
  e->SetInputFilter(1);
  e->SetMaxLength(7);
  e->SetAlignment(2);
  e->SetText("0");
  return e;
}

// The editor's number; an empty or unreadable editor counts as 0.
int64_t EditorNumber(const TFq_Editor& e) {
  // The 0 set here is the result for bad input, as from_chars leaves value untouched when it finds
  // no number or one that does not fit. Reading stops at the first character that is not a digit,
  // so "12a" gives 12.
  int64_t value = 0;
  const std::string& t = e.Text;
  std::from_chars(t.data(), t.data() + t.size(), value);
  return value;
}

void DrawMarketNumber(int32_t x, int32_t y, int64_t value) {
  // Right-aligned at x with 8 px per character: 1250 drawn at x = 166 starts at 134 in a box 32 px
  // wide.
  const std::string text = std::to_string(value);
  Tju_Chinese::DrawText(x - 8 * int32_t(text.size()), y, 0, 0xFFFFFF, 0, 8 * int32_t(text.size()),
                        16, text);
}

// Returns a reference so that ListRequest and Collect can test and set the byte through the same
// call. Without a player it refers to a local static, which spares the callers a null check.
uint8_t& Pending() {
  static uint8_t none = 0;
  return LocalPlayer ? LocalPlayer->MarketPending : none;
}

// Copies a list's slot into an icon, as the account window does each frame.
void CopySlot(TFq_ItemImage& icon, const TThing& t, int32_t slot) {
  // Count decides whether a slot is empty. With no pieces the icon gets id 0 even if the slot
  // still holds an id, and from that follow picture -1 and an empty hint.
  icon.ItemId = t.Count != 0 ? t.ItemId : 0;
  icon.Count = t.Count;
  icon.SlotNo = slot;
  icon.Wear = t.Wear;
  icon.Attribute1 = t.Attribute1;
  icon.ForgeLevel = t.ForgeLevel;
  const bool held = icon.ItemId != 0 && ItemTable;
  icon.PictureIndex = held ? ItemTable->GetPictureIndex(uint16_t(icon.ItemId)) : -1;
  const std::string hint = held ? ItemTable->GetName(uint16_t(icon.ItemId)) : std::string();
  // The account does this for 60 icons on every painted frame, so the hint is set only when the
  // name has changed.
  if (icon.Hint != hint) icon.SetHint(hint);
}

}  // namespace

// --- Icons ----------------------------------------------------------------------------

void TWk_SaleIcon::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TWk_ItemImage::LeftButtonDown(Shift, X, Y);
  if (!LocalPlayer || !ItemTable) return;
  const TThing* t = nullptr;
  // The press is judged by the player's own slot, not by the icon's copy of it. A Tag outside
  // 1..50 (bag) or 1..10 (list) leaves t null and the press selects nothing.
  if (IsBagIcon && Tag >= 1 && Tag <= 50) t = &LocalPlayer->Inventory[size_t(Tag)];
  if (!IsBagIcon && Tag >= 1 && Tag <= 10) t = &LocalPlayer->SaleItems[size_t(Tag)];
  if (!t || t->ItemId == 0 || t->Count == 0) return;
  // Only goods on their way into the market are checked; an entry already in the list can be
  // selected whatever its flags.
  if (IsBagIcon && ((ItemTable->GetRestrictFlags(t->ItemId) & kNotForMarket) != 0 ||
                    ItemTable->IsKind53(t->ItemId))) {
    ShowTimedMessage("Can't be sold", kMarketMessageMs);
    return;
  }
  Selected = !Selected;
}

void TWk_SaleIcon::Paint() {
  TWk_ItemImage::Paint();
  if (!Selected || !FrameBuffer) return;
  const TPoint p = AbsolutePos();
  // The cover is drawn after the base icon so that it lies on top. The buffer has 16-bit pixels,
  // hence a row pitch of twice the screen width in bytes.
  FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, p.X, p.Y, Width,
                 Height, ColorToARGB(80, 0x00FF00));
}

// --- The account ----------------------------------------------------------------------

TWk_SaleMenu::TWk_SaleMenu() {
  ClassTag = "TWk_SaleMenu";
  SetPicture("Form_Sale", 191, 78, 441, 474, true, 0, 0, 441, 474);
  HoverLook = false;
  for (TFq_FixedButton* close : {MarketButton(this, "Btn_Close_s_1", 418, 5, 17, 17),
                                 MarketButton(this, "Btn_Close_1", 189, 430, 70, 25)}) {
    close->SetHint("[ESC]");
    close->CloseSound = true;
    // Both close buttons go through CloseMarket and not plain Hide, because closing the account
    // must also end the event.
    close->OnLeftUp = [this] { CloseMarket(); };
  }
  MarketEditor = AmountEditor(this, 73, 118, 95);
  GoldEditor = AmountEditor(this, 290, 118, 95);
  // The first flag picks the editor (true is the left one), the second the direction.
  MarketButton(this, "arrow_up1", 61, 120, 9, 10)->OnLeftUp = [this] { Arrow(true, true); };
  MarketButton(this, "arrow_dw1", 61, 134, 9, 10)->OnLeftUp = [this] { Arrow(true, false); };
  MarketButton(this, "arrow_up1", 278, 119, 9, 10)->OnLeftUp = [this] { Arrow(false, true); };
  MarketButton(this, "arrow_dw1", 278, 133, 9, 10)->OnLeftUp = [this] { Arrow(false, false); };
  MarketButton(this, "btn_Bank_Gold_L", 208, 86, 27, 22)->OnLeftUp = [this] { GoldIn(); };
  MarketButton(this, "btn_Bank_Gold_R", 208, 119, 27, 22)->OnLeftUp = [this] { GoldOut(); };
  MarketButton(this, "btn_Bank_Gold_L", 208, 221, 27, 22)->OnLeftUp = [this] { ItemsIn(); };
  MarketButton(this, "btn_Bank_Gold_R", 208, 256, 27, 22)->OnLeftUp = [this] { ItemsOut(); };
  MarketButton(this, "icon_SendSale", 82, 319, 70, 25)->OnLeftUp = [this] { ListRequest(44); };
  MarketButton(this, "icon_SaleLink", 33, 375, 70, 25)->OnLeftUp = [this] { OpenWebPage(); };
  MarketButton(this, "icon_SaleManage", 132, 375, 70, 25)->OnLeftUp = [this] { ListRequest(42); };
  // Five icons to a row, numbered from 1 so that Tag equals the inventory slot; index 0 of the
  // array stays null. Slot 7 falls in column 1 of row 1, at x = 242 + 36 = 278 and y = 196 + 36 =
  // 232.
  for (int32_t i = 1; i <= 50; ++i) {
    auto* icon = new TWk_SaleIcon(this);
    icon->IsBagIcon = true;
    icon->SourceKind = 1;
    icon->Tag = i;
    icon->SetPicture("", 242 + 36 * ((i - 1) % 5), 196 + 36 * ((i - 1) / 5), 36, 36, true, 0, 0, 36,
                     36);
    BagIcons[size_t(i)] = icon;
  }
  for (int32_t i = 1; i <= 10; ++i) {
    auto* icon = new TWk_SaleIcon(this);
    icon->Tag = i;
    icon->SetPicture("", 24 + 36 * ((i - 1) % 5), 216 + 35 * ((i - 1) / 5), 36, 36, true, 0, 0, 36,
                     36);
    ListIcons[size_t(i)] = icon;
  }
  Visible = false;
}

// A missing player counts as below the level. The message is shown here, so a caller only has to
// return.
bool TWk_SaleMenu::BelowLevel() const {
  if (LocalPlayer && LocalPlayer->GetAttribute(kLevelAttribute) >= kMinLevel) return false;
  ShowTimedMessage("Can't use until LV20", kMarketMessageMs);
  return true;
}

// The level is tested before the pending byte, so a player below it gets the message even while a
// request is open. An amount of 0 or less sends nothing and returns false.
bool TWk_SaleMenu::SendGold(TFq_Editor& editor, uint8_t minor) {
  if (BelowLevel() || Pending() != 0) return false;
  if (editor.Text.empty()) editor.SetText("0");
  const int64_t amount = EditorNumber(editor);
  if (amount <= 0) return false;
  // Must be set before Send: the builder of 26/3 and 26/4 takes the amount from this member, and
  // the editor is reset to "0" just after.
  Amount = uint32_t(amount);
  if (FConnect) FConnect->Send(26, minor, 0);
  editor.SetText("0");
  return true;
}

void TWk_SaleMenu::GoldIn() {
  SendGold(*GoldEditor, 3);
}

void TWk_SaleMenu::GoldOut() {
  SendGold(*MarketEditor, 4);
}

void TWk_SaleMenu::ItemsIn() {
  if (BelowLevel() || Pending() != 0) return;
  // Rebuilt from nothing on each press, one byte per selected slot in rising order: slots 3 and 12
  // give the bytes 03 0C. With nothing selected the string stays empty and no request goes out.
  Selection.clear();
  for (int32_t i = 1; i <= 50; ++i)
    if (BagIcons[size_t(i)]->Selected) Selection += char(i);
  if (!Selection.empty() && FConnect) FConnect->Send(23, 40, 0);
}

void TWk_SaleMenu::ItemsOut() {
  if (BelowLevel() || Pending() != 0) return;
  Selection.clear();
  for (int32_t i = 1; i <= 10; ++i)
    if (ListIcons[size_t(i)]->Selected) Selection += char(i);
  if (!Selection.empty() && FConnect) FConnect->Send(23, 41, 0);
}

void TWk_SaleMenu::ListRequest(uint8_t minor) {
  if (BelowLevel() || Pending() != 0) return;
  // Marks which request is open, 2 for 23/42 and 1 for 23/44. The handler of 23/65 sets it back to
  // 0, and until then the other buttons return early.
  Pending() = minor == 42 ? 2 : 1;
  if (FConnect) FConnect->Send(23, minor, 0);
}

void TWk_SaleMenu::OpenWebPage() {
  // Only the level gate applies here; an open request does not keep the page from opening.
  if (BelowLevel()) return;
  // The page is named by a setting, never by a message; none set opens
  // nothing.
  Form2().ShowSaleNet();
}

// The result is held between 0 and the editor's own top, so down at 0 stays 0. An empty left
// editor ignores the down arrow, while an empty right one counts as 0 and becomes "0".
void TWk_SaleMenu::Arrow(bool left, bool up) {
  TFq_Editor& e = left ? *MarketEditor : *GoldEditor;
  if (left && !up && e.Text.empty()) return;
  const int64_t value = EditorNumber(e);
  const int64_t top = left ? kMarketMax : kGoldEditorMax;
  const int64_t next = up ? std::min(value + 1, top) : std::max<int64_t>(value - 1, 0);
  e.SetText(std::to_string(next));
}

void TWk_SaleMenu::CloseMarket() {
  // The list window goes with the account, so it can't stay open once the event is done.
  if (SaleNetMenu) SaleNetMenu->Hide();
  Hide();
  links::Call(ItemWindowLinks().SetEventDone);
}

void TWk_SaleMenu::RevSaleWebResult(std::string_view payload) {
  net::Reader r(payload);
  if (r.u8() == 1) ShowTimedMessage("Can't load website", kMarketMessageMs);
}

void TWk_SaleMenu::PaintTree(TFq_HInputDevice& Device) {
  if (Visible && LocalPlayer) {
    for (int32_t i = 1; i <= 50; ++i) {
      TWk_SaleIcon& icon = *BagIcons[size_t(i)];
      // The copy comes before the base call paints the children, so the icons show this frame's
      // slots.
      CopySlot(icon, LocalPlayer->Inventory[size_t(i)], i);
      // A slot that has run empty loses its selection; otherwise ItemsIn would still put its
      // number into Selection.
      if (icon.Count == 0) icon.Selected = false;
    }
    for (int32_t i = 1; i <= 10; ++i) {
      TWk_SaleIcon& icon = *ListIcons[size_t(i)];
      CopySlot(icon, LocalPlayer->SaleItems[size_t(i)], i);
      if (icon.Count == 0) icon.Selected = false;
    }
  }
  TFq_Form::PaintTree(Device);
}

void TWk_SaleMenu::Paint() {
  TFq_Form::Paint();
  if (!LocalPlayer) return;
  const TPoint at = AbsolutePos();
  DrawMarketNumber(at.X + 166, at.Y + 90, LocalPlayer->MarketGold);
  DrawMarketNumber(at.X + 382, at.Y + 90, LocalPlayer->Gold);
}

// --- The list -------------------------------------------------------------------------

TWk_SaleNetMenu::TWk_SaleNetMenu() {
  ClassTag = "TWk_SaleNetMenu";
  SetPicture("Form_SaleNet", 191, 78, 234, 387, true, 0, 0, 234, 387);
  HoverLook = false;
  for (TFq_FixedButton* close : {MarketButton(this, "Btn_Close_s_1", 211, 5, 17, 17),
                                 MarketButton(this, "Btn_Close_1", 133, 344, 70, 25)}) {
    close->SetHint("[ESC]");
    close->CloseSound = true;
    // Closing the list only hides it; the account and its event stay open.
    close->OnLeftUp = [this] { Hide(); };
  }
  MarketButton(this, "icon_Get", 32, 344, 70, 25)->OnLeftUp = [this] { Collect(); };
  // The :: is needed because the member of the same name hides the helper function inside this
  // class.
  AmountEditor = ::AmountEditor(this, 73, 118, 96);
  MarketButton(this, "arrow_up1", 61, 119, 9, 10)->OnLeftUp = [this] { Arrow(true); };
  MarketButton(this, "arrow_dw1", 61, 133, 9, 10)->OnLeftUp = [this] { Arrow(false); };
  for (int32_t i = 1; i <= 10; ++i) {
    // Entry 7 lies in column 1 of row 1: x = 65, its icon at y = 271 and its tick box 32 px lower
    // at 303.
    const int32_t x = 30 + 35 * ((i - 1) % 5), row = 59 * ((i - 1) / 5);
    auto* icon = new TWk_ItemImage(this);
    icon->Draggable = 0;
    icon->Tag = i;
    icon->SetPicture("", x, 212 + row, 32, 32, true, 0, 0, 32, 32);
    EntryIcons[size_t(i)] = icon;
    auto* tick = new TFq_ItemImage(this);
    tick->Draggable = 0;
    tick->HoverHighlight = 0;
    tick->Count = -1;  // a tick box shows no count
    tick->Tag = i;
    tick->SetPicture("icon_unCheck", x, 244 + row, 23, 23, true, 0, 0, 23, 23);
    tick->OnLeftDownTag = [this](int32_t entry) { Tick(entry); };
    TickBoxes[size_t(i)] = tick;
  }
  Visible = false;
}

// The caller must pass an entry of 1..10, as the index is not checked here. States 2 and 3 take
// the box's picture away, since PaintTree draws a badge over the entry instead. PictureIndex goes
// to -1 with a new name so that the old picture's index is not kept.
void TWk_SaleNetMenu::SetTick(int32_t entry, uint8_t state) {
  States[size_t(entry)] = state;
  TFq_ItemImage& tick = *TickBoxes[size_t(entry)];
  const char* picture = state == 1 ? "icon_Check" : "icon_unCheck";
  if (state >= 2) picture = "";
  if (tick.PictureName != picture) {
    tick.PictureName = picture;
    tick.PictureIndex = -1;
  }
}

void TWk_SaleNetMenu::Tick(int32_t entry) {
  // The range check protects the array reads that follow. An entry that is for sale or has no item
  // keeps its state.
  if (entry < 1 || entry > 10 || States[size_t(entry)] == 2) return;
  if (EntryIcons[size_t(entry)]->ItemId == 0) return;
  SetTick(entry, States[size_t(entry)] == 1 ? 0 : 1);
}

void TWk_SaleNetMenu::RevSaleNet(std::string_view payload) {
  // Everything is blanked first, as the reply names entries by number and may leave some out;
  // those must not keep the last list's item or state.
  for (int32_t i = 1; i <= 10; ++i) {
    TWk_ItemImage& icon = *EntryIcons[size_t(i)];
    icon.ItemId = 0;
    icon.Count = 0;
    icon.PictureIndex = -1;
    icon.Wear = icon.Attribute1 = icon.ForgeLevel = 0;
    SetTick(i, 0);
  }
  net::Reader r(payload);
  ListGold = r.i32();
  // The entries follow the gold, 8 bytes each; a number outside 1..10 ends
  // the reading, and the list is not shown.
  const size_t entries = payload.size() >= 5 ? (payload.size() - 5) / 8 : 0;
  // A payload of 21 bytes gives (21 - 5) / 8 = 2 entries: 4 bytes of gold, 16 of entries and one
  // byte that is not read.
  for (size_t n = 0; n < entries; ++n) {
    const uint8_t entry = r.u8();
    const uint16_t id = r.u16();
    const uint8_t count = r.u8(), wear = r.u8(), attribute1 = r.u8(), forge = r.u8();
    const uint8_t state = r.u8();
    if (entry < 1 || entry > 10) throw net::RangeError("market entry outside 1..10");
    TWk_ItemImage& icon = *EntryIcons[entry];
    // An id of 0 leaves the icon blank, yet the entry's state below is still taken.
    if (id != 0) {
      icon.ItemId = id;
      icon.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(id) : -1;
      icon.Count = count;
      icon.Wear = wear;
      icon.Attribute1 = attribute1;
      icon.ForgeLevel = forge;
    }
    // The server can set only 2 or 3; any other value becomes 0, so no entry arrives already
    // ticked.
    SetTick(entry, state == 2 || state == 3 ? state : 0);
  }
  Show();
}

void TWk_SaleNetMenu::Collect() {
  if (Pending() != 0) return;
  if (AmountEditor->Text.empty()) AmountEditor->SetText("0");
  const uint32_t amount = uint32_t(std::clamp<int64_t>(EditorNumber(*AmountEditor), 0, kMarketMax));
  // The amount goes first as four bytes, lowest first, then one byte per ticked entry. Amount 300
  // with entries 3 and 5 ticked gives 2C 01 00 00 03 05.
  CollectString.assign({char(amount & 0xFF), char((amount >> 8) & 0xFF),
                        char((amount >> 16) & 0xFF), char(amount >> 24)});
  for (int32_t i = 1; i <= 10; ++i) {
    if (States[size_t(i)] != 1) continue;
    CollectString += char(i);
    SetTick(i, 0);
  }
  // Set for the amount and the ticks together, and also when the amount is 0 and nothing is
  // ticked.
  Pending() = 3;
  if (FConnect) FConnect->Send(23, 43, 0);
  AmountEditor->SetText("0");
}

void TWk_SaleNetMenu::Arrow(bool up) {
  const int64_t value = EditorNumber(*AmountEditor);
  const int64_t next = up ? value + 1 : value - 1;
  // A step is dropped, not clamped, when its result would leave 1..9,999,998; the text then stays
  // as it is.
  if (up ? next < kGoldEditorMax : next > 0) AmountEditor->SetText(std::to_string(next));
}

void TWk_SaleNetMenu::PaintTree(TFq_HInputDevice& Device) {
  // The children are painted first so that the badges drawn below cover the entry icons.
  TFq_Form::PaintTree(Device);
  if (!Visible || !PicDB) return;
  for (int32_t i = 1; i <= 10; ++i) {
    if (States[size_t(i)] < 2) continue;
    const int32_t picture =
        PicDB->IndexOfName(States[size_t(i)] == 2 ? "icon_ForSale" : "icon_Compete");
    if (picture < 0) continue;
    const TPoint p = EntryIcons[size_t(i)]->AbsolutePos();
    PicDB->Draw(picture, p.X, p.Y, true, 0);
  }
}

void TWk_SaleNetMenu::Paint() {
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  DrawMarketNumber(at.X + 166, at.Y + 90, ListGold);
}
