// The skill teacher's study windows: the replies that fill and open them,
// the slot each offered skill stands for as the grades change, the checks of
// a click in their order and the exact requests, and closing.
#include "features/skills/skill_study_forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_menu_table.h"
#include "data/skill_table.h"
#include "fixtures/skill_study_writers.h"
#include "fixtures/table_writers.h"
#include "gui/input/input_device.h"
#include "items/item_window_links.h"
#include "net/field_codec.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace skill_study_cases {

namespace sf = tables::skill_field;
namespace nf = tables::npc_field;

// A chain Gamma needs Beta needs Alpha; Delta has a second prerequisite;
// 14011 and the special 14010 need Alpha; the special 14012 needs nothing;
// Cb is the closed 12515; Brawn the STR skill 12412. Partner skills: Paw,
// then Claw needing Paw, then Fang needing Claw; Howl needs Roar, a
// category 1 skill.
constexpr uint16_t kAlpha = 12001, kBeta = 12002, kGamma = 12003, kDelta = 12004;
constexpr uint16_t kFire = 14011, kSpecial = 14010, kFreeSpecial = 14012, kCb = 12515,
                   kBrawn = 12412;
constexpr uint16_t kPaw = 15001, kClaw = 15002, kFang = 15003, kRoar = 15004, kHowl = 15005;
// The wolf's five skill words also fix the order of its grades: Paw is the first word and its
// grade sits in InnateSkillLevels[1], Claw the second in InnateSkillLevels[2].
constexpr uint16_t kWolf = 3001;

// Members left out of a row mean no prerequisite and category 0. Key and Id are separate numbers:
// grades are stored under the key, while replies, menu entries and requests carry the id.
struct SkillRow {
  uint16_t Id;
  uint16_t Key;
  const char* Name;
  uint8_t Max;
  uint16_t First = 0;
  uint16_t Second = 0;
  uint8_t Category = 0;
};

// A test sets grades, feeds a reply through Receive, calls RefreshSlots where the grades matter,
// then reads the slots, shown_ or session_.Sent(). The forms and tables are members, built anew
// for each test, but they are reached through globals that outlive it, so what SetUp points at
// them TearDown has to clear.
class SkillStudyTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kSkillLayout);
    const SkillRow rows[] = {
        {kAlpha, 1, "Alpha", 3},         {kBeta, 2, "Beta", 5, kAlpha},
        {kGamma, 3, "Gamma", 5, kBeta},  {kDelta, 4, "Delta", 5, kAlpha, kBeta},
        {kFire, 5, "Fire", 5, kAlpha},   {kSpecial, 6, "Special", 5, kAlpha},
        {kFreeSpecial, 7, "Free", 5},    {kCb, 8, "Cb", 5},
        {kBrawn, 9, "Brawn", 5},         {kPaw, 20, "Paw", 2},
        {kClaw, 21, "Claw", 4, kPaw},    {kFang, 22, "Fang", 4, kClaw},
        {kRoar, 23, "Roar", 4, 0, 0, 1}, {kHowl, 24, "Howl", 4, kRoar},
    };
    // The icon number is the id less 12000, so Alpha gets 1 and its grey picture is Icon_sk1s_g,
    // while the coloured picture is named by the full id, BtnSk12001. An id below 12000 would wrap
    // round in the 16-bit cast.
    for (const SkillRow& r : rows) {
      w.Add()
          .Str(sf::Name, sf::NameCapacity, r.Name)
          .U16(sf::Id, r.Id)
          .U16(sf::Key, r.Key)
          .U16(sf::Icon, uint16_t(r.Id - 12000))
          .U8(sf::MaxGrade, r.Max)
          .U16(sf::Prerequisite1, r.First)
          .U16(sf::Prerequisite2, r.Second)
          .U8(sf::FirstGradeFlag, r.Category);
    }
    skills_.LoadFromBytes(w.Write(), {}, notices);
    SkillTable = &skills_;

    fixtures::TableFileWriter nw(tables::kNpcLayout);
    // The skill ids are 16-bit words, hence the offsets in steps of two. Reordering them moves the
    // grades that the partner tests set by index.
    nw.Add()
        .U16(nf::Id, kWolf)
        .U16(nf::Skills, kPaw)
        .U16(nf::Skills + 2, kClaw)
        .U16(nf::Skills + 4, kFang)
        .U16(nf::Skills + 6, kRoar)
        .U16(nf::Skills + 8, kHowl);
    npcs_.LoadFromBytes(nw.Write(), {}, notices);
    NpcTable = &npcs_;

    // Menu entries in this order; the special skill's first entry has
    // prerequisites, its second none.
    SkillMenuList = {};
    // The order counts, because tests expect entry numbers: the two entries of kSpecial come out
    // as 6 and 7, and kFreeSpecial as 8.
    const std::vector<std::pair<uint16_t, uint16_t>> menu = {
        {kAlpha, 0},        {kBeta, 0},    {kGamma, 0},       {kDelta, 0}, {kFire, 0},
        {kSpecial, kAlpha}, {kSpecial, 0}, {kFreeSpecial, 0}, {kCb, 0},    {kBrawn, 0}};
    SkillMenuCount = uint16_t(menu.size());
    // Entries count from 1, so entry 0 stays blank and a lookup can return 0 for a skill that has
    // none. Word 1 holds the skill id and word 7 the first prerequisite.
    for (size_t k = 0; k < menu.size(); ++k) {
      SkillMenuList[k + 1][1] = menu[k].first;
      SkillMenuList[k + 1][7] = menu[k].second;
    }

    player_ = std::make_unique<TPlayer>();
    LocalPlayer = player_.get();
    SkillStudyForm = &form_;
    SkillNpcStudyForm = &npcForm_;
    // The request texts are static members of the form classes, so without this a test would start
    // with whatever an earlier one left there.
    TSkillStudyForm::RequestText.clear();
    TSkillNpcStudyForm::RequestText.clear();
    ItemWindowLinks().SetEventDone = [this] { ++eventsDone_; };
  }
  // The globals are cleared before the objects behind them go: LocalPlayer is null before player_
  // is reset, and both form pointers are null before the members are destroyed.
  void TearDown() override {
    // The callback captures this fixture, so leaving it set would let a later close write to a
    // counter that no longer exists.
    ItemWindowLinks().SetEventDone = nullptr;
    SkillStudyForm = nullptr;
    SkillNpcStudyForm = nullptr;
    LocalPlayer = nullptr;
    player_.reset();
    SkillMenuList = {};
    SkillMenuCount = 0;
    NpcTable = nullptr;
    SkillTable = nullptr;
    PicDbTest::TearDown();
  }

  // Grades are indexed by the table key, not the id: Grade(kAlpha, 2) writes SkillGrades[1], since
  // 12001 has key 1.
  void Grade(uint16_t id, uint8_t g) { player_->SkillGrades[skills_.GetKey(id)] = g; }
  // The pet lives on the heap, so the reference taken before the move stays good while the slot
  // keeps that pet. Filling a slot does not make the pet the following one; that needs
  // CurrentPetSlot as well.
  TFollowNpc& AddWolf(uint8_t slot) {
    auto pet = std::make_unique<TFollowNpc>(kWolf, 0);
    pet->CharId = kWolf;
    TFollowNpc& ref = *pet;
    player_->Pets[slot] = std::move(pet);
    return ref;
  }
  // The message number is passed as its own argument, so the first byte of the body is cut off
  // before dispatch. The body must hold at least one byte, or substr throws.
  void Receive(const std::string& body) {
    session_.Connect.Handlers.DispatchMessage(23, std::string_view(body).substr(1));
  }
  uint16_t EntryOf(uint16_t id) { return TSkillStudyForm::MenuEntryOfSkill(id); }

  TFSkill skills_;
  TFNpc npcs_;
  std::unique_ptr<TPlayer> player_;
  nettest::NetSession session_{RegisterSkillStudyMessages};
  TSkillStudyForm form_;
  TSkillNpcStudyForm npcForm_;
  // Declared before box_, whose callback appends here, so the list is built first and destroyed
  // last.
  std::vector<std::pair<std::string, int32_t>> shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  int eventsDone_ = 0;
};

// --- Receiving the list ------------------------------------------------------------------

TEST_F(SkillStudyTest, SlotsAreCentredByTheNumberOfSkills) {
  struct Case {
    std::vector<uint16_t> Ids;
    std::vector<int32_t> Lefts;
  };
  const Case cases[] = {
      {{kAlpha, kBeta}, {74, 164}},
      {{kAlpha}, {114}},
  };
  for (const Case& c : cases) {
    // The same form takes both replies in turn, so the second case also shows that the layout is
    // worked out afresh: slot 1 moves from 74 to 114 when the count drops from two to one.
    Receive(fixtures::StudyListBody(false, c.Ids));
    ASSERT_TRUE(form_.Visible);
    for (size_t i = 0; i < c.Lefts.size(); ++i) {
      EXPECT_EQ(form_.Icons[i + 1]->Left, c.Lefts[i]) << i;
      EXPECT_EQ(form_.GreyIcons[i + 1]->Left, c.Lefts[i]);
      EXPECT_EQ(form_.Icons[i + 1]->Top, 87);
    }
    Receive(fixtures::StudyListBody(true, c.Ids));
    EXPECT_EQ(npcForm_.Icons[1]->Left, c.Lefts[0]);
  }
}

TEST_F(SkillStudyTest, ReplyFillsTheSlotsFromTheTables) {
  Grade(kAlpha, 2);
  // The zero in the middle keeps its place, so Gamma lands in slot 3 and is not moved up into slot
  // 2.
  Receive(fixtures::StudyListBody(false, {kAlpha, 0, kGamma}));
  EXPECT_EQ(form_.OfferedIds[1], kAlpha);
  EXPECT_EQ(form_.ShownIds[1], kAlpha);
  EXPECT_EQ(form_.Icons[1]->Tag, EntryOf(kAlpha));
  EXPECT_EQ(form_.GreyIcons[1]->Tag, EntryOf(kAlpha));
  EXPECT_EQ(form_.Icons[1]->PictureName, "BtnSk12001");
  EXPECT_EQ(form_.GreyIcons[1]->PictureName, "Icon_sk1s_g");
  EXPECT_EQ(form_.Icons[1]->Hint, "Alpha");
  EXPECT_EQ(form_.Icons[1]->Level, 2);
  EXPECT_TRUE(form_.Icons[1]->Visible);
  // A zero id leaves its slot empty.
  EXPECT_FALSE(form_.Icons[2]->Visible);
  EXPECT_FALSE(form_.GreyIcons[2]->Visible);
  // The next reply replaces the slots.
  Receive(fixtures::StudyListBody(false, {kBeta}));
  EXPECT_EQ(form_.OfferedIds[1], kBeta);
  // Slot 3 held Gamma from the first reply. A shorter list must clear the slots it does not reach,
  // or the old skill would stay on offer.
  EXPECT_EQ(form_.OfferedIds[3], 0);
  EXPECT_FALSE(form_.Icons[3]->Visible);
}

TEST_F(SkillStudyTest, EmptyListKeepsThePlayerWindowClosedButOpensThePartners) {
  Receive(fixtures::StudyListBody(false, {}));
  EXPECT_FALSE(form_.Visible);
  Receive(fixtures::StudyListBody(true, {}));
  EXPECT_TRUE(npcForm_.Visible);
  for (int s = 1; s <= 5; ++s)
    EXPECT_FALSE(npcForm_.GreyIcons[size_t(s)]->Visible);
}

TEST_F(SkillStudyTest, MoreThanFiveIdsKeepTheFirstFiveLaidOutAsFive) {
  // Seven ids are sent. The fifth is kFire, and the positions must be worked out for five icons,
  // not for the seven the reply counts.
  Receive(fixtures::StudyListBody(false, {kAlpha, kBeta, kGamma, kDelta, kFire, kBrawn, kCb}));
  EXPECT_EQ(form_.OfferedIds[5], kFire);
  EXPECT_EQ(form_.Icons[1]->Left, TSkillStudyForm::SlotLeft(256, 5, 1));
  EXPECT_EQ(form_.Icons[5]->Left, TSkillStudyForm::SlotLeft(256, 5, 5));
}

TEST_F(SkillStudyTest, BodyShorterThanItsCountChangesNothing) {
  Receive(fixtures::StudyListBody(false, {kAlpha}));
  // The explicit number is the count written into the body: it promises three ids and carries two.
  // Beta could be read before the data runs out, yet slot 1 must still hold Alpha afterwards, so
  // no slot may be written until the whole list has been read.
  EXPECT_THROW(Receive(fixtures::StudyListBody(false, 3, {kBeta, kGamma})), net::RangeError);
  EXPECT_THROW(Receive(fixtures::StudyListBody(true, 2, {kBeta})), net::RangeError);
  EXPECT_EQ(form_.OfferedIds[1], kAlpha);
  EXPECT_EQ(form_.OfferedIds[2], 0);
  // The partner's short reply must fail before its window is opened, too.
  EXPECT_FALSE(npcForm_.Visible);
}

// --- What a slot stands for ----------------------------------------------------------

TEST_F(SkillStudyTest, SlotFollowsTheUnfinishedFirstPrerequisitesDown) {
  struct Case {
    uint8_t Alpha, Beta;
    uint16_t Offered, Shown;
    bool Coloured;
  };
  // With no grades, Gamma leads to Beta (0 of 5) and on to Alpha (0 of 3), where the walk ends.
  // With Alpha at 3 and Beta at 1 it stops at Beta. A skill that does not give way to its
  // prerequisite is greyed until that prerequisite is finished.
  const Case cases[] = {
      {0, 0, kGamma, kAlpha, true},   // Alpha unfinished: Gamma shows Alpha
      {2, 0, kGamma, kAlpha, true},   // still below Alpha's grade 3
      {3, 1, kGamma, kBeta, true},    // Alpha done, Beta unfinished
      {3, 5, kGamma, kGamma, true},   // the whole chain done
      {0, 0, kDelta, kDelta, false},  // a second prerequisite: stays, greyed
      {0, 0, kFire, kFire, false},    // 14011 stays itself
      {0, 0, kSpecial, kSpecial, false},
      {0, 0, kFreeSpecial, kFreeSpecial, true},  // special, no prerequisite word
      {3, 0, kSpecial, kSpecial, true},
  };
  for (const Case& c : cases) {
    Grade(kAlpha, c.Alpha);
    Grade(kBeta, c.Beta);
    Receive(fixtures::StudyListBody(false, {c.Offered}));
    // The reply only stores the offered id as the shown one; the refresh walks the prerequisites
    // and decides the colour.
    form_.RefreshSlots();
    EXPECT_EQ(form_.ShownIds[1], c.Shown) << c.Offered << " " << int(c.Alpha);
    // The tag follows the shown skill, not the offered one, so a click asks for what the player
    // sees. For kSpecial it is entry 6, the first with that id, though entry 7 is the one without
    // prerequisites.
    EXPECT_EQ(form_.Icons[1]->Tag, EntryOf(c.Shown));
    EXPECT_EQ(form_.Icons[1]->PictureName, "BtnSk" + std::to_string(c.Shown));
    EXPECT_EQ(form_.Icons[1]->Visible, c.Coloured) << c.Offered << " " << int(c.Alpha);
    // The grey icon stays visible in either case, so the coloured icon alone tells whether the
    // skill can be learned.
    EXPECT_TRUE(form_.GreyIcons[1]->Visible);
  }
}

TEST_F(SkillStudyTest, LaterGradesShowOnTheNextFrameAndUnknownSkillsStayAsSent) {
  Receive(fixtures::StudyListBody(false, {kGamma, 999}));
  form_.RefreshSlots();
  EXPECT_EQ(form_.ShownIds[1], kAlpha);
  Grade(kAlpha, 3);
  // No new reply is needed. OfferedIds still holds Gamma, so the walk starts there again and now
  // stops at Beta; starting from the shown Alpha could never climb back up.
  form_.RefreshSlots();
  EXPECT_EQ(form_.ShownIds[1], kBeta);
  EXPECT_EQ(form_.Icons[1]->Level, 0);
  Grade(kBeta, 2);
  form_.RefreshSlots();
  EXPECT_EQ(form_.Icons[1]->Level, 2);
  // An id the table lacks keeps what the reply set.
  EXPECT_EQ(form_.ShownIds[2], 999);
  EXPECT_EQ(form_.Icons[2]->PictureName, "BtnSk999");
}

TEST_F(SkillStudyTest, SpecialEntryIsTheFirstWithoutPrerequisites) {
  EXPECT_EQ(TSkillStudyForm::SpecialMenuEntry(kSpecial), 7);
  EXPECT_EQ(TSkillStudyForm::SpecialMenuEntry(kFreeSpecial), 8);
  // Alpha's entry has no prerequisite word either, but it is not a special skill, so the lookup
  // gives 0.
  EXPECT_EQ(TSkillStudyForm::SpecialMenuEntry(kAlpha), 0);
  EXPECT_EQ(TSkillStudyForm::MenuEntryOfSkill(kSpecial), 6);
  EXPECT_EQ(TSkillStudyForm::MenuEntryOfSkill(999), 0);
}

TEST_F(SkillStudyTest, PartnerSlotFollowsThePetsGrades) {
  TFollowNpc& wolf = AddWolf(2);
  struct Case {
    uint8_t Paw, Claw;
    uint16_t Offered, Shown;
  };
  // Paw is finished at 2 and Claw at 4. With Paw at 0 Fang falls back to Paw, with Paw at 2 to
  // Claw, and with both finished it shows itself.
  const Case cases[] = {
      {0, 0, kFang, kPaw},
      {2, 0, kFang, kClaw},
      {2, 4, kFang, kFang},
      {0, 0, kHowl, kHowl},  // Roar is category 1: Howl stays
  };
  for (const Case& c : cases) {
    wolf.InnateSkillLevels[1] = c.Paw;
    wolf.InnateSkillLevels[2] = c.Claw;
    Receive(fixtures::StudyListBody(true, {c.Offered}));
    npcForm_.RefreshSlots();
    EXPECT_EQ(npcForm_.ShownIdOfSlot(1), c.Shown) << c.Offered << " " << int(c.Paw);
    // A partner icon carries its slot number as its tag, where a player icon carries a menu entry,
    // and the two LearnSkill methods take their arguments accordingly.
    EXPECT_EQ(npcForm_.Icons[1]->Tag, 1);
    EXPECT_TRUE(npcForm_.Icons[1]->Visible);
  }
  // Roar itself is category 1: only its grey icon shows.
  Receive(fixtures::StudyListBody(true, {kRoar}));
  npcForm_.RefreshSlots();
  EXPECT_FALSE(npcForm_.Icons[1]->Visible);
  EXPECT_TRUE(npcForm_.GreyIcons[1]->Visible);
  // Slots run from 1 to 5; a number on either side gives 0 instead of reading outside the array.
  EXPECT_EQ(npcForm_.ShownIdOfSlot(0), 0);
  EXPECT_EQ(npcForm_.ShownIdOfSlot(6), 0);
}

TEST_F(SkillStudyTest, PartnerLevelComesFromTheFollowingPet) {
  TFollowNpc& wolf = AddWolf(3);
  wolf.InnateSkillLevels[2] = 3;
  Receive(fixtures::StudyListBody(true, {kClaw}));
  EXPECT_EQ(npcForm_.Icons[1]->Level, 0);  // no pet follows
  // The wolf was already in slot 3 with Claw at 3, but the level is read from the following pet,
  // so it shows only now, after another reply.
  player_->CurrentPetSlot = 3;
  Receive(fixtures::StudyListBody(true, {kClaw}));
  EXPECT_EQ(npcForm_.Icons[1]->Level, 3);
}

// --- Learning ----------------------------------------------------------------------------

TEST_F(SkillStudyTest, PlayerRefusalsComeInTheirOrder) {
  struct Case {
    const char* What;
    uint16_t Skill;
    uint8_t Alpha;
    bool BagFull, Battle;
    std::pair<std::string, int32_t> Message;
  };
  // The first three rows use the same skill and take away one obstacle at a time, which proves the
  // order bag, battle, closed. Each later row fails a single check.
  const Case cases[] = {
      {"bag first", kCb, 0, true, true, {"Make sure to have 1 slot", 1200}},
      {"battle", kCb, 0, false, true, {"Can't use here", 1200}},
      {"closed", kCb, 0, false, false, {"CB is closed", 1200}},
      {"strength",
       kBrawn,
       0,
       false,
       false,
       {"STR must be higher than INT by 100 to learn this skill", 1500}},
      {"first prerequisite", kBeta, 0, false, false, {"Learn [Alpha] to get this", 1200}},
      {"second prerequisite", kDelta, 3, false, false, {"Learn [Beta] to get this", 1200}},
      {"highest grade", kAlpha, 3, false, false, {"Reached max grade", 1200}},
  };
  for (const Case& c : cases) {
    shown_.clear();
    for (int s = 1; s <= 50; ++s)
      player_->Inventory[size_t(s)].ItemId = c.BagFull ? 20001 : 0;
    // The bag and battle state are written again for each row, so nothing carries over from the
    // one before.
    player_->BattleRole = c.Battle ? 1 : 0;
    Grade(kAlpha, c.Alpha);
    Receive(fixtures::StudyListBody(false, {c.Skill}));
    form_.LearnSkill(EntryOf(c.Skill));
    // The whole list is compared, so a second message after the first refusal would fail the test
    // as well.
    EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{c.Message})) << c.What;
  }
  EXPECT_TRUE(session_.Sent().empty());
}

TEST_F(SkillStudyTest, LearningSendsTheSlotAndTheShownSkill) {
  player_->StoreAttribute(28, 250);  // STR 250, INT 0: Brawn may be learned
  Grade(kAlpha, 3);
  Receive(fixtures::StudyListBody(false, {kAlpha, kBrawn, kGamma}));
  form_.RefreshSlots();  // slot 3 stands for Beta
  form_.LearnSkill(EntryOf(kAlpha));
  form_.LearnSkill(EntryOf(kBrawn));
  form_.LearnSkill(EntryOf(kBeta));
  EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{{"Reached max grade", 1200}}));
  // After the slot number and a zero byte comes the skill id, low byte first: 0x7C, 0x30 is 0x307C
  // = 12412, Brawn in slot 2, and 0xE2, 0x2E is 0x2EE2 = 12002. Slot 3 was offered Gamma, but the
  // request names Beta, the skill it shows.
  EXPECT_EQ(session_.Sent(), (std::vector<std::string>{
                                 nettest::B({23, 146, 1, 2, 0, 0x7C, 0x30}),
                                 nettest::B({23, 146, 1, 3, 0, 0xE2, 0x2E}),
                             }));
  // Nothing for tag 0, an entry past the list, or a skill in no slot.
  session_.ClearSent();
  form_.LearnSkill(0);
  form_.LearnSkill(99);
  // With Alpha at 3 and Beta at 5, both of Delta's prerequisites are met, so no refusal can hide
  // the missing slot.
  Grade(kBeta, 5);
  shown_.clear();
  form_.LearnSkill(EntryOf(kDelta));  // allowed, but no slot shows Delta
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(session_.Sent().empty());
}

TEST_F(SkillStudyTest, PartnerLearningChecksThePetThatKnowsTheSkill) {
  Receive(fixtures::StudyListBody(true, {kPaw, kClaw}));
  npcForm_.LearnSkill(1);
  EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{{"Partner absent", 2000}}));
  TFollowNpc& wolf = AddWolf(4);
  wolf.InnateSkillLevels[1] = 2;
  shown_.clear();
  npcForm_.RefreshSlots();
  // The wolf stands in slot 4 and CurrentPetSlot is left alone, so the pet is found by the skill
  // it knows and need not be the following one.
  npcForm_.LearnSkill(1);  // Paw at its highest grade
  npcForm_.LearnSkill(2);
  npcForm_.LearnSkill(0);
  npcForm_.LearnSkill(6);
  EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{{"Reached max grade", 1200}}));
  // Of the four calls only slot 2 sends: 0x9A, 0x3A is 0x3A9A = 15002, Claw, allowed because Paw
  // is at its highest grade. Slots 0 and 6 do nothing, without a message.
  EXPECT_EQ(session_.Sent(),
            (std::vector<std::string>{nettest::B({23, 149, 2, 2, 0, 0x9A, 0x3A})}));
  // The bag is asked first here too.
  for (int s = 1; s <= 50; ++s)
    player_->Inventory[size_t(s)].ItemId = 20001;
  player_->BattleRole = 1;
  shown_.clear();
  npcForm_.LearnSkill(2);
  EXPECT_EQ(shown_,
            (std::vector<std::pair<std::string, int32_t>>{{"Make sure to have 1 slot", 1200}}));
}

// --- Closing and drawing -----------------------------------------------------------------

TEST_F(SkillStudyTest, ClosingEndsTheTeachersEventExceptInBattle) {
  Receive(fixtures::StudyListBody(false, {kAlpha}));
  Receive(fixtures::StudyListBody(true, {kPaw}));
  // In battle both controls leave the windows open and the event unfinished. The second round
  // swaps button and mark between the windows, so each control is tried in both states.
  player_->BattleRole = 1;
  form_.CloseButton->OnLeftUp();
  npcForm_.CloseMark->OnLeftUp();
  EXPECT_TRUE(form_.Visible);
  EXPECT_TRUE(npcForm_.Visible);
  EXPECT_EQ(eventsDone_, 0);
  player_->BattleRole = 0;
  form_.CloseMark->OnLeftUp();
  npcForm_.CloseButton->OnLeftUp();
  EXPECT_FALSE(form_.Visible);
  EXPECT_FALSE(npcForm_.Visible);
  // Each window reports the end of the event once as it closes.
  EXPECT_EQ(eventsDone_, 2);
}

TEST_F(SkillStudyTest, IconsAreDrawnInTheirSlots) {
  WriteBmp("menu/skins/default/SkillPointEve.bmp", Solid(256, 179, {0, 0, 80}));
  WriteBmp("menu/skins/default/BtnSk12001.bmp", Solid(28, 28, {255, 0, 0}));
  WriteBmp("menu/skins/default/Icon_sk4s_g.bmp", Solid(28, 28, {128, 128, 128}));
  // The picture is larger than the strip to be drawn, 200 x 30 against 181 x 19, so the checks at
  // its edges prove that it is cut to size.
  WriteBmp("menu/skins/default/SkillPointEveNpc.bmp", Solid(200, 30, {0, 255, 255}));
  Receive(fixtures::StudyListBody(false, {kAlpha, kDelta}));
  TFq_HInputDevice device;
  form_.PaintTree(device);
  // Alpha is learnable: coloured at x 74; Delta needs Alpha: grey at x 164.
  EXPECT_EQ(Fb(form_.Left + 74 + 14, form_.Top + 87 + 2), P565(255, 0, 0));
  EXPECT_EQ(Fb(form_.Left + 164 + 14, form_.Top + 87 + 2), P565(128, 128, 128));
  EXPECT_EQ(Fb(form_.Left + 40, form_.Top + 60), P565(0, 0, 80));
  // The partner window draws its title strip, 181 x 19 at (24, 55).
  Receive(fixtures::StudyListBody(true, {}));
  npcForm_.PaintTree(device);
  EXPECT_EQ(Fb(npcForm_.Left + 24, npcForm_.Top + 55), P565(0, 255, 255));
  // Offsets 180 and 18 are the last column and row inside the strip; 181 and 19 are the first
  // outside it, where the background colour must show.
  EXPECT_EQ(Fb(npcForm_.Left + 24 + 180, npcForm_.Top + 55 + 18), P565(0, 255, 255));
  EXPECT_EQ(Fb(npcForm_.Left + 24 + 181, npcForm_.Top + 55), P565(0, 0, 80));
  EXPECT_EQ(Fb(npcForm_.Left + 24, npcForm_.Top + 55 + 19), P565(0, 0, 80));
}

}  // namespace skill_study_cases
