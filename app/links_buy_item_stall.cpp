// The count dialog hands a stall purchase's count to the buyer's item stall
// window, for the line that opened it.
#include "app/links.h"
#include "features/trade/buy_item_stall_form.h"
#include "items/throw_num_menu.h"

void WireBuyItemStallLinks() {
  CountDialogLinks().StallPurchase = [](int32_t count) {
    if (BuyItemStallForm) BuyItemStallForm->CanBuy(BuyItemStallForm->PendingLine, count);
  };
}
