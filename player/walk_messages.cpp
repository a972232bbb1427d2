/*
 * Connects walking to the message layer: RegisterWalkMessages hands reply handlers to the
 * dispatcher and body builders to the composer. A walking request carries no arguments of its own;
 * BuildWalk reads the destination and facing from LocalPlayer when it runs, so the walk code must
 * set them before it sends. SentDestX and SentDestY are shared with the walk code, which compares
 * a new path end with them to notice a second click.
 */
#include "player/walk_messages.h"

#include <cstdint>

#include "data/attribute_codes.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/hook_calls.h"
#include "player/move_messages.h"
#include "player/player.h"
#include "player/walk_requests.h"

namespace {

constexpr const char* kWalkOwner = "walk messages";
constexpr uint8_t kWalkMajor = 6;

// 6/1 (walk to), 6/2 (stopped at) and any other minor: the destination with the check and
// marker bytes. Nothing during a wedding, and nothing when the server
// already has this end.
void BuildWalk(uint8_t minor, uint32_t, net::BodyList& out) {
  TPlayer* p = LocalPlayer;
  if (!p || p->WeddingInProgress != 0) return;
  if (p->DestX == p->SentDestX && p->DestY == p->SentDestY) return;
  net::Body body(kWalkMajor, minor);
  body.u8(p->WalkFacing).u16(uint16_t(p->DestX)).u16(uint16_t(p->DestY));
  body.u8(WalkCheckByte(p->CharId, p->GetAttribute(attr::kLevel))).u8(WalkMarkerByte());
  out.add(body);
  // Recorded only once a body has been added. A request dropped during a wedding leaves the old
  // pair, so the same destination can still go out afterwards.
  p->SentDestX = p->DestX;
  p->SentDestY = p->DestY;
}

void CodesOnly(uint8_t major, uint8_t minor, net::BodyList& out) {
  net::Body body(major, minor);
  out.add(body);
}

}  // namespace

void RegisterWalkMessages(net::Dispatcher& handlers, net::Composer& builders) {
  builders.onMajor(kWalkMajor, BuildWalk, kWalkOwner);
  handlers.on(kWalkMajor, 1, RevPlayerWalks, kWalkOwner);
  handlers.on(kWalkMajor, 2, RevStopWalk, kWalkOwner);
  handlers.on(kWalkMajor, 3, RevPlayerPlaced, kWalkOwner);
  handlers.on(45, 22, RevWeddingState, kWalkOwner);

  builders.on(
      23, 73,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(23, 73);
        // EndToolAction zeroes the argument before it sends, so ending a tool action reports 0.
        out.add(body.u8(LocalPlayer ? LocalPlayer->ToolActionArg : 0));
      },
      "tool action messages");
  builders.on(
      39, {50, 51}, [](uint8_t minor, uint32_t, net::BodyList& out) { CodesOnly(39, minor, out); },
      "guild messages");
  // Sent only while the marriage action value is set.
  builders.on(
      45, 8,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!LocalPlayer || links::Ask(WalkLinks().MarriageActionValue, uint8_t(0)) == 0) return;
        net::Body body(45, 8);
        out.add(body.u32(LocalPlayer->CharId));
      },
      "marriage messages");
}
