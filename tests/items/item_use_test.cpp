// Using an item through its ordered rules, the questions' answers, and the
// item-use replies, with every request read as bytes leaving the real
// composer and every reply sent through the real dispatcher.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "gui/manager/window_facade.h"
#include "items/item_use.h"
#include "items/item_window_links.h"
#include "player/item_use_request.h"
#include "player/timed_effects.h"
#include "tests/items/inventory_messages_fixture.h"

namespace itemtest {
namespace {

using nettest::B;
using Strings = std::vector<std::string>;
namespace f = tables::item_field;

// Items of the rules (the fixed ids are the rules' own).
constexpr uint16_t kPotion = 30'201;     // kind 23, HP bonus
constexpr uint16_t kLifeCharm = 30'202;  // lives bonus (65)
constexpr uint16_t kTrust = 30'203;      // trust bonus (72)
constexpr uint16_t kTonic = 30'204;      // sub-kind 25, HP bonus
constexpr uint16_t kHourglass = 30'205;  // sub-kind 165, 10 hours
constexpr uint16_t kBeastFood = 30'206;  // class byte 8
constexpr uint16_t kScroll = 30'207;     // class byte 3
constexpr uint16_t kRuby = 30'208;       // a socket stone (kind 52)
constexpr uint16_t kOpal = 30'209;       // a socket stone (kind 54)
constexpr uint16_t kHate = 34'354, kPartnerPick = 34'551, kAtkPill = 34'435;
constexpr uint16_t kBattleItem = 34'166, kGuard = 34'210, kGold100 = 30'276;
constexpr uint16_t kVoucher = 34'334, kDesign = 34'884, kForgetCard = 34'414;
constexpr uint16_t kGpsPlus = 34'195, kGpsKit = 34'300, kDogbone = 34'017;
// The two ids bound a run of six pills. The first five appear to map to counters 1 to 5, while the
// sixth is refused only when all five stand at 20.
constexpr uint16_t kPill1 = 36'100, kPill6 = 36'105;  // companion 12002's
constexpr uint32_t kCompanion = 12'002;               // companion index 1
// The partner stands at list place 1 but lives in pet slot 2. The numbers differ on purpose of the
// checks: a request that carried the list place instead of the pet slot would show 1 where 2 is
// expected.
constexpr uint8_t kSlot = 7, kPetSlot = 2;

// The question box: the text asked, with its answers kept.
struct TQuestionBox : TFq_TalkMsgFormPlus {
  // Only the text is kept; duration and flags are dropped. Nothing is answered here, so a test
  // plays the user by calling OnOK or OnCancel on the box itself.
  void ShowMessage(const std::string& text, int32_t, bool, bool) override { Asked.push_back(text); }
  Strings Asked;
};

// Sets up one player with one partner, a table holding the items the rules tell apart, and a
// session that keeps the bytes sent. Tests call manage_.UseItem and then look in three places:
// net_ for requests, shown_ for notices, question_ for questions. The globals point at members of
// this object, so SetUp and TearDown must run as a pair.
class ItemUseTest : public ItemsTest {
 protected:
  // Must give a clean start even on an object already used, because the case table below calls
  // TearDown and SetUp again inside a single test. Members such as net_, question_ and manage_
  // live on through that, which is why their leftovers are cleared by hand.
  void SetUp() override {
    ItemsTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kHerb, "Herb");
    AddItem(w, kPotion, "Potion").U8(f::Kind, 23).U16(f::BonusAttr1, 25);
    AddItem(w, kLifeCharm, "Charm").U16(f::BonusAttr1, 65);
    AddItem(w, kTrust, "Treat").U16(f::BonusAttr2, 72);
    AddItem(w, kTonic, "Tonic").U8(f::SubKind, 25).U16(f::BonusAttr1, 25);
    AddItem(w, kHourglass, "Glass").U8(f::SubKind, 165).U16(f::TimeLimit, 10);
    AddItem(w, kBeastFood, "Feed").U8(f::EquipRestriction, 8);
    AddItem(w, kScroll, "Scroll").U8(f::EquipRestriction, 3);
    AddItem(w, kRuby, "Ruby").U8(f::Kind, 52);
    AddItem(w, kOpal, "Opal").U8(f::Kind, 54);
    AddItem(w, kExpBook, "Tome").U8(f::SubKind, 113);
    AddItem(w, kAtkPill, "Pill").U8(f::SubKind, 175);
    // These rows carry a name and nothing else, so whatever sets such an item apart in the tests
    // comes from its id. The shared name also ends up in the expected texts, as in the voucher
    // question that closes with "Thing?".
    for (const uint16_t id : {kHate, kPartnerPick, kBattleItem, kGuard, kGold100, kVoucher, kDesign,
                              kPill1, kPill6, kForgetCard, kGpsPlus, kGpsKit, kDogbone})
      AddItem(w, id, "Thing");
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    // ItemTable is a plain pointer to what items_ holds. It has to be set again whenever items_ is
    // replaced, or it would still point at the previous table.
    ItemTable = items_.get();

    TFConnect::SetComposer(nullptr);
    FConnect = &net_.Connect;
    SocketOpenedFlag = 1;
    net_.ClearSent();
    shown_.clear();
    question_.Asked.clear();
    // A UseSent left over from an earlier confirmed use would let the voucher pass without its
    // question.
    manage_.UseSent = false;
    manage_.PendingUse = {};
    manage_.AwaitingSlot = 0;
    MsgBox = &question_;
    ItemUseRequest = {};
    gui::ResetWindowFacades();
    // Attributes 25 and 205 are equal, which the tonic rule reads as full HP. The "hurt" case
    // lowers only 25, to 40, and then the tonic is sent.
    player_->StoreAttribute(205, 100);
    player_->StoreAttribute(25, 100);
    // The partner shown first in the list sits in pet slot 2.
    TFollowNpc& pet = MakePet(*player_, kPetSlot, kCompanion);
    // UseItem takes a list place, and this entry is what links place 1 to pet slot 2.
    pet.ListOrder = 1;
    // With 0 here the partner counts as a quest partner and is refused every plain item tried on
    // it, as the "quest partner" case shows with the herb.
    pet.PartnerState = 1;
    pet.Name = "Rex";
    // Three lives lie between the two limits the cases try: at 0 the HP item of kind 23 is dropped
    // silently, at 5 the lives item is refused.
    pet.StoreAttribute(65, 3);
  }
  // Tests put lambdas into ItemUseLinks that hold references to their own locals, and MsgBox
  // points at a member. Both are released here before the base class takes down the rest, so no
  // later use can reach a dead object.
  void TearDown() override {
    MsgBox = nullptr;
    ItemUseLinks() = {};
    gui::ResetWindowFacades();
    ItemUseRequest = {};
    ItemsTest::TearDown();
  }

  // Valid only while pet slot 2 is filled, which SetUp sees to; the pointer is not checked.
  TFollowNpc& Pet() { return *player_->Pets[kPetSlot]; }
  // Drops the display times, so the case table compares texts alone. Tests that care about the
  // time read shown_ directly.
  Strings Shown() const {
    Strings texts;
    for (const auto& [text, ms] : shown_)
      texts.push_back(text);
    return texts;
  }
  // The first byte picks the message group and the remainder, starting with the minor number, is
  // handed on. The body must not be empty. The cast keeps a byte above 127 from turning negative
  // where char is signed.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }

  nettest::NetSession net_{{[](net::Dispatcher& h, net::Composer& b) {
    RegisterItemUseRequest(b);
    RegisterItemUseMessages(h, b);
    RegisterTimedEffectRequests(b);
  }}};
  TQuestionBox question_;
};

// One row of the rule table. Count, Position, Extra and Alternate go to UseItem in that order. The
// three expected lists default to empty and are compared all the same, so a row that leaves them
// out asserts that nothing was sent, shown or asked.
struct TUseCase {
  const char* Name;
  uint16_t Item;
  uint8_t Count, Position, Extra, Alternate;
  std::function<void(TPlayer&, TFollowNpc&)> Setup;  // the player, the partner
  Strings Sent{};
  Strings Shown{};
  Strings Asked{};
};

// A plain use goes out as 23, 15 with slot, count, pet slot (0 for the player) and a last byte.
// With Alternate set it becomes 23, 82, which also carries Extra and the item id, low byte first:
// potion 30201 is sent as 249, 117.
TEST_F(ItemUseTest, TheRulesRefuseAskOrSendTheUse) {
  const auto none = [](TPlayer&, TFollowNpc&) {};
  const auto battle = [](TPlayer& p, TFollowNpc&) { p.BattleState = 1; };
  // Puts 10 into column 5 of each listed companion's row. With no such entry the item is refused
  // with a notice.
  const auto hateOf = [](std::vector<size_t> entries) {
    return [entries](TPlayer& p, TFollowNpc&) {
      for (const size_t c : entries)
        p.PartnerTable[c][5] = 10;
    };
  };
  // The two gold cases sit on either side of the cap. A gain of 100 takes 9'999'899 to exactly
  // 9'999'999, which is sent, while 9'999'950 would become 10'000'050 and is refused.
  const auto gold = [](int32_t money) {
    return [money](TPlayer& p, TFollowNpc&) { p.Gold = money; };
  };
  // The hourglass adds 10 hours, or 600 minutes, and a day has 1440. From 800 the sum is 1400 and
  // the use is sent at once; from 900 it is 1500 and the player is asked first.
  const auto bonusMinutes = [](uint16_t m) {
    return [m](TPlayer& p, TFollowNpc&) { p.TimeBonusMinutes = m; };
  };
  // Counter 19 still has room for one step and leads to a question; 20 is the limit and brings a
  // refusal.
  const auto atkCounter = [](uint8_t n) {
    return [n](TPlayer& p, TFollowNpc&) { p.StatBonusLevels[0] = n; };
  };
  const auto lives = [](int32_t n) {
    return [n](TPlayer&, TFollowNpc& pet) { pet.StoreAttribute(65, n); };
  };
  // The first value lands in AbilityPills[1], so entry 0 is left alone. The list 20, 20, 19, 20,
  // 20 leaves room only in entry 3, and that is enough for the sixth pill to be sent.
  const auto pills = [](std::vector<uint8_t> counters) {
    return [counters](TPlayer&, TFollowNpc& pet) {
      for (size_t i = 0; i < counters.size(); ++i)
        pet.AbilityPills[i + 1] = counters[i];
    };
  };
  // The item's name is put straight in front of the sentence, with no space between.
  const std::string glass = "GlassTime will reach max of 24 hours. Use it?";
  // The trust case writes row 1 of PartnerTable because companion 12002 has index 1. The
  // unanswered partner choice expects silence on all three lists, since its only effect is opening
  // a window, which a separate test checks.
  const TUseCase cases[] = {
      {"a plain item on the player", kPotion, 1, 0, 0, 0, none, {B({23, 15, kSlot, 1, 0, 0})}},
      {"the caller's count", kHerb, 3, 0, 0, 0, none, {B({23, 15, kSlot, 3, 0, 0})}},
      {"a partner by list place", kPotion, 1, 1, 0, 0, none, {B({23, 15, kSlot, 1, kPetSlot, 0})}},
      {"HP item of kind 23 on a partner without lives", kPotion, 1, 1, 0, 0, lives(0), {}},
      {"lives item, partner at 4",
       kLifeCharm,
       1,
       1,
       0,
       0,
       lives(4),
       {B({23, 15, kSlot, 1, kPetSlot, 0})}},
      {"lives item, partner at 5", kLifeCharm, 1, 1, 0, 0, lives(5), {}, {"Rex has maximum Lives"}},
      {"lives item on the player", kLifeCharm, 1, 0, 0, 0, none, {}, {"Can't apply "}},
      {"trust item, trust 100",
       kTrust,
       1,
       1,
       0,
       0,
       [](TPlayer& p, TFollowNpc&) { p.PartnerTable[1][1] = 100; },
       {},
       {"Rex does not need Treat"}},
      {"trust item on the player", kTrust, 1, 0, 0, 0, none, {}, {"Unable to apply"}},
      {"three hating companions",
       kHate,
       1,
       0,
       0,
       0,
       hateOf({1, 4, 9}),
       {B({23, 15, kSlot, 1, 3, 166})}},
      {"no hating companion", kHate, 1, 0, 0, 0, none, {}, {"None of partners hating you"}},
      {"time item past 24 hours", kHourglass, 1, 0, 0, 0, bonusMinutes(900), {}, {}, {glass}},
      {"time item within 24 hours",
       kHourglass,
       1,
       0,
       0,
       0,
       bonusMinutes(800),
       {B({23, 15, kSlot, 1, 0, 0})}},
      {"gold past the cap", kGold100, 1, 0, 0, 0, gold(9'999'950), {}, {"Gold has reached max"}},
      {"gold up to the cap", kGold100, 1, 0, 0, 0, gold(9'999'899), {B({23, 15, kSlot, 1, 0, 0})}},
      {"stat pill at 19",
       kAtkPill,
       1,
       0,
       0,
       0,
       atkCounter(19),
       {},
       {},
       {"#RATK+19 -> +20/#R Are you sure to usePill"}},
      {"stat pill at 20",
       kAtkPill,
       1,
       0,
       0,
       0,
       atkCounter(20),
       {},
       {"Reached max and can't be used"}},
      {"stat pill on a partner", kAtkPill, 1, 1, 0, 0, none, {}, {"For player char only"}},
      {"partner choice first", kPartnerPick, 1, 1, 0, 0, none, {}},
      {"partner choice answered",
       kPartnerPick,
       1,
       1,
       1,
       0,
       none,
       {B({23, 15, kSlot, 1, kPetSlot, 0})}},
      {"automatic use",
       kPotion,
       1,
       1,
       3,
       1,
       none,
       {B({23, 82, kSlot, 1, kPetSlot, 3, kPotion & 0xFF, kPotion >> 8})}},
      {"battle item outside battle", kBattleItem, 1, 0, 0, 0, none, {}, {"Use in battle only"}},
      {"battle item in battle", kBattleItem, 1, 0, 0, 0, battle, {B({23, 107, kSlot})}},
      {"guard item", kGuard, 1, 0, 0, 0, none, {B({23, 123, kSlot})}},
      {"guard item in battle", kGuard, 1, 0, 0, 0, battle, {}, {"Can't use in battle"}},
      {"guard item, city attacked",
       kGuard,
       1,
       0,
       0,
       0,
       [](TPlayer& p, TFollowNpc&) { p.CityAttacked = 1; },
       {},
       {"Can't change in battle"}},
      {"tonic at full HP", kTonic, 1, 0, 0, 0, none, {}, {"Not needed now"}},
      {"tonic when hurt",
       kTonic,
       1,
       0,
       0,
       0,
       [](TPlayer& p, TFollowNpc&) { p.StoreAttribute(25, 40); },
       {B({23, 15, kSlot, 1, 0, 0})}},
      {"class 8 on the player", kBeastFood, 1, 0, 0, 0, none, {}, {"Can't be used by player"}},
      {"class 3 on a partner", kScroll, 1, 1, 0, 0, none, {}, {"Want to forget this skill?"}},
      {"quest partner",
       kHerb,
       1,
       1,
       0,
       0,
       [](TPlayer&, TFollowNpc& pet) { pet.PartnerState = 0; },
       {},
       {"Quest NPC can't use"}},
      {"design item on the player", kDesign, 1, 0, 0, 0, none, {}, {"Can't be used by player"}},
      {"companion pill on the player", kPill1, 1, 0, 0, 0, none, {}, {"Can't use other char Pill"}},
      {"companion pill, its counter full",
       kPill1,
       1,
       1,
       0,
       0,
       pills({20, 0, 0, 0, 0}),
       {},
       {"Reached limit"}},
      {"sixth pill, all counters full",
       kPill6,
       1,
       1,
       0,
       0,
       pills({20, 20, 20, 20, 20}),
       {},
       {"Reached limit"}},
      {"sixth pill, one counter free",
       kPill6,
       1,
       1,
       0,
       0,
       pills({20, 20, 19, 20, 20}),
       {B({23, 15, kSlot, 1, kPetSlot, 0})}},
  };
  for (const TUseCase& c : cases) {
    // The framework has already run SetUp for the first row and will run TearDown after the last,
    // so only the rows between need a fresh pair here. Without it a changed gold, counter or
    // battle state would leak into the next row.
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    // Five are placed so that the row using a count of 3 has enough. The item goes in before Setup
    // runs.
    player_->Inventory[kSlot].AddItems(c.Item, 5, {});
    c.Setup(*player_, Pet());
    manage_.UseItem(kSlot, c.Count, c.Position, c.Extra, c.Alternate);
    EXPECT_EQ(net_.Sent(), c.Sent) << c.Name;
    EXPECT_EQ(Shown(), c.Shown) << c.Name;
    EXPECT_EQ(question_.Asked, c.Asked) << c.Name;
  }
}

// The partner-value refusals are modal; the others are not.
TEST_F(ItemUseTest, PartnerValueRefusalsShowModal) {
  // The fixture's own record keeps text and time but not the modal flag, so this test puts in a
  // box that does. Refusals go through TimedMsgBox, whereas questions go through MsgBox.
  struct TModalBox : TFq_TalkMsgFormPlus {
    void ShowMessage(const std::string& text, int32_t, bool modal, bool) override {
      Shown.emplace_back(text, modal);
    }
    std::vector<std::pair<std::string, bool>> Shown;
  } box;
  TFq_TalkMsgFormPlus* saved = TimedMsgBox;
  TimedMsgBox = &box;
  Put(kSlot, kLifeCharm, 1);
  Put(8, kGold100, 1);
  // Already at the cap, so a gain of any size is refused.
  player_->Gold = 9'999'999;
  manage_.UseItem(kSlot, 1, 0, 0, 0);
  manage_.UseItem(8, 1, 0, 0, 0);
  // The box is a local of this test, so the global must be given back before it goes out of scope.
  TimedMsgBox = saved;
  EXPECT_EQ(box.Shown, (std::vector<std::pair<std::string, bool>>{
                           {"Can't apply ", true}, {"Gold has reached max", false}}));
}

// An Extra of 0 means the choice is still to be made, and the window opens for the slot. The case
// table shows the second half: the same call with Extra 1 sends the request.
TEST_F(ItemUseTest, ThePartnerChoiceOpensItsWindowFirst) {
  Put(kSlot, kPartnerPick, 1);
  int opened = 0;
  ItemUseLinks().OpenExtraTraining = [&](uint8_t slot) { opened = slot; };
  manage_.UseItem(kSlot, 1, 1, 0, 0);
  EXPECT_EQ(opened, kSlot);
}

TEST_F(ItemUseTest, AForgetCardOpensTheSkillTreeInForgetModeAndSendsNothing) {
  Put(kSlot, kForgetCard, 1);
  int opened = 0;
  ItemUseLinks().OpenSkillForget = [&] { ++opened; };
  manage_.UseItem(kSlot, 1, 0, 0, 0);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(ItemUseTest, TheForageItemOpensTheForageWindowForItsSlot) {
  Put(kSlot, kDogbone, 1);
  // Collecting the slots in a list checks the number of openings as well as the slot; a second
  // opening would fail the comparison.
  std::vector<uint8_t> opened;
  ItemUseLinks().OpenForage = [&](uint8_t slot) { opened.push_back(slot); };
  manage_.UseItem(kSlot, 1, 0, 0, 0);
  EXPECT_EQ(opened, (std::vector<uint8_t>{kSlot}));
  EXPECT_TRUE(net_.Sent().empty());
}

// A GPS item opens the GPS for that item; the upgrade kit hands its slot
// over; neither sends anything.
TEST_F(ItemUseTest, GpsItemsGoToTheGps) {
  std::vector<uint16_t> opened;
  std::vector<uint8_t> kits;
  ItemWindowLinks().OpenGps = [&](uint16_t id) { opened.push_back(id); };
  ItemWindowLinks().UseGpsKit = [&](uint8_t slot) { kits.push_back(slot); };
  Put(kSlot, kGpsPlus, 1);
  Put(8, kGpsKit, 1);
  manage_.UseItem(kSlot, 1, 0, 0, 0);
  manage_.UseItem(8, 1, 0, 0, 0);
  // This class's TearDown clears ItemUseLinks but does not name ItemWindowLinks, so the test takes
  // back its own two links. They hold references to the local lists above.
  ItemWindowLinks().OpenGps = nullptr;
  ItemWindowLinks().UseGpsKit = nullptr;
  // The two links differ in what they are given: the GPS receives the item's id, the kit its bag
  // slot.
  EXPECT_EQ(opened, (std::vector<uint16_t>{kGpsPlus}));
  EXPECT_EQ(kits, (std::vector<uint8_t>{8}));
  EXPECT_TRUE(net_.Sent().empty());
}

// A socket stone goes to the spar window with its slot and item kind; the
// window itself moves its mark from the stone it held before.
TEST_F(ItemUseTest, ASocketStoneGoesToTheSparWindowWithItsKind) {
  Put(7, kRuby, 1);
  Put(8, kOpal, 1);
  Strings opened;
  ItemWindowLinks().OpenMagicSpar = [&](uint8_t slot, uint8_t kind) {
    // to_string treats the bytes as integers, so the entry reads "7 52" rather than two raw
    // characters. The kinds 52 and 54 come from the item table rows.
    opened.push_back(std::to_string(slot) + " " + std::to_string(kind));
  };
  manage_.UseItem(7, 1, 0, 0, 0);
  manage_.UseItem(8, 1, 0, 0, 0);
  EXPECT_EQ(opened, (Strings{"7 52", "8 54"}));
  EXPECT_TRUE(net_.Sent().empty());
  ItemWindowLinks().OpenMagicSpar = nullptr;
}

// UseItem stores the pending use in manage_ before asking, and the answer works from those fields.
// 1000 bonus minutes plus 600 from the hourglass pass 1440, so both calls ask.
TEST_F(ItemUseTest, AQuestionsAnswerSendsOrClearsTheFieldsItSet) {
  Put(kSlot, kHourglass, 1);
  player_->TimeBonusMinutes = 1'000;
  manage_.UseItem(kSlot, 2, 0, 0, 0);
  // The next line calls OnOK, so the test has to stop here if no handler was set.
  ASSERT_TRUE(question_.OnOK);
  question_.OnOK();
  EXPECT_EQ(net_.Sent(), Strings{B({23, 15, kSlot, 2, 0, 0})});

  net_.ClearSent();
  manage_.UseItem(kSlot, 2, 0, 0, 0);
  question_.OnCancel();
  // The call used slot 7 and count 2, so zeros here show that cancelling wiped what the question
  // had stored.
  EXPECT_EQ(std::vector<int>({manage_.UseSlot, manage_.UseArg1, manage_.UseArg3}),
            std::vector<int>({0, 0, 0}));
  EXPECT_TRUE(net_.Sent().empty());

  // The stat pill's OK sends its own request with the slot.
  Put(9, kAtkPill, 1);
  // The attack counter was never raised in this test, so the pill is below its limit and asks. Its
  // answer goes out as 23, 171 with nothing but the slot, not as a plain use.
  manage_.UseItem(9, 1, 0, 0, 0);
  question_.OnOK();
  EXPECT_EQ(net_.Sent(), Strings{B({23, 171, 9})});
}

// The answer must keep the form of the use that raised the question: Alternate was 1 and Extra 4,
// so OK sends 23, 82 with the 4 and the item id 34334 as bytes 30 and 134.
TEST_F(ItemUseTest, AConfirmedVoucherIsSentOnceAndMarksTheUse) {
  Put(kSlot, kVoucher, 2);
  player_->MapNo = 13'051;  // a training island
  manage_.UseItem(kSlot, 1, 0, 4, 1);
  ASSERT_EQ(question_.Asked, Strings{"Use Training Voucher to train on Training Island?Thing?"});
  question_.OnOK();
  EXPECT_EQ(net_.Sent(), Strings{B({23, 82, kSlot, 1, 0, 4, kVoucher & 0xFF, kVoucher >> 8})});
  EXPECT_TRUE(manage_.UseSent);
  EXPECT_EQ(manage_.PendingUse, (std::array<uint8_t, 4>{}));

  // Once a confirmed use went out, the voucher asks no more.
  net_.ClearSent();
  // UseSent is still set from the confirmed use, so this call skips the question. Alternate is 0
  // this time, hence the plain 23, 15 request.
  manage_.UseItem(kSlot, 1, 0, 0, 0);
  EXPECT_EQ(question_.Asked.size(), 1u);
  EXPECT_EQ(net_.Sent(), Strings{B({23, 15, kSlot, 1, 0, 0})});
}

TEST_F(ItemUseTest, AnAwaitedExpItemAsksAndItsAnswerLeavesTheUseUnmarked) {
  Put(kSlot, kExpBook, 1);
  // The question appears because the slot used is the one being awaited. Unlike the voucher's
  // answer, this one leaves UseSent false.
  manage_.AwaitingSlot = kSlot;
  manage_.UseItem(kSlot, 1, 0, 0, 0);
  ASSERT_EQ(question_.Asked, Strings{"Want to use #RTome/#R?"});
  question_.OnOK();
  EXPECT_EQ(net_.Sent(), Strings{B({23, 15, kSlot, 1, 0, 0})});
  EXPECT_FALSE(manage_.UseSent);
}

// The alternate request names the item of the slot used, also for a slot
// of an extra bag, whose item does not lie in the inventory list.
TEST_F(ItemUseTest, TheAlternateRequestCarriesTheItemOfABagSlot) {
  Bag(1, 3) = {kPotion, 4};
  // Slot numbers run on past the 50 of the inventory into the extra bags: 53 is place 3 of bag 1.
  manage_.UseItem(53, 1, 0, 3, 1);
  EXPECT_EQ(net_.Sent(), Strings{B({23, 82, 53, 1, 0, 3, kPotion & 0xFF, kPotion >> 8})});
  // A slot with no item to name yields id 0.
  EXPECT_EQ(manage_.ItemIdOfSlot(126), 0);
}

TEST_F(ItemUseTest, TheShortRepliesShowTheirTexts) {
  // An item id travels low byte first. The left side has to be a string already, because adding
  // two chars would give a number.
  const std::string herb = std::string(1, char(kHerb & 0xFF)) + char(kHerb >> 8);
  const struct {
    std::string Body;
    std::vector<std::pair<std::string, int32_t>> Shown;
  } cases[] = {
      {B({23, 25}), {{"Temp. unavailable", 1200}}},
      {B({23, 59}), {{"Cancel deal", 2000}}},
      {B({23, 71}), {{"No rewards left", 2000}}},
      {B({23, 141}), {{"Mini-game is temp closed", 2000}}},
      {B({23, 142}), {{"Not open now", 2000}}},
      {B({23, 150}), {{"Can't break", 1000}}},
      {B({23, 163}), {{"Carnie ticket in use", 1000}}},
      {B({23, 78, 1}), {{"Adjust success", 1500}}},
      {B({23, 78, 0}), {}},
      {B({23, 139, 1}), {{"Card bought", 2000}}},
      {B({23, 139, 2}), {{"Failed to buy", 2000}}},
      {B({23, 139, 3}) + herb, {{"HerbFaintly glows", 2000}}},
      {B({23, 139, 4}), {}},
      {B({23, 223}) + herb + B({3}), {{"Herb 3pcs removed", 2000}}},
      {B({23, 223}) + herb + B({1}), {{"Herb removed", 2000}}},
  };
  for (const auto& c : cases) {
    // Notices are appended to shown_, so each reply needs an empty list; two of the replies expect
    // it to stay empty.
    shown_.clear();
    Receive(c.Body);
    EXPECT_EQ(shown_, c.Shown) << int(uint8_t(c.Body[1]));
  }
  // The glowing item's id must be there; a short count too.
  EXPECT_THROW(Receive(B({23, 139, 3})), net::RangeError);
  EXPECT_THROW(Receive(B({23, 223}) + herb), net::RangeError);
}

TEST_F(ItemUseTest, TheUseRepliesPlayTheUseSound) {
  GainSoundCapture sound;
  for (const uint8_t minor : {15, 36}) {
    Receive(B({23, minor}));
    // One capture serves both passes and must read 1 each time, so the value compared is not a
    // running total.
    EXPECT_EQ(sound.Played(), 1) << int(minor);
  }
}

// The two replies treat a bad slot differently. The wear reply throws for slot 51, while the forge
// reply ignores slots 0 and 51 without an error. Wear is capped, so 255 is stored as 250.
TEST_F(ItemUseTest, SlotWearAndForgeLevelRepliesTouchOnlyCheckedSlots) {
  Put(5, kHerb, 1);
  Receive(B({23, 177, 5, 255}));
  EXPECT_EQ(player_->Inventory[5].Wear, 250);
  Receive(B({23, 177, 6, 30}));  // an empty slot stays as it is
  EXPECT_EQ(player_->Inventory[6].Wear, 0);
  EXPECT_THROW(Receive(B({23, 177, 51, 30})), net::RangeError);
  EXPECT_THROW(Receive(B({23, 177, 5})), net::RangeError);

  const struct {
    uint8_t Slot, Level, Stored;
  } forge[] = {{5, 10, 10}, {5, 11, 10}, {0, 3, 0}, {51, 3, 0}};
  for (const auto& c : forge) {
    Receive(B({25, 52, c.Slot, c.Level}));
    // Slot 51 lies past the inventory and cannot be looked up, so slot 0 is checked in its place
    // and must still hold 0.
    EXPECT_EQ(player_->Inventory[c.Slot <= 50 ? c.Slot : 0].ForgeLevel, c.Stored)
        << int(c.Slot) << "/" << int(c.Level);
  }
}

// Each argument is larger than a byte, to show that only its low byte is written: for 107 the
// remainder by 16 is 11, the argument is 0x1FB, and 0xFB is sent.
TEST_F(ItemUseTest, TheOneByteRequestsCarryTheirArgument) {
  for (const uint8_t minor : {107, 123, 170, 180})
    FConnect->Send(23, minor, 0x1F0 + minor % 16);
  EXPECT_EQ(net_.Sent(), (Strings{B({23, 107, 0xFB}), B({23, 123, 0xFB}), B({23, 170, 0xFA}),
                                  B({23, 180, 0xF4})}));
}

}  // namespace
}  // namespace itemtest
