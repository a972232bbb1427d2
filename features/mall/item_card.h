#pragma once
#include <cstdint>
#include <string>

#include "features/mall/mall_offer.h"
#include "platform/rect.h"

// The item card of a mall offer: picture, name, amount, price, marks and one
// line of description composed from the item table.

// The offer's picture stretched into the size x size square at (x, y): its
// own large picture when it has one, else its icon.
void DrawOfferPicture(const TMallOffer& offer, int32_t x, int32_t y, int32_t size = 60);

std::string ItemDescriptionText(const TMallOffer& offer);
// The cart row's version of the description: no special items, no trade
// prefix, blanks to multiples of 22 and the text cut at 66 bytes.
std::string CartDescriptionText(const TMallOffer& offer);
// The card body at anchor (x, y) for a mall section 2, 3, 4 or 6.
void DrawItemCard(const TMallOffer& offer, int32_t x, int32_t y, int32_t section);
// The description line at the anchor + (5, 74), with the tip box while the
// mouse is inside lineRect.
void DrawItemCardLine(const TMallOffer& offer, int32_t x, int32_t y, const TRect& lineRect);
// The same for a text of the caller's.
void DrawItemCardLine(const std::string& text, int32_t x, int32_t y, const TRect& lineRect);
// True for the six time-limited items.
bool DrawOfferBadge(const TMallOffer& offer, const TRect& rect, int32_t section);
// Offer 4 of the points' category-7 list is a category-9 copy of this offer.
bool IsWeekTopOffer(const TMallOffer& offer);

// The card pictures by name, looked up once per picture database (the mall
// window asks at its construction; the first card drawn asks otherwise).
void LoadItemCardPictures();
// Forgets the kept pictures and description texts (a new item table or
// picture database).
void ResetItemCardCache();
