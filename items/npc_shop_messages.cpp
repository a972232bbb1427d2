// Major 27: buying from and selling to NPCs.
#include <string>
#include <string_view>

#include "gui/boxes/talk_msg_form.h"
#include "items/inventory_messages.h"
#include "items/npc_shop.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"

namespace {

// Shows the results of buying from and selling to NPCs, opens the sell window when the server
// asks, and supplies the bodies of both requests. The store and sell windows build their byte
// strings themselves; the builders here only copy them at sending time and add nothing when there
// is no window or no body.
constexpr int32_t kResultMs = 2000;

// Indexed by the result code, so the order is fixed: code 2 gives "Your inventory is full!".
constexpr std::string_view kBuyTexts[] = {
    "",
    "Not enough Gold!",
    "Your inventory is full!",
    "Purchase can't fit in inventory!",
    "Trade failed",
    "Not enough space",
    "Free at least 2 slots",
    "Insufficient storage space.",
};
constexpr std::string_view kSellTexts[] = {
    "",
    "Your Gold is at maximum!",
    "No such item in your inventory!",
    "Too many items to sell!",
    "Trade failed",
    "Not enough space",
};

// Code 0 shows nothing; a code beyond the table shows the box empty.
template <size_t N>
void ShowResult(std::string_view payload, const std::string_view (&texts)[N]) {
  net::Reader r(payload);
  const uint8_t code = r.u8();
  if (code == 0) return;
  ShowTimedMessage(code < N ? texts[code] : std::string_view(), kResultMs);
}

void OpenSellWindow(uint8_t kind) {
  if (!SaleToNpcForm) return;
  // The kind is set first so that the window opens for the right buyer; 27/3 passes kind 1 and
  // 27/4 kind 0.
  SaleToNpcForm->SetBuyerKind(kind);
  SaleToNpcForm->Show();
}

}  // namespace

void RevBuyResult(std::string_view payload) {
  ShowResult(payload, kBuyTexts);
}

void RevSellResult(std::string_view payload) {
  ShowResult(payload, kSellTexts);
}

void RegisterNpcShopMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(27, 1, RevBuyResult, kItemsOwner);
  handlers.on(27, 2, RevSellResult, kItemsOwner);
  handlers.on(
      27, 3, [](std::string_view) { OpenSellWindow(1); }, kItemsOwner);
  handlers.on(
      27, 4, [](std::string_view) { OpenSellWindow(0); }, kItemsOwner);
  // Whoever sends, the bodies are the windows' as last built.
  builders.on(
      27, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!NpcStoreForm || NpcStoreForm->BuyString.empty()) return;
        out.add(net::Body(27, 1).bytes(NpcStoreForm->BuyString));
      },
      kItemsOwner);
  builders.on(
      27, 2,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // SaleBody starts with the two message codes, which Body(27, 2) already supplies, so they
        // are cut off. The size test keeps substr(2) within the string.
        if (!SaleToNpcForm || SaleToNpcForm->SaleBody.size() < 2) return;
        out.add(net::Body(27, 2).bytes(std::string_view(SaleToNpcForm->SaleBody).substr(2)));
      },
      kItemsOwner);
}
