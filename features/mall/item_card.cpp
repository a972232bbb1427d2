// The mall's item card: the description text built from the item table, the
// card body with its prices and marks, the description line with its tip box
// and the offer badge. Drawn every frame, so the pictures are looked up once
// and the description texts are kept per item.
#include "features/mall/item_card.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_map>

#include "data/attribute_labels.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/activity_manager.h"
#include "features/mall/shopping_manager.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/tip_box.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/helpers.h"
#include "text/offer_flags.h"

namespace {
namespace item_card {

namespace f = tables::item_field;

// Red sits in the low byte, as kRed shows, so the values read 0xBBGGRR and a web-style RRGGBB
// value has to be turned round first.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kTipFill = 0xF98B3D;
constexpr uint32_t kTipFrame = 0xFF0000;
// A text of up to 28 bytes is drawn whole. A longer one keeps 26 bytes plus two dots, so a cut
// line takes the same 28 bytes as the longest whole one.
constexpr size_t kLineWhole = 28;
constexpr size_t kLineCut = 26;

// Picture indices by name, with -1 for a picture that was not found. They hold for one database,
// and Db tells Pics when to look them up again. The arrays are indexed by the number in the
// picture's name, so Abate[8] is Icon_Abate_8.
struct TCardPictures {
  uint64_t Db = 0;  // the serial of the store the indices came from
  int32_t Frame = -1, Price = -1, Bonus = -1, Gold = -1, OnSale = -1, NotThis = -1;
  int32_t OnSaleMark = -1, SoldOut = -1, SendOne = -1, Buy2SendOne = -1, WeekTop1 = -1;
  int32_t TimeLimit = -1;
  std::array<int32_t, 10> Abate{};     // [1..9]
  std::array<int32_t, 8> Badge{};      // [1..7]
  std::array<int32_t, 51> Quantity{};  // [2..20], [50]
};

TCardPictures& Pictures() {
  static TCardPictures pictures;
  return pictures;
}

// Description texts by the offer's item id, good for the one item table in Table. The id is enough
// of a key because ItemDescriptionText reads nothing else from the offer.
struct TTextCache {
  const TFItem* Table = nullptr;
  std::unordered_map<uint16_t, std::string> Texts;
};
TTextCache& TextCache() {
  static TTextCache cache;
  return cache;
}

// The serials are compared on every call, so a new picture database is noticed at the next draw.
// No database counts as serial 0.
const TCardPictures& Pics() {
  if (Pictures().Db != (PicDB ? PicDB->Serial : 0)) LoadItemCardPictures();
  return Pictures();
}

// Index 0 is drawn like any other, so a picture that was not found has to be negative.
void Draw(int32_t index, int32_t x, int32_t y) {
  if (PicDB && index >= 0) PicDB->Draw(index, x, y, true, 0);
}

// Appends the decimal number to out without a temporary string.
void AppendNumber(std::string& out, int64_t n) {
  // 24 bytes hold the longest int64_t, 20 characters with its sign, so the result needs no error
  // check.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, r.ptr);
}

// How the card and the cart row differ in the stat text.
struct TStatRules {
  int32_t FillTo;          // the blanks reach the next multiple of this
  int32_t CritBlanks;      // at most this many blanks before the critical strike
  int32_t AntiSealBlanks;  // .. before the anti-seal part
  int32_t RestrictBlanks;  // .. before the two restriction texts
};
constexpr TStatRules kCardRules{18, 5, 18, 18};
constexpr TStatRules kCartRules{22, 7, 22, 18};

// Starts a new part: a comma after earlier text, then blanks up to the next multiple of FillTo, at
// most maxBlanks of them. With kCardRules a text of 10 bytes is 12 after the comma: the anti-seal
// part gets 6 blanks and starts at byte 18, while the critical strike is held to 5 and starts at
// 17. An empty text gets neither comma nor blanks.
void Separate(std::string& text, const TStatRules& rules, int32_t maxBlanks) {
  if (!text.empty()) text += ", ";
  const int32_t rest = int32_t(text.size() % size_t(rules.FillTo));
  if (rest != 0) text.append(size_t(std::min(maxBlanks, rules.FillTo - rest)), ' ');
}

// When both slots hold 0 or 250, the two description builders do not call StatText at all. Its
// anti-seal part therefore shows only on an item whose other slot has a real bonus.
bool NoBonus(uint16_t attr) {
  return attr == 0 || attr == 250;
}

// The names and values of both slots and the special powers of record r
// (steps 3 to 8); names and values only when withValues.
std::string StatText(const tables::RecordView& r, bool withValues, const TStatRules& rules) {
  std::string text;
  const uint16_t recordId = r.U16(f::Id);
  const uint8_t subKind = r.U8(f::SubKind);
  const uint16_t attrs[2] = {r.U16(f::BonusAttr1), r.U16(f::BonusAttr2)};
  const int32_t values[2] = {r.I32(f::BonusValue1), r.I32(f::BonusValue2)};
  // Record 33053 gets no names or values; its own sentence is added further down.
  if (withValues && recordId != 33053) {
    for (int slot = 0; slot < 2; ++slot) {
      const uint16_t a = attrs[slot];
      // Attribute 250 is left to the anti-seal part below, and 73 is shown nowhere in this text.
      if (a == 73 || a == 250) continue;
      const std::string_view name = AttributeLabel(a, AttrLabels::Card);
      if (!text.empty() && !name.empty()) text += ", ";
      text += name;
      // Values are stored with 100 as their zero point: 105 gives "+5", 95 gives "-5" with the
      // sign from the number itself, and 100 leaves the name alone. The subtraction is done in 64
      // bits, so it cannot overflow.
      const int64_t v = int64_t(values[slot]) - 100;
      if (v == 0) continue;
      if (v > 0) text += '+';
      AppendNumber(text, v);
      if ((subKind == 113 && a == 36) || (subKind == 119 && a == 100)) text += '%';
    }
  }
  const uint8_t strength = r.U8(f::Rank);
  // Rank 3 gives 2 * 3 + 10, so "with16%Crit Strike"; rank 0 adds nothing.
  if (subKind == 137 && strength != 0) {
    Separate(text, rules, rules.CritBlanks);
    text += "with";
    AppendNumber(text, 2 * int32_t(strength) + 10);
    text += "%Crit Strike";
  }
  if (subKind == 145) {
    Separate(text, rules, rules.AntiSealBlanks);
    // The slot only decides whether the text appears; the percentage comes from the record's
    // AntiSeal field. The break keeps two matching slots from writing it twice.
    for (int slot = 0; slot < 2; ++slot)
      if (attrs[slot] == 250 && values[slot] > 100) {
        text += "with";
        AppendNumber(text, r.U8(f::AntiSeal));
        text += "%Anti-seal";
        break;
      }
  }
  if (recordId == 33052 || recordId == 33055) {
    Separate(text, rules, rules.RestrictBlanks);
    text += "Can't be used by player";
  }
  if (recordId == 33053) {
    Separate(text, rules, rules.RestrictBlanks);
    text += "Use it on enemy to reduce HP by half. Can't use in PVP";
  }
  return text;
}

// The described item: a box's content, else the offer's own item.
uint16_t DescribedItem(uint16_t itemId) {
  const uint16_t content = ItemTable->GetBoxContent(itemId);
  return content != 0 ? content : itemId;
}

tables::RecordView RecordOf(uint16_t id) {
  return ItemTable->Record(ItemTable->IndexOf(id));
}

const std::string& CachedDescription(const TMallOffer& offer) {
  TTextCache& cache = TextCache();
  // Texts made while there is no table are empty strings, and they too are dropped once the
  // pointer changes. A table reloaded at the same address is not noticed here and needs
  // ResetItemCardCache.
  if (cache.Table != ItemTable) {
    cache.Texts.clear();
    cache.Table = ItemTable;
  }
  auto it = cache.Texts.find(offer.ItemId);
  if (it == cache.Texts.end())
    it = cache.Texts.emplace(offer.ItemId, ItemDescriptionText(offer)).first;
  // The reference survives later insertions, since unordered_map does not move its elements, but
  // not a clear of the cache.
  return it->second;
}

bool PromotionHolds(const TMallOffer& offer) {
  return (ActivityOn(11) && ShoppingManager && ShoppingManager->IsTrainingOffer(offer)) ||
         (SpecActionSet && SpecActionSet->MallBagsBuyTwoGetOne() && IsLuckyBagItem(offer.ItemId)) ||
         (SpecActionSet && SpecActionSet->MallBagsBuyOneGetOne() && IsLuckyBagItem(offer.ItemId));
}

// Sections 3 and 4 have prices of their own; any other section, 2 and 6 included, takes the point
// price.
int32_t SectionPrice(const TMallOffer& offer, int32_t section) {
  if (section == 3) return offer.BonusPrice;
  if (section == 4) return offer.GoldPrice;
  return offer.PointPrice;
}

// Each character counts as 8 pixels, so the text ends at right: 250 starts 24 pixels to its left.
void DrawNumberRight(int32_t value, int32_t right, int32_t y) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  const int32_t len = int32_t(r.ptr - buf);
  Tju_Chinese::DrawText(right - 8 * len, y, 0, kWhite, 0, 8 * len, 12,
                        std::string_view(buf, size_t(len)));
}

void DrawBracketed(int32_t x, int32_t y, int32_t n, std::string_view unit) {
  // The unit may have at most 11 bytes: of the 24, the number can take 11 and the brackets take 2.
  char buf[24];
  buf[0] = '(';
  auto r = std::to_chars(buf + 1, buf + 12, n);
  for (char c : unit)
    *r.ptr++ = c;
  *r.ptr++ = ')';
  Tju_Chinese::DrawText(x, y, 0, kWhite, 0, 144, 15, std::string_view(buf, size_t(r.ptr - buf)));
}

// A pack of 1 or of 30 gives -1, which Draw skips. The range check also keeps q inside the array.
int32_t QuantityMark(int32_t q) {
  if ((q >= 2 && q <= 20) || q == 50) return Pics().Quantity[size_t(q)];
  return -1;
}

void DrawNameLines(const TMallOffer& offer, int32_t ax, int32_t ay, int32_t section) {
  // The use count and the required level come from the described item, the name and the stacking
  // from the offer's own. A box thus keeps its own name beside its content's figures.
  const uint16_t d = DescribedItem(offer.ItemId);
  const tables::RecordView r = RecordOf(d);
  const int32_t uses = ItemTable->TestWord423(d) ? r.U16(f::UseCount) : 0;
  const int32_t q = offer.PackCount;
  const bool stackable = ItemTable->IsStackable(offer.ItemId);
  const std::string name = ItemTable->GetName(offer.ItemId);
  const uint8_t c = offer.Category;
  const bool saved = section == 6;
  // Section 6 adds category 7 to the amount layout. That layout returns early, so only the other
  // categories reach the level warning below.
  const bool amount = saved ? (c == 2 || c == 3 || c == 4 || c == 6 || c == 7)
                            : (c == 2 || c == 3 || c == 4 || c == 6);
  if (amount) {
    Tju_Chinese::DrawText(ax + 71, ay + 4, 0, kGreen, 0, 144, 15, name);
    if (uses == 0) {
      if (stackable) {
        Draw(QuantityMark(q), ax + 34, ay + 45);
        DrawBracketed(ax + 71, ay + 20, q, "pcs");
      }
    } else {
      // Uses and pieces stand side by side here, which is why the pieces move from 71 to 109.
      DrawBracketed(ax + 71, ay + 20, uses, "use");
      if (stackable) {
        if (q == 5) Draw(Pics().Quantity[5], ax + 43, ay + 45);
        if (q == 10) Draw(Pics().Quantity[10], ax + 34, ay + 45);
        DrawBracketed(ax + 109, ay + 20, q, "pcs");
      }
    }
    return;
  }
  if (stackable && !saved) {
    Draw(QuantityMark(q), ax + 34, ay + 45);
    DrawBracketed(ax + 71, ay + 20, q, "pcs");
  }
  Tju_Chinese::DrawText(ax + 71, ay + 4, 0, kGreen, 0, 144, 15, name);
  if (uses >= 1) DrawBracketed(ax + 71, ay + 20, uses, "use");
  const int32_t required = r.U8(f::RequiredLevel);
  // Without a player the level counts as 0, so any requirement above 0 is shown.
  const int32_t level = LocalPlayer ? LocalPlayer->GetAttribute(35) : 0;
  if (level < required) {
    char buf[24] = "Req. LV:";
    // The digits start at byte 8, over the terminator of "Req. LV:", so the view below is given
    // its length.
    const auto e = std::to_chars(buf + 8, buf + sizeof buf, required);
    Tju_Chinese::DrawText12(ax + 6, ay + 65, 0, kRed, 0, 0, 0,
                            std::string_view(buf, size_t(e.ptr - buf)));
  }
}

}  // namespace item_card
}  // namespace

void LoadItemCardPictures() {
  using namespace item_card;
  TCardPictures& p = Pictures();
  p = {};
  // Without the serial Pics would find a mismatch and look up all the names again on every call.
  p.Db = PicDB ? PicDB->Serial : 0;
  // The reset above leaves zeros in the arrays, and Draw would take 0 for a picture. They are
  // filled before the return for a missing database.
  p.Abate.fill(-1);
  p.Badge.fill(-1);
  p.Quantity.fill(-1);
  if (!PicDB) return;
  const auto find = [](std::string_view name) { return PicDB->IndexOfName(name); };
  p.Frame = find("Icon_ShoppingItem");
  p.Price = find("Icon_Shop_Price");
  p.Bonus = find("Icon_Shop_Bonus");
  p.Gold = find("Icon_Shop_Gold");
  p.OnSale = find("Icon_OnSale");
  p.NotThis = find("Icon_NotThis");
  p.OnSaleMark = find("Icon_OnSaleMark");
  p.SoldOut = find("Icon_SoldOut");
  p.SendOne = find("Icon_SendOne");
  p.Buy2SendOne = find("Icon_Buy2SendOne");
  p.WeekTop1 = find("Icon_WeekTop1");
  p.TimeLimit = find("Icon_TimeLimit");
  static constexpr const char* kBadges[8] = {
      "",           "Icon_New",         "Icon_Hot",         "Icon_TimeLimit",
      "Icon_Limit", "Icon_ReducePrice", "Icon_OnSaleMark2", "Icon_OverCharge"};
  // Starts at 1 because BadgeKind 0 means no badge; the empty first name only keeps the numbers
  // aligned.
  for (int32_t k = 1; k <= 7; ++k)
    p.Badge[size_t(k)] = find(kBadges[k]);
  for (int32_t k = 1; k <= 9; ++k)
    p.Abate[size_t(k)] = find("Icon_Abate_" + std::to_string(k));
  for (int32_t q = 1; q <= 20; ++q)
    p.Quantity[size_t(q)] = find("Icon_Quantity" + std::to_string(q));
  p.Quantity[50] = find("Icon_Quantity50");
}

void ResetItemCardCache() {
  item_card::Pictures() = {};
  item_card::TextCache() = {};
}

std::string ItemDescriptionText(const TMallOffer& offer) {
  using namespace item_card;
  if (!ItemTable) return {};
  const uint16_t d = DescribedItem(offer.ItemId);
  const tables::RecordView r = RecordOf(d);
  std::string text;
  // Items 34203 and 34270 never get stat text, whatever their attributes: the first has a fixed
  // sentence, the second its stored description.
  if ((NoBonus(r.U16(f::BonusAttr1)) && NoBonus(r.U16(f::BonusAttr2))) || d == 34203 ||
      d == 34270) {
    text = d == 34203 ? std::string("Makes partner's life +1")
                      : r.Str(f::Description, f::DescriptionCapacity);
  } else {
    const bool bonus25 = ItemTable->GetBonus25Kind(offer.ItemId) != 0;
    text = bonus25 ? r.Str(f::Description, f::DescriptionCapacity) : StatText(r, true, kCardRules);
  }
  // The trade flag is asked of the offer's own item, not of a box's content. The prefix is 17
  // bytes long, so a cut card line has 9 of its 26 bytes left for the description.
  if (ItemTable->GetRestrictFlags(offer.ItemId) & 2) text.insert(0, "(Can't be traded)");
  return text;
}

std::string CartDescriptionText(const TMallOffer& offer) {
  using namespace item_card;
  if (!ItemTable) return {};
  const uint16_t d = DescribedItem(offer.ItemId);
  const tables::RecordView r = RecordOf(d);
  // The cart asks for the bonus-25 kind of the described item, the card for that of the offer's
  // own. Here a kind other than 0 still goes through StatText, only without names and values.
  std::string text = NoBonus(r.U16(f::BonusAttr1)) && NoBonus(r.U16(f::BonusAttr2))
                         ? r.Str(f::Description, f::DescriptionCapacity)
                         : StatText(r, ItemTable->GetBonus25Kind(d) == 0, kCartRules);
  // 66 bytes are three columns of 22. The cut counts bytes, so it can split a double-byte
  // character.
  if (text.size() > 66) text.resize(66);
  return text;
}

bool IsWeekTopOffer(const TMallOffer& offer) {
  if (!ShoppingManager) return false;
  const TMallOffer* top = ShoppingManager->PointOffers.At(7, 4);
  // An empty catalogue slot has category 0 and so never matches.
  return top && top->Category == 9 && top->ItemId == offer.ItemId &&
         top->PackCount == offer.PackCount;
}

void DrawOfferPicture(const TMallOffer& offer, int32_t x, int32_t y, int32_t size) {
  if (!PicDB) return;
  const TRect dst{x, y, x + size, y + size};
  // Both 0 and -1 stand for no large picture and lead to the icon, which is the SourceRect part of
  // its picture. With a negative icon index as well, nothing is drawn.
  if (offer.LargePicture > 0) {
    const TRect whole{0, 0, PicDB->PicWidth(offer.LargePicture),
                      PicDB->PicHeight(offer.LargePicture)};
    PicDB->StretchDraw(offer.LargePicture, dst, whole, true, 0);
  } else if (offer.IconPicture >= 0) {
    const TRect src{offer.SourceRect[0], offer.SourceRect[1], offer.SourceRect[2],
                    offer.SourceRect[3]};
    PicDB->StretchDraw(offer.IconPicture, dst, src, true, 0);
  }
}

void DrawItemCard(const TMallOffer& offer, int32_t x, int32_t y, int32_t section) {
  using namespace item_card;
  if (!ItemTable) return;
  const TCardPictures& pics = Pics();
  // Frame and picture.
  Draw(pics.Frame, x + 6, y + 4);
  // Same corner as the frame, so it has to come after it to lie on top.
  DrawOfferPicture(offer, x + 6, y + 4);
  // Promotion mark, else the badge.
  const bool raised = IsWeekTopOffer(offer) || offer.BuyTwoGetOne != 0;
  const int32_t markY = raised ? 8 : 18;
  bool promoted = false;
  if (section == 2) {
    const auto mark = [&](bool holds) {
      if (!holds) return;
      Draw(pics.SendOne, x + 133, y + 18);
      promoted = true;
    };
    mark(ActivityOn(11) && ShoppingManager && ShoppingManager->IsTrainingOffer(offer));
    mark(SpecActionSet && SpecActionSet->MallBagsBuyTwoGetOne() && IsLuckyBagItem(offer.ItemId));
    mark(SpecActionSet && SpecActionSet->MallBagsBuyOneGetOne() && IsLuckyBagItem(offer.ItemId));
  } else if (section == 6 && ActivityOn(13) && IsLuckyBagItem(offer.ItemId)) {
    Draw(pics.SendOne, x + 133, y + 18);
    promoted = true;
  }
  // The promotion mark and the badge share one place, so a promoted offer shows no badge.
  if (!promoted && offer.BadgeKind >= 1 && offer.BadgeKind <= 7) {
    const uint8_t kind = offer.BadgeKind;
    // These two items show the new badge and the time limit together, 10 pixels above and below
    // the usual place: at 8 and 28 when markY is 18.
    if (kind == 1 && (offer.ItemId == 34602 || offer.ItemId == 34622)) {
      Draw(pics.Badge[1], x + 133, y + markY - 10);
      Draw(pics.TimeLimit, x + 143, y + markY + 10);
    } else if (kind != 5 || section != 4) {
      Draw(pics.Badge[kind], x + 133, y + markY);
    }
    if (kind == 4 && section == 2 && offer.StockLeft == 0) Draw(pics.SoldOut, x, y);
  }
  // Price block.
  const int32_t p = SectionPrice(offer, section);
  int32_t currency = pics.Price;
  if (section == 3)
    currency = pics.Bonus;
  else if (section == 4)
    currency = pics.Gold;
  else if (p == 1 && offer.ItemId != 34369 && offer.ItemId != 34560)
    currency = pics.OnSale;
  Draw(currency, x + 71, y + 35);
  DrawNumberRight(p, x + 128, y + 35);
  // Discount block.
  if (offer.PricePercent < 100) {
    // Drawn after the full price, so it lies over the number. The reduced price follows 14 pixels
    // lower: 80 percent of 45 shows 36.
    Draw(pics.NotThis, x + 96, y + 37);
    Draw(pics.OnSale, x + 71, y + 49);
    DrawNumberRight(RoundHalfUp(double(offer.PricePercent) * double(p) / 100.0), x + 128, y + 49);
    if (offer.BadgeKind == 0) {
      const uint8_t pp = offer.PricePercent;
      // 80 picks Abate[8], while 85 or 5 falls back to the general mark. The range test keeps the
      // index within 1..9. A badge of any kind would take the same place, hence the test for 0
      // above.
      const int32_t mark =
          pp >= 10 && pp <= 90 && pp % 10 == 0 ? pics.Abate[pp / 10] : pics.OnSaleMark;
      Draw(mark, x + 133, y + markY);
    }
  }
  // Only the left and top of the rectangle are read, so an empty one serves as the anchor.
  DrawOfferBadge(offer, TRect{x, y, x, y}, section);
  DrawNameLines(offer, x, y, section);
}

void DrawItemCardLine(const TMallOffer& offer, int32_t x, int32_t y, const TRect& lineRect) {
  DrawItemCardLine(item_card::CachedDescription(offer), x, y, lineRect);
}

void DrawItemCardLine(const std::string& text, int32_t x, int32_t y, const TRect& lineRect) {
  using namespace item_card;
  // A line shown whole returns here and never opens a tip box.
  if (text.size() <= kLineWhole) {
    Tju_Chinese::DrawText(x + 5, y + 74, 0, kWhite, 0, 225, 17, text);
    return;
  }
  // A byte cut: it may leave half of a double-byte character, drawn as is.
  char shown[kLineCut + 2];
  std::copy_n(text.data(), kLineCut, shown);
  shown[kLineCut] = shown[kLineCut + 1] = '.';
  Tju_Chinese::DrawText(x + 5, y + 74, 0, kWhite, 0, 225, 17,
                        std::string_view(shown, sizeof shown));
  if (!MouseInfo) return;
  const TPoint m{MouseInfo->x, MouseInfo->y};
  // The left and top edges belong to the line, the right and bottom edges do not. The tip gets the
  // whole text, not the cut one.
  if (m.X >= lineRect.Left && m.X < lineRect.Right && m.Y >= lineRect.Top && m.Y < lineRect.Bottom)
    DrawTipBoxEx(x + 5, y + 74, text, 28, 16, kWhite, kTipFill, kTipFrame);
}

bool DrawOfferBadge(const TMallOffer& offer, const TRect& rect, int32_t section) {
  using namespace item_card;
  const TCardPictures& pics = Pics();
  const int32_t x = rect.Left;
  const int32_t y = rect.Top;
  const bool promoted = section == 2 && PromotionHolds(offer);
  switch (offer.ItemId) {
    case 34461:
    case 34546:
    case 34564:
    case 34565:
    case 34591:
    case 34594:
      // These six return before the week-top and buy-two tests, so no second picture lands on the
      // same place.
      Draw(pics.TimeLimit, x + 141, y + 34);
      return true;
    default:
      break;
  }
  if (IsWeekTopOffer(offer)) {
    Draw(pics.WeekTop1, x + 141, y + 34);
  } else if (!promoted && offer.BuyTwoGetOne != 0) {
    // With neither a percentage nor a badge kind set, the picture moves to the badge's usual place
    // at (133, 18).
    if (offer.PricePercent != 0 || offer.BadgeKind != 0)
      Draw(pics.Buy2SendOne, x + 141, y + 34);
    else
      Draw(pics.Buy2SendOne, x + 133, y + 18);
  }
  // False says only that the item is not one of the six; a picture may still have been drawn
  // above.
  return false;
}
