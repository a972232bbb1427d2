#include "player/remote_messages.h"

#include <string_view>

#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "player/player.h"

namespace {

constexpr std::string_view kRemoteOwner = "remote control";

void RevRemoteFlag(std::string_view payload) {
  net::Reader r(payload);
  const bool on = r.boolean();
  if (!LocalPlayer) return;
  LocalPlayer->AutoPlayRunning = on ? 1 : 0;
  // The camp light shows at the player while the flag is on.
  LocalPlayer->CampLightOn = on ? 1 : 0;
}

// Kind 1: the pending request was answered; kind 2: the remote is ready;
// other kinds change nothing.
void RevRemoteState(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t kind = r.u8();
  if (!LocalPlayer) return;
  if (kind == 1) LocalPlayer->RemotePending = 0;
  if (kind == 2) LocalPlayer->RemoteReady = 1;
}

}  // namespace

void RegisterRemoteMessages(net::Dispatcher& handlers) {
  handlers.on(23, 41, RevRemoteFlag, kRemoteOwner);
  handlers.on(23, 87, RevRemoteState, kRemoteOwner);
}
