#include "app/links.h"
#include "features/mall/mall_links.h"
#include "panels/trade_lock_forms.h"

// The mall window's exchange-lock button shows the trade security lock window.
void WireMallWindowLinks() {
  MallLinks().ToggleExchangeLock = [] {
    if (ExchangeLockForm) ExchangeLockForm->Toggle();
  };
}
