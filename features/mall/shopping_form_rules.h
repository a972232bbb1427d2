#pragma once
// Texts and small rules the mall window's files share.
#include <cstdint>

#include "features/mall/mall_offer.h"

namespace mall_rules {

inline constexpr const char* kCloseFirst = "Close shopping interface first";
// "This item cannot be bought; it is offered for viewing only."
inline constexpr const char* kViewOnly =
    "\xA6\xB9\xB0\xD3\xAB\x7E\xB5\x4C\xAA\x6B\xC1\xCA\xB6\x52\xA1\x41\xB6\xC8\xB4\xA3\xA8\xD1"
    "\xAC\x64\xAC\xDD\xB8\xD3\xB9\x44\xA8\xE3\xA1\x49";
inline constexpr uint16_t kViewOnlyPrice = 9999;
inline constexpr uint8_t kLimitedBadge = 4;

inline bool ViewOnly(const TMallOffer& e) {
  return e.PointPrice == kViewOnlyPrice || e.BonusPrice == kViewOnlyPrice ||
         e.GoldPrice == kViewOnlyPrice;
}

// The offer list a tab shows: tab 1 the front page's category 7, tab n
// category n - 1; 0 for no list.
inline int32_t ListOfTab(int32_t tab) {
  if (tab == 1) return 7;
  if (tab >= 2 && tab <= 7) return tab - 1;
  return 0;
}

}  // namespace mall_rules
