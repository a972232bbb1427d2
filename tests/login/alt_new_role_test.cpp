// The four-page new-character form: the name page's checks and 9/2, the
// stats pool, the password checks in their order, 9/1 byte for byte, the
// way back to the list, wiped passwords, the style arrows, what each page
// draws, and the world entry's reset.
#include <gtest/gtest.h>

#include "actors/human.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "graphics/digit_pictures.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "login/alt_new_role.h"
#include "login/create_character.h"
#include "login/creation_messages.h"
#include "login/login_messages.h"
#include "login/role_image.h"
#include "platform/registration.h"
#include "tests/login/login_paint_fixture.h"
#include "tests/login/login_world.h"
#include "tests/login/role_recorder.h"

namespace {

using nettest::B;

// Each test drives one form directly, through its page methods and button handlers. w_ collects
// what is sent and the last timed notice, and characters_ is the list that the way back leads to.
class AltNewRole : public ::testing::Test {
 protected:
  AltNewRole() {
    SelectCharacterForm = &characters_;
    CreateCharacterLinks().NameAllowed = [](std::string_view name) { return name != "Rude"; };
    form_.Show();
  }
  // This body runs before the members are destroyed, so the global pointer to characters_ is gone
  // before the object is. The creation request outlives a test and could hold its passwords, hence
  // the wipe.
  ~AltNewRole() override {
    CreateCharacterLinks() = {};
    SelectCharacterForm = nullptr;
    WipeCreateCharacterRequest();
  }

  // The name page passed as if the server had approved the name.
  void ToStatsPage() {
    form_.NameBox->SetText("Ann");
    // With the approval set by hand, NextPage moves on without sending 9/2, so tests that use this
    // helper can count sent messages from zero.
    form_.NameApproved = true;
    form_.NextPage();
    form_.NextPage();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(form_.Page, 2);
  }
  // Spends exactly the six points of the pool: one on stat 1, two on stat 2 and three on stat 4.
  // Stats count from 0.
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
  // The local word check runs before the request, so a refused name never reaches the server.
  form_.NextPage();
  EXPECT_EQ(w_.Timed.Text, "Name contains illegal words");
  EXPECT_TRUE(w_.Sent().empty());
  form_.NameBox->SetText("Ann");
  form_.NextPage();
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{B({9, 2, 'A', 'n', 'n'})});
  // Nothing approves the name: the page stays.
  EXPECT_EQ(form_.Page, 0);
}

TEST_F(AltNewRole, ANameAnNpcBearsIsRefused) {
  namespace f = tables::npc_field;
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  npcs.Add().Str(f::Name, f::NameCapacity, "Gus").U16(f::Id, 500);
  tables::ListNoticeSink notices;
  TFNpc table;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  // The global points at a local table, so it is set back to null before the test ends. The EXPECT
  // lines in between do not return early and cannot skip that.
  NpcTable = &table;
  form_.NameBox->SetText("Gus");
  form_.NextPage();
  EXPECT_EQ(w_.Timed.Text, "Name contains illegal words");
  // One letter more than the NPC's name is accepted, so the whole name is compared, not its
  // beginning.
  form_.NameBox->SetText("Gust");
  form_.NextPage();
  NpcTable = nullptr;
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{B({9, 2, 'G', 'u', 's', 't'})});
}

TEST_F(AltNewRole, TheStatsPoolHoldsTheStatsPageUntilSpent) {
  ToStatsPage();
  // Taking from a stat that is already 0 must not pay a point into the pool, or it would grow past
  // six.
  form_.StatMinus(1);  // not below 0
  EXPECT_EQ(form_.StatPool, 6);
  form_.NextPage();
  EXPECT_EQ(w_.Timed.Text, "Stats pts not spent");
  EXPECT_EQ(form_.Page, 2);
  SpendPool();
  form_.StatPlus(5);  // the pool is empty
  EXPECT_EQ(form_.Stats[5], 0);
  // Taking a point back refills the pool to 1, which would hold the page again, so the point is
  // spent once more before Next.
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
  // The first two texts are the password and its repeat, the last two the delete password and its
  // repeat. Four empty boxes are refused without a notice. Otherwise a mismatch in either pair
  // comes first, then an empty pair, then the length: in row four the pairs match, so the empty
  // password is what gets reported.
  const Case cases[] = {
      {"", "", "", "", ""},
      {"abcdef", "abcdeg", "x", "y", "Pass not match"},
      {"abcdef", "abcdef", "x", "y", "Pass not match"},
      {"", "", "second", "second", "Set pass field empty"},
      {"abcdef", "abcdef", "", "", "Set del pass empty"},
      {"abc", "abc", "second", "second", "Passwords must be 6+ chars"},
  };
  for (const Case& c : cases) {
    // Two rows in a row expect the same notice and the first expects none, so a text left from an
    // earlier row would hide a missing or an unwanted one.
    w_.Timed.Text.clear();
    SetPasswords(c.a, c.b, c.c, c.d);
    form_.NextPage();
    EXPECT_EQ(w_.Timed.Text, c.note) << c.a << "/" << c.c;
    EXPECT_EQ(form_.Page, 3);
  }
  EXPECT_TRUE(w_.Sent().empty());
}

TEST_F(AltNewRole, TheLastPageSendsTheCreationRequestAndWipes) {
  // Chosen before the pages are turned, so the request also shows that the element survives the
  // moves between pages.
  form_.SelectElement(3);
  ToStatsPage();
  SpendPool();
  form_.NextPage();
  SetPasswords("abcdef", "abcdef", "second", "second");
  // Enter walks the boxes; after the fourth it runs Next.
  for (int box = 0; box < 4; ++box)
    form_.PasswordEnter(box);
  const std::vector<std::string> sent = w_.Sent();
  // Exactly one message: the first three Next presses send nothing, and Enter in the first three
  // boxes does not send early.
  ASSERT_EQ(sent.size(), 1u);
  // Look codes 444444444 and 444444222; element 3; stats S 1, A 0, W 3, I 0, C 2.
  EXPECT_EQ(sent[0], B({9,    1,    1,   0,   0, 0,   0x1C, 0xAF, 0x7D, 0x1A, 0x3E, 0xAE,
                        0x7D, 0x1A, 3,   1,   0, 3,   0,    2,    0,    6,    'a',  'b',
                        'c',  'd',  'e', 'f', 6, 's', 'e',  'c',  'o',  'n',  'd'}));
  // The page number still moves on to 4 although the form is hidden; the world entry's reset is
  // what brings it back to 0.
  EXPECT_EQ(form_.Page, 4);
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(form_.PasswordBoxes[0]->Text, "");
  // The password is held in the form's boxes and in the shared request, and both copies must be
  // emptied once the message is out.
  EXPECT_TRUE(CreateCharacterRequest().Password.empty());
}

TEST_F(AltNewRole, WithoutThePasswordPageTheStatsPageSendsNoPasswords) {
  form_.SkipPasswords = true;
  ToStatsPage();
  SpendPool();
  form_.NextPage();
  const std::vector<std::string> sent = w_.Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The message stops before the first password length: 2 bytes of message numbers, 4 after them,
  // 8 for the two look codes, 1 for the element and 6 for the stats make 21. Two six-letter
  // passwords with their length bytes would add 14.
  EXPECT_EQ(sent[0].size(), 21u);
  EXPECT_FALSE(form_.Visible);
}

TEST_F(AltNewRole, BackFromTheFirstPageReturnsToTheList) {
  ToStatsPage();
  form_.PrevPage();
  EXPECT_EQ(form_.Page, 1);
  // This step goes from page 1 to page 0 and must stay silent; only a further step back from page
  // 0 sends 63/3 and shows the list.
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
  // Counted from the 2 that DefaultColours gives, eight steps up would reach 10; the channel stops
  // at 9, so it stays a single decimal digit of the look code.
  for (int i = 0; i < 8; ++i)
    form_.ChangeChannel(0, +1);
  EXPECT_EQ(form_.Channels[0], 9);
  EXPECT_EQ(form_.Preview->Body->PattDigits[24], 9);
  // Channels holds three entries, 0 to 2, so index 3 has to be ignored rather than written past
  // the end.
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
  // Next is pressed while still zoomed in, so the stats page must come up properly from that state
  // as well.
  form_.NextPage();
  EXPECT_TRUE(form_.StatButtons[0]->Visible);
  EXPECT_EQ(form_.ElementButtons[0]->Caption, "Eart");
  EXPECT_EQ(form_.ElementButtons[3]->Caption, "Wind");
  EXPECT_FALSE(form_.ChannelButtons[0]->Visible);
  form_.StatButtons[1]->OnLeftUp();  // plus on the first stat
  EXPECT_EQ(form_.Stats[0], 1);
  EXPECT_EQ(form_.StatPool, 5);
}

TEST_F(AltNewRole, StyleArrowsWrapWithinTheStyleSetOfTheBody) {
  logintest::RoleRecorder roles;
  // Style counts by picture set. Button 3 looks up "004h", button 4 "005h" and button 0 "001";
  // button 1 finds no entry here.
  roles.Counts = {{"001", 3}, {"004h", 5}, {"005h", 2}};
  THuman& body = *form_.Preview->Body;
  TFq_FixedButton& next = *form_.StyleArrows[0];
  TFq_FixedButton& previous = *form_.StyleArrows[1];
  EXPECT_EQ(next.PictureName, "Arrow_L2");
  EXPECT_TRUE(next.Visible);

  form_.SelectBody(3);
  previous.OnLeftUp();  // 0 back to the last of five
  EXPECT_EQ(body.LookVariant, 4);
  // The face is a separate figure and has to follow the body's variant, or the two would show
  // different styles.
  EXPECT_EQ(form_.Preview->Face->LookVariant, 4);
  next.OnLeftUp();
  EXPECT_EQ(body.LookVariant, 0);
  next.OnLeftUp();
  EXPECT_EQ(body.LookVariant, 1);

  // The variant 1 reached with the previous body is kept. With only two styles, next gives 2,
  // which wraps to 0; had the choice reset it, the result would be 1.
  form_.SelectBody(4);  // two styles of its own
  next.OnLeftUp();
  EXPECT_EQ(body.LookVariant, 0);

  form_.SelectBody(0);  // the style word, within "001"
  // For this body the arrows move BodyPicture instead of LookVariant. In a set of three, next
  // takes 2 to 0 and previous takes 0 back to 2, while LookVariant keeps its 0.
  body.BodyPicture = 2;
  next.OnLeftUp();
  EXPECT_EQ(body.BodyPicture, 0);
  previous.OnLeftUp();
  EXPECT_EQ(body.BodyPicture, 2);
  EXPECT_EQ(body.LookVariant, 0);

  form_.SelectBody(1);  // no style set: nothing moves
  next.OnLeftUp();
  EXPECT_EQ(body.BodyPicture, 2);
  // With no count to wrap within, the arrow must leave the variant alone, even one that is not 0.
  roles.Counts.clear();  // a missing set neither
  form_.SelectBody(3);
  body.LookVariant = 3;
  previous.OnLeftUp();
  EXPECT_EQ(body.LookVariant, 3);

  form_.NameBox->SetText("Ann");
  form_.NameApproved = true;
  form_.NextPage();
  EXPECT_FALSE(next.Visible);
}

TEST_F(AltNewRole, TheWorldEntryResetsTheForm) {
  // Stands in for the step registry: it keeps the registered action instead of running it, so the
  // test decides when the world entry happens.
  struct Entry : registration::StepRegistry {
    void Register(std::string_view key, registration::Action run) override {
      EXPECT_EQ(key, "NewCharacterForm");
      Run = std::move(run);
    }
    registration::Action Run;
  } entry;
  RegisterManselEntry(entry);
  ASSERT_TRUE(entry.Run);
  // ManselForm is still null here, and the step has to cope with that.
  entry.Run();  // no form made yet
  ManselForm = &form_;
  ToStatsPage();
  SpendPool();
  form_.ZoomButton->OnLeftUp();
  form_.PasswordBoxes[0]->SetText("abcdef");
  entry.Run();
  // Cleared before the checks, which read form_ directly, so the global does not outlive the
  // fixture's form.
  ManselForm = nullptr;
  EXPECT_EQ(form_.Page, 0);
  EXPECT_EQ(form_.StatPool, 6);
  // SpendPool had put three points here. The pool and the stats must be reset together, or their
  // sum would no longer be six.
  EXPECT_EQ(form_.Stats[4], 0);
  EXPECT_FALSE(form_.Zoomed);
  EXPECT_EQ(form_.ZoomButton->PictureName, "btn_ZoomIn");
  EXPECT_EQ(form_.NameBox->Text, "");
  EXPECT_EQ(form_.PasswordBoxes[0]->Text, "");
}

// What each page draws over the form's picture, from the form's corner.
class AltNewRolePaint : public LoginPaintTest {
 protected:
  void SetUp() override {
    LoginPaintTest::SetUp();
    Solid("icon_sexPatch", 6, 6, kRed);
    for (const char* bar : {"icon_05", "icon_06", "icon_07"})
      Solid(bar, 120, 16, kGreen);
    // One colour for the whole digit picture: a yellow pixel shows that a number is drawn at a
    // place, but not which number.
    Solid("Num_Blue1_1", 8, 120, kYellow);
    LoadNumberPictures();
    form_ = std::make_unique<TCw_mansel>();
    form_->Show();
  }
  void TearDown() override {
    // The form goes first, while the digit pictures and the base fixture's drawing set-up still
    // exist.
    form_.reset();
    ResetDigitPictures();
    LoginPaintTest::TearDown();
  }
  // A pixel of the frame from the form's corner (175, 150).
  static uint16_t At(int32_t x, int32_t y) { return Fb(175 + x, 150 + y); }

  logintest::RoleRecorder roles_;
  std::unique_ptr<TCw_mansel> form_;
};

TEST_F(AltNewRolePaint, TheNamePageDrawsThePreviewTheFaceAndTheSexMark) {
  form_->SelectBody(3);
  roles_.Counts = {{"004h", 5}};
  // The count must be in place before this call, since without one the style does not move. One
  // step from 0 gives variant 1, seen below in the hair call.
  form_->ChangeStyle(+1);
  form_->Paint();
  ASSERT_FALSE(roles_.Calls.empty());
  // The body stands in the preview's box at (323, 136), 40 x 90.
  EXPECT_EQ(roles_.Calls.front().substr(0, 9), "004:4000 ");
  EXPECT_EQ(roles_.Calls[1].substr(0, 10), "004h:4101 ");  // the second hair style
  // The body's point lies 18 right and 82 down inside its box, so it is near the bottom middle,
  // not at the corner.
  EXPECT_EQ(roles_.Points.front(), std::make_pair(175 + 323 + 18, 150 + 136 + 82));
  EXPECT_EQ(roles_.Calls.back().substr(0, 10), "004f:4602 ");
  EXPECT_EQ(roles_.Points.back(), std::make_pair(175 + 143, 150 + 207));
  EXPECT_EQ(At(24, 41), Rgb565(kRed));
}

TEST_F(AltNewRolePaint, TheColourPageDrawsEachChannelAsABarOfItsLevel) {
  form_->NameBox->SetText("Ann");
  form_->NameApproved = true;
  form_->NextPage();
  // A middle, the highest and the lowest level. Even level 0 leaves a bar one pixel wide.
  form_->Channels = {4, 9, 0};
  form_->Paint();
  // channel × 108 / 9 + 1 pixels: 49, 109 and 1.
  const struct { int32_t y, width; } bars[] = {{125, 49}, {167, 109}, {208, 1}};
  for (const auto& b : bars) {
    // Three pixels pin down each bar: its last column in its bottom row is green, the column after
    // it is empty, and so is the row below its 16. The picture is 120 wide, so even the full bar
    // of 109 is cut.
    EXPECT_EQ(At(83 + b.width - 1, b.y + 15), Rgb565(kGreen)) << b.y;
    EXPECT_EQ(At(83 + b.width, b.y), 0) << b.y;
    EXPECT_EQ(At(83, b.y + 16), 0) << b.y;
  }
  EXPECT_EQ(At(24, 41), 0);  // the sex mark is the name page's
}

TEST_F(AltNewRolePaint, TheStatsPageDrawsThePoolAndEachStat) {
  form_->NameBox->SetText("Ann");
  form_->NameApproved = true;
  form_->NextPage();
  form_->NextPage();
  form_->StatPlus(2);
  // Drops anything drawn earlier, so the yellow pixels below come from this one Paint.
  ClearFrame();
  form_->Paint();
  EXPECT_EQ(At(364, 96), Rgb565(kYellow));  // the pool, 5
  for (int32_t row = 0; row < 6; ++row)
    EXPECT_EQ(At(190, 97 + 23 * row), Rgb565(kYellow)) << row;
  // The rows are 23 pixels apart and there are six stats, so a seventh row must stay empty.
  EXPECT_EQ(At(190, 97 + 23 * 6), 0);
}

}  // namespace
