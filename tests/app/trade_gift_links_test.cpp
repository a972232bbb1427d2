// The program's wiring of the gift cards: the bag's use of a card reaches the
// gift exchange window, which asks the server about a card it has not
// confirmed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/links.h"
#include "features/trade/gift_exchange_form.h"
#include "fixtures/gift_card_writers.h"
#include "items/item_use.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"

namespace {

TEST(TradeGiftLinks, TheBagsGiftCardReachesTheExchangeWindow) {
  nettest::NetSession net{RegisterGiftCardMessages};
  TPlayer player;
  player.Inventory[6].ItemId = 41001;
  LocalPlayer = &player;
  auto form = std::make_unique<TGiftExchangeCardForm>();
  GiftExchangeCardForm = form.get();
  WireTradeGiftLinks();
  ASSERT_TRUE(ItemUseLinks().OpenGiftCard);
  ItemUseLinks().OpenGiftCard(6);
  EXPECT_EQ(net.Sent(), std::vector<std::string>{fixtures::GiftOpenRequest(6, 41001, 0)});
  ItemUseLinks().OpenGiftCard = nullptr;
  GiftExchangeCardForm = nullptr;
  LocalPlayer = nullptr;
}

}  // namespace
