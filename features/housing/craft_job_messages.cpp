/*
 * Connects the network tables to the furniture manager. Replies of major 64 are handed to it
 * whole, while the request builders read its current fields when they run, so those fields must be
 * set before a send. Each callback tests the global first: without a manager a reply is dropped
 * and a request gets no body.
 */
#include "features/housing/craft_job_messages.h"

#include <cstdint>
#include <string_view>

#include "features/housing/utensil_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/registration.h"

void RegisterCraftJobMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  constexpr const char* kOwner = "crafting jobs";
  Handlers.onMajor(
      64,
      [](std::string_view payload) {
        if (UtensilManage) UtensilManage->RecvMake(payload);
      },
      kOwner);
  // Both minors carry the selected job. The minor is captured by value because the loop variable
  // is gone when the builder runs.
  for (const uint8_t minor : {3, 4})
    Builders.on(
        64, minor,
        [minor](uint8_t, uint32_t, net::BodyList& out) {
          if (UtensilManage) out.add(net::Body(64, minor).u8(UtensilManage->SelectedJob).take());
        },
        kOwner);
  // The running job done at once for points.
  Builders.on(
      23, 148,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (UtensilManage) out.add(net::Body(23, 148).u8(UtensilManage->InstantJob).take());
      },
      kOwner);
  // The hourglass on the house's jobs: its flag and the piece's number.
  Builders.on(
      62, 53,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (UtensilManage)
          out.add(net::Body(62, 53)
                      .u8(UtensilManage->HourglassFlag)
                      .u8(UtensilManage->PendingFlag)
                      .take());
      },
      kOwner);
}

void RegisterStartup_utensilManage(registration::StartupRegistry& Tables) {
  Tables.RegisterCreate("TUtensilManage", [] {
    // An existing manager is kept, so a repeated create neither leaks it nor loses its state.
    if (!UtensilManage) UtensilManage = new TUtensilManage();
  });
  registration::RegisterDeleteOnFree(Tables, "TUtensilManage", UtensilManage);
}
