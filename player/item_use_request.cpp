#include "player/item_use_request.h"

#include "net/composer.h"

TItemUseRequest ItemUseRequest;

namespace {

void BuildItemUse(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(23, 15);
  body.u8(ItemUseRequest.Slot).u8(ItemUseRequest.Amount);
  out.add(body.u8(ItemUseRequest.TargetA).u8(ItemUseRequest.TargetB));
}

}  // namespace

void RegisterItemUseRequest(net::Composer& builders) {
  builders.on(23, 15, BuildItemUse, "item use");
}
