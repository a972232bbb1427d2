#include "player/item_use_request.h"

#include "net/composer.h"

TItemUseRequest ItemUseRequest;

net::Body& AppendItemUseFields(net::Body& body) {
  body.u8(ItemUseRequest.Slot).u8(ItemUseRequest.Amount);
  return body.u8(ItemUseRequest.TargetA).u8(ItemUseRequest.TargetB);
}

namespace {

void BuildItemUse(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(23, 15);
  out.add(AppendItemUseFields(body));
}

}  // namespace

void RegisterItemUseRequest(net::Composer& builders) {
  builders.on(23, 15, BuildItemUse, "item use");
}
