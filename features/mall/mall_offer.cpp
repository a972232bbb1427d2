/*
 * Finds lists and single offers by number, with all range checks kept in the const versions that
 * the others call.
 */
#include "features/mall/mall_offer.h"

TMallOffer* TOfferSet::List(int32_t list) {
  // The cast is sound because this object is not const here.
  return const_cast<TMallOffer*>(static_cast<const TOfferSet*>(this)->List(list));
}

const TMallOffer* TOfferSet::List(int32_t list) const {
  switch (list) {
    case 1:
      return Cat1.data();
    case 2:
      return Cat2.data();
    case 3:
      return Cat3.data();
    case 4:
      return Cat4.data();
    case 5:
      return Cat5.data();
    case 6:
      return Cat6.data();
    case 7:
      return Cat7.data();
    case kFeatured:
      return Featured.data();
    default:
      return nullptr;
  }
}

TMallOffer* TOfferSet::At(int32_t list, int32_t k) {
  return const_cast<TMallOffer*>(static_cast<const TOfferSet*>(this)->At(list, k));
}

const TMallOffer* TOfferSet::At(int32_t list, int32_t k) const {
  const TMallOffer* first = List(list);
  // List goes first, so kCapacity is read only for 1..8. At(1, 40) is the last offer of its list;
  // k of 0 or 41 gives nullptr.
  if (!first || k < 1 || k > kCapacity[std::size_t(list)]) return nullptr;
  return first + k;
}

void TOfferSet::Clear() {
  *this = TOfferSet{};
}
