// The mall window: its layout, the refusals of Show and Hide, the page-slot
// lookup and the pages, the cart operations and the mall button's sequence
// with the request it sends.
#include "features/mall/shopping_form.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actors/base_player.h"
#include "features/mall/mall_links.h"
#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_manager.h"
#include "features/mall/shopping_side_forms.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "net/body_writer.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using Shown = std::vector<std::pair<std::string, int32_t>>;

constexpr const char* kCloseFirst = "Close shopping interface first";

// Builds a valid offer whose three prices differ, 10 points, 20 bonus and 30 gold, so a mix-up of
// currencies would be visible. The offer number repeats the item number.
TMallOffer Offer(uint16_t item, uint8_t category) {
  TMallOffer o;
  o.ItemId = item;
  o.Category = category;
  o.Valid = 1;
  o.PackCount = 1;
  o.PointPrice = 10;
  o.BonusPrice = 20;
  o.GoldPrice = 30;
  o.OfferNo = item;
  return o;
}

// The balance request as the composer builds it: the argument's low byte.
void BalanceRequest(net::Dispatcher&, net::Composer& builders) {
  builders.on(
      34, 1,
      [](uint8_t, uint32_t arg, net::BodyList& out) { out.add(net::Body(34, 1).u8(uint8_t(arg))); },
      "test");
}

// Fixture with a real manager and real side windows behind the globals, while the mini-game and
// the quiz are plain fields a test can switch.
class ShoppingFormTest : public ::testing::Test {
 protected:
  ShoppingFormTest() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    MallLinks() = {};
    // The hooks read the fields when they are called, so a test may change miniGame_ or quiz_ at
    // any moment, even with the window open.
    MallLinks().MiniGameType = [this] { return miniGame_; };
    MallLinks().QuizVisible = [this] { return quiz_; };
    ShoppingManager = &manager_;
    form_ = new TKz_ShoppingForm();
    ShoppingForm = form_;
    ShoppingCarForm = &cart_;
    ShoppingCountForm = &count_;
    SystemForm = &system_;
  }
  ~ShoppingFormTest() override {
    SystemForm = nullptr;
    ShoppingCountForm = nullptr;
    ShoppingCarForm = nullptr;
    // The form is deleted while its own pointer and the manager's are still set, and both are
    // cleared afterwards. The links go last; they capture this fixture and must not stay behind.
    delete form_;
    ShoppingForm = nullptr;
    ShoppingManager = nullptr;
    MallLinks() = {};
  }

  // Puts offers 1..n of a tab's list of a currency.
  void Fill(TMallCurrency currency, int32_t list, int32_t n, uint16_t firstItem = 100) {
    // Entry k gets item firstItem + k, so with the default the twelfth entry is item 112. The
    // count is set to exactly n, and n must fit the list, as the places are written unchecked.
    TOfferSet& set = manager_.Offers(currency);
    for (int32_t k = 1; k <= n; ++k)
      *set.At(list, k) = Offer(uint16_t(firstItem + k), uint8_t(list));
    set.Count[size_t(list)] = uint8_t(n);
    // Without this mark the mall button refuses to open and reports that the list was not taken.
    manager_.CatalogueValid = 1;
  }
  void Open(uint8_t section, int32_t tab) {
    form_->CurrentSection = section;
    form_->CurrentTab = tab;
    manager_.CurrentPage = 1;
  }

  uint8_t miniGame_ = 0;
  bool quiz_ = false;
  Shown shown_;
  // Writes into shown_, which is declared earlier and therefore lives longer than this recorder.
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& t, int32_t ms) { shown_.emplace_back(t, ms); }};
  TKz_ShoppingManager manager_;
  TKz_ShoppingCarForm cart_;
  THv_ShoppingCountForm count_;
  TFq_SystemForm system_;
  TKz_ShoppingForm* form_ = nullptr;
};

TEST_F(ShoppingFormTest, ControlsStandAtTheirPlaces) {
  // The window is centred: (800 - 781) / 2, (600 - 568) / 2.
  EXPECT_EQ(form_->Left, 9);
  EXPECT_EQ(form_->Top, 16);
  EXPECT_FALSE(form_->Visible);
  EXPECT_FALSE(form_->Movable);
  EXPECT_FALSE(form_->PixelHitTest);
  struct Case {
    const char* name;
    TFq_FixedButton* button;
    int32_t x, y, w, h;
  };
  // Places are relative to the window. Slots 1 to 4 run down the left column and 5 to 8 down the
  // right, which is why button 6 stands at 532 and button 4 at 283.
  const Case cases[] = {
      {"close", form_->CloseButton, 759, 5, 17, 17},
      {"buy 1", form_->BuyButtons[1], 283, 93, 44, 25},
      {"gift 4", form_->GiftButtons[4], 283, 446, 44, 25},
      {"buy 6", form_->BuyButtons[6], 532, 200, 44, 25},
      {"tab 7", form_->TabButtons[7], 508, 53, 59, 26},
      {"previous", form_->PrevPageButton, 242, 506, 75, 25},
      {"exit", form_->ExitButton, 674, 530, 88, 25},
      {"game", form_->SectionButtons[1], 11, 340, 67, 66},
      {"forge", form_->SectionButtons[5], 11, 500, 67, 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.button->Left, c.x);
    EXPECT_EQ(c.button->Top, c.y);
    EXPECT_EQ(c.button->Width, c.w);
    EXPECT_EQ(c.button->Height, c.h);
  }
  // The tag carries the slot number, matching the button's index, which counts from 1.
  EXPECT_EQ(form_->BuyButtons[7]->Tag, 7);
  EXPECT_FALSE(form_->SectionButtons[5]->Visible);
  EXPECT_TRUE(form_->SectionButtons[2]->StayDown);
  EXPECT_TRUE(form_->TabButtons[1]->StayDown);
  EXPECT_EQ(form_->CurrentSection, 2);
  EXPECT_EQ(form_->CurrentTab, 1);
  // Slot pictures and name lines on the screen, from the window's corner.
  EXPECT_EQ(form_->SlotRects[1].Left, 9 + 92);
  EXPECT_EQ(form_->SlotRects[1].Top, 16 + 94);
  // Slot 8 is the fourth row of the right column: three row steps of 106 make the 318 below slot
  // 1. The name lines use the same step, 163 + 318 = 481.
  EXPECT_EQ(form_->SlotRects[8].Left, 9 + 341);
  EXPECT_EQ(form_->SlotRects[8].Top, 16 + 94 + 318);
  EXPECT_EQ(form_->SlotRects[8].Width(), 60);
  EXPECT_EQ(form_->SlotNameRects[1].Top, 16 + 163);
  EXPECT_EQ(form_->SlotNameRects[5].Left, 9 + 343);
  EXPECT_EQ(form_->SlotNameRects[5].Top, 16 + 163);
  EXPECT_EQ(form_->SlotNameRects[4].Top, 16 + 481);
  EXPECT_EQ(form_->SlotNameRects[4].Width(), 229);
  // Both figures belong to no map and are marked as drawn in a window.
  ASSERT_NE(form_->TryOnFigure, nullptr);
  // The try-on figure carries the preview flag and the copy does not; this is where the two
  // differ, while both are marked as window figures.
  EXPECT_EQ(form_->TryOnFigure->Kind, 1);
  EXPECT_EQ(form_->TryOnFigure->PreviewFlag, 1);
  EXPECT_EQ(form_->TryOnFigure->WindowFigure, 1);
  EXPECT_EQ(form_->TryOnFigure->PosX, 126);
  EXPECT_EQ(form_->FigureCopy->PreviewFlag, 0);
  EXPECT_EQ(form_->FigureCopy->WindowFigure, 1);
  EXPECT_EQ(form_->FigureCopy->PosY, 346);
}

TEST_F(ShoppingFormTest, SectionsPayInTheirCurrency) {
  // Pairs of section and price kind: 0 is points, 1 gold and 2 bonus. The saved list, section 6,
  // pays in points like the normal goods, and -1 stands for sections without a price.
  const std::pair<uint8_t, int32_t> cases[] = {{1, -1}, {2, 0}, {3, 2}, {4, 1}, {5, -1}, {6, 0}};
  for (const auto& [section, kind] : cases) {
    form_->CurrentSection = section;
    EXPECT_EQ(form_->SectionPriceKind(), kind) << int(section);
  }
}

TEST_F(ShoppingFormTest, ShowRefusesOnInterserverInGamesAndUnderTheQuiz) {
  struct Case {
    const char* name;
    bool interserver;
    uint8_t game;
    bool quiz;
    bool opens;
    Shown said;
  };
  // Games 6 and 37 let the window open, while 5 and 13 do not. Only the interserver refusal says
  // anything; the games and the quiz refuse in silence.
  const Case cases[] = {
      {"interserver", true, 0, false, false, {{"Unavailable on Interserver", 2000}}},
      {"game 5", false, 5, false, false, {}},
      {"game 6", false, 6, false, true, {}},
      {"game 37", false, 37, false, true, {}},
      {"game 13", false, 13, false, false, {}},
      {"quiz", false, 0, true, false, {}},
      {"free", false, 0, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_.OnInterserver = c.interserver;
    miniGame_ = c.game;
    quiz_ = c.quiz;
    shown_.clear();
    // An opened window stays visible after its case, so it is closed by hand before the next Show
    // is judged.
    form_->Visible = false;
    form_->Show();
    EXPECT_EQ(form_->Visible, c.opens);
    EXPECT_EQ(shown_, c.said);
  }
}

TEST_F(ShoppingFormTest, ShowReturnsToNormalGoodsKeepsTheTabAndHidesTheCart) {
  form_->CurrentSection = 4;
  form_->CurrentTab = 7;
  cart_.Visible = true;
  manager_.CurrentPage = 3;
  // Stands for a hover left from the last time the window was open; Show has to forget it, along
  // with the section and the page.
  form_->HoveredSlot = 5;
  form_->Show();
  EXPECT_TRUE(form_->Visible);
  EXPECT_FALSE(cart_.Visible);
  EXPECT_EQ(form_->CurrentSection, 2);
  EXPECT_EQ(form_->CurrentTab, 1);  // tab 7 opens as the front page
  EXPECT_EQ(form_->HoveredSlot, 0);
  EXPECT_EQ(manager_.CurrentPage, 1);
  form_->Hide();
  // The tab is chosen while the window is hidden, and the next Show must keep it. Only tab 7 is
  // turned back to the front page.
  form_->OpenTab(4);
  form_->Show();
  EXPECT_EQ(form_->CurrentTab, 4);
  EXPECT_TRUE(form_->TabButtons[4]->StayDown);
  EXPECT_FALSE(form_->TabButtons[1]->StayDown);
}

TEST_F(ShoppingFormTest, AnOpenSubWindowKeepsTheMallOpen) {
  form_->Show();
  form_->SubWindowOpen = true;
  miniGame_ = 0;
  // The mall button is silent in a mini-game and reports a missing list without a catalogue. Both
  // are ruled out here, so the open sub-window is the reason left for its refusal.
  manager_.CatalogueValid = 1;
  for (TFq_FixedButton* b : {form_->CloseButton, form_->ExitButton})
    b->OnLeftUp();
  MallButtonClick();
  form_->OpenTab(3);
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->CurrentTab, 1);
  // One message for each of the four attempts: the close button, the exit button, the mall button
  // and the tab change.
  EXPECT_EQ(shown_, Shown(4, {kCloseFirst, 2000}));
  // Once the sub-window closes the window hides, and its side windows with it.
  form_->SubWindowOpen = false;
  // Made visible directly, without SubWindowOpen, so that Hide is allowed to run and has a side
  // window to take along.
  count_.Visible = true;
  form_->Hide();
  EXPECT_FALSE(form_->Visible);
  EXPECT_FALSE(count_.Visible);
}

class ShoppingFormPictures : public PicDbTest {};

TEST_F(ShoppingFormPictures, TheBannersPresentAreNumberedWithoutGaps) {
  // Loaded before the form is built, because the form looks for its banners in the constructor.
  // Numbers 2 and 4 move up to places 1 and 2, and the unused place 3 stays 0.
  for (const char* name : {"ShopBanner_2", "ShopBanner_4"}) {
    const fixtures::Bytes bmp = fixtures::MakeBmp(fixtures::Picture(4, 4, fixtures::Rgb{9, 9, 9}));
    PicDB->AddPicture(std::vector<uint8_t>(bmp.begin(), bmp.end()), name, "", 0, true);
  }
  {
    TKz_ShoppingForm form;
    EXPECT_EQ(form.BannerCount, 2);
    EXPECT_EQ(form.BannerIndex, 1);
    EXPECT_EQ(form.BannerPictures[1], PicDB->IndexOfName("ShopBanner_2"));
    EXPECT_EQ(form.BannerPictures[2], PicDB->IndexOfName("ShopBanner_4"));
    EXPECT_EQ(form.BannerPictures[3], 0);
  }
}

TEST_F(ShoppingFormTest, PageSlotsLookUpTheTabListOrTheSavedListBackwards) {
  // Slot 4 of page 2 is entry 8 + 4 = 12, which is item 112. On page 6 even slot 1 would be entry
  // 41, one past the 40 places.
  Fill(TMallCurrency::Bonus, 2, 12);
  Open(3, 3);  // exchange, category 2
  manager_.CurrentPage = 2;
  ASSERT_NE(form_->PageSlotEntry(4), nullptr);
  EXPECT_EQ(form_->PageSlotEntry(4)->ItemId, 112);
  // Past the list's capacity (40 for tab 3) there is no entry.
  manager_.CurrentPage = 6;
  EXPECT_EQ(form_->PageSlotEntry(1), nullptr);
  EXPECT_EQ(form_->PageSlotEntry(0), nullptr);
  EXPECT_EQ(form_->PageSlotEntry(9), nullptr);

  // Saved list: the newest string is slot 1 of page 1.
  Open(6, 2);
  manager_.Saved[5] = Offer(501, 1);
  manager_.Saved[9] = Offer(509, 1);
  manager_.Saved[2] = Offer(502, 1);
  // Slots read this from the end: slot 1 takes "2", slot 2 takes "9" and slot 3 takes "5". Slot 4
  // finds no string left.
  manager_.SavedOrder = {"5", "9", "2"};
  EXPECT_EQ(form_->PageSlotEntry(1)->ItemId, 502);
  EXPECT_EQ(form_->PageSlotEntry(3)->ItemId, 501);
  EXPECT_EQ(form_->PageSlotEntry(4), nullptr);
  // A saved number that names no slot gives no entry.
  for (const char* bad : {"33", "0", "-1", "x", ""}) {
    manager_.SavedOrder = {bad};
    EXPECT_EQ(form_->PageSlotEntry(1), nullptr) << bad;
  }
  // The game section has no goods, so no slot leads to an entry.
  Open(1, 2);
  EXPECT_EQ(form_->PageSlotEntry(1), nullptr);
}

TEST_F(ShoppingFormTest, PagesCountAndTheArrowsStayInside) {
  Open(2, 2);
  EXPECT_EQ(form_->PageCount(), 1);  // an empty tab has one page
  form_->NextPage();
  EXPECT_EQ(manager_.CurrentPage, 1);
  form_->PreviousPage();
  EXPECT_EQ(manager_.CurrentPage, 1);

  // Eight entries fill a page, so 41 need five full pages and a sixth for the last one.
  Fill(TMallCurrency::Gold, 4, 41);
  Open(4, 5);
  EXPECT_EQ(form_->PageCount(), 6);
  manager_.CurrentPage = 6;
  form_->NextPage();
  EXPECT_EQ(manager_.CurrentPage, 6);
  // A page left from a longer list falls back to the last one.
  manager_.CurrentPage = 9;
  form_->NextPage();
  EXPECT_EQ(manager_.CurrentPage, 6);
  // The page drawing shows the buttons of the entries again.
  EXPECT_FALSE(form_->BuyButtons[1]->Visible);
  EXPECT_FALSE(form_->GiftButtons[8]->Visible);

  // The front page counts its rows from FrontRows rather than from a list, and seven of them
  // already need a second page.
  manager_.FrontRows[size_t(TMallCurrency::Points)] = 7;
  Open(2, 1);
  EXPECT_EQ(form_->PageCount(), 2);
  // Forty entries would fill five pages of eight, yet the answer is four, room for 32. This agrees
  // with the saved number 33 naming no slot.
  manager_.SavedCount = 40;
  Open(6, 2);
  EXPECT_EQ(form_->PageCount(), 4);
  Open(5, 2);
  EXPECT_EQ(form_->PageCount(), 0);
}

TEST_F(ShoppingFormTest, TheCartTakesEightLinesAndItsQuantityBySection) {
  Open(3, 2);
  Fill(TMallCurrency::Bonus, 1, 8, 200);
  // CanAddToCart is the step that tells the player about a full cart. AddToCart checks the room
  // again for itself but stays silent.
  for (int32_t i = 1; i <= 8; ++i) {
    ASSERT_TRUE(form_->CanAddToCart());
    form_->AddToCart(Offer(uint16_t(200 + i), 1));
  }
  EXPECT_EQ(manager_.CartCount, 8);
  EXPECT_EQ(manager_.CartTop, 1);
  EXPECT_EQ(manager_.Cart[8].ItemId, 208);
  EXPECT_TRUE(shown_.empty());
  EXPECT_FALSE(form_->CanAddToCart());
  EXPECT_EQ(shown_, Shown(1, {"Cart is full", 1500}));
  // A ninth line never lands, even unasked.
  form_->AddToCart(Offer(299, 1));
  EXPECT_EQ(manager_.CartCount, 8);

  manager_.ClearCart();
  // The quantity window's number is used in sections 2 and 6; the exchange and gold goods take one
  // piece whatever it says.
  count_.Quantity = 5;
  // Puts item 300 first in list 1 of every currency, so each section below has the offer being
  // added among its goods.
  for (TMallCurrency c : {TMallCurrency::Points, TMallCurrency::Bonus, TMallCurrency::Gold})
    Fill(c, 1, 1, 299);
  struct Case {
    uint8_t section;
    uint8_t quantity;
  };
  for (const Case c : {Case{2, 5}, Case{6, 5}, Case{3, 1}, Case{4, 1}}) {
    form_->CurrentSection = c.section;
    form_->AddToCart(Offer(300, 1));
    // CartCount is also the index of the newest line, because lines count from 1.
    EXPECT_EQ(manager_.CartQty[manager_.CartCount], c.quantity) << int(c.section);
  }
  // An offer without an item adds no line, so the count stays at the four lines of the loop.
  form_->AddToCart(Offer(0, 1));
  EXPECT_EQ(manager_.CartCount, 4);
}

TEST_F(ShoppingFormTest, TheMallButtonOpensAndAsksForTheBalance) {
  // Gives the session a builder for the balance request, so the button's request can be read back
  // as bytes.
  nettest::NetSession net{BalanceRequest};
  const uint32_t before = GetTickCount();
  MallButtonClick();  // no catalogue yet
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(shown_, Shown(1, {"List not taken", 1000}));
  EXPECT_TRUE(net.Sent().empty());

  manager_.CatalogueValid = 1;
  // A piece left on from an earlier fitting; opening through the button has to clear it.
  form_->TryOnItems[3] = 55;
  MallButtonClick();
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->TryOnItems[3], 0);
  // The argument byte is 0 when the mall is opened, whereas paying for normal goods asks for the
  // balance with 1.
  EXPECT_EQ(net.Sent(), std::vector<std::string>{nettest::B({34, 1, 0})});
  EXPECT_EQ(GetTickCount() - before, 100u);  // the pause, on the test clock

  // A second press closes it and asks nothing.
  net.ClearSent();
  MallButtonClick();
  EXPECT_FALSE(form_->Visible);
  EXPECT_TRUE(net.Sent().empty());

  // In a mini-game the button does nothing at all, whatever the game.
  miniGame_ = 6;
  shown_.clear();
  // Show itself would open in game 6, so this refusal belongs to the button, which checks for a
  // game before anything else can speak.
  MallButtonClick();
  EXPECT_FALSE(form_->Visible);
  EXPECT_TRUE(shown_.empty());
}

}  // namespace
