/*
 * Connects major 80 to the obtained-items window: minors 21 to 24 go to its Rev methods, minor 25
 * only shows a message, and the 80/21 builder sends the window's WithdrawText. The window is
 * looked up anew for each message, so a reply that comes while there is none is dropped.
 */
#include "features/mall/obt_item_messages.h"

#include <string_view>

#include "features/mall/obt_item_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

void RegisterObtItemMessages(net::Dispatcher& handlers, net::Composer& builders) {
  constexpr const char* kOwner = "obtained-items store";
  using Reply = void (TObtItemForm::*)(std::string_view);
  const auto reply = [&](uint8_t minor, Reply handler) {
    handlers.on(
        80, minor,
        [handler](std::string_view payload) {
          if (ObtItemForm) (ObtItemForm->*handler)(payload);
        },
        kOwner);
  };
  reply(21, &TObtItemForm::RevStoreList);
  reply(22, &TObtItemForm::RevSlotRemoved);
  reply(23, &TObtItemForm::RevItemAdded);
  reply(24, &TObtItemForm::RevItemsAdded);
  // The server refuses a withdraw; the client's copy stays as it is.
  handlers.on(
      80, 25,
      [](std::string_view) { ShowTimedMessage("Unable to get, you are not the owner", 1500); },
      kOwner);
  // WithdrawText is read when the body is built, so it must be filled before the request is sent.
  builders.on(
      80, 21,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(80, 21);
        if (ObtItemForm) body.bytes(ObtItemForm->WithdrawText);
        out.add(body);
      },
      kOwner);
}
