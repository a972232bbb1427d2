/*
 * Ties the partner stall's messages to its two windows. Builders turn the state those windows have
 * already prepared into request bodies, and the reply handlers pass their payload on unread. The
 * windows are reached through global pointers when a message comes or goes, so one that does not
 * exist yet turns its messages into no-ops.
 */
#include "features/trade/pet_stall_messages.h"

#include <cstdint>
#include <string_view>

#include "features/trade/buy_pet_stall_form.h"
#include "features/trade/pet_stall_form.h"
#include "gui/lists/editor.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

namespace {

constexpr const char* kPetStallOwner = "partner stall";

void BuildOpenPetStall(uint8_t, uint32_t, net::BodyList& out) {
  if (!PetStallForm) return;
  net::Body body(23, 60);
  body.pstr(PetStallForm->StallName->Text);
  // PlacedCount and StallRecords must describe the same partners: two placed partners mean count 2
  // and 10 bytes of records.
  body.u8(uint8_t(PetStallForm->PlacedCount));
  out.add(body.bytes(PetStallForm->StallRecords));
}

void BuildStopPetStall(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(23, 61);
  out.add(body);
}

// The buyer's view composed the whole body.
void BuildBuyPartners(uint8_t, uint32_t, net::BodyList& out) {
  if (BuyPetSallForm && !BuyPetSallForm->BuyRecords.empty()) out.add(BuyPetSallForm->BuyRecords);
}

}  // namespace

void RegisterPetStallMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(
      23, 113,
      [](std::string_view p) {
        if (BuyPetSallForm) BuyPetSallForm->RevStallContents(p);
      },
      kPetStallOwner);
  handlers.on(
      23, 114,
      [](std::string_view p) {
        if (PetStallForm) PetStallForm->RevPartnerSold(p);
      },
      kPetStallOwner);
  builders.on(23, 60, BuildOpenPetStall, kPetStallOwner);
  builders.on(23, 61, BuildStopPetStall, kPetStallOwner);
  builders.on(23, 63, BuildBuyPartners, kPetStallOwner);
}
