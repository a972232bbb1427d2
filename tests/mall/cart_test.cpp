// The cart and its purchase: pricing the last line, the purchase bodies byte
// for byte, the payment ladder of each currency with its refusals, the room
// check on scratch copies, the payment step of the cart window, and the
// replies that settle lines, confirm, refuse and announce gifts.

#include "features/mall/mall_links.h"
#include "features/mall/obt_item_form.h"
#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_form.h"
#include "tests/mall/cart_fixture.h"

namespace malltest {
namespace {

// Purchase records: item id, category, quantity, offer number.
std::string Record(uint16_t item, uint8_t category, uint8_t qty, uint16_t offerNo) {
  // Both 16-bit numbers go low byte first: item 501 becomes 245, 1. The expected bodies are built
  // from this helper, so a change to the record layout has to be made here too.
  return B({item & 0xFF, item >> 8, category, qty, offerNo & 0xFF, offerNo >> 8});
}

using CartTest = MallCartTest;

TEST_F(CartTest, TheLastLineIsCutTo250UnitsBeforeItIsPriced) {
  struct Case {
    uint8_t Pack, Qty, KeptQty;
  };
  // The kept quantity is the largest one whose packs stay within 250 units. Pack 20 times 13 is
  // 260, so it is cut to 250 / 20 = 12 and the total is 7 * 12 = 84; 10 times 25 is exactly 250
  // and stays.
  for (const Case c : {Case{20, 13, 12}, Case{1, 250, 250}, Case{10, 25, 25}, Case{250, 2, 1}}) {
    SCOPED_TRACE(int(c.Pack) * 1000 + c.Qty);
    mall_.ClearCart();
    Line(Offer(kPotion, 1, 7, c.Pack), c.Qty);
    mall_.PriceLastLine(0);
    EXPECT_EQ(mall_.CartQty[1], c.KeptQty);
    EXPECT_EQ(mall_.CartTotal, 7 * c.KeptQty);
  }
  // Only the last line is priced, in the currency asked for.
  mall_.ClearCart();
  Line(Offer(kPotion, 1, 500), 9);
  Line(Offer(kPotion, 2, 10), 3);
  // Currency 2 is the bonus price, which the Offer helper sets to three times the points price, so
  // the second line costs 3 * 30 = 90. The nine units at 500 in the first line must not show in
  // the total.
  mall_.PriceLastLine(2);
  EXPECT_EQ(mall_.CartTotal, 3 * 30);
  EXPECT_THROW(mall_.LineTotal(0, 9), net::RangeError);
}

// The code picks the message number: 1 sends 75/1, 2 sends 75/5 and 3 sends 75/6, all with the
// same record layout. A cart in which no line has a quantity sends no message, not even one with
// an empty record list.
TEST_F(CartTest, PurchaseBodiesCarryTheLineCountAndOneRecordPerBoughtLine) {
  struct Case {
    const char* Name;
    std::vector<std::pair<TMallOffer, uint8_t>> Lines;
    int32_t Code;
    std::vector<std::string> Sent;
  };
  const std::vector<Case> cases{
      {"points",
       {{Offer(0x1234, 3, 5, 1, 0x0207), 2}},
       1,
       {B({75, 1, 1}) + Record(0x1234, 3, 2, 0x0207)}},
      {"gold", {{Offer(kPotion, 1, 5), 1}}, 2, {B({75, 5, 1}) + Record(kPotion, 1, 1, 1)}},
      {"bonus", {{Offer(kPotion, 1, 5), 4}}, 3, {B({75, 6, 1}) + Record(kPotion, 1, 4, 1)}},
      // The count byte counts the line of quantity 0 that sent nothing.
      {"first line empty",
       {{Offer(kSofa, 4, 5), 0}, {Offer(kPotion, 2, 5, 1, 9), 3}},
       1,
       {B({75, 1, 2}) + Record(kPotion, 2, 3, 9)}},
      {"only line empty", {{Offer(kPotion, 1, 5), 0}}, 1, {}},
      {"no lines", {}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    mall_.ClearCart();
    // The session keeps adding to its sent list, so each row starts by emptying it; otherwise the
    // bodies of earlier rows would be compared as well.
    net_.ClearSent();
    for (const auto& [offer, qty] : c.Lines)
      Line(offer, qty);
    mall_.SendPurchase(c.Code);
    EXPECT_EQ(Sent(), c.Sent);
    EXPECT_EQ(mall_.PurchaseText, "");
  }
}

// Each currency's ladder: the balance, then the room in the bag or the house,
// else a free slot of the obtained-items store.
TEST_F(CartTest, PaymentsRefuseWithTheirTextsAndSendOnlyWhatIsPaidFor) {
  TObtItemForm store;
  struct Case {
    const char* Name;
    int32_t Code;  // 1 points, 2 gold, 3 bonus
    int32_t Balance;
    uint16_t Item;
    bool BagFull;
    bool HouseFull;
    bool Store;
    const char* Told;  // nullptr: sent
  };
  // The line costs 101 points, 202 gold or 303 bonus. Each currency is tried one short and at the
  // exact price, which fixes the comparison: a balance equal to the price pays. The later rows
  // have enough balance, so only room can refuse them.
  const Case cases[] = {
      {"points short", 1, 100, kPotion, false, false, true, "Insufficient points!"},
      {"points enough", 1, 101, kPotion, false, false, false, nullptr},
      {"gold short", 2, 201, kPotion, false, false, true, "Not enough Gold coins"},
      {"gold enough", 2, 202, kPotion, false, false, false, nullptr},
      {"bonus short", 3, 302, kPotion, false, false, true, "Not enough Bonus points"},
      {"bonus enough", 3, 303, kPotion, false, false, false, nullptr},
      {"bag full, no store", 1, 101, kPotion, true, false, false, "No space in Extra"},
      {"bag full, store slot", 1, 101, kPotion, true, false, true, nullptr},
      {"house full, no store", 2, 500, kSofa, false, true, false, "No space in Extra"},
      {"house full, store slot", 2, 500, kSofa, false, true, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    told_.clear();
    net_.ClearSent();
    mall_.ClearCart();
    grid_.Clear();
    if (c.BagFull) FillBag();
    // Any item id other than 0 makes a record count as taken, so 7 fills the house and 0 empties
    // it again after a row that filled it.
    FillHouseRecords(*player_.HomeLayout, c.HouseFull ? 7 : 0);
    // A null form means there is no obtained-items store to fall back on. The pointer is global
    // and the form is a local of this test, which is why it is set back to null at the end.
    ObtItemForm = c.Store ? &store : nullptr;
    Line(Offer(c.Item, 1, 101), 1);
    // Purchase codes count from 1 while PriceLastLine counts currencies from 0, so code 2 (gold)
    // is priced as currency 1.
    mall_.PriceLastLine(c.Code - 1);
    // The mark is set before every payment, gold and bonus included, because all three must clear
    // it whether they send or refuse. Left at 1 it would make the next payment step send nothing.
    mall_.PointPurchasePending = 1;
    mall_.PointBalance = c.Balance;
    player_.Money = c.Balance;
    player_.MallBonus = c.Balance;
    if (c.Code == 1) mall_.PayWithPoints();
    if (c.Code == 2) mall_.PayWithGold();
    if (c.Code == 3) mall_.PayWithBonus();
    EXPECT_EQ(mall_.PointPurchasePending, 0);
    const uint8_t minor = c.Code == 1 ? 1 : c.Code == 2 ? 5 : 6;
    if (c.Told) {
      EXPECT_EQ(told_, (Shown{{c.Told, 1'500}}));
      EXPECT_TRUE(Sent().empty());
    } else {
      EXPECT_TRUE(told_.empty());
      EXPECT_EQ(Sent(), std::vector<std::string>{B({75, minor, 1}) + Record(c.Item, 1, 1, 1)});
    }
  }
  ObtItemForm = nullptr;
}

// The answer is 0 when everything fits, 1 when the bag lacks a cell and 2 when the house lacks a
// record. Two lines that would each fit alone must fail together, so a line placed on the copies
// has to count against the next one.
TEST_F(CartTest, TheRoomCheckPlacesTheLinesOneAfterAnotherOnCopies) {
  struct Case {
    const char* Name;
    std::vector<std::pair<uint16_t, uint8_t>> Lines;  // item, quantity
    int32_t FreeRecords;
    int32_t FreeCells;
    int32_t Answer;
  };
  const Case cases[] = {
      {"fits", {{kPotion, 1}, {kSofa, 1}}, 1, 1, 0},
      {"the bag's last cell taken twice", {{kPotion, 1}, {kPotion, 1}}, 1, 1, 1},
      {"the last record taken twice", {{kSofa, 1}, {kSofa, 1}}, 1, 1, 2},
      {"no record", {{kSofa, 1}}, 0, 50, 2},
      {"quantity 0 needs no cell", {{kPotion, 0}}, 0, 0, 0},
      {"the unset ids are skipped", {{0, 1}, {0xFFFF, 1}}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    mall_.ClearCart();
    grid_.Clear();
    FillBag();
    for (int32_t n = 1; n <= c.FreeCells; ++n)
      grid_.RemoveItem(uint8_t(n), 1);
    FillHouseRecords(*player_.HomeLayout, 7);
    // Records are emptied from number 130 downwards: one free record is 130 itself, and that is
    // the number FreeSlot must still give after the check.
    for (int32_t n = 1; n <= c.FreeRecords; ++n)
      player_.HomeLayout->PutRecord(uint32_t(130 - n + 1), TFurnitureRec{});
    for (const auto& [item, qty] : c.Lines)
      Line(Offer(item, 1, 1), qty);
    // The free cells are compared before and after, since the check must leave the player's real
    // bag and house as they were even when its placements succeed.
    const auto cellsBefore = grid_.FreeCells();
    EXPECT_EQ(mall_.CheckCartSpace(), c.Answer);
    EXPECT_EQ(grid_.FreeCells(), cellsBefore);
    EXPECT_EQ(player_.HomeLayout->FreeSlot(), c.FreeRecords ? 130 - c.FreeRecords + 1 : 0);
  }
  mall_.CatalogueValid = 0;
  EXPECT_EQ(mall_.CheckCartSpace(), 0);
}

// The links are global and the tests put lambdas in them, so the destructor empties them even when
// a test stops early at a failed assertion.
class PaymentStepTest : public MallCartTest {
 protected:
  ~PaymentStepTest() override { MallLinks() = {}; }
  TObtItemForm store_;
};

// Points are paid in two steps. The first prices the line (3 * 40 = 120; the pack of 2 does not
// multiply the price), marks the payment as waiting and sends the balance request; the purchase
// itself leaves only when the balance reply arrives.
TEST_F(PaymentStepTest, PointsAskForAFreshBalanceAndPayWhenItArrives) {
  Line(Offer(kPotion, 1, 40, 2), 3);
  EXPECT_TRUE(MallPaymentStep());
  EXPECT_EQ(mall_.PointPurchasePending, 1);
  EXPECT_EQ(mall_.CartTotal, 120);
  ObtItemForm = &store_;
  EXPECT_EQ(Sent(), std::vector<std::string>{B({34, 1, 1})});
  // While it waits, another payment sends nothing.
  net_.ClearSent();
  EXPECT_TRUE(MallPaymentStep());
  EXPECT_TRUE(Sent().empty());
  // The two balances, 100 and 20, add up to exactly the total of 120, so the waiting payment goes
  // through and the purchase record follows without another call to the payment step.
  Receive(B({35, 4, 100, 0, 0, 0, 20, 0, 0, 0}));
  EXPECT_EQ(mall_.PointPurchasePending, 0);
  EXPECT_EQ(mall_.PointBalance, 120);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({75, 1, 1}) + Record(kPotion, 1, 3, 1)});
  ObtItemForm = nullptr;
}

// A refused step returns false and leaves the waiting mark at 0, so the next attempt is not
// blocked. The game and quiz refusals are tried on an ordinary priced line, which leaves the links
// as the only reason to refuse.
TEST_F(PaymentStepTest, NothingHappensDuringAGameOrTheQuizOrForAnUnpricedSpecialOffer) {
  Line(Offer(kPotion, 1, 40), 1);
  MallLinks().MiniGameType = [] { return uint8_t(3); };
  EXPECT_FALSE(MallPaymentStep());
  // Emptying the links here takes the mini game away again, so the next refusal can only come from
  // the quiz.
  MallLinks() = {};
  MallLinks().QuizVisible = [] { return true; };
  EXPECT_FALSE(MallPaymentStep());
  MallLinks() = {};
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(mall_.PointPurchasePending, 0);

  mall_.ClearCart();
  // Category 8 with a price of 0 is the unpriced special offer. It is told to the player and stops
  // before any balance is requested.
  Line(Offer(kPotion, 8, 0), 1);
  EXPECT_FALSE(MallPaymentStep());
  EXPECT_EQ(told_, (Shown{{"Repalce Special Offer", 2'000}}));
  EXPECT_EQ(mall_.PointPurchasePending, 0);
  EXPECT_TRUE(Sent().empty());
  // A priced special offer goes on.
  mall_.ClearCart();
  Line(Offer(kPotion, 8, 5), 1);
  EXPECT_TRUE(MallPaymentStep());
  EXPECT_EQ(Sent(), std::vector<std::string>{B({34, 1, 1})});
}

// Sections 2 and 6 ask for the points balance, 4 pays with gold and 3 with bonus at once. Section
// 1 sends nothing, yet the step still returns true, so the return value does not tell whether a
// message went out.
TEST_F(PaymentStepTest, TheMallSectionChoosesTheCurrency) {
  TKz_ShoppingForm form;
  ShoppingForm = &form;
  struct Case {
    uint8_t Section;
    std::vector<std::string> Sent;
  };
  const Case cases[] = {
      {2, {B({34, 1, 1})}},
      {6, {B({34, 1, 1})}},
      {4, {B({75, 5, 1}) + Record(kPotion, 1, 1, 1)}},
      {3, {B({75, 6, 1}) + Record(kPotion, 1, 1, 1)}},
      {1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Section));
    net_.ClearSent();
    mall_.ClearCart();
    // The points rows leave a payment waiting for a balance that never arrives here. Without this
    // reset the following row would send nothing.
    mall_.PointPurchasePending = 0;
    Line(Offer(kPotion, 1, 10), 1);
    // The line costs 20 gold and 30 bonus, so 40 and 60 cover both direct payments.
    player_.Money = 40;
    player_.MallBonus = 60;
    form.CurrentSection = c.Section;
    EXPECT_TRUE(MallPaymentStep());
    EXPECT_EQ(Sent(), c.Sent);
  }
  // With the mall window open, a balance nobody waits for is the window's.
  form.Visible = true;
  mall_.PointPurchasePending = 0;
  Receive(B({35, 4, 55, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(mall_.PointBalance, 55);
  EXPECT_TRUE(told_.empty());
  // The form is a local of this test, so the global pointer must not outlive it.
  ShoppingForm = nullptr;
}

// A result body carries the item id, category, quantity and a final byte that is 1 for bought and
// 0 for failed. A line must match in all three values to be removed.
TEST_F(CartTest, LineResultsRemoveTheFirstMatchingLineOrTellTheFailure) {
  Line(Offer(kPotion, 1, 5), 2);
  Line(Offer(kSofa, 4, 5), 1);
  Line(Offer(kPotion, 1, 5), 2);
  mall_.CartChanged = 0;
  Receive(B({75, 4, 0, 0, 1, 2, 1}));               // item 0: ignored
  Receive(B({75, 4, kPotion & 0xFF, 1, 1, 0, 1}));  // quantity 0: ignored
  Receive(B({75, 4, kPotion & 0xFF, 1, 1, 5, 1}));  // no such quantity
  EXPECT_EQ(mall_.CartCount, 3);
  EXPECT_EQ(mall_.CartChanged, 0);
  // The first and third lines are equal, and one result settles only the first. The later lines
  // move down by one and the freed third slot is blanked.
  Receive(B({75, 4, kPotion & 0xFF, 1, 1, 2, 1}));
  ASSERT_EQ(mall_.CartCount, 2);
  EXPECT_EQ(mall_.Cart[1].ItemId, kSofa);
  EXPECT_EQ(mall_.Cart[2].ItemId, kPotion);
  EXPECT_EQ(mall_.CartQty[2], 2);
  EXPECT_EQ(mall_.Cart[3].ItemId, 0);
  EXPECT_EQ(mall_.CartChanged, 1);
  // A final byte of 0 leaves the cart alone and names the item in the pop-up, so the player can
  // try the same line again.
  Receive(B({75, 4, kSofa & 0xFF, kSofa >> 8, 4, 1, 0}));
  EXPECT_EQ(mall_.CartCount, 2);
  EXPECT_EQ(told_, (Shown{{"buys [Sofa] failed", 1'500}}));
}

// The body holds the new balance, the amount spent, the item and the count, with the two amounts
// as 32-bit numbers, low byte first: 0x10, 0x27 is 10'000. The chat line carries the player's own
// id as its sender.
TEST_F(CartTest, APurchaseConfirmationGoesToTheChatAndTheSecondBox) {
  Receive(B({75, 3, 0x10, 0x27, 0, 0, 50, 0, 0, 0, kPotion & 0xFF, kPotion >> 8, 3}));
  EXPECT_EQ(mall_.PointBalance, 10'000);
  const std::string text = "Buy Potion 3pcs success. Spent: 50";
  EXPECT_EQ(Chat(), (std::vector<std::string>{text, "Points:10000"}));
  EXPECT_EQ(chat_.ChatList->Store.front().SenderId, kMe);
  EXPECT_EQ(box2_.Texts, (Shown{{text, 3'000}}));
  EXPECT_EQ(sound_.Played(), 0);

  // Furniture: the sound and the house pickup line; no count, no "pcs".
  Receive(B({75, 3, 5, 0, 0, 0, 9, 0, 0, 0, kSofa & 0xFF, kSofa >> 8, 0}));
  EXPECT_EQ(sound_.Played(), 1);
  EXPECT_EQ(Chat().size(), 5u);
  EXPECT_EQ(Chat()[2], "Buy Sofa success. Spent: 9");
  EXPECT_EQ(Chat()[3], "Furniture is in House pickup");
  EXPECT_EQ(Chat()[4], "Points:5");

  // Nothing spent: only the balance.
  Receive(B({75, 3, 7, 0, 0, 0, 0, 0, 0, 0, kSofa & 0xFF, kSofa >> 8, 1}));
  EXPECT_EQ(mall_.PointBalance, 7);
  EXPECT_EQ(Chat().size(), 5u);
}

// The congratulation line sets the mark, and the next confirmation is swallowed whole: the balance
// stays 33 instead of 10'000. The single chat line left is the congratulation itself.
TEST_F(CartTest, AConfirmationAfterACongratulationOnlyClearsTheMark) {
  mall_.PointBalance = 33;
  chat_.AddMessage(0, "Congratulations to you", 0, 255, 0);
  ASSERT_TRUE(chat_.CongratulationSeen);
  Receive(B({75, 3, 0x10, 0x27, 0, 0, 50, 0, 0, 0, kPotion & 0xFF, kPotion >> 8, 3}));
  EXPECT_FALSE(chat_.CongratulationSeen);
  EXPECT_EQ(mall_.PointBalance, 33);
  EXPECT_EQ(Chat().size(), 1u);
  EXPECT_TRUE(box2_.Texts.empty());
}

// The second byte picks the notice. After 5 comes a reason code, of which 3 is unknown and changes
// nothing; after 8 and 9 comes a name led by its length, and 8 adds the item and the count.
TEST_F(CartTest, RefusalsAndGiftNoticesShowTheirTexts) {
  struct Case {
    std::string Body;
    const char* Told;  // nullptr: nothing
    bool ClearsPending;
  };
  const Case cases[] = {
      {B({75, 5, 1}), "Server is busy", true},
      {B({75, 5, 2}), "New Year only. Cant buy", true},
      {B({75, 5, 3}), nullptr, false},
      {B({75, 8, 3, 'A', 'n', 'n', kPotion & 0xFF, kPotion >> 8, 4}), "Gift for Ann: 4 pcs Potion",
       false},
      {B({75, 9, 3, 'B', 'o', 'b'}), "Bob has no space for gifts", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Body);
    told_.clear();
    // The mark is set for every row so that clearing it is visible: a refusal with a known code
    // ends the waiting payment, a gift notice must not.
    mall_.PointPurchasePending = 1;
    Receive(c.Body);
    const Shown expected = c.Told ? Shown{{c.Told, c.Body[1] == 5 ? 1'500 : 2'000}} : Shown{};
    EXPECT_EQ(told_, expected);
    EXPECT_EQ(mall_.PointPurchasePending, c.ClearsPending ? 0 : 1);
  }
  // A cut body ends the handler with the range error; nothing is shown.
  told_.clear();
  EXPECT_THROW(Receive(B({75, 5})), net::RangeError);
  EXPECT_THROW(Receive(B({75, 8, 9, 'A'})), net::RangeError);
  EXPECT_TRUE(told_.empty());
}

TEST_F(CartTest, ACatalogueUpdateKeepsTheLinesStillOfferedAtTheirPrice) {
  Catalogue({Offer(kPotion, 1, 10), Offer(kSofa, 4, 20)});
  TMallOffer stale = Offer(kSofa, 4, 25);  // price changed since
  Line(Offer(kPotion, 1, 10), 4);
  Line(stale, 1);
  Line(Offer(kPotion, 7, 10), 1);  // categories 6 to 9 always go
  // The stock changes after the cart line was made, so a 3 in the cart can only come from copying
  // the catalogue's entry over the old line.
  mall_.PointOffers.At(1, 1)->StockLeft = 3;
  mall_.RecheckCart();
  ASSERT_EQ(mall_.CartCount, 1);
  EXPECT_EQ(mall_.Cart[1].StockLeft, 3);  // the fresh copy
  EXPECT_EQ(mall_.CartQty[1], 4);
  EXPECT_EQ(mall_.CartChanged, 1);
  EXPECT_EQ(told_, (Shown{{"Cart has been updated", 1'500}}));
  told_.clear();
  // A second check finds the remaining line unchanged, so it must stay silent; the text appears
  // only when the cart was altered.
  mall_.RecheckCart();
  EXPECT_TRUE(told_.empty());
}

// The bytes 0x39, 0x30 are 0x3039, which is 12345. A body without the number is read as 0 and
// still shown, not refused.
TEST_F(CartTest, TheGamePointsReplyShowsTheBalance) {
  Receive(B({34, 1, 0x39, 0x30}));
  Receive(B({34, 1}));
  EXPECT_EQ(told_,
            (Shown{{"Your Game Points: 12345pts", 2'000}, {"Your Game Points: 0pts", 2'000}}));
}

}  // namespace
}  // namespace malltest
