// The point-paid EXP bonus: its price table, the bonus NPC's relabelled
// choices, the offer with its warnings, question and answers (20/9 through
// the event talk's builder), and the use counts of 108/1.
#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "data/attribute_codes.h"
#include "data/robot_talk_layouts.h"
#include "data/talk_table.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "features/events/event_messages.h"
#include "features/mall/cost_money_manager.h"
#include "fixtures/table_writers.h"
#include "fixtures/ticker_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace exp_bonus_test {
namespace {

using nettest::B;
using Strings = std::vector<std::string>;
using M = TCostMoneyDoFuncManager;

// The index in MapNpcs where the fixture puts the bonus NPC. TargetNpc holds the same number, and
// that is how a choice is traced back to its NPC.
constexpr uint16_t kNpcSlot = 5;
constexpr uint16_t kGreeting = 901;
constexpr uint16_t kForMe = 902;
constexpr uint16_t kForPet = 903;
constexpr uint16_t kLeave = 904;

// A count of 0 or a level of 0 costs nothing. The price rises faster than the count: at level 50
// one use costs 20 and two cost 46. Results beyond int32_t are expected to stop at its limits, not
// wrap around.
TEST(ExpBonusPrice, TheWorkedValuesAndLevelsBeyondAnyPrice) {
  const struct {
    uint8_t Count;
    int32_t Level;
    int32_t Price;
  } cases[] = {
      {0, 1, 0},
      {0, 250, 0},
      {1, 1, 1},
      {1, 3, 2},
      {1, 50, 20},
      {1, 99, 40},
      {2, 50, 46},
      {3, 100, 150},
      {5, 80, 221},
      {10, 120, 761},
      {1, 0, 0},
      {255, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
      {255, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
  };
  // The count is a uint8_t, which a stream would print as a character, so it is cast to int for
  // the failure text.
  for (const auto& c : cases)
    EXPECT_EQ(M::ExpBonusCost(c.Count, c.Level), c.Price) << int(c.Count) << "," << c.Level;
}

// The question box: its text; the answers are pressed through OnOK and
// OnCancel.
struct TQuestionBox : TFq_TalkMsgFormPlus {
  // Records the question and shows nothing. OnOK and OnCancel stay as the offer set them, so a
  // test can press either one later.
  void ShowMessage(const std::string& text, int32_t, bool modal, bool) override {
    Asked.push_back(text);
    Modal = modal;
  }
  Strings Asked;
  // Starts true, so a check for false can only pass once ShowMessage has been called with a
  // non-modal question.
  bool Modal = true;
};

// Points the program's globals at its own members, so each test starts from a level 50 player in
// the bonus scene with a four-entry menu open in front of the bonus NPC.
class ExpBonus : public ::testing::Test {
 protected:
  ExpBonus() {
    namespace f = tables::talk_field;
    // The talk records are written as a table file in memory and read back by the real loader, so
    // the texts pass through the same field capacity as in the program.
    fixtures::TableFileWriter w(tables::kTalkLayout);
    const std::pair<uint16_t, const char*> texts[] = {{kGreeting, "Want some EXP?"},
                                                      {kForMe, "For me"},
                                                      {kForPet, "For my pet"},
                                                      {kLeave, "Leave"},
                                                      {M::kSelfPaidTalk, "For me (points)"},
                                                      {M::kPetPaidTalk, "For my pet (points)"}};
    for (const auto& [id, text] : texts)
      w.Add().U16(f::Id, id).Str(f::Text, f::TextCapacity, text);
    tables::ListNoticeSink notices;
    talk_.LoadFromBytes(w.Write(), {}, notices);
    TalkTable = &talk_;

    player_.SceneNumber = M::kBonusScene;
    player_.StoreAttribute(attr::kLevel, 50);
    LocalPlayer = &player_;
    MapNpcs[kNpcSlot] = std::make_unique<TMapNpc>(1500 + kNpcSlot);
    MapNpcs[kNpcSlot]->Id = M::kBonusNpc;
    events_.TargetNpc = kNpcSlot;
    // Menu 1 is the one used, so two slots are needed; slot 0 stays empty.
    events_.Tables.Menus.resize(2);
    TSurface& menu = events_.Tables.Menus[1];
    // The first number is the entry kind: 1 is the greeting and 3 a choice. Choices count from 0
    // without the greeting, so choice 0 is kForMe and choice 2 is kLeave.
    const std::tuple<uint8_t, uint16_t> entries[] = {
        {1, kGreeting}, {3, kForMe}, {3, kForPet}, {3, kLeave}};
    for (size_t i = 0; i < std::size(entries); ++i) {
      // Entries are filled from index 1, so the last one sits at index 4, equal to EntryCount.
      menu.Entries[i + 1].EntryKind = std::get<0>(entries[i]);
      menu.Entries[i + 1].ContentKind = 1;
      menu.Entries[i + 1].Value = int16_t(std::get<1>(entries[i]));
    }
    menu.EntryCount = 4;
    events_.CurrentMenu = 1;
    events_.Dialog = 1;  // the choice box is open
    EventManage = &events_;
    MsgBox = &box_;
    CostMoneyDoFuncManager = &manager_;
    // The program's wiring of the talk's paid choices.
    EventLinks().CostMoneyTakesChoice = [](int32_t n) {
      return CostMoneyDoFuncManager->OfferExpBonus(n);
    };
  }
  // The globals point into this object, so they are cleared before its members go; otherwise the
  // next test would find dangling pointers. The NPC is owned by the global array and has to be
  // released by hand.
  ~ExpBonus() override {
    EventLinks() = {};
    CostMoneyDoFuncManager = nullptr;
    MsgBox = nullptr;
    EventManage = nullptr;
    MapNpcs[kNpcSlot].reset();
    LocalPlayer = nullptr;
    TalkTable = nullptr;
  }

  // Sets the counts through the dispatcher, as a server reply would. A failed ASSERT here leaves
  // only this helper, not the calling test.
  void Counts(uint8_t cap, uint8_t self, uint8_t pet) {
    ASSERT_TRUE(net_.Connect.DispatchBody(fixtures::ExpBonusCountsBody(cap, self, pet)));
  }
  // Makes slot 2 the active pet. Its level is what the price for a pet is worked out from.
  void GivePet(int32_t level) {
    player_.Pets[2] = std::make_unique<TFollowNpc>(-1, 0);
    player_.Pets[2]->StoreAttribute(attr::kLevel, level);
    player_.CurrentPetSlot = 2;
    player_.CurrentPetId = 88;
  }

  nettest::NetSession net_{{RegisterEventMessages, RegisterCostMoneyMessages}};
  TFTalk talk_;
  TPlayer player_;
  TEventManage events_;
  TQuestionBox box_;
  M manager_;
  // Declared before timed_, whose callback writes into it, so it is also destroyed after it.
  Strings told_;
  // Text and display time are joined, so "/4000" at the end of an expected string means 4000
  // milliseconds.
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(ExpBonus, TheReplyStoresTheThreeBytesAndAShortOneNone) {
  Counts(60, 2, 7);
  EXPECT_EQ(
      std::tuple(player_.ExpBonusLevelCap, player_.ExpBonusCountSelf, player_.ExpBonusCountPet),
      std::tuple(60, 2, 7));
  // The short bodies carry 9s, so a handler that stored bytes before finding the end missing would
  // leave a 9 in the values compared below.
  for (size_t cut = 1; cut <= 3; ++cut)
    EXPECT_FALSE(net_.Connect.DispatchBody(fixtures::ExpBonusCountsBody(9, 9, 9, cut))) << cut;
  EXPECT_TRUE(net_.Connect.DispatchBody(B({108, 2, 9, 9, 9})));  // other minors: nothing
  EXPECT_EQ(
      std::tuple(player_.ExpBonusLevelCap, player_.ExpBonusCountSelf, player_.ExpBonusCountPet),
      std::tuple(60, 2, 7));
}

// Each of the first two lines changes on its own count: above 0 it takes the paid text, at 0 it
// keeps the menu's text. With another scene or NPC the given string must come back untouched.
TEST_F(ExpBonus, TheBonusNpcsChoicesAreRebuiltFromItsTalkRecord) {
  const std::string given = "anything\r";
  const struct {
    const char* Name;
    uint16_t Scene;
    uint32_t Npc;
    uint8_t Self, Pet;
    std::string Shown;
  } cases[] = {
      {"no counts yet", M::kBonusScene, M::kBonusNpc, 0, 0, "For me\rFor my pet\rLeave\r"},
      {"the player pays", M::kBonusScene, M::kBonusNpc, 1, 0,
       "For me (points)\rFor my pet\rLeave\r"},
      {"both pay", M::kBonusScene, M::kBonusNpc, 4, 1,
       "For me (points)\rFor my pet (points)\rLeave\r"},
      {"another scene", 10139, M::kBonusNpc, 4, 1, given},
      {"another NPC", M::kBonusScene, 13061, 4, 1, given},
  };
  for (const auto& c : cases) {
    // The NPC is passed as an argument, but the scene and the counts are read from the player, so
    // they are set there.
    player_.SceneNumber = c.Scene;
    player_.ExpBonusCountSelf = c.Self;
    player_.ExpBonusCountPet = c.Pet;
    EXPECT_EQ(manager_.RelabelChoices(c.Npc, given), c.Shown) << c.Name;
  }
}

// One offer from the choice box to the answer sent.
struct OfferCase {
  const char* Name;
  int32_t Choice;  // from 0, as the box gives it
  uint8_t Cap, Self, Pet;
  int32_t PetLevel;  // 0: no active pet
  int32_t Points;
  char Press;  // 'o' OK, 'c' Cancel, '-' nothing asked
  Strings Told;
  std::string Asked;
  // An accepted choice is sent as 30 plus its index, so 30 for the player and 31 for the pet.
  // Declining sends 33, whoever would have paid.
  int Answer;  // the 20/9 byte, -1 none
};

// Two uses at level 50 cost 46, three for a level 100 pet cost 150. Points are compared only on
// OK: the declined pet case has 0 points and no warning, while 45 points against 46 warn and still
// send 30. A level equal to the cap already warns, yet the question is asked all the same.
TEST_F(ExpBonus, OffersWarnAskAndAlwaysAnswerTheServer) {
  const std::string cap50 = "Only for unRB below 50. Wait/4000";
  const OfferCase cases[] = {
      {"a free use goes out at once", 0, 60, 0, 0, 0, 0, '-', {}, "", 30},
      {"before any counts the cap message shows too",
       0,
       0,
       0,
       0,
       0,
       0,
       '-',
       {"Only for unRB below 0. Wait/4000"},
       "",
       30},
      {"no active pet", 1, 60, 0, 5, 0, 0, '-', {"Set active pet/4000"}, "", 31},
      {"no active pet and no cap",
       1,
       0,
       0,
       5,
       0,
       0,
       '-',
       {"Set active pet/4000", "Only for unRB below 0. Wait/4000"},
       "",
       31},
      {"the player pays", 0, 60, 2, 0, 0, 100, 'o', {}, "Want to spend 46pts to get 20% EXP?", 30},
      {"too few points still send",
       0,
       60,
       2,
       0,
       0,
       45,
       'o',
       {"Insufficient points!/4000"},
       "Want to spend 46pts to get 20% EXP?",
       30},
      {"the level equals the cap",
       0,
       50,
       1,
       0,
       0,
       100,
       'o',
       {cap50},
       "Want to spend 20pts to get 20% EXP?",
       30},
      {"the pet pays", 1, 200, 0, 3, 100, 500, 'o', {}, "Want to spend 150pts to get 20% EXP?", 31},
      {"declined", 0, 60, 2, 0, 0, 100, 'c', {}, "Want to spend 46pts to get 20% EXP?", 33},
      {"declined by the pet",
       1,
       200,
       0,
       3,
       100,
       0,
       'c',
       {},
       "Want to spend 150pts to get 20% EXP?",
       33},
  };
  for (const OfferCase& c : cases) {
    Counts(c.Cap, c.Self, c.Pet);
    player_.Pets[2].reset();
    player_.CurrentPetSlot = 0;
    if (c.PetLevel > 0) GivePet(c.PetLevel);
    player_.MallPoints = c.Points;
    told_.clear();
    box_.Asked.clear();
    // Cleared so that the check for both callbacks proves this case set them, not an earlier one.
    box_.OnOK = box_.OnCancel = nullptr;
    net_.ClearSent();
    // The previous case ended with the talk closed, so it is opened again.
    events_.Dialog = 1;

    events_.AnswerChoice(c.Choice);
    if (c.Press != '-') {
      // The question waits: nothing is sent and the talk stays open.
      EXPECT_TRUE(net_.Sent().empty()) << c.Name;
      EXPECT_EQ(events_.Dialog, 1) << c.Name;
      ASSERT_TRUE(box_.OnOK && box_.OnCancel) << c.Name;
      EXPECT_FALSE(box_.Modal) << c.Name;
      (c.Press == 'o' ? box_.OnOK : box_.OnCancel)();
    }
    // Compared after the press, so warnings given before the question and on OK are both included.
    EXPECT_EQ(told_, c.Told) << c.Name;
    EXPECT_EQ(box_.Asked, c.Asked.empty() ? Strings{} : Strings{c.Asked}) << c.Name;
    // Comparing the whole list also proves that the answer went out exactly once.
    EXPECT_EQ(net_.Sent(), Strings{B({20, 9, c.Answer})}) << c.Name;
    EXPECT_EQ(events_.Dialog, 0) << c.Name;
  }
}

// The menu answered in MsgBox's own list: the box resets itself after the
// answer, so the price is asked in MsgBox4, whose OK still answers.
TEST_F(ExpBonus, ThePriceAnsweredFromMsgBoxsOwnListIsAskedInAnotherBox) {
  TQuestionBox other;
  MsgBox4 = &other;
  Counts(60, 2, 0);
  player_.MallPoints = 100;
  box_.SetChoiceMode(true);  // the menu's list is the one answered
  events_.AnswerChoice(0);
  // Had the question been put in box_, this reset would have hit its buttons before the player
  // could answer.
  box_.ResetButtons();  // as the list's click does after its callback
  // Cleared before the first ASSERT in this test's own body, which could return early and leave
  // the global pointing at a dead local. The stored OnOK must then work without MsgBox4.
  MsgBox4 = nullptr;
  EXPECT_TRUE(box_.Asked.empty());
  EXPECT_EQ(other.Asked, Strings{"Want to spend 46pts to get 20% EXP?"});
  ASSERT_TRUE(other.OnOK);
  EXPECT_TRUE(net_.Sent().empty());
  other.OnOK();
  EXPECT_EQ(net_.Sent(), Strings{B({20, 9, 30})});
}

TEST_F(ExpBonus, OtherChoicesAndTheSameNpcElsewhereAreTheTalksOwn) {
  // Both counts are above 0, so either bonus choice would ask for points here; an answer sent
  // without a question shows that the offer did not take the choice.
  Counts(60, 2, 2);
  events_.AnswerChoice(2);  // the third line: not the bonus
  EXPECT_EQ(net_.Sent(), Strings{B({20, 9, 32})});
  net_.ClearSent();
  player_.SceneNumber = 10139;
  events_.AnswerChoice(0);
  EXPECT_EQ(net_.Sent(), Strings{B({20, 9, 30})});
  EXPECT_TRUE(box_.Asked.empty());
  // No NPC behind the event manager's index: the talk answers.
  player_.SceneNumber = M::kBonusScene;
  events_.TargetNpc = 100;
  net_.ClearSent();
  events_.AnswerChoice(1);
  EXPECT_EQ(net_.Sent(), Strings{B({20, 9, 31})});
  EXPECT_TRUE(box_.Asked.empty());
}

}  // namespace
}  // namespace exp_bonus_test
