// EXP potions, the spa speech, the EXP bonus items, the guild EXP bonus, the
// city attack notice and the castle countdown, through the dispatcher.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "data/item_table.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/timed_msg_box.h"
#include "player/timed_effects.h"
#include "tests/player/player_net.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using fixtures::BodyWriter;
using Lines = std::vector<std::string>;

// Feeds server messages of major 5 through the dispatcher and checks what they leave on the
// player, on the screen and in the requests sent back. The fixture loads a small item table,
// because notices, questions and percentages take their names and bonus values from it. Link
// lambdas and the recording box collect chat lines, icon hints, potion displays and timed notices
// in separate lists. The city attack and castle countdown tests call the player directly, the
// latter moving the session's clock by hand.
constexpr uint16_t kCard = 34334;   // first bonus value 150
constexpr uint16_t kCard2 = 34335;  // 150
constexpr uint16_t kGuildItem = 34352;

class TimedBonusEffects : public ::testing::Test {
 protected:
  TimedBonusEffects() {
    RegisterTimedEffectMessages(w_.Connect.Handlers);
    RegisterTimedEffectRequests(w_.Connect.Builders);
    namespace f = tables::item_field;
    // The table is written and then loaded by LoadItems, so the tests read names and bonus values
    // from a loaded TFItem. Only the items added here are known, which lets 999 stand for an
    // unknown item later.
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    AddItem(items, kCard, "Card").I32(f::BonusValue1, 150);
    AddItem(items, kCard2, "Card Two").I32(f::BonusValue1, 150);
    AddItem(items, kGuildItem, "Guild Scroll").I32(f::BonusValue1, 130);
    AddItem(items, 34108, "Potion 20");
    AddItem(items, 34109, "Potion 30");
    AddItem(items, 34111, "Potion 50");
    table_ = LoadItems(items, notices_);
    // The globals borrow objects this fixture owns. They have to be set before a message is
    // dispatched and cleared again before the members go away.
    ItemTable = table_.get();
    MsgBox = &question_;
    TimedMsgBox2 = &mid_;
    TTimedEffectLinks& h = TimedEffectLinks();
    h.AddSystemLine = [this](const std::string& text) { chat_.push_back(text); };
    h.ShowPotion = [this](uint8_t rate) { potions_.push_back(rate); };
    h.SetIconHint = [this](uint8_t kind, const std::string& hint) {
      hints_.push_back(std::to_string(kind) + ":" + hint);
    };
    // The fixed slot 7 is the last byte of both answers to the replace question, 23/170 and
    // 23/180.
    h.UseSlot = [] { return uint8_t(7); };
  }
  ~TimedBonusEffects() override {
    // The link lambdas capture this fixture, and one test adds a draw link over a local variable,
    // so both sets are emptied before the next test can call them.
    TimedEffectLinks() = {};
    PlayerDrawLinks() = {};
    TimedMsgBox2 = nullptr;
    MsgBox = nullptr;
    ItemTable = nullptr;
  }

  bool Send(BodyWriter body) { return w_.Connect.DispatchBody(body.take()); }
  TPlayer& P() { return w_.Player; }
  // Takes the recorded notices and leaves the list empty, so each call sees only what came since
  // the one before. An unexpected notice from an earlier message therefore fails the next
  // comparison.
  Lines Shown() {
    Lines out;
    out.swap(timed_);
    return out;
  }

  PlayerNet w_;
  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> table_;
  TFq_TalkMsgFormPlus question_;
  TGy_TalkMsgFormPlus_2 mid_;
  Lines chat_, timed_, hints_;
  std::vector<uint8_t> potions_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    timed_.push_back(text + "/" + std::to_string(ms));
  }};
};

// The pairs sit at the edges of the runs: 11 and 20 both lie 34096 below their item, 21 and 24
// both 34314 below. Rates 25 and 80 share one potion, and a rate without a potion, such as 10 or
// 26, gives 0.
TEST(PotionItemOfRateTest, RateCodesAndTheirPotions) {
  const std::pair<uint8_t, uint16_t> cases[] = {{11, 34107}, {20, 34116}, {21, 34335}, {24, 34338},
                                                {25, 34123}, {80, 34123}, {28, 34409}, {100, 34173},
                                                {10, 0},     {26, 0},     {255, 0}};
  for (const auto& [rate, item] : cases)
    EXPECT_EQ(PotionItemOfRate(rate), item) << int(rate);
}

TEST_F(TimedBonusEffects, ExpPotionStatesNoticesAndPause) {
  P().ExpItemUsed = 1;
  // Sub-code 3 carries the state, the minutes as 32 bits and the rate. 125 minutes read as 2hr
  // 5min, and rate 15 is shown as 50%.
  EXPECT_TRUE(Send(BodyWriter(5, 17).u8(3).u8(1).u32(125).u8(15)));
  EXPECT_EQ(P().ExpItemUsed, 0);  // the automatic use may go again
  EXPECT_EQ(P().ExpPotionState, 1);
  EXPECT_EQ(P().ExpPotionRate, 15);
  EXPECT_EQ(Shown(), Lines{"50% EXP Potion Time: 2hr 5min/1500"});
  EXPECT_EQ(potions_, std::vector<uint8_t>{15});

  EXPECT_TRUE(Send(BodyWriter(5, 17).u8(5).u8(1)));
  EXPECT_EQ(P().ExpPotionPaused, 1);
  // State 2 ends the potion and sets the rate back to 0, so the rate 12 seen below can only come
  // from the next message.
  EXPECT_TRUE(Send(BodyWriter(5, 17).u8(4).u8(2)));
  EXPECT_EQ(P().ExpPotionState, 2);
  EXPECT_EQ(P().ExpPotionRate, 0);
  EXPECT_TRUE(Send(BodyWriter(5, 17).u8(1).u8(1).u8(12)));
  EXPECT_EQ(P().ExpPotionRate, 12);

  // Covers the three messages since the last call: pausing and the sub-code 1 start show no
  // notice, only the expiry does.
  EXPECT_EQ(Shown(), Lines{"EXP Potion expired/1500"});
  const std::pair<uint8_t, std::string> refusals[] = {{1, "Can't use it repeatedly/1500"},
                                                      {2, "Can't use with currect EXP item/1500"}};
  for (const auto& [r, text] : refusals) {
    EXPECT_TRUE(Send(BodyWriter(5, 17).u8(2).u8(r)));
    EXPECT_EQ(Shown(), Lines{text});
  }
  // Refusal 3 with a single byte after it gives a plain notice. In the next test two bytes follow,
  // the rate and the form, and a question opens instead.
  EXPECT_TRUE(Send(BodyWriter(5, 17).u8(2).u8(3).u8(1)));
  EXPECT_EQ(Shown(), Lines{"Different EXP Potion, wait for current expire/1500"});
  // A short state message changes nothing.
  EXPECT_FALSE(Send(BodyWriter(5, 17).u8(3).u8(1).u16(5)));
  // Still the 12 from the sub-code 1 message: the cut message is refused before its state or rate
  // is stored.
  EXPECT_EQ(P().ExpPotionRate, 12);
}

TEST_F(TimedBonusEffects, ReplaceQuestionSendsTheUseOrTheThirdAnswer) {
  P().ExpPotionRate = 12;
  // Any form but 3: a yes/no question naming both potions.
  EXPECT_TRUE(Send(BodyWriter(5, 17).u8(2).u8(3).u8(13).u8(1)));
  EXPECT_EQ(P().PendingPotionRate, 13);
  EXPECT_NE(question_.Text.find("#RPotion 30/#R"), std::string::npos) << question_.Text;
  EXPECT_NE(question_.Text.find("#RPotion 20/#R"), std::string::npos);
  // OnClose stays unset for this form, since the third answer belongs to form 3 alone.
  EXPECT_TRUE(question_.OnOK && question_.OnCancel && !question_.OnClose);
  // Agreeing sends the use request for slot 7 and shows the pending rate 13 at once, without
  // waiting for a reply from the server.
  question_.OkClick();
  EXPECT_EQ(w_.Sent(), (std::vector<std::string>{nettest::B({23, 170, 7})}));
  EXPECT_EQ(potions_, std::vector<uint8_t>{13});
  // Without this the first answer would still be in the list when the 23/180 request is compared.
  w_.ClearSent();

  // Form 3: the protect rate, and a third answer that sends 23/180.
  EXPECT_TRUE(Send(BodyWriter(5, 17).u8(2).u8(3).u8(15).u8(3)));
  EXPECT_NE(question_.Text.find("#R50%EXP Protect /#R"), std::string::npos) << question_.Text;
  ASSERT_TRUE(question_.OnClose);
  question_.CloseClick();
  EXPECT_EQ(w_.Sent(), (std::vector<std::string>{nettest::B({23, 180, 7})}));
}

TEST_F(TimedBonusEffects, SpaSpeechTextsInTheMainBox) {
  // Codes 0 and 9 share one text, the fallback for codes without a line of their own.
  const std::pair<uint8_t, std::string> cases[] = {
      {2, "So relaxing!"}, {3, "Wow! So good!"}, {0, "Phew, better now"}, {9, "Phew, better now"}};
  for (const auto& [s, text] : cases) {
    EXPECT_TRUE(Send(BodyWriter(5, 22).u8(s)));
    EXPECT_EQ(question_.Text, text);
  }
}

TEST_F(TimedBonusEffects, BonusItemSlotsAndTheirHint) {
  // Sub-code 1 fills one slot: slot number, item, minutes. 90 minutes give hours and minutes,
  // while 59 leaves the hour part out.
  EXPECT_TRUE(Send(BodyWriter(5, 36).u8(1).u8(2).u16(kCard).u16(90)));
  EXPECT_TRUE(Send(BodyWriter(5, 36).u8(1).u8(3).u16(kCard2).u16(59)));
  EXPECT_EQ(P().ExpBonusItemState, 1);
  EXPECT_EQ(Shown(), (Lines{"Card time left:1hr 30min/1500", "Card Two time left:59min/1500"}));
  // (150 - 100 + 10) + (150 - 100 + 20): the formula, not the 120 once
  // quoted for this case.
  EXPECT_EQ(P().ExpBonusPercent(), 130);
  EXPECT_EQ(hints_.back(), "27:EXP Bonus 130%");

  // Sub-code 3 empties one slot. The state stays 1 while another slot holds an item and becomes 2
  // when the last one goes.
  EXPECT_TRUE(Send(BodyWriter(5, 36).u8(3).u8(2)));
  EXPECT_EQ(P().ExpBonusItems[2].Item, 0);
  EXPECT_EQ(P().ExpBonusItemState, 1);  // slot 3 still holds a card
  EXPECT_TRUE(Send(BodyWriter(5, 36).u8(3).u8(3)));
  EXPECT_EQ(P().ExpBonusItemState, 2);
  EXPECT_EQ(Shown(), (Lines{"Card expired/1500", "Card Two expired/1500"}));

  // The list: unknown items are left out; shown only with show = 1.
  EXPECT_TRUE(Send(BodyWriter(5, 36).u8(4).u8(2).u8(1).u16(kCard).u16(5).u16(999).u16(7)));
  // The list fills slots from 1 in message order, and a known item brings the state back from 2 to
  // 1.
  EXPECT_EQ(P().ExpBonusItems[1].Item, kCard);
  EXPECT_EQ(P().ExpBonusItems[2].Item, 0);
  EXPECT_EQ(P().ExpBonusItemState, 1);
  EXPECT_EQ(Shown(), Lines{"Card Time: 5min\r/1500"});
  EXPECT_TRUE(Send(BodyWriter(5, 36).u8(2)));
  EXPECT_EQ(Shown(), Lines{"Max number per map/1500"});
}

TEST_F(TimedBonusEffects, BadBonusSlotsEndTheReading) {
  // Slots run from 1 to 3, so 4, 0 and 9 are all refused and the state keeps its starting 0.
  EXPECT_FALSE(Send(BodyWriter(5, 36).u8(1).u8(4).u16(kCard).u16(5)));
  EXPECT_FALSE(Send(BodyWriter(5, 36).u8(1).u8(0).u16(kCard).u16(5)));
  EXPECT_FALSE(Send(BodyWriter(5, 36).u8(3).u8(9)));
  EXPECT_EQ(P().ExpBonusItemState, 0);
  // More than three entries: the first three stay, the fourth ends it.
  BodyWriter four(5, 36);
  // Sub-code 4, four entries, show 0. The minutes count up from 10, so slot 3 must end with 12,
  // and the 13 of the fourth entry is stored nowhere.
  four.u8(4).u8(4).u8(0);
  for (int i = 0; i < 4; ++i)
    four.u16(kCard).u16(uint16_t(10 + i));
  EXPECT_FALSE(Send(std::move(four)));
  EXPECT_EQ(P().ExpBonusItems[3].Minutes, 12);
  // The hint is brought up to date although the message is refused. Each card gives 150 - 100, and
  // slots 2 and 3 add 10 and 20: 50 + 60 + 70 = 180.
  EXPECT_EQ(hints_.back(), "27:EXP Bonus 180%");
  EXPECT_TRUE(Shown().empty());
}

TEST_F(TimedBonusEffects, GuildBonusStartsTheUsersLightAndTellsTheChat) {
  // The message names user 77 as well, so the light is expected on the local player.
  P().CharId = 77;
  EXPECT_TRUE(Send(BodyWriter(5, 37).u8(1).u16(61).u32(77).pstr("Ann")));
  EXPECT_EQ(P().GuildExpBonusState, 1);
  EXPECT_EQ(P().GuildExpBonusMinutes, 61);
  EXPECT_EQ(P().ExtraLightFlag, 3);
  EXPECT_EQ(chat_, Lines{"Player Ann uses Guild Scroll"});
  EXPECT_EQ(Shown(), Lines{"Guild Scroll time left:1hr 1min/1500"});
  // The guild item's bonus value is 130, and the hint shows the part above 100. The message itself
  // carries no item number.
  EXPECT_EQ(hints_, Lines{"28:Bonus EXP: 30%"});

  // Sub-code 4 with no minutes ends early: no hint.
  EXPECT_TRUE(Send(BodyWriter(5, 37).u8(4).u8(1).u16(0)));
  EXPECT_EQ(P().GuildExpBonusState, 2);
  EXPECT_EQ(hints_.size(), 1u);
  EXPECT_TRUE(Send(BodyWriter(5, 37).u8(4).u8(1).u16(5)));
  EXPECT_EQ(P().GuildExpBonusState, 1);
  // The only notice from the last two messages, so the one with no minutes ended the bonus
  // silently.
  EXPECT_EQ(Shown(), Lines{"Guild Scroll Time: 5min/1500"});
  EXPECT_TRUE(Send(BodyWriter(5, 37).u8(5).u8(1)));
  EXPECT_EQ(P().GuildExpBonusPaused, 1);
  EXPECT_TRUE(Send(BodyWriter(5, 37).u8(3)));
  EXPECT_EQ(P().GuildExpBonusState, 2);
  EXPECT_EQ(P().GuildExpBonusMinutes, 0);
  EXPECT_EQ(Shown(), Lines{"Guild Scroll expired/1500"});
  // Another user out of view: nothing lights, the rest goes on.
  EXPECT_TRUE(Send(BodyWriter(5, 37).u8(1).u16(1).u32(5).pstr("Bo")));
  EXPECT_EQ(chat_.back(), "Player Bo uses Guild Scroll");
}

TEST_F(TimedBonusEffects, CityAttackAndItsEnd) {
  // The body starts at the minor, as the handler is called without the dispatcher. A second byte
  // of 3 starts the attack and 0 ends it.
  P().RevCityAttack(nettest::B({1, 3, 0}));
  EXPECT_EQ(P().CityAttacked, 1);
  P().RevCityAttack(nettest::B({1, 0, 0}));
  EXPECT_EQ(P().CityAttacked, 0);
  EXPECT_EQ(chat_, (Lines{"City attacked", "Attack is over"}));
  // The newest entry sits at index QueueCount itself, so the queue is counted from 1.
  EXPECT_EQ(mid_.Queue[mid_.QueueCount].Text, "Attack is over");
}

TEST_F(TimedBonusEffects, CastleCountdownPausesInBattleOnlyInCastleScenes) {
  bool castle = true;
  PlayerDrawLinks().IsCastleScene = [&castle] { return castle; };
  P().CastleCountdown = 10;
  // The stamp is set to the present, so the first tick finds no time passed and only marks the
  // countdown as running.
  P().CastleCountdownStamp = Now();
  P().CastleCountdownTick();
  EXPECT_EQ(P().CastleCountdownRunning, 1);
  w_.Clock.Advance(1000);
  P().CastleCountdownTick();
  EXPECT_EQ(P().CastleCountdown, 9);

  P().BattleState = 1;  // a battle stops it
  w_.Clock.Advance(5000);
  P().CastleCountdownTick();
  EXPECT_EQ(P().CastleCountdown, 9);
  EXPECT_EQ(P().CastleCountdownRunning, 0);
  P().BattleState = 4;
  // Five seconds went by during the battle, yet this tick takes off just one: the paused time is
  // not caught up.
  P().CastleCountdownTick();  // resumes and counts the second that passed
  EXPECT_EQ(P().CastleCountdown, 8);

  // Outside castle scenes it keeps running, battle or not, below 0 too.
  castle = false;
  P().BattleState = 1;
  // Ten ticks a second apart take 8 down to -2, with no stop at zero.
  for (int i = 0; i < 10; ++i) {
    w_.Clock.Advance(1000);
    P().CastleCountdownTick();
  }
  EXPECT_EQ(P().CastleCountdown, -2);
}

}  // namespace
