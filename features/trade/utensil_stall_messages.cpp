/*
 * Connects the furniture stall's windows to major 23: replies go from the dispatcher to the
 * buyer's or the seller's window, and requests are built from what those windows prepared before
 * sending. A missing window means the reply is ignored or no body is added.
 */
#include "features/trade/utensil_stall_messages.h"

#include <cstdint>
#include <string_view>

#include "features/trade/buy_utensil_form.h"
#include "features/trade/utensil_stall_form.h"
#include "gui/lists/editor.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

namespace {

constexpr const char* kUtensilStallOwner = "furniture stall";

void BuildOpenFurnitureStall(uint8_t, uint32_t, net::BodyList& out) {
  if (!UtensilStallForm) return;
  const TZi_UtensilStallForm& w = *UtensilStallForm;
  net::Body body(23, 65);
  // With two pieces placed, the count byte is 2 and ten bytes of records follow.
  body.pstr(w.NameBox->Text).u8(uint8_t(w.PlacedCount)).bytes(w.StallRecords);
  out.add(body);
}

void BuildBuyFurniture(uint8_t, uint32_t, net::BodyList& out) {
  // Fewer than two bytes cannot hold a major and a minor.
  if (!BuyUtensilForm || BuyUtensilForm->BuyRecords.size() < 2) return;
  out.add(BuyUtensilForm->BuyRecords);
}

}  // namespace

void RegisterUtensilStallMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(
      23, 133,
      [](std::string_view p) {
        if (BuyUtensilForm) BuyUtensilForm->RevStallContents(p);
      },
      kUtensilStallOwner);
  handlers.on(
      23, 134,
      [](std::string_view p) {
        if (UtensilStallForm) UtensilStallForm->RevPieceSold(p);
      },
      kUtensilStallOwner);
  builders.on(23, 65, BuildOpenFurnitureStall, kUtensilStallOwner);
  builders.on(23, 68, BuildBuyFurniture, kUtensilStallOwner);
}
