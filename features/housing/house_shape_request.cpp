/*
 * Keeps the single shared house-shape choice and builds request 23/94 from it, reading both bytes
 * when the request is built, not when it is registered.
 */
#include "features/housing/house_shape_request.h"

#include <cstdint>

#include "net/body_writer.h"
#include "net/composer.h"

THouseShapeChoice& HouseShapeChoice() {
  static THouseShapeChoice choice;
  return choice;
}

void RegisterHouseShapeRequest(net::Composer& builders) {
  builders.on(
      23, 94,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const THouseShapeChoice& c = HouseShapeChoice();
        out.add(net::Body(23, 94).u8(c.ItemSlot).u8(c.ShapeKind).take());
      },
      "house shape");
}
