/*
 * Ties the crafting windows to the network layer. Incoming results and inserted gems are passed to
 * the compound window, and the two request builders take bodies the windows have staged
 * beforehand, so a window must fill its body before it sends. Without the window, these handlers
 * and builders do nothing.
 */
#include "features/crafting/crafting_messages.h"

#include <string_view>

#include "features/crafting/compound_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

namespace crafting_messages {

constexpr const char* kOwner = "crafting";

void RecvCompoundResult(std::string_view payload) {
  if (CompoundForm) CompoundForm->RevCompoundResult(payload);
}

void RecvGemInserted(std::string_view payload) {
  if (CompoundForm) CompoundForm->RevGemInserted(payload);
}

// The staged body carries its own code bytes.
void BuildCompound(uint8_t, uint32_t, net::BodyList& out) {
  // Fewer than two bytes cannot hold the codes, so an unstaged request adds no body.
  if (!CompoundForm || CompoundForm->RequestBody.size() < 2) return;
  // Adds a copy; RequestBody itself stays staged.
  out.add(std::string(CompoundForm->RequestBody));
}

// The points purchase of the recipe window's missing materials.
void BuildAcquire(uint8_t, uint32_t, net::BodyList& out) {
  if (!MakeThingInfoForm) return;
  out.add(net::Body(23, 152).bytes(MakeThingInfoForm->AcquireRequest).take());
}

}  // namespace crafting_messages

void RegisterCraftingMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace m = crafting_messages;
  Handlers.on(23, 13, m::RecvCompoundResult, m::kOwner);
  Handlers.on(23, 77, m::RecvGemInserted, m::kOwner);
  Builders.on(23, 14, m::BuildCompound, m::kOwner);
  Builders.on(23, 152, m::BuildAcquire, m::kOwner);
  Handlers.onSub(88, 30, 4, TGy_MakeThingInfoForm::RevPointsSpent, m::kOwner);
}
