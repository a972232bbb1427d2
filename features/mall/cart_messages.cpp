/*
 * Connects the mall's purchases and point balances with the server. Purchase requests carry the
 * text ShoppingManager has prepared, so it must be filled before one is sent, and the replies go
 * back to that manager. A point balance is stored in LocalPlayer first and then offered to the
 * windows in a fixed order.
 */
#include "features/mall/cart_messages.h"

#include <string>

#include "features/mall/eight_twelve_form.h"
#include "features/mall/mall_links.h"
#include "features/mall/mall_messages.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/bytes.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/helpers.h"

namespace {

constexpr const char* kCartOwner = "features/mall cart";

void RevGamePoints(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t points = r.u16();
  if (TimedMsgBox)
    TimedMsgBox->ShowMessage("Your Game Points: " + std::to_string(points) + "pts", 2'000, false,
                             false);
}

}  // namespace

std::string PurchaseLine(std::string_view name, int32_t count, int32_t spent) {
  return JoinWords({"Buy", name, count != 0 ? std::to_string(count) + "pcs" : "",
                    "success. Spent: " + std::to_string(spent)});
}

// The first taker ends the search: the shopping manager, then the visible EightTwelveForm, then
// the BalanceStep link, and last the message box with a chat line.
void RevPointsBalance(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t a = r.u32();
  const uint32_t b = r.u32();
  // Some balances carry what a prize game's play won after the two counts.
  const bool won = r.remaining() >= 8;
  const double wonValue = won ? r.f64() : 0;
  // Two counts near the top of their range must not wrap into a small sum.
  const int64_t sum = int64_t(a) + int64_t(b);
  // The stored points are limited to 32 bits, while the text shows the full sum: two counts of
  // 3,000,000,000 read as 6,000,000,000.
  const int32_t points = platform::Clamp32(sum);
  links::Call(MallLinks().PrizeGamePoints, points);
  if (LocalPlayer) {
    LocalPlayer->MallPointsA = a;
    LocalPlayer->MallPointsB = b;
    LocalPlayer->MallPoints = points;
  }
  const std::string line = "Points:" + std::to_string(sum);
  const auto chat = [&] {
    if (TalkMsgForm) TalkMsgForm->AddMessage(0, line, 0, 255, 10);
  };
  // With the won value the balance and the game's lines reach the chat log
  // whichever window takes the balance.
  const auto tellWon = [&] {
    if (!won) return;
    chat();
    links::Call(MallLinks().PrizeGameWon, wonValue);
  };
  TKz_ShoppingManager* mall = ShoppingManager;
  // A pending point purchase claims the balance even when the shopping window is not visible.
  if (mall && (mall->PointPurchasePending || (ShoppingForm && ShoppingForm->Visible))) {
    mall->RevPointBalance(points);
    return tellWon();
  }
  TEightTwelveForm* shop = EightTwelveForm;
  if (shop && shop->Visible) {
    // Only a count of 0 is filled in; points the window already holds are not replaced.
    if (shop->Points == 0) shop->Points = points;
    return tellWon();
  }
  // The default 0 goes on to the message box. An answer of 2 means the balance is dealt with, and
  // 1 that only the chat line is still wanted.
  const uint8_t shown = links::Ask(MallLinks().BalanceStep, uint8_t(0), sum);
  if (shown == 2) return tellWon();
  if (shown == 1) {
    chat();
    if (won) links::Call(MallLinks().PrizeGameWon, wonValue);
    return;
  }
  if (shop && shop->PointsChangePending) {
    // The pending change suppresses the box for one balance only; the chat line still follows.
    shop->PointsChangePending = false;
  } else if (TimedMsgBox) {
    TimedMsgBox->ShowMessage(line, 10'000, false, false);
  }
  chat();
  if (won) links::Call(MallLinks().PrizeGameWon, wonValue);
}

void RegisterMallCartMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // The purchase string follows the minor: count byte, then the records.
  builders.on(
      75, {1, 5, 6},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        // With no purchase text nothing is added, so no empty purchase body is built.
        if (!ShoppingManager || ShoppingManager->PurchaseText.empty()) return;
        net::Body body(75, minor);
        body.bytes(ShoppingManager->PurchaseText);
        out.add(body);
      },
      kCartOwner);
  handlers.on(75, 3, ToShoppingManager<&TKz_ShoppingManager::RevPurchaseDone>, kCartOwner);
  handlers.on(75, 4, ToShoppingManager<&TKz_ShoppingManager::RevLineResult>, kCartOwner);
  handlers.on(75, 5, ToShoppingManager<&TKz_ShoppingManager::RevRefused>, kCartOwner);
  handlers.on(75, 8, ToShoppingManager<&TKz_ShoppingManager::RevGiftNotice>, kCartOwner);
  handlers.on(75, 9, ToShoppingManager<&TKz_ShoppingManager::RevGiftNoSpace>, kCartOwner);
  handlers.on(75, 14, ToShoppingManager<&TKz_ShoppingManager::RevSaveOffer>, kCartOwner);
  handlers.on(34, 1, RevGamePoints, kCartOwner);
  handlers.on(35, 4, RevPointsBalance, kCartOwner);
}
