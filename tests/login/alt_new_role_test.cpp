// The four-page new-character form: the name page's checks and 9/2, the
// stats pool, the password checks in their order, 9/1 byte for byte, the
// way back to the list, and wiped passwords.
#include <gtest/gtest.h>

#include "actors/human.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "login/alt_new_role.h"
#include "login/create_character.h"
#include "login/creation_messages.h"
#include "login/login_messages.h"
#include "login/role_image.h"
#include "tests/login/login_world.h"

namespace {

using nettest::B;

class AltNewRole : public ::testing::Test {
 protected:
  AltNewRole() {
    SelectCharacterForm = &characters_;
    CreateCharacterLinks().NameAllowed = [](std::string_view name) { return name != "Rude"; };
    form_.Show();
  }
  ~AltNewRole() override {
    CreateCharacterLinks() = {};
    SelectCharacterForm = nullptr;
    WipeCreateCharacterRequest();
  }

  // The name page passed as if the server had approved the name.
  void ToStatsPage() {
    form_.NameBox->SetText("Ann");
    form_.NameApproved = true;
    form_.NextPage();
    form_.NextPage();
    ASSERT_EQ(form_.Page, 2);
  }
  void SpendPool() {
    for (const int stat : {1, 2, 2, 4, 4, 4})
      form_.StatPlus(stat);
  }
  void SetPasswords(const char* a, const char* b, const char* c, const char* d) {
    form_.PasswordBoxes[0]->SetText(a);
    form_.PasswordBoxes[1]->SetText(b);
    form_.PasswordBoxes[2]->SetText(c);
    form_.PasswordBoxes[3]->SetText(d);
  }

  logintest::LoginWorld w_{RegisterCreationMessages, RegisterLoginMessages};
  TFq_SelectCharacter characters_;
  TCw_mansel form_;
};

TEST_F(AltNewRole, TheNamePageChecksLocallyThenAsksTheServerAndWaits) {
  form_.NameBox->Clear();
  form_.NextPage();
  EXPECT_EQ(w_.Timed.Text, "Enter a name");
  form_.NameBox->SetText("Rude");
  form_.NextPage();
  EXPECT_EQ(w_.Timed.Text, "Name contains illegal words");
  EXPECT_TRUE(w_.Sent().empty());
  form_.NameBox->SetText("Ann");
  form_.NextPage();
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{B({9, 2, 'A', 'n', 'n'})});
  // Nothing approves the name: the page stays.
  EXPECT_EQ(form_.Page, 0);
}

TEST_F(AltNewRole, TheStatsPoolHoldsTheStatsPageUntilSpent) {
  ToStatsPage();
  form_.StatMinus(1);  // not below 0
  EXPECT_EQ(form_.StatPool, 6);
  form_.NextPage();
  EXPECT_EQ(w_.Timed.Text, "Stats pts not spent");
  EXPECT_EQ(form_.Page, 2);
  SpendPool();
  form_.StatPlus(5);  // the pool is empty
  EXPECT_EQ(form_.Stats[5], 0);
  form_.StatMinus(4);
  EXPECT_EQ(form_.StatPool, 1);
  form_.StatPlus(4);
  form_.NextPage();
  EXPECT_EQ(form_.Page, 3);
}

TEST_F(AltNewRole, PasswordRefusalsComeInTheirOrder) {
  ToStatsPage();
  SpendPool();
  form_.NextPage();
  struct Case {
    const char* a;
    const char* b;
    const char* c;
    const char* d;
    const char* note;
  };
  const Case cases[] = {
      {"", "", "", "", ""},
      {"abcdef", "abcdeg", "x", "y", "Pass not match"},
      {"abcdef", "abcdef", "x", "y", "Pass not match"},
      {"", "", "second", "second", "Set pass field empty"},
      {"abcdef", "abcdef", "", "", "Set del pass empty"},
      {"abc", "abc", "second", "second", "Passwords must be 6+ chars"},
  };
  for (const Case& c : cases) {
    w_.Timed.Text.clear();
    SetPasswords(c.a, c.b, c.c, c.d);
    form_.NextPage();
    EXPECT_EQ(w_.Timed.Text, c.note) << c.a << "/" << c.c;
    EXPECT_EQ(form_.Page, 3);
  }
  EXPECT_TRUE(w_.Sent().empty());
}

TEST_F(AltNewRole, TheLastPageSendsTheCreationRequestAndWipes) {
  form_.SelectElement(3);
  ToStatsPage();
  SpendPool();
  form_.NextPage();
  SetPasswords("abcdef", "abcdef", "second", "second");
  // Enter walks the boxes; after the fourth it runs Next.
  for (int box = 0; box < 4; ++box)
    form_.PasswordEnter(box);
  const std::vector<std::string> sent = w_.Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Look codes 444444444 and 444444222; element 3; stats S 1, A 0, W 3, I 0, C 2.
  EXPECT_EQ(sent[0], B({9,    1,    1,   0,   0, 0,   0x1C, 0xAF, 0x7D, 0x1A, 0x3E, 0xAE,
                        0x7D, 0x1A, 3,   1,   0, 3,   0,    2,    0,    6,    'a',  'b',
                        'c',  'd',  'e', 'f', 6, 's', 'e',  'c',  'o',  'n',  'd'}));
  EXPECT_EQ(form_.Page, 4);
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(form_.PasswordBoxes[0]->Text, "");
  EXPECT_TRUE(CreateCharacterRequest().Password.empty());
}

TEST_F(AltNewRole, WithoutThePasswordPageTheStatsPageSendsNoPasswords) {
  form_.SkipPasswords = true;
  ToStatsPage();
  SpendPool();
  form_.NextPage();
  const std::vector<std::string> sent = w_.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 21u);
  EXPECT_FALSE(form_.Visible);
}

TEST_F(AltNewRole, BackFromTheFirstPageReturnsToTheList) {
  ToStatsPage();
  form_.PrevPage();
  EXPECT_EQ(form_.Page, 1);
  form_.PrevPage();
  EXPECT_TRUE(w_.Sent().empty());
  form_.PrevPage();
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{B({63, 3})});
  EXPECT_TRUE(characters_.Visible);
  EXPECT_EQ(characters_.DoorState, 1);
}

TEST_F(AltNewRole, ColoursMoveTheChosenPartsDigitsWithinZeroToNine) {
  form_.SelectColourPart(4);
  for (int i = 0; i < 8; ++i)
    form_.ChangeChannel(0, +1);
  EXPECT_EQ(form_.Channels[0], 9);
  EXPECT_EQ(form_.Preview->Body->PattDigits[24], 9);
  form_.ChangeChannel(3, +1);  // no such channel
  form_.DefaultColours();
  EXPECT_EQ(form_.Preview->Body->PattDigits[24], 2);  // the first body button
  EXPECT_EQ(form_.Preview->Body->PattDigits[0], 4);
}

TEST_F(AltNewRole, EachPageShowsItsOwnControlsAndZoomHidesThePreview) {
  EXPECT_TRUE(form_.BodyButtons[0]->Visible);
  EXPECT_FALSE(form_.BodyButtons[2]->Visible);  // an ordinary account
  EXPECT_FALSE(form_.BodyButtons[4]->Visible);
  EXPECT_FALSE(form_.ZoomButton->Visible);
  form_.NameBox->SetText("Ann");
  form_.NameApproved = true;
  form_.NextPage();
  EXPECT_FALSE(form_.BodyButtons[0]->Visible);
  EXPECT_TRUE(form_.ChannelButtons[5]->Visible);
  EXPECT_TRUE(form_.Preview->Visible);
  form_.ZoomButton->OnLeftUp();
  EXPECT_EQ(form_.PictureName, "form_NewRole_3");
  EXPECT_FALSE(form_.Preview->Visible);
  form_.NextPage();
  EXPECT_TRUE(form_.StatButtons[0]->Visible);
  EXPECT_FALSE(form_.ChannelButtons[0]->Visible);
  form_.StatButtons[1]->OnLeftUp();  // plus on the first stat
  EXPECT_EQ(form_.Stats[0], 1);
  EXPECT_EQ(form_.StatPool, 5);
}

}  // namespace
