/*
 * Covers the skill window: which skills each page lists, how their lines are worded, and what a
 * click on a line does. Outside a battle a click may arm a skill in PendingSkill, and
 * UseSkillOnTarget then turns it into a request; in a battle the click sets the commanded
 * fighter's FSkillId instead. The fixture supplies the tables, a player with energy and SP, a
 * network session whose sent bodies can be read back, and a log of the mouse modes asked for.
 * Skill rows name a key, and the player's grade is stored under that key. The last tests paint the
 * window into the frame buffer and read its pixels.
 */
#include "features/skills/skill_form.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <algorithm>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/field/command_phase.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/round_messages.h"
#include "battle/rules/motion_skill.h"
#include "data/item_layout.h"
#include "data/npc_layout.h"
#include "data/skill_layout.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_skill_picker.h"
#include "fixtures/sample_skill_window.h"
#include "fixtures/skill_use_writers.h"
#include "gui/input/input_device.h"
#include "gui/lists/img_list_item.h"
#include "gui/widgets/fixed_button.h"
#include "items/drag_item.h"
#include "platform/files.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace skill_form_cases {

namespace sf = tables::skill_field;
using Strings = std::vector<std::string>;

constexpr uint16_t kFoe = 11001;        // kind 1, key 11
constexpr uint16_t kAlly = 11002;       // kind 2, key 12
constexpr uint16_t kBoth = 11003;       // kind 24, key 13
constexpr uint16_t kCraft = 11004;      // kind 13, passive, key 14
constexpr uint16_t kPassive1 = 11005;   // kind 1, passive, key 15
constexpr uint16_t kOther = 11006;      // kind 5, key 16
constexpr uint16_t kHeal = 11007;       // kind 6, key 17, SP 10, energy 5
constexpr uint16_t kBuff = 11008;       // kind 7, key 18
constexpr uint16_t kOdd = 11009;        // kind 10: no page, key 19
constexpr uint16_t kSeal = 17019;       // kind 1 but listed on page 3, key 20
constexpr uint16_t kItemSkill = 11010;  // granted by items, max grade 4
constexpr uint16_t kCommand = 65506;    // body type 3's class command
constexpr uint32_t kOtherPlayer = 777;
constexpr uint16_t kSword = 30001, kRing = 30002;  // both grant kItemSkill

// The skill window outside a battle over a player (id 900, name "Hero")
// who learnt the skills above, with a send queue that composes 51/1.
class SkillFormTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    // Kept before the session is built, so that TearDown can put this queue back once the session
    // is gone.
    savedQueue_ = SendQueue;
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher&, net::Composer& b) { RegisterSkillFormRequests(b); },
        RegisterRoundMessages});
    // Links are emptied first so that no callback from elsewhere runs; the one set next logs each
    // mouse mode into modes_, where arming shows as 15 and cancelling as 0.
    SkillFormLinks() = {};
    SkillFormLinks().SetupMouse = [this](uint8_t m) { modes_.push_back(m); };
    CommandPhaseLinks() = {};
    fixtures::TableFileWriter w(tables::kSkillLayout);
    // Every row starts with cost 12, top grade 9 and icon 10002. The returned record lets a row
    // write a column again, and the later value is the one meant to count, as with Heal's cost of
    // 10.
    const auto add = [&w](uint16_t id, const char* name, uint8_t kind,
                          uint16_t key) -> fixtures::TableRecord& {
      return w.Add()
          .Str(sf::Name, sf::NameCapacity, name)
          .U16(sf::Id, id)
          .U8(sf::ActionKind, kind)
          .U16(sf::Key, key)
          .U16(sf::SpCost, 12)
          .U8(sf::MaxGrade, 9)
          .U16(sf::Icon, 10002);
    };
    // These three have key 0 and no grade is stored for them, yet the pages list them: 10001 on
    // page 1, 10008 and 60021 on page 3.
    add(10001, "Strike", 1, 0).U16(sf::Icon, 10001);
    add(10008, "Catch", 5, 0).U16(sf::Icon, 10008);
    add(60021, "Item", 5, 0).U16(sf::Icon, 60021);
    add(kFoe, "Bolt", 1, 11).U16(sf::Icon, 10003).U8(sf::WeaponClass, 1);
    add(kAlly, "Mend", 2, 12);
    add(kBoth, "Gust", 24, 13);
    add(kCraft, "Forge", 13, 14).U16(sf::PassiveMarker, 1);
    add(kPassive1, "Calm", 1, 15).U16(sf::PassiveMarker, 1);
    add(kOther, "Ward", 5, 16);
    add(kHeal, "Heal", 6, 17).U16(sf::SpCost, 10).U16(sf::Requirement, 5);
    add(kBuff, "Cheer", 7, 18);
    add(kOdd, "Odd", 10, 19);
    add(kSeal, "Seal", 1, 20);
    // Keys 21 to 23 are outside the range learnt at the end of SetUp, so Gift, Rally and Command
    // stay unlisted until a test grants or learns them.
    add(kItemSkill, "Gift", 1, 21).U8(sf::MaxGrade, 4);
    add(17011, "Rally", 6, 22);
    // Row 65535 is the placeholder the player learns; the window shows it as kCommand for body
    // type 3, with that row's name and its cost of 7.
    add(65535, "Command", 1, 23);
    add(kCommand, "Roar", 1, 0).U16(sf::SpCost, 7);
    UseSkills(w);
    fixtures::TableFileWriter iw(tables::kItemLayout);
    iw.Add().U16(tables::item_field::Id, kSword).U16(tables::item_field::SkillId, kItemSkill);
    iw.Add().U16(tables::item_field::Id, kRing).U16(tables::item_field::SkillId, kItemSkill);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(iw.Write(), {}, notices);
    ItemTable = &items_;
    player_.BattleRole = 0;
    player_.Name = "Hero";
    player_.BodyType = 3;
    player_.StoreAttribute(66, 50);   // energy
    player_.StoreAttribute(26, 100);  // SP
    player_.StoreAttribute(206, 100);
    for (uint16_t key = 11; key <= 20; ++key)
      player_.SkillGrades[key] = 2;
    // The window is built last, with tables, links and player in place. The fixture owns it, and
    // SkillForm is a plain pointer to it.
    form_ = std::make_unique<TGy_SkillForm>();
    SkillForm = form_.get();
  }
  void TearDown() override {
    // The window goes first, while the links, session and tables it works with are still there.
    form_.reset();
    SkillFormLinks() = {};
    CommandPhaseLinks() = {};
    net_.reset();
    SendQueue = savedQueue_;
    BattleFieldTest::TearDown();
  }

  // Each line's data is its skill id in decimal, so comparing this list checks both the choice of
  // skills and their order.
  Strings Data() const { return form_->FList->LineData; }
  Strings Page(int32_t p) {
    form_->SelectPage(p);
    return Data();
  }
  // Gives the zero-based row on the page now shown, or -1 when the skill is not listed. The form's
  // own Lines array counts from 1, so row i belongs to Lines[i + 1].
  int32_t LineOf(uint16_t id) const {
    const Strings d = Data();
    for (size_t i = 0; i < d.size(); ++i)
      if (d[i] == std::to_string(id)) return int32_t(i);
    return -1;
  }
  std::string CaptionOf(uint16_t shownId) const {
    const int32_t i = LineOf(shownId);
    return i < 0 ? "" : std::string(form_->FList->LineItems[size_t(i)].Texts[1].Text());
  }
  // Clicks the line of a skill on the page that lists it.
  void Click(int32_t page, uint16_t id) {
    form_->SelectPage(page);
    // Arming or choosing a skill hides the window, so it is made visible again before each click;
    // otherwise a later check of Visible would see the result of an earlier case.
    form_->Visible = true;
    // A failed assertion leaves only this helper, not the test that called it, so the checks after
    // the call still run.
    ASSERT_GE(LineOf(id), 0) << id;
    form_->LineClick(LineOf(id));
  }
  Strings Sent() { return net_->Sent(); }

  StringQueue* savedQueue_ = nullptr;
  std::optional<nettest::NetSession> net_;
  TFItem items_;
  std::unique_ptr<TGy_SkillForm> form_;
  std::vector<uint8_t> modes_;
};

TEST_F(SkillFormTest, EachPageKeepsTheSkillsOfItsTargetKinds) {
  const auto ids = [](std::initializer_list<uint16_t> l) {
    Strings s;
    for (uint16_t id : l)
      s.push_back(std::to_string(id));
    return s;
  };
  struct Case {
    int32_t Page;
    Strings Expected;
  };
  // Passive skills stay off pages 1 to 3, and on page 4 only by kind 13;
  // kind 24 shows on pages 1 and 2; the five special ids go to page 3;
  // kind 10 is on no page.
  const Case cases[] = {
      {1, ids({10001, kFoe, kBoth})},
      {2, ids({kAlly, kBoth})},
      {3, ids({60021, 10008, kOther, kHeal, kBuff, kSeal})},
      {4, ids({kCraft})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Page(c.Page), c.Expected) << "page " << c.Page;
  // Page 4 was the last one selected, so its tab alone is checked as down, and the single line
  // left is Forge at Lines[1].
  EXPECT_TRUE(form_->FTabs[4]->StayDown);
  EXPECT_FALSE(form_->FTabs[1]->StayDown);
  EXPECT_EQ(form_->LineCount, 1);
  EXPECT_EQ(form_->Lines[1].SkillId, kCraft);
}

TEST_F(SkillFormTest, TheClassCommandIsListedForItsPlaceholderWithALowerCaseCost) {
  player_.SkillGrades[23] = 3;
  Page(1);
  const int32_t i = LineOf(kCommand);
  ASSERT_GE(i, 0);
  // The line keeps two ids: its data holds the shown 65506, while Lines holds the placeholder,
  // under which grade 3 was learnt.
  EXPECT_EQ(form_->Lines[size_t(i + 1)].SkillId, TGy_SkillForm::kCommandSkill);
  EXPECT_EQ(form_->Lines[size_t(i + 1)].Level, 3);
  // "Roar" then "7 sp" right-aligned in 25 - 4 characters.
  EXPECT_EQ(CaptionOf(kCommand), "Roar" + std::string(17, ' ') + "7 sp");
}

TEST_F(SkillFormTest, CaptionsPadTheCostWithoutFormattingTheName) {
  struct Case {
    const char* Name;
    uint8_t Percent;
    std::string Expected;
  };
  // The cost is right-aligned in 25 minus the name's length. Bolt leaves 21, so "12 SP" gets 16
  // spaces and "30% MaxSP" gets 12; a percentage replaces the flat cost. The 19-byte name leaves
  // 6, one space, and the 20-byte name leaves 5, which "12 SP" fills exactly.
  const Case cases[] = {
      {"Bolt", 0, "Bolt" + std::string(16, ' ') + "12 SP"},
      {"Bolt", 30, "Bolt" + std::string(12, ' ') + "30% MaxSP"},
      // Format directives in a name stay text.
      {"%s%n%d%x%s%n%d%x%s%", 0, "%s%n%d%x%s%n%d%x%s% 12 SP"},
      // Longer than 25 bytes: a negative width pads nothing.
      {"ABCDEFGHIJKLMNOPQRST", 0, "ABCDEFGHIJKLMNOPQRST12 SP"},
  };
  for (const Case& c : cases) {
    fixtures::TableFileWriter w(tables::kSkillLayout);
    w.Add()
        .Str(sf::Name, sf::NameCapacity, c.Name)
        .U16(sf::Id, kFoe)
        .U8(sf::ActionKind, 1)
        .U16(sf::Key, 11)
        .U16(sf::SpCost, 12)
        .U8(sf::SpPercent, c.Percent);
    UseSkills(w);
    EXPECT_EQ(form_->Caption(kFoe), c.Expected) << c.Name;
  }
  // The table loaded last holds only kFoe, so this caption appears without a row for 10001 and
  // carries no cost.
  EXPECT_EQ(form_->Caption(10001), "Basic Attack" + std::string(17, ' '));
}

TEST_F(SkillFormTest, TwoWornItemsGrantingOneSkillGiveOneLineAtItsTopGrade) {
  // The sword is worn as equipment and the ring as a costume, so the grant is collected from both
  // sets and must still give one line. It stands after the basic attack and before the learnt
  // skills.
  player_.EquipLooks[2].ItemId = kSword;
  player_.CostumeLooks[5].ItemId = kRing;
  EXPECT_EQ(Page(1), (Strings{"10001", std::to_string(kItemSkill), std::to_string(kFoe),
                              std::to_string(kBoth)}));
  // Items carry no grade of their own here, so the line shows the skill's top grade, 4.
  EXPECT_EQ(form_->Lines[2].Level, 4);
  // A second add of a listed skill rewrites only its level.
  form_->AddSkillLine(kItemSkill, 6);
  // The count stays at 4 while both the stored level and the text in the third column become 6,
  // which is above the top grade: AddSkillLine takes the level as given.
  EXPECT_EQ(form_->FList->Count(), 4);
  EXPECT_EQ(form_->Lines[2].Level, 6);
  EXPECT_EQ(form_->FList->LineItems[1].Texts[2].Text(), "6");
  // A learnt skill is not granted again.
  player_.SkillGrades[21] = 1;
  EXPECT_EQ(Page(1), (Strings{"10001", std::to_string(kFoe), std::to_string(kBoth),
                              std::to_string(kItemSkill)}));
  EXPECT_EQ(form_->Lines[4].Level, 1);
}

TEST_F(SkillFormTest, ClicksOutsideABattleRefuseOrArmTheSkill) {
  struct Case {
    const char* Name;
    int32_t Page;
    uint16_t Skill;
    int32_t Energy, Sp;
    std::string Message;
    bool Armed;
  };
  // Heal needs 5 energy and 10 SP, so 4 and 9 each miss by one. Rally is kind 6 like Heal but is
  // refused outside a battle. The refusing cases stand before the arming ones because the loop
  // does not reset PendingSkill.
  const Case cases[] = {
      {"passive", 4, kCraft, 50, 100, "Can't use passive skill", false},
      {"low energy", 3, kHeal, 4, 100, "Low energy", false},
      {"low SP", 3, kHeal, 50, 9, "Low SP", false},
      {"battle only", 3, 17011, 50, 100, "Can only use in battle", false},
      {"kind 5 does nothing", 3, kOther, 50, 100, "", false},
      {"kind 6 arms", 3, kHeal, 50, 100, "", true},
      {"kind 7 arms", 3, kBuff, 50, 100, "", true},
  };
  // Rally is on no page until its key has a grade, and Click needs its line.
  player_.SkillGrades[22] = 1;
  for (const Case& c : cases) {
    std::vector<std::string> shown;
    fixtures::RecordingTimedMsgBox box([&](const std::string& t, int32_t ms) {
      shown.push_back(t);
      EXPECT_EQ(ms, 1200);
    });
    modes_.clear();
    mouse_.NormalKind = 0;
    player_.StoreAttribute(66, c.Energy);
    player_.StoreAttribute(26, c.Sp);
    Click(c.Page, c.Skill);
    EXPECT_EQ(shown, c.Message.empty() ? Strings{} : Strings{c.Message}) << c.Name;
    EXPECT_EQ(form_->PendingSkill, c.Armed ? c.Skill : 0u) << c.Name;
    // Arming hides the window so that a target can be picked; a refusal, or a kind that does
    // nothing, leaves it open.
    EXPECT_EQ(form_->Visible, !c.Armed) << c.Name;
    EXPECT_EQ(modes_, c.Armed ? std::vector<uint8_t>{15} : std::vector<uint8_t>{}) << c.Name;
    if (c.Armed) {
      EXPECT_EQ(mouse_.NormalKind, 7) << c.Name;
    }
  }
  // A click on a line only arms the skill. The request waits for UseSkillOnTarget, so nothing may
  // have been sent by any case.
  EXPECT_EQ(Sent(), Strings{});
}

TEST_F(SkillFormTest, TheArmedSkillRefusesItsOwnUserAndSendsOnAnotherPlayer) {
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box([&](const std::string& t, int32_t) { shown.push_back(t); });
  Click(3, kHeal);
  // The arguments are the target's kind, its id and its owner's id, with 0 for no owner. The
  // player is both user and target here, so the use is refused but the skill stays armed for
  // another try.
  form_->UseSkillOnTarget(2, kPlayerId, 0);
  EXPECT_EQ(shown, Strings{kSelfTargetText});
  EXPECT_EQ(form_->PendingSkill, kHeal);
  EXPECT_EQ(Sent(), Strings{});

  form_->UseSkillOnTarget(2, kOtherPlayer, 0);
  // The leading 0 says that the player himself uses the skill; a partner's skill has its pet slot
  // there.
  EXPECT_EQ(Sent(), Strings{fixtures::SkillUseRequestBytes(0, 2, kOtherPlayer, 0, kHeal)});
  EXPECT_EQ(Sent()[0].size(), 14u);
  EXPECT_EQ(form_->PendingSkill, kHeal) << "stays armed until cancelled";

  // Another player's pet: kind 4 with its owner.
  form_->UseSkillOnTarget(4, 0x01020304, kOtherPlayer);
  EXPECT_EQ(Sent().back(), fixtures::SkillUseRequestBytes(0, 4, 0x01020304, kOtherPlayer, kHeal));

  modes_.clear();
  form_->CancelSkillTarget();
  EXPECT_EQ(form_->PendingSkill, 0u);
  EXPECT_EQ(form_->TargetId, 0u);
  EXPECT_EQ(modes_, std::vector<uint8_t>{0});
}

TEST_F(SkillFormTest, TheSecondCheckDisarmsOnlyWhenEnergyAndSpBothLack) {
  struct Case {
    const char* Name;
    int32_t Energy, Sp;
    bool Sends;
  };
  const Case cases[] = {
      {"both lacking", 0, 0, false},
      {"energy lacking", 0, 100, true},
      {"SP lacking", 50, 0, true},
  };
  for (const Case& c : cases) {
    net_->ClearSent();
    std::vector<std::string> shown;
    fixtures::RecordingTimedMsgBox box([&](const std::string& t, int32_t) { shown.push_back(t); });
    // Click has its own, stricter check in which either shortage refuses. Both values are
    // therefore restored to arm the skill and lowered only afterwards, so that just the second
    // check sees the shortage.
    player_.StoreAttribute(66, 50);
    player_.StoreAttribute(26, 100);
    Click(3, kHeal);
    ASSERT_EQ(form_->PendingSkill, kHeal) << c.Name;
    modes_.clear();
    player_.StoreAttribute(66, c.Energy);
    player_.StoreAttribute(26, c.Sp);
    form_->UseSkillOnTarget(2, kOtherPlayer, 0);
    // One shortage alone still sends: 0 energy with 100 SP passes, and so does 50 energy with 0
    // SP. Only both together disarm the skill, set mouse mode 0 and show "Low SP".
    EXPECT_EQ(Sent().size(), c.Sends ? 1u : 0u) << c.Name;
    EXPECT_EQ(form_->PendingSkill, c.Sends ? kHeal : 0u) << c.Name;
    EXPECT_EQ(shown, c.Sends ? Strings{} : Strings{"Low SP"}) << c.Name;
    EXPECT_EQ(modes_, c.Sends ? std::vector<uint8_t>{} : std::vector<uint8_t>{0}) << c.Name;
  }
}

TEST_F(SkillFormTest, TheSelfRefusalIsBig5ForCannotBeUsedOnOneself) {
  iconv_t cd = iconv_open("UTF-8", "BIG5");
  // iconv_open reports failure as iconv_t(-1), for example when the system has no BIG5 converter.
  ASSERT_NE(cd, iconv_t(-1));
  std::string in = kSelfTargetText;
  std::string out(64, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t left = in.size(), room = out.size();
  ASSERT_NE(iconv(cd, &src, &left, &dst, &room), size_t(-1));
  iconv_close(cd);
  // iconv lowers room by the bytes it writes, so 64 minus room is the length of the result;
  // cutting there removes the zero padding before the comparison.
  out.resize(out.size() - room);
  EXPECT_EQ(out,
            "\xe7\x84\xa1\xe6\xb3\x95\xe5\xb0\x8d\xe8\x87\xaa\xe5\xb7\xb1\xe4\xbd\xbf\xe7\x94\xa8");
}

TEST_F(SkillFormTest, ProgressShowsMaxedOrAPercentNeverAHundred) {
  struct Case {
    bool Maxed;
    int64_t Exp, Low, High;
    std::string Text;
  };
  // The percentage is (Exp - Low) / (High - Low): 125 between 100 and 150 gives 25 / 50, or 50.
  // When High is not above Low the result is 0, which avoids dividing by zero or by a negative
  // span. Maxed overrides whatever the percentage says, and numbers are padded so that each text
  // is 7 characters wide.
  const Case cases[] = {
      {true, 10, 0, 100, "Maxed"},       {false, 150, 100, 150, " 99.00%"},  // exactly 100 shows 99
      {false, 900, 100, 150, " 99.00%"},  // above the next grade: at most 100
      {false, 125, 100, 150, " 50.00%"}, {false, 5, 0, 1000, "  0.50%"},
      {false, 120, 100, 100, "  0.00%"},  // bounds that do not rise
      {false, 120, 100, 90, "  0.00%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        TGy_SkillForm::ProgressText(c.Maxed, TGy_SkillForm::ProgressPercent(c.Exp, c.Low, c.High)),
        c.Text)
        << c.Exp << " " << c.Low << " " << c.High;
}

TEST_F(SkillFormTest, TheOwnerSkillOnAMarkedCellDoesNothing) {
  TFightField& f = b_.Open();
  TFightHum& owner = b_.Place({.Slot = 1, .Id = kPlayerId, .Kind = 1, .Side = 1, .X = 10, .Y = 40});
  TFightHum& pet =
      b_.Place({.Slot = 2, .Id = 3100, .Kind = 4, .Side = 1, .X = 12, .Y = 40, .Owner = kPlayerId});
  // The commanded fighter is the pet in slot 2, while the skill is aimed at its owner in slot 1;
  // the mark tested below therefore lies on the owner's cell, not the pet's.
  f.CommandedSlot = 2;
  pet.FSkillId = 0;
  player_.BattleRole = 1;
  fixtures::TableFileWriter w(tables::kSkillLayout);
  w.Add().U16(sf::Id, 10001).U8(sf::ActionKind, 1);
  w.Add().U16(sf::Id, TGy_SkillForm::kOwnerSkill).U8(sf::TargetSide, 1).U8(sf::LongReach, 3);
  UseSkills(w);
  // The line is put straight into the list with the skill id as its data, which is what the click
  // needs, so no page has to be selected.
  form_->FList->AddItemLine(" ", "", std::to_string(TGy_SkillForm::kOwnerSkill));
  f.TrapMap[BattleCellIndex(owner.FCellX, owner.FCellY)] = 1;
  form_->LineClick(0);
  EXPECT_EQ(Sent(), Strings{});
  EXPECT_EQ(pet.FSkillId, 0);
  // Off the mark the skill goes to the owner's cell at once.
  f.TrapMap[BattleCellIndex(owner.FCellX, owner.FCellY)] = 0;
  form_->LineClick(0);
  // The first click must leave nothing behind, so exactly one message is expected in total, and
  // only its two leading bytes are compared.
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].substr(0, 2), nettest::B({50, 1}));
}

TEST_F(SkillFormTest, InABattleALineBecomesTheCommandedFightersSkill) {
  TFightField& f = b_.Open();
  TFightHum& me = b_.Place({.Slot = 1, .Id = kPlayerId, .Kind = 1, .Side = 1, .X = 10, .Y = 40});
  f.CommandedSlot = 1;
  player_.BattleRole = 1;
  struct Case {
    const char* Name;
    int32_t Page;
    uint16_t Skill;
    uint16_t State;  // the fighter's first effect state
    std::string Message;
    uint16_t Chosen;
  };
  // State 178 blocks Ward, which is kind 5, and state 181 blocks Bolt, which costs SP. Each case
  // writes the fighter's state anew, so a seal does not reach into the next one.
  const Case cases[] = {
      {"chosen", 1, kFoe, 0, "", kFoe},
      {"passive", 4, kCraft, 0, "Can't use passive skill", 0},
      {"sealed against kind 5", 3, kOther, 178, "Can't use when sealed", 0},
      {"SP sealed", 1, kFoe, 181, "Can't use when sealed", 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> shown;
    fixtures::RecordingTimedMsgBox box([&](const std::string& t, int32_t) { shown.push_back(t); });
    // All cases share one fighter, so the skill chosen by the first has to be cleared before a
    // refusal can be recognised by a 0.
    me.FSkillId = 0;
    me.FStatus[3].Class = c.State;
    modes_.clear();
    Click(c.Page, c.Skill);
    EXPECT_EQ(shown, c.Message.empty() ? Strings{} : Strings{c.Message}) << c.Name;
    EXPECT_EQ(me.FSkillId, c.Chosen) << c.Name;
    // As with arming, a chosen skill closes the window and asks for mouse mode 15, but the skill
    // is stored in the fighter instead of PendingSkill.
    EXPECT_EQ(form_->Visible, c.Chosen == 0) << c.Name;
    EXPECT_EQ(modes_, c.Chosen ? std::vector<uint8_t>{15} : std::vector<uint8_t>{}) << c.Name;
    EXPECT_EQ(form_->PendingSkill, 0u) << "nothing is armed in a battle";
  }
}

TEST_F(SkillFormTest, TheFieldLeavesTheSkillWindowShownUnderRemoteControl) {
  TFightField& f = b_.Open();
  b_.Place({.Slot = 1, .Id = kPlayerId, .Kind = 1, .Side = 1, .X = 10, .Y = 40});
  f.CommandedSlot = 1;
  player_.BattleRole = 1;
  player_.SkillGrades[11] = 1;
  int hidden = 0;
  CommandPhaseLinks().HideSkillWindows = [&] { ++hidden; };
  // The same SelectSkill call is made twice and only AutoPlayRunning changes: while it is 1 the
  // hide link is not called, and after it drops to 0 the count rises to 1.
  player_.AutoPlayRunning = 1;
  f.SelectSkill(kFoe, 1, 0);
  EXPECT_EQ(hidden, 0);
  player_.AutoPlayRunning = 0;
  f.SelectSkill(kFoe, 1, 0);
  EXPECT_EQ(hidden, 1);
}

TEST_F(SkillFormTest, AListPressMakesTheWindowsDropTheDragsDropAndTheDropForgetsTheSource) {
  TFq_DragItem drag;
  DragItem = &drag;
  Page(1);
  // A leftover kind shows that the press resets it to 0 as well as installing the window's drop
  // handler.
  drag.DragKind = 3;
  form_->ListLeftDown();
  EXPECT_TRUE(drag.OnDrop != nullptr);
  EXPECT_EQ(drag.DragKind, 0);
  drag.Source = form_->FList;
  form_->FList->DragIndex = 1;
  drag.Show();
  // The handler is called directly with no target. Even a drop that stores nothing must clear
  // Source, or the drag would keep pointing at the list.
  drag.OnDrop(drag, nullptr);  // no key under the mouse: nothing stored
  EXPECT_EQ(drag.Source, nullptr);
  // The drag item is a local variable, so the global must let go of it before the test returns.
  DragItem = nullptr;
}

TEST_F(SkillFormTest, PartnerRowsFollowThePetListAndPagesOfTheirInnateSkills) {
  fixtures::TableFileWriter nw(tables::kNpcLayout);
  nw.Add()
      .U16(tables::npc_field::Id, 5001)
      .U16(tables::npc_field::Skills, kFoe)
      .U16(tables::npc_field::Skills + 2, kHeal)
      .U16(tables::npc_field::Skills + 4, kAlly);
  tables::ListNoticeSink notices;
  TFNpc npcs;
  npcs.LoadFromBytes(nw.Write(), {}, notices);
  NpcTable = &npcs;
  // The pet sits in slot 3 but has list order 1. The two numbers differ on purpose of the checks
  // below: ShownRow follows the list order, PendingSlot the pet slot.
  player_.Pets[3] = std::make_unique<TFollowNpc>(0, 3);
  TFollowNpc& pet = *player_.Pets[3];
  pet.CharId = 5001;
  pet.Name = "Pal";
  pet.LookReady = 1;
  pet.ListOrder = 1;
  // Grades count from index 1 alongside the NPC's skills: Bolt has 2, Heal 1 and Mend 0. Page 3
  // therefore gains only Heal, at level 1.
  pet.InnateSkillLevels = {0, 2, 1, 0, 0, 0, 0};
  // Heal's 5 energy and 10 SP are covered by the pet's own attributes.
  pet.StoreAttribute(66, 50);
  pet.StoreAttribute(26, 100);
  player_.PetCount = 1;
  form_->SelectPage(3);
  form_->PrevNextClick(2);
  EXPECT_EQ(form_->ShownRow, 1);
  EXPECT_EQ(Data(), (Strings{"60021", "10008", std::to_string(kHeal)}));
  EXPECT_EQ(form_->Lines[3].Level, 1);
  // The partner's skill arms for its pet slot; the pet itself is no target.
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box([&](const std::string& t, int32_t) { shown.push_back(t); });
  form_->LineClick(2);
  EXPECT_EQ(form_->PendingSlot, 3);
  form_->UseSkillOnTarget(4, 5001, kPlayerId);
  EXPECT_EQ(shown, Strings{kSelfTargetText});
  // The player may be the target here because the pet is the user, and the request starts with 3,
  // the pet's slot.
  form_->UseSkillOnTarget(2, kPlayerId, 0);
  EXPECT_EQ(Sent(), Strings{fixtures::SkillUseRequestBytes(3, 2, kPlayerId, 0, kHeal)});
  // Wrapping: next from the last row is the player, previous from it the last.
  form_->PrevNextClick(2);
  EXPECT_EQ(form_->ShownRow, 0);
  form_->PrevNextClick(1);
  EXPECT_EQ(form_->ShownRow, 1);
  NpcTable = nullptr;
}

// The window on page 1 with four skills, the second hovered: its details
// (description, level, progress, range, weapons, Yes) and the page counter.
TEST_F(SkillFormTest, TheWindowOnPageOneWithFourSkills) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleSkillPickerPictures(dir_.Path());
  fixtures::WriteSampleSkillWindowPictures(dir_.Path());
  fixtures::WriteSampleFonts(dir_.Path());
  // The files were written after earlier lookups, so the remembered directory contents and failed
  // picture searches must be dropped, or the new files would not be found.
  platform::ForgetDirectoryCache();
  PicDB->ForgetMisses();  // the fixture's window looked before they existed
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  fixtures::TableFileWriter w(tables::kSkillLayout);
  w.Add()
      .Str(sf::Name, sf::NameCapacity, "Strike")
      .U16(sf::Id, 10001)
      .U8(sf::ActionKind, 1)
      .U16(sf::Icon, 10001);
  w.Add()
      .Str(sf::Name, sf::NameCapacity, "Bolt")
      .Str(sf::Description, sf::DescriptionCapacity, "A bolt of light")
      .U16(sf::Id, kFoe)
      .U8(sf::ActionKind, 1)
      .U16(sf::Key, 11)
      .U16(sf::SpCost, 12)
      .U8(sf::MaxGrade, 9)
      .U16(sf::Reach, 3)
      .U16(sf::Icon, 10003)
      .U16(sf::Motion2, 900)
      .I32(sf::GradeExp, 100);
  w.Add()
      .Str(sf::Name, sf::NameCapacity, "Gust")
      .U16(sf::Id, kBoth)
      .U8(sf::ActionKind, 24)
      .U16(sf::Key, 13)
      .U16(sf::SpCost, 8)
      .U16(sf::Icon, 10002);
  w.Add()
      .Str(sf::Name, sf::NameCapacity, "Fury")
      .U16(sf::Id, 11011)
      .U8(sf::ActionKind, 1)
      .U16(sf::Key, 14)
      .U8(sf::SpPercent, 20)
      .U16(sf::Icon, 10008);
  UseSkills(w);
  Pv_TMotionSkill motions;
  Pv_TMotionInfo_RunTime m;
  // Weapon classes 1 and 3 are allowed. Bolt reaches this entry through its second motion, 900, so
  // the details can list those weapons.
  m.WeaponAllowed = {0, 1, 0, 1, 0, 0};
  motions.AddMotion(900, m);
  MotionSkill = &motions;
  // SetUp learnt keys 11 to 20; they are cleared so that only the three keys set here, plus the
  // basic attack, make up the four lines.
  player_.SkillGrades = {};
  player_.SkillGrades[11] = 3;
  player_.SkillExps[11] = 350;  // halfway from grade 3 (300) to 4 (400)
  player_.SkillGrades[13] = 1;
  player_.SkillGrades[14] = 2;
  // The old window is destroyed before the new one is built, and the new one is built only now
  // that its pictures and font exist.
  form_.reset();
  form_ = std::make_unique<TGy_SkillForm>();
  SkillForm = form_.get();
  form_->Show();
  EXPECT_EQ(form_->Left, (800 - TGy_SkillForm::kWidth) / 2);
  EXPECT_EQ(form_->FList->Count(), 4);
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  TFq_HInputDevice device;
  // One line step below the top of the list is the second row; 14 more pixels put the mouse inside
  // it.
  const int32_t lineY = form_->Top + TGy_SkillForm::kListY + TGy_SkillForm::kLineStep + 14;
  device.InputMouseMove(0, form_->Left + TGy_SkillForm::kListX + 100, lineY);
  // The details depend on the hovered row, which this first pass only finds out. The buffer is
  // then cleared so that the second pass, with the row known, is the one compared.
  form_->PaintTree(device);  // the list learns the hovered row
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  form_->PaintTree(device);
  EXPECT_EQ(form_->FList->CursorIndex(), 1);
  EXPECT_TRUE(form_->FPageUp->Visible);
  std::vector<uint16_t> crop;
  // Pixels are gathered row by row, relative to the window's corner, so the comparison covers the
  // window and not the rest of the screen.
  for (int32_t y = 0; y < TGy_SkillForm::kHeight; ++y)
    for (int32_t x = 0; x < TGy_SkillForm::kWidth; ++x)
      crop.push_back(Fb(form_->Left + x, form_->Top + y));
  EXPECT_EQ(fixtures::CheckGolden("tests/skills/golden/skill_window_page1.png", crop,
                                  TGy_SkillForm::kWidth, TGy_SkillForm::kHeight),
            "");
  // An EXP below its grade's bound is raised to it.
  player_.SkillExps[11] = 10;
  // Painting writes to the player: the stored 10 lies below the bound for grade 3 and is replaced
  // by it, so Paint is not a read-only step.
  form_->Paint();
  EXPECT_EQ(player_.SkillExps[11], SkillTable->GetGradeExp(kFoe, 3));
  // The motions are a local variable and the font was allocated here, so both globals are
  // released; the glyph caches are static and outlive the font, and are emptied for the next test.
  MotionSkill = nullptr;
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
}

TEST_F(SkillFormTest, TheDetailsStillDrawWhenTheGradeBoundsDoNotRise) {
  fixtures::WriteSampleFonts(dir_.Path());
  platform::ForgetDirectoryCache();
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  Pv_TMotionSkill motions;
  Pv_TMotionInfo_RunTime m;
  // The fixture's skill rows set no second motion, so the details look up motion 0, which has to
  // exist.
  motions.AddMotion(0, m);
  MotionSkill = &motions;
  // No growth rule and no calculator: both bounds are 0.
  Page(1);
  form_->Show();
  // Counts the pixels that are not black in a 26 by 16 area of the window, the place where Yes is
  // drawn.
  const auto yesArea = [&] {
    int lit = 0;
    for (int32_t y = 404; y < 420; ++y)
      for (int32_t x = 214; x < 240; ++x)
        lit += Fb(form_->Left + x, form_->Top + y) != 0;
    return lit;
  };
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  // The row is set directly instead of through a mouse move, so one Paint is enough to draw the
  // details.
  form_->FList->HoverRow = LineOf(kFoe);
  form_->Paint();
  EXPECT_GT(yesArea(), 0) << "Yes is drawn after the progress";
  MotionSkill = nullptr;
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
}

}  // namespace skill_form_cases
