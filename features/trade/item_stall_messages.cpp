/*
 * Connects the item stall window to its network messages under major 23. Replies pass through one
 * template that hands the payload to a window method. Requests are built from fields the window
 * has filled beforehand, so OfferName, StallStyle and the entry strings must be ready before a
 * request is composed.
 */
#include "features/trade/item_stall_messages.h"

#include <cstdint>
#include <string_view>

#include "features/trade/item_stall_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

namespace {
namespace item_stall_rows {

constexpr const char* kOwner = "item stall";

// A reply for the window; nothing without it.
template <void (TGy_ItemStallForm::*Handler)(std::string_view)>
void ToWindow(std::string_view payload) {
  if (ItemStallForm) (ItemStallForm->*Handler)(payload);
}

// The prepared entries follow the name and style as they stand in SellingOffer. Without the window
// nothing is added to the list.
void BuildOpen(uint8_t, uint32_t, net::BodyList& out) {
  if (!ItemStallForm) return;
  net::Body body(23, 30);
  body.pstr(ItemStallForm->OfferName).u8(ItemStallForm->StallStyle);
  out.add(body.bytes(ItemStallForm->SellingOffer));
}

void BuildSupply(uint8_t, uint32_t, net::BodyList& out) {
  if (!ItemStallForm) return;
  net::Body body(23, 29);
  out.add(body.bytes(ItemStallForm->SupplyOffer));
}

void BuildRename(uint8_t, uint32_t, net::BodyList& out) {
  if (!ItemStallForm) return;
  net::Body body(23, 57);
  out.add(body.pstr(ItemStallForm->OfferName));
}

// Serves minors 28 and 31 alike: the minor passed in goes into the body's header, and no fields
// follow it.
void BuildEmpty(uint8_t minor, uint32_t, net::BodyList& out) {
  net::Body body(23, minor);
  out.add(body);
}

}  // namespace item_stall_rows
}  // namespace

void RegisterItemStallMessages(net::Dispatcher& handlers, net::Composer& builders) {
  using namespace item_stall_rows;
  handlers.on(23, 34, ToWindow<&TGy_ItemStallForm::RevSold>, kOwner);
  handlers.on(23, 83, ToWindow<&TGy_ItemStallForm::RevSupplyMarks>, kOwner);
  handlers.on(23, 84, ToWindow<&TGy_ItemStallForm::RevSupplyCleared>, kOwner);
  handlers.on(23, 85, ToWindow<&TGy_ItemStallForm::RevRestocked>, kOwner);
  builders.on(23, 30, BuildOpen, kOwner);
  builders.on(23, 29, BuildSupply, kOwner);
  builders.on(23, {28, 31}, BuildEmpty, kOwner);
  builders.on(23, 57, BuildRename, kOwner);
}
