#include <string_view>

#include "app/links.h"
#include "features/events/event_links.h"
#include "features/mall/eight_twelve_form.h"
#include "items/throw_num_menu.h"

// The NPC talk's level-up offers and refusal (20/58) and the count dialog's
// points purchase reach the points shop.
void WireMallPointsLinks() {
  EventLinks().AskPlayerLevelUp = [] {
    if (EightTwelveForm) EightTwelveForm->OfferLevelUp();
  };
  EventLinks().AskPartnerLevelUp = [] {
    if (EightTwelveForm) EightTwelveForm->OfferPartnerLevelUp();
  };
  EventLinks().RevLevelUpDone = [](std::string_view payload) {
    if (EightTwelveForm) EightTwelveForm->RevLevelUpRefused(payload);
  };
  CountDialogLinks().PointsShopPurchase = [](uint16_t item, int32_t count, uint32_t price) {
    if (EightTwelveForm) EightTwelveForm->AddToCart(item, count, false, int32_t(price));
  };
}
