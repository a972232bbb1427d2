// The points shop: the offer list that opens it, the cart's cell rule
// (stacks up to 50 at one price, bundles in their own cells, ten cells, a
// total that stays a 32-bit figure), the purchase body and its refusals, the
// replies 80/2 .. 80/8, the balance it takes while its Points are 0, and the
// level-up offers of 20/58 with the bodies their answers send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "features/events/event_messages.h"
#include "features/mall/cart_messages.h"
#include "features/mall/eight_twelve_form.h"
#include "features/mall/points_shop_messages.h"
#include "fixtures/points_shop_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/img_list_item.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/system_form.h"
#include "items/throw_num_menu.h"
#include "net/field_codec.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/gain_sound.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace points_shop_test {
namespace {

namespace f = tables::item_field;
using fixtures::PointsOffer;
using nettest::B;
using Bodies = std::vector<std::string>;
using Strings = std::vector<std::string>;
using Shown = std::vector<std::pair<std::string, int32_t>>;

// The player's own character id.
constexpr uint32_t kMe = 4242;
constexpr uint16_t kHerb = 1010;   // stacks
constexpr uint16_t kTonic = 1011;  // stacks
constexpr uint16_t kSword = 1001;  // worn equipment: one piece a cell
// Left out of the item table on purpose, for offers the client cannot look up.
constexpr uint16_t kUnknown = 1999;

// The question box: its text, and the answers the shop gave it.
struct TQuestionBox : TFq_TalkMsgFormPlus {
  // Records the question instead of showing it. OnOK and OnCancel, which the shop sets, stay with
  // the test, which calls them to play the player's answer.
  void ShowMessage(const std::string& text, int32_t ms, bool modal, bool) override {
    Told.push_back(text);
    LastMs = ms;
    LastModal = modal;
  }
  Strings Told;
  // Starts at -1, so that a real 0 passed by the shop can be told from no call at all.
  int32_t LastMs = -1;
  bool LastModal = false;
};

// The fixture joins a real shop window to real message handlers. Receive feeds a server body
// through the dispatcher, the shop reacts, and the test reads what it sent (net_), asked (asked_),
// told (told_), wrote in the chat (chat_) or started in the count dialog. Most tests begin with
// Offers, since the offer list is what opens the shop.
class PointsShop : public ::testing::Test {
 protected:
  PointsShop() {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kSword, "Sword")
        .U8(f::Kind, 1)
        .U8(f::EquipPos, 1)
        .U8(f::RequiredLevel, 12)
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 115)
        .U16(f::BonusAttr2, 100)
        .I32(f::BonusValue2, 97);
    AddItem(w, kHerb, "Herb").U8(f::Kind, 2);
    AddItem(w, kTonic, "Tonic").U8(f::Kind, 2);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    player_.CharId = kMe;
    player_.StoreAttribute(attr::kLevel, 30);
    LocalPlayer = &player_;
    TalkMsgForm = &chat_;
    MsgBox = &asked_;
    EventManage = &events_;
    ThrowNumMenu = &countDialog_;
    // The program's wiring of the talk's level-up offers.
    EventLinks().AskPlayerLevelUp = [] { EightTwelveForm->OfferLevelUp(); };
    EventLinks().AskPartnerLevelUp = [] { EightTwelveForm->OfferPartnerLevelUp(); };
    EventLinks().RevLevelUpDone = [](std::string_view p) { EightTwelveForm->RevLevelUpRefused(p); };
    // Built after the globals are set. The links above look up EightTwelveForm when they are
    // called, so they could be set before the shop existed.
    shop_ = std::make_unique<TEightTwelveForm>();
    EightTwelveForm = shop_.get();
  }
  ~PointsShop() override {
    // The shop goes first, while everything it may reach is still there.
    shop_.reset();
    // The links live outside the fixture, so they are emptied to keep them from calling into a
    // destroyed shop.
    EventLinks() = {};
    ThrowNumMenu = nullptr;
    EventManage = nullptr;
    MsgBox = nullptr;
    TalkMsgForm = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }

  void Receive(const std::string& body) {
    // The first byte is the message's main number and the handler gets the rest. The call goes
    // straight to the handlers, so a RangeError thrown on a short body reaches the test.
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  void Offers(const std::vector<PointsOffer>& offers) {
    Receive(fixtures::PointsOfferListBody(offers));
  }
  // A plain press and click on offer line `line` (0-based).
  void Click(int32_t line, uint8_t shift = ssLeft) {
    // OfferClick acts on the buttons and keys noted by the ListPress before it, so the two must
    // come as a pair.
    shop_->ListPress(shift);
    shop_->OfferClick(line);
  }
  struct TCell {
    uint16_t Item;
    int32_t Count;
    // The offer line the cell was bought from, counted from 1.
    uint8_t Mark;
    bool operator==(const TCell&) const = default;
  };
  std::vector<TCell> Cells() const {
    std::vector<TCell> out;
    // Cart cells are counted from 1 to kCells, so index 0 of both arrays is passed over.
    for (int32_t i = 1; i <= TEightTwelveForm::kCells; ++i) {
      const TShop_ItemImage& c = *shop_->CartCells[size_t(i)];
      out.push_back({uint16_t(c.ItemId), c.Count, shop_->CartMarks[size_t(i)]});
    }
    return out;
  }
  Strings Chat() const {
    Strings lines;
    for (const Tfq_MsgData& m : chat_.ChatList->Store)
      lines.push_back(m.Text);
    return lines;
  }
  std::string Texts(int32_t line) const {
    // Joins columns 1 to 3 of an offer line: name, price and bonus text.
    const TLineItem& item = shop_->OfferList->LineItems[size_t(line)];
    return std::string(item.Texts[1].Text()) + "|" + std::string(item.Texts[2].Text()) + "|" +
           std::string(item.Texts[3].Text());
  }
  void GivePartner(int32_t level, uint32_t id = 77) {
    player_.Pets[3] = std::make_unique<TFollowNpc>(-1, 0);
    player_.Pets[3]->StoreAttribute(attr::kLevel, level);
    // Slot and id are set together. The level-up offer needs a partner in the slot and an id other
    // than 0, and a test below leaves each out in turn.
    player_.CurrentPetSlot = 3;
    player_.CurrentPetId = id;
  }

  fixtures::GainSoundCapture sound_;
  nettest::NetSession net_{
      {RegisterPointsShopMessages, RegisterMallCartMessages, RegisterEventMessages,
       [](net::Dispatcher&, net::Composer& builders) { RegisterSystemFormRequests(builders); }}};
  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TTalkMsgForm chat_;
  TQuestionBox asked_;
  TEventManage events_;
  TWk_ThrowThingNumMenu countDialog_;
  Shown told_;
  // The callback writes to told_, which is declared earlier and so outlives it.
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { told_.emplace_back(text, ms); }};
  std::unique_ptr<TEightTwelveForm> shop_;
};

// --- The offer list ------------------------------------------------------------------

TEST_F(PointsShop, TheOfferListOpensTheShopAsksTheBalanceAndAppendsWhileOpen) {
  Offers({{kSword, 120, 1}, {kUnknown, 5, 1}, {kHerb, 9, 5}});
  EXPECT_TRUE(shop_->Visible);
  // Opening sends one request, the question for the balance.
  EXPECT_EQ(net_.Sent(), Bodies{B({34, 1, 0})});
  // An unknown item adds no line; the bonus text names the worn bonuses and
  // the level limit, else the description.
  ASSERT_EQ(shop_->OfferList->Count(), 2);
  // Bonus values are stored with 100 as their zero point: 115 reads +15 and 97 reads -3%.
  EXPECT_EQ(Texts(0), "Sword|120|ATK: +15, Bulletproof: -3%, Level limit:12");
  EXPECT_EQ(Texts(1), "Herb|9|");
  // The number drawn on the picture is the bundle's size.
  EXPECT_EQ(shop_->OfferList->LineItems[1].Pictures[1].Number, 5);

  // A second list while open appends, and asks nothing.
  net_.ClearSent();
  Offers({{kTonic, 3, 1}});
  EXPECT_EQ(shop_->OfferList->Count(), 3);
  EXPECT_TRUE(net_.Sent().empty());

  // Reopened, the shop starts empty.
  shop_->Hide();
  Offers({{kTonic, 3, 1}});
  EXPECT_EQ(shop_->OfferList->Count(), 1);
}

TEST_F(PointsShop, ACutListKeepsItsWholeOffersAndTheListStopsAt255Lines) {
  // Reading the cut second offer throws, but the first was already stored by then, which the next
  // check shows.
  EXPECT_THROW(Receive(fixtures::PointsOfferListBody({{kHerb, 9, 1}, {kTonic, 3, 1}}, -1, 1)),
               net::RangeError);
  EXPECT_EQ(shop_->Offers.size(), 1u);

  // Two lists of 200 make 400 offers, well past the 255 lines allowed. The rest is dropped and a
  // line about it goes to the log.
  std::vector<PointsOffer> many(200, PointsOffer{kHerb, 1, 1});
  Offers(many);
  Offers(many);
  EXPECT_EQ(shop_->OfferList->Count(), TEightTwelveForm::kMaxOffers);
  EXPECT_EQ(shop_->Offers.size(), size_t(TEightTwelveForm::kMaxOffers));
  bool logged = false;
  for (const std::string& line : net_.Log.Lines())
    logged = logged || line.find("points shop") != std::string::npos;
  EXPECT_TRUE(logged);
  // The last line is bought by mark 255.
  shop_->Points = 10;
  Click(254);
  EXPECT_EQ(Cells()[0], (TCell{kHerb, 1, 255}));
  Click(255);  // no such line
  EXPECT_EQ(shop_->CartCount, 1);
}

// --- The cart ------------------------------------------------------------------------

TEST_F(PointsShop, ThePurchaseNamesEachMarkedCellByItsOfferAndCount) {
  Offers({{kHerb, 5, 1}, {kSword, 20, 1}, {kTonic, 7, 1}});
  Click(1);  // cell 1
  for (int i = 0; i < 4; ++i)
    Click(2);  // cell 2, merged
  Click(1);    // cell 3
  Click(1);    // cell 4
  Click(0);    // cell 5
  // Cells keep their numbers when one before them empties. If removing cell 1 moved the others up,
  // 3 and 4 would hit the wrong goods.
  for (const int32_t cell : {1, 3, 4})
    shop_->RemoveFromCart(cell);
  EXPECT_EQ(shop_->CartCount, 2);
  // Left over are four tonics at 7 and one herb at 5, together 33, the figure named in the
  // question below.
  EXPECT_EQ(shop_->CartTotal, 4 * 7 + 5);
  net_.ClearSent();
  shop_->Points = 1000;
  shop_->BuyClick();
  ASSERT_EQ(asked_.Told, Strings{"Points cost:33pts\rSure to buy? "});
  EXPECT_TRUE(asked_.LastModal);
  asked_.OnOK();
  // After 80 and 1 comes the number of cells, 2, then a mark and a count for each: offer 3 four
  // times, offer 1 once. Empty cells are passed over.
  EXPECT_EQ(net_.Sent(), Bodies{B({80, 1, 2, 3, 4, 1, 1})});
  // The cart empties; the balance and the offers stay.
  EXPECT_EQ(shop_->CartCount, 0);
  EXPECT_EQ(shop_->CartTotal, 0);
  EXPECT_EQ(shop_->SelectedOffer, 0);
  EXPECT_EQ(shop_->Points, 1000);
  EXPECT_EQ(shop_->OfferList->Count(), 3);
}

TEST_F(PointsShop, StacksMergeUpTo50AtOnePriceAndBundlesKeepTheirOwnCells) {
  Offers({{kHerb, 2, 1}, {kHerb, 30, 10}, {kHerb, 3, 1}});
  // AddToCart marks a cell with the selected offer, which a click would have set. Here it is
  // called directly, so the test sets it.
  shop_->SelectedOffer = 1;
  shop_->AddToCart(kHerb, 30, false, 2);
  shop_->AddToCart(kHerb, 20, false, 2);  // 50: merged
  shop_->AddToCart(kHerb, 1, false, 2);   // 51 would pass the cap: a new cell
  shop_->AddToCart(kHerb, 51, false, 2);  // more than a stack: nothing
  shop_->AddToCart(kHerb, 0, false, 2);   // nothing to add
  EXPECT_EQ(shop_->CartCount, 2);
  // 50 pieces in the first cell and 1 in the second, each at 2. The calls with 51 and 0 pieces
  // added nothing.
  EXPECT_EQ(shop_->CartTotal, 51 * 2);
  // A bundle takes its own cell and adds its price once, twice over.
  Click(1);
  Click(1);
  // A single piece at another price does not join, nor does one join a
  // bundle.
  Click(2);
  // The singles from offer 3 cost 3 and those in cell 2 cost 2, so they stay apart although both
  // are herbs with room to spare. The two bundles come from the same offer and still do not merge.
  EXPECT_EQ(Cells(), (std::vector<TCell>{{kHerb, 50, 1},
                                         {kHerb, 1, 1},
                                         {kHerb, 10, 2},
                                         {kHerb, 10, 2},
                                         {kHerb, 1, 3},
                                         {0, 0, 0},
                                         {0, 0, 0},
                                         {0, 0, 0},
                                         {0, 0, 0},
                                         {0, 0, 0}}));
  EXPECT_EQ(shop_->CartTotal, 51 * 2 + 30 + 30 + 3);
  // Taking a bundle out takes its price once.
  shop_->RemoveFromCart(3);
  // 165 becomes 135. The bundle counts 10 pieces, but its 30 is the price of the whole, so it is
  // not multiplied when taken out.
  EXPECT_EQ(shop_->CartTotal, 51 * 2 + 30 + 3);
  // An empty cell, an unknown cell number and an empty cart change nothing.
  shop_->RemoveFromCart(3);
  shop_->RemoveFromCart(11);
  shop_->RemoveFromCart(0);
  // Cells run from 1 to 10, so 0 and 11 lie just outside on either side.
  EXPECT_EQ(shop_->CartCount, 4);
}

TEST_F(PointsShop, TenCellsHoldTheCartAndTheTotalStaysA32BitFigure) {
  Offers({{kSword, 1, 1}, {kSword, 2'000'000'000, 1}});
  for (int i = 0; i < 11; ++i)
    Click(0);
  // Swords do not stack, so each click needs a cell of its own, and the eleventh finds none.
  EXPECT_EQ(shop_->CartCount, 10);
  EXPECT_EQ(shop_->CartTotal, 10);
  shop_->RemoveFromCart(1);
  // Two cells are freed so that there is still room when the second dear sword is clicked. Its
  // refusal can then come from the total alone: 8 + 2,000,000,000 + 2,000,000,000 would not fit.
  shop_->RemoveFromCart(2);
  Click(1);
  Click(1);  // would pass 2^31 - 1: refused
  EXPECT_EQ(shop_->CartCount, 9);
  EXPECT_EQ(shop_->CartTotal, 8 + 2'000'000'000);
  // One cell is free here, so it is the missing table entry that keeps the item out.
  shop_->AddToCart(kUnknown, 1, false, 1);
  EXPECT_EQ(shop_->CartCount, 9);
}

TEST_F(PointsShop, BuyingNeedsThePointsAndACartAndChecksAgainOnOk) {
  Offers({{kSword, 50, 1}});
  // Drops the balance request sent on opening, so that the final check for no requests holds.
  net_.ClearSent();
  shop_->BuyClick();  // empty cart
  EXPECT_TRUE(asked_.Told.empty());
  Click(0);
  shop_->Points = 49;
  shop_->BuyClick();
  EXPECT_EQ(told_, (Shown{{"Insufficient points!", 1500}}));
  EXPECT_TRUE(asked_.Told.empty());
  // A balance equal to the total is enough.
  shop_->Points = 50;
  shop_->BuyClick();
  ASSERT_EQ(asked_.Told.size(), 1u);
  shop_->Points = 10;  // spent meanwhile
  // The balance is compared again when the answer comes. 10 is less than 50, so the refusal is
  // told a second time, nothing is sent and the cart is kept.
  asked_.OnOK();
  EXPECT_EQ(told_.size(), 2u);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(shop_->CartCount, 1);
}

TEST_F(PointsShop, CtrlWithOneButtonAsksACountForASingleStackableOffer) {
  Offers({{kHerb, 4, 1}, {kHerb, 30, 10}, {kSword, 50, 1}});
  struct Case {
    const char* Name;
    int32_t Line;
    uint8_t Shift;
    bool Asks;
  };
  const Case cases[] = {
      {"ctrl left", 0, ssCtrl | ssLeft, true},
      {"ctrl right", 0, ssCtrl | ssRight, true},
      {"ctrl shift left", 0, ssCtrl | ssShift | ssLeft, false},
      {"plain", 0, ssLeft, false},
      {"bundle", 1, ssCtrl | ssLeft, false},
      {"not stackable", 2, ssCtrl | ssLeft, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The count dialog and the cart outlast a case, so both are reset, or a dialog asked for
    // earlier would count for the next one.
    shop_->ClearCart();
    countDialog_.Visible = false;
    countDialog_.DialogKind = 0;
    Click(c.Line, c.Shift);
    EXPECT_EQ(countDialog_.DialogKind == 15, c.Asks);
    // When the count is asked for, nothing enters the cart yet. The other clicks add one cell at
    // once, a bundle included.
    EXPECT_EQ(shop_->CartCount, c.Asks ? 0 : 1);
    // The click selects its offer in either case, so that goods added after the dialog can be
    // marked with it.
    EXPECT_EQ(shop_->SelectedOffer, c.Line + 1);
  }
  shop_->ClearCart();
  Click(0, ssCtrl | ssLeft);
  EXPECT_EQ(countDialog_.GoodsValue, kHerb);
  // The dialog gets the item and the price of one piece.
  EXPECT_EQ(countDialog_.GoodsPrice, 4u);
  // A click without a press before it does nothing.
  shop_->OfferClick(0);
  EXPECT_EQ(shop_->CartCount, 0);
}

// --- Replies -------------------------------------------------------------------------

TEST_F(PointsShop, TheRepliesTellTheResultAndKeepTheExpectedChange) {
  // Even an empty list opens the shop.
  Offers({});
  shop_->Points = 500;
  struct Case {
    const char* Name;
    std::string Body;
    bool PendingBefore;
    bool PendingAfter;
    Shown Told;
    Strings Chat;
    int32_t Points;
  };
  // The cases run in this order on one shop and build on each other. 80/5 carries no amount and
  // tells the 70 that 80/4 announced, while 80/6 tells the amount in its own body, or 0 if that is
  // missing. The two purchases bring the balance from 500 to 380 and then to 300. A purchase
  // leaves the pending flag as it found it, which is why it is tried with both values.
  const Case cases[] = {
      {"80/2", B({80, 2}), true, false, {{"Insufficient points!", 1500}}, {}, 500},
      {"80/7", B({80, 7}), true, false, {{"Not enough point", 1500}}, {}, 500},
      {"80/8", B({80, 8}), true, false, {{"Server is busy", 1500}}, {}, 500},
      {"80/4", fixtures::PointsPendingBody(kHerb, 70, 3), false, true, {}, {}, 500},
      {"80/5", B({80, 5}), false, false, {}, {"Points deducted:70"}, 500},
      {"80/6", fixtures::PointsDeductedBody(25), false, true, {}, {"Points deducted:25"}, 500},
      {"80/6 short", B({80, 6}), false, true, {}, {"Points deducted:0"}, 500},
      {"80/3",
       fixtures::PointsBoughtBody(kHerb, 120, 3),
       true,
       true,
       {},
       {"Buy Herb 3pcs success. Spent: 120", "(System):Points:380"},
       380},
      {"80/3 no count",
       fixtures::PointsBoughtBody(kTonic, 80, 0),
       false,
       false,
       {},
       {"Buy Tonic success. Spent: 80", "(System):Points:300"},
       300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    told_.clear();
    chat_.ChatList->Store.clear();
    shop_->PointsChangePending = c.PendingBefore;
    // The count is read and thrown away, so that sounds played before this case are not charged to
    // it.
    sound_.Played();
    Receive(c.Body);
    EXPECT_EQ(shop_->PointsChangePending, c.PendingAfter);
    EXPECT_EQ(told_, c.Told);
    Strings chat = Chat();
    EXPECT_EQ(chat, c.Chat);
    EXPECT_EQ(shop_->Points, c.Points);
    // A purchase and 80/5 play the sound once. The refusals, 80/4 and 80/6 stay silent.
    const bool sounds = c.Name == std::string("80/5") || c.Body[1] == 3;
    EXPECT_EQ(sound_.Played(), sounds ? 1 : 0);
  }
  // The item and count announced by 80/4 are still there after all the later replies.
  EXPECT_EQ(shop_->PendingItem, kHerb);
  EXPECT_EQ(shop_->PendingCount, 3);
  // Minors the shop does not answer change nothing.
  shop_->PointsChangePending = true;
  // The bodies carry spare bytes, so a handler that wrongly picked one up would have data to act
  // on rather than fail for shortness.
  for (const int minor : {0, 9, 20, 26})
    Receive(B({80, minor, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(shop_->PointsChangePending);
}

TEST_F(PointsShop, TheBalanceFillsThePointsOnlyWhileTheyAre0) {
  Offers({{kHerb, 4, 1}});
  EXPECT_EQ(shop_->Points, 0);
  // The figure goes into one byte with zeros after it, so this helper serves small balances.
  const auto balance = [this](int points) { Receive(B({35, 4, points, 0, 0, 0, 0, 0, 0, 0})); };
  balance(90);
  EXPECT_EQ(shop_->Points, 90);
  balance(40);
  EXPECT_EQ(shop_->Points, 90);
  // The player's own figure follows each balance message, while the shop holds on to its 90.
  EXPECT_EQ(player_.MallPoints, 40);
}

// --- Level-ups -----------------------------------------------------------------------

TEST_F(PointsShop, LevelUpOffersAskTheirPriceAndAcceptingSendsTheirRequest) {
  struct Case {
    const char* Name;
    uint8_t SubCode;
    int32_t PartnerLevel;  // -1 no partner
    uint32_t PartnerId;
    std::string Question;
    std::string Accepted;
  };
  // The player is level 30, so the question names 31, and the partner at 9 is asked about 10. The
  // last two cases take away first the partner's id and then the partner, and no question may
  // follow.
  const Case cases[] = {
      {"player", 3, -1, 0, "Spend #R31 Mall Points/#R for LV 31?", B({80, 2})},
      {"partner", 5, 9, 77, "Spend #R20 Mall Points/#R for LV 10?", B({80, 3})},
      {"no partner id", 5, 9, 0, "", ""},
      {"no partner", 5, -1, 77, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    asked_.Told.clear();
    // Cleared so that an answer left by the case before cannot be run by mistake.
    asked_.OnOK = nullptr;
    net_.ClearSent();
    player_.Pets[3].reset();
    player_.CurrentPetSlot = 0;
    player_.CurrentPetId = 0;
    if (c.PartnerLevel >= 0) GivePartner(c.PartnerLevel, c.PartnerId);
    // GivePartner would set a partner as well, so the case with an id but no partner sets the id
    // by itself.
    if (c.PartnerLevel < 0 && c.PartnerId != 0) player_.CurrentPetId = c.PartnerId;
    // Both flags start opposite to what accepting must leave, so that the change can be seen.
    events_.Continue = 0;
    events_.Waiting = 1;
    shop_->PointsChangePending = false;
    Receive(fixtures::LevelUpOfferBody(c.SubCode));
    if (c.Question.empty()) {
      EXPECT_TRUE(asked_.Told.empty());
      continue;
    }
    ASSERT_EQ(asked_.Told, Strings{c.Question});
    EXPECT_TRUE(asked_.LastModal);
    asked_.OnOK();
    EXPECT_EQ(net_.Sent(), Bodies{c.Accepted});
    // Accepting marks a points change as expected, which the later replies of message 80 settle.
    EXPECT_TRUE(shop_->PointsChangePending);
    EXPECT_EQ(events_.Continue, 1);
    EXPECT_EQ(events_.Waiting, 0);
  }
}

TEST_F(PointsShop, InBattleTheAnswersWaitAndDecliningOnlyEndsTheTalk) {
  Receive(fixtures::LevelUpOfferBody(3));
  ASSERT_EQ(asked_.Told.size(), 1u);
  player_.BattleState = 1;
  // During a battle neither answer does anything: no request, and the talk stays open. The same
  // cancel works once the battle is over.
  asked_.OnOK();
  asked_.OnCancel();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(events_.Continue, 0);
  EXPECT_FALSE(shop_->PointsChangePending);
  player_.BattleState = 0;
  asked_.OnCancel();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(events_.Continue, 1);
}

TEST_F(PointsShop, TheRefusalNeedsItsDoneByteAndEndsATalkHeldByABattle) {
  // The byte after sub-code 6 decides: 0 is ignored, 1 shows the refusal, and a body without it
  // throws before anything is shown.
  Receive(fixtures::LevelUpOfferBody(6, 0));
  EXPECT_TRUE(asked_.Told.empty());
  EXPECT_THROW(Receive(fixtures::LevelUpOfferBody(6)), net::RangeError);
  EXPECT_TRUE(asked_.Told.empty());
  Receive(fixtures::LevelUpOfferBody(6, 1));
  EXPECT_EQ(asked_.Told, Strings{"Can't train, player LV must be above parnter"});
  EXPECT_EQ(asked_.LastMs, 0);
  EXPECT_TRUE(asked_.LastModal);
  // Outside a battle the refusal leaves the talk as it is. In a battle the same message also lets
  // it continue.
  EXPECT_EQ(events_.Continue, 0);
  player_.BattleState = 1;
  Receive(fixtures::LevelUpOfferBody(6, 1));
  EXPECT_EQ(events_.Continue, 1);
}

TEST_F(PointsShop, ClosingAnOpenShopEndsTheTalkAndTheCountDialog) {
  // A shop that was not open must leave the talk alone, as Hide may be called on a window that is
  // already hidden.
  shop_->Hide();  // never opened: the talk is not its to end
  EXPECT_EQ(events_.Continue, 0);
  Offers({{kHerb, 4, 1}});
  Click(0, ssCtrl | ssLeft);
  ASSERT_TRUE(countDialog_.Visible);
  // Goes through the close button's own handler, so the wiring from button to closing is tested
  // too.
  shop_->CloseButton->OnLeftUp();
  EXPECT_FALSE(shop_->Visible);
  EXPECT_FALSE(countDialog_.Visible);
  EXPECT_EQ(events_.Continue, 1);
}

}  // namespace
}  // namespace points_shop_test
