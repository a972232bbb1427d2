// The stage windows' messages: the test panel's requests of major 88, the
// teleport page's 88/10, the victory claim 23/168, the leave report of the
// help mode (88/8); the loading picture (reply 88/8) and the end of the help
// mode (reply 88/9).
#include <string_view>

#include "features/travel/stage_aux_forms.h"
#include "features/travel/stage_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

namespace stage_messages {

constexpr const char* kOwner = "stage windows";

void ShowLoading(std::string_view) {
  if (LoadingForm) LoadingForm->Show();
}

void EndHelpMode(std::string_view) {
  if (HelpModeForm) HelpModeForm->Hide();
}

// A recorded position, popped; zeros when none is left.
void BuildReturn(uint8_t, uint32_t, net::BodyList& out) {
  THb_StackRecord r;
  if (StageTestPanel) StageTestPanel->Stack.Pop(r);
  out.add(net::Body(88, 2).u32(r.Map).u16(r.X).u16(r.Y).take());
}

void BuildCodesOnly(uint8_t minor, uint32_t, net::BodyList& out) {
  out.add(net::Body(88, minor).take());
}

void BuildTeleport(uint8_t, uint32_t destination, net::BodyList& out) {
  out.add(net::Body(88, 10).u32(destination).take());
}

void BuildClaimVictory(uint8_t, uint32_t, net::BodyList& out) {
  out.add(net::Body(23, 168).take());
}

// The test panel's "Top" asks for it, but no body is made.
void BuildNothing(uint8_t, uint32_t, net::BodyList&) {}

}  // namespace stage_messages

void RegisterStageMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace m = stage_messages;
  Handlers.on(88, 8, m::ShowLoading, m::kOwner);
  Handlers.on(88, 9, m::EndHelpMode, m::kOwner);

  // 88/1 is the route walk's, 88/5 and 88/6 the team's, 88/9 the CG events'.
  Builders.on(88, 2, m::BuildReturn, m::kOwner);
  Builders.on(88, {3, 4, 8}, m::BuildCodesOnly, m::kOwner);
  Builders.on(88, 7, m::BuildNothing, m::kOwner);
  Builders.on(88, 10, m::BuildTeleport, m::kOwner);
  Builders.on(23, 168, m::BuildClaimVictory, m::kOwner);
}
