// The gift cards: the bag's use of a card opens the gift exchange window.
#include "app/links.h"
#include "features/trade/gift_exchange_form.h"
#include "items/item_use.h"

void WireTradeGiftLinks() {
  ItemUseLinks().OpenGiftCard = [](uint8_t slot) {
    if (GiftExchangeCardForm) GiftExchangeCardForm->OpenForItem(slot, false);
  };
}
