/*
 * Turns the server's offer list into the mall's Points, Gold and Bonus sets and answers price and
 * availability questions from them. ParseCatalogue rebuilds the sets from scratch, record by
 * record, and a refused payload leaves them empty with CatalogueValid at 0. One offer can be
 * copied into several lists and sets, so a change to one copy does not reach the others.
 * RevCatalogue empties the cart before parsing, while RevCatalogueUpdate keeps it and calls
 * RecheckCart afterwards. Lists are counted from 1.
 */
#include <algorithm>
#include <string>

#include "data/item_table.h"
#include "features/mall/activity_manager.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "features/mall/shopping_side_forms.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "text/helpers.h"

TKz_ShoppingManager* ShoppingManager = nullptr;

namespace {

// The bytes BuildOffer reads for one record add up to this: 2 + 1 + 2 + 1 + 1 + 1 + 2 + 2 + 2 + 2
// + 1 = 17. A change to the fields has to change both.
constexpr int32_t kRecordSize = 17;
constexpr int32_t kTopOfferSlot = 4;      // the week's top offer in Points list 7
constexpr int32_t kSpecialOfferSlot = 5;  // the special offer in Points list 7
constexpr uint8_t kDiscountPercent = 80;
constexpr int32_t kTrainingFlag = 18;
constexpr int32_t kBagsFlag = 19;

// A full list of a Gold or Bonus set: the whole catalogue is refused.
struct CatalogueOverflow {};

uint16_t PriceIn(TMallCurrency currency, const TMallOffer& offer) {
  switch (currency) {
    case TMallCurrency::Points:
      return offer.PointPrice;
    case TMallCurrency::Gold:
      return offer.GoldPrice;
    case TMallCurrency::Bonus:
      return offer.BonusPrice;
  }
  return 0;
}

// The order the lists are filled in: Points, Bonus, Gold.
constexpr TMallCurrency kFillOrder[] = {TMallCurrency::Points, TMallCurrency::Bonus,
                                        TMallCurrency::Gold};

// Count grows only after At has returned a slot, so it stays within the list and HasItem can use
// At's result without a null test.
void Append(TOfferSet& set, int32_t list, const TMallOffer& offer) {
  TMallOffer* slot = set.At(list, set.Count[size_t(list)] + 1);
  if (!slot) throw CatalogueOverflow{};
  *slot = offer;
  ++set.Count[size_t(list)];
}

// Points list 7 keeps slots 4 and 5 for the week's top and the special offer:
// a new offer steps over them while they are taken.
void AppendFrontPage(TOfferSet& points, const TMallOffer& offer) {
  // Count[7] is the highest slot appended to, not the number of offers. With Count at 3 and slots
  // 4 and 5 taken, k goes from 4 to 5 to 6 and Count becomes 6. The two tests must run in this
  // order for the double step.
  int32_t k = points.Count[7] + 1;
  if (k == kTopOfferSlot && points.Cat7[kTopOfferSlot].ItemId != 0) ++k;
  if (k == kSpecialOfferSlot && points.Cat7[kSpecialOfferSlot].ItemId != 0) ++k;
  TMallOffer* slot = points.At(7, k);
  // A full front page drops the offer quietly, where Append would refuse the whole catalogue.
  if (!slot) return;
  *slot = offer;
  points.Count[7] = uint8_t(k);
}

bool HasItem(const TOfferSet& set, int32_t list, uint16_t itemId) {
  for (int32_t k = 1; k <= set.Count[size_t(list)]; ++k)
    if (set.At(list, k)->ItemId == itemId) return true;
  return false;
}

// Reads through a copy, so the caller's reader stays where it is. ItemTable must not be null;
// ParseCatalogue tests it first.
TMallOffer BuildOffer(const net::Reader& at, uint16_t itemId) {
  net::Reader r = at;
  TMallOffer o;
  o.ItemId = itemId;
  r.skip(2);
  o.PackCount = r.u8();
  o.PointPrice = r.u16();
  o.PricePercent = r.u8();
  o.BadgeKind = r.u8();
  o.Category = r.u8();
  o.BonusPrice = r.u16();
  o.GoldPrice = r.u16();
  o.OfferNo = r.u16();
  o.StockLeft = r.i16();
  o.BuyTwoGetOne = r.u8();
  o.Valid = 1;
  o.IconPicture = ItemTable->GetPictureIndex(itemId);
  const uint16_t large = ItemTable->GetLargePictureWord(itemId);
  if (large == 1000) {
    // 0 means the icon is used instead. Without PicDB the value is -1, for which the quantity
    // window draws no picture.
    o.LargePicture = 0;
  } else {
    o.LargePicture = PicDB ? PicDB->IndexOfName(std::to_string(large)) : -1;
  }
  const int32_t shown = o.LargePicture != 0 ? o.LargePicture : o.IconPicture;
  if (PicDB) o.SourceRect = {0, 0, PicDB->PicWidth(shown), PicDB->PicHeight(shown)};
  return o;
}

// Lowers but does not raise: 100 becomes 80, and 70 stays 70.
void CapPercent(TMallOffer& offer) {
  if (offer.PricePercent > kDiscountPercent) offer.PricePercent = kDiscountPercent;
}

const TMallOffer* FindIn(const TOfferSet& set, int32_t list, uint16_t itemId, uint8_t category,
                         uint16_t offerNo, uint8_t packCount) {
  for (int32_t k = 1; k <= set.Count[size_t(list)]; ++k) {
    const TMallOffer* o = set.At(list, k);
    if (!o) break;
    if (o->ItemId == itemId && o->PackCount == packCount && o->OfferNo == offerNo &&
        o->Category == category)
      return o;
  }
  return nullptr;
}

}  // namespace

TKz_ShoppingManager::TKz_ShoppingManager() {
  // The cart starts empty as ClearCart leaves it.
  Cart = {};
  CartQty = {};
  CartCount = 0;
  CartTop = 0;
  CartTotal = 0;
  PointBalance = 0;
  ClearCatalogue();
  SavedOrder.clear();
  SavedCount = 0;
  SetTrainingDiscount(false);
  SetBagDiscount(false);
}

TOfferSet& TKz_ShoppingManager::Offers(TMallCurrency currency) {
  switch (currency) {
    case TMallCurrency::Gold:
      return GoldOffers;
    case TMallCurrency::Bonus:
      return BonusOffers;
    case TMallCurrency::Points:
      break;
  }
  return PointOffers;
}

// Also ends a wait for a point balance: after a new catalogue, RevPointBalance finds
// PointPurchasePending at 0 and buys nothing. The cart itself is left to the callers.
void TKz_ShoppingManager::ClearCatalogue() {
  PointOffers.Clear();
  GoldOffers.Clear();
  BonusOffers.Clear();
  FrontRows = {};
  Saved = {};
  CurrentPage = 0;
  PurchaseText.clear();
  CartChanged = 0;
  PointPurchasePending = 0;
  CatalogueValid = 0;
}

bool TKz_ShoppingManager::ParseCatalogue(std::string_view payload) {
  ClearCatalogue();
  try {
    net::Reader r(payload);
    // An unreadable count is an empty catalogue.
    const uint16_t count = r.remaining() >= 2 ? r.u16() : uint16_t(0);
    for (uint16_t n = 0; n < count; ++n) {
      r.need(kRecordSize);
      const net::Reader record = r;
      // The main reader moves past the record before the item is tested, so a skipped item cannot
      // shift the ones after it.
      r.skip(kRecordSize);
      const uint16_t itemId = net::Reader(record).u16();
      if (!ItemTable || ItemTable->IndexOf(itemId) == 0 || ItemTable->GetMallHeldBack(itemId) != 0)
        continue;
      const TMallOffer offer = BuildOffer(record, itemId);
      if (CurrentPage == 0) CurrentPage = 1;

      if (offer.BadgeKind == 1 &&
          PointOffers.Count[TOfferSet::kFeatured] < TOfferSet::kCapacity[TOfferSet::kFeatured]) {
        // The room test above looks at the Points list alone, so once that is full no currency
        // gets further featured offers. If a Gold or Bonus list fills up first, Append throws.
        // HasItem keeps an item from being featured twice in one set.
        for (const TMallCurrency c : kFillOrder) {
          TOfferSet& set = Offers(c);
          if (PriceIn(c, offer) != 0 && !HasItem(set, TOfferSet::kFeatured, offer.ItemId))
            Append(set, TOfferSet::kFeatured, offer);
        }
      }
      const int32_t cat = offer.Category;
      if (cat >= 1 && cat <= 7) {
        if (PointOffers.Count[size_t(cat)] < TOfferSet::kCapacity[size_t(cat)]) {
          for (const TMallCurrency c : kFillOrder) {
            if (PriceIn(c, offer) == 0) continue;
            if (c == TMallCurrency::Points && cat == 7)
              AppendFrontPage(PointOffers, offer);
            else
              Append(Offers(c), cat, offer);
          }
        }
      } else if (cat == 8) {
        if (offer.PointPrice == 1) PointOffers.Cat7[kSpecialOfferSlot] = offer;
      } else if (cat == 9) {
        if (offer.PointPrice != 0) PointOffers.Cat7[kTopOfferSlot] = offer;
      }
    }
  } catch (const CatalogueOverflow&) {
    return FailCatalogue();
  } catch (const net::RangeError&) {
    return FailCatalogue();
  }
  if (ActivityOn(kBagsFlag)) {
    for (int32_t k = 1; k <= PointOffers.Count[TOfferSet::kFeatured]; ++k) {
      TMallOffer& o = *PointOffers.At(TOfferSet::kFeatured, k);
      if (o.Category == 6) CapPercent(o);
    }
  }
  for (const TMallCurrency c : kFillOrder) {
    const TOfferSet& set = Offers(c);
    FrontRows[size_t(c)] = std::max<int32_t>(set.Count[7], set.Count[TOfferSet::kFeatured]);
  }
  CatalogueValid = 1;
  return true;
}

// CartCount and CartTop are not touched here. RevCatalogue has zeroed them before parsing, and
// RevCatalogueUpdate brings them to 0 through RecheckCart, which finds no match in empty lists.
bool TKz_ShoppingManager::FailCatalogue() {
  ClearCatalogue();
  Cart = {};
  CartQty = {};
  CartTotal = 0;
  PointBalance = 0;
  return false;
}

void TKz_ShoppingManager::RevCatalogue(std::string_view payload) {
  Cart = {};
  CartQty = {};
  CartTop = 0;
  CartCount = 0;
  ParseCatalogue(payload);
}

void TKz_ShoppingManager::RevCatalogueUpdate(std::string_view payload) {
  ParseCatalogue(payload);
  ShowTimedMessage("Item list update", 1500);
  // The quantity window works on its own copy of an offer, which the new catalogue may have
  // dropped or repriced, so it is closed.
  if (ShoppingCountForm) ShoppingCountForm->Hide();
  if (ShoppingIndexItemForm) ShoppingIndexItemForm->Hide();
  RecheckCart();
  if (ShoppingForm) {
    ShoppingForm->ReloadSavedSection();
    ShoppingForm->ShowSectionControls();
  }
}

void TKz_ShoppingManager::RevStockSold(std::string_view payload) {
  net::Reader r(payload);
  r.need(6);
  const uint16_t itemId = r.u16();
  const uint8_t offerNo = r.u8();
  const uint8_t category = r.u8();
  const uint16_t sold = r.u16();
  auto find = [&](int32_t list) -> TMallOffer* {
    for (int32_t k = 1; k <= PointOffers.Count[size_t(list)]; ++k) {
      TMallOffer* o = PointOffers.At(list, k);
      if (o && o->ItemId == itemId && o->Category == category && o->OfferNo == offerNo) return o;
    }
    return nullptr;
  };
  // A category 1 or 2 offer is looked up in its own list, a category 5 one in list 5 if it is
  // furniture. What is not found there is searched for in lists 3, 4 and 6, ending at the first
  // match.
  TMallOffer* offer = nullptr;
  if (category == 1 || category == 2) {
    offer = find(category);
  } else if (category == 5 && ItemTable && ItemTable->GetFurniturePlaceKind(itemId) == 0) {
    offer = find(5);
  }
  for (const int32_t list : {3, 4, 6}) {
    if (offer) break;
    offer = find(list);
  }
  if (!offer) return;
  // Past this test sold cannot exceed StockLeft, so the remainder is not negative: 5 left and 5
  // sold gives 0, while 5 left and 6 sold throws.
  if (int32_t(sold) > int32_t(offer->StockLeft))
    throw net::RangeError("mall: more pieces sold than the offer has left");
  offer->StockLeft = int16_t(offer->StockLeft - int32_t(sold));
}

void TKz_ShoppingManager::RequestCatalogue() {
  // The composer builds nothing for this code: the catalogue only comes as
  // the server's own 75/1 and 75/2.
  if (FConnect) FConnect->Send(75, 2, 0);
}

bool TKz_ShoppingManager::IsOffered(uint16_t itemId, uint8_t category, uint16_t offerNo,
                                    uint8_t packCount) const {
  return IsOfferedInSection(ShoppingForm ? ShoppingForm->CurrentSection : uint8_t(2), itemId,
                            category, offerNo, packCount);
}

bool TKz_ShoppingManager::IsOfferedInSection(uint8_t section, uint16_t itemId, uint8_t category,
                                             uint16_t offerNo, uint8_t packCount) const {
  if (!CatalogueValid || itemId == 0) return false;
  const TOfferSet* set = nullptr;
  if (section == 2 || section == 6)
    set = &PointOffers;
  else if (section == 3)
    set = &BonusOffers;
  else if (section == 4)
    set = &GoldOffers;
  else
    return false;
  if (category == 1 || category == 2) {
    if (FindIn(*set, category, itemId, category, offerNo, packCount)) return true;
  } else if (category == 5) {
    const uint8_t place = ItemTable ? ItemTable->GetFurniturePlaceKind(itemId) : uint8_t(255);
    if ((place == 0 || place == 3) && FindIn(*set, 5, itemId, category, offerNo, packCount))
      return true;
  }
  // Lists other than the one named by the category can hold the offer too, so they are tried after
  // a miss above; FindIn still requires the category to match.
  for (const int32_t list : {3, 4, 6, 7})
    if (FindIn(*set, list, itemId, category, offerNo, packCount)) return true;
  return false;
}

bool TKz_ShoppingManager::IsTrainingOffer(const TMallOffer& offer) const {
  if (offer.ItemId == 34535 || offer.ItemId == 35104) return false;
  if (offer.Category == 4) return true;
  // An item sold in Points list 4 counts as a training offer even when this offer carries another
  // category. The two ids above are excluded before either test.
  return HasItem(PointOffers, 4, offer.ItemId);
}

// priceKind is 0 for points, 1 for gold and 2 for bonus; other values price at 0. A price of 250
// at 80 percent gives 200.
int32_t TKz_ShoppingManager::UnitPrice(int32_t priceKind, const TMallOffer& offer) const {
  uint16_t price = 0;
  if (priceKind == 0)
    price = offer.PointPrice;
  else if (priceKind == 1)
    price = offer.GoldPrice;
  else if (priceKind == 2)
    price = offer.BonusPrice;
  // An activity discount replaces the offer's own percentage.
  uint8_t percent = offer.PricePercent;
  if ((offer.Category == 4 && ActivityOn(kTrainingFlag)) ||
      (offer.Category == 6 && ActivityOn(kBagsFlag)))
    percent = kDiscountPercent;
  return RoundHalfUp(double(price) * percent / 100.0);
}

void TKz_ShoppingManager::SetTrainingDiscount(bool on) {
  // Switching off restores nothing: the next catalogue brings the server's
  // percentages back.
  if (!on) return;
  for (TMallOffer& o : PointOffers.Cat4)
    CapPercent(o);
}

void TKz_ShoppingManager::SetBagDiscount(bool on) {
  if (!on) return;
  for (TMallOffer& o : PointOffers.Cat6)
    CapPercent(o);
  // Featured offers are separate copies, so capping Cat6 alone would leave them at the old
  // percentage.
  for (int32_t k = 1; k <= PointOffers.Count[TOfferSet::kFeatured]; ++k) {
    TMallOffer& o = *PointOffers.At(TOfferSet::kFeatured, k);
    if (o.Category == 6) CapPercent(o);
  }
}
