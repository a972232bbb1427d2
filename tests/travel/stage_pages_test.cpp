// The stage pages: the battle's condition blocks and where they are drawn,
// the teleport page's pages, row rules, question and coins, and the instance
// page's sub-tabs.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <utility>
#include <vector>

#include "battle/field/fight_field.h"
#include "features/travel/stage_widgets.h"
#include "fixtures/sample_font.h"
#include "gui/widgets/fixed_button.h"
#include "tests/support/fight_field_builder.h"
#include "tests/travel/stage_fixture.h"
#include "text/draw_font.h"

namespace {
namespace stage_pages_cases {

using nettest::B;
using stage_test::StageTest;
using Lines = std::vector<std::string>;

// --- Battle information --------------------------------------------------------------

class StageBattlePageTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    // Battle role 1 is the value the teleport tests use for a player in a battle; it is set after
    // the base SetUp, on the player that the base fixture provides.
    player_.BattleRole = 1;
  }
  void TearDown() override {
    // The battle field goes first, while the stage fixture it was opened under still stands.
    CloseFightField();
    StageTest::TearDown();
  }
  std::pair<Lines, Lines> Blocks() const {
    Lines win, lose;
    // ConditionBlocks fills two output lists; returning them as a pair lets one EXPECT_EQ check
    // both blocks at once.
    StageBattlePage->ConditionBlocks(win, lose);
    return {win, lose};
  }
  fixtures::FightFieldBuilder b_;
};

// Each block is either the battle's own texts or a stock line, and the battle kind, the battle
// code and the side of the fighter in slot 1 decide which. The first check runs before any battle
// exists and expects two empty blocks, without even the stock lines.
TEST_F(StageBattlePageTest, TheBlocksFollowTheBattleKindTheConditionsAndTheArenaSide) {
  EXPECT_EQ(Blocks(), std::pair(Lines{}, Lines{})) << "no battle";
  struct Case {
    const char* Name;
    uint8_t Kind;
    int32_t Code;
    uint8_t FirstSide;
    Lines WinTexts, LoseTexts;
    Lines Win, Lose;
  };
  // Kind 12 shows its stock pair even though a lose text "L" is listed. Empty lists fall back to
  // "Kill Foe" and "Defeat". With code 99997 and slot 1 on side 2, the listed win texts move to
  // the lose block, the win block takes the stock line and "L" is shown nowhere. Side 1 leaves the
  // texts in place, and so does code 99998 even on side 2, which pins the upper end of the range.
  const Case cases[] = {
      {"fort", 12, 1, 1, {}, {"L"}, {"Fort broken"}, {"Defeat"}},
      {"plain", 3, 1, 1, {}, {}, {"Kill Foe"}, {"Defeat"}},
      {"listed", 3, 1, 2, {"W1", "W2"}, {"L"}, {"W1", "W2"}, {"L"}},
      {"arena, first slot on side 2", 3, 99997, 2, {"W1", "W2"}, {"L"}, {"Kill Foe"}, {"W1", "W2"}},
      {"arena, first slot on side 1", 3, 99992, 1, {"W1"}, {"L"}, {"W1"}, {"L"}},
      {"beyond the arenas", 3, 99998, 2, {"W1"}, {"L"}, {"W1"}, {"L"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Place comes before the dereference below, because nothing else in this test sets up a
    // battle. Slot 1 is used again in each round, so only the newest side counts.
    b_.Place({.Slot = 1, .Id = 5, .Side = c.FirstSide});
    TFightField& field = *FightField();
    field.BattleKind = c.Kind;
    field.BattleCode = c.Code;
    field.WinTexts = c.WinTexts;
    field.LoseTexts = c.LoseTexts;
    EXPECT_EQ(Blocks(), std::pair(c.Win, c.Lose));
  }
}

TEST_F(StageBattlePageTest, TheLinesAreCentredOnTheWindowThatShowsThem) {
  // The order matters: the fonts are written, then the directory cache is dropped, and only then
  // is the font object built, so a listing cached earlier cannot hide the new files.
  fixtures::WriteSampleFonts(dir_.Path());
  platform::ForgetDirectoryCache();
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  // The target is 800 pixels wide, the same row length that the scan below uses in y * 800 + x.
  DrawFont->SetTarget(800, 600, FrameBuffer);
  b_.Open();
  BattleStageForm->Show();
  ASSERT_TRUE(StageBattlePage->Visible);
  const int32_t x0 = BattleStageForm->Left, y0 = BattleStageForm->Top;
  EXPECT_EQ(std::pair(StageBattlePage->Left, StageBattlePage->Top), std::pair(x0, y0));
  // Clearing after Show leaves only what the direct Paint call draws, since the scan counts every
  // nonzero pixel.
  std::fill_n(FrameBuffer, 800 * 600, uint16_t(0));
  StageBattlePage->Paint();
  // The drawn pixels of a band of 24 rows: their leftmost and rightmost
  // columns, -1 when none.
  const auto span = [](int32_t top) {
    int32_t first = -1, last = -1;
    for (int32_t y = top; y < top + 24; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (FrameBuffer[y * 800 + x] != 0) {
          if (first == -1 || x < first) first = x;
          last = std::max(last, x);
        }
    return std::pair(first, last);
  };
  // "Kill Foe" starts 8 x 12 / 2 left of x + 160, "Defeat" 6 x 12 / 2.
  const auto [winFirst, winLast] = span(y0 + 100);
  // "Kill Foe" is 8 x 12 = 96 pixels wide, so it spans x0 + 112 up to x0 + 208. The first lit
  // pixel need only fall inside the first 12-pixel cell, because a glyph may leave blank columns
  // at its edge. A blank band gives -1 and fails here.
  EXPECT_GE(winFirst, x0 + 160 - 48);
  EXPECT_LT(winFirst, x0 + 160 - 48 + 12);
  EXPECT_LT(winLast, x0 + 160 + 48);
  const auto [loseFirst, loseLast] = span(y0 + 275);
  // "Defeat" is 6 x 12 = 72 pixels wide, so its span is x0 + 124 up to x0 + 196.
  EXPECT_GE(loseFirst, x0 + 160 - 36);
  EXPECT_LT(loseFirst, x0 + 160 - 36 + 12);
  EXPECT_LT(loseLast, x0 + 160 + 36);
  // 124 is 100 + 24, the band right below the first win line; a second line there would leave
  // pixels.
  EXPECT_EQ(span(y0 + 124), std::pair(-1, -1)) << "one line each";

  // Away from battle mode nothing is drawn.
  std::fill_n(FrameBuffer, 800 * 600, uint16_t(0));
  // Only the mode changes and the page is not hidden, so the blank result must come from Paint
  // itself.
  BattleStageForm->Mode = THb_StageForm::kMissions;
  StageBattlePage->Paint();
  EXPECT_EQ(span(y0 + 100), std::pair(-1, -1));
  // The font is a global, so it is deleted and nulled here to keep later tests from using a dead
  // pointer. The glyph caches are static and outlive the object, hence the separate reset.
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
}

// --- Teleport ------------------------------------------------------------------------

class StageTeleportPageTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    page_ = StageTeleportPage;
    // The mode is set before the window is shown, so it opens as the teleport window, and the page
    // is shown after it.
    StageForm->Mode = THb_StageForm::kTeleport;
    StageForm->Show();
    page_->Show();
  }
  // Overwrites the slot instead of adding to it, so a later call for the same slot replaces the
  // earlier stock.
  void Give(uint16_t item, uint8_t count, uint8_t slot) {
    player_.Inventory[slot].ItemId = item;
    player_.Inventory[slot].Count = count;
  }
  // Names count from 1, as Selected and Chosen do, so "Place7" is destination 7. Zero gives an
  // empty list.
  static Lines Numbered(int32_t n) {
    Lines l;
    for (int32_t i = 1; i <= n; ++i)
      l.push_back("Place" + std::to_string(i) + " of the north");
    return l;
  }
  THb_Stage_Info_TeleportSubForm* page_ = nullptr;
};

// Pages advance by five but show up to six rows, so destination 6 is both the last row of page one
// and the first of page two. An empty list still reads as one page, and an arrow at either end
// changes nothing.
TEST_F(StageTeleportPageTest, APageShowsFiveDestinationsAndTheFirstOfTheNextAndTheArrowsStop) {
  EXPECT_EQ(page_->PageText(), "1 / 1");
  page_->SetDestinations(Numbered(7), {});
  EXPECT_EQ(page_->PageText(), "1 / 2");
  ASSERT_EQ(page_->List->Lines.size(), 6u);
  EXPECT_EQ(page_->List->Lines[5], "Place6 of the north");
  page_->NextPage();
  EXPECT_EQ(page_->List->Lines, (Lines{"Place6 of the north", "Place7 of the north"}));
  page_->NextPage();
  EXPECT_EQ(page_->PageText(), "2 / 2");
  page_->PrevPage();
  page_->PrevPage();
  EXPECT_EQ(page_->PageText(), "1 / 2");
  EXPECT_EQ(page_->List->Lines.size(), 6u);
}

// Selected holds the destination's number over all pages, counted from 1, while ClickRow takes a
// row of the current page, counted from 0.
TEST_F(StageTeleportPageTest, ARowClickSelectsWithItsPictureAndASecondClickLetsGo) {
  page_->SetDestinations(Numbered(7), {40, 41, 42});
  page_->ClickRow(1);
  // Row 1 of page one is destination 2, and its picture is the second entry of the list, 41.
  EXPECT_EQ(page_->Selected, 2);
  EXPECT_TRUE(page_->TeleportButton->Visible);
  EXPECT_EQ(page_->PictureIndex, 41);
  page_->ClickRow(1);
  EXPECT_EQ(page_->Selected, -1);
  EXPECT_FALSE(page_->TeleportButton->Visible);
  EXPECT_EQ(page_->PictureIndex, -1);
  page_->ClickRow(0);
  page_->ClickRow(3);
  EXPECT_EQ(page_->Selected, 4);
  EXPECT_EQ(page_->PictureIndex, -1) << "past the picture list";
  // A row past the list selects nothing.
  page_->NextPage();
  // Page two has only destinations 6 and 7, so row 4 is empty and the earlier selection, 4, stays.
  page_->ClickRow(4);
  EXPECT_EQ(page_->Selected, 4);
  // The selection is highlighted again on its page only.
  page_->ClickRow(1);
  // Five destinations on the page before, plus row 1, plus 1 makes 7.
  EXPECT_EQ(page_->Selected, 7);
  page_->PrevPage();
  EXPECT_EQ(page_->List->SelectedIndex, -1);
  page_->NextPage();
  EXPECT_EQ(page_->List->SelectedIndex, 1);
}

// The expected texts fit a name cut after its first space, with that space kept: "Harbor of the
// east" gives "Harbor ", a text with no space gives nothing, and " lead" gives a lone space, hence
// the double gap.
TEST_F(StageTeleportPageTest, TheQuestionNamesTheFirstWordOfTheDestination) {
  for (const auto& [text, question] :
       {std::pair<std::string, std::string>{"Harbor of the east",
                                            "Port to Harbor It cost 1 Point. Are you sure?"},
        {"Harbor", "Port to It cost 1 Point. Are you sure?"},
        {" lead", "Port to  It cost 1 Point. Are you sure?"}}) {
    SCOPED_TRACE(text);
    // The double click of the round before hid the window, so each round shows it again.
    StageForm->Show();
    page_->SetDestinations({"First place", text}, {});
    page_->DblClickRow(1);
    EXPECT_EQ(question_.Text, question);
    EXPECT_EQ(page_->Chosen, 2);
    EXPECT_FALSE(StageForm->Visible);
    EXPECT_FALSE(page_->Visible);
  }
  // Cancel brings the stage window back.
  question_.CancelClick();
  EXPECT_TRUE(StageForm->Visible);
  EXPECT_TRUE(Sent().empty());
}

// Each refusal must leave the question empty, no destination chosen and the window open. Only the
// team and battle cases tell the player why; an empty list or a missing selection is passed over
// in silence.
TEST_F(StageTeleportPageTest, TheRefusalsAskNothing) {
  struct Case {
    const char* Name;
    int32_t Destinations;
    uint8_t TeamRole;
    uint8_t BattleRole;
    std::vector<std::pair<std::string, int32_t>> Texts;
  };
  for (const Case& c :
       {Case{"empty list", 0, 0, 0, {}}, Case{"team member", 3, 2, 0, {{"Cant do in team", 1000}}},
        Case{"in a battle", 3, 0, 1, {{"Can't use here", 1500}}},
        Case{"nothing selected", 3, 0, 0, {}}}) {
    SCOPED_TRACE(c.Name);
    texts_.clear();
    question_.Text.clear();
    page_->SetDestinations(Numbered(c.Destinations), {});
    player_.TeamRole = c.TeamRole;
    player_.BattleRole = c.BattleRole;
    page_->AskTeleport();
    EXPECT_EQ(texts_, c.Texts);
    EXPECT_EQ(question_.Text, "");
    EXPECT_EQ(page_->Chosen, 0);
    EXPECT_TRUE(StageForm->Visible);
  }
}

// The coins are checked when OK is clicked. Three loose coins are just enough, two are not, and a
// single bag pays with no loose coin at all.
TEST_F(StageTeleportPageTest, TheRequestNeedsThreeSilverCoinsAndABagCountsFifty) {
  struct Case {
    uint8_t Coins;
    uint8_t Bags;
    bool Sends;
  };
  for (const Case& c : {Case{3, 0, true}, Case{2, 0, false}, Case{0, 1, true}}) {
    SCOPED_TRACE(testing::Message() << int(c.Coins) << " coins, " << int(c.Bags) << " bags");
    ClearSent();
    texts_.clear();
    Give(30000, c.Coins, 4);
    Give(30328, c.Bags, 9);
    StageForm->Show();
    page_->SetDestinations(Numbered(7), {});
    // Page two, row 1 is destination 7, the number expected as the third byte of the request.
    page_->NextPage();
    page_->ClickRow(1);
    page_->AskTeleport();
    question_.OkClick();
    if (c.Sends) {
      EXPECT_EQ(Sent(), std::vector<std::string>{B({88, 10, 7, 0, 0, 0})});
      EXPECT_TRUE(texts_.empty());
    } else {
      EXPECT_TRUE(Sent().empty());
      EXPECT_EQ(
          texts_,
          (std::vector<std::pair<std::string, int32_t>>{{"Insufficient sliver coins", 2000}}));
    }
  }
}

// --- Instance page -------------------------------------------------------------------

using StageDupPageTest = StageTest;

// A press on a locked page must change neither the pressed tab nor the window's picture. Once
// unlocked, the tabs exclude each other, and each one sets the picture of the stage window, not of
// the page.
TEST_F(StageDupPageTest, OnlyTheChooseTabAnswersUntilThePageIsUnlocked) {
  StageForm->Mode = THb_StageForm::kInstance;
  StageForm->Show();
  StageDupPage->Show();
  EXPECT_EQ(StageForm->PictureName, "Form_StageDup_3");
  EXPECT_EQ(std::pair(StageDupPage->Left, StageDupPage->Width),
            std::pair(StageForm->Left, StageForm->Width));
  THb_TabBtn* info = StageDupPage->SubTabs[THb_Stage_DupSubForm::kInfoTab];
  info->OnLeftDown();
  EXPECT_EQ(StageDupPage->PressedSubTab(), THb_Stage_DupSubForm::kChooseTab);
  EXPECT_EQ(StageForm->PictureName, "Form_StageDup_3");
  StageDupPage->Unlocked = true;
  info->OnLeftDown();
  EXPECT_EQ(StageDupPage->PressedSubTab(), THb_Stage_DupSubForm::kInfoTab);
  EXPECT_FALSE(StageDupPage->SubTabs[THb_Stage_DupSubForm::kChooseTab]->StayDown);
  EXPECT_EQ(StageForm->PictureName, "Form_StageDup_1");
  EXPECT_FALSE(StageDupPage->PrevButton->Visible);
  StageDupPage->SubTabs[THb_Stage_DupSubForm::kMemberTab]->OnLeftDown();
  EXPECT_EQ(StageForm->PictureName, "Form_StageDup_2");
  EXPECT_TRUE(StageDupPage->NextButton->Visible);
  // Showing again takes the pressed tab's picture.
  StageForm->PictureName = "other";
  // The name was overwritten just before, so the expected picture can only come from this Show,
  // which also has to remember the member tab.
  StageDupPage->Show();
  EXPECT_EQ(StageForm->PictureName, "Form_StageDup_2");
}

}  // namespace stage_pages_cases
}  // namespace
