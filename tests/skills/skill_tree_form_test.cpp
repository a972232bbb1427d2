// The skill tree start window: its pages and backgrounds, the learnable,
// learned and mastered marks as the grades change, the refusals and the
// request, and a picture of the window.
#include "features/skills/skill_tree_form.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/light.h"
#include "data/skill_layout.h"
#include "data/skill_menu_table.h"
#include "data/skill_table.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_skill_study.h"
#include "fixtures/sample_skill_tree.h"
#include "fixtures/skill_study_writers.h"
#include "fixtures/table_writers.h"
#include "gui/input/input_device.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace skill_tree_form_cases {

namespace sf = tables::skill_field;

// Fire skills (element 1) on page 1: Strike (max 3, motion 1), Heal needing
// Strike, Blaze needing Strike and Heal; Cb (12515) on page 2; Wave, a
// water skill (element 2), on page 1.
constexpr uint16_t kStrike = 10001, kHeal = 10002, kBlaze = 10003, kCb = 12515, kWave = 10004;

// Fixture with a small skill table, a menu, a player and the form. The globals point at its
// members, so they hold good just while the fixture lives.
class SkillTreeFormTest : public PicDbTest {
 protected:
  // The player, with its element set, and the menu are in place before the form is built. No page
  // is open yet; a test that needs one calls Open().
  void SetUp() override {
    PicDbTest::SetUp();
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kSkillLayout);
    // Key is the index under which the player's grade is kept, separate from Id. Max decides when
    // a skill counts as mastered: Strike at grade 3, the others at 5.
    struct Row {
      uint16_t Id, Key;
      const char* Name;
      uint8_t Max;
      uint16_t Motion;
    };
    const Row rows[] = {{kStrike, 1, "Strike", 3, 1},
                        {kHeal, 2, "Heal", 5, 0},
                        {kBlaze, 3, "Blaze", 5, 0},
                        {kCb, 4, "Cb", 5, 0},
                        {kWave, 5, "Wave", 5, 0}};
    for (const Row& r : rows) {
      w.Add()
          .Str(sf::Name, sf::NameCapacity, r.Name)
          .U16(sf::Id, r.Id)
          .U16(sf::Key, r.Key)
          .U8(sf::MaxGrade, r.Max)
          .U16(sf::Motion2, r.Motion);
    }
    skills_.LoadFromBytes(w.Write(), {}, notices);
    SkillTable = &skills_;

    // Entries: skill, row, column, page, element, prerequisites (words 7-9).
    SkillMenuList = {};
    // Buttons are filled in the order of this list, so for element 1 on page 1 Strike, Heal and
    // Blaze get buttons 1, 2 and 3.
    const std::vector<TSkillMenuEntry> menu = {
        {0, kStrike, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, kHeal, 2, 1, 1, 1, 0, kStrike, 0, 0, 0, 0, 0, 0},
        {0, kBlaze, 1, 3, 1, 1, 0, kStrike, kHeal, 0, 0, 0, 0, 0},
        {0, kCb, 1, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, kWave, 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    SkillMenuCount = uint16_t(menu.size());
    // Entry numbers start at 1 because a button with Tag 0 stands for no entry. Cb becomes entry 4
    // and Wave entry 5, and LearnSkill takes these numbers.
    for (size_t k = 0; k < menu.size(); ++k)
      SkillMenuList[k + 1] = menu[k];

    player_ = std::make_unique<TPlayer>();
    // Attribute 24 is the player's element. It picks the background as well as the entries placed;
    // 1 matches the fire skills.
    player_->StoreAttribute(24, 1);
    LocalPlayer = player_.get();
    form_ = std::make_unique<TSkillTreeForm>();
    SkillTreeForm = form_.get();
    // The text is static, so it would otherwise carry over from an earlier test.
    TSkillTreeForm::RequestText.clear();
  }
  // Each global is cleared before the object behind it is destroyed, and the form goes before the
  // player it was built with.
  void TearDown() override {
    SkillTreeForm = nullptr;
    form_.reset();
    LocalPlayer = nullptr;
    player_.reset();
    SkillMenuList = {};
    SkillMenuCount = 0;
    SkillTable = nullptr;
    PicDbTest::TearDown();
  }

  TSkillTreeForm& F() { return *form_; }
  // Grades are stored by the skill's key, not its id: Strike, 10001, has its grade in slot 1. The
  // marks change at the next UpdateButtons call.
  void Grade(uint16_t id, uint8_t g) { player_->SkillGrades[skills_.GetKey(id)] = g; }
  // Opens the window through the handler of message 23, as a server reply would. The body stays in
  // a named string because the view handed on points into it.
  void Open() {
    const std::string body = fixtures::SkillTreeOpenBody();
    session_.Connect.Handlers.DispatchMessage(23, std::string_view(body).substr(1));
  }
  // Button j (1-based) of the page, by the entry it stands for.
  int32_t ButtonOf(uint16_t id) {
    // Slot 0 of the lists is no button, which leaves 0 free as the answer for a skill that is not
    // placed. A Tag is a menu entry number, so the id is looked up in the menu.
    for (int32_t j = 1; j <= TSkillTreeForm::kButtons; ++j) {
      const int32_t k = F().Icons[size_t(j)]->Tag;
      if (k > 0 && SkillMenuList[size_t(k)][1] == id) return j;
    }
    return 0;
  }

  TFSkill skills_;
  std::unique_ptr<TPlayer> player_;
  nettest::NetSession session_{RegisterSkillTreeMessages};
  std::unique_ptr<TSkillTreeForm> form_;
  // Declared before the message box, whose callback appends to it.
  std::vector<std::pair<std::string, int32_t>> shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

TEST_F(SkillTreeFormTest, ReplyOpensPageOneWithTheElementsBackground) {
  // A leftover page shows that the reply itself goes back to page 1.
  F().Page = 3;
  Open();
  EXPECT_TRUE(F().Visible);
  EXPECT_EQ(F().Page, 1);
  EXPECT_EQ(F().PictureName, "Form_SKillFireS1");
  player_->StoreAttribute(24, 2);
  Open();
  EXPECT_EQ(F().PictureName, "Form_SKillWaterS1");
  // Only the water skill of page 1 is placed now.
  EXPECT_EQ(ButtonOf(kWave), 1);
  EXPECT_EQ(ButtonOf(kStrike), 0);
}

TEST_F(SkillTreeFormTest, PageButtonsStopAtTheEndsAndTellWhichWasPressedLast) {
  struct Step {
    uint8_t From;
    bool Down;
    uint8_t Page;
    const char* Background;
  };
  // The digit ending the picture name follows the button, not the page: page 2 gets S1 when
  // reached upwards from 3 and S2 when reached downwards from 1. A press beyond page 1 or 4
  // changes neither page nor picture.
  const Step steps[] = {
      {1, false, 1, "unchanged"},       {3, false, 2, "Form_SKillFireS1"},
      {1, true, 2, "Form_SKillFireS2"}, {4, true, 4, "unchanged"},
      {2, true, 3, "Form_SKillFireS2"},
  };
  for (const Step& s : steps) {
    // Both values are set afresh so that no step depends on the one before. The marker text shows
    // whether the press assigned a picture at all.
    F().Page = s.From;
    F().PictureName = "unchanged";
    (s.Down ? F().DownButton : F().UpButton)->OnLeftUp();
    EXPECT_EQ(F().Page, s.Page) << int(s.From) << s.Down;
    EXPECT_EQ(F().PictureName, s.Background) << int(s.From) << s.Down;
  }
}

TEST_F(SkillTreeFormTest, PageChangeRebuildsTheButtons) {
  Open();
  EXPECT_EQ(ButtonOf(kStrike), 1);
  EXPECT_EQ(ButtonOf(kBlaze), 3);
  const TSkillTreeButton& learn = *F().LearnIcons[1];
  EXPECT_EQ(learn.PictureName, "con_sk1_g");
  EXPECT_EQ(learn.Hint, "Strike");
  // Cells are 40 wide and 34 high. Strike in row 1, column 1 lands at 36, 73; Blaze in column 3
  // lands at 116 from the left.
  EXPECT_EQ(learn.Left, 1 * 40 - 4);
  EXPECT_EQ(learn.Top, 1 * 34 + 39);
  EXPECT_EQ(F().Icons[1]->PictureName, "BtnSk10001");
  EXPECT_EQ(F().Icons[3]->Left, 3 * 40 - 4);
  F().DownButton->OnLeftUp();
  EXPECT_EQ(ButtonOf(kCb), 1);
  EXPECT_EQ(ButtonOf(kStrike), 0);
  // Page 2 holds a single fire skill, so the buttons left over from page 1 must lose their tags.
  EXPECT_EQ(F().Icons[2]->Tag, 0);
}

TEST_F(SkillTreeFormTest, MarksFollowTheGrades) {
  Open();
  // The button numbers stay valid through the whole test, since grades change the marks but the
  // page is not rebuilt.
  const int32_t strike = ButtonOf(kStrike), heal = ButtonOf(kHeal), blaze = ButtonOf(kBlaze);
  F().UpdateButtons();
  // Strike needs nothing: learnable with an animated frame, not yet learned.
  EXPECT_TRUE(F().LearnIcons[size_t(strike)]->Visible);
  EXPECT_TRUE(F().Frames[size_t(strike)]->Visible);
  EXPECT_TRUE(F().Frames[size_t(strike)]->Animating);
  EXPECT_EQ(F().Frames[size_t(strike)]->FramePeriod, 150);
  EXPECT_FALSE(F().Icons[size_t(strike)]->Visible);
  EXPECT_FALSE(F().Lights[size_t(strike)]->Visible);
  // Heal needs Strike mastered: nothing of it shows.
  for (auto* list : {&F().LearnIcons, &F().Frames, &F().Icons})
    EXPECT_FALSE((*list)[size_t(heal)]->Visible);

  Grade(kStrike, 1);
  Grade(kHeal, 1);  // learned, but its prerequisite is not mastered
  F().UpdateButtons();
  EXPECT_TRUE(F().Icons[size_t(strike)]->Visible);
  EXPECT_EQ(F().Icons[size_t(strike)]->Level, 1);
  EXPECT_FALSE(F().Icons[size_t(heal)]->Visible);
  EXPECT_FALSE(F().LearnIcons[size_t(heal)]->Visible);

  // Grade 3 equals Strike's maximum, which is what satisfies Heal's prerequisite; grade 1 above
  // did not.
  Grade(kStrike, 3);
  F().UpdateButtons();
  // Mastered: the frame goes, the light plays; Heal opens up.
  EXPECT_FALSE(F().Frames[size_t(strike)]->Visible);
  EXPECT_FALSE(F().LearnIcons[size_t(strike)]->Visible);
  EXPECT_TRUE(F().Lights[size_t(strike)]->Visible);
  EXPECT_EQ(F().Lights[size_t(strike)]->Light->PictureName, "S10679");
  EXPECT_EQ(F().Icons[size_t(strike)]->Level, 3);
  EXPECT_TRUE(F().LearnIcons[size_t(heal)]->Visible);
  EXPECT_TRUE(F().Frames[size_t(heal)]->Visible);
  EXPECT_TRUE(F().Icons[size_t(heal)]->Visible);
  EXPECT_EQ(F().Icons[size_t(heal)]->Level, 1);
  // Blaze waits for Heal as well.
  EXPECT_FALSE(F().LearnIcons[size_t(blaze)]->Visible);
}

TEST_F(SkillTreeFormTest, SkillMissingFromTheTableGetsNoMarks) {
  SkillMenuList[6] = {0, 999, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  // The count has to rise with the new entry, because entries past it are not considered.
  SkillMenuCount = 6;
  Open();
  F().UpdateButtons();
  const int32_t j = ButtonOf(999);
  // Stops here if the entry got no button, as the checks below would then look at the unused slot
  // 0.
  ASSERT_NE(j, 0);
  for (auto* list : {&F().Lights, &F().LearnIcons, &F().Frames, &F().Icons})
    EXPECT_FALSE((*list)[size_t(j)]->Visible);
}

TEST_F(SkillTreeFormTest, LearningRefusesOrSendsTheEntry) {
  Open();
  const int32_t heal = F().Icons[size_t(ButtonOf(kHeal))]->Tag;
  F().LearnSkill(heal);  // prerequisites are the server's to judge
  EXPECT_EQ(session_.Sent(), (std::vector<std::string>{nettest::B({23, 139, 1, 2, 0})}));
  // Drops the accepted request, so the final check covers the refusals alone.
  session_.ClearSent();
  Grade(kStrike, 3);
  F().LearnSkill(4);  // Cb: refused even outside battle
  F().LearnSkill(1);  // Strike mastered
  player_->BattleRole = 1;
  F().LearnSkill(heal);
  // Entry 0 and entry 6, one past the five loaded, are dropped without a message, even though the
  // player is in battle by now.
  F().LearnSkill(0);
  F().LearnSkill(6);
  EXPECT_EQ(shown_,
            (std::vector<std::pair<std::string, int32_t>>{
                {"CB is closed", 1200}, {"Reached max grade", 1200}, {"Can't use here", 1200}}));
  EXPECT_TRUE(session_.Sent().empty());
}

TEST_F(SkillTreeFormTest, AtMostFiftyEntriesArePlaced) {
  SkillMenuCount = 60;
  // The cells repeat from the thirteenth entry on, as columns run from 1 to 12. Placement goes by
  // entry number, so a shared cell costs no entry its button.
  for (size_t k = 1; k <= 60; ++k)
    SkillMenuList[k] = {0, kStrike, 1, uint16_t(k % 12 + 1), 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  Open();
  EXPECT_EQ(F().Icons[50]->Tag, 50);
  for (int32_t j = 1; j <= 50; ++j)
    ASSERT_NE(F().LearnIcons[size_t(j)]->Tag, 0) << j;
  EXPECT_EQ(F().Icons[0]->Tag, 0);
}

TEST_F(SkillTreeFormTest, StartWindowGolden) {
  // The sample installation's pictures: the fire page, the close and page
  // buttons, the frame strip, the light and the sample skills' icons (the
  // coloured ones come with the skill tree's pictures).
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleSkillStudyPictures(dir_.Path());
  fixtures::WriteSampleSkillTreePictures(dir_.Path());
  fixtures::WriteSampleFonts(dir_.Path());
  // The form was built before these files existed. Cached directory listings and remembered failed
  // lookups are dropped so that the new pictures are found.
  platform::ForgetDirectoryCache();
  PicDB->ForgetMisses();
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  // Strike is mastered and Heal stands at 2 of 5, so the picture shows a light as well as a
  // learnable frame, while Blaze stays hidden.
  Grade(kStrike, 3);
  Grade(kHeal, 2);
  Open();
  TFq_HInputDevice device;
  // Puts the pointer in the last corner of the 800 by 600 screen.
  device.InputMouseMove(0, 799, 599);
  F().PaintTree(device);  // the first frame starts the frames and lights
  // Wipes the first frame, so the crop holds the second one alone.
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  F().PaintTree(device);
  std::vector<uint16_t> crop;
  for (int32_t y = 0; y < TSkillTreeForm::kHeight; ++y)
    for (int32_t x = 0; x < TSkillTreeForm::kWidth; ++x)
      crop.push_back(Fb(F().Left + x, F().Top + y));
  EXPECT_EQ(fixtures::CheckGolden("tests/skills/golden/skill_tree_start.png", crop,
                                  TSkillTreeForm::kWidth, TSkillTreeForm::kHeight),
            "");
  // The comparison above is an EXPECT, so this cleanup runs on a mismatch too. The font is a raw
  // global, and its glyph caches outlive it unless reset.
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
}

}  // namespace skill_tree_form_cases
