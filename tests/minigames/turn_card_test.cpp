// The turn-card game: opening behind the rules page, the deal with its
// prize rows and frames, payment and its requests, the lamp's steps to the
// server's card, the announcement, the big prize's lights, the running
// frame light, and bad deals and cards.
#include <memory>
#include <string>
#include <vector>

#include <cmath>
#include "data/item_table.h"
#include "features/mall/obt_item_form.h"
#include "fixtures/sample_turn_card.h"
#include "gui/boxes/timed_msg_box.h"
#include "items/item_icon.h"
#include "minigames/turn_card/frame_effect.h"
#include "minigames/turn_card/turn_game_form.h"
#include "minigames/turn_card/turn_prizes.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/player_items.h"
#include "tests/minigames/minigame_fixture.h"
#include "tests/support/item_fixture.h"
#include "text/codepage.h"
#include "text/offer_flags.h"

namespace minitest {
namespace {

// Plays the card window from the server's bytes to the notices the player sees, on a clock the
// test moves by hand. Notices from both message boxes land in the one list told_, where the prefix
// "2:" marks those of the second box, so their order can be checked too. Dealt starts the game,
// presses Start on the rules page and deals twenty cards; a 71/30/3 message then names the winning
// card and sets the lamp going, and Frame or Spin draws until it stops. A test that calls Dealt
// repeatedly ends the game with 57/2 in between.
class RecordingBox2 : public TGy_TalkMsgFormPlus_2 {
 public:
  explicit RecordingBox2(Shown& Told) : told_(Told) {}
  void ShowMessage(const std::string& Text, int32_t Ms, bool, bool) override {
    told_.emplace_back("2:" + Text, Ms);
  }

 private:
  // Refers to the list in the fixture's base class, which is built before the box and destroyed
  // after it.
  Shown& told_;
};

// A deal body: the codes of cards 1..20.
std::string Deal(std::vector<uint8_t> Codes) {
  // Codes passes by value because it is resized: a short list is filled up with code 136 and a
  // longer one cut, so the body is 3 + 20 = 23 bytes.
  std::string body = B({57, 14, 1});
  Codes.resize(20, 136);
  for (uint8_t c : Codes)
    body.push_back(char(c));
  return body;
}

class TurnCardTest : public MiniGameTest {
 protected:
  // The item table is loaded from the sample prizes first, since card names and notices are
  // checked against it. The form is created once the windows and the table it may reach are in
  // place.
  TurnCardTest() {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    for (const fixtures::TurnCardPrize& p : fixtures::SampleTurnCardPrizes())
      AddItem(w, p.Id, p.Name);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    ObtItemForm = &obt_;
    TimedMsgBox2 = &box2_;
    form_ = std::make_unique<TTurnGameForm>();
    TurnGameForm = form_.get();
    me_.MallPoints = 100;
    // The frame's clocks start from this test's clock, not another's.
    FrameNow = Now();
    FrameTime = GetTickCount();
  }
  // The game ends while the form still exists, and the global pointer is cleared before the form
  // is destroyed.
  ~TurnCardTest() override {
    frame_.EndGame();
    TurnGameForm = nullptr;
    form_.reset();
    TimedMsgBox2 = nullptr;
    ObtItemForm = nullptr;
    ItemTable = nullptr;
  }

  // 57/1 type 30, the rules page's Start and the deal of the given codes.
  TTurnGameForm& Dealt(std::vector<uint8_t> Codes = {1, 46, 47, 91, 92, 93}) {
    EXPECT_TRUE(Receive(B({57, 1, 30, 0, 0, 0})));
    start_.StartClick(1);
    EXPECT_TRUE(Receive(Deal(std::move(Codes))));
    // Clears the traffic and notices of the opening, so a test sees only what follows the deal.
    net_.ClearSent();
    told_.clear();
    return *form_;
  }
  // One frame after Ms milliseconds.
  void Frame(uint32_t Ms) {
    // The new time is copied into both frame clocks before drawing, so the form sees one
    // consistent moment in each frame.
    Step(Ms);
    FrameNow = Now();
    FrameTime = GetTickCount();
    form_->Draw();
  }
  // Frames of 30 ms until the spin is over (at most 600).
  int32_t Spin() {
    // Counts the frames drawn. 0 means no spin was running and 600 that it did not end within 18
    // seconds, which is why callers expect less than 600.
    int32_t n = 0;
    for (; n < 600 && form_->State == TTurnGameForm::kSpinning; ++n)
      Frame(30);
    return n;
  }

  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TTurnGameForm> form_;
  TObtItemForm obt_;
  RecordingBox2 box2_{told_};
};

TEST_F(TurnCardTest, TheStartShowsCardBacksAndTheRulesPagesStartOpensPlay) {
  ASSERT_TRUE(Receive(B({57, 1, 30, 0, 0, 0})));
  EXPECT_EQ(frame_.GameType, 30);
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->State, TTurnGameForm::kOpened);
  EXPECT_FALSE(form_->StartButton->Visible);
  EXPECT_FALSE(form_->ExitButton->Visible);
  EXPECT_EQ(start_.PageType, 30);
  net_.ClearSent();
  start_.StartClick(1);
  // The balance is asked first and play is opened second; the order is part of the check.
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({34, 1, 0}), B({57, 14, 3})}));
  EXPECT_TRUE(form_->StartButton->Visible && form_->ExitButton->Visible);
  EXPECT_EQ(form_->PayMode, 1);
  EXPECT_EQ(form_->PlayOpen, 1);
  // No hover before the first deal: card 1 has no name.
  form_->TrackMouse(form_->Cards[1].X + 5, form_->Cards[1].Y + 5);
  EXPECT_EQ(form_->HoverCard, 0);
  // The end hides the window; it lives on for the next start.
  ASSERT_TRUE(Receive(B({57, 2})));
  // The fixture owns the form, so its fields can still be read after the game has ended.
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(frame_.Instance(30), nullptr) << "type 30 routes to nothing once it has ended";
}

TEST_F(TurnCardTest, ADealFillsThePrizeRowsInCardOrderAndStartsTheirFrames) {
  TTurnGameForm& f = Dealt({1, 46, 47, 91, 92, 93});
  EXPECT_EQ(f.State, TTurnGameForm::kDealt);
  // Entry 0 is a filler that lets the index equal the row number. The codes give one first prize,
  // two second and three third.
  const int32_t items[7] = {0, 25180, 25059, 25060, 34241, 34332, 34353};
  for (int32_t r = 1; r <= 6; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(f.PrizeCards[size_t(r)].CardNo, r);
    EXPECT_EQ(f.PrizeCards[size_t(r)].ItemId, items[r]);
    EXPECT_EQ(f.FrameEffects[size_t(r)].Running, 1);
    EXPECT_EQ(f.FrameEffects[size_t(r)].From.X, f.Cards[size_t(r)].X - 4);
    EXPECT_EQ(f.Prizes[size_t(r)].Icon->ItemId, items[r]);
    EXPECT_EQ(f.Prizes[size_t(r)].Icon->SourceKind, 36);
  }
  EXPECT_EQ(f.Prizes[1].Label, std::string("\xA4\x40\xBC\xFA:") + "Dragon Cape");
  // Only six codes were given, so card 7 holds the filler code 136.
  EXPECT_EQ(f.Cards[7].ItemId, 34354);
  EXPECT_EQ(f.Cards[7].Name, "Grape Candy");
  // The hover finds the card under the mouse now.
  f.TrackMouse(f.Cards[7].X + 39, f.Cards[7].Y);
  EXPECT_EQ(f.HoverCard, 7);
}

TEST_F(TurnCardTest, CodesBeyondTheRowsOrTheCatalogueMakePlainOrEmptyCards) {
  // Two first prizes, three second prizes, four third prizes; 0 and 12 have
  // no entry.
  TTurnGameForm& f = Dealt({1, 2, 46, 47, 48, 91, 92, 93, 94, 0, 12});
  // Rows are filled in card order and by grade: one first, two second, three third. Cards 2, 5 and
  // 9 are one too many for their grades, so row 2 goes to card 3 and row 4 to card 6.
  EXPECT_EQ(f.PrizeCards[1].CardNo, 1);
  EXPECT_EQ(f.PrizeCards[2].CardNo, 3);
  EXPECT_EQ(f.PrizeCards[3].CardNo, 4);
  EXPECT_EQ(f.PrizeCards[4].CardNo, 6);
  EXPECT_EQ(f.PrizeCards[6].CardNo, 8);
  EXPECT_EQ(f.Cards[2].ItemId, 25130) << "the extra first prize is a plain card";
  for (int32_t n : {10, 11}) {
    EXPECT_EQ(f.Cards[size_t(n)].ItemId, 0);
    EXPECT_EQ(f.Cards[size_t(n)].Count, 0);
    EXPECT_EQ(f.Cards[size_t(n)].Picture, -1);
  }
  // A short deal leaves the cards as they are.
  std::string shortDeal = Deal({});
  // Leaves 19 codes. The message still counts as handled, but nothing of it is applied.
  shortDeal.pop_back();
  ASSERT_TRUE(Receive(shortDeal));
  EXPECT_EQ(f.Cards[1].ItemId, 25180);
}

TEST_F(TurnCardTest, TheLampMakesFiftyToSeventyStepsAndStopsOnTheCard) {
  struct Case {
    int32_t Lamp, Card, Steps;
  };
  for (const Case& c :
       {Case{20, 1, 61}, Case{1, 20, 59}, Case{7, 7, 60}, Case{5, 9, 64}, Case{1, 11, 70}}) {
    SCOPED_TRACE(std::to_string(c.Lamp) + " to " + std::to_string(c.Card));
    // The lamp makes whole rounds of 20 plus the way to the card. From 20 to 1 the way is 1,
    // giving 60 + 1 = 61; from 1 to 20 it is 19, and one round fewer gives 40 + 19 = 59. A way of
    // 10 still gets the three rounds, hence 70.
    EXPECT_EQ(TTurnGameForm::StepsTo(c.Lamp, c.Card), c.Steps);
    TTurnGameForm& f = Dealt();
    // Set after the deal and before the winning card, since the step count is worked out from the
    // lamp's place when the message arrives.
    f.Lamp = c.Lamp;
    ASSERT_TRUE(Receive(B({71, 30, 3, uint8_t(c.Card), 1})));
    EXPECT_EQ(f.StepsLeft, c.Steps);
    EXPECT_LT(Spin(), 600);
    EXPECT_EQ(f.Lamp, c.Card);
    EXPECT_EQ(f.State, TTurnGameForm::kDealt);
    // Ends the game so that the next case can open it anew.
    ASSERT_TRUE(Receive(B({57, 2})));
  }
}

TEST_F(TurnCardTest, TheSpinSpeedsUpAndSlowsDownAndTellsThePrizeOnce) {
  TTurnGameForm& f = Dealt();
  f.Lamp = 10;
  // The lamp already stands on card 10, so it makes exactly three rounds, 60 steps. The last byte
  // is the number of pieces.
  ASSERT_TRUE(Receive(B({71, 30, 3, 10, 2})));
  std::vector<int32_t> waits;
  double last = Now();
  int32_t lamp = f.Lamp;
  for (int i = 0; i < 2000 && f.State == TTurnGameForm::kSpinning; ++i) {
    Frame(10);
    if (f.Lamp != lamp) {
      // Now() counts in days, and a day has 86,400,000 ms. Rounding removes the small error of the
      // floating-point difference.
      waits.push_back(int32_t(std::lround((Now() - last) * 86'400'000.0)));
      last = Now();
      lamp = f.Lamp;
    }
  }
  ASSERT_EQ(waits.size(), 60u);
  // The comparison starts at the second wait, leaving out the one before the lamp first moved.
  EXPECT_EQ(std::vector<int32_t>(waits.begin() + 1, waits.begin() + 5),
            (std::vector<int32_t>{400, 300, 200, 100}));
  // Frames here are 10 ms long, so no measured wait can be shorter.
  EXPECT_EQ(waits[30], 10) << "one step a frame at full speed";
  EXPECT_EQ(std::vector<int32_t>(waits.end() - 4, waits.end()),
            (std::vector<int32_t>{100, 200, 300, 400}));
  EXPECT_EQ(told_, (Shown{{"You won 2 pcs [Grape Candy]", 1300}}));
  EXPECT_EQ(f.WinSound, "sound\\wav0152.wav");
  EXPECT_EQ(f.LightsOn, 0) << "a plain card lights nothing";
  EXPECT_TRUE(f.StartButton->Visible);
  // Three more seconds of frames, to show that the finished turn does not repeat its notice.
  for (int i = 0; i < 100; ++i) {
    Frame(30);
  }
  EXPECT_EQ(told_.size(), 1u);
}

TEST_F(TurnCardTest, ABigPrizeIsFoundByItemAndLightsAndBlinksItsRow) {
  // Card 7 holds the second prize's item without being its card.
  TTurnGameForm& f = Dealt({1, 46, 47, 91, 92, 93, 46});
  obt_.FromPrizeGame = true;
  f.Lamp = 7;
  ASSERT_TRUE(Receive(B({71, 30, 3, 7, 1})));
  EXPECT_EQ(f.WinSound, "sound\\wav0150.wav");
  // Card 7 has the same code as card 2, so the match by item leads to row 2, whose card is number
  // 2. Sound and row are already known before the lamp moves.
  EXPECT_EQ(f.WonPrizeSlot, 2);
  EXPECT_LT(Spin(), 600);
  EXPECT_EQ(told_, (Shown{{"Added to Extra 1 pcs [Silk Scarf]", 1300}}));
  EXPECT_EQ(f.LightsOn, 1);
  EXPECT_EQ(f.PrizeCursor, 2);
  // The lights start 0, 200 and 600 ms after the spin and go out when all
  // three have played.
  std::vector<uint8_t> stages;
  for (int i = 0; i < 200 && f.LightsOn; ++i) {
    Frame(50);
    // Notes a stage only when it changes. Each light adds its own bit: 1, then 1 + 2 = 3, then 3 +
    // 4 = 7. Frames of 50 ms are short enough to catch every stage, as the closest two lie 200 ms
    // apart.
    if (stages.empty() || stages.back() != f.LightStage) stages.push_back(f.LightStage);
  }
  EXPECT_EQ(f.LightsOn, 0);
  EXPECT_EQ(stages, (std::vector<uint8_t>{1, 3, 7, 0}));
}

TEST_F(TurnCardTest, PaymentChecksAndRequests) {
  // The cases sit on both sides of the price. A turn costs 10, or 5 at half price, and the double
  // option doubles that: 9 points are refused at 2 * 5, while 20 just cover 2 * 10.
  struct Case {
    bool Half;
    int32_t Points;
    bool Double, Coin;
    std::vector<std::string> Sent;
    Shown Told;
  };
  const std::string low = "Insufficient points!";
  const Case cases[] = {
      {false, 10, false, false, {B({71, 30, 1})}, {}},
      {false, 9, false, false, {}, {{low, 1300}}},
      {true, 5, false, false, {B({71, 30, 1})}, {}},
      {true, 9, true, false, {}, {{low, 1300}}},
      {false, 20, true, false, {B({71, 30, 1})}, {}},
      // Tokens are not counted here: the server refuses a turn it cannot take.
      {false, 0, false, true, {B({71, 30, 2})}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Points) + (c.Double ? " double" : "") + (c.Coin ? " coin" : ""));
    TTurnGameForm& f = Dealt();
    me_.MallPoints = c.Points;
    f.Double = c.Double;
    f.CoinMode = c.Coin;
    if (c.Half) {
      // Half price by the special-action flag 12.
      CreateSpecActionSet();
      *SpecActionSet->FlagAtByte(12) = 1;
    }
    // TurnCost leaves the double option out, so the half-price double case still gives 5.
    EXPECT_EQ(f.TurnCost(), c.Half ? 5 : 10);
    f.StartButtonClick();
    EXPECT_EQ(Sent(), c.Sent);
    EXPECT_EQ(told_, c.Told);
    // The flag set is global; left in place, it would halve the price in the cases after this one.
    if (c.Half) FreeSpecActionSet();
    ASSERT_TRUE(Receive(B({57, 2})));
  }
}

TEST_F(TurnCardTest, DoubleAsksTwiceTheCostAndInCoinModeKeepsThePointsMode) {
  TTurnGameForm& f = Dealt();
  // One point short of 2 * 10, so the click is answered locally and nothing is sent.
  me_.MallPoints = 19;
  f.DoubleButtonClick();
  EXPECT_EQ(told_, (Shown{{"Insufficient points!", 1300}}));
  EXPECT_TRUE(Sent().empty());
  told_.clear();
  me_.MallPoints = 20;
  f.DoubleButtonClick();
  // The last byte is the pay mode, 1 for points. The button disappears with the request and comes
  // back only when the server refuses.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 14, 2, 1})});
  EXPECT_FALSE(f.DoubleButton->Visible);
  ASSERT_TRUE(Receive(B({57, 14, 2, 0})));
  EXPECT_TRUE(f.DoubleButton->Visible);
  EXPECT_EQ(told_, (Shown{{"No space for 2x reward", 1300}}));
  EXPECT_EQ(f.Double, 0);
  // Coin mode with 20 usable tokens: the request carries the points mode
  // that opening play set, as the game always sent it.
  net_.ClearSent();
  told_.clear();
  me_.Inventory[1] = TThing{};
  me_.Inventory[1].ItemId = TTurnGameForm::kToken1;
  me_.Inventory[1].Count = 20;
  f.CoinButtonClick();
  ASSERT_EQ(f.CoinMode, 1);
  // With no points left, the tokens alone have to carry the request.
  me_.MallPoints = 0;
  f.DoubleButtonClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 14, 2, 1})});
  // Too few tokens for the double option.
  net_.ClearSent();
  // Sending the request hid the button, so it is shown again by hand before the next click.
  f.DoubleButton->Visible = true;
  me_.Inventory[1].Count = 19;
  f.DoubleButtonClick();
  EXPECT_TRUE(Sent().empty());
  // The list was last cleared before coin mode began, so this also shows that entering it and
  // sending the request told nothing.
  EXPECT_EQ(told_, (Shown{{"2:Not enough token", 1300}}));
}

TEST_F(TurnCardTest, RepliesSwitchTheButtons) {
  TTurnGameForm& f = Dealt();
  ASSERT_TRUE(Receive(B({57, 14, 4, 1})));
  EXPECT_FALSE(f.StartButton->Visible || f.FreshButton->Visible || f.DoubleButton->Visible);
  ASSERT_TRUE(Receive(B({57, 14, 4, 0})));
  EXPECT_TRUE(f.StartButton->Visible && f.FreshButton->Visible && f.DoubleButton->Visible);
  ASSERT_TRUE(Receive(B({57, 14, 3, 1})));
  ASSERT_TRUE(Receive(B({57, 14, 3, 0})));
  ASSERT_TRUE(Receive(B({57, 14, 5, 1})));
  // Pay mode and button are put into the state of a running token turn, so that the refusal below
  // has something to undo.
  f.PayMode = 2;
  f.StartButton->Visible = false;
  ASSERT_TRUE(Receive(B({71, 30, 2})));
  EXPECT_TRUE(f.StartButton->Visible);
  EXPECT_EQ(f.PayMode, 0);
  EXPECT_EQ(f.PlayOpen, 0);
  // The list is not cleared between the replies, so it holds the notices of the whole test in the
  // order they came.
  EXPECT_EQ(
      told_,
      (Shown{{"Not enough space", 1300}, {"Server is busy", 1500}, {"2:Not enough token", 1300}}));
  // The next button opens play again.
  net_.ClearSent();
  // Play has to be opened before a new deal is asked for; 57/14/1 is also how the deal itself
  // comes back.
  f.FreshButtonClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({57, 14, 3}), B({57, 14, 1})}));
}

TEST_F(TurnCardTest, AWinningCardOutsideTheRingEndsTheTurnAtOnce) {
  // The ring runs from 1 to 20, so these are the values just outside it and the largest byte.
  for (uint8_t card : {uint8_t(0), uint8_t(21), uint8_t(255)}) {
    SCOPED_TRACE(int(card));
    TTurnGameForm& f = Dealt();
    // Hides the buttons first, so that finding them visible below proves the bad card brought them
    // back.
    ASSERT_TRUE(Receive(B({57, 14, 4, 1})));
    ASSERT_TRUE(Receive(B({71, 30, 3, card, 1})));
    EXPECT_EQ(f.State, TTurnGameForm::kDealt);
    EXPECT_TRUE(f.StartButton->Visible && f.FreshButton->Visible && f.DoubleButton->Visible);
    EXPECT_EQ(f.PlayOpen, 0);
    // Returns at once, as no spin is running; had one started, its notice would show up in told_.
    Spin();
    EXPECT_TRUE(told_.empty());
    ASSERT_TRUE(Receive(B({57, 2})));
  }
}

TEST_F(TurnCardTest, LeavingDuringTheSpinTellsThePrizeAtOnce) {
  TTurnGameForm& f = Dealt();
  obt_.FromPrizeGame = true;
  // Card 5 holds code 92. The prize is known from this message on, which is why leaving can name
  // it before the lamp arrives.
  ASSERT_TRUE(Receive(B({71, 30, 3, 5, 1})));
  net_.ClearSent();
  f.Quit();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 1, 0})});
  EXPECT_EQ(told_, (Shown{{"You won 1 pcs [Speed Scroll]", 1300}}));
  EXPECT_EQ(f.State, TTurnGameForm::kDealt);
  EXPECT_TRUE(f.Visible) << "the server's end hides the window";
  // Six seconds of frames, in which a lamp still running would have had time to step on.
  for (int i = 0; i < 200; ++i) {
    Frame(30);
  }
  EXPECT_EQ(told_.size(), 1u) << "the stopped lamp tells nothing more";
}

TEST_F(TurnCardTest, TheFrameLightRunsOnePixelAFrameAndStartsAgain) {
  TFrameEffect e;
  EXPECT_TRUE(e.Step().empty()) << "a new effect draws nothing";
  e.Start(0, {100, 200}, {148, 248}, 0, 0, 30, 4, 1);
  EXPECT_EQ(e.Width, 48);
  std::vector<TFrameEffect::TPiece> first = e.Step();
  ASSERT_EQ(first.size(), 2u) << "only the horizontal pieces at first";
  // The light starts one pixel wide and four high. The second piece starts at the opposite corner:
  // 148 - 1 = 147 and 248 - 4 = 244.
  EXPECT_EQ(first[0].Src, (TRect{3, 0, 4, 4}));
  EXPECT_EQ(first[0].At, (TPoint{100, 200}));
  EXPECT_EQ(first[1].At, (TPoint{147, 244}));
  for (int i = 1; i < 40; ++i)
    e.Step();
  // Past the run length the top piece moves along the edge.
  const std::vector<TFrameEffect::TPiece> later = e.Step();
  ASSERT_GE(later.size(), 2u);
  // The piece has reached its full 30 pixels, from 3 to 33 in the picture, and its tail is now 10
  // pixels from the corner.
  EXPECT_EQ(later[0].Src, (TRect{3, 0, 33, 4}));
  EXPECT_EQ(later[0].At, (TPoint{110, 200}));
  int32_t restarts = 0;
  int32_t last = e.HPos;
  for (int i = 0; i < 400; ++i) {
    e.Step();
    // The position grows until the run is over, so a drop means the light has begun again.
    if (e.HPos < last) ++restarts;
    last = e.HPos;
  }
  EXPECT_GE(restarts, 2);
}

TEST_F(TurnCardTest, TheGradeTextsAreBig5AndTheLabelIsCutToNineteenBytes) {
  using turn_card::TGrade;
  // 一獎:, 二獎:, 三獎: in Big5; each survives the trip through the
  // simplified code page and back.
  const std::string big5[3] = {"\xA4\x40\xBC\xFA:", "\xA4\x47\xBC\xFA:", "\xA4\x54\xBC\xFA:"};
  const TGrade grades[3] = {TGrade::First, TGrade::Second, TGrade::Third};
  for (int i = 0; i < 3; ++i) {
    const std::string t = turn_card::GradeText(grades[i]);
    EXPECT_EQ(t, big5[i]);
    // The text is two characters of two bytes each and a colon, so substr(2) begins at the second
    // character.
    EXPECT_TRUE(IsBig5Char(t) && IsBig5Char(t.substr(2)));
    EXPECT_EQ(GBToBig5(Big5ToGB(t)), t);
  }
  // The grade takes 5 bytes and the name 18, together 23. The cut removes the last 4 bytes of the
  // name and splits no two-byte character.
  EXPECT_EQ(turn_card::PrizeLabel(TGrade::Third, "Copper Ticket Book").size(), 19u);
  EXPECT_EQ(turn_card::GradeText(TGrade::Plain), "");
  // Code 155 still has an item while 156 has no entry and gets the grade None, so a lookup past
  // the entries is answered too.
  EXPECT_EQ(turn_card::CatalogueEntry(155).ItemId, 34270);
  EXPECT_EQ(turn_card::CatalogueEntry(156).Grade, TGrade::None);
  EXPECT_EQ(turn_card::CatalogueEntry(94).Count, 3);
}

}  // namespace
}  // namespace minitest
