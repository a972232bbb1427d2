// The mall's quantity window and the buy buttons: the quantity limits with
// their words, the bonus preview, the window's frame, OK adding the line and
// paying at once, and the buy buttons' refusals and what each section hands
// on.
#include "features/mall/shopping_count_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/mall/activity_manager.h"
#include "features/mall/mall_links.h"
#include "features/mall/obt_item_form.h"
#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_side_forms.h"
#include "fixtures/sample_mall_count.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "tests/mall/cart_fixture.h"
#include "tests/mall/mall_card_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/timed_msg_box.h"

namespace shopping_count_cases {
namespace {

using Shown = std::vector<std::pair<std::string, int32_t>>;

// BuyTest expects this text when a second buy click arrives while the quantity window is still
// open.
constexpr const char* kCloseFirst = "Close shopping interface first";
// The text is spelled as raw bytes, so the comparison does not depend on the encoding this source
// file is saved in.
constexpr const char* kViewOnly =
    "\xA6\xB9\xB0\xD3\xAB\x7E\xB5\x4C\xAA\x6B\xC1\xCA\xB6\x52\xA1\x41\xB6\xC8\xB4\xA3\xA8\xD1"
    "\xAC\x64\xAC\xDD\xB8\xD3\xB9\x44\xA8\xE3\xA1\x49";

// --- The bonus preview ----------------------------------------------------------------

TEST(MallBonusPreviewTest, EarnedNeedAndTheEndOfTheSteps) {
  // Total, Unit, Pack, Quantity and Doubling go into the preview; the remaining fields are what
  // must come out. Earned is the bonus for the present total, Need the points missing to the next
  // full hundred, and Step the bonus per full hundred. NoStep says that no quantity still allowed
  // reaches a further hundred.
  struct Case {
    const char* Name;
    int32_t Total, Unit, Pack, Quantity;
    bool Doubling;
    int32_t Earned, Need;
    bool NoStep;
    int32_t Step;
  };
  // A total of 250 holds two full hundreds, so it earns 2 * 3 = 6, or 2 * 6 = 12 while doubled,
  // and needs 100 - 50 = 50 more. On an exact hundred the need is a whole 100. The last step
  // follows from the quantity limit: at unit 3 and pack 1 the most is 50 * 3 = 150, which holds
  // the same one hundred as 120, so nothing further can be earned. Pack 10 stops at 25 pieces, and
  // 25 * 3 = 75 never reaches the first hundred.
  const Case cases[] = {
      {"total 250", 250, 50, 1, 5, false, 6, 50, false, 3},
      {"total 250 while doubled", 250, 50, 1, 5, true, 12, 50, false, 6},
      {"empty editor", 0, 50, 1, 0, false, 0, 100, false, 3},
      {"50 at 1 point stay below 100", 10, 1, 1, 10, false, 0, 90, true, 3},
      {"quantity at its limit", 500, 10, 1, 50, false, 15, 100, true, 3},
      {"buying the most earns no more", 120, 3, 1, 40, false, 3, 80, true, 3},
      {"pack 10 at its 25", 250, 10, 10, 25, false, 6, 50, true, 3},
      {"pack 10 with room", 50, 10, 10, 5, false, 0, 50, false, 3},
      {"pack 10, the most below 100", 3, 3, 10, 1, false, 0, 97, true, 3},
      {"pack 0", 0, 10, 0, 1, false, 0, 100, true, 3},
      {"pack 0 with a total", 100, 10, 0, 10, false, 3, 100, true, 3},
      {"pack 10 below its limit", 100, 10, 10, 10, false, 3, 100, false, 3},
      {"one point: 50 stay below 100", 1, 1, 1, 1, false, 0, 99, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The preview takes plain numbers and needs no window, offer or manager, so the steps can be
    // tested without a fixture.
    const TMallBonusPreview p = MallBonusPreview(c.Total, c.Unit, c.Pack, c.Quantity, c.Doubling);
    EXPECT_EQ(p.Earned, c.Earned);
    EXPECT_EQ(p.Need, c.Need);
    EXPECT_EQ(p.NoFurtherStep, c.NoStep);
    EXPECT_EQ(p.Step, c.Step);
  }
}

// --- The window -----------------------------------------------------------------------

using namespace mall_card_fixture;

// Fixture for the window by itself, with an index card beside it that supplies the special offer's
// allowance. Both are reached through global pointers, which must be set before a test calls the
// window and must not outlive the objects here.
class CountWindow : public MallDrawTest {
 protected:
  // The pictures are written before the window is built, and the directory cache is dropped in
  // between so that a listing taken earlier does not hide the new files.
  void SetUp() override {
    MallDrawTest::SetUp();
    fixtures::WriteSampleMallCountPictures(dir_.Path());
    platform::ForgetDirectoryCache();
    window_ = std::make_unique<THv_ShoppingCountForm>();
    ShoppingCountForm = window_.get();
    ShoppingIndexItemForm = &card_;
  }
  // The card is a member and dies with the fixture, so its global pointer is cleared first. The
  // window goes before the base class takes down what it was built on.
  void TearDown() override {
    ShoppingIndexItemForm = nullptr;
    window_.reset();
    MallDrawTest::TearDown();
  }
  bool WithScreenPictures() const override { return true; }

  TFq_Editor& Editor() { return *window_->QuantityEditor; }
  // Painting does more than draw: a frame also cuts the typed quantity back and decides whether
  // the Max button shows. Tests therefore call this to let a frame take effect even when they look
  // at no pixels.
  void Paint() {
    Clear();
    TFq_HInputDevice device;
    window_->PaintTree(device);
  }

  std::unique_ptr<THv_ShoppingCountForm> window_;
  THv_ShoppingIndexItemForm card_;
  Shown shown_;
  // Catches each timed message with its duration in milliseconds. It writes into shown_, which is
  // declared above it and so is built earlier and destroyed later.
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

TEST_F(CountWindow, ControlsAtTheirPlaces) {
  EXPECT_FALSE(window_->Visible);
  // Gives left, top, width and height in that order, so one comparison covers a control's whole
  // rectangle.
  const auto at = [](const TFq_GrBasic* c) {
    return std::vector<int32_t>{c->Left, c->Top, c->Width, c->Height};
  };
  // The place equals a 270 by 223 window centred on 800 by 600: (800 - 270) / 2 = 265, and (600 -
  // 223) / 2 = 188.5 cut to 188.
  EXPECT_EQ(at(window_.get()), (std::vector<int32_t>{265, 188, 270, 223}));
  EXPECT_EQ(at(window_->CloseButton), (std::vector<int32_t>{145, 194, 67, 25}));
  EXPECT_EQ(at(window_->OkButton), (std::vector<int32_t>{63, 194, 67, 25}));
  EXPECT_EQ(at(window_->SmallCloseButton), (std::vector<int32_t>{248, 23, 17, 17}));
  EXPECT_EQ(at(window_->MaxButton), (std::vector<int32_t>{135, 82, 33, 23}));
  EXPECT_EQ(at(&Editor()), (std::vector<int32_t>{92, 83, 42, 20}));
  for (TFq_FixedButton* b :
       {window_->CloseButton, window_->OkButton, window_->SmallCloseButton, window_->MaxButton}) {
    EXPECT_TRUE(b->CloseSound);
    EXPECT_FALSE(b->Focusable);
  }
  // A window that has not been painted has no Max button; it appears with the first frame of a
  // special offer.
  EXPECT_FALSE(window_->MaxButton->Visible);
  EXPECT_EQ(Editor().Text, "1");
  // Three digits let up to 999 be typed, far above the largest quantity, so the length alone does
  // not keep the limits.
  EXPECT_EQ(Editor().MaxLength, 3);
  EXPECT_EQ(Editor().InputFilter, 1);
  EXPECT_EQ(Editor().Alignment, 2);
}

// LimitQuantity reads the editor, applies the limits, writes a lowered number back and returns it.
// A cut to 50 is silent, while the cuts by the 250 items, the stock and the allowance each tell
// the player.
TEST_F(CountWindow, TypedQuantitiesAreCutBackToTheLimitsAndTold) {
  struct Case {
    const char* Name;
    uint8_t Pack;
    uint8_t Badge;
    int16_t Stock;
    uint8_t Category;
    int32_t Allowance;
    const char* Typed;
    int32_t Kept;
    const char* Text;
    Shown Said;
  };
  // With pack 10 the 250 items allow 250 / 10 = 25 pieces; with pack 1 the cap of 50 applies
  // first. Stock counts only with badge 4, and -1 read as an unsigned 16-bit number is 65535,
  // which leaves 40 alone. The allowance counts here for category 8, and a negative one is treated
  // as 0. Pack 0 must not be divided by.
  const Case cases[] = {
      {"60 of pack 1", 1, 0, 0, 3, 0, "60", 50, "50", {}},
      {"30 of pack 10", 10, 0, 0, 3, 0, "30", 25, "25", {{"Total items limit is 250", 2000}}},
      {"limited stock 3", 1, 4, 3, 3, 0, "5", 3, "3", {{"Number of items left: 3pcs!", 2000}}},
      {"a negative stock reads unsigned", 1, 4, -1, 3, 0, "40", 40, "40", {}},
      {"stock of an unlimited offer", 1, 0, 2, 3, 0, "5", 5, "5", {}},
      {"special offer allowance 2", 1, 0, 0, 8, 2, "5", 2, "2", {{"Can buy medicine: 2pcs", 2000}}},
      {"negative allowance", 1, 0, 0, 8, -3, "5", 0, "0", {{"Can buy medicine: 0pcs", 2000}}},
      {"inside the limits", 5, 0, 0, 3, 0, "12", 12, "12", {}},
      {"pack 0", 0, 0, 0, 3, 0, "7", 7, "7", {}},
      {"empty editor", 1, 0, 0, 3, 0, "", 0, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TMallOffer o = Offer(kHerb, c.Category, 10, 100, c.Pack);
    o.BadgeKind = c.Badge;
    o.StockLeft = c.Stock;
    // The allowance lives on the index card, not in the offer, so it has to be set apart for each
    // case.
    card_.Allowance = c.Allowance;
    window_->SetItem(o);
    // Typed after SetItem, because taking a new item puts the editor back to 1.
    Editor().SetText(c.Typed);
    // Whatever was told before this point is dropped, so the check below sees only what
    // LimitQuantity says.
    shown_.clear();
    EXPECT_EQ(window_->LimitQuantity(), c.Kept);
    EXPECT_EQ(Editor().Text, c.Text);
    EXPECT_EQ(shown_, c.Said);
    // Written back, the next frame finds nothing to tell.
    shown_.clear();
    EXPECT_EQ(window_->LimitQuantity(), c.Kept);
    EXPECT_TRUE(shown_.empty());
  }
}

// Each offer has a pack of 5, yet the pieces appear for categories 2 and 3 only. The uses appear
// for the ticket in both of its categories, and the sword in category 4 shows its bare name.
TEST_F(CountWindow, TheNameLineNamesUsesAndPiecesByCategory) {
  struct Case {
    uint16_t Item;
    uint8_t Category;
    const char* Line;
  };
  // The blank before "(3use)" is the fourteenth byte of the cut name and is not added by the line;
  // "Herb(5pcs)" accordingly has none.
  const Case cases[] = {
      // The table keeps 14 bytes of a name.
      {kTicket, 3, "A long ticket (3use)(5pcs)"},
      {kTicket, 1, "A long ticket (3use)"},
      {kHerb, 2, "Herb(5pcs)"},
      {kSword, 4, "Sword"},
  };
  for (const Case& c : cases) {
    window_->SetItem(Offer(c.Item, c.Category, 10, 100, 5));
    EXPECT_EQ(window_->NameLine(), c.Line);
  }
}

TEST_F(CountWindow, TheMaxButtonBelongsToTheSpecialOffer) {
  // This is the number the Max button has to write into the editor.
  card_.Allowance = 7;
  window_->SetItem(Offer(kHerb, 8, 10));
  EXPECT_TRUE(window_->Visible);
  // The button's visibility is settled while painting, so a frame is needed before it can be
  // checked, both here and after the change to category 3.
  Paint();
  EXPECT_TRUE(window_->MaxButton->Visible);
  window_->MaxButton->OnLeftUp();
  EXPECT_EQ(Editor().Text, "7");
  // The 7 left by the Max button must not carry over to the next item.
  window_->SetItem(Offer(kHerb, 3, 10));
  EXPECT_EQ(Editor().Text, "1");
  // Each frame keeps the typed quantity inside the limits.
  Editor().SetText("60");
  Paint();
  EXPECT_FALSE(window_->MaxButton->Visible);
  EXPECT_EQ(Editor().Text, "50");
}

TEST_F(CountWindow, ThePointsMallsDoublingEventDoublesTheBonus) {
  // Without an activity manager the answer is simply no, so callers need not check for one first.
  EXPECT_FALSE(MallBonusDoubled());
  TActivityManager activity;
  ActivityManager = &activity;
  activity.Flags[14] = 1;
  EXPECT_TRUE(MallBonusDoubled());
  // Flag 14 is cleared before flag 13 is set, which shows that the neighbouring flag alone doubles
  // nothing.
  activity.Flags[14] = 0;
  activity.Flags[13] = 1;
  EXPECT_FALSE(MallBonusDoubled());
  // The manager is local to this test, so the global pointer is cleared before it goes out of
  // scope.
  ActivityManager = nullptr;
}

TEST_F(CountWindow, GoldenWithTheTotalAndTheBonusPreview) {
  TMallOffer o = Offer(kHerb, 3, 60, 100, 5);
  // The picture index is looked up at run time because it depends on what the picture database
  // holds.
  o.LargePicture = PicDB->IndexOfName("Icon_New");
  window_->SetItem(o);
  Editor().SetText("5");
  Paint();
  // 300 points: 9 earned, 100 to the next step.
  EXPECT_EQ(fixtures::CheckGolden("tests/mall/golden/count_window.png",
                                  Crop(window_->Left, window_->Top, 270, 223), 270, 223),
            "");
  // Nothing past the frame for an empty window, nor a crash for a pack of 0.
  window_->SetItem(Offer(kHerb, 3, 60, 100, 0));
  Paint();
  // The item is emptied directly, since SetItem would bring in a new one; the next frame then has
  // to cope with an offer that names nothing.
  window_->Item = {};
  Paint();
}

// --- Buying through the buttons and the quantity window --------------------------------

class BuyTest : public malltest::MallCartTest {
 protected:
  // The screen size comes before the mall window because that window centres itself when built.
  // The links are emptied so that no hook set by another test can refuse a purchase. The cart,
  // count and store windows are members, and only their addresses go into the globals.
  BuyTest() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    MallLinks() = {};
    form_ = std::make_unique<TKz_ShoppingForm>();
    ShoppingForm = form_.get();
    ShoppingCarForm = &cart_;
    ShoppingCountForm = &count_;
    ObtItemForm = &store_;
    player_.Money = 1000;
  }
  // The mall window is destroyed while ShoppingForm still points to it, and the pointer is cleared
  // afterwards. The other pointers only name members, which die after this body has run.
  ~BuyTest() override {
    ObtItemForm = nullptr;
    ShoppingCountForm = nullptr;
    ShoppingCarForm = nullptr;
    form_.reset();
    ShoppingForm = nullptr;
    MallLinks() = {};
  }

  // Offer k of a currency's list.
  TMallOffer& Put(TMallCurrency currency, int32_t list, int32_t k, const TMallOffer& o) {
    // Raises the list's count to k when it is lower and never lowers it, so offers can be put in
    // any order. Place k must lie within the list's capacity, as the pointer from At is used
    // unchecked.
    TOfferSet& set = mall_.Offers(currency);
    if (set.Count[size_t(list)] < k) set.Count[size_t(list)] = uint8_t(k);
    return *set.At(list, k) = o;
  }
  // Sets the fields directly and so skips what OpenTab checks. A tab shows the list one below its
  // number: tab 2 shows list 1 and tab 4 shows list 3.
  void Open(uint8_t section, int32_t tab) {
    form_->CurrentSection = section;
    form_->CurrentTab = tab;
    mall_.CurrentPage = 1;
  }
  // Leaves two lines of unrelated items in the cart, so a buy click that failed to empty it would
  // show in the count.
  void TwoOldLines() {
    mall_.ClearCart();
    Line(malltest::Offer(7, 1, 1), 1);
    Line(malltest::Offer(8, 1, 1), 1);
  }

  std::unique_ptr<TKz_ShoppingForm> form_;
  TKz_ShoppingCarForm cart_;
  THv_ShoppingCountForm count_;
  TObtItemForm store_;
};

// One bought line as it is sent: six bytes, with the item and the offer number low byte first.
// Offer number 9 becomes 9, 0, and an item 300 would become 44, 1.
std::string Record(uint16_t item, uint8_t category, uint8_t qty, uint16_t offerNo) {
  return malltest::B({item & 0xFF, item >> 8, category, qty, offerNo & 0xFF, offerNo >> 8});
}

TEST_F(BuyTest, RefusalsEmptyTheCartAndSayWhy) {
  struct Case {
    const char* Name;
    uint8_t Section;
    int32_t Page;
    // Turns an ordinary offer into the one to be refused; the page and section decide the rest of
    // the case.
    std::function<void(TMallOffer&)> Change;
    Shown Said;
  };
  const auto none = [](TMallOffer&) {};
  // A single price of 9999 is enough, even in a currency the section does not take: normal goods
  // sell for points, yet a gold price of 9999 refuses the click. In the last two cases slot 2
  // stands for entry 5 * 8 + 2 = 42 and entry 8 + 2 = 10. No offer is found there, so nothing is
  // said.
  const Case cases[] = {
      {"gold price 9999 in normal goods",
       2,
       1,
       [](TMallOffer& o) { o.GoldPrice = 9999; },
       {{kViewOnly, 2000}}},
      {"points price 9999 in gold goods",
       4,
       1,
       [](TMallOffer& o) { o.PointPrice = 9999; },
       {{kViewOnly, 2000}}},
      {"bonus price 9999 in exchange",
       3,
       1,
       [](TMallOffer& o) { o.BonusPrice = 9999; },
       {{kViewOnly, 2000}}},
      {"sold out in normal goods",
       2,
       1,
       [](TMallOffer& o) {
         o.BadgeKind = 4;
         o.StockLeft = 0;
       },
       {{"Items are sold out?", 2000}}},
      {"past the list's capacity", 4, 6, none, {}},
      {"a list place nothing was put in", 2, 2, none, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TMallCurrency currency = c.Section == 2   ? TMallCurrency::Points
                                   : c.Section == 3 ? TMallCurrency::Bonus
                                                    : TMallCurrency::Gold;
    // The list outlives a single case, so offers of the case before are removed first.
    mall_.Offers(currency).Clear();
    TMallOffer o = malltest::Offer(malltest::kPotion, 1, 10, 1, 4);
    c.Change(o);
    // A shown offer ahead of it keeps it in slot 2.
    Put(currency, 1, 1, malltest::Offer(malltest::kPotion, 1, 10, 1, 3));
    Put(currency, 1, 2, o);
    Open(c.Section, 2);
    mall_.CurrentPage = c.Page;
    TwoOldLines();
    told_.clear();
    net_.ClearSent();
    form_->BuyClick(2);
    EXPECT_EQ(told_, c.Said);
    // The old lines are gone although nothing was bought: the cart is emptied before the offer is
    // judged.
    EXPECT_EQ(mall_.CartCount, 0);
    EXPECT_FALSE(count_.Visible);
    EXPECT_FALSE(form_->SubWindowOpen);
    EXPECT_TRUE(Sent().empty());
  }
}

TEST_F(BuyTest, GoldAndExchangeBuyTheClickedLineAloneAndPay) {
  struct Case {
    uint8_t Section;
    TMallCurrency Currency;
    std::string Sent;
  };
  const Case cases[] = {
      {4, TMallCurrency::Gold, malltest::B({75, 5, 1}) + Record(malltest::kPotion, 3, 1, 4)},
      {3, TMallCurrency::Bonus, malltest::B({75, 6, 1}) + Record(malltest::kPotion, 3, 1, 4)},
  };
  // The exchange pays from this balance, while gold pays from the money set in the constructor.
  player_.MallBonus = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Section));
    // Limited stock sold out stops only the normal goods.
    TMallOffer o = malltest::Offer(malltest::kPotion, 3, 10, 1, 4);
    o.BadgeKind = 4;
    o.StockLeft = 0;
    // Six other offers numbered 21 to 26 fill the slots before the clicked one, so taking a wrong
    // slot would change the offer number in the sent bytes.
    for (uint16_t before = 1; before <= 6; ++before)
      Put(c.Currency, 3, before,
          malltest::Offer(malltest::kPotion, 3, 10, 1, uint16_t(20 + before)));
    Put(c.Currency, 3, 7, o);
    Open(c.Section, 4);
    TwoOldLines();
    net_.ClearSent();
    form_->BuyClick(7);
    EXPECT_EQ(mall_.CartCount, 1);
    // Cart lines count from 1. The two old lines are gone, and the clicked offer has taken the
    // first place.
    EXPECT_EQ(mall_.Cart[1].ItemId, malltest::kPotion);
    EXPECT_EQ(mall_.CartQty[1], 1);
    // The purchase goes out with the click itself, without asking for a balance first. Only the
    // second byte differs by currency: 5 for gold and 6 for bonus.
    EXPECT_EQ(Sent(), std::vector<std::string>{c.Sent});
    EXPECT_FALSE(count_.Visible);
  }
}

TEST_F(BuyTest, NormalGoodsTakeAQuantityAndOkPays) {
  Put(TMallCurrency::Points, 1, 1, malltest::Offer(malltest::kPotion, 1, 40, 1, 9));
  Open(2, 2);
  TwoOldLines();
  // A quantity left from an earlier purchase. It must neither reach the editor, which starts at 1,
  // nor the cart line, which gets 3.
  count_.Quantity = 7;
  form_->BuyClick(1);
  // The cart is emptied and the window waits for the quantity.
  EXPECT_EQ(mall_.CartCount, 0);
  EXPECT_TRUE(count_.Visible);
  EXPECT_TRUE(form_->SubWindowOpen);
  EXPECT_EQ(count_.Item.ItemId, malltest::kPotion);
  EXPECT_EQ(count_.QuantityEditor->Text, "1");
  EXPECT_TRUE(Sent().empty());

  // OK on an empty editor does nothing.
  count_.QuantityEditor->SetText("");
  count_.OkButton->OnLeftUp();
  EXPECT_TRUE(count_.Visible);
  EXPECT_EQ(mall_.CartCount, 0);

  count_.QuantityEditor->SetText("3");
  count_.OkButton->OnLeftUp();
  EXPECT_FALSE(count_.Visible);
  EXPECT_FALSE(form_->SubWindowOpen);
  EXPECT_EQ(count_.Quantity, 3);
  ASSERT_EQ(mall_.CartCount, 1);
  EXPECT_EQ(mall_.CartQty[1], 3);
  // Points ask for a fresh balance first and buy when it comes.
  EXPECT_EQ(Sent(), std::vector<std::string>{malltest::B({34, 1, 1})});
  // Forgets the balance request, so the next check sees only what the reply sets off: the potion
  // in category 1, quantity 3, offer number 9.
  net_.ClearSent();
  Receive(malltest::B({35, 4, 200, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Sent(),
            std::vector<std::string>{malltest::B({75, 1, 1}) + Record(malltest::kPotion, 1, 3, 9)});
}

// No frame is painted between typing and OK, so OK has to apply the limits itself. The 999 is cut
// to 50 for a pack of 1 before the line is added.
TEST_F(BuyTest, OkKeepsTheLimitsAFrameWouldHaveApplied) {
  Put(TMallCurrency::Points, 1, 1, malltest::Offer(malltest::kPotion, 1, 40, 1, 9));
  Open(2, 2);
  form_->BuyClick(1);
  count_.QuantityEditor->SetText("999");
  count_.OkButton->OnLeftUp();
  ASSERT_EQ(mall_.CartCount, 1);
  EXPECT_EQ(mall_.CartQty[1], 50);
}

TEST_F(BuyTest, AClickWhileTheQuantityWindowIsOpenKeepsTheCart) {
  Put(TMallCurrency::Points, 1, 1, malltest::Offer(malltest::kPotion, 1, 40, 1, 9));
  Put(TMallCurrency::Points, 1, 2, malltest::Offer(malltest::kSofa, 1, 40, 1, 10));
  Open(2, 2);
  form_->BuyClick(1);
  // Added by hand after the first click, which had emptied the cart. If the second click emptied
  // it again before refusing, this line would be missing.
  Line(malltest::Offer(7, 1, 1), 1);
  form_->BuyClick(2);
  EXPECT_EQ(told_, (Shown{{kCloseFirst, 2000}}));
  EXPECT_EQ(mall_.CartCount, 1);
  // The window still holds the first click's offer; the refused sofa did not replace it.
  EXPECT_EQ(count_.Item.ItemId, malltest::kPotion);
  // The mall window stays while the quantity window is open; closing it
  // frees both.
  form_->Visible = true;
  // The mall was never opened through Show here, so Visible was set by hand to see that this Hide
  // is refused.
  form_->Hide();
  EXPECT_TRUE(form_->Visible);
  count_.CloseButton->OnLeftUp();
  EXPECT_FALSE(count_.Visible);
  EXPECT_FALSE(form_->SubWindowOpen);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(BuyTest, TheSavedListsNewestEntryIsSlotOne) {
  // Section 6 reads the saved list. SavedOrder holds place numbers as text with the newest last,
  // so slot 1 takes "5" and finds the potion in Saved[5].
  Open(6, 2);
  mall_.Saved[5] = malltest::Offer(malltest::kPotion, 1, 40, 1, 9);
  mall_.Saved[9] = malltest::Offer(malltest::kSofa, 1, 40, 1, 10);
  mall_.SavedOrder = {"9", "5"};
  form_->BuyClick(1);
  EXPECT_TRUE(count_.Visible);
  EXPECT_EQ(count_.Item.ItemId, malltest::kPotion);
  // Hiding the window also frees the mall for the next click, which would otherwise be refused
  // with the request to close first.
  count_.Hide();
  // A saved number that names the unused place 0 buys nothing.
  mall_.SavedOrder = {"0"};
  form_->BuyClick(1);
  EXPECT_FALSE(count_.Visible);
  // A saved view-only entry is refused as in the goods sections.
  mall_.Saved[9].BonusPrice = 9999;
  mall_.SavedOrder = {"9"};
  form_->BuyClick(1);
  EXPECT_FALSE(count_.Visible);
  // The messages were not cleared during this test, so this also shows that the click on place 0
  // said nothing.
  EXPECT_EQ(told_, (Shown{{kViewOnly, 2000}}));
}

}  // namespace
}  // namespace shopping_count_cases
