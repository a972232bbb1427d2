// The mall window's frame on pixels: which offers fill the goods page's
// slots, the saved page newest first, the front page's two rows with their
// own last pages, the banner's turns, the balances and page row, the "Click
// to try" bubble and where a release of the mouse over the window leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "features/mall/activity_manager.h"
#include "features/mall/item_card.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_side_forms.h"
#include "fixtures/sample_mall_window.h"
#include "gui/boxes/tip_box.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "tests/mall/mall_card_fixture.h"
#include "tests/support/golden_image.h"
#include "text/chinese.h"

namespace shopping_paint_cases {
namespace {

using namespace mall_card_fixture;

// Plain goods are 1001..1099.
constexpr uint16_t kCoat = 1201;      // worn at position 2: tried on
constexpr uint16_t kRing = 1202;      // position 7: never offered a try
constexpr uint16_t kMount = 1203;     // position 3 with restriction byte 9
constexpr uint16_t kPack = 1204;      // stacks, no uses
constexpr uint16_t kCharges = 1205;   // stacks, 3 uses
constexpr uint16_t kLongHerb = 1206;  // a description of 112 bytes
constexpr uint16_t kSpecial = 34292;  // bonuses and a description: the lower row shows the latter
const std::string kLongText =
    "A herb whose description runs on and on, over four lines of the tip box, far past the "
    "cut of the card's own line";
const std::string kSpecialText = "Special description";

std::unique_ptr<TFItem> PaintItems() {
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  for (uint16_t id = 1001; id <= 1099; ++id)
    AddItem(w, id, "Goods").U8(f::Kind, 1);
  AddItem(w, kCoat, "Coat").U8(f::EquipPos, 2);
  AddItem(w, kRing, "Ring").U8(f::EquipPos, 7);
  AddItem(w, kMount, "Mount").U8(f::EquipPos, 3).U8(f::EquipRestriction, 9);
  AddItem(w, kPack, "Pack").U8(f::Kind, 2);
  AddItem(w, kCharges, "Charges").U8(f::Kind, 2).U16(f::UseCount, 3);
  AddItem(w, kLongHerb, "Herb")
      .U8(f::Kind, 2)
      .Str(f::Description, f::DescriptionCapacity, kLongText);
  AddItem(w, kSpecial, "Special")
      .U16(f::BonusAttr1, 210)
      .I32(f::BonusValue1, 115)
      .U16(f::RestrictFlags, 2)
      .Str(f::Description, f::DescriptionCapacity, kSpecialText);
  tables::ListNoticeSink notices;
  return LoadItems(w, notices);
}

class MallPaint : public MallDrawTest {
 protected:
  void SetUp() override {
    MallDrawTest::SetUp();
    fixtures::WriteSampleMallWindowPictures(dir_.Path());
    platform::ForgetDirectoryCache();
    items_ = PaintItems();
    ItemTable = items_.get();
    ActivityManager = &activity_;
    window_ = std::make_unique<TKz_ShoppingForm>();
    ShoppingForm = window_.get();
    ShoppingIndexItemForm = &card_;
    window_->Visible = true;
  }
  void TearDown() override {
    ShoppingIndexItemForm = nullptr;
    ShoppingForm = nullptr;
    window_.reset();
    ActivityManager = nullptr;
    MallDrawTest::TearDown();
  }
  bool WithScreenPictures() const override { return true; }

  // Offers 1..n of a list, item ids from first + 1.
  void Fill(TMallCurrency currency, int32_t list, int32_t n, uint16_t first = 1000) {
    TOfferSet& set = manager_->Offers(currency);
    for (int32_t k = 1; k <= TOfferSet::kCapacity[size_t(list)]; ++k)
      *set.At(list, k) = {};
    for (int32_t k = 1; k <= n; ++k) {
      // Prices tell the cards apart.
      TMallOffer o = Offer(uint16_t(first + k), 1, uint16_t(10 + k));
      o.BonusPrice = o.GoldPrice = uint16_t(10 + k);
      *set.At(list, k) = o;
    }
    set.Count[size_t(list)] = uint8_t(n);
  }
  void Open(uint8_t section, int32_t tab, int32_t page = 1) {
    window_->CurrentSection = section;
    window_->CurrentTab = tab;
    manager_->CurrentPage = page;
    for (int32_t i = 1; i <= 8; ++i) {
      window_->BuyButtons[size_t(i)]->Visible = false;
      window_->GiftButtons[size_t(i)]->Visible = false;
    }
  }
  int32_t X() const { return window_->Left; }
  int32_t Y() const { return window_->Top; }
  TPoint Anchor(int32_t slot) const {
    return slot <= 4 ? TPoint{X() + 86, Y() + 90 + 106 * (slot - 1)}
                     : TPoint{X() + 335, Y() + 90 + 106 * (slot - 5)};
  }
  // The page the window draws against the cards drawn by hand in their
  // slots, bodies first.
  std::vector<uint16_t> Drawn() {
    Clear();
    if (window_->CurrentSection == 6)
      window_->DrawSavedPage();
    else
      window_->DrawGoodsPage();
    return Frame();
  }
  std::vector<uint16_t> Expected(const std::vector<TMallOffer>& slots, int32_t section) {
    Clear();
    for (size_t n = 0; n < slots.size(); ++n)
      DrawItemCard(slots[n], Anchor(int32_t(n + 1)).X, Anchor(int32_t(n + 1)).Y, section);
    for (size_t n = 0; n < slots.size(); ++n)
      DrawItemCardLine(slots[n], Anchor(int32_t(n + 1)).X, Anchor(int32_t(n + 1)).Y,
                       window_->SlotNameRects[n + 1]);
    return Frame();
  }
  std::vector<TMallOffer> Offers(int32_t list, std::vector<int32_t> numbers,
                                 TMallCurrency c = TMallCurrency::Points) {
    std::vector<TMallOffer> out;
    for (int32_t k : numbers)
      out.push_back(*manager_->Offers(c).At(list, k));
    return out;
  }
  int32_t ButtonsShown() const {
    int32_t n = 0;
    for (int32_t i = 1; i <= 8; ++i) {
      EXPECT_EQ(window_->BuyButtons[size_t(i)]->Visible, window_->GiftButtons[size_t(i)]->Visible);
      n += window_->BuyButtons[size_t(i)]->Visible ? 1 : 0;
    }
    return n;
  }
  // The left edges of the card frames whose top runs along row y.
  std::vector<int32_t> FrameLefts(int32_t y) {
    const std::vector<uint16_t> shot = Frame();
    const uint16_t edge = PictureCorner("Icon_ShoppingItem");
    std::copy(shot.begin(), shot.end(), FrameBuffer);
    std::vector<int32_t> lefts;
    for (int32_t x = 1; x < 800; ++x)
      if (Fb(x, y) == edge && Fb(x - 1, y) != edge && Fb(x + 61, y) == edge) lefts.push_back(x);
    return lefts;
  }
  bool PictureAt(const char* name, int32_t x, int32_t y) {
    const std::vector<uint16_t> shot = Frame();
    Clear();
    PicDB->Draw(PicDB->IndexOfName(name), x, y, true, 0);
    const std::vector<uint16_t> alone = Frame();
    for (size_t i = 0; i < alone.size(); ++i)
      if (alone[i] != 0 && alone[i] != shot[i]) return false;
    return true;
  }
  // Every pixel of the text drawn alone at (x, y) is in the shot.
  ::testing::AssertionResult TextIn(const std::vector<uint16_t>& shot, int32_t x, int32_t y,
                                    const std::string& t, uint32_t colour) {
    Clear();
    Tju_Chinese::DrawText(x, y, 0, colour, 0, 8 * int32_t(t.size()), 12, t);
    const std::vector<uint16_t> alone = Frame();
    int32_t set = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
      if (alone[i] == 0) continue;
      ++set;
      if (alone[i] != shot[i])
        return ::testing::AssertionFailure() << t << " differs at " << i % 800 << "," << i / 800;
    }
    if (set == 0) return ::testing::AssertionFailure() << t << " draws nothing";
    return ::testing::AssertionSuccess();
  }
  void Mouse(int32_t x, int32_t y) {
    mouse_.x = x;
    mouse_.y = y;
  }

  TActivityManager activity_;
  THv_ShoppingIndexItemForm card_;
  std::unique_ptr<TKz_ShoppingForm> window_;
  TFq_HInputDevice device_;
};

// --- Goods pages ---------------------------------------------------------------------

TEST_F(MallPaint, GoodsPagesFillTheSlotsFromNineCandidates) {
  Fill(TMallCurrency::Points, 1, 11);
  Open(2, 2);
  EXPECT_EQ(Drawn(), Expected(Offers(1, {1, 2, 3, 4, 5, 6, 7, 8}), 2));
  EXPECT_EQ(ButtonsShown(), 8);
  // The last page: the rest in slots 1..3, the other buttons stay hidden.
  Open(2, 2, 2);
  EXPECT_EQ(Drawn(), Expected(Offers(1, {9, 10, 11}), 2));
  EXPECT_EQ(ButtonsShown(), 3);
  // An offer passed over lets the rest move up; the ninth fills slot 8.
  manager_->PointOffers.At(1, 3)->Valid = 0;
  Open(2, 2);
  EXPECT_EQ(Drawn(), Expected(Offers(1, {1, 2, 4, 5, 6, 7, 8, 9}), 2));
  // No price in the section passes it over too: the exchange reads the bonus.
  Fill(TMallCurrency::Bonus, 2, 4);
  manager_->BonusOffers.At(2, 2)->BonusPrice = 0;
  Open(3, 3);
  EXPECT_EQ(Drawn(), Expected(Offers(2, {1, 3, 4}, TMallCurrency::Bonus), 3));
  // A tip box of slot 1's line lies over slot 2's card: every line after
  // every body.
  manager_->PointOffers.At(1, 1)->ItemId = kLongHerb;
  Open(2, 2);
  Mouse(window_->SlotNameRects[1].Left + 2, window_->SlotNameRects[1].Top + 2);
  EXPECT_EQ(Drawn(), Expected(Offers(1, {1, 2, 4, 5, 6, 7, 8, 9}), 2));
  Mouse(799, 599);
  // Pages past the list, and page 0, draw nothing and show no button.
  for (int32_t page : {3, 0, -1, 1'000'000}) {
    SCOPED_TRACE(page);
    Open(2, 2, page);
    EXPECT_EQ(Drawn(), Expected({}, 2));
    EXPECT_EQ(ButtonsShown(), 0);
  }
}

TEST_F(MallPaint, TheLongListsDrawTheirLastPagesUpToTheCapacity) {
  Fill(TMallCurrency::Gold, 3, 80);
  Open(4, 4, 10);
  EXPECT_EQ(Drawn(), Expected(Offers(3, {73, 74, 75, 76, 77, 78, 79, 80}, TMallCurrency::Gold), 4));
  // The ninth candidate of page 10 would be offer 81, past the list.
  manager_->GoldOffers.At(3, 75)->ItemId = 0;
  EXPECT_EQ(Drawn(), Expected(Offers(3, {73, 74, 76, 77, 78, 79, 80}, TMallCurrency::Gold), 4));
}

TEST_F(MallPaint, PromotionsPriceATabAtEightyPercentInNormalGoodsOnly) {
  struct Case {
    uint8_t Section;
    int32_t Tab;
    int32_t Flag;
    bool Eighty;
  } cases[] = {
      {2, 5, 18, true}, {2, 7, 19, true}, {2, 5, 19, false}, {2, 6, 18, false}, {3, 5, 18, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tab * 100 + c.Flag);
    activity_.ClearAll();
    activity_.Flags[c.Flag] = 1;
    const int32_t list = c.Tab - 1;
    const TMallCurrency currency = c.Section == 3 ? TMallCurrency::Bonus : TMallCurrency::Points;
    Fill(currency, list, 2);
    std::vector<TMallOffer> expected = Offers(list, {1, 2}, currency);
    if (c.Eighty)
      for (TMallOffer& o : expected)
        o.PricePercent = 80;
    Open(c.Section, c.Tab);
    EXPECT_EQ(Drawn(), Expected(expected, c.Section));
  }
}

TEST_F(MallPaint, TheSavedPageShowsTheNewestFirstAndSkipsBadSlots) {
  for (int32_t s : {4, 9, 2}) {
    manager_->Saved[size_t(s)] = Offer(uint16_t(1000 + s), 3, uint16_t(10 * s));
  }
  manager_->SavedOrder = {"4", "9", "2"};
  Open(6, 2);
  const auto saved = [&](std::vector<int32_t> slots) {
    std::vector<TMallOffer> out;
    for (int32_t s : slots)
      out.push_back(manager_->Saved[size_t(s)]);
    return out;
  };
  EXPECT_EQ(Drawn(), Expected(saved({2, 9, 4}), 6));
  EXPECT_EQ(ButtonsShown(), 3);
  // Positions that name no slot take none.
  manager_->SavedOrder = {"4", "0", "33", "-1", "x9", "", "9"};
  EXPECT_EQ(Drawn(), Expected(saved({9, 4}), 6));
}

// --- Front page rows -----------------------------------------------------------------

TEST_F(MallPaint, FrontRowsPageByFiveAndFallBackToTheirLastPage) {
  Fill(TMallCurrency::Points, TOfferSet::kFeatured, 7);
  Fill(TMallCurrency::Points, 7, 12, 1020);
  const int32_t upper = Y() + 304 + 2 + 4;
  const int32_t lower = Y() + 417 + 2 + 4;
  const auto row = [&](int32_t h, int32_t n) {
    std::vector<int32_t> lefts;
    for (int32_t j = 0; j < n; ++j)
      lefts.push_back(X() + 90 + h + 95 * j + 4);
    return lefts;
  };
  struct Case {
    int32_t Page;
    int32_t UpperH, UpperN, LowerH, LowerN;
  } cases[] = {{1, 6, 5, 6, 5},
               {2, 148, 2, 6, 5},
               {3, 148, 2, 148, 2},
               {9, 148, 2, 148, 2},
               {INT32_MAX, 148, 2, 148, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Page);
    Open(2, 1, c.Page);
    Drawn();
    EXPECT_EQ(FrameLefts(upper), row(c.UpperH, c.UpperN));
    EXPECT_EQ(FrameLefts(lower), row(c.LowerH, c.LowerN));
  }
  // One offer is centred at 196; an empty list leaves its row empty.
  Fill(TMallCurrency::Points, TOfferSet::kFeatured, 1);
  Fill(TMallCurrency::Points, 7, 0);
  Open(2, 1);
  Drawn();
  EXPECT_EQ(FrameLefts(upper), row(196, 1));
  EXPECT_EQ(FrameLefts(lower), std::vector<int32_t>{});
  // Only on tab 1.
  Open(2, 2);
  Clear();
  window_->DrawFrontUpperRow();
  EXPECT_EQ(FrameLefts(upper), std::vector<int32_t>{});
}

TEST_F(MallPaint, FrontCellPriceCurrencyAndTheLowerRowsFixedMarks) {
  Fill(TMallCurrency::Points, 7, 5, 1030);
  TOfferSet& points = manager_->PointOffers;
  points.At(7, 5)->PointPrice = 1;
  points.At(7, 4)->Category = 9;
  points.At(7, 2)->PointPrice = 25;
  points.At(7, 2)->PricePercent = 90;  // 22.5 rounds up
  Open(2, 1);
  Drawn();
  const int32_t ay = Y() + 417 + 2;
  const auto ax = [&](int32_t j) { return X() + 90 + 6 + 95 * j - 2; };
  EXPECT_TRUE(PictureAt("Icon_OneDollar", 482, 408));
  Drawn();
  EXPECT_TRUE(PictureAt("Icon_WeekTop", 385, 408));
  Drawn();
  EXPECT_TRUE(PictureAt("Icon_OnSale", ax(4) + 66, ay + 5));  // offer 5 of the lower row
  Drawn();
  EXPECT_TRUE(PictureAt("Icon_OnSale", ax(1) + 66, ay + 5));  // discounted
  Drawn();
  EXPECT_TRUE(PictureAt("Icon_Shop_Price", ax(0) + 66, ay + 5));
  // The discounted price is 23, drawn at A + (68, 20).
  const std::vector<uint16_t> shot = (Drawn(), Crop(ax(1) + 68, ay + 20, 24, 16));
  Clear();
  Tju_Chinese::DrawText(ax(1) + 68, ay + 20, 0, 0xFFFFFF, 0, 16, 12, "23");
  EXPECT_EQ(shot, Crop(ax(1) + 68, ay + 20, 24, 16));
  // The other sections draw neither mark and price in their own currency.
  for (uint8_t section : {3, 4}) {
    SCOPED_TRACE(int(section));
    const TMallCurrency c = section == 3 ? TMallCurrency::Bonus : TMallCurrency::Gold;
    Fill(c, 7, 5, 1030);
    manager_->Offers(c).At(7, 5)->PointPrice = 1;
    manager_->Offers(c).At(7, 4)->Category = 9;
    Open(section, 1);
    Drawn();
    EXPECT_FALSE(PictureAt("Icon_OneDollar", 482, 408));
    Drawn();
    EXPECT_FALSE(PictureAt("Icon_WeekTop", 385, 408));
    Drawn();
    EXPECT_TRUE(PictureAt(section == 3 ? "Icon_Shop_Bonus" : "Icon_Shop_Gold", ax(4) + 66, ay + 5));
  }
}

TEST_F(MallPaint, FrontCellQuantityMarksAndUsesByRowAndCategory) {
  const auto cell = [&](bool upper, uint16_t item, uint8_t category, uint8_t pack) {
    TOfferSet& points = manager_->PointOffers;
    points = {};
    TMallOffer o = Offer(item, category, 10, 100, pack);
    const int32_t list = upper ? TOfferSet::kFeatured : 7;
    *points.At(list, 1) = o;
    points.Count[size_t(list)] = 1;
    Open(2, 1);
    return (Drawn(), Frame());
  };
  const int32_t ax = X() + 90 + 196 - 2;
  const auto ay = [&](bool upper) { return Y() + (upper ? 304 : 417) + 2; };
  struct Case {
    bool Upper;
    uint16_t Item;
    uint8_t Category, Pack;
    const char* Mark;  // nullptr: none at (34, 45) or (43, 45)
    int32_t MarkX;
  } cases[] = {
      {false, kPack, 2, 7, "Icon_Quantity7", 34},
      {false, kPack, 1, 50, "Icon_Quantity50", 34},
      {false, kCharges, 2, 5, "Icon_Quantity5", 43},
      {false, kCharges, 2, 50, "Icon_Quantity50", 34},
      {false, kCharges, 2, 7, nullptr, 0},  // only 5, 10 and 50 beside uses
      {false, kCharges, 1, 7, "Icon_Quantity7", 34},
      {true, kPack, 3, 7, "Icon_Quantity7", 34},
      {true, kPack, 1, 7, nullptr, 0},  // the upper row's other categories: none
      {true, kCharges, 4, 10, "Icon_Quantity10", 34},
      {true, kCharges, 4, 50, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Item) + "/" + std::to_string(c.Category) + "/" +
                 std::to_string(c.Pack) + (c.Upper ? " upper" : " lower"));
    cell(c.Upper, c.Item, c.Category, c.Pack);
    const std::vector<uint16_t> shot = Crop(ax + 34, ay(c.Upper) + 45, 32, 14);
    if (c.Mark) {
      EXPECT_TRUE(PictureAt(c.Mark, ax + c.MarkX, ay(c.Upper) + 45));
    } else {
      // The frame's inside shows: nothing was drawn over it.
      cell(c.Upper, c.Item, 1, 1);
      EXPECT_EQ(shot, Crop(ax + 34, ay(c.Upper) + 45, 32, 14));
    }
  }
  // The uses: 16 pixels in the lower row at (68, 40), 12 in the upper; the
  // upper row's other categories two pixels higher.
  struct Uses {
    bool Upper;
    uint8_t Category;
    int32_t Y;
    bool Small;
  } uses[] = {
      {false, 2, 40, false}, {false, 1, 40, false}, {true, 2, 40, true}, {true, 1, 38, true}};
  for (const Uses& u : uses) {
    SCOPED_TRACE(int(u.Category) + (u.Upper ? 100 : 0));
    cell(u.Upper, kCharges, u.Category, 1);
    const std::vector<uint16_t> shot = Crop(ax + 68, ay(u.Upper) + 36, 40, 20);
    Clear();
    if (u.Small)
      Tju_Chinese::DrawText12(ax + 68, ay(u.Upper) + u.Y, 0, 0xFFFFFF, 0, 0, 0, "3use");
    else
      Tju_Chinese::DrawText(ax + 68, ay(u.Upper) + u.Y, 0, 0xFFFFFF, 0, 144, 15, "3use");
    EXPECT_EQ(shot, Crop(ax + 68, ay(u.Upper) + 36, 40, 20));
  }
}

TEST_F(MallPaint, FrontCellTipBoxShowsTheWholeTextUnlessTheCardIsOpen) {
  TOfferSet& points = manager_->PointOffers;
  *points.At(TOfferSet::kFeatured, 1) = Offer(kLongHerb, 3, 10);
  points.Count[TOfferSet::kFeatured] = 1;
  *points.At(7, 1) = Offer(kSpecial, 3, 10);
  points.Count[7] = 1;
  Open(2, 1);
  const int32_t ax = X() + 90 + 196 - 2;
  const int32_t upperY = Y() + 304 + 2;
  const int32_t lowerY = Y() + 417 + 2;
  // The frame without a box, then the box over it.
  const auto tip = [&](int32_t y, const std::string& text) {
    Mouse(799, 599);
    Drawn();
    DrawTipBoxEx(ax + 5, y + 74, text, 28, 16, 0xFFFFFF, 0xF98B3D, 0xFF0000);
    return Crop(ax, y + 74, 240, 60);
  };
  // Over the upper cell: the whole text, never cut.
  Mouse(ax + 65, upperY + 63);
  Drawn();
  const std::vector<uint16_t> shown = Crop(ax, upperY + 74, 240, 60);
  EXPECT_EQ(shown, tip(upperY, kLongText));
  // Over the lower cell: the plain description under the trade prefix.
  Mouse(ax, lowerY);
  Drawn();
  const std::vector<uint16_t> special = Crop(ax, lowerY + 74, 240, 60);
  EXPECT_EQ(special, tip(lowerY, "(Can't be traded)" + kSpecialText));
  // Just outside the picture, or with the item info card open: no box.
  for (const auto& [x, y, open] :
       {std::tuple{ax + 66, upperY, false}, std::tuple{ax, upperY + 64, false},
        std::tuple{ax + 10, upperY + 10, true}}) {
    Mouse(x, y);
    card_.Visible = open;
    Drawn();
    EXPECT_NE(Crop(ax, upperY + 74, 240, 60), shown);
  }
}

// --- The frame: banner, balances, page row -------------------------------------------

TEST_F(MallPaint, TheBannerTurnsEveryFiveSecondsOnTheFrontPageOnly) {
  ASSERT_EQ(window_->BannerCount, 3);
  Open(2, 1);
  // Recognises a banner by a pixel of its own base colour.
  const auto shown = [&]() {
    Clear();
    window_->DrawBanner();
    const uint16_t at = Fb(X() + 89 + 100, Y() + 86 + 50);
    for (int32_t n = 1; n <= 3; ++n) {
      Clear();
      PicDB->Draw(window_->BannerPictures[size_t(n)], X() + 89, Y() + 86, true, 0);
      const uint16_t c = Fb(X() + 89 + 100, Y() + 86 + 50);
      if (c == at) return n;
    }
    return 0;
  };
  clock_.SetTicks(100'000);
  window_->BannerTime = 0;  // as Show leaves it: the first frame turns
  std::vector<int32_t> seen;
  for (uint32_t t : {0u, 4'999u, 5'000u, 5'001u, 10'001u, 10'002u, 15'003u, 20'004u}) {
    clock_.SetTicks(100'000 + t);
    seen.push_back(shown());
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{2, 2, 2, 3, 3, 1, 2, 3}));
  // Other tabs and the game section show none; neither does a mall without
  // banner pictures.
  for (const auto& [section, tab] : {std::pair{2, 3}, std::pair{1, 1}, std::pair{5, 1}}) {
    Open(uint8_t(section), tab);
    EXPECT_EQ(shown(), 0);
  }
  Open(2, 1);
  window_->BannerCount = 0;
  EXPECT_EQ(shown(), 0);
}

TEST_F(MallPaint, BalancesAndThePageRowInThePagedSectionsOnly) {
  manager_->PointBalance = 1234;
  player_->MallBonus = 56;
  player_->Money = 7;
  for (int32_t s = 1; s <= 12; ++s)
    manager_->SavedOrder.push_back(std::to_string(s));
  manager_->SavedCount = 12;
  const auto frame = [&]() {
    Clear();
    device_.ClearStopObject();
    window_->PaintTree(device_);
    return Frame();
  };
  Open(6, 2, 2);
  std::vector<uint16_t> shot = frame();
  // Right-aligned in fields 80 wide, yellow.
  EXPECT_TRUE(TextIn(shot, X() + 65 + 48, Y() + 522, "1234", 0x00FFFF));
  EXPECT_TRUE(TextIn(shot, X() + 190 + 64, Y() + 542, "56", 0x00FFFF));
  EXPECT_TRUE(TextIn(shot, X() + 65 + 72, Y() + 542, "7", 0x00FFFF));
  // Twelve saved offers make two pages; " / " begins at 326.
  EXPECT_TRUE(TextIn(shot, X() + 318, Y() + 511, "2 / 2", 0xFFFFFF));
  frame();
  EXPECT_TRUE(PictureAt("Icon_GoldNum", X() + 13, Y() + 538));
  frame();
  EXPECT_TRUE(PictureAt("Icon_BonusNum", X() + 166, Y() + 538));
  frame();
  EXPECT_TRUE(PictureAt("Icon_ShopMem", X() + 12, Y() + 32));
  // Page 10 of the goods: " / " still begins at 326.
  Fill(TMallCurrency::Points, 3, 80);
  Open(2, 4, 10);
  EXPECT_TRUE(TextIn(frame(), X() + 310, Y() + 511, "10 / 10", 0xFFFFFF));
  // The game section shows no balance.
  Open(1, 1);
  EXPECT_FALSE(TextIn(frame(), X() + 65 + 48, Y() + 522, "1234", 0x00FFFF));
}

TEST_F(MallPaint, TheQuantityAndGiftWindowsStayInFrontWhileOpen) {
  TFq_UIHandler handler(&device_);
  auto* count = new THv_ShoppingCountForm;  // the handler frees its windows
  auto* gift = new THv_ShoppingGiftForm;
  auto* other = new TFq_Form;
  for (TFq_Component* w : {static_cast<TFq_Component*>(count), static_cast<TFq_Component*>(gift),
                           static_cast<TFq_Component*>(other)})
    handler.AddWindow(w);
  ShoppingCountForm = count;
  ShoppingGiftForm = gift;
  Open(2, 2);
  const auto activeAfterFrame = [&] {
    handler.ActivateWindow(other, true);
    window_->PaintTree(device_);
    return handler.ActiveWindow;
  };
  count->Visible = gift->Visible = false;
  EXPECT_EQ(activeAfterFrame(), other);
  count->Visible = true;
  EXPECT_EQ(activeAfterFrame(), count);
  gift->Visible = true;  // activated after the quantity window
  EXPECT_EQ(activeAfterFrame(), gift);
  ShoppingCountForm = nullptr;
  ShoppingGiftForm = nullptr;
}

// The whole window on page 2 of a tab of twelve offers, the mouse on a coat.
TEST_F(MallPaint, GoldenGoodsPageWithTheTryHint) {
  Fill(TMallCurrency::Points, 1, 12);
  for (int32_t k = 9; k <= 12; ++k)
    manager_->PointOffers.At(1, k)->Category = uint8_t(k % 2 == 0 ? 3 : 1);
  manager_->PointOffers.At(1, 10)->ItemId = kCoat;
  manager_->PointOffers.At(1, 11)->ItemId = kPack;
  manager_->PointOffers.At(1, 11)->PackCount = 10;
  manager_->PointOffers.At(1, 12)->PricePercent = 70;
  manager_->PointBalance = 2500;
  player_->Money = 480;
  Open(2, 2, 2);
  for (int32_t n = 1; n <= 7; ++n)
    window_->TabButtons[size_t(n)]->StayDown = n == 2;
  window_->ForgeOkButton->Visible = window_->ForgeCancelButton->Visible = false;
  const TRect& coat = window_->SlotRects[2];
  Mouse(coat.Left + 30, coat.Top + 30);
  // The page shows the buy and gift buttons it fills; the next frame draws them.
  for (int32_t frame = 0; frame < 2; ++frame) {
    Clear();
    device_.ClearStopObject();
    window_->PaintTree(device_);
  }
  std::vector<uint16_t> shot;
  for (int32_t y = Y(); y < Y() + TKz_ShoppingForm::kHeight; ++y)
    for (int32_t x = X(); x < X() + TKz_ShoppingForm::kWidth; ++x)
      shot.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/mall/golden/mall_goods_page_try_hint.png", shot,
                                  TKz_ShoppingForm::kWidth, TKz_ShoppingForm::kHeight),
            "");
}

// --- Hover, the try hint and clicks --------------------------------------------------

TEST_F(MallPaint, TheTryHintFollowsTheMouseAndSkipsTheTriedSlot) {
  TOfferSet& points = manager_->PointOffers;
  for (int32_t k = 1; k <= 4; ++k)
    *points.At(1, k) = Offer(kCoat, 1, 10);
  points.Count[1] = 4;
  Open(2, 2);
  const auto over = [&](int32_t slot) {
    const TRect& r = window_->SlotRects[size_t(slot)];
    Mouse(r.Left + 10, r.Top + 10);
    Clear();
    device_.ClearStopObject();
    window_->PaintTree(device_);
    return window_->HoveredSlot;
  };
  const auto hinted = [&](int32_t slot) {
    over(slot);
    return window_->DrawTryHint(uint8_t(slot));
  };
  EXPECT_TRUE(hinted(3));
  EXPECT_EQ(window_->HoveredSlot, 3);
  EXPECT_TRUE(window_->ClickToTry());
  EXPECT_EQ(window_->TriedSlot, 3);
  EXPECT_FALSE(hinted(3));
  EXPECT_TRUE(hinted(4));
  EXPECT_FALSE(hinted(3));  // still the tried slot
  Mouse(5, 5);
  EXPECT_EQ(window_->HoverSlotAt(5, 5), 0);
  EXPECT_EQ(window_->TriedSlot, 0);
  EXPECT_TRUE(hinted(3));
  // Tab 1 computes no hovered slot.
  Open(2, 1);
  window_->HoveredSlot = 7;
  over(1);
  EXPECT_EQ(window_->HoveredSlot, 7);
}

TEST_F(MallPaint, TheTryHintIsOfferedOnlyForClothesOfTabTwo) {
  TOfferSet& points = manager_->PointOffers;
  const uint16_t items[] = {kCoat, kRing, kMount, 4321, 0};
  for (int32_t k = 1; k <= 5; ++k)
    *points.At(1, k) = Offer(items[k - 1], 1, 10);
  points.Count[1] = 5;
  *manager_->BonusOffers.At(1, 1) = Offer(kCoat, 1, 10);
  const auto hint = [&](uint8_t section, int32_t tab, int32_t page, int32_t slot) {
    Open(section, tab, page);
    const TRect& r = window_->SlotRects[size_t(std::clamp(slot, 1, 8))];
    Mouse(r.Left, r.Top);
    window_->TriedSlot = 0;
    return window_->DrawTryHint(uint8_t(slot));
  };
  EXPECT_TRUE(hint(2, 2, 1, 1));
  EXPECT_TRUE(hint(3, 2, 1, 1));   // the bonus offers' own list
  EXPECT_FALSE(hint(2, 2, 1, 2));  // worn at 7
  EXPECT_FALSE(hint(2, 2, 1, 3));  // restriction byte 9
  EXPECT_FALSE(hint(2, 2, 1, 4));  // unknown to the item table
  EXPECT_FALSE(hint(2, 2, 1, 5));  // no item
  EXPECT_FALSE(hint(2, 3, 1, 1));  // tab 3 offers no hint
  EXPECT_FALSE(hint(6, 2, 1, 1));  // nor the saved list
  EXPECT_FALSE(hint(2, 2, 1, 0));
  EXPECT_FALSE(hint(2, 2, 1, 9));
  EXPECT_FALSE(hint(2, 2, 6, 1));  // entry 41: past the list
  EXPECT_FALSE(hint(2, 2, 0, 1));  // entry -7
  EXPECT_FALSE(hint(2, 2, INT32_MIN, 1));
  // The mouse must lie on the slot's picture.
  Open(2, 2);
  Mouse(window_->SlotRects[1].Right, window_->SlotRects[1].Top);
  EXPECT_FALSE(window_->DrawTryHint(1));
  // On tab 3 a click still tries the item on.
  Open(2, 3);
  window_->HoveredSlot = 2;
  EXPECT_TRUE(window_->ClickToTry());
  EXPECT_EQ(window_->TriedSlot, 2);
}

TEST_F(MallPaint, TheHintBubbleIsFramedAroundTheMouse) {
  *manager_->PointOffers.At(1, 1) = Offer(kCoat, 1, 10);
  Open(2, 2);
  const TRect& r = window_->SlotRects[1];
  const int32_t mx = r.Left + 20, my = r.Top + 30;
  Mouse(mx, my);
  Clear();
  ASSERT_TRUE(window_->DrawTryHint(1));
  const uint16_t frame = P565(0x00, 0x00, 0x80);  // TColor $800000
  // 110 x 20 from (mx - 3, my - 23).
  EXPECT_EQ(Fb(mx - 3, my - 23), frame);
  EXPECT_EQ(Fb(mx - 3 + 109, my - 23), frame);
  EXPECT_EQ(Fb(mx - 3 + 109, my - 23 + 19), frame);
  EXPECT_EQ(Fb(mx - 3 + 110, my - 23), 0);
  EXPECT_EQ(Fb(mx - 3, my - 23 + 20), 0);
  EXPECT_NE(Fb(mx + 40, my - 23 + 1), 0);  // the translucent fill
}

TEST_F(MallPaint, AFrontPageClickOpensTheCellsInfoCard) {
  Fill(TMallCurrency::Points, TOfferSet::kFeatured, 7);
  Fill(TMallCurrency::Points, 7, 12, 1020);
  card_.Visible = true;
  const auto click = [&](int32_t page, int32_t x, int32_t y) {
    Open(2, 1, page);
    card_.Item = {};
    Mouse(x, y);
    window_->MainMouseUp();
    return card_.Visible ? int32_t(card_.Item.ItemId) : 0;
  };
  const auto cell = [&](int32_t h, int32_t i, int32_t rowTop) {
    return std::pair{X() + 90 + h + 95 * (i - 1) + 4, Y() + rowTop + 6};
  };
  struct Case {
    int32_t Page, Row, H, I, Dx, Dy;
    int32_t Item;
  } cases[] = {
      {1, 304, 6, 1, 0, 0, 1001},    // featured 1
      {1, 304, 6, 5, 59, 59, 1005},  // its last pixel
      {1, 304, 6, 5, 60, 0, 0},      // just right of it
      {1, 417, 6, 3, 10, 10, 1023},  // category 7, offer 3
      {2, 304, 148, 2, 5, 5, 1007},  // featured's page 2: 2 cells, centred
      {2, 304, 148, 3, 5, 5, 0},     // position 3 is offer 8: past the list
      {3, 417, 148, 2, 5, 5, 1032},  // category 7's own last page
      {1, 304, 6, 1, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Page) + "/" + std::to_string(c.Row) + "/" + std::to_string(c.I));
    const auto [x, y] = cell(c.H, c.I, c.Row);
    EXPECT_EQ(click(c.Page, x + c.Dx, y + c.Dy), c.Item);
  }
  Open(2, 1);
  const auto [x, y] = cell(6, 1, 304);
  Mouse(x, y);
  window_->MainMouseUp();
  EXPECT_EQ(card_.Left, X() + 192);
  EXPECT_EQ(card_.Top, Y() + 305);
  // The game section leaves the click to its tiles; the card still closes.
  Open(1, 1);
  window_->MainMouseUp();
  EXPECT_FALSE(card_.Visible);
  // Empty lists and pages outside open nothing.
  manager_->PointOffers = {};
  for (int32_t page : {1, 0, -3})
    EXPECT_EQ(click(page, x, y), 0);
}

// The game's release goes to the mall only when the last frame's object under
// the mouse is the mall or one of its controls, and only while it is shown.
TEST_F(MallPaint, TheGamesReleaseReachesTheMallOnlyOverIt) {
  Fill(TMallCurrency::Points, TOfferSet::kFeatured, 7);
  Open(2, 1);
  Mouse(X() + 90 + 6 + 4, Y() + 304 + 6);
  InputDevice = &device_;
  const auto release = [&](TFq_GrBasic* under) {
    card_.Visible = false;
    card_.Item = {};
    device_.FStopObject = under;
    MallMainMouseUp();
    return card_.Visible ? int32_t(card_.Item.ItemId) : 0;
  };
  EXPECT_EQ(release(window_.get()), 1001);
  EXPECT_EQ(release(window_->TabButtons[2]), 1001);
  EXPECT_EQ(release(&card_), 0);  // another window over the mall
  EXPECT_EQ(release(nullptr), 0);
  window_->Visible = false;
  EXPECT_EQ(release(window_.get()), 0);
  device_.ClearStopObject();
  InputDevice = nullptr;
}

}  // namespace
}  // namespace shopping_paint_cases
