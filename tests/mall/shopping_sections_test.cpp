// The mall window's sections and tabs, its pages and page slots, the gift
// buttons, the bottom bar and the server's game-section switch (75/7).
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "features/mall/mall_links.h"
#include "features/mall/mall_messages.h"
#include "features/mall/shopping_count_form.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_gift_form.h"
#include "features/mall/shopping_manager.h"
#include "features/mall/shopping_side_forms.h"
#include "gui/widgets/fixed_button.h"
#include "hud/account/refill_form.h"
#include "hud/system_form.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace mall_sections_test {
namespace {

using Shown = std::vector<std::pair<std::string, int32_t>>;

constexpr const char* kCloseFirst = "Close shopping interface first";
constexpr const char* kViewOnly =
    "\xA6\xB9\xB0\xD3\xAB\x7E\xB5\x4C\xAA\x6B\xC1\xCA\xB6\x52\xA1\x41\xB6\xC8\xB4\xA3\xA8\xD1"
    "\xAC\x64\xAC\xDD\xB8\xD3\xB9\x44\xA8\xE3\xA1\x49";

// The three prices differ, so a section that reads the wrong currency can be told apart. The tests
// change single fields to make an offer unsellable.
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

// Sets up the window with its side windows, manager and player through the globals they look each
// other up by. The side windows, manager and player are members and exist before the constructor
// body runs; the mall window is created inside it, after the globals it may need.
class ShoppingSectionsTest : public ::testing::Test {
 protected:
  ShoppingSectionsTest() {
    // The window is centred on the screen, so its expected position of 9, 16 holds only for 800 by
    // 600.
    ScreenWidth = 800;
    ScreenHeight = 600;
    MallLinks() = {};
    LocalPlayer = &player_;
    player_.MapNo = 100;
    ShoppingManager = &manager_;
    form_ = new TKz_ShoppingForm();
    ShoppingForm = form_;
    ShoppingCountForm = &count_;
    ShoppingGiftForm = &gift_;
    SystemForm = &system_;
    ReFillForm = &refill_;
  }
  // The mall window is deleted while the manager and player globals are still set, and those are
  // cleared after it. The links are reset last, so handlers set by one test don't reach the next.
  ~ShoppingSectionsTest() override {
    ReFillForm = nullptr;
    SystemForm = nullptr;
    ShoppingGiftForm = nullptr;
    ShoppingCountForm = nullptr;
    delete form_;
    ShoppingForm = nullptr;
    ShoppingManager = nullptr;
    LocalPlayer = nullptr;
    MallLinks() = {};
  }

  // Offers 1..n of a list of a currency, item ids firstItem + k.
  void Fill(TMallCurrency currency, int32_t list, int32_t n, uint16_t firstItem = 100) {
    // Fills positions 1 to n: Fill(Points, 1, 11) gives items 101 to 111. Later positions are not
    // cleared, and the count is kept in 8 bits, so n has to stay below 256.
    TOfferSet& set = manager_.Offers(currency);
    for (int32_t k = 1; k <= n; ++k)
      *set.At(list, k) = Offer(uint16_t(firstItem + k), uint8_t(list));
    set.Count[size_t(list)] = uint8_t(n);
    manager_.CatalogueValid = 1;
  }
  // The saved list holding the given slots, oldest first.
  void Save(const std::vector<int32_t>& slots) {
    // The order is a list of slot numbers as text, newest last, and an item's id is 500 plus its
    // slot. Save({5, 9, 2}) therefore shows 502 first. Offers of an earlier call stay in their
    // slots but are no longer named by the order.
    manager_.SavedOrder.clear();
    for (const int32_t s : slots) {
      manager_.Saved[size_t(s)] = Offer(uint16_t(500 + s), 1);
      manager_.SavedOrder.push_back(std::to_string(s));
    }
    manager_.SavedCount = int32_t(slots.size());
  }
  // The item ids of slots 1..8 of the current page, 0 for an empty slot.
  std::vector<int32_t> PageItems() const {
    std::vector<int32_t> items;
    for (int32_t s = 1; s <= 8; ++s) {
      const TMallOffer* o = form_->PageSlotEntry(s);
      items.push_back(o ? o->ItemId : 0);
    }
    return items;
  }
  bool AnySlotButtonShown() const {
    for (int32_t i = 1; i <= 8; ++i)
      if (form_->BuyButtons[size_t(i)]->Visible || form_->GiftButtons[size_t(i)]->Visible)
        return true;
    return false;
  }
  // Adds up the numbers of the pressed tabs instead of counting them. Tab 4 alone gives 4; if tab
  // 1 stayed down as well, the result would be 5 and the test would fail.
  int32_t PressedTabs() const {
    int32_t n = 0;
    for (int32_t t = 1; t <= 7; ++t)
      n += form_->TabButtons[size_t(t)]->StayDown ? t : 0;
    return n;
  }
  // Tab 1 stands for the whole row of tab buttons.
  bool TabsShown() const { return form_->TabButtons[1]->Visible; }

  // Declared before box_, whose recorder writes into it, so it still exists when box_ is
  // destroyed.
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& t, int32_t ms) { shown_.emplace_back(t, ms); }};
  TPlayer player_;
  TKz_ShoppingManager manager_;
  THv_ShoppingCountForm count_;
  THv_ShoppingGiftForm gift_;
  TFq_SystemForm system_;
  TFq_ReFillForm refill_;
  TKz_ShoppingForm* form_ = nullptr;
};

// --- Sections and tabs ------------------------------------------------------------

TEST_F(ShoppingSectionsTest, EveryButtonRefusesWhileASubWindowIsOpen) {
  // With the game section open, its button can be refused only because of the sub-window. Tab 3
  // and page 2 are chosen because a press that got through would change them, and they have to be
  // set before SubWindowOpen, which would block OpenTab too.
  form_->GameSectionOpen = true;
  form_->OpenTab(3);
  manager_.CurrentPage = 2;
  form_->SubWindowOpen = true;
  using Press = std::function<void(TKz_ShoppingForm&)>;
  const std::pair<const char*, Press> presses[] = {
      {"game", [](TKz_ShoppingForm& f) { f.OpenGameSection(); }},
      {"normal", [](TKz_ShoppingForm& f) { f.OpenNormalSection(); }},
      {"exchange", [](TKz_ShoppingForm& f) { f.OpenExchangeSection(); }},
      {"gold", [](TKz_ShoppingForm& f) { f.OpenGoldSection(); }},
      {"saved", [](TKz_ShoppingForm& f) { f.OpenSavedSection(); }},
      {"saved reload", [](TKz_ShoppingForm& f) { f.ReloadSavedSection(); }},
      {"tab 1", [](TKz_ShoppingForm& f) { f.OpenTab(1); }},
      {"tab 2", [](TKz_ShoppingForm& f) { f.OpenTab(2); }},
      {"tab 4", [](TKz_ShoppingForm& f) { f.OpenTab(4); }},
      {"tab 7", [](TKz_ShoppingForm& f) { f.OpenTab(7); }},
      {"gift", [](TKz_ShoppingForm& f) { f.GiftClick(1); }},
  };
  for (const auto& [name, press] : presses) {
    SCOPED_TRACE(name);
    shown_.clear();
    press(*form_);
    // Exactly one message per press: a button that refused and then went on into another refusing
    // method would show two.
    EXPECT_EQ(shown_, Shown(1, {kCloseFirst, 2000}));
    EXPECT_EQ(form_->CurrentSection, 2);
    EXPECT_EQ(form_->CurrentTab, 3);
    EXPECT_EQ(manager_.CurrentPage, 2);
    EXPECT_EQ(form_->PictureName, "Form_Shopping_1");
    EXPECT_FALSE(gift_.Visible);
  }
  // Tab 3 also waits for a quantity window opened another way; tab 2 does not.
  form_->SubWindowOpen = false;
  // Shown directly and not through the mall, so SubWindowOpen stays false. Tab 4 still opens, tab
  // 3 sees the visible window and refuses, and so there is one message and the tab stays 4.
  count_.Visible = true;
  shown_.clear();
  form_->OpenTab(4);
  form_->OpenTab(3);
  EXPECT_EQ(shown_, Shown(1, {kCloseFirst, 2000}));
  EXPECT_EQ(form_->CurrentTab, 4);
}

TEST_F(ShoppingSectionsTest, TabsTakeTheirSkinAndPressOnlyTheirButton) {
  Fill(TMallCurrency::Points, 3, 20);
  manager_.CurrentPage = 2;
  // The three buttons start opposite to what tab 2 should leave, so the test sees them being
  // switched and not merely staying as they were.
  form_->StoreButton->Visible = true;
  form_->RefillButton->Visible = false;
  form_->ForgeOkButton->Visible = true;
  // The order matters for the refill button: tabs 2 and 1 show it, and tab 5, which doesn't touch
  // it, then finds it still shown.
  const std::pair<int32_t, const char*> tabs[] = {
      {2, "Form_Shopping_1"}, {1, "Form_Shopping_Index"}, {5, "Form_Shopping_1"}};
  for (const auto& [tab, skin] : tabs) {
    SCOPED_TRACE(tab);
    form_->OpenTab(tab);
    EXPECT_EQ(form_->CurrentTab, tab);
    EXPECT_EQ(PressedTabs(), tab);
    EXPECT_EQ(form_->PictureName, skin);
    EXPECT_EQ(form_->Left, 9);  // centred again
    EXPECT_EQ(form_->Top, 16);
    EXPECT_EQ(manager_.CurrentPage, 1);
    EXPECT_FALSE(form_->StoreButton->Visible);
    EXPECT_TRUE(form_->RefillButton->Visible);
    EXPECT_FALSE(form_->ForgeOkButton->Visible);
    EXPECT_FALSE(AnySlotButtonShown());
  }
  // Tabs 5 to 7 leave the refill button as it was.
  form_->RefillButton->Visible = false;
  form_->OpenTab(6);
  EXPECT_FALSE(form_->RefillButton->Visible);
  // Tab numbers outside 1..7 do nothing.
  for (const int32_t bad : {0, 8, -1, INT_MAX}) {
    form_->OpenTab(bad);
    form_->SelectTab(bad);
    EXPECT_EQ(form_->CurrentTab, 6);
  }
}

TEST_F(ShoppingSectionsTest, GoodsSectionsOnTheFrontPageKeepTheIndexSkin) {
  struct Case {
    const char* name;
    int32_t tab;
    uint8_t section;
    const char* skin;
    const char* buy;
  };
  // The skin follows the tab and the buy picture follows the section: exchange from tab 1 keeps
  // the index skin but has the exchange button.
  const Case cases[] = {
      {"normal from tab 1", 1, 2, "Form_Shopping_Index", "btn_ShopBuy"},
      {"normal from tab 3", 3, 2, "Form_Shopping_1", "btn_ShopBuy"},
      {"exchange from tab 1", 1, 3, "Form_Shopping_Index", "Btn_Exchange"},
      {"gold from tab 6", 6, 4, "Form_Shopping_1", "btn_ShopBuy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Passing through the saved list hides the tabs, so the section pressed below has to work
    // after they were away. Leaving it through the exchange section lands on tab 1, and only then
    // can OpenTab pick the tab of the case.
    form_->OpenSavedSection();  // tabs hidden, tab 2
    form_->OpenExchangeSection();
    form_->OpenTab(c.tab);
    manager_.CurrentPage = 3;
    if (c.section == 2) form_->OpenNormalSection();
    if (c.section == 3) form_->OpenExchangeSection();
    if (c.section == 4) form_->OpenGoldSection();
    EXPECT_EQ(form_->CurrentSection, c.section);
    EXPECT_EQ(form_->CurrentTab, c.tab);
    EXPECT_EQ(form_->PictureName, c.skin);
    EXPECT_EQ(form_->BuyButtons[5]->PictureName, c.buy);
    EXPECT_TRUE(TabsShown());
    EXPECT_TRUE(form_->SectionButtons[c.section]->StayDown);
    EXPECT_FALSE(form_->SectionButtons[6]->StayDown);
    EXPECT_EQ(manager_.CurrentPage, 1);
    EXPECT_TRUE(form_->NextPageButton->Visible);
    EXPECT_FALSE(AnySlotButtonShown());
  }
}

TEST_F(ShoppingSectionsTest, TheSavedListEndsOnTabTwoAndLeavingItGoesToTabOne) {
  form_->OpenTab(5);
  // The list is read again from its file (there is none here).
  manager_.SavedOrder = {"3"};
  // The entry put in by hand is dropped, because opening the section replaces the order with what
  // the file holds.
  form_->OpenSavedSection();
  EXPECT_TRUE(manager_.SavedOrder.empty());
  EXPECT_EQ(form_->CurrentSection, 6);
  EXPECT_EQ(form_->CurrentTab, 2);
  EXPECT_EQ(PressedTabs(), 2);
  EXPECT_EQ(form_->PictureName, "Form_Shopping_Mem");
  EXPECT_FALSE(TabsShown());
  EXPECT_TRUE(form_->PrevPageButton->Visible);
  // A catalogue update reloads the section it shows.
  form_->OpenTab(4);  // the saved section has no tab buttons; only a test reaches this
  form_->ReloadSavedSection();
  EXPECT_EQ(form_->CurrentTab, 2);
  EXPECT_EQ(form_->PictureName, "Form_Shopping_Mem");

  // Leaving the saved list goes to the front page and its index skin, although tab 2 was the
  // current one. A change between goods sections keeps the tab.
  form_->OpenGoldSection();
  EXPECT_EQ(form_->CurrentSection, 4);
  EXPECT_EQ(form_->CurrentTab, 1);
  EXPECT_EQ(PressedTabs(), 1);
  EXPECT_EQ(form_->PictureName, "Form_Shopping_Index");
  // Elsewhere a reload changes nothing of the window.
  form_->ReloadSavedSection();
  EXPECT_EQ(form_->CurrentSection, 4);
  EXPECT_EQ(form_->CurrentTab, 1);
}

TEST_F(ShoppingSectionsTest, TheGameSectionRefusesInItsOrder) {
  struct Case {
    const char* name;
    bool open;
    uint8_t battle;
    uint8_t team;
    uint16_t map;
    Shown said;
  };
  // The cases overlap on purpose to pin the order. The closed section is reported although the
  // player is also a team member on map 10072, and the team is reported before the map. The two
  // battle cases refuse without a message.
  const Case cases[] = {
      {"in battle", true, 1, 2, 10072, {}},
      {"watching a battle", true, 4, 0, 100, {}},
      {"not open", false, 0, 2, 10072, {{"Not open now", 1000}}},
      {"team member", true, 0, 2, 10072, {{"Can't use mini-game in team", 1000}}},
      {"map 10072", true, 0, 1, 10072, {{"Can't be used here", 1000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings tab and skin back to a known state, so a case that slipped through can't hide behind
    // the next one.
    form_->OpenTab(3);
    form_->GameSectionOpen = c.open;
    player_.BattleRole = c.battle;
    player_.TeamRole = c.team;
    player_.MapNo = c.map;
    shown_.clear();
    form_->OpenGameSection();
    EXPECT_EQ(shown_, c.said);
    EXPECT_EQ(form_->CurrentSection, 2);
    EXPECT_EQ(form_->CurrentTab, 3);
    EXPECT_EQ(form_->PictureName, "Form_Shopping_1");
  }
  player_.BattleRole = 0;
  player_.TeamRole = 1;  // leading a team is fine
  player_.MapNo = 100;
  form_->GameSectionOpen = true;
  // Hidden first, so that its showing afterwards has to come from opening the game section.
  form_->RefillButton->Visible = false;
  form_->OpenGameSection();
  EXPECT_EQ(form_->CurrentSection, 1);
  EXPECT_TRUE(form_->SectionButtons[1]->StayDown);
  EXPECT_FALSE(form_->SectionButtons[2]->StayDown);
  EXPECT_EQ(form_->PictureName, "Form_Shopping_3");
  EXPECT_FALSE(TabsShown());
  EXPECT_FALSE(form_->StoreButton->Visible);
  EXPECT_TRUE(form_->RefillButton->Visible);
  EXPECT_FALSE(form_->NextPageButton->Visible);
  EXPECT_FALSE(AnySlotButtonShown());
}

TEST_F(ShoppingSectionsTest, TheServerSwitchesTheGameSectionWithSevenSeventyFive) {
  nettest::NetSession net{RegisterMallCatalogueMessages};
  // Before any reply the section is closed.
  form_->OpenGameSection();
  EXPECT_EQ(shown_, Shown(1, {"Not open now", 1000}));

  // Only 1 opens the section. The 2 comes after a 1, so it has to close the section itself and is
  // not merely leaving it closed.
  const std::pair<int, bool> flags[] = {{1, true}, {0, false}, {1, true}, {2, false}};
  for (const auto& [flag, open] : flags) {
    ASSERT_TRUE(net.Connect.DispatchBody(nettest::B({75, 7, flag})));
    EXPECT_EQ(form_->GameSectionOpen, open) << flag;
  }
  // A body without its flag is refused and the switch stays.
  form_->GameSectionOpen = true;
  EXPECT_FALSE(net.Connect.DispatchBody(nettest::B({75, 7})));
  EXPECT_TRUE(form_->GameSectionOpen);

  // A shown game section stays until its button is pressed again; then it
  // falls back to the normal goods.
  form_->OpenGameSection();
  ASSERT_EQ(form_->CurrentSection, 1);
  // The message changes the switch alone and doesn't move the window. The closed section is
  // noticed at the next press, which reports it and falls back to section 2.
  ASSERT_TRUE(net.Connect.DispatchBody(nettest::B({75, 7, 0})));
  EXPECT_EQ(form_->CurrentSection, 1);
  shown_.clear();
  form_->OpenGameSection();
  EXPECT_EQ(shown_, Shown(1, {"Not open now", 1000}));
  EXPECT_EQ(form_->CurrentSection, 2);
  EXPECT_TRUE(TabsShown());
}

TEST_F(ShoppingSectionsTest, SectionControlsFollowTheSection) {
  struct Case {
    uint8_t section;
    bool forge, arrows, store;
  };
  // The forge section alone has the forge and store buttons, and the game section has neither
  // these nor page arrows. The four goods lists, saved ones included, have the arrows.
  const Case cases[] = {
      {5, true, false, true},  {1, false, false, false}, {6, false, true, false},
      {2, false, true, false}, {3, false, true, false},  {4, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.section));
    // Store, buy and gift buttons are shown beforehand, so those expected hidden have to be hidden
    // by the call.
    form_->StoreButton->Visible = true;
    for (int32_t i = 1; i <= 8; ++i)
      form_->BuyButtons[size_t(i)]->Visible = form_->GiftButtons[size_t(i)]->Visible = true;
    // Written directly, because section 5 can't be reached through OpenForgeSection, which leaves
    // the section as it is.
    form_->CurrentSection = c.section;
    form_->ShowSectionControls();
    EXPECT_EQ(form_->ForgeOkButton->Visible, c.forge);
    EXPECT_EQ(form_->ForgeCancelButton->Visible, c.forge);
    EXPECT_EQ(form_->PrevPageButton->Visible, c.arrows);
    EXPECT_EQ(form_->NextPageButton->Visible, c.arrows);
    EXPECT_EQ(form_->StoreButton->Visible, c.store);
    EXPECT_FALSE(AnySlotButtonShown());
  }
  // The forge stays closed in this window.
  form_->CurrentSection = 2;
  form_->OpenForgeSection();
  EXPECT_EQ(form_->CurrentSection, 2);
}

// --- Pages and page slots -----------------------------------------------------------

TEST_F(ShoppingSectionsTest, ElevenOffersFillOnePageAndThreeSlotsOfTheNext) {
  // List 1 belongs to tab 2. Eleven offers at eight to a page make two pages: 101 to 108, then 109
  // to 111.
  Fill(TMallCurrency::Points, 1, 11);
  form_->OpenTab(2);
  EXPECT_EQ(form_->PageCount(), 2);
  EXPECT_EQ(PageItems(), (std::vector<int32_t>{101, 102, 103, 104, 105, 106, 107, 108}));
  for (int32_t i = 1; i <= 8; ++i)
    form_->BuyButtons[size_t(i)]->Visible = form_->GiftButtons[size_t(i)]->Visible = true;
  form_->NextPage();
  EXPECT_EQ(manager_.CurrentPage, 2);
  EXPECT_EQ(PageItems(), (std::vector<int32_t>{109, 110, 111, 0, 0, 0, 0, 0}));
  // Every page change hides the slot buttons for the page drawing to show.
  EXPECT_FALSE(AnySlotButtonShown());
  // Next on the last page and previous on the first both stay where they are instead of wrapping
  // round.
  form_->NextPage();
  EXPECT_EQ(manager_.CurrentPage, 2);
  form_->PreviousPage();
  form_->PreviousPage();
  EXPECT_EQ(manager_.CurrentPage, 1);
}

TEST_F(ShoppingSectionsTest, APassedOverOfferLetsTheNinthCandidateFillSlotEight) {
  struct Case {
    const char* name;
    uint8_t section;
    TMallCurrency currency;
    void (*spoil)(TMallOffer&);
  };
  const Case cases[] = {
      {"no point price", 2, TMallCurrency::Points, [](TMallOffer& o) { o.PointPrice = 0; }},
      {"not valid", 2, TMallCurrency::Points, [](TMallOffer& o) { o.Valid = 0; }},
      {"no item", 4, TMallCurrency::Gold, [](TMallOffer& o) { o.ItemId = 0; }},
      {"no bonus price", 3, TMallCurrency::Bonus, [](TMallOffer& o) { o.BonusPrice = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied first, because the points list is used by two cases and should start without the
    // spoiled offer of the one before.
    manager_.Offers(c.currency).Clear();
    Fill(c.currency, 4, 12);
    c.spoil(*manager_.Offers(c.currency).At(4, 3));
    form_->CurrentSection = c.section;
    form_->CurrentTab = 5;
    manager_.CurrentPage = 1;
    // Offer 3 is spoiled, so page 1 skips 103 and reads one further, up to 109. Page 2 starts at
    // offer 9 whatever was skipped before it, and so shows 109 a second time.
    EXPECT_EQ(PageItems(), (std::vector<int32_t>{101, 102, 104, 105, 106, 107, 108, 109}));
    // The ninth candidate is also the first of the next page.
    manager_.CurrentPage = 2;
    EXPECT_EQ(PageItems(), (std::vector<int32_t>{109, 110, 111, 112, 0, 0, 0, 0}));
  }
  // Only the section's own price counts: no point price is fine in gold.
  manager_.CurrentPage = 1;
  manager_.GoldOffers.At(4, 5)->PointPrice = 0;
  form_->CurrentSection = 4;
  // The gold list still lacks item 103 from its own case, so slot 4 is offer 5. It is listed
  // without a point price because its gold price is set.
  EXPECT_EQ(form_->PageSlotEntry(4)->ItemId, 105);
}

TEST_F(ShoppingSectionsTest, TheSavedSectionShowsTheNewestFirst) {
  form_->OpenSavedSection();
  // Saved only after the section is open, since opening it reads the list again and would drop
  // these entries.
  Save({5, 9, 2});
  EXPECT_EQ(PageItems(), (std::vector<int32_t>{502, 509, 505, 0, 0, 0, 0, 0}));
  // Positions naming no slot (0, negative, past 32, not a number) are passed over.
  manager_.SavedOrder = {"5", "0", "-3", "33", "x", "9"};
  EXPECT_EQ(PageItems(), (std::vector<int32_t>{509, 505, 0, 0, 0, 0, 0, 0}));
  // Eleven saved offers: page 2 holds the three oldest.
  std::vector<int32_t> slots;
  for (int32_t s = 1; s <= 11; ++s)
    slots.push_back(s);
  Save(slots);
  EXPECT_EQ(form_->PageCount(), 2);
  form_->NextPage();
  // Newest first, page 1 takes slots 11 down to 4 and leaves 3, 2 and 1 for page 2.
  EXPECT_EQ(PageItems(), (std::vector<int32_t>{503, 502, 501, 0, 0, 0, 0, 0}));
  // A saved count beyond the slots counts as 32.
  manager_.SavedCount = 40;
  // Held to 32, the saved offers make 32 / 8 = 4 pages; a count of 40 would make 5.
  EXPECT_EQ(form_->PageCount(), 4);
}

TEST_F(ShoppingSectionsTest, PagesAndSlotsBeyondTheListsGiveNothing) {
  Fill(TMallCurrency::Points, 5, 20);  // tab 6, capacity 20
  form_->OpenTab(6);
  for (const int32_t slot : {0, 9, -1, INT_MIN, INT_MAX})
    EXPECT_EQ(form_->PageSlotEntry(slot), nullptr) << slot;
  // Twenty offers make three pages, so 4 is the first page past the end. The extreme values would
  // overflow if a page were turned into a list position before its range is checked.
  for (const int32_t page : {0, -5, 4, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(page);
    manager_.CurrentPage = page;
    EXPECT_EQ(PageItems(), std::vector<int32_t>(8, 0));
    // A gift click on an empty slot has no offer to hand on and has to leave the gift window
    // closed.
    form_->GiftClick(1);
    EXPECT_FALSE(gift_.Visible);
  }
  // The arrows bring any page back inside the list.
  manager_.CurrentPage = INT_MAX;
  // The page has to be brought into range before or without adding 1, as INT_MAX + 1 would
  // overflow. The result is the last page, 3; previous from INT_MIN likewise ends on page 1.
  form_->NextPage();
  EXPECT_EQ(manager_.CurrentPage, 3);
  manager_.CurrentPage = INT_MIN;
  form_->PreviousPage();
  EXPECT_EQ(manager_.CurrentPage, 1);
  // Sections without pages keep their page.
  form_->CurrentSection = 1;
  manager_.CurrentPage = 1;
  form_->NextPage();
  EXPECT_EQ(manager_.CurrentPage, 1);
  EXPECT_EQ(form_->PageSlotEntry(1), nullptr);
  // Nor are there slots on the front page.
  form_->CurrentSection = 2;
  form_->CurrentTab = 1;
  Fill(TMallCurrency::Points, 7, 5);
  EXPECT_EQ(form_->PageSlotEntry(1), nullptr);
}

// --- Gift buttons -----------------------------------------------------------------

TEST_F(ShoppingSectionsTest, GiftRefusesViewOnlyAndSoldOutThenOpensTheGiftWindow) {
  struct Case {
    const char* name;
    uint8_t section;
    void (*change)(TMallOffer&);
    Shown said;
  };
  // A price of 9999 marks goods that can be looked at but not bought. The normal and saved goods
  // are judged by the point price, the gold section by the bonus price.
  const auto point9999 = [](TMallOffer& o) { o.PointPrice = 9999; };
  const auto bonus9999 = [](TMallOffer& o) { o.BonusPrice = 9999; };
  // Goods with badge kind 4 are limited, and with none left they are sold out. The exchange
  // section doesn't refuse them and opens the gift window all the same.
  const auto soldOut = [](TMallOffer& o) {
    o.BadgeKind = 4;
    o.StockLeft = 0;
  };
  const auto fewLeft = [](TMallOffer& o) {
    o.BadgeKind = 4;
    o.StockLeft = -1;  // 65535 left
  };
  const Case cases[] = {
      {"view only, normal goods", 2, point9999, {{kViewOnly, 2000}}},
      {"view only, gold", 4, bonus9999, {{kViewOnly, 2000}}},
      {"view only, saved", 6, point9999, {{kViewOnly, 2000}}},
      {"sold out, normal goods", 2, soldOut, {{"Items are sold out?", 2000}}},
      {"sold out, exchange", 3, soldOut, {}},
      {"stock read unsigned", 2, fewLeft, {}},
      {"plain", 2, [](TMallOffer&) {}, {}},
  };
  manager_.CartCount = 2;  // a gift leaves the cart alone
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TMallCurrency currency = c.section == 3   ? TMallCurrency::Bonus
                                   : c.section == 4 ? TMallCurrency::Gold
                                                    : TMallCurrency::Points;
    // Both lists are written anew for each case, which undoes the change the case before made to
    // its offer.
    Fill(currency, 2, 4);
    Save({1, 2});
    // The clicked slot is 2 in all cases. In the goods sections that is offer 2 of the list of tab
    // 3. The saved list shows the newest first, so of slots 1 and 2 it puts Saved[1] second.
    TMallOffer& target = c.section == 6 ? manager_.Saved[1] : *manager_.Offers(currency).At(2, 2);
    c.change(target);
    form_->CurrentSection = c.section;
    form_->CurrentTab = 3;
    manager_.CurrentPage = 1;
    shown_.clear();
    // Closing the window left by the case before also clears SubWindowOpen. Otherwise the next
    // gift click would be refused with the message about closing the interface first.
    gift_.Hide();
    form_->GiftClick(2);
    EXPECT_EQ(shown_, c.said);
    const bool opens = c.said.empty();
    EXPECT_EQ(gift_.Visible, opens);
    EXPECT_EQ(form_->SubWindowOpen, opens);
    if (opens) {
      EXPECT_EQ(gift_.Item.ItemId, target.ItemId);
      EXPECT_EQ(gift_.Section, c.section);
    }
    EXPECT_EQ(manager_.CartCount, 2);
  }
  // Closing the gift window lets the mall switch again.
  gift_.Hide();
  EXPECT_FALSE(form_->SubWindowOpen);
}

// --- The bottom bar ---------------------------------------------------------------

TEST_F(ShoppingSectionsTest, TheBottomBarTopsUpAndCloses) {
  // The store button and the refill button lead to the same top-up window. It is hidden before
  // each press, so the second can't pass on the first one's result.
  for (TFq_FixedButton* b : {form_->StoreButton, form_->RefillButton}) {
    refill_.Visible = false;
    b->OnLeftUp();
    EXPECT_TRUE(refill_.Visible);
  }
  form_->Show();
  ASSERT_TRUE(form_->Visible);
  gift_.Visible = true;
  // Closing the mall takes its gift window along, even one that was shown directly and not opened
  // by a gift click.
  form_->ExitButton->OnLeftUp();
  EXPECT_FALSE(form_->Visible);
  EXPECT_FALSE(gift_.Visible);
  // Hiding keeps section and tab; showing goes back through the normal goods.
  form_->OpenTab(4);
  form_->OpenGoldSection();
  form_->Hide();
  // Showing goes through the normal goods section, which keeps the tab: gold on tab 4 becomes
  // section 2, still on tab 4.
  form_->Show();
  EXPECT_EQ(form_->CurrentSection, 2);
  EXPECT_EQ(form_->CurrentTab, 4);
  EXPECT_EQ(PressedTabs(), 4);
}

}  // namespace
}  // namespace mall_sections_test
