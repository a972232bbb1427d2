#include "player/emote_requests.h"

#include "net/body_writer.h"
#include "net/composer.h"
#include "player/player.h"

namespace {

constexpr const char* kEmoteRequestOwner = "emote requests";

}  // namespace

TEmoteRequestLinks& EmoteRequestLinks() {
  static TEmoteRequestLinks links;
  return links;
}

void RegisterEmoteRequests(net::Composer& builders) {
  builders.on(
      32, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const TEmoteRequestLinks& links = EmoteRequestLinks();
        if (!links.EmotionCode) return;
        net::Body body(32, 1);
        out.add(body.u8(links.EmotionCode()));
      },
      kEmoteRequestOwner);
  // The frame set, not the action code: the pose lists (32/2 replies) carry
  // frame sets too, so the server relays what the receivers read.
  builders.on(
      32, 2,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!LocalPlayer) return;
        net::Body body(32, 2);
        out.add(body.u8(LocalPlayer->FrameSet));
      },
      kEmoteRequestOwner);
  builders.on(
      32, 3,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(32, 3);
        out.add(body);
      },
      kEmoteRequestOwner);
}
