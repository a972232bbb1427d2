// The partner EXP cards: the refusal ladder of one card and of a whole
// stack (the player's level, the EXP of level 195, the player shown, a
// partner fighting), the bag marks, the request bodies, the server's result
// texts, and the stack pop-up's opening and closing on a press.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "data/calculator.h"
#include "data/formula_table.h"
#include "features/mall/exp_card_form.h"
#include "fixtures/expcard_writers.h"
#include "fixtures/npc_skill_writers.h"
#include "gui/widgets/fixed_button.h"
#include "items/slot_state.h"
#include "items/thing_manage.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/status_messages.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace exp_card_test {
namespace {

using Texts = std::vector<std::string>;

constexpr uint8_t kCardSlot = 5;
constexpr uint8_t kPartnerSlot = 2;  // the first partner of the list
constexpr uint16_t kPartnerNpc = 12001;

// The EXP at which level n ends, by the calculator's own 32-bit sums.
int64_t Total(uint8_t level) {
  // The sum is widened to 64 bits, so a case can subtract an offset or step past the last level,
  // as Total(195) + 1 does, without wrapping at 32 bits.
  return TCalculator().TotalExp(level, 0);
}

// Points the global tables and forms at its own members, so a test sets up the player, the partner
// and a bag slot, drives card_ or stack_, and then reads the outcome from told_, net_ and icons_.
class ExpCardTest : public ::testing::Test {
 protected:
  ExpCardTest() {
    fixtures::FormulaFileWriter w;
    w.Double(TFormula::ExpExponent, 3.0).I32(TFormula::ExpAddend, 20);
    tables::ListNoticeSink notices;
    formula_.LoadFromBytes(w.Write(), notices);
    FormulaTable = &formula_;
    LocalPlayer = &player_;
    things_.IconState = [this](uint8_t slot) { return &icons_[slot]; };
    things_.ShownMember = [this] { return member_; };
    ThingManage = &things_;
    auto pet = std::make_unique<TFollowNpc>(-1, 0);
    pet->LookReady = 1;
    // List place and pet slot differ: member 1 of the list is this partner, who sits in Pets[2],
    // and 2 is the number the requests are expected to carry.
    pet->ListOrder = 1;
    pet->CharId = kPartnerNpc;
    pet->Name = "Mira";
    player_.Pets[kPartnerSlot] = std::move(pet);
    StatusLinks() = {};
    NpcExpCardForm = &card_;
    ShareCardBtnForm = &stack_;
  }
  // Members are destroyed after this body runs, so the globals are cleared here first; otherwise
  // they would point at dead objects once the fixture is gone.
  ~ExpCardTest() override {
    ShareCardBtnForm = nullptr;
    NpcExpCardForm = nullptr;
    StatusLinks() = {};
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    FormulaTable = nullptr;
  }

  TFollowNpc& Partner() { return *player_.Pets[kPartnerSlot]; }
  // The player's effective level is the level plus 120 for jobs 7..10.
  void Player(int32_t level, int32_t job) {
    player_.SetAttribute(31, job);
    player_.SetAttribute(35, level);
  }
  void PartnerAt(int32_t level, int64_t exp) {
    Partner().SetAttribute(35, level);
    Partner().SetAttribute(36, int32_t(exp));
  }
  void Cards(uint8_t slot, uint16_t item, uint8_t count) {
    player_.Inventory[slot].ItemId = item;
    player_.Inventory[slot].Count = count;
  }

  TFormula formula_;
  TPlayer player_;
  TThingManage things_;
  std::array<TSlotState, 256> icons_{};
  uint8_t member_ = 1;
  TNpcExpCardForm card_;
  TShareCard_BtnForm stack_;
  nettest::NetSession net_{RegisterExpCardMessages};
  Texts told_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

// The partner's EXP as an offset from the end of a level.
struct Exp {
  // {51, -10'001} stands for Total(51) - 10,001: a card worth 10,000 brings it to Total(51) - 1,
  // one short of the refusal, while -10'000 lands on Total(51) and is refused for a level 50
  // player.
  uint8_t Level;
  int64_t Offset;
};

struct LadderCase {
  const char* Name;
  uint8_t Member;  // 0 the player
  int32_t PlayerLevel, PlayerJob;
  int32_t PartnerLevel;
  Exp PartnerExp;
  // On a single card 34395 adds 10,000 EXP and other ids 500,000. The limit at level 195 is
  // inclusive: Total(195) - 10,000 plus one small card equals Total(195) and passes, and one EXP
  // more is refused.
  uint16_t Item;
  std::string Told;  // empty: the card goes out
};

// Player level 50 (effective 50 for job 1, 170 for job 7).
const LadderCase kLadder[] = {
    {"the player shown", 0, 50, 1, 40, {40, 0}, 34395, "Can't use this pet/2000"},
    {"a partner above the player", 1, 50, 1, 51, {51, 0}, 34395, "Can't exceed your LV/2000"},
    {"at the player's level, one EXP short", 1, 50, 1, 50, {51, -10'001}, 34395, ""},
    {"at the player's level, next level reached",
     1,
     50,
     1,
     50,
     {51, -10'000},
     34395,
     "Can't exceed your LV/2000"},
    {"a level below, two levels passed",
     1,
     50,
     1,
     49,
     {51, -5'000},
     34395,
     "Can't exceed your LV/2000"},
    {"a large card counts 500,000", 1, 50, 1, 45, {51, -500'001}, 34555, ""},
    {"a large card reaching the level past the player's",
     1,
     50,
     1,
     45,
     {51, -500'000},
     34555,
     "Can't exceed your LV/2000"},
    {"any other item counts as the large card",
     1,
     50,
     1,
     45,
     {51, -500'000},
     1001,
     "Can't exceed your LV/2000"},
    {"the EXP of level 195 passed",
     1,
     80,
     7,
     194,
     {195, -9'999},
     34395,
     "Reached upper limit/2000"},
    {"the EXP of level 195 reached", 1, 80, 7, 194, {195, -10'000}, 34395, ""},
};

TEST_F(ExpCardTest, OneCardFollowsTheRefusalLadder) {
  for (const LadderCase& c : kLadder) {
    SCOPED_TRACE(c.Name);
    told_.clear();
    net_.ClearSent();
    member_ = c.Member;
    Player(c.PlayerLevel, c.PlayerJob);
    PartnerAt(c.PartnerLevel, Total(c.PartnerExp.Level) + c.PartnerExp.Offset);
    Cards(kCardSlot, c.Item, 1);
    card_.UseCard(kCardSlot);
    EXPECT_EQ(told_, c.Told.empty() ? Texts{} : Texts{c.Told});
    EXPECT_EQ(net_.Sent(),
              c.Told.empty() ? Texts{fixtures::ExpCardUseRequest(kCardSlot, 2)} : Texts{});
    EXPECT_EQ(icons_[kCardSlot].BusyKind, 0) << "every end but the battle frees the card";
    if (c.Told.empty()) {
      EXPECT_EQ(card_.CardSlot, 0);
    }
  }
}

// A partner fighting in the player's battle takes no card, silently; the mark
// stays until the next card, which moves it.
TEST_F(ExpCardTest, AFightingPartnerKeepsTheCardMarked) {
  Player(50, 1);
  PartnerAt(40, Total(40));
  Cards(kCardSlot, 34395, 1);
  Cards(7, 34395, 1);
  player_.BattleState = 1;
  int32_t fighting = 3;
  // Captures fighting by reference, so changing the local later changes the answer. It answers
  // nonzero for this partner under this player's id alone, which pins both arguments the form has
  // to pass.
  StatusLinks().PetIndexByOwner = [&](const THuman& pet, uint32_t owner) {
    return &pet == &Partner() && owner == player_.Id ? fighting : 0;
  };
  card_.UseCard(kCardSlot);
  EXPECT_TRUE(told_.empty());
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(icons_[kCardSlot].BusyKind, 23);

  fighting = 0;  // out of the fight: the next card goes out
  // BattleState is still 1, so the partner's index of 0 alone lets this card through. Slot 5 loses
  // its mark although its card was not sent.
  card_.UseCard(7);
  EXPECT_EQ(icons_[kCardSlot].BusyKind, 0);
  EXPECT_EQ(icons_[7].BusyKind, 0);
  EXPECT_EQ(net_.Sent(), Texts{fixtures::ExpCardUseRequest(7, 2)});
}

// Hiding frees only the cards' marks.
TEST_F(ExpCardTest, HidingFreesOnlyTheCardMarks) {
  // 23 is the kind a card leaves on its slot; 12 is a different kind. Slots 3 and 50 are marked
  // directly, so hiding has to search the bag rather than free one remembered slot.
  icons_[3].BusyKind = 23;
  icons_[4].BusyKind = 12;
  icons_[50].BusyKind = 23;
  card_.Hide();
  EXPECT_EQ(icons_[3].BusyKind, 0);
  EXPECT_EQ(icons_[4].BusyKind, 12);
  EXPECT_EQ(icons_[50].BusyKind, 0);
}

struct StackCase {
  const char* Name;
  uint8_t Member;
  int32_t PartnerLevel;
  Exp PartnerExp;
  uint16_t Item;
  // The count multiplies the gain: three small cards take Total(195) - 10,000 to Total(195) +
  // 20,000 and are refused, one stops at Total(195) and goes out. Unlike the single card, item
  // 1001 counts as nothing here, so nine of them still pass at the limit.
  uint8_t Count;
  std::string Told;
  // Of the refusals, the player shown leaves the pop-up open; the level and limit refusals close
  // it, as a send does.
  bool StaysOpen;
};

// Player level 80, job 7: effective level 200.
const StackCase kStacks[] = {
    {"three small cards near the limit",
     1,
     194,
     {195, -10'000},
     34395,
     3,
     "Reached upper limit/2000",
     false},
    {"one small card up to the limit", 1, 194, {195, -10'000}, 34395, 1, "", false},
    {"the player shown", 0, 194, {195, -10'000}, 34395, 1, "Can't use this pet/2000", true},
    {"a partner above the player", 1, 201, {195, 0}, 34395, 1, "Can't exceed your LV/2000", false},
    {"a stack of large cards", 1, 150, {151, -1'000'001}, 34555, 2, "", false},
    {"another item gives nothing", 1, 194, {195, 0}, 1001, 9, "", false},
};

TEST_F(ExpCardTest, AStackFollowsTheRefusalLadder) {
  // Effective level 200 lies above the last EXP level, so the limit of 195 is met before the
  // player's level. The partner at 201 already holds Total(195), yet gets the level text: that
  // check comes first.
  Player(80, 7);
  for (const StackCase& c : kStacks) {
    SCOPED_TRACE(c.Name);
    told_.clear();
    net_.ClearSent();
    member_ = c.Member;
    PartnerAt(c.PartnerLevel, Total(c.PartnerExp.Level) + c.PartnerExp.Offset);
    Cards(9, c.Item, c.Count);
    stack_.OpenAt(9, 300, 200);
    stack_.UseAllButton->Press();
    EXPECT_EQ(told_, c.Told.empty() ? Texts{} : Texts{c.Told});
    EXPECT_EQ(net_.Sent(), c.Told.empty() ? Texts{fixtures::ShareCardUseRequest(9, 2)} : Texts{});
    EXPECT_EQ(stack_.Visible, c.StaysOpen);
  }
}

// The pop-up stands beside the mouse; a press closes it unless the press
// lies on its use button, and Cancel closes it.
TEST_F(ExpCardTest, ThePopUpOpensAtTheMouseAndClosesOnAPress) {
  stack_.OpenAt(12, 400, 300);
  EXPECT_TRUE(stack_.Visible);
  EXPECT_EQ(stack_.StackSlot, 12);
  EXPECT_EQ(stack_.Mode, 1);
  EXPECT_EQ(stack_.UseAllButton->PictureName, "Btn_AllShareCard");
  // From the mouse at (400, 300): the use button stands 10 right and 20 up, at (410, 280), and
  // Cancel 25 below it, at (410, 305).
  EXPECT_EQ((std::vector<int32_t>{stack_.UseAllButton->Left, stack_.UseAllButton->Top,
                                  stack_.CancelButton->Left, stack_.CancelButton->Top}),
            (std::vector<int32_t>{410, 280, 410, 305}));

  // The argument tells whether a control took the press, and Look 2 on the use button tells which
  // one. Both are needed to stay open: the second call passes false with Look still 2 and closes.
  stack_.UseAllButton->Look = 2;
  stack_.HideOnPress(true);
  EXPECT_TRUE(stack_.Visible) << "the press on the use button";
  stack_.HideOnPress(false);
  EXPECT_FALSE(stack_.Visible) << "no control took the press";

  stack_.OpenAt(12, 400, 300);
  stack_.UseAllButton->Look = 0;
  stack_.CancelButton->Look = 2;
  stack_.HideOnPress(true);
  EXPECT_FALSE(stack_.Visible) << "the cancel button is not the use button";

  stack_.OpenAt(12, 400, 300);
  stack_.CancelButton->Press();
  EXPECT_FALSE(stack_.Visible);
  EXPECT_TRUE(net_.Sent().empty());
}

struct ResultCase {
  const char* Name;
  std::string Body;
  Texts Told;
  bool Fails;
};

TEST_F(ExpCardTest, TheResultNamesThePartnerAndTheEXP) {
  using fixtures::ExpCardResultBody;
  // Eight bytes end before the EXP amount that kind 2 carries is complete, so the body must fail
  // without a text.
  const std::string shortKind2 = ExpCardResultBody(2, kPartnerNpc, 0, 7).substr(0, 8);
  // Kinds 1 and 3 name fixed amounts, 10,000 and 500,000; kind 2 brings its own, and 4,000,000,000
  // shows that it is printed unsigned. An unknown kind is accepted and says nothing, while a cut
  // body makes the dispatch return false.
  const ResultCase cases[] = {
      {"kind 1", ExpCardResultBody(1, kPartnerNpc, 0), {"Mira obtains 10000 EXP/2000"}, false},
      {"kind 2 without levels",
       ExpCardResultBody(2, kPartnerNpc, 0, 123'456),
       {"Mira obtains 123456 EXP/2000"},
       false},
      {"kind 2 with levels",
       ExpCardResultBody(2, kPartnerNpc, 1, 4'000'000'000u),
       {"Mira obtains 4000000000 EXP, upgrades 1 LV/2000"},
       false},
      {"kind 3 with levels",
       ExpCardResultBody(3, kPartnerNpc, 2),
       {"Mira obtains 500000 EXP, upgrades 2 LV/2000"},
       false},
      {"a partner the player lacks",
       ExpCardResultBody(1, 999, 0),
       {"Obtain 10000 EXP/2000"},
       false},
      {"another kind", ExpCardResultBody(4, kPartnerNpc, 0), {}, false},
      {"kind 2 cut short", shortKind2, {}, true},
      {"no kind", ExpCardResultBody(1, kPartnerNpc, 0).substr(0, 3), {}, true},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.Name);
    told_.clear();
    EXPECT_EQ(net_.Connect.DispatchBody(c.Body), !c.Fails);
    EXPECT_EQ(told_, c.Told);
  }
}

// The 64-bit curve agrees with the calculator's, and its levels end at 195.
TEST_F(ExpCardTest, TheCurveMatchesTheCalculator) {
  const TCalculator calc;
  for (const uint8_t level : {1, 50, 99, 100, 195})
    EXPECT_EQ(exp_card::TotalExp(level), uint64_t(calc.TotalExp(level, 0))) << int(level);
  for (const int64_t exp : {int64_t(0), Total(60) - 1, Total(60), Total(195) + 1})
    EXPECT_EQ(exp_card::LevelOfExp(uint64_t(exp)), calc.LevelOfExp(uint32_t(exp), 0, 1)) << exp;
  // 2^40 does not fit the calculator's uint32_t argument, so it is checked against the cap of 195
  // directly.
  EXPECT_EQ(exp_card::LevelOfExp(uint64_t(1) << 40), 195);
}

}  // namespace
}  // namespace exp_card_test
