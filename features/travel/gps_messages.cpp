// The GPS windows' messages: the points (74/1), the GPS marks of other
// players (74/2), the location list (88/12), a group's refusal (88/30
// sub-code 11) and the service opening (104/5); the requests the three
// windows send.
#include <string_view>

#include "features/travel/gps_form.h"
#include "features/travel/gps_list_form.h"
#include "features/travel/new_gps_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/player.h"

namespace gps_messages {

constexpr const char* kOwner = "GPS windows";

template <void (TGPSForm::*Handler)(std::string_view)>
void ToGpsForm(std::string_view payload) {
  if (GPSForm) (GPSForm->*Handler)(payload);
}

void RecvList(std::string_view payload) {
  if (GPS2Form) GPS2Form->RecvList(payload);
}

// The service opens the Teleport tab without an item.
void RecvServiceOpen(std::string_view) {
  if (!GPSForm) return;
  GPSForm->Mode = gps::kServiceMode;
  GPSForm->OpenForItem(0);
}

void BuildPoint(uint8_t, uint32_t, net::BodyList& out) {
  out.add(net::Body(74, 1).u8(GPSForm ? GPSForm->PointNumber : 0).take());
}

// Nothing goes out once the question's body is gone.
void BuildUpgrade(uint8_t, uint32_t, net::BodyList& out) {
  if (!GPSForm || GPSForm->UpgradeBody.empty()) return;
  out.add(net::Body(74, 5).bytes(GPSForm->UpgradeBody).take());
}

void BuildEntry(uint8_t minor, uint32_t entry, net::BodyList& out) {
  const uint8_t major = minor == 16 ? 88 : 94;
  out.add(net::Body(major, minor).u32(entry).take());
}

void BuildGoHome(uint8_t, uint32_t, net::BodyList& out) {
  out.add(net::Body(5, 22).take());
}

void BuildWalkToPlayer(uint8_t, uint32_t, net::BodyList& out) {
  out.add(net::Body(88, 103).u32(LocalPlayer ? LocalPlayer->FollowPlayerId : 0).take());
}

void BuildTeleportToPlayer(uint8_t, uint32_t, net::BodyList& out) {
  if (!NewGpsForm || NewGpsForm->TeleportBody.empty()) return;
  out.add(net::Body(23, 161).bytes(NewGpsForm->TeleportBody).take());
}

}  // namespace gps_messages

void RegisterGpsMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace m = gps_messages;
  Handlers.on(74, 1, m::ToGpsForm<&TGPSForm::RecvPoint>, m::kOwner);
  Handlers.on(74, 2, m::ToGpsForm<&TGPSForm::RecvClearPlayerFlags>, m::kOwner);
  Handlers.on(88, 12, m::RecvList, m::kOwner);
  // The other point charges of 88/30 belong to their windows.
  Handlers.onSub(88, 30, 11, m::ToGpsForm<&TGPSForm::RecvGroupRefusal>, m::kOwner);
  Handlers.on(104, 5, m::RecvServiceOpen, m::kOwner);

  Builders.on(74, 1, m::BuildPoint, m::kOwner);
  Builders.on(74, 5, m::BuildUpgrade, m::kOwner);
  Builders.on(88, 16, m::BuildEntry, m::kOwner);
  Builders.on(94, 12, m::BuildEntry, m::kOwner);
  Builders.on(5, 22, m::BuildGoHome, m::kOwner);
  Builders.on(88, 103, m::BuildWalkToPlayer, m::kOwner);
  Builders.on(23, 161, m::BuildTeleportToPlayer, m::kOwner);
}
