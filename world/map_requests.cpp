/*
 * Registers the builder of request 23/132, which reads the robot style at the moment of composing
 * and sends 0 without a local player.
 */
#include "world/map_requests.h"

#include "actors/base_player.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"

void RegisterMapRequests(net::Composer& builders) {
  builders.on(
      23, 132,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(23, 132);
        body.u8(LocalPlayer ? LocalPlayerBase()->RobotStyle : 0);
        out.add(body);
      },
      "scene map");
}
