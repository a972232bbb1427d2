// The mall window's frame: the skin, balances and page row, the goods page or
// the front page's two rows, the rotating banner and the "Click to try"
// bubble; and where a release of the mouse over the window leads. Drawn every
// frame, so numbers are formatted into stack buffers and the front rows'
// pictures are looked up once per picture database.
#include <algorithm>
#include <charconv>
#include <climits>
#include <string>
#include <string_view>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/activity_manager.h"
#include "features/mall/item_card.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_form_rules.h"
#include "features/mall/shopping_manager.h"
#include "features/mall/shopping_side_forms.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/base/gui_links.h"
#include "gui/boxes/tip_box.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/helpers.h"

namespace {
namespace mall_paint {

namespace f = tables::item_field;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kBubbleFill = 0xF98B3D;
constexpr uint32_t kBubbleFrame = 0x800000;
constexpr uint32_t kTipFrame = 0xFF0000;
constexpr std::string_view kClickToTry = "Click to try";
constexpr uint32_t kBannerMs = 5000;
constexpr int32_t kFrontCells = 5;
// Highest list position either front row draws or reacts to. At five cells a page that makes
// twelve full pages.
constexpr int32_t kFrontCapacity = 60;
// Distance from one front cell's left edge to the next. The clickable square is only 60 pixels
// wide, so a click in the 35 pixels between two squares hits nothing.
constexpr int32_t kCellPitch = 95;
constexpr int32_t kCellSize = 60;
// Counts entries, not pages: DrawSavedPage compares it with the running candidate number k.
constexpr int32_t kSavedPages = TKz_ShoppingManager::kSavedSlots;
// Fixed screen points of the lower row's two marks.
constexpr int32_t kOneDollarX = 482, kOneDollarY = 408;
constexpr int32_t kWeekTopX = 385, kWeekTopY = 408;
constexpr uint16_t kSpecialDescribed1 = 34270;
constexpr uint16_t kSpecialDescribed2 = 34292;

// Picture indices for one picture database. They mean nothing in another one, which is why the
// serial is kept beside them.
struct TFrontPictures {
  uint64_t Db = 0;  // the serial of the store the indices came from
  int32_t Frame = -1, Price = -1, Bonus = -1, Gold = -1, OnSale = -1;
  int32_t OneDollar = -1, WeekTop = -1, BonusNum = -1, GoldNum = -1;
  int32_t ForgeBack = -1;
  // Indexed by the pack count itself; 0, 1 and 21 to 49 have no picture.
  std::array<int32_t, 51> Quantity{};  // [2..20], [50]
};

// Returns the cached indices and looks the names up again only when the database's serial differs
// from the stored one. Without a database the serial counts as 0 and no lookup is made. The
// reference stays valid, but its contents change on the first call after a database change.
const TFrontPictures& Pics() {
  static TFrontPictures p;
  if (p.Db == (PicDB ? PicDB->Serial : 0)) return p;
  p = {};
  p.Db = PicDB ? PicDB->Serial : 0;
  // The array's default is 0, which Draw would take for a real picture, so the entries without a
  // lookup below must be set to -1.
  p.Quantity.fill(-1);
  if (!PicDB) return p;
  const auto find = [](std::string_view name) { return PicDB->IndexOfName(name); };
  p.Frame = find("Icon_ShoppingItem");
  p.Price = find("Icon_Shop_Price");
  p.Bonus = find("Icon_Shop_Bonus");
  p.Gold = find("Icon_Shop_Gold");
  p.OnSale = find("Icon_OnSale");
  p.OneDollar = find("Icon_OneDollar");
  p.WeekTop = find("Icon_WeekTop");
  p.BonusNum = find("Icon_BonusNum");
  p.GoldNum = find("Icon_GoldNum");
  p.ForgeBack = find("From_Shoppong_BS");
  for (int32_t q = 2; q <= 20; ++q)
    p.Quantity[size_t(q)] = find("Icon_Quantity" + std::to_string(q));
  p.Quantity[50] = find("Icon_Quantity50");
  return p;
}

// Draws nothing for a negative index or without a database, so callers can pass an index that was
// never looked up. Index 0 counts as a picture.
void Draw(int32_t index, int32_t x, int32_t y) {
  if (PicDB && index >= 0) PicDB->Draw(index, x, y, true, 0);
}

// Half-open: the right and bottom edges lie outside.
bool Inside(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// Without mouse data the point lies far outside the window, so no rectangle test hits. Half of
// INT32_MIN leaves room for the small offsets subtracted from it later, which would overflow at
// INT32_MIN itself.
TPoint MousePoint() {
  if (!MouseInfo) return {INT32_MIN / 2, INT32_MIN / 2};
  return {MouseInfo->x, MouseInfo->y};
}

// The full price before PricePercent. Sections other than 3 and 4, the saved list among them, use
// the point price.
int32_t SectionPrice(const TMallOffer& offer, int32_t section) {
  if (section == 3) return offer.BonusPrice;
  if (section == 4) return offer.GoldPrice;
  return offer.PointPrice;
}

// A price of 0 means the offer is not sold in that section's currency; it is passed over rather
// than shown as free.
bool Shown(const TMallOffer& offer, int32_t section) {
  return SectionPrice(offer, section) != 0 && offer.ItemId != 0 && offer.Valid != 0;
}

// A decimal number in a stack buffer.
struct TNumber {
  char Buf[24];
  int32_t Len;
  explicit TNumber(int64_t n) {
    const auto r = std::to_chars(Buf, Buf + sizeof Buf, n);
    Len = int32_t(r.ptr - Buf);
  }
  std::string_view View() const { return {Buf, size_t(Len)}; }
};

// Right-aligned in a field of 80 pixels.
void DrawBalance(int64_t value, int32_t fieldLeft, int32_t y) {
  // Eight pixels are reckoned per character. 1234 has four, so it starts at fieldLeft + 48 and
  // ends at fieldLeft + 80.
  const TNumber n(value);
  Tju_Chinese::DrawText(fieldLeft + 80 - 8 * n.Len, y, 0, kYellow, 0, 8 * n.Len, 12, n.View());
}

// The card anchor of page slot 1..8.
TPoint SlotAnchor(const TKz_ShoppingForm& w, int32_t slot) {
  if (slot <= 4) return {w.Left + 86, w.Top + 90 + 106 * (slot - 1)};
  return {w.Left + 335, w.Top + 90 + 106 * (slot - 5)};
}

// A page of up to eight shown offers, in slot order.
struct TPageOffers {
  std::array<TMallOffer, 9> Offers{};  // [1..Count]
  int32_t Count = 0;
  void Take(TKz_ShoppingForm& w, const TMallOffer& offer) {
    ++Count;
    Offers[size_t(Count)] = offer;
    w.BuyButtons[size_t(Count)]->SetVisible(true);
    w.GiftButtons[size_t(Count)]->SetVisible(true);
  }
};

// Bodies first, then every description line, so each tip box lies above all
// the page's cards.
void DrawPageOffers(const TKz_ShoppingForm& w, const TPageOffers& page, int32_t section) {
  for (int32_t n = 1; n <= page.Count; ++n) {
    const TPoint a = SlotAnchor(w, n);
    DrawItemCard(page.Offers[size_t(n)], a.X, a.Y, section);
  }
  for (int32_t n = 1; n <= page.Count; ++n) {
    const TPoint a = SlotAnchor(w, n);
    DrawItemCardLine(page.Offers[size_t(n)], a.X, a.Y, w.SlotNameRects[size_t(n)]);
  }
}

// A saved-list entry's text names slot 1..32; anything else names none.
int32_t SavedSlotOf(const std::string& text) {
  int32_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return n >= 1 && n <= TKz_ShoppingManager::kSavedSlots ? n : 0;
}

// A front row's page: Page 0 leaves the row empty; Cells on it, centred by
// Offset.
struct TFrontRowPage {
  int32_t Page = 0;
  int32_t Cells = 0;
  int32_t Offset = 0;
};

// The cells a front row shows on page p of a list of c entries: the row's own
// last page when it has fewer pages. q = 0 leaves the row empty.
TFrontRowPage FrontRowPage(int32_t c, int32_t p) {
  TFrontRowPage r;
  if (c <= 0 || p < 1) return r;
  // Entries from the start of page p onward, in 64 bits so that a large page number cannot
  // overflow. With 12 entries, page 3 leaves 2 and page 4 leaves -3.
  const int64_t left = int64_t(c) - (int64_t(p) - 1) * kFrontCells;
  int32_t n = int32_t(std::min<int64_t>(left, kFrontCells));
  int32_t q = p;
  // The two rows share one page number but differ in length, so the shorter one stays on its last
  // page. For 12 entries and page 4, q becomes 3 and n becomes 12 - 10 = 2.
  if (left < 1) {
    q = c / kFrontCells + (c % kFrontCells != 0 ? 1 : 0);
    n = c - (q - 1) * kFrontCells;
  }
  r.Page = q;
  r.Cells = n;
  // Centres the cells in a strip 487 pixels wide: five cells give an offset of 6, two give 148.
  r.Offset = (487 - kCellPitch * n) / 2;
  return r;
}

}  // namespace mall_paint
}  // namespace

void TKz_ShoppingForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // The quantity and gift windows stay in front of the mall while open.
  if (ShoppingCountForm && ShoppingCountForm->Visible) ShoppingCountForm->SetActive(true);
  if (ShoppingGiftForm && ShoppingGiftForm->Visible) ShoppingGiftForm->SetActive(true);
  TFq_Form::PaintTree(Device);
  // Sections 1 and 5 end here, since Paint draws their pictures itself. For the others the section
  // picture, page row and goods come after the base class has painted, so they lie on top of its
  // output.
  const uint8_t s = CurrentSection;
  if (s != 2 && s != 3 && s != 4 && s != 6) return;
  mall_paint::Draw(SectionPictures[s], Left + 12, Top + 32);
  if (ShoppingManager) {
    const mall_paint::TNumber page(ShoppingManager->CurrentPage);
    const mall_paint::TNumber pages(PageCount());
    // Two numbers of at most 24 characters and the three of the separator come to 51, which fits.
    char text[56];
    char* out = std::copy_n(page.Buf, page.Len, text);
    out = std::copy_n(" / ", 3, out);
    out = std::copy_n(pages.Buf, pages.Len, out);
    const int32_t len = int32_t(out - text);
    // The start moves left by the length of the current page number, so the separator always
    // begins at Left + 326 and does not jump between pages 9 and 10.
    Tju_Chinese::DrawText(Left + 326 - 8 * page.Len, Top + 511, 0, mall_paint::kWhite, 0, 8 * len,
                          12, std::string_view(text, size_t(len)));
  }
  if (s == 6) {
    DrawSavedPage();
  } else {
    DrawGoodsPage();
  }
  // HoverSlotAt is needed for more than the hint: it records the slot that ClickToTry uses on the
  // next release of the mouse. Skipping this call would leave clicks acting on an old slot.
  if (CurrentTab != 1) {
    const TPoint m = mall_paint::MousePoint();
    DrawTryHint(HoverSlotAt(m.X, m.Y));
  }
}

void TKz_ShoppingForm::Paint() {
  TFq_Form::Paint();
  if (!Visible) return;
  const mall_paint::TFrontPictures& pics = mall_paint::Pics();
  const uint8_t s = CurrentSection;
  if (s == 5) {
    mall_paint::Draw(pics.ForgeBack, Left + 79, Top + 78);
    mall_paint::Draw(SectionPictures[5], Left + 12, Top + 32);
  } else if (s == 1) {
    mall_paint::Draw(SectionPictures[1], Left + 12, Top + 32);
    PaintGameSection();
  }
  // The balances fall back to 0 while the manager or the player does not exist.
  if (s == 2 || s == 3 || s == 4 || s == 6) {
    mall_paint::DrawBalance(ShoppingManager ? ShoppingManager->PointBalance : 0, Left + 65,
                            Top + 522);
    mall_paint::Draw(pics.BonusNum, Left + 166, Top + 538);
    mall_paint::DrawBalance(LocalPlayer ? LocalPlayer->MallBonus : 0, Left + 190, Top + 542);
    mall_paint::Draw(pics.GoldNum, Left + 13, Top + 538);
    mall_paint::DrawBalance(LocalPlayer ? LocalPlayer->Money : 0, Left + 65, Top + 542);
  }
  if (s == 5) {
    // Brings the forge cells up to date on each frame the section is painted, before its cost and
    // level are read.
    SyncForgeCells();
    const mall_paint::TNumber cost(ForgeCost);
    // Len - 1 fixes the left edge of the last digit at Left + 499, so longer costs grow to the
    // left. The level line below does the same at Left + 472.
    Tju_Chinese::DrawText(Left + 499 - 8 * (cost.Len - 1), Top + 130, 0, mall_paint::kWhite, 0,
                          8 * cost.Len, 12, cost.View());
    const std::string level = ForgeLevelText();
    const int32_t len = int32_t(level.size());
    Tju_Chinese::DrawText(Left + 472 - 8 * (len - 1), Top + 151, 0, mall_paint::kWhite, 0, 8 * len,
                          12, level);
  }
  DrawPreviewPanel();
  DrawBanner();
}

void TKz_ShoppingForm::DrawGoodsPage() {
  const uint8_t s = CurrentSection;
  if (!ShoppingManager || s < 2 || s > 4) return;
  if (CurrentTab == 1) {
    // The lower row goes first because a tip box starts 74 pixels below its cell's anchor and the
    // rows are only 113 apart. In the other order the lower cards could cover an upper cell's tip.
    DrawFrontLowerRow();
    DrawFrontUpperRow();
    return;
  }
  const int32_t list = mall_rules::ListOfTab(CurrentTab);
  // Only lists 1 to 6 are laid out as card pages; the check also keeps the index into kCapacity in
  // range.
  if (list < 1 || list > 6) return;
  const TOfferSet& set = ShoppingManager->Offers(TMallCurrency(SectionPriceKind()));
  const int32_t p = ShoppingManager->CurrentPage;
  if (p < 1) return;
  // Promotions of the normal goods that price a whole tab at 80 %.
  const bool eighty =
      s == 2 && ((CurrentTab == 5 && ActivityOn(18)) || (CurrentTab == 7 && ActivityOn(19)));
  // Page 2 walks candidates 9 to 17. If 12 is passed over, 13 moves up into slot 4 and 17 fills
  // slot 8, although page 3 starts with 17 as well. With two passed over, slot 8 stays empty.
  mall_paint::TPageOffers page;
  // Nine candidates: one passed over lets the next page's first fill slot 8.
  for (int64_t k = 8 * int64_t(p) - 7; k <= 8 * int64_t(p) + 1 && page.Count < 8; ++k) {
    if (k > TOfferSet::kCapacity[size_t(list)]) break;
    const TMallOffer* offer = k >= 1 ? set.At(list, int32_t(k)) : nullptr;
    if (!offer) continue;
    // The promotion's percent goes on a copy; the manager's list keeps its own value.
    TMallOffer copy = *offer;
    if (eighty) copy.PricePercent = 80;
    if (mall_paint::Shown(copy, s)) page.Take(*this, copy);
  }
  mall_paint::DrawPageOffers(*this, page, s);
}

void TKz_ShoppingForm::DrawSavedPage() {
  if (!ShoppingManager || CurrentSection != 6) return;
  const TKz_ShoppingManager& m = *ShoppingManager;
  const int64_t saved = int64_t(m.SavedOrder.size());
  const int32_t p = m.CurrentPage;
  if (p < 1) return;
  // With 10 saved entries, page 1 starts at index 9, the last one, and page 2 takes k = 9 and 10,
  // which are indices 1 and 0. At k = 11 the list is used up and the loop ends.
  mall_paint::TPageOffers page;
  // Newest first: candidate k is the k-th entry from the end.
  for (int64_t k = 8 * int64_t(p) - 7; k <= 8 * int64_t(p) + 1 && page.Count < 8; ++k) {
    if (k > mall_paint::kSavedPages || saved < k) break;
    if (k < 1) continue;
    const int32_t slot = mall_paint::SavedSlotOf(m.SavedOrder[size_t(saved - k)]);
    // An entry that names no slot takes up no card; the next candidate moves up in its place.
    if (slot == 0) continue;
    const TMallOffer& offer = m.Saved[size_t(slot)];
    if (mall_paint::Shown(offer, 2)) page.Take(*this, offer);
  }
  mall_paint::DrawPageOffers(*this, page, 6);
}

namespace {
namespace mall_paint {

// One reduced card at anchor (ax, ay); number is the offer's in its list.
void DrawFrontCell(TKz_ShoppingForm& w, const TMallOffer& offer, int32_t number, int32_t ax,
                   int32_t ay, bool upper) {
  if (!ItemTable) return;
  const TFrontPictures& pics = Pics();
  const uint8_t s = w.CurrentSection;
  // Frame and picture.
  Draw(pics.Frame, ax + 6, ay + 4);
  DrawOfferPicture(offer, ax + 6, ay + 4);
  // The lower row's two marks at their fixed screen points.
  if (!upper && s == 2 && PicDB) {
    if (number == 5 && offer.PointPrice == 1)
      PicDB->DrawToBuffer(pics.OneDollar, kOneDollarX, kOneDollarY, FrameBuffer);
    if (number == 4 && offer.Category == 9)
      PicDB->DrawToBuffer(pics.WeekTop, kWeekTopX, kWeekTopY, FrameBuffer);
  }
  // Price and its currency.
  const int32_t full = SectionPrice(offer, s);
  // Rounded to a whole number: 99 at 80 % is 79.2 and shows 79, 33 at 50 % is 16.5 and shows 17.
  const TNumber price(RoundHalfUp(double(full) * double(offer.PricePercent) / 100.0));
  Tju_Chinese::DrawText(ax + 68, ay + 20, 0, kWhite, 0, 8 * price.Len, 12, price.View());
  int32_t currency = pics.Price;
  // The sale picture replaces the currency's. The fifth offer of the lower row in section 2 gets
  // it even at full price.
  if (offer.PricePercent < 100 || (s == 2 && !upper && number == 5))
    currency = pics.OnSale;
  else if (s == 3)
    currency = pics.Bonus;
  else if (s == 4)
    currency = pics.Gold;
  Draw(currency, ax + 66, ay + 5);
  // Name, uses and quantity marks.
  const std::string name = ItemTable->GetName(offer.ItemId);
  Tju_Chinese::DrawText12(ax + 6, ay + 66, 0, kWhite, 0, 0, 0, name);
  // For an item with box content, the use count and the record come from the content, while the
  // name and the stackable test stay with the item itself.
  const uint16_t content = ItemTable->GetBoxContent(offer.ItemId);
  const uint16_t described = content != 0 ? content : offer.ItemId;
  const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(described));
  const int32_t uses = ItemTable->TestWord423(described) ? r.U16(f::UseCount) : 0;
  const int32_t q = offer.PackCount;
  const bool stackable = ItemTable->IsStackable(offer.ItemId);
  const uint8_t c = offer.Category;
  // Draws the pack count's picture where one exists; a single item or a count such as 30 gets
  // none.
  const auto mark = [&] {
    if (stackable && ((q >= 2 && q <= 20) || q == 50))
      Draw(pics.Quantity[size_t(q)], ax + 34, ay + 45);
  };
  // Joins number and word without a space, as in "3use". A use count read from 16 bits has at most
  // five digits, so the buffer is ample.
  const auto usesText = [&](int32_t y, bool small) {
    char buf[24];
    const auto e = std::to_chars(buf, buf + 16, uses);
    const char* end = std::copy_n("use", 3, e.ptr);
    const std::string_view text(buf, size_t(end - buf));
    if (small)
      Tju_Chinese::DrawText12(ax + 68, ay + y, 0, kWhite, 0, 0, 0, text);
    else
      Tju_Chinese::DrawText(ax + 68, ay + y, 0, kWhite, 0, 144, 15, text);
  };
  if (!upper) {
    // In these categories an item with uses shows only the pack counts 5, 10 and 50. Category 7
    // with 3 uses and a stackable pack of 5 gives "3use" and the 5 mark, but a pack of 6 gives no
    // mark. Other categories show uses and the general mark together.
    const bool amount = c == 2 || c == 3 || c == 4 || c == 7 || c == 8;
    if (uses == 0 || !amount) mark();
    if (uses >= 1) {
      usesText(40, false);
      if (amount && stackable) {
        if (q == 5) Draw(pics.Quantity[5], ax + 43, ay + 45);
        if (q == 10 || q == 50) Draw(pics.Quantity[size_t(q)], ax + 34, ay + 45);
      }
    }
  } else if (c == 2 || c == 3 || c == 4) {
    if (uses == 0) {
      mark();
    } else {
      usesText(40, true);
      if (stackable && q == 5) Draw(pics.Quantity[5], ax + 43, ay + 45);
      if (stackable && q == 10) Draw(pics.Quantity[10], ax + 34, ay + 45);
    }
  } else if (uses >= 1) {
    usesText(38, true);
  }
  // The description in a tip box while the mouse rests on the picture.
  const TPoint m = MousePoint();
  if (!Inside(TRect{ax, ay, ax + 66, ay + 64}, m.X, m.Y)) return;
  // No tip while the item window opened from a front cell is visible.
  if (ShoppingIndexItemForm && ShoppingIndexItemForm->Visible) return;
  // The mouse rests on one cell for many frames: its text is kept.
  TKz_ShoppingForm::TFrontTip& tip = w.FrontTip;
  const bool special =
      !upper && (offer.ItemId == kSpecialDescribed1 || offer.ItemId == kSpecialDescribed2);
  // The text is rebuilt when the table, the item or the special flag changes. The flag belongs to
  // the key because the same item can stand in both rows with different texts.
  if (tip.Table != ItemTable || tip.Item != offer.ItemId || tip.Special != special) {
    tip = {ItemTable, offer.ItemId, special, {}};
    if (special) {
      // The description is taken straight from the record looked up above, so for a box it is the
      // content's. The trade restriction is still read from the item itself.
      tip.Text = r.Str(f::Description, f::DescriptionCapacity);
      if (ItemTable->GetRestrictFlags(offer.ItemId) & 2) tip.Text.insert(0, "(Can't be traded)");
    } else {
      tip.Text = ItemDescriptionText(offer);
    }
  }
  DrawTipBoxEx(ax + 5, ay + 74, tip.Text, 28, 16, kWhite, kBubbleFill, kTipFrame);
}

void DrawFrontRow(TKz_ShoppingForm& w, bool upper) {
  const uint8_t s = w.CurrentSection;
  if (w.CurrentTab != 1 || !ShoppingManager || s < 2 || s > 4) return;
  const TOfferSet& set = ShoppingManager->Offers(TMallCurrency(w.SectionPriceKind()));
  const int32_t list = upper ? TOfferSet::kFeatured : 7;
  // Each row works out its own page from the shared page number, so the two can be on different
  // pages at once.
  const TFrontRowPage row = FrontRowPage(set.Count[size_t(list)], ShoppingManager->CurrentPage);
  if (row.Page < 1) return;
  const int32_t y0 = w.Top + (upper ? 304 : 417);
  int32_t cell = 0;
  // Page 2 starts at 6 and may go on to 11: the sixth candidate fills the last cell when one
  // before it is passed over.
  const int32_t first = (row.Page - 1) * kFrontCells + 1;
  for (int32_t k = first; k <= first + kFrontCells && cell < kFrontCells; ++k) {
    if (k > kFrontCapacity) break;
    const TMallOffer* offer = set.At(list, k);
    if (!offer || !Shown(*offer, s)) continue;
    const int32_t x0 = w.Left + 90 + row.Offset + kCellPitch * cell;
    DrawFrontCell(w, *offer, k, x0 - 2, y0 + 2, upper);
    ++cell;
  }
}

}  // namespace mall_paint
}  // namespace

void TKz_ShoppingForm::DrawFrontUpperRow() {
  mall_paint::DrawFrontRow(*this, true);
}

void TKz_ShoppingForm::DrawFrontLowerRow() {
  mall_paint::DrawFrontRow(*this, false);
}

void TKz_ShoppingForm::DrawBanner() {
  if (BannerCount == 0 || CurrentSection == 1 || CurrentSection == 5 || CurrentTab != 1) return;
  // Keeps the index inside BannerPictures, whose last element is kMaxBanners.
  const uint8_t count = std::min<uint8_t>(BannerCount, kMaxBanners);
  // The interval is tested only while the banner is on view. However long it was hidden, the next
  // paint moves on by one picture at most, and after the last one it returns to 1.
  if (IntervalPassed(mall_paint::kBannerMs, BannerTime)) ++BannerIndex;
  if (BannerIndex > count || BannerIndex < 1) BannerIndex = 1;
  mall_paint::Draw(BannerPictures[BannerIndex], Left + 89, Top + 86);
}

bool TKz_ShoppingForm::IntervalPassed(uint32_t ms, double& storedTick) {
  // Exactly ms elapsed is not enough yet. On success the time restarts from now rather than from
  // the due moment, so a late frame also pushes back the next change.
  if (TicksSince(storedTick) <= ms) return false;
  storedTick = GetTickCount();
  return true;
}

uint8_t TKz_ShoppingForm::HoverSlotAt(int32_t x, int32_t y) {
  for (uint8_t i = 1; i <= 8; ++i)
    if (mall_paint::Inside(SlotRects[i], x, y)) {
      HoveredSlot = i;
      return i;
    }
  // Only leaving all the slots clears TriedSlot and lets the hint return. Going straight from
  // tried slot 3 to slot 4 shows the hint there, but back on 3 it stays hidden.
  HoveredSlot = 0;
  TriedSlot = 0;
  return 0;
}

// Draws the bubble at the mouse on tab 2 of sections 2 to 4, for an item with a worn position from
// 1 to 6 whose slot has not just been tried. True means the hint applies, even when there is no
// frame buffer to draw it in.
bool TKz_ShoppingForm::DrawTryHint(uint8_t slot) {
  if (CurrentTab != 2 || slot < 1 || slot > 8 || slot == TriedSlot) return false;
  if (CurrentSection < 2 || CurrentSection > 4 || !ShoppingManager || !ItemTable) return false;
  const TOfferSet& set = ShoppingManager->Offers(TMallCurrency(SectionPriceKind()));
  const int64_t k = (int64_t(ShoppingManager->CurrentPage) - 1) * 8 + slot;
  const TMallOffer* offer =
      k >= 1 && k <= TOfferSet::kCapacity[1] ? set.At(1, int32_t(k)) : nullptr;
  if (!offer || offer->ItemId == 0) return false;
  const uint16_t index = ItemTable->IndexOf(offer->ItemId);
  if (index == 0) return false;
  const uint8_t pos = ItemTable->GetEquipPos(offer->ItemId);
  if (pos < 1 || pos > 6) return false;
  const uint8_t restriction = ItemTable->Record(index).U8(mall_paint::f::EquipRestriction);
  if (restriction == 8 || restriction == 9 || restriction == 11) return false;
  const TPoint m = mall_paint::MousePoint();
  if (!mall_paint::Inside(SlotRects[slot], m.X, m.Y)) return false;
  if (!FrameBuffer || ScreenWidth == 0) return true;
  // Limits the height to the rows the buffer can hold at two bytes a pixel. The zero width was
  // ruled out just before because it is the divisor here.
  const int32_t rows =
      int32_t(std::min<int64_t>(ScreenHeight, kFrameBufferBytes / 2 / ScreenWidth));
  const int32_t l = m.X - 3;
  const int32_t t = m.Y - 23;
  // Twelve characters give 96 + 14 = 110 pixels. The box starts at m.X - 3 and the text at m.X +
  // 4, leaving 7 pixels on either side.
  const int32_t w = 8 * int32_t(mall_paint::kClickToTry.size()) + 14;
  constexpr int32_t h = 20;
  FillRectARGB16(ScreenWidth, rows, FrameBuffer, ScreenWidth * 2, l, t, w, h,
                 ColorToARGB(TipAlpha, mall_paint::kBubbleFill));
  TRect frame = Rect(l, t, l + w - 1, t + h - 1);
  FrameRect16(ScreenWidth, rows, FrameBuffer, frame, mall_paint::kBubbleFrame, 1);
  Tju_Chinese::DrawText(m.X + 4, m.Y - 20, 2, mall_paint::kWhite, 0, 400, 16,
                        mall_paint::kClickToTry);
  return true;
}

void TKz_ShoppingForm::MainMouseUp() {
  // Hidden before the click is handled, so a release elsewhere closes the item window and one on a
  // front cell can open it again with the new item.
  if (ShoppingIndexItemForm && ShoppingIndexItemForm->Visible) ShoppingIndexItemForm->Hide();
  if (CurrentSection == 1) {
    GameTileClick();
    return;
  }
  ClickToTry();
}

// True only when a slot was passed to TryOn; the front page returns false even if it opened the
// item window. The slot is the one HoverSlotAt stored, not a fresh reading of the mouse.
bool TKz_ShoppingForm::ClickToTry() {
  if (CurrentTab == 1) {
    const TPoint m = mall_paint::MousePoint();
    FrontPageClick(m.X, m.Y);
    return false;
  }
  const uint8_t s = HoveredSlot;
  if (s == 0 || s > 8) return false;
  // Suppresses the hint on this slot from now on, until HoverSlotAt resets it.
  TriedSlot = s;
  TryOn(s, 0);
  return true;
}

void TKz_ShoppingForm::FrontPageClick(int32_t x, int32_t y) {
  const uint8_t s = CurrentSection;
  if (!ShoppingManager || s < 2 || s > 4) return;
  const TOfferSet& set = ShoppingManager->Offers(TMallCurrency(SectionPriceKind()));
  for (const bool upper : {true, false}) {
    const int32_t list = upper ? TOfferSet::kFeatured : 7;
    const mall_paint::TFrontRowPage row =
        mall_paint::FrontRowPage(set.Count[size_t(list)], ShoppingManager->CurrentPage);
    if (row.Page < 1) continue;
    // This and the left edge below repeat DrawFrontRow's geometry: row origin plus 2, plus the
    // frame's own 4, makes 6 down; minus 2 plus 6 makes 4 across. Move the cards and these numbers
    // must follow, or clicks miss the frames.
    const int32_t top = Top + (upper ? 304 : 417) + 6;
    for (int32_t i = 1; i <= mall_paint::kFrontCells; ++i) {
      const int32_t j = (row.Page - 1) * mall_paint::kFrontCells + i;
      if (j > mall_paint::kFrontCapacity) break;
      const int32_t left = Left + 90 + row.Offset + mall_paint::kCellPitch * (i - 1) + 4;
      if (!mall_paint::Inside(
              TRect{left, top, left + mall_paint::kCellSize, top + mall_paint::kCellSize}, x, y))
        continue;
      const TMallOffer* offer = set.At(list, j);
      // Once the point lies in a cell the search is over, whether or not there is an offer to
      // open.
      if (!offer || offer->ItemId == 0 || !ShoppingIndexItemForm) return;
      ShoppingIndexItemForm->SetItem(*offer);
      ShoppingIndexItemForm->SetPosition(Left + 192, Top + 305);
      ShoppingIndexItemForm->Show();
      return;
    }
  }
}
