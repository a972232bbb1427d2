// Seeds of the mall replies: a catalogue of every category and currency, one
// cut short, a stock update above and within the stock, and activity
// switches with a flag and a value out of range; the points shop's offer
// list (whole and cut), its results and refusals, and the level-up offers.
#include "fuzz/seeds/mall_messages_seeds.h"

#include <string>
#include <vector>

#include "fixtures/mall_writers.h"
#include "fixtures/points_shop_writers.h"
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
}

}  // namespace fuzzseeds
