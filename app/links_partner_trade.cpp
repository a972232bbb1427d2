// The partner trade window's entries of the player's usability checks.
#include "app/links.h"
#include "features/trade/partner_trade_menu.h"
#include "player/usability_checks.h"

void WirePartnerTradeLinks() {
  UsabilityLinks().TradedPartnerSlot = &TradedPartnerSlot;
}
