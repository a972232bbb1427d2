// Seeds of the trade replies: a pairing, results, the partner's offer with
// a 2 x 2 item, one too wide and a cut record, and the lock replies.
#include "fuzz/seeds/trade_messages_seeds.h"

#include <cstdint>
#include <string>

#include "fixtures/fixture_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/trade_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

// The row numbers of the harness's table.
constexpr uint8_t kAskRow = 0;
// These are plain literals repeated by hand, so a row that moves in the harness's table must be
// changed here too, or its seeds drive another message.
constexpr uint8_t kResultRow = 1;
constexpr uint8_t kOfferRow = 2;
constexpr uint8_t kPartnerResultRow = 4;
constexpr uint8_t kRefusedRow = 9;
constexpr uint8_t kCodeResultRow = 11;
constexpr uint8_t kAuctionOpenRow = 12;
constexpr uint8_t kLockRow = 20;
constexpr uint8_t kSightSeeRow = 22;
constexpr uint8_t kDeliveryRow = 23;
constexpr uint8_t kCourierRow = 24;
constexpr uint32_t kFuzzCourier = 14001;  // the harness's partner

// The row byte stands in for the major and minor, which the fixtures put first in every body. The
// body must hold at least those two bytes, since begin() + 2 is not checked.
void TradeSeed(const std::string& root, const std::string& name, uint8_t row,
               const std::string& body) {
  fixtures::Bytes bytes{row};
  // The body after its major and minor.
  bytes.insert(bytes.end(), body.begin() + 2, body.end());
  WriteSeed(root, "trade_messages", name, bytes);
}

}  // namespace

void WriteTradeMessagesSeeds(const std::string& root) {
  using fixtures::TradeOfferItem;
  TradeSeed(root, "ask", kAskRow, fixtures::TradeAskBody(1, 1001));
  TradeSeed(root, "result_complete", kResultRow, fixtures::TradeCodeBody(2, 4));
  TradeSeed(root, "partner_result", kPartnerResultRow, fixtures::TradeCodeBody(11, 12));
  TradeSeed(root, "refused", kRefusedRow, fixtures::TradeCodeBody(43, 3));
  TradeSeed(root, "offer_fits", kOfferRow,
            fixtures::TradeOfferBody(500, {TradeOfferItem{2}, TradeOfferItem{2, 1},
                                           TradeOfferItem{5}, TradeOfferItem{1, 9}}));
  TradeSeed(root, "offer_too_wide", kOfferRow,
            fixtures::TradeOfferBody(1, {TradeOfferItem{1}, TradeOfferItem{3}, TradeOfferItem{4}}));
  // The cut counts the major and minor, so of the 20 bytes kept at most 18 follow the row byte.
  TradeSeed(root, "offer_cut", kOfferRow,
            fixtures::TradeOfferBody(7, {TradeOfferItem{2}}).substr(0, 20));
  // With the major and minor dropped, the seed is two bytes: row 11 and the value 1.
  TradeSeed(root, "code_result", kCodeResultRow, fixtures::BodyWriter(35, 5).u8(1).take());
  TradeSeed(root, "auction_open", kAuctionOpenRow, fixtures::BodyWriter(95, 0).u8(1).u32(3).take());
  // The three seeds differ only in their last byte. std::to_string takes the uint8_t as an int, so
  // the names end in the digits 1 to 3.
  for (const uint8_t state : {1, 2, 3})
    TradeSeed(root, "delivery_" + std::to_string(state), kDeliveryRow,
              fixtures::BodyWriter(25, 20).u32(kFuzzCourier).u8(state).take());
  TradeSeed(root, "courier", kCourierRow,
            fixtures::BodyWriter(25, 21).u32(kFuzzCourier).u8(1).take());
  // Both bytes of 0x0101 are 1, so the value reads the same in either byte order.
  TradeSeed(root, "lock", kLockRow, fixtures::BodyWriter(104, 13).u16(0x0101).take());
  TradeSeed(root, "sightsee_offer", kSightSeeRow,
            fixtures::BodyWriter(87, 1).u8(1).u16(12001).take());
  // Two bytes follow the row here against three in the offer above, so a 16-bit read after the
  // first byte runs out halfway.
  TradeSeed(root, "sightsee_short", kSightSeeRow, fixtures::BodyWriter(87, 1).u8(1).u8(7).take());
}

}  // namespace fuzzseeds
