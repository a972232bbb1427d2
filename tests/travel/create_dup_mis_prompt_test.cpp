// The creation window's OK and double click, the note prompt and the room
// request it sends, and the hand-over of the window's place to the instance
// and stage windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/fixed_button.h"
#include "platform/registration.h"
#include "tests/travel/create_dup_mis_fixture.h"

namespace {
namespace create_dup_prompt_cases {

using dup_create_test::DupCreateTest;
using dup_create_test::Texts;

const std::string kBig5 = "\xA4\x40";  // one double-byte character

// Each test starts with twelve instances on two pages, scenes 7001 to 7012, and the creation
// window open at the place of the instance window.
class DupPromptTest : public DupCreateTest {
 protected:
  void SetUp() override {
    DupCreateTest::SetUp();
    LoadScenes(Numbered(12));
    // The place has to be set before Show, because the creation window takes it over at that
    // moment. The prompt's expected coordinates are counted from it.
    instance_->SetPosition(100, 40);
    create_->Show();
  }
  // A click on row `row` of the shown list.
  void ClickRow(int32_t row) {
    // The list acts on the row under the mouse, so setting HoverRow picks the row and the click
    // coordinates can stay 0.
    create_->ShownList->HoverRow = row;
    create_->ShownList->LeftButtonUp(0, 0, 0);
  }
  void DoubleClickRow(int32_t row) {
    create_->ShownList->HoverRow = row;
    create_->ShownList->DblClick();
  }
  // The prompt opened on row `row` with the note typed in it.
  void Prompt(int32_t row, const std::string& note) {
    // The OK button needs a selected row. A failing ASSERT_TRUE leaves only this helper, and the
    // calling test goes on after it.
    ClickRow(row);
    create_->OkButton->Press();
    ASSERT_TRUE(prompt_->Visible);
    prompt_->Memo->Text = note;
  }
  static std::string Request(uint16_t scene, const std::string& note) {
    // The scene goes low byte first, followed by the note's length in bytes and the note itself.
    // 7004 is 0x1B5C and is sent as 0x5C, 0x1B.
    return nettest::B({85, 3, scene & 0xFF, scene >> 8, int(note.size())}) + note;
  }
};

// Every state is tried through both entrances. The player's own id is 500, so a leader id of 500
// or 0 lets the prompt open, while 77 marks somebody else's team. The room state is looked at
// before the team: a leader in a started room is told to leave.
TEST_F(DupPromptTest, TheOkButtonAndTheDoubleClickRefuseTheSameWay) {
  struct Case {
    const char* Name;
    bool Select;
    uint8_t DupState;
    uint32_t Leader;
    const char* Refusal;  // empty: the prompt opens
  };
  for (const Case c : {Case{"no row", false, 0, 0, "Select instance to make"},
                       Case{"in a room", true, 1, 0, "Leave instance first"},
                       Case{"started", true, 2, 500, "Leave instance first"},
                       Case{"team member", true, 0, 77, "Player can't create"},
                       Case{"leader", true, 0, 500, ""}, Case{"alone", true, 0, 0, ""}}) {
    SCOPED_TRACE(c.Name);
    for (const bool viaDoubleClick : {false, true}) {
      create_->ResetSelection();
      // An open prompt locks the selection, so it must be closed before ClickRow can choose a row
      // for the next round.
      prompt_->Hide();
      texts_.clear();
      player_.DupState = c.DupState;
      player_.TeamLeaderId = c.Leader;
      if (c.Select) ClickRow(2);
      if (viaDoubleClick) {
        // A double click does not select by itself. In the case without a row it lands on row 2
        // and is still refused for want of a selection.
        DoubleClickRow(2);
      } else {
        create_->OkButton->Press();
      }
      if (*c.Refusal != '\0') {
        EXPECT_EQ(texts_, (Texts{{c.Refusal, 1500}}));
        EXPECT_FALSE(prompt_->Visible);
      } else {
        EXPECT_TRUE(texts_.empty());
        EXPECT_TRUE(prompt_->Visible);
        // The prompt stands 60 to the right of and 285 below the window's corner at (100, 40).
        EXPECT_EQ(prompt_->Left, 160);
        EXPECT_EQ(prompt_->Top, 325);
        EXPECT_EQ(device_.FFocusedObject, prompt_->Memo);
      }
    }
  }
  // Opening the prompt sends nothing. The request waits for the prompt's own OK button.
  EXPECT_TRUE(Sent().empty());
}

TEST_F(DupPromptTest, TheNoteIsTrimmedCountedInBytesAndSentWithItsLength) {
  struct Case {
    const char* Name;
    std::string Typed;
    std::string Note;  // as sent
  };
  // 20 single bytes and four double-byte characters make 24 characters but 28 bytes, exactly the
  // limit. With three blanks around it the text is 31 bytes long and still passes, so trimming
  // comes before counting.
  const std::string k28 = std::string(20, 'x') + kBig5 + kBig5 + kBig5 + kBig5;
  for (const Case& c :
       {Case{"28 bytes", k28, k28}, Case{"28 bytes inside blanks", "  " + k28 + " ", k28},
        Case{"blanks and controls off the ends", " \t\rhi there\r\n ", "hi there"},
        Case{"big5 at the end", "  " + kBig5, kBig5}, Case{"empty", "  ", ""}}) {
    SCOPED_TRACE(c.Name);
    const std::string& note = c.Note;
    ClearSent();
    // A sent request closes the creation window, so each round has to open it again.
    create_->Show();
    Prompt(3, c.Typed);
    std::vector<std::string> screened;
    // The hook records what reaches the word check, which must be the trimmed note and not the
    // typed text.
    DupMisLinks().IsTextClean = [&screened](const std::string& t) {
      screened.push_back(t);
      return true;
    };
    prompt_->OkButton->Press();
    // Row 3 counts from zero, so it is the fourth instance, scene 7004.
    EXPECT_EQ(Sent(), (std::vector<std::string>{Request(7004, note)}));
    // An empty note is sent without the word check.
    EXPECT_EQ(screened, note.empty() ? std::vector<std::string>{} : std::vector<std::string>{note});
    EXPECT_EQ(prompt_->Memo->Text, "");
    EXPECT_FALSE(prompt_->Visible);
    EXPECT_FALSE(create_->Visible);
  }
  EXPECT_TRUE(texts_.empty());
}

// The limit is 28 bytes: 27 letters and one double-byte character make 29. Prompt assigns the
// memo's text directly, which gets past the limit on typing and lets the length check behind the
// OK button be reached.
TEST_F(DupPromptTest, ARefusedNoteSendsNothing) {
  struct Case {
    const char* Name;
    std::string Typed;
    bool Clean;
    Texts Shown;
  };
  for (const Case& c :
       {Case{"29 bytes", std::string(27, 'x') + kBig5, true, {{"Message too long", 1500}}},
        Case{"29 bytes inside blanks",
             " " + std::string(29, 'x') + " ",
             true,
             {{"Message too long", 1500}}},
        Case{"screened out", "bad word", false, {{"Text contains illegal letters", 1000}}}}) {
    SCOPED_TRACE(c.Name);
    texts_.clear();
    create_->Show();
    Prompt(0, c.Typed);
    DupMisLinks().IsTextClean = [&c](const std::string&) { return c.Clean; };
    prompt_->OkButton->Press();
    EXPECT_EQ(texts_, c.Shown);
    EXPECT_TRUE(Sent().empty());
    // A refusal closes only the prompt. The creation window stays open, so the player can try
    // again.
    EXPECT_TRUE(create_->Visible);
    EXPECT_FALSE(prompt_->Visible);
  }
  // Entering a room while the prompt was open stops the request too.
  texts_.clear();
  Prompt(0, "note");
  // The state changes after the prompt has opened, so the refusal can only come from a second
  // check made when OK is pressed.
  player_.DupState = 1;
  prompt_->OkButton->Press();
  EXPECT_EQ(texts_, (Texts{{"Leave instance first", 1500}}));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(DupPromptTest, TypingStopsAtTheNoteLimitAndClosingEmptiesIt) {
  Prompt(0, "");
  // Typed characters beyond the 28th are dropped and the first 28 are kept.
  prompt_->Memo->TypeText(std::string(30, 'a'));
  EXPECT_EQ(prompt_->Memo->Text, std::string(28, 'a'));
  prompt_->CloseCross->Press();
  EXPECT_FALSE(prompt_->Visible);
  EXPECT_EQ(prompt_->Memo->Text, "");
}

TEST_F(DupPromptTest, WhileThePromptIsOpenThePageAndTheSelectionStay) {
  Prompt(4, "");
  // The arrow and the row click must both be ignored here, since the request will be made for the
  // row that was chosen when the prompt opened.
  create_->NextButton->Press();
  EXPECT_EQ(create_->Page, 1);
  ClickRow(1);
  EXPECT_EQ(create_->SelectedRow, 4);
  // The window and the list each hold the selection, and the two must agree.
  EXPECT_EQ(create_->ShownList->SelectedIndex, 4);
  prompt_->CloseButton->Press();
  create_->NextButton->Press();
  EXPECT_EQ(create_->Page, 2);
  // A new page clears the selection.
  EXPECT_EQ(create_->SelectedRow, -1);
  Prompt(1, "");
  // Row 1 of page 2 is index 10 + 1 in the full list, the twelfth instance.
  EXPECT_EQ(create_->ShownList->SceneIdOf(1), 7012);
  create_->PrevButton->Press();
  EXPECT_EQ(create_->Page, 2);
  EXPECT_EQ(create_->SelectedRow, 1);
  prompt_->CloseButton->Press();
  create_->PrevButton->Press();
  EXPECT_EQ(create_->Page, 1);
}

TEST_F(DupPromptTest, TheWindowTakesAndGivesBackTheInstanceWindowsPlace) {
  // The place is taken over only on Show, so the window is hidden first and opened again after the
  // move.
  create_->Hide();
  instance_->SetPosition(200, 30);
  create_->Show();
  EXPECT_EQ(create_->Left, 200);
  EXPECT_EQ(create_->Top, 30);
  create_->SetPosition(250, 60);
  // The members button closes this window and opens the instance window on its members page.
  create_->PageButtons[TCreateDupMisForm::kMembersButton]->Press();
  EXPECT_FALSE(create_->Visible);
  EXPECT_TRUE(instance_->Visible);
  EXPECT_EQ(instance_->Page, TDupMisForm::kMembersPage);
  // Shown, the instance window stands where the stage window stands.
  EXPECT_EQ(instance_->Left, stage_->Left);
  EXPECT_EQ(instance_->Top, stage_->Top);
  // Closing the group hides a window that was not open: the place stays.
  instance_->SetPosition(10, 20);
  create_->Hide();
  // The members button had already hidden the creation window, so this second Hide must not hand
  // its old place on.
  EXPECT_EQ(instance_->Left, 10);

  create_->Show();
  create_->SetPosition(120, 90);
  create_->MissionTab->Press();
  EXPECT_FALSE(create_->Visible);
  EXPECT_TRUE(stage_->Visible);
  // The mission tab passes the place on as well, this time to the stage window, which opens where
  // the creation window was dragged.
  EXPECT_EQ(stage_->Left, 120);
  EXPECT_EQ(stage_->Top, 90);
}

TEST_F(DupPromptTest, ThePageButtonsFollowTheRoom) {
  const auto left = [this](TCreateDupMisForm::TPageButton b) {
    TFq_FixedButton* button = create_->PageButtons[b];
    // A hidden button reads as -1, so one comparison covers both visibility and place.
    return button->Visible ? button->Left : -1;
  };
  using F = TCreateDupMisForm;
  TFq_HInputDevice device;
  // The buttons are laid out while the window is painted, so their places can be read only after a
  // paint. Outside a room the two visible buttons close up to the left; inside one all four stand
  // 66 pixels apart.
  create_->PaintTree(device);
  EXPECT_EQ((std::vector<int32_t>{left(F::kInfoButton), left(F::kMembersButton),
                                  left(F::kQueueButton), left(F::kCreateButton)}),
            (std::vector<int32_t>{-1, -1, 21, 87}));
  player_.DupState = 1;
  create_->PaintTree(device);
  EXPECT_EQ((std::vector<int32_t>{left(F::kInfoButton), left(F::kMembersButton),
                                  left(F::kQueueButton), left(F::kCreateButton)}),
            (std::vector<int32_t>{21, 87, 153, 219}));
}

// The world entry's row.
class OneStep : public registration::StepRegistry {
 public:
  // The registry keeps one step only, and a second registration would replace the first. The
  // action is stored and not run, so the test decides when the world is entered.
  void Register(std::string_view Key, registration::Action Run) override {
    key = std::string(Key);
    run = std::move(Run);
  }
  std::string key;
  registration::Action run;
};

TEST_F(DupPromptTest, EnteringTheWorldAndClosingClearTheSelection) {
  OneStep entry;
  RegisterCreateDupMisEntry(entry);
  EXPECT_EQ(entry.key, "CreateDupMisForm");
  ClickRow(2);
  // Running the step clears both copies of the selection but leaves the window open, whereas the
  // close button below clears and hides.
  entry.run();
  EXPECT_EQ(create_->SelectedRow, -1);
  EXPECT_EQ(create_->ShownList->SelectedIndex, -1);
  EXPECT_TRUE(create_->Visible);
  ClickRow(2);
  create_->CloseButton->Press();
  EXPECT_EQ(create_->SelectedRow, -1);
  EXPECT_FALSE(create_->Visible);
}

}  // namespace create_dup_prompt_cases
}  // namespace
