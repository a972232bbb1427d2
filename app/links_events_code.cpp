/*
 * Fills three slots of the shared service-message table with handlers that look up the serial
 * number form when called, so a reply that comes while its pointer is null is dropped.
 */
#include "app/links.h"

#include <string_view>

#include "features/events/serial_number_form.h"
#include "hud/service_messages.h"

// The event code window takes the service family's replies 41/1 to 41/3.
void WireEventCodeLinks() {
  TServiceMessageLinks& service = ServiceMessageLinks();
  service.SerialOpen = [](std::string_view payload) {
    if (GetSerialNumberForm) GetSerialNumberForm->RevOpen(payload);
  };
  service.SerialCode = [](std::string_view payload) {
    if (GetSerialNumberForm) GetSerialNumberForm->RevCode(payload);
  };
  service.SerialAlreadyReceived = [](std::string_view payload) {
    if (GetSerialNumberForm) GetSerialNumberForm->RevTaken(payload);
  };
}
