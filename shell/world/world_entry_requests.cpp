/*
 * Registers the builders for the bodies of the four requests the world entry sends; three of them
 * carry nothing but their codes.
 */
#include "shell/world/world_entry_requests.h"

#include <cstdint>

#include "net/body_writer.h"
#include "net/composer.h"
#include "net/queues.h"

namespace {

// Just the two code bytes.
void AddCodesOnly(uint8_t major, uint8_t minor, net::BodyList& out) {
  net::Body body(major, minor);
  out.add(body);
}

}  // namespace

void RegisterWorldEntryRequests(net::Composer& builders) {
  builders.on(
      37, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(37, 1);
        // The server address is read each time a body is built, so a change after registration is
        // picked up.
        body.rest(net::Connection().ServerAddress);
        out.add(body);
      },
      "world list messages");
  builders.on(
      23, 66, [](uint8_t, uint32_t, net::BodyList& out) { AddCodesOnly(23, 66, out); },
      "stall messages");
  builders.on(
      23, {52, 54},
      [](uint8_t minor, uint32_t, net::BodyList& out) { AddCodesOnly(23, minor, out); },
      "house, fishing and vehicle item messages");
}
