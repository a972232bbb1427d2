// Seeds of the stall replies: an own stall opened, signs, goods with a
// points card and a cut record, sales, supply marks and restocks, a
// partner stall of two partners and a furniture stall cut short.
#include "fuzz/seeds/stall_messages_seeds.h"

#include <cstdint>
#include <string>

#include "fixtures/fixture_writers.h"
#include "fixtures/sample_stalls.h"
#include "fixtures/stall_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

// The row numbers of the harness's table.
constexpr uint8_t kOwnOpenRow = 0;
constexpr uint8_t kSignsRow = 1;
constexpr uint8_t kGoodsRow = 3;
constexpr uint8_t kSoldRow = 4;
constexpr uint8_t kSupplyRow = 5;
constexpr uint8_t kRestockRow = 7;
constexpr uint8_t kPartnersRow = 12;
constexpr uint8_t kPartnerSoldRow = 13;
constexpr uint8_t kPiecesRow = 17;
constexpr uint8_t kPieceSoldRow = 18;

void StallSeed(const std::string& root, const std::string& name, uint8_t row,
               const std::string& body) {
  fixtures::Bytes bytes{row};
  bytes.insert(bytes.end(), body.begin() + 2, body.end());
  WriteSeed(root, "stall_messages", name, bytes);
}

}  // namespace

void WriteStallMessagesSeeds(const std::string& root) {
  StallSeed(root, "own_open", kOwnOpenRow, fixtures::OwnStallOpenedBody(30, "Shop", 2, {{1, 50}}));
  StallSeed(root, "signs", kSignsRow, fixtures::StallSignsBody(31, {{1001, "Goods", 3}}));
  fixtures::StallGoods sword{.Slot = 1, .ItemId = 2, .Stock = 1, .Price = 90};
  sword.EnhanceLevel = 11;
  StallSeed(root, "goods", kGoodsRow,
            fixtures::StallGoodsBody(1001, 30, 0, 500, {sword, {.Slot = 60, .ItemId = 1}}, 5));
  StallSeed(root, "sold", kSoldRow, fixtures::StallSoldBody(1, 1, 2, 100, 1));
  StallSeed(root, "supply", kSupplyRow, fixtures::SupplyMarksBody({{1, 10}, {51, 20}}));
  StallSeed(root, "restock", kRestockRow, fixtures::RestockedBody(3, {{1, 2, 1}, {0, 1, 0}}));
  fixtures::StallPartner partner;
  partner.NpcId = 1;
  partner.Equipment[0].ItemId = 2;
  StallSeed(root, "partners", kPartnersRow,
            fixtures::PartnerStallBody(1001, {partner, partner}, 3));
  StallSeed(root, "partner_sold", kPartnerSoldRow, fixtures::PartnerSoldBody(1, 1, 300));
  StallSeed(root, "pieces", kPiecesRow,
            fixtures::FurnitureStallBody(1001, {{.ItemId = 2}, {.SourceSlot = 9, .ItemId = 4}}, 2));
  StallSeed(root, "piece_sold", kPieceSoldRow, fixtures::PieceSoldBody(1, 2, 1, 900, 3));
}

}  // namespace fuzzseeds
