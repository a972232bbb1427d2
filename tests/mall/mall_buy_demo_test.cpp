// The answers of the --demo-mall-buy server that the client cannot show
// yet by itself: the points shop's purchase lines and the gifts of every
// currency, and the requests it must not answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/demo_mall.h"
#include "fixtures/demo_mall_buy.h"
#include "fixtures/frame_writer.h"
#include "fixtures/mall_writers.h"

namespace {

using Bodies = std::vector<std::string>;
using fixtures::BodyWriter;
using Scene = fixtures::MallBuyScene;

std::string ShopPurchase(const std::vector<uint8_t>& bytes) {
  BodyWriter w(80, 1);
  for (const uint8_t b : bytes)
    w.u8(b);
  return w.take();
}

TEST(MallBuyDemo, PointShopPurchaseLinesAreAnsweredByTheirOffers) {
  const uint16_t potion = fixtures::MallScene::kPotion, herb = fixtures::MallScene::kHerb;
  struct Case {
    const char* What;
    std::vector<uint8_t> Lines;  // count, then mark and count a line
    Bodies Expected;
  };
  const Case cases[] = {
      {"a bundle is paid once, single pieces each",
       {2, 1, 5, 2, 4},
       {fixtures::PointShopItemBody(3, potion, 20, 5),
        fixtures::PointShopItemBody(3, herb, 12, 4)}},
      {"marks outside the list and empty lines are skipped", {3, 0, 1, 4, 1, 2, 0}, {}},
      {"a body cut short answers the lines it holds",
       {2, 2, 1},
       {fixtures::PointShopItemBody(3, herb, 3, 1)}},
      {"no count", {}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fixtures::PointShopPurchaseAnswers(ShopPurchase(c.Lines)), c.Expected) << c.What;
  // The balance pays for what was bought, and a level-up after it starts
  // from what is left.
  uint32_t points = 30;
  fixtures::PointShopPurchaseAnswers(ShopPurchase({2, 1, 5, 2, 1}), &points);
  EXPECT_EQ(points, 7u);
  fixtures::PointShopPurchaseAnswers(ShopPurchase({1, 3, 1}), &points);
  EXPECT_EQ(points, 0u);  // never below nothing
}

TEST(MallBuyDemo, GiftsArePaidInTheirCurrencyAndBenHasRoomForOne) {
  const fixtures::DemoWorld world;
  const auto gift = [&](uint8_t minor, uint32_t receiver, uint8_t quantity) {
    return BodyWriter(75, minor)
        .u32(receiver)
        .u8(1)
        .u16(Scene::kCostume)
        .u8(Scene::kGoodsCategory)
        .u8(quantity)
        .u16(Scene::kFirstOfferNo)
        .take();
  };
  const std::string notice = fixtures::GiftNoticeBody(world.OtherName, Scene::kCostume, 2);
  const uint32_t cost = 2 * Scene::kCostumePoints;
  struct Case {
    const char* What;
    std::string Request;
    Bodies Expected;
  };
  const Case cases[] = {
      {"points",
       gift(7, world.OtherId, 2),
       {fixtures::PurchaseDoneBody(
            fixtures::MallScene::kPointsA + fixtures::MallScene::kPointsB - cost, cost,
            Scene::kCostume, 2),
        notice}},
      {"gold coins", gift(8, world.OtherId, 2), {BodyWriter(26, 6).u32(cost).take(), notice}},
      // The demo's goods have no bonus price: nothing to pay.
      {"bonus points", gift(9, world.OtherId, 2), {notice}},
      {"someone else", gift(7, world.OtherId + 1, 2), {}},
      {"cut short", gift(7, world.OtherId, 2).substr(0, 12), {}},
  };
  for (const Case& c : cases) {
    uint8_t room = 1;
    EXPECT_EQ(fixtures::MallGiftAnswers(c.Request, world, room), c.Expected) << c.What;
  }
  uint8_t full = 0;
  EXPECT_EQ(fixtures::MallGiftAnswers(gift(7, world.OtherId, 1), world, full),
            Bodies{fixtures::GiftNoSpaceBody(world.OtherName)});
}

}  // namespace
