// The lover card: the spouse record and the single-field replies, the online
// state and its chat line, the location texts, the teleport with its
// refusals, the divorce question and the whisper double click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/human.h"
#include "data/attribute_codes.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/social/social_form.h"
#include "fixtures/table_writers.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "tests/social/marriage_card_fixture.h"

namespace marry_card_test {
namespace {

using Lines = std::vector<std::string>;
using fixtures::SpouseRecord;

// One full record fills the card, then shorter replies overwrite single fields of the same figure.
// The record also sets the local player's SpouseId, the value that decides elsewhere whether the
// player counts as married.
TEST_F(MarriageCardTest, TheSpouseRecordAndTheSingleFieldRepliesFillTheCard) {
  ASSERT_TRUE(Receive(fixtures::SpouseRecordBody(Record())));
  // The reference is read again after each later reply, so the card must update this figure in
  // place and not put a new one in its stead.
  const THuman& s = *card_->Spouse;
  EXPECT_EQ(s.CharId, kSpouse);
  EXPECT_EQ(me_.SpouseId, kSpouse);
  EXPECT_EQ(s.Name, "Juliet");
  EXPECT_EQ(s.Nickname, "Jules");
  EXPECT_EQ(s.SecondTitle, "hello");
  EXPECT_EQ(s.Kind, 2);
  // Gathered into one list, so a failure prints all the values and a shifted field is easy to
  // spot.
  const std::vector<int32_t> fields = {
      s.GetAttribute(attr::kType), s.GetAttribute(attr::kHp),  s.GetAttribute(attr::kSp),
      s.GetAttribute(attr::kStr),  s.GetAttribute(attr::kCon), s.GetAttribute(attr::kInt),
      s.GetAttribute(attr::kWis),  s.GetAttribute(attr::kAgi), s.GetAttribute(attr::kLevel),
      s.GetAttribute(attr::kExp),  s.GetAttribute(attr::kJob)};
  EXPECT_EQ(fields, (std::vector<int32_t>{3, 400, 120, 11, 12, 13, 14, 15, 42, 123456, 8}));
  EXPECT_EQ(card_->BranchText, " branch 3");
  EXPECT_EQ(card_->Portrait->Name, "Juliet");

  // The texts keep 14 bytes, the name 16.
  ASSERT_TRUE(Receive(fixtures::SpouseNicknameBody("abcdefghijklmnopq")));
  ASSERT_TRUE(Receive(fixtures::SpouseText2Body("0123456789abcdefg")));
  ASSERT_TRUE(Receive(fixtures::SpouseStatsBody(21, 22, 23, 24, 25)));
  // Both texts sent have 17 characters; the first 14 remain, ending in n and d.
  EXPECT_EQ(s.Nickname, "abcdefghijklmn");
  EXPECT_EQ(s.SecondTitle, "0123456789abcd");
  EXPECT_EQ(s.GetAttribute(attr::kAgi), 25);
  EXPECT_EQ(s.GetAttribute(attr::kStr), 21);
  // An empty text has to clear the old title, not count as "no change".
  ASSERT_TRUE(Receive(fixtures::SpouseText2Body("")));
  EXPECT_EQ(s.SecondTitle, "");
  SpouseRecord longName = Record();
  longName.Name = "ABCDEFGHIJKLMNOPQRS";
  ASSERT_TRUE(Receive(fixtures::SpouseRecordBody(longName, 25)));
  // Of 19 letters the first 16 stay, A to P.
  EXPECT_EQ(s.Name, "ABCDEFGHIJKLMNOP");

  // 45/9 sets the spouse id alone; 0 unmarries.
  ASSERT_TRUE(Receive(fixtures::SpouseIdBody(9)));
  EXPECT_EQ(me_.SpouseId, 9u);
  ASSERT_TRUE(Receive(fixtures::SpouseIdBody(0)));
  EXPECT_EQ(me_.SpouseId, 0u);
}

// Fields are stored as they are read, so a failure part way keeps what came before it. The handler
// reports the error but does not undo anything.
TEST_F(MarriageCardTest, CutRecordsStopWithWhatWasReadKept) {
  // A name length past the body's end: the fixed fields stay, no text.
  SpouseRecord r = Record();
  // A length this large wraps if it is added to a position in 32 bits: 0xFFFFFFF0 + 0x20 gives
  // 0x10, which would look as if it fitted. The body must be refused all the same.
  r.NameLength = 0xFFFFFFF0u;
  EXPECT_FALSE(Receive(fixtures::SpouseRecordBody(r)));
  EXPECT_EQ(card_->Spouse->CharId, kSpouse);
  EXPECT_EQ(me_.SpouseId, kSpouse);
  EXPECT_EQ(card_->Spouse->GetAttribute(attr::kLevel), 42);
  EXPECT_EQ(card_->Spouse->Name, "");
  // One byte longer than what is left of the nickname.
  r = Record();
  // For "Jules" this is 5 + 4 + 1 = 10. The name stands before the bad length and is kept; the
  // nickname stays empty instead of taking part of the text.
  r.NicknameLength = uint32_t(r.Nickname.size() + 4 + 1);
  EXPECT_FALSE(Receive(fixtures::SpouseRecordBody(r)));
  EXPECT_EQ(card_->Spouse->Name, "Juliet");
  EXPECT_EQ(card_->Spouse->Nickname, "");

  // A negative id is refused before it is stored.
  card_->Reset();
  // The bodies above have stored kSpouse, so both places go back to zero first; otherwise the
  // checks below could not show that the negative id was never written.
  me_.SpouseId = 0;
  r = Record();
  r.Id = -5;
  EXPECT_FALSE(Receive(fixtures::SpouseRecordBody(r)));
  EXPECT_EQ(card_->Spouse->CharId, 0u);
  EXPECT_EQ(me_.SpouseId, 0u);

  // Cut single-field replies.
  const std::string cuts[] = {fixtures::SpouseRecordBody(Record()).substr(0, 30),
                              fixtures::SpouseStatsBody(1, 2, 3, 4, 5).substr(0, 9),
                              fixtures::SpouseIdBody(3).substr(0, 4),
                              fixtures::SpouseEquipBody(0, 100).substr(0, 5),
                              fixtures::SpouseNicknameBody("x").substr(0, 4)};
  for (const std::string& cut : cuts)
    EXPECT_FALSE(Receive(cut)) << Hex(cut);
  // These three swallow their errors.
  EXPECT_TRUE(Receive(fixtures::SpouseStatusBody(0, 1).substr(0, 3)));
  EXPECT_TRUE(Receive(fixtures::SpouseLocationBody(2, 100, 0, "").substr(0, 6)));
  EXPECT_TRUE(Receive(fixtures::TeleportRefusalBody(1).substr(0, 2)));
  // -1 stands for no state received yet. The cut status body returned true, but it must not have
  // stored anything.
  EXPECT_EQ(card_->OnlineState, -1);
}

// The state picks the icon, while the teleport byte alone picks which of the two buttons is shown.
// The chat line depends on the state before, so the order of the steps matters.
TEST_F(MarriageCardTest, TheOnlineStateSwitchesTheIconTheTeleportAndAnnouncesAReturn) {
  SpouseRecord r = Record();
  // "Spouse " has 7 characters, so the limit of 22 leaves 15 letters of the name and drops the
  // final p.
  r.Name = "Abcdefghijklmnop";  // 16 bytes: "Spouse " + name is cut at 22
  ASSERT_TRUE(Receive(fixtures::SpouseRecordBody(r)));
  EXPECT_TRUE(card_->LoveGoGrey->Visible);
  EXPECT_FALSE(card_->LoveGoButton->Visible);

  struct Step {
    uint8_t State, Teleport;
    const char* Icon;
    bool GoShown;
    Lines Chat;
  };
  // Going from 3 to 0 is the one change here that writes a line; the first 0 follows no state and
  // stays quiet. State 9 is unknown and gets the offline icon, yet its teleport byte of 1 still
  // shows the button.
  const Step steps[] = {
      {0, 1, "Icon_online_1", true, {}},  // from none: no line
      {1, 1, "Icon_Busy_1", true, {}},
      {3, 0, "icon_offline_1", false, {}},
      {0, 0, "Icon_online_1", false, {"Spouse Abcdefghijklmno online"}},
      {2, 1, "Icon_inline_1", true, {}},
      {9, 1, "icon_offline_1", true, {}},
  };
  for (const Step& s : steps) {
    log_.ClearAll();
    ASSERT_TRUE(Receive(fixtures::SpouseStatusBody(s.State, s.Teleport)));
    EXPECT_EQ(card_->StateIcon->PictureName, s.Icon) << int(s.State);
    EXPECT_EQ(card_->LoveGoButton->Visible, s.GoShown) << int(s.State);
    EXPECT_NE(card_->LoveGoGrey->Visible, s.GoShown) << int(s.State);
    Lines lines = ChatLines();
    // Drops whatever stands before "Spouse" in a chat line. A line without that word is kept
    // whole, so an unexpected one still fails the comparison.
    for (std::string& l : lines)
      l = l.substr(l.find("Spouse") == std::string::npos ? 0 : l.find("Spouse"));
    EXPECT_EQ(lines, s.Chat) << int(s.State);
  }

  // State 3 empties the branch; a record without a branch leaves it empty.
  ASSERT_TRUE(Receive(fixtures::SpouseStatusBody(3, 0)));
  EXPECT_EQ(card_->BranchText, "");
  // Branch 0 means no branch, so the record must not bring back a text such as " branch 0".
  r.Branch = 0;
  ASSERT_TRUE(Receive(fixtures::SpouseRecordBody(r)));
  EXPECT_EQ(card_->BranchText, "");
}

// The map number and the kind choose the room's text together, and an owner puts "name of " in
// front; an empty owner leaves that part out.
TEST_F(MarriageCardTest, TheLocationNamesTheHouseRoom) {
  struct Case {
    uint16_t Map;
    uint8_t Kind;
    const char* Owner;
    const char* Text;
  } const cases[] = {
      {63600, 7, "Bob", "Bob of Love Room"}, {63600, 7, "", "Love Room"},
      {63501, 0, "Al", "Al of room"},        {65000, 1, "", "room"},
      {64000, 3, "Cy", "Cy of 's Home "},    {65001, 7, "Bob", ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Receive(fixtures::SpouseLocationBody(12, c.Map, c.Kind, c.Owner)));
    EXPECT_EQ(card_->LocationText, c.Text) << c.Map << " " << int(c.Kind);
    EXPECT_EQ(card_->BranchText, " branch 12");
  }
}

// Adds a skill table holding the teleport skill and a married local player, so each case has to
// choose nothing but the skill's grade, an item and the battle role.
class TeleportTest : public MarriageCardTest {
 protected:
  void SetUp() override {
    MarriageCardTest::SetUp();
    namespace sf = tables::skill_field;
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kSkillLayout);
    // The key 7 is the index into SkillGrades: the cases below grant the skill by setting
    // SkillGrades[7].
    w.Add().U16(sf::Id, TMarryCard::kTeleportSkill).U16(sf::Key, 7).Str(sf::Name, 20, "Go");
    skills_.LoadFromBytes(w.Write(), {}, notices);
    SkillTable = &skills_;
    me_.SpouseId = kSpouse;
  }
  void TearDown() override {
    // The global points at a member, so it is cleared before the fixture goes away.
    SkillTable = nullptr;
    MarriageCardTest::TearDown();
  }
  TFSkill skills_;
};

// With the skill the request goes out at once and no heart is needed. Without it the question
// comes first, and the hearts are looked for after OK: the empty slot is asked about and then
// refused. In battle even the skill does not help. "2D 0E" is 45/14 in hex.
TEST_F(TeleportTest, TheTeleportGoesOutOnlyWithTheSkillOrAHeartAndOutsideBattle) {
  struct Case {
    const char* What;
    bool Skill;
    uint16_t Item;
    uint8_t Count;
    uint8_t BattleRole;
    bool Asked;
    Lines Shown;
    Lines Sent;
  } const cases[] = {
      {"skill, no hearts", true, 0, 0, 0, false, {}, {"2D 0E"}},
      {"love heart", false, TMarryCard::kLoveHeart, 1, 0, true, {}, {"2D 0E"}},
      {"life heart", false, TMarryCard::kLifeHeart, 2, 0, true, {}, {"2D 0E"}},
      {"an empty heart slot",
       false,
       TMarryCard::kLoveHeart,
       0,
       0,
       true,
       {"At least one Life (Love) Heart needed to teleport 1500"},
       {}},
      {"in battle", true, 0, 0, 1, false, {"Can't teleport now 1500"}, {}},
  };
  for (const Case& c : cases) {
    net_.ClearSent();
    shown_.clear();
    // Cleared by hand, so that a question left from the row before does not count for this one.
    question_.Showing = false;
    me_.SkillGrades[7] = c.Skill ? 1 : 0;
    me_.Inventory[17].ItemId = c.Item;
    me_.Inventory[17].Count = c.Count;
    me_.BattleRole = c.BattleRole;
    card_->LoveGoClick();
    EXPECT_EQ(question_.Showing, c.Asked) << c.What;
    if (c.Asked) {
      EXPECT_EQ(question_.Text, "Teleport to spouse will consume Love/Life Heart. You sure?");
      // Answers the question; until then nothing may be sent, as the request belongs to the OK
      // answer.
      question_.OkClick();
    }
    EXPECT_EQ(shown_, c.Shown) << c.What;
    Lines sent;
    for (const std::string& b : Sent())
      sent.push_back(Hex(b));
    EXPECT_EQ(sent, c.Sent) << c.What;
  }
  // Cancel sends nothing.
  net_.ClearSent();
  me_.SkillGrades[7] = 0;
  me_.Inventory[17] = {};
  me_.Inventory[50].ItemId = TMarryCard::kLoveHeart;
  me_.Inventory[50].Count = 1;
  card_->LoveGoClick();
  question_.CancelClick();
  EXPECT_TRUE(Sent().empty());
}

// Codes 2 and 3 share a text. Codes 0 and 5 show nothing but are still accepted, so silence here
// is no error.
TEST_F(MarriageCardTest, RefusalsAndTheGreyedButtonExplainWhyNoTeleport) {
  const std::pair<uint8_t, Lines> refusals[] = {
      {1, {"Teleport unavailable 1500"}},
      {2, {"Can't teleport now 1500"}},
      {3, {"Can't teleport now 1500"}},
      {4, {"No, can't teleport 1500"}},
      {5, {}},
      {0, {}},
  };
  for (const auto& [code, texts] : refusals) {
    shown_.clear();
    ASSERT_TRUE(Receive(fixtures::TeleportRefusalBody(code)));
    EXPECT_EQ(shown_, texts) << int(code);
  }
  shown_.clear();
  // The button's reason depends on the last known state: before any status it asks for the same
  // branch, and after state 3 it says that the spouse is offline.
  card_->LoveGoGreyClick(card_->LoveGoGrey->Tag);
  ASSERT_TRUE(Receive(fixtures::SpouseStatusBody(3, 0)));
  card_->LoveGoGreyClick(card_->LoveGoGrey->Tag);
  EXPECT_EQ(shown_,
            (Lines{"Switch on same branch as spouse 1000", "Can't teleport if offline 1000"}));
}

// Refresh sends 45/4 right away, while divorce waits for its question. Cancel leaves the divorce
// dialog idle and sends nothing; OK puts it in card mode and sends 45/13, so two bodies in all are
// expected from three clicks.
TEST_F(MarriageCardTest, RefreshAndDivorceAskTheServerAndTheDivorceDialogWaitsInCardMode) {
  card_->RefreshClick();
  card_->DivorceClick();
  EXPECT_EQ(question_.Text, "Want to divorce?");
  question_.CancelClick();
  EXPECT_EQ(divorce_->Mode, TMarryDivorce::kIdleMode);
  card_->DivorceClick();
  question_.OkClick();
  EXPECT_EQ(divorce_->Mode, TMarryDivorce::kCardMode);
  Lines sent;
  for (const std::string& b : Sent())
    sent.push_back(Hex(b));
  EXPECT_EQ(sent, (Lines{"2D 04", "2D 0D"}));
}

// A click counts when it is less than 30 pixels from the centre on each axis separately: 29 hits
// and 30 misses. The area is a square, so (-29, -29) hits although it is about 41 pixels away.
// With SpouseId 0 a hit does nothing.
TEST_F(MarriageCardTest, ADoubleClickNearThePortraitWhispersToTheSpouse) {
  TFq_InputBar bar;
  InputBar = &bar;
  Known(kSpouse, "Juliet");
  ASSERT_TRUE(Receive(fixtures::SpouseRecordBody(Record())));
  card_->SetPosition(100, 20);
  // The portrait's centre lies 88 right of and 156 below the card's corner, here at (188, 176).
  // Moving the card away from (0, 0) proves that its position is added.
  const int32_t px = 100 + 88, py = 20 + 156;
  struct Case {
    int32_t Dx, Dy;
    uint32_t Spouse;
    uint32_t Target;
  } const cases[] = {{30, 0, kSpouse, 0}, {-30, 0, kSpouse, 0},      {0, 30, kSpouse, 0},
                     {29, 0, 0, 0},       {29, 0, kSpouse, kSpouse}, {-29, -29, kSpouse, kSpouse}};
  for (const Case& c : cases) {
    // Reset for each case, since a miss leaves the target as it was.
    bar.WhisperTarget = 0;
    me_.SpouseId = c.Spouse;
    card_->DblClickAt(px + c.Dx, py + c.Dy);
    EXPECT_EQ(bar.WhisperTarget, c.Target) << c.Dx << "," << c.Dy;
  }
  // The bar is a local variable, so the global must not keep pointing at it.
  InputBar = nullptr;
}

// Paint itself notices that the player is no longer married. It hides the card, switches the
// social window to the friends mode and shows it where the card stood, with the lover card button
// hidden.
TEST_F(MarriageCardTest, PaintedUnmarriedInTheLoverModeTheCardGivesWayToTheFriendsPage) {
  TFq_EmotiomForm social;
  EmotiomForm = &social;
  social.WindowMode = TFq_EmotiomForm::kLoverCardMode;
  card_->SetPosition(40, 30);
  card_->Show();
  me_.SpouseId = kSpouse;
  // Painted first while married, to show that the change below comes from the lost spouse id and
  // not from painting as such.
  card_->Paint();
  EXPECT_TRUE(card_->Visible);
  me_.SpouseId = 0;
  card_->Paint();
  EXPECT_FALSE(card_->Visible);
  EXPECT_TRUE(social.Visible);
  EXPECT_EQ(social.WindowMode, TFq_EmotiomForm::kFriendsMode);
  EXPECT_FALSE(social.LoverCardButton->Visible);
  // The window takes over the card's left edge, 40, so the page appears in the same place.
  EXPECT_EQ(social.Left, 40);
  EmotiomForm = nullptr;
}

}  // namespace
}  // namespace marry_card_test
