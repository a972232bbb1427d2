// The player market's requests and replies.
#include <string_view>

#include "items/inventory_messages.h"
#include "items/market_forms.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/player.h"

// Ties the market windows to the network: handlers pass replies to the windows or the player, and
// builders turn a window's stored data into a request body. A builder gets only the message
// numbers, so it reads Amount, Selection or CollectString as the window last left them, which is
// why the windows fill these before they call Send. Handlers and builders alike do nothing when
// the window or player they need is null.
void RegisterMarketMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(
      23, 63,
      [](std::string_view p) {
        if (SaleNetMenu) SaleNetMenu->RevSaleNet(p);
      },
      kItemsOwner);
  handlers.on(
      23, 64,
      [](std::string_view) {
        if (SaleMenu) SaleMenu->Show();
      },
      kItemsOwner);
  handlers.on(
      23, 65,
      [](std::string_view) {
        // Reopens the gate: ListRequest and Collect refuse to send while this byte is not 0.
        if (LocalPlayer) LocalPlayer->MarketPending = 0;
      },
      kItemsOwner);
  handlers.on(
      23, 67,
      [](std::string_view p) {
        if (SaleMenu) SaleMenu->RevSaleWebResult(p);
      },
      kItemsOwner);
  // The gold moved, from the editor as the button read it.
  builders.on(
      26, {3, 4},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        if (!SaleMenu) return;
        out.add(net::Body(26, minor).u32(SaleMenu->Amount));
      },
      kItemsOwner);
  // The selected bag slots or list entries.
  builders.on(
      23, {40, 41},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        if (!SaleMenu || SaleMenu->Selection.empty()) return;
        out.add(net::Body(23, minor).bytes(SaleMenu->Selection));
      },
      kItemsOwner);
  builders.on(
      23, {42, 44},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        // These two list requests carry no data, so the body is the codes alone.
        net::Body body(23, minor);
        out.add(body);
      },
      kItemsOwner);
  builders.on(
      23, 43,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!SaleNetMenu) return;
        out.add(net::Body(23, 43).bytes(SaleNetMenu->CollectString));
      },
      kItemsOwner);
}
