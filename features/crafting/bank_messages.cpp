/*
 * Ties the warehouse menu to the network: an incoming 23/46 opens the menu, and a composed 23/34
 * or 23/35 carries the slot bytes the menu has staged in RequestText.
 */
#include "features/crafting/bank_messages.h"

#include <string>
#include <string_view>

#include "features/crafting/ware_menu.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

namespace storage_messages {

constexpr const char* kOwner = "crafting";

// No field is read.
void RecvOpenWarehouse(std::string_view) {
  if (WareMenu) WareMenu->OpenForEvent();
}

// The staged slot numbers follow the code bytes; without any nothing goes.
void BuildTransfer(uint8_t Minor, net::BodyList& Out) {
  // RequestText is read but not cleared here, and both minors send the same field, so it must be
  // staged for the wanted direction beforehand.
  if (!WareMenu || WareMenu->RequestText.empty()) return;
  Out.add(net::Body(23, Minor).bytes(WareMenu->RequestText).take());
}

}  // namespace storage_messages

void RegisterBankWarehouseMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace m = storage_messages;
  Handlers.on(23, 46, m::RecvOpenWarehouse, m::kOwner);
  Builders.on(
      23, 34, [](uint8_t, uint32_t, net::BodyList& out) { m::BuildTransfer(34, out); }, m::kOwner);
  Builders.on(
      23, 35, [](uint8_t, uint32_t, net::BodyList& out) { m::BuildTransfer(35, out); }, m::kOwner);
}
