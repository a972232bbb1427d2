// The city shop's two pages: the clamps every frame applies to the typed
// quantities, the requests OK sends, the sale's batch rounding, the tabs and
// the texts of the server's answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/city/windows/city_shop_form.h"
#include "fixtures/sample_city_services.h"
#include "fixtures/sample_screens.h"
#include "gui/lists/editor.h"
#include "tests/city/city_fixture.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using nettest::B;

class CityShopTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleCityServicePictures(dir_.Path());
    city_ = std::make_unique<citytest::CityFixture>();
    city_->box_.OnShow = [this](const std::string& text, int32_t) { texts_.push_back(text); };
    buy_ = std::make_unique<TShopInfoForm>();
    sale_ = std::make_unique<TShopSaleForm>();
    ShopInfoForm = buy_.get();
    ShopSaleForm = sale_.get();
    Stocks(1250, 340, 520, 1000);
  }
  void TearDown() override {
    ShopInfoForm = nullptr;
    ShopSaleForm = nullptr;
    sale_.reset();
    buy_.reset();
    city_.reset();
    PicDbTest::TearDown();
  }
  void Stocks(float gold, float ore, float food, uint16_t storage) {
    StructManage->Gold = gold;
    StructManage->Ore = ore;
    StructManage->Food = food;
    StructManage->Counters[3] = storage;
  }
  static void Type(TShopPage& page, int32_t ore, int32_t food) {
    page.OreEditor->SetText(std::to_string(ore));
    page.FoodEditor->SetText(std::to_string(food));
  }
  std::vector<std::string> Sent() { return city_->Sent(); }

  std::unique_ptr<citytest::CityFixture> city_;
  std::unique_ptr<TShopInfoForm> buy_;
  std::unique_ptr<TShopSaleForm> sale_;
  std::vector<std::string> texts_;
};

TEST_F(CityShopTest, TheBuyPageClampsToStorageAndGold) {
  struct Case {
    float Gold, Ore, Food;
    int32_t TypedOre, TypedFood;
    int32_t Ore2, Food2;
    const char* GoldBox;
    const char* Total;
    std::vector<std::string> Texts;
  };
  const Case cases[] = {
      // 1,000 gold buys 20 ore at most, and nothing is left.
      {1000, 340, 520, 30, 0, 20, 0, "0", "1000", {}},
      // 950 of 1,000 stored: 50 more fit.
      {9000, 950, 100, 80, 0, 50, 0, "6500", "2500", {"Max ore"}},
      {9000, 0, 990, 0, 40, 0, 10, "8700", "300", {"Food is full"}},
      // A stock already above the storage buys nothing.
      {9000, 1200, 100, 5, 0, 0, 0, "9000", "0", {"Max ore"}},
      // What the gold affords as the food grows after 10 ore: (1000 - 500) / 30.
      {1000, 0, 0, 10, 0, 10, 0, "500", "500", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.TypedOre * 1000 + c.TypedFood);
    Stocks(c.Gold, c.Ore, c.Food, 1000);
    texts_.clear();
    buy_->Open();
    Type(*buy_, c.TypedOre, c.TypedFood);
    buy_->Refresh();
    EXPECT_EQ(buy_->OreEditor->Text, std::to_string(c.Ore2));
    EXPECT_EQ(buy_->FoodEditor->Text, std::to_string(c.Food2));
    EXPECT_EQ(buy_->GoldBox->Text, c.GoldBox);
    EXPECT_EQ(buy_->TotalBox->Text, c.Total);
    EXPECT_EQ(texts_, c.Texts);
  }
  // Food typed once ore is settled: only the food is cut to what is left.
  Stocks(1000, 0, 0, 1000);
  buy_->Open();
  Type(*buy_, 10, 0);
  buy_->Refresh();
  Type(*buy_, 10, 40);
  buy_->Refresh();
  EXPECT_EQ(buy_->OreEditor->Text, "10");
  EXPECT_EQ(buy_->FoodEditor->Text, "16");
}

TEST_F(CityShopTest, BuyingSendsOreAndFoodAndHides) {
  buy_->Open();
  buy_->BuyClick();
  buy_->Refresh();
  buy_->BuyClick();
  EXPECT_TRUE(Sent().empty()) << "nothing to buy";
  EXPECT_TRUE(buy_->Visible);

  // The up arrow stops at the storage; an emptied editor counts 0.
  buy_->OreEditor->SetText("999");
  buy_->OreUpClick();
  buy_->OreUpClick();
  EXPECT_EQ(buy_->OreEditor->Text, "1000");
  buy_->FoodEditor->SetText("");
  buy_->FoodDownClick();
  EXPECT_EQ(buy_->FoodEditor->Text, "0");

  Type(*buy_, 20, 3);
  buy_->Refresh();
  buy_->BuyClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({93, 1, 20, 0, 0, 0, 3, 0, 0, 0})}));
  EXPECT_FALSE(buy_->Visible);
}

TEST_F(CityShopTest, SellingRoundsToBatchesBeforeItSends) {
  sale_->Open();
  Type(*sale_, 7, 0);
  sale_->Refresh();
  sale_->SellClick();
  EXPECT_EQ(sale_->OreEditor->Text, "5");
  EXPECT_EQ(texts_, (std::vector<std::string>{"Ore exchange price is 5"}));
  EXPECT_TRUE(Sent().empty()) << "the player confirms the rounded amount";
  sale_->SellClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({93, 2, 5, 0, 0, 0, 0, 0, 0, 0})}));
  EXPECT_FALSE(sale_->Visible);

  texts_.clear();
  sale_->Open();
  Type(*sale_, 3, 120);
  sale_->SellClick();
  EXPECT_EQ(sale_->OreEditor->Text, "5");
  EXPECT_EQ(sale_->FoodEditor->Text, "100");
  EXPECT_EQ(texts_,
            (std::vector<std::string>{"Ore exchange price is 5", "Food exchange price is 50"}));
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(CityShopTest, TheSalePageKeepsWithinStockAndGold) {
  // More ore than in stock: the stock in whole batches, the box left at 2.
  Stocks(100, 342, 520, 1000);
  sale_->Open();
  Type(*sale_, 400, 100);
  sale_->Refresh();
  EXPECT_EQ(sale_->OreEditor->Text, "340");
  EXPECT_EQ(sale_->OreBox->Text, "2");
  EXPECT_EQ(sale_->FoodBox->Text, "420");
  EXPECT_EQ(sale_->GainBox->Text, "70");

  // Gold 1,998 of the 2,000 the storage holds: two batches of ore at most.
  Stocks(1998, 340, 520, 1000);
  sale_->Open();
  Type(*sale_, 50, 0);
  sale_->Refresh();
  EXPECT_EQ(sale_->OreEditor->Text, "10");
  EXPECT_EQ(texts_, (std::vector<std::string>{"Gold res maxed"}));

  // Gold already above what the storage holds: nothing to sell, never less.
  Stocks(2500, 340, 520, 1000);
  Type(*sale_, 50, 0);
  sale_->Refresh();
  EXPECT_EQ(sale_->OreEditor->Text, "0");

  // A gain that would take the gold past 65,535 sends nothing.
  Stocks(65535, 340, 520, 65535);
  sale_->Open();
  Type(*sale_, 5, 0);
  sale_->SellClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(sale_->Visible);
}

TEST_F(CityShopTest, TheTabsSwapThePagesInPlace) {
  buy_->Open();
  buy_->SetPosition(40, 60);
  Type(*sale_, 15, 0);
  buy_->SaleTabClick();
  EXPECT_FALSE(buy_->Visible);
  EXPECT_TRUE(sale_->Visible);
  EXPECT_EQ(sale_->Left, 40);
  EXPECT_EQ(sale_->Top, 60);
  EXPECT_EQ(sale_->OreEditor->Text, "0") << "opened afresh";
  sale_->BuyTabClick();
  EXPECT_TRUE(buy_->Visible);
  EXPECT_FALSE(sale_->Visible);
}

TEST_F(CityShopTest, TheAnswersNameWhatWasPaidAndGot) {
  const std::string up = "\xBC\x57\xA5\x5B";
  city_->Recv(B({33, 2, 232, 3, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(texts_, (std::vector<std::string>{"Decrease1000gold", up + "20 pcs Ore"}));
  texts_.clear();
  city_->Recv(B({33, 3, 2, 0, 0, 0, 5, 0, 0, 0, 50, 0, 0, 0}));
  EXPECT_EQ(texts_,
            (std::vector<std::string>{up + "2gold", "Decrease5 pcs Ore", "Decrease50 pcs food"}));
  texts_.clear();
  // Gold 0 shows nothing; a cut body shows nothing either.
  city_->Recv(B({33, 2, 0, 0, 0, 0, 20, 0, 0, 0, 9, 0, 0, 0}));
  city_->Recv(B({33, 3, 7, 0}));
  EXPECT_TRUE(texts_.empty());
}

}  // namespace
