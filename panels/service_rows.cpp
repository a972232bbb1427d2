/*
 * Answers two server messages with one call each on a global object, and ignores the message while
 * that object is null.
 */
#include "panels/service_rows.h"

#include <string_view>

#include "data/item_table.h"
#include "items/garage_form.h"
#include "net/dispatcher.h"

void RegisterServiceRows(net::Dispatcher& Handlers, net::Composer&) {
  constexpr const char* kOwner = "service rows";
  Handlers.on(
      104, 1,
      [](std::string_view) {
        if (GarageForm) GarageForm->Show();
      },
      kOwner);
  Handlers.on(
      104, 24,
      [](std::string_view payload) {
        if (ItemTable) ItemTable->ApplyIdList(payload);
      },
      kOwner);
}
