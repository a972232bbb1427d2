/*
 * Ties major 25 to the trade windows in both directions. Incoming payloads are passed by the
 * dispatcher to a manager or menu method, and outgoing bodies are built by composer callbacks from
 * what the windows hold at that time. Callbacks that need a window or manager test its global
 * pointer first: without it an incoming message is dropped and a request adds no body.
 */
#include "features/trade/trade_messages.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/trade/partner_trade_menu.h"
#include "features/trade/trade_manage.h"
#include "gui/lists/editor.h"
#include "items/trade_item_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

namespace {

constexpr const char* kTradeOwnerTm = "trade";

// The gold editor as a number: empty (or not a number) counts 0.
uint32_t TradeGoldOfTm(const TFq_Editor* editor) {
  // The whole text has to be a number that fits 32 bits. "250" gives 250, while "12a" and
  // "5000000000" both give 0, because the first leaves characters unread and the second overflows.
  if (!editor) return 0;
  const std::string& text = editor->Text;
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

template <class Manage>
void AddTargetRequestTm(net::Composer& builders, uint8_t minor, Manage*& manage) {
  // The callback keeps a reference to the pointer variable, not a copy of its value, so a manager
  // created or destroyed after registration is seen when the request is built. The variable must
  // therefore outlive the composer's row, which the globals passed below do.
  builders.on(
      25, minor,
      [&manage](uint8_t m, uint32_t, net::BodyList& out) {
        if (!manage) return;
        out.add(net::Body(25, m).u32(manage->TargetId));
      },
      kTradeOwnerTm);
}

}  // namespace

void RegisterTradeMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(
      25, 1,
      [](std::string_view p) {
        if (TradeManage) TradeManage->RevTradeAsk(p);
      },
      kTradeOwnerTm);
  handlers.on(
      25, 2,
      [](std::string_view p) {
        if (TradeManage) TradeManage->RevTradeResult(p);
      },
      kTradeOwnerTm);
  handlers.on(
      25, 3,
      [](std::string_view p) {
        if (TradeManage) TradeManage->RevTradeOffer(p);
      },
      kTradeOwnerTm);
  handlers.on(
      25, 10,
      [](std::string_view p) {
        if (TradeFNpcManage) TradeFNpcManage->RevTradeAsk(p);
      },
      kTradeOwnerTm);
  handlers.on(
      25, 11,
      [](std::string_view p) {
        if (TradeFNpcManage) TradeFNpcManage->RevTradeResult(p);
      },
      kTradeOwnerTm);
  handlers.on(
      25, 12,
      [](std::string_view p) {
        if (TradeFNpcMenu) TradeFNpcMenu->RevPartnerOffer(p);
      },
      kTradeOwnerTm);
  // A free function takes the refusals, so this row has no window pointer to test.
  handlers.on(25, 43, RevTradeRefused, kTradeOwnerTm);

  AddTargetRequestTm(builders, 1, TradeManage);
  AddTargetRequestTm(builders, 10, TradeFNpcManage);
  AddTargetRequestTm(builders, 40, TradeUtensilManage);
  builders.on(
      25, 2,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!TradeItemForm) return;
        // The gold goes first as four bytes, then SlotString exactly as the form holds it.
        out.add(net::Body(25, 2)
                    .u32(TradeGoldOfTm(TradeItemForm->OwnGold))
                    .bytes(TradeItemForm->SlotString));
      },
      kTradeOwnerTm);
  builders.on(
      25, 3,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!TradeItemForm) return;
        out.add(net::Body(25, 3).u8(TradeItemForm->AnswerByte));
      },
      kTradeOwnerTm);
  builders.on(
      25, 11,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!TradeFNpcMenu) return;
        out.add(
            net::Body(25, 11).u32(TradeFNpcMenu->OwnGoldValue()).u8(TradeFNpcMenu->PartnerSlot));
      },
      kTradeOwnerTm);
  builders.on(
      25, 12,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!TradeFNpcMenu) return;
        out.add(net::Body(25, 12).u8(TradeFNpcMenu->Decision));
      },
      kTradeOwnerTm);
}
