// The catalogue read into the three offer sets: capacities and the refused
// catalogue, featured offers, the front page's reserved slots, skipped
// records, stock updates, offer lookups, prices and the two discounts, and the
// mall's requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "net/field_codec.h"
#include "tests/mall/mall_fixture.h"

namespace {

using malltest::CatalogueRecord;
using malltest::Lines;

// Gives a record with a points price and leaves the gold and bonus prices at the record's
// defaults, so a test that wants another currency has to set that price itself.
CatalogueRecord Points(uint16_t item, uint8_t category, uint16_t price = 10, uint16_t offerNo = 1) {
  CatalogueRecord r;
  r.ItemId = item;
  r.Category = category;
  r.PointPrice = price;
  r.OfferNo = offerNo;
  return r;
}

class MallCatalogue : public ::testing::Test, public malltest::MallWorld {
 protected:
  // The record list goes through the dispatcher. Minor 1 is the first catalogue, which empties the
  // cart; minor 2 is an update, which rechecks the cart and keeps what is still offered.
  void Catalogue(const std::vector<CatalogueRecord>& records, uint8_t minor = 1) {
    Receive(fixtures::CatalogueBody(minor, records));
  }
  // A cart with a line, a total and a balance, as a purchase leaves them.
  void FillCart() {
    // The line the catalogue below offers again, so an update keeps it.
    M().Cart[1].ItemId = 1001;
    M().Cart[1].Category = 1;
    M().Cart[1].PointPrice = 10;
    M().Cart[1].PricePercent = 100;
    M().CartQty[1] = 2;
    M().CartCount = 1;
    // The total is not the line's real price of 2 * 10 = 20, so a total that still reads 40
    // afterwards was left alone and not worked out again.
    M().CartTotal = 40;
    M().PointBalance = 500;
  }
  // Offers are numbered from 1, as in the cart, and Count is the number of the last one in use, so
  // the loop runs up to and including Count.
  std::vector<uint16_t> Items(TOfferSet& set, int32_t list) {
    std::vector<uint16_t> ids;
    for (int32_t k = 1; k <= set.Count[size_t(list)]; ++k)
      ids.push_back(set.At(list, k)->ItemId);
    return ids;
  }
};

// All three prices are above 0, so the one record lands in the points, gold and bonus sets alike.
// Its badge also puts it into each set's featured list, besides the list of its category.
TEST_F(MallCatalogue, RecordBecomesOfferInEveryPricedCurrency) {
  CatalogueRecord r{1001, 5, 300, 90, 1, 2, 40, 70, 777, 12, 1};
  Catalogue({r});
  const TMallOffer& o = *M().PointOffers.At(2, 1);
  EXPECT_EQ((std::vector<int>{o.ItemId, o.PackCount, o.PointPrice, o.PricePercent, o.BadgeKind,
                              o.Category, o.BonusPrice, o.GoldPrice, o.OfferNo, o.StockLeft,
                              o.BuyTwoGetOne, o.Valid}),
            (std::vector<int>{1001, 5, 300, 90, 1, 2, 40, 70, 777, 12, 1, 1}));
  for (TOfferSet* set : {&M().PointOffers, &M().GoldOffers, &M().BonusOffers}) {
    EXPECT_EQ(set->Count[2], 1);
    EXPECT_EQ(set->Count[TOfferSet::kFeatured], 1);
  }
  EXPECT_EQ(M().CatalogueValid, 1);
  EXPECT_EQ(M().CurrentPage, 1);
  EXPECT_EQ(M().FrontRows, (std::array<int32_t, 3>{1, 1, 1}));
}

// The room test reads the Points list only: Points-priced extras are dropped,
// but a Gold or Bonus list that overflows refuses the whole catalogue.
TEST_F(MallCatalogue, CapacityOverflowOfGoldOrBonusClearsTheWholeModel) {
  struct Case {
    const char* name;
    uint8_t category;
    uint8_t badge;
    int32_t records;
    uint16_t points, gold, bonus;
    bool valid;
  };
  // The 41 gold offers have no points price, so the points list stays empty, the room test lets
  // every one through and the gold list overflows at 40. The furniture is priced in both: once the
  // points list holds 20, the 21st record is dropped before it reaches the gold list, and the
  // catalogue stays valid.
  const Case cases[] = {
      {"41 points offers", 1, 0, 41, 10, 0, 0, true},
      {"41 gold offers", 1, 0, 41, 0, 10, 0, false},
      {"81 bonus training offers", 4, 0, 81, 0, 0, 10, false},
      {"61 featured bonus offers", 9, 1, 61, 0, 0, 10, false},
      {"21 furniture, points and gold", 5, 0, 21, 10, 10, 0, true},
  };
  for (const Case& c : cases) {
    // A refused catalogue wipes the cart, the total and the balance, so they are filled again
    // before each row to make the next wipe visible.
    FillCart();
    std::vector<CatalogueRecord> records;
    for (int32_t n = 0; n < c.records; ++n) {
      // Every record gets its own item id, because a featured list takes an item only once and 61
      // equal records would never overflow it.
      CatalogueRecord r = Points(uint16_t(1001 + n), c.category, c.points);
      r.GoldPrice = c.gold;
      r.BonusPrice = c.bonus;
      r.BadgeKind = c.badge;
      records.push_back(r);
    }
    Catalogue(records);
    EXPECT_EQ(M().CatalogueValid, c.valid ? 1 : 0) << c.name;
    if (c.valid) {
      EXPECT_EQ(M().PointOffers.Count[c.category], TOfferSet::kCapacity[c.category]) << c.name;
      // The last place holds the item of the last record that fitted: with a capacity of 40 that
      // is 1040, so the extra record was dropped and did not overwrite an earlier one.
      EXPECT_EQ(M().PointOffers.At(c.category, TOfferSet::kCapacity[c.category])->ItemId,
                1000 + TOfferSet::kCapacity[c.category])
          << c.name;
      EXPECT_EQ(M().CartCount, 0) << c.name;  // 75/1 empties the cart
      EXPECT_EQ(M().CartTotal, 40) << c.name;
      continue;
    }
    // Refusing the catalogue empties every list of every currency, including those that had not
    // overflowed, and the first gold slot is blanked as well as its count.
    for (TOfferSet* set : {&M().PointOffers, &M().GoldOffers, &M().BonusOffers})
      for (int32_t list = 1; list <= TOfferSet::kFeatured; ++list)
        EXPECT_EQ(set->Count[size_t(list)], 0) << c.name;
    EXPECT_EQ(M().GoldOffers.Cat1[1].ItemId, 0) << c.name;
    EXPECT_EQ((std::vector<int>{M().Cart[1].ItemId, M().CartQty[1], M().CartTotal, M().PointBalance,
                                M().CurrentPage}),
              (std::vector<int>{0, 0, 0, 0, 0}))
        << c.name;
  }
}

TEST_F(MallCatalogue, FeaturedOffersAreOncePerItemInEachCurrency) {
  CatalogueRecord all = Points(1001, 3);
  all.BadgeKind = 1;
  all.GoldPrice = 5;
  all.BonusPrice = 6;
  // The copy has the same item under another offer number. It is kept out of the featured lists
  // but still gets its own place in the category list, where no such rule applies.
  CatalogueRecord again = all;
  again.OfferNo = 2;
  // With a points price of 0 and no bonus price, this record may appear in the gold lists only,
  // which is why gold has one featured item more than the others.
  CatalogueRecord goldOnly = Points(1002, 3, 0);
  goldOnly.GoldPrice = 9;
  goldOnly.BadgeKind = 1;
  Catalogue({all, again, goldOnly});
  EXPECT_EQ(Items(M().PointOffers, TOfferSet::kFeatured), (std::vector<uint16_t>{1001}));
  EXPECT_EQ(Items(M().BonusOffers, TOfferSet::kFeatured), (std::vector<uint16_t>{1001}));
  EXPECT_EQ(Items(M().GoldOffers, TOfferSet::kFeatured), (std::vector<uint16_t>{1001, 1002}));
  EXPECT_EQ(Items(M().PointOffers, 3), (std::vector<uint16_t>{1001, 1001}));
  EXPECT_EQ(Items(M().GoldOffers, 3), (std::vector<uint16_t>{1001, 1001, 1002}));
  EXPECT_EQ(M().FrontRows[size_t(TMallCurrency::Gold)], 2);
}

// A top offer belongs in slot 4 and a special offer in slot 5 of list 7, whatever the order of the
// records. Ordinary front-page offers fill the slots around them.
TEST_F(MallCatalogue, FrontPageKeepsSlotsForTopAndSpecialOffers) {
  // Top (9) and special (8) first: the fourth front-page offer steps to 6.
  Catalogue({Points(1090, 9), Points(1091, 8, 1), Points(1001, 7), Points(1002, 7), Points(1003, 7),
             Points(1004, 7)});
  EXPECT_EQ(M().PointOffers.Count[7], 6);
  // The top and special offers already hold slots 4 and 5, so three ordinary offers fill 1 to 3
  // and the fourth, item 1004, goes behind them into slot 6.
  EXPECT_EQ(Items(M().PointOffers, 7), (std::vector<uint16_t>{1001, 1002, 1003, 1090, 1091, 1004}));
  EXPECT_EQ(M().FrontRows[0], 6);

  // A top offer after four front-page offers overwrites the fourth; a special
  // offer priced 2 is ignored, priced 1 it takes slot 5 over.
  Catalogue({Points(1001, 7), Points(1002, 7), Points(1003, 7), Points(1004, 7), Points(1005, 7),
             Points(1090, 9), Points(1091, 8, 2), Points(1092, 8, 1)});
  // Five ordinary offers had filled slots 1 to 5. The top offer replaces item 1004 and the special
  // offer replaces 1005; neither is moved elsewhere, so the list still has five entries.
  EXPECT_EQ(Items(M().PointOffers, 7), (std::vector<uint16_t>{1001, 1002, 1003, 1090, 1092}));
  // A top offer without a points price is no top offer.
  Catalogue(
      {Points(1001, 7), Points(1002, 7), Points(1003, 7), Points(1004, 7), Points(1090, 9, 0)});
  EXPECT_EQ(M().PointOffers.Cat7[4].ItemId, 1004);
}

TEST_F(MallCatalogue, SkipsUnknownAndHeldBackItemsAndRefusesShortBodies) {
  // Three of the four records are passed over: two for their item and one for its category, 12.
  // Skipping a record does not refuse the catalogue, so the one good offer remains and the
  // catalogue is valid.
  Catalogue({Points(999, 1), Points(malltest::kHeldBack, 1), Points(1001, 1), Points(1002, 12)});
  EXPECT_EQ(Items(M().PointOffers, 1), (std::vector<uint16_t>{1001}));
  EXPECT_EQ(M().CatalogueValid, 1);

  struct Case {
    const char* name;
    std::string body;
    uint8_t valid;
  };
  const std::string two = fixtures::CatalogueBody(1, {Points(1001, 1), Points(1002, 1)});
  // A body too short for the records it announces is refused. One whose count is missing or cut is
  // read as an empty catalogue and stays valid, and a record beyond the announced count is not
  // read.
  const Case cases[] = {
      {"count says 3, two records", fixtures::CatalogueBody(1, {Points(1001, 1)}, 3), 0},
      {"last record cut", two.substr(0, two.size() - 1), 0},
      {"no count", std::string("\x4B\x01", 2), 1},
      {"half a count", std::string("\x4B\x01\x02", 3), 1},
      {"count 0 with a record", fixtures::CatalogueBody(1, {Points(1001, 1)}, 0), 1},
  };
  for (const Case& c : cases) {
    // A good catalogue comes first, so an empty list afterwards shows that the old offers were
    // dropped and not merely that nothing was added.
    Catalogue({Points(1001, 1)});
    FillCart();
    // This calls the parser itself, without the message's first byte, so only the parser's own
    // effect on the cart is seen: the total stays 40 when the catalogue is valid and is cleared
    // when it is refused.
    ShoppingManager->ParseCatalogue(std::string_view(c.body).substr(1));
    EXPECT_EQ(M().CatalogueValid, c.valid) << c.name;
    EXPECT_EQ(M().PointOffers.Count[1], 0) << c.name;
    EXPECT_EQ(M().CartTotal, c.valid ? 40 : 0) << c.name;
  }
}

TEST_F(MallCatalogue, OfferPicturesComeFromTheItemTable) {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  // Word20 gives the number that names the large picture. The three items cover one with its own
  // picture, one that points at picture 1000 and one whose number has no picture.
  AddItem(w, 1001).U16(f::Word20, 7007);
  AddItem(w, 1002).U16(f::Word20, 1000);
  AddItem(w, 1003).U16(f::Word20, 4242);
  tables::ListNoticeSink notices;
  items_ = LoadItems(w, notices);
  // The parse looks the pictures up through the global table, so it has to point at the new items
  // before the catalogue arrives.
  ItemTable = items_.get();
  PictureMemoryTotal = 0;
  PicDB = new TFq_CachePicDB;
  PicDB->SetPixelBudget(1'000'000);
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(30, 20)), "1000", "", 0, true);
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(100, 80)), "7007", "", 0, true);
  Catalogue({Points(1001, 1), Points(1002, 1), Points(1003, 1)});
  const int32_t icon = PicDB->IndexOfName("1000");
  const int32_t large = PicDB->IndexOfName("7007");
  auto shown = [&](int32_t k) {
    const TMallOffer& o = *M().PointOffers.At(1, k);
    return std::vector<int32_t>{o.IconPicture,   o.LargePicture,  o.SourceRect[0],
                                o.SourceRect[1], o.SourceRect[2], o.SourceRect[3]};
  };
  // The source rectangle is the full size of the large picture, 100 by 80. Item 1002 gets the 30
  // by 20 of picture 1000, and item 1003, whose picture is missing, gets -1 and an empty
  // rectangle.
  EXPECT_EQ(shown(1), (std::vector<int32_t>{icon, large, 0, 0, 100, 80}));
  EXPECT_EQ(shown(2), (std::vector<int32_t>{icon, 0, 0, 0, 30, 20}));
  EXPECT_EQ(shown(3), (std::vector<int32_t>{icon, -1, 0, 0, 0, 0}));
  // The picture store and the memory total are globals that outlive the test, so both are put back
  // to empty for whatever test runs next.
  delete PicDB;
  PicDB = nullptr;
  PictureMemoryTotal = 0;
}

// The update comes first because it keeps the line and tells the player; the full catalogue after
// it empties the cart, its top line included, without a second message.
TEST_F(MallCatalogue, FirstCatalogueEmptiesCartUpdateKeepsItAndTells) {
  FillCart();
  M().CartTop = 1;
  Catalogue({Points(1001, 1)}, 2);
  EXPECT_EQ(M().CartCount, 1);
  EXPECT_EQ(told_, (Lines{"Item list update/1500"}));
  Catalogue({Points(1001, 1)}, 1);
  EXPECT_EQ((std::vector<int>{M().Cart[1].ItemId, M().CartQty[1], M().CartCount, M().CartTop}),
            (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(told_.size(), 1u);
}

TEST_F(MallCatalogue, StockSoldLowersTheFirstMatchingPointsOffer) {
  // A sale lowers the stock for good, so every row loads the catalogue anew and starts from 5 left
  // on each offer.
  const auto setUp = [&] {
    CatalogueRecord r = Points(1001, 1, 10, 3);
    r.StockLeft = 5;
    r.GoldPrice = 4;
    std::vector<CatalogueRecord> all{r};
    for (const uint8_t cat : {3, 4, 6, 7}) {
      CatalogueRecord o = Points(uint16_t(1010 + cat), cat, 10, 3);
      o.StockLeft = 5;
      all.push_back(o);
    }
    for (const uint16_t id : {malltest::kPlacedFurniture, malltest::kSingleFurniture}) {
      CatalogueRecord o = Points(id, 5, 10, 3);
      o.StockLeft = 5;
      all.push_back(o);
    }
    // 259 is 0x103, whose low byte is 3. The sale message has only one byte for the offer number,
    // so this offer would match number 3 if the comparison were cut to a byte; it must not.
    CatalogueRecord high = Points(1002, 1, 10, 259);
    high.StockLeft = 5;
    all.push_back(high);
    Catalogue(all);
  };
  struct Case {
    const char* name;
    uint16_t item;
    uint8_t offerNo, category;
    uint16_t sold;
    int32_t list, k;
    int16_t left;
  };
  // Selling 2 of 5 leaves 3 and selling all 5 leaves 0, but 6 is an error and leaves the stock at
  // 5. The front page and single-cell furniture also stay at 5, although the item and offer number
  // agree.
  const Case cases[] = {
      {"category 1", 1001, 3, 1, 2, 1, 1, 3},
      {"all of it", 1001, 3, 1, 5, 1, 1, 0},
      {"more than left", 1001, 3, 1, 6, 1, 1, 5},
      {"other offer number", 1001, 4, 1, 2, 1, 1, 5},
      {"category 3", 1013, 3, 3, 1, 3, 1, 4},
      {"category 6", 1016, 3, 6, 1, 6, 1, 4},
      {"front page untouched", 1017, 3, 7, 1, 7, 1, 5},
      {"placed furniture", malltest::kPlacedFurniture, 3, 5, 2, 5, 1, 3},
      {"single-cell furniture", malltest::kSingleFurniture, 3, 5, 2, 5, 2, 5},
      {"offer 259 never matches", 1002, 3, 1, 1, 1, 2, 5},
  };
  for (const Case& c : cases) {
    setUp();
    const std::string body = fixtures::StockSoldBody(c.item, c.offerNo, c.category, c.sold);
    // The dispatcher logs a handler's error and returns false, so the oversold row calls the
    // handler directly to see the exception.
    if (c.sold == 6)
      EXPECT_THROW(M().RevStockSold(std::string_view(body).substr(1)), net::RangeError);
    else
      Receive(body);
    EXPECT_EQ(M().PointOffers.At(c.list, c.k)->StockLeft, c.left) << c.name;
  }
  setUp();
  Receive(fixtures::StockSoldBody(1001, 3, 1, 2));
  // The same offer stands in the gold set too, but a sale lowers the points entry alone.
  EXPECT_EQ(M().GoldOffers.Cat1[1].StockLeft, 5);
  // The body stops after the category, so the amount sold is missing and the handler throws
  // instead of taking it as 0.
  EXPECT_THROW(M().RevStockSold(std::string("\x0B\xE9\x03\x03\x01", 5)), net::RangeError);
}

TEST_F(MallCatalogue, IsOfferedLooksInTheCurrentSectionsCurrency) {
  CatalogueRecord cat1 = Points(1001, 1, 10, 7);
  cat1.PackCount = 2;
  CatalogueRecord gold4 = Points(1004, 4, 0, 8);
  gold4.GoldPrice = 30;
  CatalogueRecord bonus7 = Points(1007, 7, 0, 9);
  bonus7.BonusPrice = 30;
  Catalogue({cat1, gold4, bonus7, Points(malltest::kPlacedFurniture, 5, 10, 1),
             Points(malltest::kSingleFurniture, 5, 10, 1),
             Points(malltest::kLooseFurniture, 5, 10, 1)});
  struct Case {
    const char* name;
    int section;  // 0: no mall window
    uint16_t item;
    uint8_t category;
    uint16_t offerNo;
    uint8_t pack;
    bool offered;
  };
  // Sections 2 and 6 search the points set, 4 the gold set and 3 the bonus set; section 1 finds
  // nothing. Item, category, offer number and pack count must all agree, and loose furniture is
  // reported as not offered even though the catalogue lists it.
  const Case cases[] = {
      {"no window is section 2", 0, 1001, 1, 7, 2, true},
      {"saved section", 6, 1001, 1, 7, 2, true},
      {"other pack count", 2, 1001, 1, 7, 1, false},
      {"other category", 2, 1001, 2, 7, 2, false},
      {"points offer in gold", 4, 1001, 1, 7, 2, false},
      {"gold training offer", 4, 1004, 4, 8, 1, true},
      {"bonus front page", 3, 1007, 7, 9, 1, true},
      {"placed furniture", 2, malltest::kPlacedFurniture, 5, 1, 1, true},
      {"single-cell furniture", 2, malltest::kSingleFurniture, 5, 1, 1, true},
      {"loose furniture", 2, malltest::kLooseFurniture, 5, 1, 1, false},
      {"section 1", 1, 1001, 1, 7, 2, false},
      {"item 0", 2, 0, 1, 7, 2, false},
  };
  for (const Case& c : cases) {
    const bool offered = c.section == 0 ? M().IsOffered(c.item, c.category, c.offerNo, c.pack)
                                        : M().IsOfferedInSection(uint8_t(c.section), c.item,
                                                                 c.category, c.offerNo, c.pack);
    EXPECT_EQ(offered, c.offered) << c.name;
  }
  // The lists are still filled and this same question was answered with yes in the first row, so
  // the cleared valid mark alone turns the answer to no.
  M().CatalogueValid = 0;
  EXPECT_FALSE(M().IsOffered(1001, 1, 7, 2));
}

TEST_F(MallCatalogue, TrainingOffersByCategoryOrByItem) {
  Catalogue({Points(1004, 4), Points(1005, 2)});
  struct Case {
    uint16_t item;
    uint8_t category;
    bool training;
  };
  // Item 1001 counts by its category 4 alone, and 1004 counts although it is asked about in
  // category 2, because the training list holds it. Items 34535 and 35104 are exceptions that do
  // not count even in category 4.
  for (const Case& c : {Case{1001, 4, true}, Case{1004, 2, true}, Case{1005, 2, false},
                        Case{34535, 4, false}, Case{35104, 4, false}}) {
    TMallOffer o;
    o.ItemId = c.item;
    o.Category = c.category;
    EXPECT_EQ(M().IsTrainingOffer(o), c.training) << c.item;
  }
}

TEST_F(MallCatalogue, UnitPriceRoundsHalfUpAndActivityDiscountReplacesPercent) {
  struct Case {
    const char* name;
    int32_t kind;
    uint8_t category, percent, flag;
    int32_t price;
  };
  // 125 at 90 % is 112.5 and rounds up to 113. Flag 18 puts training at 80 % in place of its own
  // 50 %, giving 100 and not 63, and flag 19 does the same for bags: 50 gold costs 40, not 25.
  // Flag 19 leaves training at 62.5, rounded to 63.
  const Case cases[] = {
      {"125 at 90 %", 0, 1, 90, 0, 113},           {"gold 125 at 90 %", 1, 1, 90, 0, 45},
      {"bonus at 100 %", 2, 1, 100, 0, 7},         {"training at 50 %, flag 18", 0, 4, 50, 18, 100},
      {"training, flag 19", 0, 4, 50, 19, 63},     {"bags at 100 %, flag 19", 0, 6, 100, 19, 80},
      {"bags at 50 %, flag 19", 1, 6, 50, 19, 40}, {"no price kind 3", 3, 1, 100, 0, 0},
  };
  for (const Case& c : cases) {
    activity_.ClearAll();
    // A flag of 0 in a row means no activity at all; it does not switch on activity 0.
    if (c.flag) activity_.Flags[c.flag] = 1;
    TMallOffer o;
    o.Category = c.category;
    o.PricePercent = c.percent;
    o.PointPrice = c.category == 6 ? 100 : 125;
    o.GoldPrice = 50;
    o.BonusPrice = 7;
    EXPECT_EQ(M().UnitPrice(c.kind, o), c.price) << c.name;
  }
}

TEST_F(MallCatalogue, DiscountsCapPointsPercentagesAndRestoreNothing) {
  CatalogueRecord train70 = Points(1001, 4), train100 = Points(1002, 4);
  train70.PricePercent = 70;
  train100.GoldPrice = 5;
  CatalogueRecord bag = Points(1003, 6), featuredBag = Points(1004, 6),
                  featuredOther = Points(1005, 1);
  featuredBag.BadgeKind = featuredOther.BadgeKind = 1;
  Catalogue({train70, train100, bag, featuredBag, featuredOther});
  // Reads the two training offers, the plain bag, the two featured offers in record order, and
  // last the gold copy of the first training offer, which shows whether a discount strayed out of
  // the points set.
  const auto percents = [&] {
    TOfferSet& p = M().PointOffers;
    return std::vector<int>{p.Cat4[1].PricePercent,     p.Cat4[2].PricePercent,
                            p.Cat6[1].PricePercent,     p.Featured[1].PricePercent,
                            p.Featured[2].PricePercent, M().GoldOffers.Cat4[1].PricePercent};
  };
  M().SetTrainingDiscount(true);
  // The cap is 80 and only ever lowers: the offer at 70 keeps its better price and the one at 100
  // drops to 80. The gold copy stays at 100.
  EXPECT_EQ(percents(), (std::vector<int>{70, 80, 100, 100, 100, 100}));
  M().SetTrainingDiscount(false);
  M().SetBagDiscount(true);
  // Switching the training discount off did not bring the 80 back to 100. The bag discount lowers
  // the bag in its own list and the bag in the featured list, but not the featured offer of
  // category 1.
  EXPECT_EQ(percents(), (std::vector<int>{70, 80, 80, 80, 100, 100}));
  EXPECT_EQ(M().PointOffers.Cat6[3].PricePercent, 0);  // empty slots stay empty

  // With the bags flag on, the parse caps only the featured bags.
  activity_.Flags[19] = 1;
  Catalogue({train70, train100, bag, featuredBag, featuredOther});
  // The new records bring their own percentages back, so the second training offer and the bag
  // list read 100 again; only the featured bag is lowered while parsing.
  EXPECT_EQ(percents(), (std::vector<int>{70, 100, 100, 80, 100, 100}));
}

TEST_F(MallCatalogue, RequestsForCatalogueGameCodesAndItemsLeft) {
  // This call adds nothing to the sent list, so every body compared at the end comes from the
  // sends below.
  M().RequestCatalogue();
  EXPECT_EQ(net_.Sent(), Lines{});
  for (uint32_t tab = 0; tab <= 13; ++tab)
    FConnect->Send(75, 4, tab);
  FConnect->Send(75, 4, 257);
  FConnect->Send(75, 12, 99);
  using nettest::B;
  // Fifteen tab requests produce only ten bodies, so a tab without a code sends nothing at all.
  // Each body carries the tab's code in place of its number, and the 99 given to 75/12 does not
  // reach the wire.
  EXPECT_EQ(net_.Sent(), (Lines{B({75, 4, 30}), B({75, 4, 7}), B({75, 4, 8}), B({75, 4, 16}),
                                B({75, 4, 19}), B({75, 4, 6}), B({75, 4, 14}), B({75, 4, 10}),
                                B({75, 4, 20}), B({75, 4, 37}), B({75, 12})}));
}

TEST(MallManager, CreatedEmptyWithNoCatalogue) {
  TKz_ShoppingManager m;
  EXPECT_EQ(m.CatalogueValid, 0);
  EXPECT_EQ(m.SavedCount, 0);
  EXPECT_EQ(m.CartCount, 0);
  // The addresses are compared, so Offers must hand out the manager's own sets; a copy would lose
  // whatever a caller changes through it.
  EXPECT_EQ(&m.Offers(TMallCurrency::Gold), &m.GoldOffers);
  EXPECT_EQ(&m.Offers(TMallCurrency::Bonus), &m.BonusOffers);
}

}  // namespace
