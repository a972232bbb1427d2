// The vehicle rows: the replies of majors 15 and 23 that the vehicle manager
// answers, and the requests it composes from its fields.
#include <cstdint>
#include <string_view>

#include "actors/traffic_tool.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/arith_errors.h"
#include "player/traffic_manage.h"

namespace {

constexpr const char* kOwner = "vehicle messages";

using Handler = void (Pv_TTrafficManage::*)(std::string_view);

net::Handler To(Handler h) {
  return [h](std::string_view payload) {
    if (TrafficManage) (TrafficManage->*h)(payload);
  };
}

// 15/8, 15/9, 15/10 and 15/14: the bag slot and item the manager holds.
void BuildPending(uint8_t minor, uint32_t, net::BodyList& out) {
  if (!TrafficManage) return;
  net::Body body(15, minor);
  out.add(body.u8(TrafficManage->PendingSlot).u16(TrafficManage->PendingItemId));
}

}  // namespace

void RegisterTrafficMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(15, 10, To(&Pv_TTrafficManage::RevBoard), kOwner);
  handlers.on(15, 11, To(&Pv_TTrafficManage::RevDismount), kOwner);
  handlers.on(15, 12, To(&Pv_TTrafficManage::RevDeployed), kOwner);
  handlers.on(15, 13, To(&Pv_TTrafficManage::RevCollected), kOwner);
  handlers.on(15, 15, To(&Pv_TTrafficManage::RevVehicleDamaged), kOwner);
  handlers.on(15, 18, To(&Pv_TTrafficManage::RevDeployedAndBoard), kOwner);
  handlers.on(15, 22, To(&Pv_TTrafficManage::RevRemoved), kOwner);
  handlers.on(
      15, 23, [](std::string_view) { ShowTimedMessage("Not enough fuel", 2000); }, kOwner);
  handlers.on(23, 102, To(&Pv_TTrafficManage::RevVehicleList), kOwner);
  handlers.on(23, 115, To(&Pv_TTrafficManage::RevRiderList), kOwner);

  // 15/7: the selected parked vehicle's bag slot and item; nothing without
  // one.
  builders.on(
      15, 7,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const Pv_TTrafficTool* v =
            TrafficManage ? TrafficManage->Vehicle(TrafficManage->SelectedIndex) : nullptr;
        if (!v) return;
        net::Body body(15, 7);
        // An id past 16 bits is a range error: nothing goes out.
        out.add(body.u8(v->BagSlot).u16(uint16_t(CheckedIndex(v->CharId, 0, 65535))));
      },
      kOwner);
  builders.on(15, {8, 9, 10, 14}, BuildPending, kOwner);
  builders.on(
      15, 13,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!TrafficManage) return;
        net::Body body(15, 13);
        out.add(body.u32(TrafficManage->WreckOwnerId));
      },
      kOwner);
}
