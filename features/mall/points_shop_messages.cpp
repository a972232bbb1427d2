/*
 * Routes the 80/x replies to the points shop window and builds its three requests. The handlers
 * test EightTwelveForm when a message arrives, not when they are registered, so a reply that comes
 * while there is no window is dropped.
 */
#include "features/mall/points_shop_messages.h"

#include <string_view>

#include "features/mall/eight_twelve_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

void RegisterPointsShopMessages(net::Dispatcher& handlers, net::Composer& builders) {
  constexpr const char* kOwner = "points shop";
  using Reply = void (TEightTwelveForm::*)(std::string_view);
  // The inner lambda is kept beyond this call, so it copies the member pointer; only the outer
  // one, used up here, holds references.
  const auto reply = [&](uint8_t minor, Reply handler) {
    handlers.on(
        80, minor,
        [handler](std::string_view payload) {
          if (EightTwelveForm) (EightTwelveForm->*handler)(payload);
        },
        kOwner);
  };
  // Only the pointer is kept, so text must be a literal or live as long as the handler.
  const auto refusal = [&](uint8_t minor, const char* text) {
    handlers.on(
        80, minor,
        [text](std::string_view) {
          if (EightTwelveForm) EightTwelveForm->RevRefused(text);
        },
        kOwner);
  };
  reply(1, &TEightTwelveForm::RevOffers);
  refusal(2, "Insufficient points!");
  reply(3, &TEightTwelveForm::RevBought);
  reply(4, &TEightTwelveForm::RevPendingDeduction);
  handlers.on(
      80, 5,
      [](std::string_view) {
        if (EightTwelveForm) EightTwelveForm->RevDeductConfirmed();
      },
      kOwner);
  reply(6, &TEightTwelveForm::RevPointsDeducted);
  refusal(7, "Not enough point");
  refusal(8, "Server is busy");
  builders.on(
      80, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(80, 1);
        // With no window the body is still added, just without the purchase text.
        if (EightTwelveForm) body.bytes(EightTwelveForm->PurchaseText);
        out.add(body);
      },
      kOwner);
  builders.on(
      80, {2, 3},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        net::Body body(80, minor);
        out.add(body);
      },
      kOwner);
}
