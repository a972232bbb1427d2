/*
 * Runs the window in which the player buys goods from a stall. An incoming 23/33 message enters
 * through RevStallGoods, which resets and shows the window, then fills Lines and, index for index,
 * the rows of GoodsList. A click on a row moves pieces from that line's Stock into a basket icon,
 * and BasketLine remembers which line the icon came from; a right click on the icon moves them
 * back. The OK button checks bag room and gold, packs the basket into PurchaseText and sends
 * 23/33, whose builder copies that text into the body.
 */
#include "features/trade/buy_item_stall_form.h"

#include <algorithm>
#include <cstdio>

#include "data/item_table.h"
#include "features/trade/stall_cells.h"
#include "features/trade/stall_windows.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/img_list_item.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/popups/pop_info_form.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "items/throw_num_menu.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TGy_BuyItemStallForm* BuyItemStallForm = nullptr;

namespace {

constexpr int32_t kBuyStallListX = 20;
constexpr int32_t kBuyStallListY = 70;
constexpr int32_t kBuyStallLineHeight = 57;
constexpr int32_t kBuyStallLineGap = 2;
// The distance between the tops of two rows, 57 + 2 = 59. Paint and the hover test in PaintTree
// both count in this step, so it must agree with the LineHeight and LineSpacing given to
// GoodsList.
constexpr int32_t kBuyStallLineStep = kBuyStallLineHeight + kBuyStallLineGap;
constexpr uint8_t kBuyStallHoverStrength = 100;
constexpr uint8_t kBuyStallSelectionStrength = 200;
constexpr int32_t kBuyStallBasketY = 391;
constexpr int32_t kBuyStallFewestItemIndex = 1;
// A limit on the item table's index, not on the item id: an id such as 34194 can pass as long as
// its index is 1..9000.
constexpr uint16_t kBuyStallLastItemIndex = 9000;
constexpr uint16_t kBuyStallBoxItem = 34194;
constexpr uint8_t kBuyStallLastBagSlot = 50;
// From this price on, CanBuy refuses a request for more than one piece.
constexpr int32_t kBuyStallSinglePieceFrom = 9999999;
constexpr int32_t kBuyStallSpaceMs = 3000;
constexpr int32_t kBuyStallRefusalMs = 1200;
constexpr int32_t kBuyStallMoneyRight = 482;
constexpr uint32_t kBuyStallNoteColour = 0xC0C0C0;
constexpr uint8_t kBuyStallCentre = 3;

// The item fields a goods line hands to an item cell.
TThing::TAttributes BuyStallAttributes(const stall_goods::GoodsRecord& g) {
  TThing::TAttributes a;
  a.Wear = g.Wear;
  a.Attribute1 = g.ItemByte5;
  a.ForgeLevel = g.EnhanceLevel;
  a.InsertedItemId = g.InsertedStone;
  a.TimeValue = g.StartTime;
  a.PlusLevel = g.UpgradeLevel;
  a.Attribute3 = g.BonusAdjust;
  a.LookItemId = g.LookItem;
  a.AmmoItemId = g.SecondItem;
  return a;
}

// count x price for unit-priced goods, the price for a lot, else nothing.
int64_t BuyStallLineCost(const stall_goods::GoodsRecord& g, int32_t count) {
  // The product is taken in 64 bits: 250 pieces at 9000000 cost 2250000000, more than a signed
  // 32-bit number holds.
  if (g.Mode == 1) return int64_t(count) * g.Price;
  if (g.Mode == 2) return g.Price;
  return 0;
}

// "( npcs)" in seven characters, so the closing mark shows; the count is
// the stock of a lot.
std::string BuyStallCountNote(const stall_goods::GoodsRecord& g) {
  char number[16];
  // The width of two keeps short counts aligned: a lot of 5 gives "( 5pcs)" and a lot of 12 gives
  // "(12pcs)". Unit-priced goods show 1 whatever their stock, since their price is for one piece.
  std::snprintf(number, sizeof number, "%2d", g.Mode == 2 ? int32_t(g.Stock) : 1);
  return (std::string("(") + number + "pcs)").substr(0, 7);
}

void BuyStallText(TLineItem& line, int box, const std::string& text, int32_t x, int32_t y,
                  int32_t w, int32_t h) {
  TLineItemText& t = line.Texts[box];
  t.SetText(text);
  t.X = x;
  t.Y = y;
  t.BoxWidth = w;
  t.BoxHeight = h;
  t.HAlign = kBuyStallCentre;
  t.VAlign = kBuyStallCentre;
  t.InUse = 1;
}

// Fills picture 1 of the row, the same one whose Number SyncStockNumbers rewrites later; the two
// must keep using the same index. A picture of -1 stands for none found.
void BuyStallIcon(TLineItem& line, int32_t picture, uint8_t number, bool showNumber) {
  TLineItemPicture& p = line.Pictures[1];
  p.PictureIndex = picture;
  p.PictureWidth = 32;
  p.PictureHeight = 32;
  p.X = 0;
  p.Y = 2;
  p.BoxWidth = 48;
  p.BoxHeight = 56;
  p.HAlign = kBuyStallCentre;
  p.VAlign = kBuyStallCentre;
  p.Number = number;
  p.ShowNumber = showNumber ? 1 : 0;
  p.InUse = 1;
}

// Draws the value so that it ends at right, counting 8 pixels per character: 1250 is 32 pixels
// wide, so with right at 482 it starts at 450.
void DrawBuyStallNumber(int32_t right, int32_t y, int64_t value) {
  const std::string text = std::to_string(value);
  const int32_t w = 8 * int32_t(text.size());
  Tju_Chinese::DrawText(right - w, y, 0, 0xFFFFFF, 0, w, 16, text);
}

// The list remembers the modifiers of its last press: Ctrl with a button
// asks for a count.
class TBuyStallGoodsList : public TGy_ImgListItem {
 public:
  explicit TBuyStallGoodsList(TGy_BuyItemStallForm* w) : TGy_ImgListItem(w), window_(w) {}
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override {
    TGy_ImgListItem::LeftButtonDown(Shift, X, Y);
    // Stores the modifiers and arms the click that ListClick waits for. The right button below
    // stores the modifiers without arming, so it cannot start a purchase by itself.
    window_->ListLeftDown(uint8_t(Shift));
  }
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override {
    TGy_ImgListItem::RightButtonDown(Shift, X, Y);
    window_->PressShift = uint8_t(Shift);
  }

 private:
  TGy_BuyItemStallForm* window_;
};

}  // namespace

TGy_BuyItemStallForm::TGy_BuyItemStallForm() {
  ClassTag = "TGy_BuyItemStallForm";
  SetPicture("Form_BuyItemStall_1", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  // The first child lies on top: the hover icon, then the basket.
  HoverIcon = new TGy_SelectImage(this);
  HoverIcon->ClassTag = "ItemStallSelectedItem";
  HoverIcon->SetPicture("", 0, 0, 32, 32, true, 0, 0, 32, 32);
  HoverIcon->Visible = false;
  for (int32_t i = 1; i <= kBasketSlots; ++i) {
    auto* icon = new TGy_SelectImage(this);
    icon->ClassTag = "ItemStallSelectedItem";
    // Slot 1 sits at x 35 and slot 2 at x 69, which leaves 2 pixels between the 32-pixel icons.
    // Slots count from 1, so that 0 can mean "no slot"; the Tag hands the number to BasketClick.
    icon->SetPicture("", 1 + 34 * i, kBuyStallBasketY, 32, 32, true, 0, 0, 32, 32);
    icon->Tag = i;
    icon->OnRightUpTag = [this](int32_t tag) { BasketClick(tag); };
    Basket[size_t(i)] = icon;
  }
  GoodsList = new TBuyStallGoodsList(this);
  GoodsList->SetBounds(kBuyStallListX, kBuyStallListY, 467, 300);
  GoodsList->LineHeight = kBuyStallLineHeight;
  GoodsList->LineSpacing = kBuyStallLineGap;
  GoodsList->TextLineStep = kBuyStallLineHeight;
  GoodsList->SetColor(0xFFFFFF);
  GoodsList->BlendHover = true;
  GoodsList->HoverAlpha = kBuyStallHoverStrength;
  GoodsList->BlendSelection = true;
  GoodsList->SelectionAlpha = kBuyStallSelectionStrength;
  GoodsList->ShowSelection = true;
  GoodsList->Focusable = false;
  GoodsList->OnItemClick = [this](int32_t line) { ListClick(line); };
  GoodsList->OnItemRightClick = [this](int32_t line) { ListRightUp(line); };
  OkButton = NewPictureButton(this, "Btn_ok_2", 179, 430, 67, 25);
  OkButton->OnLeftUp = [this] { BuyClick(); };
  CloseButton = NewPictureButton(this, "Btn_Close_2", 260, 430, 67, 25);
  CloseCross = NewPictureButton(this, "Btn_Close_s_1", 478, 23, 17, 17);
  for (TFq_FixedButton* close : {CloseButton, CloseCross}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  // Must come after the list and the basket icons are made, because it clears them through their
  // pointers.
  ResetContent();
  Visible = false;
}

TGy_BuyItemStallForm::~TGy_BuyItemStallForm() {
  // The global is cleared only if it still points to this window, so destroying one instance does
  // not unhook another. The message handlers test it for null.
  if (BuyItemStallForm == this) BuyItemStallForm = nullptr;
}

void TGy_BuyItemStallForm::Show() {
  ResetContent();
  TFq_FixedForm::Show();
}

void TGy_BuyItemStallForm::Hide() {
  // An open count menu of kind 7 closes together with this window; a menu of another kind stays
  // open.
  if (ThrowNumMenu && ThrowNumMenu->Visible && ThrowNumMenu->DialogKind == 7) ThrowNumMenu->Hide();
  TFq_FixedForm::Hide();
}

// Brings the window back to no owner, no goods and an empty basket. Lines, the list rows and
// BasketLine are dropped together, since an old BasketLine index would point at the wrong goods
// after a new list arrives. ClickArmed is dropped too, so a press made before the reset cannot buy
// from the new list.
void TGy_BuyItemStallForm::ResetContent() {
  OwnerId = 0;
  CardDays = CardPoints = 0;
  CardPrice = 0;
  Lines = {};
  LineCount = 0;
  GoodsList->Clear();
  PendingLine = -1;
  ClickArmed = false;
  PurchaseText.clear();
  BasketLine.fill(-1);
  for (int32_t i = 1; i <= kBasketSlots; ++i)
    Basket[size_t(i)]->ClearItem();
}

void TGy_BuyItemStallForm::RevStallGoods(std::string_view payload) {
  net::Reader r(payload);
  r.need(stall_goods::kHeaderBytes);
  // Show runs ResetContent, so the header fields have to be read after it or they would be wiped
  // again.
  Show();
  OwnerId = r.u32();
  CardDays = r.u16();
  r.skip(2);
  CardPoints = r.u16();
  r.skip(2);
  CardPrice = r.i32();
  if (CardPrice != 0) AddCardLine();
  const std::string_view rest = r.restView();
  for (size_t at = 0; at < rest.size(); at += stall_goods::kRecordBytes) {
    // A record cut short, goods the table does not hold, a slot past the bag,
    // a sixth line or goods whose texts cannot be made end the list there.
    if (LineCount >= kLines) return;
    const auto goods = stall_goods::ReadGoodsRecord(rest.substr(at));
    if (!goods || !ItemTable) return;
    const uint16_t index = ItemTable->IndexOf(goods->ItemId);
    if (index < kBuyStallFewestItemIndex || index > kBuyStallLastItemIndex) return;
    if (goods->Slot < 1 || goods->Slot > kBuyStallLastBagSlot) return;
    Lines[size_t(LineCount)] = *goods;
    // A mode other than 1 (price per piece) or 2 (price for the lot) is stored as 0. Such a line
    // shows no price and no count note, and BuyStallLineCost counts it as 0.
    if (goods->Mode != 1 && goods->Mode != 2) Lines[size_t(LineCount)].Mode = 0;
    // AddGoodsLine returns nothing; an unchanged row count is the sign that it failed. LineCount
    // grows only after a row was added, which keeps Lines and the rows in step.
    const int32_t before = GoodsList->Count();
    AddGoodsLine(LineCount);
    if (GoodsList->Count() == before) return;
    ++LineCount;
  }
}

// Builds the card as an ordinary line with a stock of 1 and a unit price, so the basket and cost
// code need no special case for it. Its own slot and item numbers let BuyClick and Paint tell it
// apart.
void TGy_BuyItemStallForm::AddCardLine() {
  stall_goods::GoodsRecord& card = Lines[0];
  card = {};
  card.Slot = kCardSlot;
  card.ItemId = kCardItem;
  card.Stock = 1;
  card.Price = CardPrice;
  card.Mode = 1;
  const std::string text = PointsCardText(CardDays, CardPoints);
  GoodsList->AddItemLine(" ", "", "");
  TLineItem line = DefaultLineItem();
  BuyStallIcon(line, PicDB ? PicDB->IndexOfName("Icon_Card") : -1, 1, false);
  BuyStallText(line, 1, text, 50, 2, 105, 56);
  BuyStallText(line, 2, text, 159, 2, 176, 56);
  BuyStallText(line, 3, std::to_string(CardPrice), 339, 0, 78, 56);
  GoodsList->SetLineItem(line, uint8_t(GoodsList->Count() - 1));
  LineCount = 1;
}

// Adds the row for Lines[Line], or nothing when no description can be made. ItemTable is used
// without a test here, so the caller must have checked it, as RevStallGoods does.
void TGy_BuyItemStallForm::AddGoodsLine(int32_t Line) {
  const stall_goods::GoodsRecord& g = Lines[size_t(Line)];
  const std::optional<std::string> description =
      stall_goods::GoodsDescription(g, *ItemTable, ServerTime);
  if (!description) return;
  int32_t picture = -1;
  // A look item replaces the picture, except for the box item, which keeps the picture of its own
  // id.
  if (g.LookItem != 0 && g.ItemId != kBuyStallBoxItem)
    picture = ItemTable->GetPictureIndex(g.LookItem);
  else if (PicDB)
    picture =
        PicDB->IndexOfName(std::to_string(ItemPictureNumber(ItemTable->IndexOf(g.ItemId), 0)));
  GoodsList->AddItemLine(" ", "", std::to_string(g.ItemId));
  TLineItem line = DefaultLineItem();
  BuyStallIcon(line, picture, g.Stock, true);
  BuyStallText(line, 1, ItemTable->GetName(g.ItemId) + stall_goods::NameSuffix(g, *ItemTable), 50,
               2, 105, 56);
  BuyStallText(line, 2, *description, 159, 2, 176, 56);
  // The two modes have separate price columns: the lot price stands 65 pixels to the right of the
  // unit price, and Paint shifts the count notes by the same amount (369 and 434).
  if (g.Mode == 1) BuyStallText(line, 3, std::to_string(g.Price), 334, 2, 78, 56);
  if (g.Mode == 2) BuyStallText(line, 3, std::to_string(g.Price), 399, 2, 78, 56);
  GoodsList->SetLineItem(line, uint8_t(GoodsList->Count() - 1));
}

// Copies each line's current Stock into its row's picture number. The basket methods change Stock
// alone and rely on PaintTree calling this before drawing.
void TGy_BuyItemStallForm::SyncStockNumbers() {
  for (int32_t i = 0; i < LineCount && i < GoodsList->Count(); ++i) {
    if (size_t(i) >= GoodsList->LineItems.size()) break;
    GoodsList->LineItems[size_t(i)].Pictures[1].Number = Lines[size_t(i)].Stock;
  }
}

// --- The basket ----------------------------------------------------------------------

bool TGy_BuyItemStallForm::CanBuy(int32_t Line, int32_t Count) {
  // Despite the name this is no mere test: on success the pieces move into the basket. With a
  // stock of 20, a request for 5 leaves 15 on the line and puts 5 in a basket slot.
  if (Line < 0 || Line >= LineCount || Count < 1) return false;
  stall_goods::GoodsRecord& g = Lines[size_t(Line)];
  if (g.Stock < Count) return false;
  if (g.Price >= kBuyStallSinglePieceFrom && Count > 1) return false;
  // A lot goes as a whole, whatever count was asked. This follows the price test on purpose of the
  // order: a lot of 30 at 10000000, asked for with a count of 1, passes that test and then moves
  // 30.
  if (g.Mode == 2) Count = g.Stock;
  // Goods already in the basket are added to their slot; a free slot is taken only for goods not
  // there yet.
  int32_t slot = BasketSlotOfGoods(g.Slot);
  if (slot == 0) slot = FreeBasketSlot();
  if (slot == 0) return false;
  const int32_t moved = PutIntoBasket(slot, Count, Line);
  // Subtracts what was really moved, not the count asked for, because a slot holds at most
  // kSlotPieces.
  g.Stock = uint8_t(g.Stock - moved);
  BasketLine[size_t(slot)] = Line;
  return true;
}

int32_t TGy_BuyItemStallForm::PutIntoBasket(int32_t BasketSlot, int32_t Count, int32_t Line) {
  if (BasketSlot < 1 || BasketSlot > kBasketSlots || Line < 0 || Line >= LineCount) return 0;
  TGy_SelectImage& icon = *Basket[size_t(BasketSlot)];
  // An icon without an item counts as holding 0, whatever its Count says.
  const int32_t held = icon.ItemId != 0 ? icon.Count : 0;
  const int32_t moved = std::clamp(Count, 0, kSlotPieces - held);
  const stall_goods::GoodsRecord& g = Lines[size_t(Line)];
  icon.SetItem(g.Slot, g.ItemId, held + moved, BuyStallAttributes(g), CardDays, CardPoints);
  return moved;
}

void TGy_BuyItemStallForm::ReturnBasketSlot(int32_t BasketSlot) {
  if (BasketSlot < 1 || BasketSlot > kBasketSlots) return;
  TGy_SelectImage& icon = *Basket[size_t(BasketSlot)];
  const int32_t line = BasketLine[size_t(BasketSlot)];
  if (icon.ItemId == 0 || line < 0 || line >= LineCount) return;
  // The pieces must go back to the stock before ClearItem, while the icon still holds its count:
  // 15 on the line and 5 in the icon make 20 again.
  Lines[size_t(line)].Stock = uint8_t(Lines[size_t(line)].Stock + icon.Count);
  icon.ClearItem();
  BasketLine[size_t(BasketSlot)] = -1;
}

int32_t TGy_BuyItemStallForm::FreeBasketSlot() const {
  for (int32_t i = 1; i <= kBasketSlots; ++i)
    if (Basket[size_t(i)]->ItemId == 0) return i;
  return 0;
}

// Goods are matched by their slot at the seller, not by item id, so two lines of the same item at
// different prices stay in separate basket slots. Returns 0 when there is no match.
int32_t TGy_BuyItemStallForm::BasketSlotOfGoods(uint8_t SellerSlot) const {
  for (int32_t i = 1; i <= kBasketSlots; ++i)
    if (Basket[size_t(i)]->ItemId != 0 && Basket[size_t(i)]->SourceSlot == SellerSlot) return i;
  return 0;
}

int64_t TGy_BuyItemStallForm::BasketCost() const {
  int64_t cost = 0;
  for (int32_t i = 1; i <= kBasketSlots; ++i) {
    const TGy_SelectImage& icon = *Basket[size_t(i)];
    const int32_t line = BasketLine[size_t(i)];
    // Skips slots with no item, no pieces or no valid line, so BasketLine's -1 is never used as an
    // index.
    if (icon.ItemId == 0 || icon.Count == 0 || line < 0 || line >= LineCount) continue;
    cost += BuyStallLineCost(Lines[size_t(line)], icon.Count);
  }
  return cost;
}

void TGy_BuyItemStallForm::BasketClick(int32_t BasketSlot) {
  ReturnBasketSlot(BasketSlot);
}

void TGy_BuyItemStallForm::BuyClick() {
  PurchaseText.clear();
  if (links::Ask(ItemWindowLinks().MiniGameRunning, false))
    return ShowTimedMessage("Disabled for now", kBuyStallRefusalMs);
  // The room test adds the goods one after another to a copy of the bag. Each entry therefore sees
  // the cells taken by those before it, and the real bag stays unchanged.
  TGY_ItemGrid scratch(nullptr, kSlotPieces, TGY_ItemGrid::kMaxCells);
  const TGY_ItemGrid* bag = ThingManage ? ThingManage->InventoryGrid : nullptr;
  if (bag) bag->CopyCellsTo(&scratch);
  std::string text;
  int64_t cost = 0;
  for (int32_t i = 1; i <= kBasketSlots; ++i) {
    const TGy_SelectImage& icon = *Basket[size_t(i)];
    const int32_t line = BasketLine[size_t(i)];
    if (icon.ItemId == 0 || line < 0 || line >= LineCount) continue;
    const stall_goods::GoodsRecord& g = Lines[size_t(line)];
    const uint8_t count = uint8_t(icon.Count);
    if (g.ItemId != kCardItem) {
      // Without the bag's grid there is no known room.
      uint8_t cell = 0;
      if (!bag || scratch.AddItem(g.ItemId, count, cell) < count)
        return ShowTimedMessage("Not enough space", kBuyStallSpaceMs);
    }
    cost += BuyStallLineCost(g, count);
    // An entry is 8 bytes: seller slot, count, item id and Tag, the last two with the low byte
    // first. Item 34194 is 0x8592 and goes out as 92 85. The entries are gathered in a local text,
    // so a refusal halfway leaves PurchaseText empty.
    text += char(g.Slot);
    text += char(count);
    text += char(g.ItemId & 0xFF);
    text += char(g.ItemId >> 8);
    for (int b = 0; b < 4; ++b)
      text += char((uint32_t(g.Tag) >> (8 * b)) & 0xFF);
  }
  const int64_t gold = LocalPlayer ? int64_t(LocalPlayer->Gold) : 0;
  if (gold < cost) return ShowTimedMessage("Not enough gold", kBuyStallRefusalMs);
  // The owner's id goes in front, low byte first: two basket entries make 4 + 2 x 8 = 20 bytes.
  for (int b = 0; b < 4; ++b)
    PurchaseText += char((OwnerId >> (8 * b)) & 0xFF);
  PurchaseText += text;
  // PurchaseText must be complete before this call, since the 23/33 builder reads it from the
  // window.
  if (FConnect) FConnect->Send(23, 33, 0);
  Hide();
}

// --- The list ------------------------------------------------------------------------

void TGy_BuyItemStallForm::ListLeftDown(uint8_t Shift) {
  PressShift = Shift;
  ClickArmed = true;
}

void TGy_BuyItemStallForm::ListClick(int32_t Line) {
  // One press allows one click: the flag is used up here, even if the line turns out to be
  // invalid.
  if (!ClickArmed) return;
  ClickArmed = false;
  if (Line < 0 || Line >= LineCount) return;
  if (IsCtrlPress(PressShift)) {
    // With Ctrl held nothing moves yet; the line is kept in PendingLine while the menu asks for a
    // count.
    PendingLine = Line;
    const stall_goods::GoodsRecord& g = Lines[size_t(Line)];
    if (ThrowNumMenu) ThrowNumMenu->OpenStallBuy(g.Stock, g.Mode == 2);
    return;
  }
  CanBuy(Line, 1);
}

void TGy_BuyItemStallForm::ListRightUp(int32_t Line) {
  if (Line < 0 || Line >= LineCount || !ItemTable) return;
  const uint16_t id = Lines[size_t(Line)].ItemId;
  uint8_t minor = 0;
  // The first test wins, so an item that meets both conditions sends 10. An item that meets
  // neither sends no query.
  if (ItemTable->GetWord425(id) != 0)
    minor = 10;
  else if (ItemTable->IsKind26(id))
    minor = 11;
  if (minor == 0) return;
  // The item mall's query field: its replies read the item from there.
  links::Call(StallWindowLinks().SetMallBoxQueryItem, id);
  if (FConnect) FConnect->Send(75, minor, id);
}

// --- Drawing -------------------------------------------------------------------------

void TGy_BuyItemStallForm::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  DrawBuyStallNumber(at.X + kBuyStallMoneyRight, at.Y + 385, BasketCost());
  DrawBuyStallNumber(at.X + kBuyStallMoneyRight, at.Y + 407, LocalPlayer ? LocalPlayer->Gold : 0);
  for (int32_t i = 0; i < LineCount; ++i) {
    const stall_goods::GoodsRecord& g = Lines[size_t(i)];
    // Lines without a valid mode and the card get no count note.
    if (g.Mode == 0 || g.ItemId == kCardItem) continue;
    const std::string note = BuyStallCountNote(g);
    const int32_t x = g.Mode == 2 ? 434 : 369;
    Tju_Chinese::DrawText12(at.X + x, at.Y + 73 + kBuyStallLineStep * i, 0, kBuyStallNoteColour, 0,
                            8 * int32_t(note.size()), 12, note);
  }
}

void TGy_BuyItemStallForm::PaintTree(TFq_HInputDevice& Device) {
  // Must run before the base class draws the rows, or they would show the stock from before the
  // last basket change.
  SyncStockNumbers();
  TFq_FixedForm::PaintTree(Device);
  if (!Visible || Device.StopObject() != GoodsList) return;
  const TPoint list = GoodsList->AbsolutePos();
  const int32_t dy = Device.MouseY - list.Y;
  // A mouse 130 pixels below the list's top gives 130 / 59 = 2, the third visible row; the gap
  // under a row belongs to that row. The test for a negative dy is needed because -10 / 59 is 0 in
  // C++ and would pick the first row.
  const int32_t line = dy >= 0 ? dy / kBuyStallLineStep + GoodsList->TopIndex : -1;
  if (line < 0 || line >= LineCount) return;
  const stall_goods::GoodsRecord& g = Lines[size_t(line)];
  const TPoint self = AbsolutePos();
  HoverIcon->Left = Device.MouseX - self.X;
  HoverIcon->Top = Device.MouseY - self.Y;
  HoverIcon->SetItem(g.Slot, g.ItemId, 1, BuyStallAttributes(g), CardDays, CardPoints);
  if (PopInfoForm) PopInfoForm->ShowItemInfo(HoverIcon);
}

// --- Registration --------------------------------------------------------------------

void RegisterWindowClasses_buyItemStall(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGy_BuyItemStallForm", registration::WindowClass<TGy_BuyItemStallForm>(
                                                  "features/trade", {&BuyItemStallForm}));
}

// Ties the number pair 23/33 to the window in both directions: incoming it carries the stall's
// goods, outgoing the purchase. Without a window the incoming message is ignored and the outgoing
// body gets no purchase text.
void RegisterBuyItemStallMessages(net::Dispatcher& handlers, net::Composer& builders) {
  constexpr const char* kOwner = "buy item stall";
  handlers.on(
      23, 33,
      [](std::string_view payload) {
        if (BuyItemStallForm) BuyItemStallForm->RevStallGoods(payload);
      },
      kOwner);
  builders.on(
      23, 33,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(23, 33);
        if (BuyItemStallForm) body.bytes(BuyItemStallForm->PurchaseText);
        out.add(body);
      },
      kOwner);
  builders.on(
      75, 11,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        // The argument is the item id ListRightUp passed to Send, cut to 16 bits.
        out.add(net::Body(75, 11).u16(uint16_t(arg)).take());
      },
      kOwner);
}
