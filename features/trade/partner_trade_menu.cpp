#include "features/trade/partner_trade_menu.h"

TWk_TradeFNpcMenu* TradeFNpcMenu = nullptr;

TWk_TradeFNpcMenu::TWk_TradeFNpcMenu() {
  ClassTag = "TWk_TradeFNpcMenu";
}

TWk_TradeFNpcMenu::~TWk_TradeFNpcMenu() {
  if (TradeFNpcMenu == this) TradeFNpcMenu = nullptr;
}

void TWk_TradeFNpcMenu::OpenForPlayer(uint32_t) {}
void TWk_TradeFNpcMenu::CancelTrade() {
  Hide();
}
void TWk_TradeFNpcMenu::RevPartnerOffer(std::string_view) {}
uint32_t TWk_TradeFNpcMenu::OwnGoldValue() const {
  return 0;
}
