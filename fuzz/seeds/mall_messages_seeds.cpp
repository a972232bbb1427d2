// Seeds of the mall replies: a catalogue of every category and currency, one
// cut short, a stock update above and within the stock, and activity
// switches with a flag and a value out of range; the points shop's offer
// list (whole and cut), its results and refusals, and the level-up offers;
// the box contents (within, past and short of their count), the card's
// allowance and notice, the forge's results (one with a slot past the
// cells), the forage, piggy bank and feather replies (whole, cut and with
// slots out of range), the EXP card's results, the ticker's blessing line
// and the EXP bonus's counts (whole and cut).
#include "fuzz/seeds/mall_messages_seeds.h"

#include <string>
#include <vector>

#include "fixtures/card_writers.h"
#include "fixtures/egg_writers.h"
#include "fixtures/expcard_writers.h"
#include "fixtures/feather_writers.h"
#include "fixtures/forage_writers.h"
#include "fixtures/mall_writers.h"
#include "fixtures/piggy_writers.h"
#include "fixtures/points_shop_writers.h"
#include "fixtures/ticker_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

void Seed(const std::string& root, const std::string& name, const std::string& body,
          bool activity = false) {
  // The harness takes the minor and what follows it; 0 stands for 23/14.
  std::string input = activity ? std::string(1, '\0') + body.substr(2) : body.substr(1);
  WriteSeed(root, "mall_messages", name, fixtures::Bytes(input.begin(), input.end()));
}

// The points shop's replies: 255 then the minor of major 80; 254 then the
// body of 20/58 after its minor.
void PointsSeed(const std::string& root, const std::string& name, const std::string& body) {
  const bool talk = uint8_t(body[0]) == 20;
  std::string input = std::string(1, char(talk ? 254 : 255)) + body.substr(talk ? 2 : 1);
  WriteSeed(root, "mall_messages", name, fixtures::Bytes(input.begin(), input.end()));
}

// The other majors: 253, 252 and 251 stand for 23, 88 and 108, the minor
// and the body following.
void ServiceSeed(const std::string& root, const std::string& name, const std::string& body) {
  const uint8_t major = uint8_t(body[0]);
  const char route = char(major == 23 ? 253 : major == 88 ? 252 : 251);
  std::string input = std::string(1, route) + body.substr(1);
  WriteSeed(root, "mall_messages", name, fixtures::Bytes(input.begin(), input.end()));
}

}  // namespace

void WriteMallMessagesSeeds(const std::string& root) {
  std::vector<fixtures::CatalogueRecord> all;
  for (uint8_t cat = 1; cat <= 9; ++cat) {
    fixtures::CatalogueRecord r;
    r.ItemId = uint16_t(1 + cat % 8);
    r.Category = cat;
    r.PointPrice = cat == 8 ? 1 : 20;
    r.GoldPrice = cat % 2 ? 30 : 0;
    r.BonusPrice = cat % 3 ? 0 : 40;
    r.BadgeKind = cat % 2;
    r.PricePercent = 90;
    r.OfferNo = cat;
    r.StockLeft = 5;
    all.push_back(r);
  }
  Seed(root, "catalogue", fixtures::CatalogueBody(1, all));
  Seed(root, "catalogue_update", fixtures::CatalogueBody(2, all));
  const std::string cut = fixtures::CatalogueBody(1, all, 12);
  Seed(root, "catalogue_count_too_big", cut);
  Seed(root, "catalogue_cut", cut.substr(0, cut.size() - 5));
  Seed(root, "stock_sold", fixtures::StockSoldBody(2, 1, 1, 2));
  Seed(root, "stock_oversold", fixtures::StockSoldBody(2, 1, 1, 9));
  Seed(root, "activity_bags", fixtures::ActivityBody(19, 1), true);
  Seed(root, "activity_half_price", fixtures::ActivityBody(10, 2), true);
  Seed(root, "activity_flag_25", fixtures::ActivityBody(25, 1), true);
  const std::string offers = fixtures::PointsOfferListBody({{1, 10, 1}, {2, 40, 5}, {3, 5, 1}});
  PointsSeed(root, "points_offers", offers);
  PointsSeed(root, "points_offers_cut", offers.substr(0, offers.size() - 3));
  PointsSeed(root, "points_bought", fixtures::PointsBoughtBody(2, 40, 5));
  PointsSeed(root, "points_pending", fixtures::PointsPendingBody(1, 10, 1));
  PointsSeed(root, "points_deducted", fixtures::PointsDeductedBody(10));
  PointsSeed(root, "points_busy", std::string{char(80), char(8)});
  PointsSeed(root, "points_level_up", fixtures::LevelUpOfferBody(3));
  PointsSeed(root, "points_partner_level_up", fixtures::LevelUpOfferBody(5));
  PointsSeed(root, "points_level_up_refused", fixtures::LevelUpOfferBody(6, 1));

  Seed(root, "egg_contents", fixtures::EggContentsBodyOf(11, 1));
  Seed(root, "egg_contents_43", fixtures::EggContentsBodyOf(43, 2));
  const std::string eggs = fixtures::EggContentsBody({{1, 2, 125, 1}, {3, 1, 5, 0}}, 3);
  Seed(root, "egg_contents_short", eggs);
  Seed(root, "card_allowance", fixtures::AllowanceBody(3));
  Seed(root, "card_allowance_cut", fixtures::AllowanceBody(3).substr(0, 4));
  Seed(root, "card_offer_replaced", fixtures::OfferReplacedBody());
  Seed(root, "forge_succeeded", fixtures::ForgeSucceededBody(7, 4));
  Seed(root, "forge_slot_60", fixtures::ForgeSucceededBody(60, 1));
  Seed(root, "forge_held", fixtures::ForgeReplyBody(3, {7}));
  Seed(root, "forge_cut", fixtures::ForgeReplyBody(1));
  ServiceSeed(root, "forage_found", fixtures::ForageItemFoundBody(2, 3));
  ServiceSeed(root, "forage_ended", fixtures::ForageEndedBody(2, 1, 1));
  ServiceSeed(root, "forage_ended_out_of_range", fixtures::ForageEndedBody(60, 12, 2));
  ServiceSeed(root, "forage_lock", fixtures::ForageLockBody(60));
  for (const uint8_t result : {0, 1, 2})
    ServiceSeed(root, "piggy_balance_" + std::to_string(result),
                fixtures::PiggyBalanceBody(result, 1'200));
  ServiceSeed(root, "piggy_balance_cut", fixtures::PiggyBalanceBody(0, 1'200).substr(0, 5));
  ServiceSeed(root, "feather_refused", fixtures::FeatherRefusedBody(3));
  ServiceSeed(root, "feather_sent", fixtures::FeatherSentBody(1, 2, "abc\r\n"));
  const std::string delivered = fixtures::FeatherDeliveredBody(2, 1, "Hi\r\n");
  ServiceSeed(root, "feather_delivered", delivered);
  ServiceSeed(root, "feather_cut", delivered.substr(0, 7));
  for (const uint8_t kind : {1, 2, 3})
    ServiceSeed(root, "exp_card_" + std::to_string(kind),
                fixtures::ExpCardResultBody(kind, 12'004, 1, 10'000));
  ServiceSeed(root, "exp_card_cut", fixtures::ExpCardResultBody(2, 12'004, 0, 10'000).substr(0, 8));
  ServiceSeed(root, "blessing", fixtures::BlessingAnnouncementBody("Ben"));
  ServiceSeed(root, "exp_bonus_counts", fixtures::ExpBonusCountsBody(120, 2, 1));
  ServiceSeed(root, "exp_bonus_counts_cut", fixtures::ExpBonusCountsBody(120, 2, 1, 2));
}

}  // namespace fuzzseeds
