// The mall window's buy buttons: one offer bought at once, through the
// quantity window for points or straight through the cart's payment.
#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_count_form.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_form_rules.h"
#include "features/mall/shopping_manager.h"
#include "gui/boxes/talk_msg_form.h"
#include "player/usability_checks.h"

void TKz_ShoppingForm::BuyClick(int32_t slot) {
  using namespace mall_rules;
  if (IsSecurityLocked(false)) return;
  if (SubWindowOpen) {
    ShowTimedMessage(kCloseFirst, 2000);
    return;
  }
  if (!ShoppingManager) return;
  // The buy buttons never keep the cart's earlier lines, refused or not.
  ShoppingManager->ClearCart();
  if (!CanAddToCart()) return;
  const bool goods = CurrentSection >= 2 && CurrentSection <= 4;
  if (!goods && CurrentSection != 6) return;
  const TMallOffer* entry = PageSlotEntry(slot);
  // A slot past its list, or a list place nothing was put in, buys nothing.
  if (!entry || entry->ItemId == 0) return;
  const TMallOffer e = *entry;
  if (ViewOnly(e)) {
    ShowTimedMessage(kViewOnly, 2000);
    return;
  }
  if (CurrentSection == 2 && e.BadgeKind == kLimitedBadge && uint16_t(e.StockLeft) == 0) {
    ShowTimedMessage("Items are sold out?", 2000);
    return;
  }
  if (CurrentSection == 2 || CurrentSection == 6) {
    if (!ShoppingCountForm) return;
    ShoppingCountForm->SetItem(e);
    SubWindowOpen = true;
    return;
  }
  AddToCart(e);
  if (ShoppingCarForm) ShoppingCarForm->PayClick();
}
