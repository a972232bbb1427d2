// The creation window's pages, its name check and creation requests (major
// 9), and the password window that creation and deletion share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/human.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "login/character_messages.h"
#include "login/create_character.h"
#include "login/creation_messages.h"
#include "login/login_messages.h"
#include "login/login_replies.h"
#include "login/password_window.h"
#include "login/role_image.h"
#include "net/field_codec.h"
#include "tests/login/login_world.h"

namespace {

using nettest::B;

// The password rules in their order: the first one broken decides.
TEST(CharacterPasswords, TheFirstRuleBrokenDecides) {
  // The rows hold the limits from both sides: 4 to 12 characters for the first password, 6 to 10
  // for the second. Result 5 serves both a refused character and two equal passwords, so only the
  // text and duration tell those apart. Four empty strings match each other and are equal as well,
  // yet the answer is 3, for the first password's length.
  const struct {
    const char *pw, *again, *second, *secondAgain;
    uint8_t result;
    const char* text;
    int32_t ms;
  } cases[] = {
      {"abcd", "abcd", "abcdef", "abcdef", 0, "", 0},
      {"abcdefABCDEF", "abcdefABCDEF", "abcdef1234", "abcdef1234", 0, "", 0},
      {"ab cd", "ab cd", "abcdef", "abcdef", 5, "Incorrect pass", 3'000},
      {"abcd", "abcd", "abc-def", "abc-def", 5, "Incorrect pass", 3'000},
      {"abcd", "ABCD", "abcdef", "abcdef", 1, "Pass not match", 2'000},
      {"abcd", "abcd", "abcdef", "abcdeg", 2, "Pass not match", 2'000},
      {"abc", "abc", "abcdef", "abcdef", 3, "Password below 4 ch", 2'000},
      {"abcd", "abcd", "abcde", "abcde", 4, "Pass below 6 chars", 2'000},
      {"abcdefABCDEF1", "abcdefABCDEF1", "abcdef", "abcdef", 3, "Password exceed 12 chars", 2'000},
      {"abcd", "abcd", "abcdef12345", "abcdef12345", 4, "Pass exceeds 10 char", 2'000},
      {"abcdef", "abcdef", "abcdef", "abcdef", 5, "Can't use same pass", 2'000},
      {"", "", "", "", 3, "Password below 4 ch", 2'000},
      // Rule 1 comes before the mismatch of rule 3.
      {"ab.", "xyz", "abcdef", "abcdef", 5, "Incorrect pass", 3'000},
  };
  for (const auto& c : cases) {
    const TPasswordCheck got = CheckCharacterPasswords(c.pw, c.again, c.second, c.secondAgain);
    EXPECT_EQ(got.Result, c.result) << c.pw << "/" << c.second;
    EXPECT_EQ(got.Refusal.Text, c.text) << c.pw << "/" << c.second;
    EXPECT_EQ(got.Refusal.DurationMs, c.ms) << c.pw << "/" << c.second;
  }
}

TEST(ColourCodes, NineLevelsMakeEachCode) {
  // Each code is nine levels read as decimal digits, the first level leading. With every level at
  // most 9 the largest code is 999,999,999, which fits in 32 bits.
  std::array<uint8_t, 45> levels{};
  levels.fill(4);
  EXPECT_EQ(ColourCodeOf(levels, 1), 444'444'444u);
  EXPECT_EQ(ColourCodeOf(levels, 2), 444'444'444u);
  // Each level becomes the last digit of its index, so the code shows which levels it took and in
  // what order. Levels 0 to 8 give 012345678, whose leading zero vanishes; the second code jumps
  // from level 11 to 39.
  for (size_t i = 0; i < 45; ++i)
    levels[i] = uint8_t(i % 10);
  EXPECT_EQ(ColourCodeOf(levels, 1), 12'345'678u);   // levels 0..8
  EXPECT_EQ(ColourCodeOf(levels, 2), 901'901'234u);  // 9, 10, 11, 39..44
}

TEST(CreationDoors, TheyOpenPast139At140) {
  // At 263 ms the offset is 139 and the doors still count as closed; at 266 ms it reaches 140 and
  // they are open. Later times stay at 140, so a late frame can't push the doors too far.
  const struct {
    double ms;
    int32_t offset;
    bool opened;
  } cases[] = {{0, 0, false},    {1, 1, false},    {200, 105, false},  {263, 139, false},
               {266, 140, true}, {400, 140, true}, {10'000, 140, true}};
  for (const auto& c : cases) {
    // A fresh flag for each row keeps an earlier row's true from passing for this row's result.
    bool opened = false;
    EXPECT_EQ(CreationDoorOffset(c.ms, opened), c.offset) << c.ms;
    EXPECT_EQ(opened, c.opened) << c.ms;
  }
}

// The window with the login road around it and the creation family on a
// real connection.
class CreateCharacter : public ::testing::Test {
 protected:
  // The login account and the form pointers are shared by the whole program, so each test starts
  // from a reset account and its own three windows. The name rule refuses just one word, "Rude".
  CreateCharacter() {
    ResetLoginAccount();
    CreateCharacterForm = &window_;
    InputPwAndDarkPw = &passwords_;
    SelectCharacterForm = &characters_;
    w_.Player.Id = 4'000;
    CreateCharacterLinks().NameAllowed = [this](std::string_view name) { return name != "Rude"; };
  }
  ~CreateCharacter() override {
    // The links hold a callback made by this test and the creation request can still hold
    // passwords. Both outlive the fixture unless they are emptied here.
    CreateCharacterLinks() = {};
    SelectCharacterForm = nullptr;
    InputPwAndDarkPw = nullptr;
    CreateCharacterForm = nullptr;
    WipeCreateCharacterRequest();
    ResetLoginAccount();
  }

  // Opens the window and walks it to the name page.
  void ToNamePage(uint8_t noPasswordStep = 0, uint8_t accountForm = 0) {
    window_.Open(noPasswordStep, accountForm);
    // The window's buttons go by number: 1 is OK, 2 goes forward, 3 goes back and 4 restores the
    // default colours.
    window_.ButtonClick(2);
    // A failed ASSERT in a helper leaves only the helper; the calling test still runs on.
    ASSERT_EQ(window_.Page, 2);
  }
  // From the name page to page 5 with an accepted name and spent points.
  void ToColourPage(const std::string& name = "Ann") {
    window_.NameEditor->SetText(name);
    window_.ButtonClick(2);
    // The forward click has just sent the 9/2 name check. It is dropped here so that tests can
    // count the later requests alone.
    w_.ClearSent();
    // The page turns only when the server's answer 9/3 with result 0 arrives, so the helper plays
    // that answer itself.
    ASSERT_TRUE(w_.Connect.DispatchBody(B({9, 3, 0})));
    ASSERT_EQ(window_.Page, 3);
    // Stat arrows come in pairs: for stat n, 2n - 1 takes a point back and 2n adds one. Arrows 2,
    // 4, 6, 8 and 10 therefore spend the pool of five, without which page 3 would not let go.
    for (int i = 0; i < 5; ++i)
      window_.StatArrowClick(2 * (i + 1));  // one point on each stat
    // The first click leaves the stats for the patron page and the second leaves that for the
    // colours. No patron has to be picked, as one is already set on arrival.
    window_.ButtonClick(2);
    window_.ButtonClick(2);
    ASSERT_EQ(window_.Page, 5);
  }

  logintest::LoginWorld w_{RegisterCreationMessages, RegisterLoginMessages};
  TFq_SelectCharacter characters_;
  TGy_InputPwAndDarkPw passwords_;
  TGY_CreateCharacter window_;
};

TEST_F(CreateCharacter, OpeningShowsTheFirstPageAndKeepsTheLastSexAndStyle) {
  window_.Open(0, 1);
  EXPECT_TRUE(window_.Visible);
  EXPECT_EQ(window_.Page, 1);
  EXPECT_EQ(window_.UseAccountPasswordForm, 1);
  EXPECT_EQ(window_.DoorState, 1);
  // Styles 1 to 5 are male and 6 to 10 female, each at picture index style - 1. The ending _n
  // marks a picture that isn't chosen.
  EXPECT_EQ(window_.StylePictures[0]->PictureName, "Char_Male_1");
  EXPECT_EQ(window_.StylePictures[5]->PictureName, "Char_Female_1_n");
  window_.ShowFemaleChoices();
  window_.PrevStyle();  // 6 wraps to 10
  EXPECT_EQ(window_.FemaleStyle, 10);
  EXPECT_EQ(window_.CurrentStyle, 10);
  EXPECT_EQ(window_.StylePictures[9]->PictureName, "Char_Female_5");
  EXPECT_EQ(window_.StylePictures[0]->PictureName, "Char_Male_1_n");
  // The female styles form a ring of their own: after 10 comes 6, not male style 1.
  window_.NextStyle();
  EXPECT_EQ(window_.FemaleStyle, 6);
  window_.NextStyle();
  window_.ButtonClick(2);
  EXPECT_EQ(window_.Preview->Body->BodyType, 4);
  EXPECT_EQ(window_.Preview->Body->LookVariant, 1);  // style 7 is the second female style
  window_.NameEditor->SetText("Ann");
  // Hiding clears the page and the typed name, while the sex and the style chosen last survive
  // into the next opening.
  window_.Hide();
  EXPECT_EQ(window_.Page, 0);
  EXPECT_EQ(window_.NameEditor->Text, "");
  window_.Open(1, 1);
  EXPECT_EQ(window_.UseAccountPasswordForm, 0);  // read only without the no-password step
  EXPECT_EQ(window_.Sex, 2);
  EXPECT_EQ(window_.FemaleStyle, 7);
}

TEST_F(CreateCharacter, BackFromTheFirstPageReturnsToTheList) {
  window_.Open(0, 0);
  // A nonzero stage is set first, so the 0 expected below proves that going back resets it.
  GroundStage = 3;
  window_.ButtonClick(3);
  EXPECT_FALSE(window_.Visible);
  EXPECT_TRUE(characters_.Visible);
  EXPECT_EQ(characters_.DoorState, 1);
  EXPECT_EQ(GroundStage, 0u);
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{B({63, 3})});
}

TEST_F(CreateCharacter, TheNameIsCheckedHereThenByTheServer) {
  ToNamePage();
  // The three names fail for being empty, for having eleven bytes where ten are allowed, and for
  // the word rule of the fixture. None of them may reach the server.
  const struct {
    std::string name;
    const char* note;
  } refused[] = {{"", "No name"}, {"Elevenbytes", "Name is too long"}, {"Rude", "Don't swear!"}};
  for (const auto& c : refused) {
    // The note is cleared for each row, or the previous row's text could satisfy the check.
    w_.Timed.Text.clear();
    window_.NameEditor->Text = c.name;
    window_.ButtonClick(2);
    EXPECT_EQ(w_.Timed.Text, c.note) << c.name;
    EXPECT_EQ(window_.Page, 2) << c.name;
  }
  EXPECT_TRUE(w_.Sent().empty());

  window_.NameEditor->SetText("Tenbytes10");
  window_.ButtonClick(2);
  window_.ButtonClick(2);  // ignored while the first check is pending
  // Back is held up by the pending check as well, so the page is still 2 when the answer comes.
  window_.ButtonClick(3);
  EXPECT_EQ(w_.Sent(),
            std::vector<std::string>{B({9, 2, 'T', 'e', 'n', 'b', 'y', 't', 'e', 's', '1', '0'})});
  EXPECT_EQ(window_.Page, 2);

  // Results 1 and 2 end the wait with a note and leave the name in the editor for correction. An
  // unknown result such as 7 does nothing, so the check stays pending.
  const struct {
    std::string body;
    const char* note;
    bool pending;
  } answers[] = {{B({9, 3, 1}), "Name in use, enter another!", false},
                 {B({9, 3, 2}), "Illegal name, enter another!", false},
                 {B({9, 3, 7}), "", true}};
  for (const auto& a : answers) {
    // The refusals clear the flag, so it is set again to give every answer a waiting check.
    window_.NameCheckPending = 1;
    w_.Timed.Text.clear();
    EXPECT_TRUE(w_.Connect.DispatchBody(a.body));
    EXPECT_EQ(w_.Timed.Text, a.note);
    EXPECT_EQ(window_.NameCheckPending != 0, a.pending);
    EXPECT_EQ(window_.Page, 2);
    EXPECT_EQ(window_.NameEditor->Text, "Tenbytes10");
  }
  // No result byte: a range error the dispatcher logs; nothing changes.
  EXPECT_FALSE(w_.Connect.DispatchBody(B({9, 3})));
  EXPECT_EQ(window_.NameCheckPending, 1);
  // Showing again clears the flag; the accepting answer turns the page.
  window_.Show();
  EXPECT_EQ(window_.NameCheckPending, 0);
  EXPECT_TRUE(w_.Connect.DispatchBody(B({9, 3, 0})));
  EXPECT_EQ(window_.Page, 3);
  EXPECT_TRUE(window_.NameLabelVisible);
  // An acceptance outside the name page changes nothing.
  EXPECT_TRUE(w_.Connect.DispatchBody(B({9, 3, 0})));
  EXPECT_EQ(window_.Page, 3);
}

TEST_F(CreateCharacter, StatsMustAllBeSpentAndPatronsKeepTheElementAtTwoOrThree) {
  ToNamePage();
  window_.NameEditor->SetText("Ann");
  window_.ButtonClick(2);
  ASSERT_TRUE(w_.Connect.DispatchBody(B({9, 3, 0})));
  window_.StatArrowClick(1);  // nothing to take back
  EXPECT_EQ(window_.StatPool, 5);
  for (int i = 0; i < 6; ++i)
    window_.StatArrowClick(2);  // all five on Strength, the sixth refused
  // Taking one point back leaves four on Strength and one in the pool, enough for the page to
  // refuse the forward click.
  window_.StatArrowClick(1);
  window_.ButtonClick(2);
  EXPECT_EQ(w_.Timed.Text, "Stats pts not spent");
  EXPECT_EQ(window_.Page, 3);
  // Arrow 10 adds to the fifth stat. Stats counts from 1, so that is Stats[5], and the pool is now
  // empty.
  window_.StatArrowClick(10);
  EXPECT_EQ(window_.Stats[1], 4);
  EXPECT_EQ(window_.Stats[5], 1);
  window_.ShowStatHint(4);
  EXPECT_EQ(window_.TitleList->Lines, std::vector<std::string>{"Wisdom"});
  window_.ButtonClick(2);
  EXPECT_EQ(window_.Page, 4);
  EXPECT_EQ(window_.Element, 3);
  // Values outside the range go to the nearer end: 1 becomes 2 and 9 becomes 3. The repeated 2 and
  // 3 show that choosing the current patron again changes nothing.
  for (const int e : {2, 2, 3, 3, 1, 9}) {
    window_.SelectPatron(e);
    EXPECT_EQ(window_.Element, e < 2 ? 2 : e > 3 ? 3 : e);
  }
  window_.SelectPatron(2);
  EXPECT_EQ(window_.PatronPictures[0]->PictureName, "Icon_ElePatron_2_1");
  EXPECT_EQ(window_.DescriptionList->Lines.at(1), "Kind spirit born from morning dew.");
}

TEST_F(CreateCharacter, ColourLevelsStopAtTheEndsAndReset) {
  ToNamePage();
  ToColourPage();
  // A reference to the preview's own levels, so the checks below see every click without fetching
  // them again.
  std::array<uint8_t, 45>& body = window_.Preview->Body->PattDigits;
  window_.SelectColourPart(2);  // eyes: levels 39, 40, 41
  // Five clicks take red from 4 to 9 and the last two must be ignored; below, four of the six
  // clicks take green to 0. Unlike the stat arrows, odd numbers 1 and 5 raise here, while 4
  // lowers.
  for (int i = 0; i < 7; ++i)
    window_.ColourArrowClick(1);  // red up, stops at 9
  for (int i = 0; i < 6; ++i)
    window_.ColourArrowClick(4);  // green down, stops at 0
  EXPECT_EQ(body[39], 9);
  EXPECT_EQ(body[40], 0);
  EXPECT_EQ(window_.Preview->Face->PattDigits[39], 9);
  window_.SelectColourPart(1);
  window_.ColourArrowClick(5);  // hair blue up: level 5
  EXPECT_EQ(body[5], 5);
  window_.ButtonClick(4);  // Default: all 45 levels
  for (size_t i = 0; i < 45; ++i)
    EXPECT_EQ(body[i], 4) << i;
  // Hair red goes to 5 first, so the 4 found after going back comes from the reset and not from an
  // untouched level.
  window_.ColourArrowClick(1);
  window_.ButtonClick(3);  // back to page 4 resets the colours
  EXPECT_EQ(window_.Page, 4);
  EXPECT_EQ(body[3], 4);
  window_.ButtonClick(3);
  // The spent points survive the way back, so one is taken from Strength and returned. The pool is
  // empty again and the forward click passes.
  window_.StatArrowClick(1);
  window_.StatArrowClick(2);
  window_.ButtonClick(2);
  window_.SelectPatron(2);
  EXPECT_EQ(window_.Page, 4);
}

// With the no-password step, OK on page 5 sends the whole request: 21 bytes,
// the stats as Strength, Agility, Wisdom, Intelligence, Constitution.
TEST_F(CreateCharacter, WithoutThePasswordStepOkSendsTheRequest) {
  ToNamePage(1);
  window_.NameEditor->SetText("Ann");
  window_.ButtonClick(2);
  ASSERT_TRUE(w_.Connect.DispatchBody(B({9, 3, 0})));
  for (const int arrow : {2, 2, 4, 6, 8})
    window_.StatArrowClick(arrow);  // S 2, C 1, I 1, W 1
  window_.ButtonClick(2);
  window_.SelectPatron(2);
  window_.ButtonClick(2);
  // With no password page to follow, page 5 is the last one and offers OK in place of the forward
  // button.
  EXPECT_TRUE(window_.OkButton->Visible);
  EXPECT_FALSE(window_.NextButton->Visible);
  w_.ClearSent();
  window_.ButtonClick(1);
  const std::vector<std::string> sent = w_.Sent();
  // The count is asserted rather than expected because indexing an empty vector below would be
  // undefined.
  ASSERT_EQ(sent.size(), 1u);
  // Both colour codes go lowest byte first: 1C AF 7D 1A is 0x1A7DAF1C, which is 444,444,444. The
  // element follows, then the stats in the request's order, which differs from that of the arrows:
  // Constitution is second on the page but last here.
  EXPECT_EQ(sent[0], B({9,    1,    3,    0, 0, 0, 0x1C, 0xAF, 0x7D, 0x1A, 0x1C,
                        0xAF, 0x7D, 0x1A, 2, 2, 0, 1,    1,    1,    0}));
  EXPECT_EQ(sent[0].size(), 21u);  // codes 444,444,444; element 2; stats S 2, A 0, W 1, I 1, C 1
  EXPECT_FALSE(window_.Visible);
  EXPECT_EQ(window_.Page, 0);
  EXPECT_EQ(LoginAccount().RememberedPassword, kRememberedPasswordPlaceholder);
}

TEST_F(CreateCharacter, ThePasswordStepValidatesThenSendsBothPasswords) {
  ToNamePage();
  ToColourPage();
  window_.ButtonClick(2);
  EXPECT_EQ(window_.Page, 6);
  EXPECT_TRUE(passwords_.Visible);
  EXPECT_EQ(passwords_.Background, "Form_InputPw_1");
  EXPECT_EQ(passwords_.CancelButton->PictureName, "Btn_Prev_L");
  // Editors 0 and 1 take the first password and its repeat, 2 and 3 the second password and its
  // repeat. The differing repeat must keep the request back and the page open.
  passwords_.Editors[0]->SetText("abcd");
  passwords_.Editors[1]->SetText("abce");
  w_.ClearSent();
  passwords_.OkButton->OnLeftUp();
  EXPECT_EQ(w_.Timed.Text, "Pass not match");
  EXPECT_TRUE(w_.Sent().empty());
  EXPECT_EQ(window_.Page, 6);

  passwords_.Editors[1]->SetText("abcd");
  passwords_.Editors[2]->SetText("second");
  passwords_.Editors[3]->SetText("second");
  // Enter in the fourth editor after a click presses OK.
  passwords_.FieldFocused(4);
  // FieldFocused counts from 1, so 4 means Editors[3]. No editor follows it, and moving on
  // confirms instead.
  passwords_.NextField();
  const std::vector<std::string> sent = w_.Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The fixed part is 21 bytes. Each password adds a length byte before its text: 1 + 4 for "abcd"
  // and 1 + 6 for "second".
  EXPECT_EQ(sent[0].size(), 21u + 5 + 7);
  EXPECT_EQ(sent[0].substr(21), B({4, 'a', 'b', 'c', 'd', 6, 's', 'e', 'c', 'o', 'n', 'd'}));
  EXPECT_FALSE(passwords_.Visible);
  EXPECT_EQ(passwords_.Editors[0]->Text, "");  // wiped on hiding
  EXPECT_FALSE(window_.Visible);
  EXPECT_TRUE(CreateCharacterRequest().Password.empty());
  // The reconnect keeps the password in memory only.
  EXPECT_EQ(w_.Login.ReconnectPassword, "abcd");
}

TEST_F(CreateCharacter, BackFromThePasswordsReturnsToTheColourPage) {
  ToNamePage();
  ToColourPage();
  window_.ButtonClick(2);
  passwords_.CancelButton->OnLeftUp();
  EXPECT_EQ(window_.Page, 5);
  EXPECT_FALSE(passwords_.Visible);
  EXPECT_TRUE(window_.NextButton->Visible);
}

TEST_F(CreateCharacter, TheTestAccountPathSendsTheSecondPasswordWithNineThree) {
  // On this path the first password is the remembered account password, so the form asks only for
  // the second one, in boxes 2 and 3.
  LoginAccount().RememberedPassword = "acct12";
  ToNamePage(0, 1);
  ToColourPage();
  window_.ButtonClick(2);
  EXPECT_TRUE(w_.TestAccount.Visible);
  EXPECT_FALSE(w_.TestAccount.PasswordPage);
  w_.TestAccount.Boxes[2]->SetText("second");
  w_.TestAccount.Boxes[3]->SetText("second");
  w_.ClearSent();
  w_.TestAccount.OkButton->OnLeftUp();
  const std::vector<std::string> sent = w_.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), B({9, 3}));
  // Right after the fixed 21 bytes comes the second password; the account password itself is not
  // in the body.
  EXPECT_EQ(sent[0].substr(21), B({6, 's', 'e', 'c', 'o', 'n', 'd'}));
  EXPECT_FALSE(window_.Visible);
  EXPECT_EQ(LoginAccount().RememberedPassword, kRememberedPasswordPlaceholder);
  // The reconnect password has to be taken before the remembered one is replaced by the
  // placeholder, or it would hold the placeholder.
  EXPECT_EQ(w_.Login.ReconnectPassword, "acct12");
}

TEST_F(CreateCharacter, CreationBodiesAreNeverCaptured) {
  CreateCharacterRequest().Password = "abcd";
  CreateCharacterRequest().SecondPassword = "second";
  // Minors 1 and 3 are the requests that can carry passwords, so the capture must stay empty even
  // while it is switched on.
  for (const uint8_t minor : {1, 3}) {
    net::Connection().CaptureProtocol = true;
    w_.Connect.Send(9, minor, 0);
    EXPECT_EQ(CapturedProtocolBody, "") << int(minor);
  }
  CreateCharacterRequest().Name = "Ann";
  // The capture is still on from the last round, and the name check carries only a name. Its body
  // appearing here shows that the two above were skipped on purpose, not for want of capturing.
  w_.Connect.Send(9, 2, 0);
  EXPECT_EQ(CapturedProtocolBody, B({9, 2, 'A', 'n', 'n'}));
}

// Deleting a character asks both passwords in the same window, kind 2.
TEST_F(CreateCharacter, DeletionAsksThePasswordsThenSends) {
  characters_.Characters[1].Name = "Ann";
  characters_.Characters[1].Level = 5;
  // The fixture registers only the creation and login families, so the deletion request needs its
  // builder added before the click.
  RegisterCharacterMessages(w_.Connect.Handlers, w_.Connect.Builders);
  // This is the character list's own numbering, where 2 asks for deletion.
  characters_.ButtonClick(2);
  EXPECT_TRUE(passwords_.Visible);
  EXPECT_EQ(passwords_.Background, "Form_InputPw_2");
  EXPECT_EQ(passwords_.CancelButton->PictureName, "Btn_Cancel_1");
  passwords_.Editors[0]->SetText("abcd");
  passwords_.Editors[1]->SetText("abcd");
  passwords_.Editors[2]->SetText("second");
  passwords_.Editors[3]->SetText("second");
  w_.ClearSent();
  passwords_.OkButton->OnLeftUp();
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{
                           B({35, 2, 1, 4, 'a', 'b', 'c', 'd', 6, 's', 'e', 'c', 'o', 'n', 'd'})});
  EXPECT_FALSE(passwords_.Visible);
  EXPECT_TRUE(characters_.Visible);
  characters_.ButtonClick(2);
  passwords_.CancelButton->OnLeftUp();
  EXPECT_FALSE(passwords_.Visible);
  EXPECT_TRUE(characters_.Visible);
  // The sent list was not cleared after the first deletion, so a count of one means that
  // cancelling sent nothing.
  EXPECT_EQ(w_.Sent().size(), 1u);
}

}  // namespace
