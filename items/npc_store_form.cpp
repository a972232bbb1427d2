// The NPC store window: goods rows, the cart, the coin check and 27/1.
#include <algorithm>
#include <string>

#include "data/attribute_labels.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/lists/img_list_item.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "items/npc_shop.h"
#include "items/thing_manage.h"
#include "items/throw_num_menu.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "text/chinese.h"

// Runs the store window an NPC opens: goods rows on top, a cart below, and a purchase request
// built from the cart. SetStoreType comes first, as it empties the goods and fixes the kind that
// AddGoods uses for its texts; Show then starts with an empty cart. A press sets Pressed and
// PressShift, the click that follows reaches RowClicked, and from there AddToCart fills an entry
// directly or through the count dialog. Buy checks the coins, writes BuyString, sends 27/1 and
// closes the window.
TGy_NpcStoreForm* NpcStoreForm = nullptr;

namespace {

constexpr int32_t kStoreMessageMs = 2000;
// Wide enough for the goods rows (21 + 419) and the small close button
// (435 + 17).
constexpr int32_t kStoreWidth = 460;
constexpr int32_t kStoreHeight = 525;
constexpr uint8_t kAnswerClose = 40;
// "身上的" + coin name + "數量不足"; "你亮出" + card name + "大肆採購".
constexpr const char* kCoinsShortHead = "\xA8\xAD\xA4\x57\xAA\xBA";
constexpr const char* kCoinsShortTail = "\xBC\xC6\xB6\x71\xA4\xA3\xA8\xAC";
constexpr const char* kCardHead = "\xA7\x41\xAB\x47\xA5\x58";
constexpr const char* kCardTail = "\xA4\x6A\xA6\x7C\xB1\xC4\xC1\xCA";

// Index 0 means the id is not in the table. The result is then an empty view, so callers test Data
// before they read a field.
tables::RecordView KnownItem(uint16_t id) {
  if (!ItemTable || id == 0 || ItemTable->IndexOf(id) == 0) return {};
  return ItemTable->Record(ItemTable->IndexOf(id));
}

int32_t PriceOf(uint16_t id) {
  const tables::RecordView r = KnownItem(id);
  return r.Data ? r.I32(tables::item_field::Price) : 0;
}

void Join(std::string& text, const std::string& part) {
  if (!text.empty()) text += ", ";
  text += part;
}

TFq_FixedButton* StoreButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                             int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  return b;
}

// A number drawn so that its last digit ends at x, 8 px per digit.
void DrawStoreNumber(int32_t x, int32_t y, int64_t value, uint32_t colour) {
  const std::string text = std::to_string(value);
  Tju_Chinese::DrawText(x - 8 * int32_t(text.size()), y, 0, colour, 0, 8 * int32_t(text.size()), 16,
                        text);
}

// A goods row's icon: a press and release on it are a click on its row.
class TNpcGoodsIcon : public TWk_ItemImage {
 public:
  // The icon lies over its goods row and would keep the press from the list, so it does the list's
  // part itself.
  TNpcGoodsIcon(TGy_NpcStoreForm* store) : TWk_ItemImage(store), store_(store) {}
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override {
    TWk_ItemImage::LeftButtonDown(Shift, X, Y);
    store_->Pressed = true;
    store_->PressShift = Shift;
  }
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override {
    TWk_ItemImage::LeftButtonUp(Shift, X, Y);
    // Tags count from 1 and rows from 0: the icon with Tag 3 clicks row 2.
    store_->RowClicked(Tag - 1);
  }

 private:
  TGy_NpcStoreForm* store_;
};

// The goods list remembers the shift state of the press that comes before
// a row click.
class TNpcGoodsList : public TGy_ImgListItem {
 public:
  TNpcGoodsList(TGy_NpcStoreForm* store) : TGy_ImgListItem(store), store_(store) {}
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override {
    TGy_ImgListItem::LeftButtonDown(Shift, X, Y);
    store_->Pressed = true;
    store_->PressShift = Shift;
  }

 private:
  TGy_NpcStoreForm* store_;
};

}  // namespace

int64_t ShopCoinsHeld() {
  if (!LocalPlayer) return 0;
  // Widened to 64 bits before the multiplication. 20 pieces of item 30000 and 3 of item 30328 make
  // 20 + 150 = 170 coins.
  return int64_t(LocalPlayer->CountItems(kShopCoin)) +
         50 * int64_t(LocalPlayer->CountItems(kShopCoin50));
}

std::string GoodsBonusText(uint16_t itemId, bool equipmentStore) {
  const tables::RecordView r = KnownItem(itemId);
  if (!r.Data) return {};
  std::string text;
  const uint16_t attributes[2] = {r.U16(tables::item_field::BonusAttr1),
                                  r.U16(tables::item_field::BonusAttr2)};
  const int32_t values[2] = {r.I32(tables::item_field::BonusValue1),
                             r.I32(tables::item_field::BonusValue2)};
  // Bonus values are stored around 100, which means no change: 105 prints "+5" and 97 prints "-3".
  // A bonus without a label or with the value 100 is left out.
  for (int i = 0; i < 2; ++i) {
    const char* name = AttributeLabel(attributes[i], AttrLabels::Hint);
    if (!*name || values[i] == 100) continue;
    // Taken in 64 bits so that neither the subtraction nor the sign change can overflow.
    const int64_t change = int64_t(values[i]) - 100;
    std::string part = std::string(name) + ": " + (change < 0 ? "-" : "+") +
                       std::to_string(change < 0 ? -change : change);
    if (attributes[i] == 100) part += "%";
    Join(text, part);
  }
  // ItemTable needs no check here, because KnownItem returns a record only when the table exists.
  if (equipmentStore && ItemTable->IsEquipment(itemId))
    Join(text, "Level limit:" + std::to_string(r.U8(tables::item_field::RequiredLevel)));
  // The description is a fallback for items that have produced no bonus or level text so far.
  if (text.empty())
    text = r.Str(tables::item_field::Description, tables::item_field::DescriptionCapacity);
  return text;
}

TGy_NpcStoreForm::TGy_NpcStoreForm() {
  ClassTag = "TGy_NpcStoreForm";
  SetPicture("Form_ThingStore_1", (ScreenWidth - kStoreWidth) / 2,
             (ScreenHeight - kStoreHeight) / 2, kStoreWidth, kStoreHeight, true, 0, 0, kStoreWidth,
             kStoreHeight);
  // The first child lies on top: the goods icons over their rows.
  for (int32_t i = 1; i <= kEntries; ++i) {
    auto* icon = new TNpcGoodsIcon(this);
    icon->ClassTag = "NpcStoreGoodsItem";
    icon->SetPicture("", 27, 71, 32, 32, true, 0, 0, 32, 32);
    icon->Draggable = 0;
    icon->Tag = i;
    icon->Visible = false;
    GoodsIcons[size_t(i)] = icon;
  }
  GoodsList = new TNpcGoodsList(this);
  GoodsList->SetBounds(21, 71, 419, 299);
  GoodsList->LineHeight = 57;
  GoodsList->LineSpacing = 2;
  GoodsList->TextLineStep = 57;
  GoodsList->SetColor(0xFFFFFF);
  GoodsList->Focusable = false;
  // The list reports a row by its index from 0, the same index that Goods uses.
  GoodsList->OnItemSelect = [this](int32_t row) { RowClicked(row); };
  for (int32_t i = 1; i <= kEntries; ++i) {
    auto* icon = new TWk_ItemImage(this);
    icon->ClassTag = "NpcStoreSelectedItem";
    // These x positions are provisional: SetStoreType moves the cart icons to fit the store's
    // kind.
    icon->SetPicture("", 64 + 34 * (i - 1), 393, 32, 32, true, 0, 0, 32, 32);
    icon->Draggable = 0;
    icon->Tag = i;
    // Releasing the right button on a cart icon takes the whole entry out, not one piece.
    icon->OnRightUpTag = [this](int32_t tag) { RemoveEntry(tag); };
    CartIcons[size_t(i)] = icon;
  }
  BuyButton = StoreButton(this, "Btn_Ok_2", 161, 475, 67, 25);
  BuyButton->OnLeftUp = [this] { Buy(); };
  for (TFq_FixedButton* close : {StoreButton(this, "Btn_Close_2", 240, 475, 67, 25),
                                 StoreButton(this, "Btn_Close_S_1", 435, 23, 17, 17)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  Visible = false;
}

// A kind above 2 is ignored and leaves the window as it was. Kind 0 empties the goods but keeps
// the picture name, and Paint then draws nothing. The cart entries are not touched here; Show
// clears them.
void TGy_NpcStoreForm::SetStoreType(uint8_t Kind) {
  if (Kind > 2) return;
  GoodsList->Clear();
  Goods.clear();
  for (int32_t i = 1; i <= kEntries; ++i) {
    TWk_ItemImage& icon = *GoodsIcons[size_t(i)];
    icon.ItemId = 0;
    icon.PictureIndex = -1;
    icon.Visible = false;
  }
  Total = 0;
  if (Kind == 1) PictureName = "Form_EquipStore_1";
  if (Kind == 2) PictureName = "Form_ThingStore_1";
  // The index of the old picture must not outlive the change of name.
  if (Kind != 0) PictureIndex = -1;
  StoreKind = Kind;
  for (int32_t i = 1; i <= kEntries; ++i)
    CartIcons[size_t(i)]->Left = CartX0() + 34 * (i - 1);
}

void TGy_NpcStoreForm::AddGoods(uint16_t ItemId) {
  if (!ItemTable || ItemTable->IndexOf(ItemId) == 0) return;
  const int32_t before = GoodsList->Count();
  // The row is drawn by its line item; the line text is a blank.
  GoodsList->AddItemLine(" ", "", std::to_string(ItemId));
  // If the list did not take the line, Goods must not grow either, since RowClicked uses the
  // list's row as an index into Goods.
  if (GoodsList->Count() == before) return;
  Goods.push_back(ItemId);
  // There are icons for the first ten goods only; a later one would still get its row and its
  // text.
  if (Goods.size() <= size_t(kEntries)) {
    TWk_ItemImage& icon = *GoodsIcons[Goods.size()];
    icon.ItemId = ItemId;
    icon.PictureIndex = ItemTable->GetPictureIndex(ItemId);
    icon.SetHint(ItemTable->GetName(ItemId));
    icon.Count = -1;  // goods are offered without a count under them
  }
  TLineItem line = DefaultLineItem();
  const auto text = [&line](int box, const std::string& s, int32_t x, int32_t y, int32_t w,
                            int32_t h, uint8_t align) {
    TLineItemText& t = line.Texts[box];
    t.SetText(s);
    t.X = x;
    t.Y = y;
    t.BoxWidth = w;
    t.BoxHeight = h;
    t.HAlign = align;
  };
  text(1, ItemTable->GetName(ItemId), 60, 0, 90, 17, 0);
  text(2, std::to_string(PriceOf(ItemId)), 346, 0, 61, 17, 2);
  text(3, GoodsBonusText(ItemId, StoreKind == 1), 173, 3, 170, 17, 0);
  // The texts go to the line just added, whose index is one less than the count.
  GoodsList->SetLineItem(line, uint8_t(GoodsList->Count() - 1));
}

void TGy_NpcStoreForm::Show() {
  // Showing a store that is already open must not empty the cart the player has filled.
  if (Visible) return;
  TFq_FixedForm::Show();
  ClearCart();
}

void TGy_NpcStoreForm::Hide() {
  // Hiding every window (leaving the world) hides a closed store too: only
  // an open one hands its event back.
  const bool wasOpen = Visible;
  // The count dialog would otherwise stay open and could still add to the cart of a closed store.
  if (ThrowNumMenu && ThrowNumMenu->Visible && ThrowNumMenu->DialogKind == 6) ThrowNumMenu->Hide();
  // Buy ends in Hide too, so a purchase also gives this answer, after its request has been sent.
  if (wasOpen) links::Call(ItemWindowLinks().AnswerEvent, kAnswerClose);
  TFq_FixedForm::Hide();
}

void TGy_NpcStoreForm::ClearCart() {
  for (int32_t i = 1; i <= kEntries; ++i) {
    TWk_ItemImage& icon = *CartIcons[size_t(i)];
    icon.ItemId = 0;
    icon.PictureIndex = -1;
    icon.PictureName.clear();
    icon.Count = 0;
    icon.Attribute1 = 0;
    EntryRows[size_t(i)] = 0;
  }
  EntryCount = 0;
  Total = 0;
  LastRow = 0;
  Pressed = false;
  // An empty BuyString makes the builder of 27/1 send nothing. Hide does not clear it, so the body
  // of a purchase is still there after Buy has closed the window.
  BuyString.clear();
}

void TGy_NpcStoreForm::RowClicked(int32_t Row) {
  // Each press allows one click. A row selection that arrives without a press on the list or an
  // icon adds nothing.
  if (!Pressed) return;
  Pressed = false;
  if (Row < 0 || size_t(Row) >= Goods.size()) return;
  // Kept for AddToCart, which gets only the item and not its row. It is set before the dialog
  // opens because the dialog adds to the cart later.
  LastRow = uint8_t(Row + 1);
  const uint16_t id = Goods[size_t(Row)];
  if (StoreKind == 1) {
    if (EntryCount < kEntries) AddToCart(id, 1);
  } else if (StoreKind == 2) {
    if (ThrowNumMenu && ThrowNumMenu->Visible && ThrowNumMenu->DialogKind == 6)
      ThrowNumMenu->Hide();
    // Ctrl with a button asks for a quantity: the count dialog calls
    // AddToCart with it.
    const TShiftState buttons = PressShift & (ssShift | ssAlt | ssCtrl | ssLeft | ssRight);
    if (buttons == (ssCtrl | ssLeft) || buttons == (ssCtrl | ssRight)) {
      if (ThrowNumMenu) ThrowNumMenu->OpenStoreBuy(int16_t(id));
      return;
    }
    AddToCart(id, 1);
  }
}

// Returns the cart entry for the goods, or 0 when none will do. Equipment takes the first free
// entry every time. The goods store first looks for a stack that stays below 50: 40 + 9 joins it,
// 40 + 10 needs a free entry. A single addition of exactly 50 is accepted, but only in a free
// entry.
int32_t TGy_NpcStoreForm::ChooseEntry(uint16_t ItemId, int32_t Count) const {
  const auto firstFree = [this] {
    for (int32_t i = 1; i <= kEntries; ++i)
      if (CartIcons[size_t(i)]->Count == 0) return i;
    return 0;
  };
  if (StoreKind == 1) return EntryCount >= kEntries ? 0 : firstFree();
  if (StoreKind != 2 || Count > 50) return 0;
  for (int32_t i = 1; i <= kEntries; ++i) {
    const TWk_ItemImage& icon = *CartIcons[size_t(i)];
    if (icon.Count != 0 && icon.ItemId == ItemId && icon.Count + Count < 50) return i;
  }
  return firstFree();
}

void TGy_NpcStoreForm::AddToCart(uint16_t ItemId, int32_t Count) {
  if (Count <= 0) return;
  const int32_t entry = ChooseEntry(ItemId, Count);
  if (entry == 0 || !ItemTable || ItemTable->IndexOf(ItemId) == 0) return;
  TWk_ItemImage& icon = *CartIcons[size_t(entry)];
  if (icon.Count == 0) {
    // Only a newly used entry is counted and given its row; pieces added to a stack keep the row
    // it already has.
    ++EntryCount;
    EntryRows[size_t(entry)] = LastRow;
    icon.ItemId = ItemId;
    icon.PictureIndex = ItemTable->GetPictureIndex(ItemId);
    icon.Hint = ItemTable->GetName(ItemId);
  }
  icon.Count += Count;
  // Widened before the multiplication, so a large price times the count can't overflow 32 bits.
  Total += int64_t(Count) * PriceOf(ItemId);
}

void TGy_NpcStoreForm::RemoveEntry(int32_t Entry) {
  if (EntryCount == 0 || Entry < 1 || Entry > kEntries) return;
  TWk_ItemImage& icon = *CartIcons[size_t(Entry)];
  if (EntryRows[size_t(Entry)] == 0 || icon.Count == 0) return;
  const uint16_t id = uint16_t(icon.ItemId);
  if (!ItemTable || ItemTable->IndexOf(id) == 0) return;
  // Must come before the icon is cleared, as the sum needs its count.
  Total -= int64_t(icon.Count) * PriceOf(id);
  --EntryCount;
  // The entries behind it do not move up. The gap is filled by the next addition, and Buy steps
  // over it.
  EntryRows[size_t(Entry)] = 0;
  icon.ItemId = 0;
  icon.PictureIndex = -1;
  icon.PictureName.clear();
  icon.Count = 0;
  icon.Attribute1 = 0;
  icon.Hint.clear();
}

void TGy_NpcStoreForm::Buy() {
  if ((StoreKind != 1 && StoreKind != 2) || EntryCount == 0 || !LocalPlayer || !ItemTable) return;
  const uint8_t cardSlot = LocalPlayer->FindUsableItemSlot(kDiscountCard);
  // Slot 0 means that no usable card was found.
  const uint16_t card = cardSlot != 0 ? uint16_t(LocalPlayer->Inventory[cardSlot].ItemId) : 0;
  const bool discount = card != 0 && ItemTable->GetSubKind(card) == 135;
  const int64_t coins = ShopCoinsHeld();
  // With the card half the total is enough, rounded down: a total of 101 needs 50 coins. When the
  // coins fall short the cart stays as it is and the window stays open.
  if (coins < (discount ? Total / 2 : Total)) {
    ShowTimedMessage(std::string(kCoinsShortHead) + ItemTable->GetName(kShopCoin) + kCoinsShortTail,
                     kStoreMessageMs);
    return;
  }
  // One byte for the number of entries, then a goods row and a piece count for each. Five pieces
  // of row 2 and one of row 4 give 02 02 05 04 01. The server gets row numbers, not item ids, so
  // the rows must match the order in which the goods were added.
  BuyString.assign(1, char(EntryCount));
  int32_t listed = 0;
  for (int32_t i = 1; i <= kEntries && listed < EntryCount; ++i) {
    if (EntryRows[size_t(i)] == 0) continue;
    BuyString += char(EntryRows[size_t(i)]);
    BuyString += char(uint8_t(CartIcons[size_t(i)]->Count));
    ++listed;
  }
  if (discount && TimedMsgBox2)
    TimedMsgBox2->ShowMessage(std::string(kCardHead) + ItemTable->GetName(card) + kCardTail,
                              kStoreMessageMs, false, false);
  if (FConnect) FConnect->Send(27, 1, 0);
  Hide();
}

void TGy_NpcStoreForm::PaintTree(TFq_HInputDevice& Device) {
  // The goods icons follow the rows the list shows.
  constexpr int32_t kRowsShown = 5;
  for (int32_t i = 1; i <= kEntries; ++i) {
    TWk_ItemImage& icon = *GoodsIcons[size_t(i)];
    // The row counts from the first line in view. With TopIndex at 2, icon 4 is in row 1 and its
    // top is 71 + 59 = 130. Icons scrolled out of view are hidden, so they can't take clicks meant
    // for other parts of the window.
    const int32_t row = i - 1 - GoodsList->TopIndex;
    icon.Visible = icon.ItemId != 0 && row >= 0 && row < kRowsShown;
    icon.Top = 71 + row * (GoodsList->LineHeight + GoodsList->LineSpacing);
  }
  TFq_FixedForm::PaintTree(Device);
}

void TGy_NpcStoreForm::Paint() {
  if (StoreKind == 0) return;
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  // This is the full price; the card's discount is applied only in Buy.
  DrawStoreNumber(at.X + 144, at.Y + 432, Total, 0xFFFFFF);
  DrawStoreNumber(at.X + 144, at.Y + 454, ShopCoinsHeld(), 0x00FFFF);
}
