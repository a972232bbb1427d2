// The mall's item card: the description text built from the item table (the
// card's and the cart row's rules), and the card drawn on pixels: marks and
// badges at their places, the description line cut at 26 bytes with its tip
// box.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "features/mall/activity_manager.h"
#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_form.h"
#include "gui/boxes/tip_box.h"
#include "tests/mall/mall_card_fixture.h"
#include "text/chinese.h"
#include "text/helpers.h"

namespace item_card_cases {
namespace {

using namespace mall_card_fixture;

class CardText : public ::testing::Test {
 protected:
  void SetUp() override {
    items_ = CardItems();
    ItemTable = items_.get();
  }
  void TearDown() override {
    ItemTable = nullptr;
    ResetItemCardCache();
  }
  std::unique_ptr<TFItem> items_;
};

struct TextCase {
  uint16_t Item;
  std::string Card;
  std::string Cart;
};

TEST_F(CardText, DescriptionOfEachRule) {
  const std::string five(5, ' ');
  const TextCase cases[] = {
      {kSword, "ATK+15, DEF-5", "ATK+15, DEF-5"},
      // ", " and five blanks; the cart fills to 22 with at most 7.
      {kCritBlade, "ATK+15," + std::string(6, ' ') + "with14%Crit Strike",
       "ATK+15," + std::string(8, ' ') + "with14%Crit Strike"},
      // A code without a name: its value alone, no separator.
      {kOddCode, "+10", "+10"},
      {kExpScroll, "EXP+10%", "EXP+10%"},
      {kVest, "Bulletproof+20%", "Bulletproof+20%"},
      {kPlainAtk, "ATK", "ATK"},
      // The trade prefix only on the card.
      {kBound, "(Can't be traded)ATK+15", "ATK+15"},
      {kHerb, "A plain herb", "A plain herb"},
      // A box: the content's bonuses under the box's restriction flag.
      {kBox, "(Can't be traded)ATK+15, DEF-5", "ATK+15, DEF-5"},
      // Bonus-25 kind: the card shows the description, the cart drops the
      // names and values.
      {kPotion, "Heals a little", ""},
      // Slot 1 is the anti-seal (250), slot 2 names ATK; blanks to 18.
      {kAntiSeal, "ATK+5," + std::string(12, ' ') + "with30%Anti-seal",
       "ATK+5," + std::string(16, ' ') + "with30%Anti-seal"},
      {kPartnerLife, "Makes partner's life +1", "Lives+1"},
      {kHalfHp, "Use it on enemy to reduce HP by half. Can't use in PVP",
       "Use it on enemy to reduce HP by half. Can't use in PVP"},
      {4242, "", ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.Item);
    EXPECT_EQ(ItemDescriptionText(Offer(c.Item)), c.Card);
    EXPECT_EQ(CartDescriptionText(Offer(c.Item)), c.Cart);
  }
}

TEST_F(CardText, CartTextIsCutAt66Bytes) {
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  const std::string long70(70, 'x');
  AddItem(w, 2001, "Long").Str(f::Description, f::DescriptionCapacity, long70);
  tables::ListNoticeSink notices;
  items_ = LoadItems(w, notices);
  ItemTable = items_.get();
  EXPECT_EQ(ItemDescriptionText(Offer(2001)), long70);
  EXPECT_EQ(CartDescriptionText(Offer(2001)), std::string(66, 'x'));
}

TEST_F(CardText, NoItemTableGivesEmptyText) {
  ItemTable = nullptr;
  EXPECT_EQ(ItemDescriptionText(Offer(kSword)), "");
  EXPECT_EQ(CartDescriptionText(Offer(kSword)), "");
}

TEST(LuckyBag, SubKind159AndTheThreeItems) {
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 3001, "Bag").U8(f::SubKind, 159);
  AddItem(w, 3002, "Sack").U8(f::SubKind, 158);
  tables::ListNoticeSink notices;
  auto items = LoadItems(w, notices);
  EXPECT_TRUE(IsLuckyBagItem(35033));  // no table needed
  ItemTable = items.get();
  EXPECT_TRUE(IsLuckyBagItem(3001));
  EXPECT_FALSE(IsLuckyBagItem(3002));
  EXPECT_TRUE(IsLuckyBagItem(35058));
  EXPECT_TRUE(IsLuckyBagItem(35067));
  EXPECT_FALSE(IsLuckyBagItem(4242));
  ItemTable = nullptr;
}

class CardDraw : public MallDrawTest {
 protected:
  // The picture drawn alone at (x, y) equals the card's pixels there.
  // Only its top-left w x h part when given (later drawings cover the rest).
  ::testing::AssertionResult PictureAt(const std::vector<uint16_t>& card, const char* name,
                                       int32_t x, int32_t y, int32_t w = 0, int32_t h = 0) {
    const int32_t index = PicDB->IndexOfName(name);
    if (index < 0) return ::testing::AssertionFailure() << name << " missing";
    Clear();
    PicDB->Draw(index, x, y, true, 0);
    if (w == 0) w = PicDB->PicWidth(index);
    if (h == 0) h = PicDB->PicHeight(index);
    for (int32_t j = 0; j < h; ++j)
      for (int32_t i = 0; i < w; ++i) {
        const size_t at = size_t(y + j) * 800 + size_t(x + i);
        if (FrameBuffer[at] != 0 && FrameBuffer[at] != card[at])
          return ::testing::AssertionFailure() << name << " differs at " << x + i << "," << y + j;
      }
    return ::testing::AssertionSuccess();
  }
  std::vector<uint16_t> Card(const TMallOffer& o, int32_t section) {
    Clear();
    DrawItemCard(o, kX, kY, section);
    return Frame();
  }
  static constexpr int32_t kX = 100;
  static constexpr int32_t kY = 100;
};

TEST_F(CardDraw, FramePriceAndDiscountMarks) {
  const std::vector<uint16_t> card = Card(Offer(kHerb, 3, 200, 80), 2);
  EXPECT_TRUE(PictureAt(card, "Icon_ShoppingItem", kX + 6, kY + 4));
  EXPECT_TRUE(PictureAt(card, "Icon_Shop_Price", kX + 71, kY + 35));
  EXPECT_TRUE(PictureAt(card, "Icon_NotThis", kX + 96, kY + 37));
  EXPECT_TRUE(PictureAt(card, "Icon_OnSale", kX + 71, kY + 49));
  EXPECT_TRUE(PictureAt(card, "Icon_Abate_8", kX + 133, kY + 18));
  // The discounted 160 right-aligned to 128 under the struck price.
  Clear();
  Tju_Chinese::DrawText(kX + 128 - 24, kY + 49, 0, 0xFFFFFF, 0, 24, 12, "160");
  const std::vector<uint16_t> prices = Frame();
  for (size_t i = 0; i < prices.size(); ++i)
    if (prices[i] != 0) {
      ASSERT_EQ(card[i], prices[i]) << i % 800 << "," << i / 800;
    }
}

TEST_F(CardDraw, CurrencyBySectionAndAbateByPercent) {
  struct Case {
    int32_t Section;
    uint16_t Points;
    uint8_t Percent;
    const char* Currency;
    const char* Mark;  // at (133, 18)
  } cases[] = {
      {2, 1, 100, "Icon_OnSale", nullptr},
      {3, 5, 90, "Icon_Shop_Bonus", "Icon_Abate_9"},
      {4, 5, 75, "Icon_Shop_Gold", "Icon_OnSaleMark"},
      {6, 5, 10, "Icon_Shop_Price", "Icon_Abate_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Section);
    TMallOffer o = Offer(kHerb, 3, c.Points, c.Percent);
    o.BonusPrice = o.GoldPrice = c.Points;
    const std::vector<uint16_t> card = Card(o, c.Section);
    EXPECT_TRUE(PictureAt(card, c.Currency, kX + 71, kY + 35));
    if (c.Mark) {
      EXPECT_TRUE(PictureAt(card, c.Mark, kX + 133, kY + 18));
    }
  }
}

TEST_F(CardDraw, WeekTopRaisesTheBadgeAndGetsItsMark) {
  TMallOffer top = Offer(kHerb, 9, 100, 100, 5);
  *manager_->PointOffers.At(7, 4) = top;
  TMallOffer o = Offer(kHerb, 7, 100, 100, 5);
  o.BadgeKind = 3;
  std::vector<uint16_t> card = Card(o, 2);
  EXPECT_TRUE(PictureAt(card, "Icon_TimeLimit", kX + 133, kY + 8));
  EXPECT_TRUE(PictureAt(card, "Icon_WeekTop1", kX + 141, kY + 34));
  // Another pack count is not the week's top offer.
  o.PackCount = 10;
  card = Card(o, 2);
  EXPECT_TRUE(PictureAt(card, "Icon_TimeLimit", kX + 133, kY + 18));
}

TEST_F(CardDraw, OfferBadgePlaces) {
  // Buy-two-get-one: only a percent of 0 with no badge moves it to (133, 18).
  struct Case {
    uint8_t Percent;
    uint8_t Badge;
    int32_t X, Y;
  } cases[] = {{100, 0, 141, 34}, {0, 2, 141, 34}, {0, 0, 133, 18}};
  TMallOffer o = Offer(kHerb, 3, 100, 100);
  o.BuyTwoGetOne = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Percent) * 10 + c.Badge);
    o.PricePercent = c.Percent;
    o.BadgeKind = c.Badge;
    Clear();
    EXPECT_FALSE(DrawOfferBadge(o, TRect{kX, kY, kX, kY}, 2));
    EXPECT_TRUE(PictureAt(Frame(), "Icon_Buy2SendOne", kX + c.X, kY + c.Y));
  }
  // The time-limited items: always the time mark, never the others.
  for (uint16_t id : {34461, 34546, 34564, 34565, 34591, 34594}) {
    o.ItemId = id;
    Clear();
    EXPECT_TRUE(DrawOfferBadge(o, TRect{kX, kY, kX, kY}, 2));
    EXPECT_TRUE(PictureAt(Frame(), "Icon_TimeLimit", kX + 141, kY + 34));
  }
}

TEST_F(CardDraw, SoldOutOnlyInSectionTwo) {
  TMallOffer o = Offer(kHerb, 3, 100, 100);
  o.BadgeKind = 4;
  o.StockLeft = 0;
  // Drawn at the anchor over the frame; the price and marks cover its right.
  EXPECT_TRUE(PictureAt(Card(o, 2), "Icon_SoldOut", kX, kY, 60, 30));
  EXPECT_FALSE(PictureAt(Card(o, 6), "Icon_SoldOut", kX, kY, 60, 30));
  o.StockLeft = 3;
  EXPECT_FALSE(PictureAt(Card(o, 2), "Icon_SoldOut", kX, kY, 60, 30));
}

TEST_F(CardDraw, DescriptionLineCutAndTipBox) {
  const TRect line{kX, kY + 70, kX + 231, kY + 91};
  const auto drawn = [&](uint16_t id) {
    Clear();
    DrawItemCardLine(Offer(id), kX, kY, line);
    return Frame();
  };
  const auto text = [&](const std::string& t) {
    Clear();
    Tju_Chinese::DrawText(kX + 5, kY + 74, 0, 0xFFFFFF, 0, 225, 17, t);
    return Frame();
  };
  mouse_.x = kX + 10;
  mouse_.y = kY + 80;
  // 28 bytes: whole and no tip box even with the mouse on the line.
  EXPECT_EQ(drawn(kLong28), text(kText28));
  // 29 bytes: 26 and "..", and the whole text in the tip box.
  const std::vector<uint16_t> cut = drawn(kLong29);
  Clear();
  Tju_Chinese::DrawText(kX + 5, kY + 74, 0, 0xFFFFFF, 0, 225, 17, kText29.substr(0, 26) + "..");
  DrawTipBoxEx(kX + 5, kY + 74, kText29, 28, 16, 0xFFFFFF, 0xF98B3D, 0xFF0000);
  EXPECT_EQ(cut, Frame());
  mouse_.x = 799;
  EXPECT_EQ(drawn(kLong29), text(kText29.substr(0, 26) + ".."));
}

TEST_F(CardDraw, LevelLayoutShowsTheRequiredLevelInRed) {
  // Category 1 uses the level layout; the player's level 10 is below 40.
  const std::vector<uint16_t> card = Card(Offer(kTicket, 1), 2);
  Clear();
  Tju_Chinese::DrawText12(kX + 6, kY + 65, 0, 0x0000FF, 0, 0, 0, "Req. LV:40");
  const std::vector<uint16_t> req = Frame();
  int32_t red = 0;
  for (size_t i = 0; i < req.size(); ++i)
    if (req[i] != 0) {
      ++red;
      ASSERT_EQ(card[i], req[i]) << i % 800 << "," << i / 800;
    }
  EXPECT_GT(red, 0);
  player_->SetAttribute(35, 40);
  const std::vector<uint16_t> able = Card(Offer(kTicket, 1), 2);
  EXPECT_NE(able, card);
}

}  // namespace
}  // namespace item_card_cases
