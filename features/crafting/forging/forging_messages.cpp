/*
 * Carries the forging window's requests out and its results back in. The builder wraps the bytes
 * already staged in EnhanceEquipForm->RequestText, and two handlers tell the form how the forge
 * ended. Without a form both directions do nothing.
 */
#include "features/crafting/forging/forging_messages.h"

#include <string>
#include <string_view>

#include "features/crafting/forging/enhance_equip_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

namespace forging_messages {

constexpr const char* kOwner = "crafting";

// The staged bytes follow the code bytes unchanged.
void BuildForge(uint8_t minor, uint32_t, net::BodyList& out) {
  if (!EnhanceEquipForm || EnhanceEquipForm->RequestText.empty()) return;
  out.add(net::Body(23, minor).bytes(EnhanceEquipForm->RequestText).take());
}

void RecvForgeDone(std::string_view) {
  if (EnhanceEquipForm) EnhanceEquipForm->RevForgeDone();
}

void RecvForgeFailed(std::string_view) {
  if (EnhanceEquipForm) EnhanceEquipForm->RevForgeFailed();
}

}  // namespace forging_messages

void RegisterForgingMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace m = forging_messages;
  // One builder serves both minors, so the form must stage the layout that fits the minor it
  // sends.
  Builders.on(23, {135, 153}, m::BuildForge, m::kOwner);
  Handlers.on(25, 51, m::RecvForgeDone, m::kOwner);
  Handlers.on(25, 53, m::RecvForgeFailed, m::kOwner);
}
