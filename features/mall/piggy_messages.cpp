/*
 * Connects the piggy bank window to the network: an incoming 23/240 goes to the static RevBalance,
 * and a 23/133 request carries the window's RequestText.
 */
#include "features/mall/piggy_messages.h"

#include <string_view>

#include "features/mall/piggy_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

void RegisterPiggyMessages(net::Dispatcher& handlers, net::Composer& builders) {
  constexpr const char* kPiggyOwner = "piggy bank";
  handlers.on(
      23, 240, [](std::string_view payload) { TPiggyForm::RevBalance(payload); }, kPiggyOwner);
  builders.on(
      23, 133,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // With no window nothing is added to out.
        if (!PiggyForm) return;
        net::Body body(23, 133);
        out.add(body.bytes(PiggyForm->RequestText));
      },
      kPiggyOwner);
}
