// The battle's end windows: the condition banners (their slide, the
// refusals, what is drawn and when nothing is), the result window's rows,
// and the GM's outcome panel with its requests, tab and pending questions.
#include <gtest/gtest.h>
#include <algorithm>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/round_messages.h"
#include "battle/presentation/battle_ground.h"
#include "battle/ui/battle_judge_forms.h"
#include "battle/ui/fight_form1.h"
#include "fixtures/battle_outcome_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/input/input_device.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "net/queues.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace battle_outcome_test {
namespace {

// Sets up what these windows draw with: pictures, fonts, a battle ground, a player who takes part,
// a scripted random source and the test clock. A field is not opened here; tests that need one
// call Conditions.
class BattleOutcome : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    MouseInfo = &mouse_;
    LocalPlayer = &player_;
    player_.BattleRole = 1;
    platform::SetRng(&rng_);
    NewBattleGround(nullptr);
    for (const auto& [name, bytes] : SamplePictures()) {
      ASSERT_FALSE(bytes.empty()) << name;
      PicDB->AddPicture(bytes, name, "", 0, true);
    }
    fixtures::WriteSampleFonts(dir_.Path());
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    // Text is drawn into the same buffer that the tests read and compare.
    DrawFont->SetTarget(800, 600, FrameBuffer);
    // Keeps the pointer off the screen, so no button is drawn as pointed at.
    device_.MouseX = -100;
  }
  void TearDown() override {
    // The font goes before the base fixture ends, and the glyph caches are emptied so that the
    // next test's font starts without old glyphs.
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    CloseFightField();
    FreeBattleGround();
    platform::SetRng(nullptr);
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    PicDbTest::TearDown();
  }

  // Opens a field with both lists and the received flag. All three matter to the banners, so a
  // test can leave out one at a time.
  TFightField& Conditions(std::vector<std::string> win, std::vector<std::string> lose,
                          uint8_t received = 1) {
    TFightField& field = builder_.Open();
    field.WinTexts = std::move(win);
    field.LoseTexts = std::move(lose);
    field.ConditionsReceived = received;
    return field;
  }
  // The sample installation's pictures of these windows, written once.
  static const std::vector<std::pair<std::string, std::vector<uint8_t>>>& SamplePictures() {
    // Filled on first use and kept for the whole run. The bytes are held in memory, so later tests
    // need neither the directory nor another write.
    static const auto pictures = [] {
      fixtures::TempDir dir;
      fixtures::WriteSampleScreenPictures(dir.Path());
      std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
      for (const char* name :
           {"Form_WinCdn", "Form_LoseCdn", "BattleVictory", "EndBattleLabel_1", "EndBattleLabel_2",
            "EndBattleLabel_3", "EndBattleLabel_4", "EndBattleIcon_1", "EndBattleIcon_2",
            "form_module_1", "btn_module_1", "Btn_Minimize_1", "Btn_Window_1",
            "Form_HotKey_Mini"}) {
        // A file that cannot be read gives an empty entry, which the check in SetUp reports by its
        // name.
        std::ifstream in(dir.Path() + "/menu/skins/default/" + name + ".bmp", std::ios::binary);
        out.emplace_back(name, std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}});
      }
      return out;
    }();
    return pictures;
  }
  static void Clear() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }
  // Copies a rectangle row by row, the order in which the golden comparison gets it.
  static std::vector<uint16_t> Shot(int32_t x0, int32_t y0, int32_t w, int32_t h) {
    std::vector<uint16_t> shot;
    for (int32_t y = y0; y < y0 + h; ++y)
      for (int32_t x = x0; x < x0 + w; ++x)
        shot.push_back(Fb(x, y));
    return shot;
  }
  // The clock moves first and the window paints after it, because slides take their progress from
  // the time at which they are painted. Without a time, the frame paints at the current moment.
  void Frame(TFq_GrBasic& window, uint32_t ms = 0) {
    clock_.Advance(ms);
    window.PaintTree(device_);
  }

  TMouseInfo mouse_;
  TPlayer player_;
  platform::ScriptedRng rng_;
  fixtures::FightFieldBuilder builder_;
  TFq_HInputDevice device_;
};

// --- The condition window ------------------------------------------------------------------

TEST_F(BattleOutcome, AFadeIsRefusedWhileHiddenSlidingOrPastItsStates) {
  // Each row starts from a fresh window with the state written in by hand. A refused request
  // leaves the state and the slide clock alone. An accepted one takes over the requested state,
  // and the clock then runs unless that state is 0.
  const struct {
    bool visible;
    bool sliding;
    uint8_t state;
    uint8_t request;
    uint8_t wantState;
    bool started;
  } cases[] = {
      {false, false, 0, 1, 0, false},                                 // hidden
      {true, true, 1, 2, 1, false},                                   // a slide is advanced
      {true, false, 4, 1, 4, false},                                  // past the known states
      {true, false, 3, 2, 2, true},                                   // done: slides out again
      {true, false, 0, 1, 1, true},   {true, false, 1, 0, 0, false},  // state 0 stops the clock
  };
  for (const auto& c : cases) {
    // Request and state packed into one number for the failure message: state 3 with request 2
    // shows as 32.
    SCOPED_TRACE(int(c.request) + 10 * int(c.state));
    THv_BattleJudgeCdnForm form;
    form.Visible = c.visible;
    form.FSliding = c.sliding;
    form.FSlideState = c.state;
    form.StartFade(c.request);
    EXPECT_EQ(form.FSlideState, c.wantState);
    EXPECT_EQ(form.FSlideStart != 0, c.started);
  }
}

TEST_F(BattleOutcome, TheBannersSlideInAThirdOfASecondAndOutOnAPressAfterIt) {
  Conditions({"Defeat all enemies"}, {"Your leader falls"});
  THv_BattleJudgeCdnForm form;
  form.ShowAndSlideIn();
  ASSERT_TRUE(form.Visible);
  // The first frame starts the slide with no time passed, so the offset is the full -400.
  Frame(form);
  EXPECT_EQ(form.FSlideOffset, -400) << "the banner's whole width off the screen";
  EXPECT_TRUE(form.FSliding);
  form.StartFade(2);
  EXPECT_EQ(form.FSlideState, 1) << "a press during the slide in is refused";
  Frame(form, 100);
  EXPECT_EQ(form.FSlideOffset, -280);  // ceiling(100 x 400 / 500) x 3 / 2 = 120
  // 332 ms in all: ceiling(332 x 400 / 500) = 266, and 266 x 3 / 2 = 399, one pixel short of the
  // resting place.
  Frame(form, 232);
  EXPECT_EQ(form.FSlideOffset, -1);
  // At 333 ms the ceiling is 267, and 267 x 3 / 2 reaches 400 in whole numbers, which ends the
  // slide.
  Frame(form, 1);
  EXPECT_EQ(form.FSlideOffset, 0);
  EXPECT_FALSE(form.FSliding);
  EXPECT_EQ(form.FSlideState, 1) << "the state stays after the slide";
  Frame(form, 500);
  EXPECT_EQ(form.FSlideOffset, 0) << "still";

  // The same press that was refused during the slide in is accepted now that the banners rest.
  form.StartFade(2);
  Frame(form);
  Frame(form, 100);
  EXPECT_EQ(form.FSlideOffset, -120);
  // 400 ms after the start is beyond the 333 ms a slide takes, so the window hides and remembers
  // that it was closed.
  Frame(form, 300);
  EXPECT_FALSE(form.Visible);
  EXPECT_TRUE(form.FClosedByPlayer);
  EXPECT_EQ(form.FSlideOffset, -400);

  form.ShowAndSlideIn();
  EXPECT_FALSE(form.Visible) << "hidden for the rest of the battle";
  // Closing the field clears that memory; without this step the banners would stay away in the
  // following battle too.
  form.FieldClosed();
  form.ShowAndSlideIn();
  EXPECT_TRUE(form.Visible) << "the next battle shows it";
}

TEST_F(BattleOutcome, AfterThreeWholeSecondsTheBannersSlideOutByThemselves) {
  Conditions({"Defeat all enemies"}, {"Your leader falls"});
  THv_BattleJudgeCdnForm form;
  form.ShowAndSlideIn();
  // Five frames make 2500 ms and leave the state at 1. The sixth reaches 3000 ms, turns the state
  // to 2 and sets the count of seconds back to 0.
  for (int32_t i = 0; i < 5; ++i)
    Frame(form, 500);
  EXPECT_EQ(form.FSlideState, 1) << "two and a half seconds";
  Frame(form, 500);
  EXPECT_EQ(form.FSlideState, 2);
  EXPECT_EQ(form.FShownSeconds, 0);
  // Longer than one slide, so this single frame carries the banners all the way out.
  Frame(form, 400);
  EXPECT_FALSE(form.Visible);
}

TEST_F(BattleOutcome, WithoutBothListsTheFlagOrWhileWatchingNothingIsDrawn) {
  const struct {
    const char* name;
    std::vector<std::string> win, lose;
    uint8_t received;
    uint8_t role;
  } cases[] = {
      {"empty lose list", {"Defeat all enemies"}, {}, 1, 1},
      {"empty win list", {}, {"Your leader falls"}, 1, 1},
      {"no conditions message", {"Defeat all enemies"}, {"Your leader falls"}, 0, 1},
      {"watching", {"Defeat all enemies"}, {"Your leader falls"}, 1, 4},
  };
  // Each row fails exactly one condition, so an empty screen can be put down to that one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Conditions(c.win, c.lose, c.received);
    player_.BattleRole = c.role;
    THv_BattleJudgeCdnForm form;
    // Show is used without the slide, so nothing drawn cannot be explained by banners that are
    // still off the screen.
    form.Show();
    Clear();
    Frame(form);
    EXPECT_EQ(CountDrawn(), 0);
  }
  player_.BattleRole = 1;
  // The counterpart to the rows above: with every condition met the same call does draw, which
  // gives the empty results their meaning.
  Conditions({"Defeat all enemies"}, {"Your leader falls"});
  THv_BattleJudgeCdnForm form;
  form.Show();
  Frame(form);
  EXPECT_GT(CountDrawn(), 0);
  // The window stays visible while the field goes, so painting has to cope with having no field.
  CloseFightField();
  Clear();
  Frame(form);
  EXPECT_EQ(CountDrawn(), 0) << "no field";
}

// Two win lines under the title, one lose line right-aligned; the banners
// at their resting place.
TEST_F(BattleOutcome, TheConditionBannersGolden) {
  Conditions({"Achieve: ", "Defeat all enemies", "Keep 2 towers\""}, {"Your leader falls"});
  THv_BattleJudgeCdnForm form;
  // Show puts the banners at rest at once, and the picture therefore does not depend on the clock.
  form.Show();
  Clear();
  Frame(form);
  EXPECT_EQ(fixtures::CheckGolden("tests/battle/golden/battle_conditions.png",
                                  Shot(0, 179, 800, 353), 800, 353),
            "");
}

// --- The result window ---------------------------------------------------------------------

TEST_F(BattleOutcome, TheResultRowsShowTheirCountsAndGoWithTheWindow) {
  THv_BattleResultForm form;
  // The two ShowBattleResult functions find the window through this global, which points to a
  // local object and is cleared at the end.
  BattleResultForm = &form;
  ShowBattleResultScreen(true);
  ASSERT_TRUE(form.Visible);
  ShowBattleResultValue(1, 12);
  ShowBattleResultValue(2, 3);
  // There is no row 7; the call must change neither count, so 12 and 3 still stand below.
  ShowBattleResultValue(7, 9);
  EXPECT_EQ(form.FFirstCount, 12);
  EXPECT_EQ(form.FSecondCount, 3);
  Clear();
  Frame(form);
  EXPECT_EQ(fixtures::CheckGolden("tests/battle/golden/battle_result.png", Shot(240, 56, 320, 340),
                                  320, 340),
            "");
  // Hiding also empties the rows, so old counts cannot show up in the next battle's result.
  ShowBattleResultScreen(false);
  EXPECT_FALSE(form.Visible);
  EXPECT_FALSE(form.FFirstRowShown);
  EXPECT_FALSE(form.FSecondRowShown);
  EXPECT_EQ(form.FFirstCount, 0);
  // Shown again without new counts: only the victory picture.
  form.Show();
  Clear();
  Frame(form);
  // The drawn area is exactly the 303 x 109 victory picture at (248, 62), with right and bottom
  // counted one past the last pixel.
  const TRect box = DrawnBox();
  EXPECT_EQ(box.Left, 248);
  EXPECT_EQ(box.Top, 62);
  EXPECT_EQ(box.Right, 248 + 303);
  EXPECT_EQ(box.Bottom, 62 + 109);
  BattleResultForm = nullptr;
}

// --- The outcome panel ---------------------------------------------------------------------

class OutcomePanel : public BattleOutcome {
 protected:
  // Hands over what was sent and empties the record, so each check sees the requests made since
  // the one before.
  std::vector<std::string> Sent() {
    std::vector<std::string> out = net_.Sent();
    net_.ClearSent();
    return out;
  }
  // The session takes functions that accept a dispatcher and a composer. RegisterBattleRequests
  // needs the composer alone, so a small lambda adapts it.
  nettest::NetSession net_{RegisterRoundMessages, RegisterBattleMessages,
                           [](net::Dispatcher&, net::Composer& b) { RegisterBattleRequests(b); }};
};

TEST_F(OutcomePanel, EachButtonSendsItsRequestWithTheOutcome) {
  const struct {
    const char* button;
    std::string body;
  } cases[] = {{"Win", fixtures::EndBattleRequestBody(1)},
               {"Lose", fixtures::EndBattleRequestBody(2)},
               {"Run", fixtures::LeaveBattleRequestBody(3)},
               {"View end", fixtures::LeaveBattleRequestBody(0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // A new panel for every button, so no outcome from an earlier row is remembered: View end then
    // sends outcome 0.
    TFightForm1 panel;
    FightForm1 = &panel;
    // The button is found by its caption, which ties the text the player sees to the request it
    // sends.
    for (TFq_Button* b : {panel.WinButton, panel.LoseButton, panel.RunButton, panel.ViewEndButton})
      if (b->Caption == c.button) b->OnLeftUp();
    EXPECT_EQ(Sent(), std::vector<std::string>{c.body});
    FightForm1 = nullptr;
  }
  TFightForm1 panel;
  FightForm1 = &panel;
  // Lose sends its own request and also stores outcome 2, which View end then sends in place of 0.
  panel.LoseClick();
  panel.ViewEndClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{fixtures::EndBattleRequestBody(2),
                                              fixtures::LeaveBattleRequestBody(2)}))
      << "View end keeps the last outcome";
  panel.FPendingItemSlot = 17;
  // The request carries the pending slot, 17, next to the medal's value of 1.
  panel.UseVictoryMedal();
  EXPECT_EQ(Sent(), std::vector<std::string>{fixtures::VictoryMedalRequestBody(1, 17)});
  FightForm1 = nullptr;
}

TEST_F(OutcomePanel, ItStartsAsItsTabAndTogglingTwiceReturnsIt) {
  TFightForm1 panel;
  // The panel begins as a tab at (750, 125), 31 wide, with its buttons and memo hidden.
  EXPECT_TRUE(panel.FMinimized);
  EXPECT_EQ(panel.Left, 800 - 50);
  EXPECT_EQ(panel.Top, 125);
  EXPECT_EQ(panel.Width, 31);
  EXPECT_FALSE(panel.WinButton->Visible);
  EXPECT_FALSE(panel.Memo->Visible);
  panel.MinimizeButton->OnLeftUp();
  EXPECT_EQ(panel.Left, 580);
  EXPECT_EQ(panel.Top, 100);
  EXPECT_EQ(panel.Width, 220);
  EXPECT_EQ(panel.Height, 133);
  EXPECT_TRUE(panel.WinButton->Visible);
  EXPECT_TRUE(panel.LoseButton->Visible);
  // The Run button stays hidden even when the panel is open.
  EXPECT_FALSE(panel.RunButton->Visible);
  EXPECT_EQ(panel.MinimizeButton->Left, 170);
  // The panel is moved while open, so closing and opening it must bring back (300, 40) and not the
  // starting place (580, 100).
  panel.Left = 300;
  panel.Top = 40;
  panel.ToggleMinimized();
  panel.ToggleMinimized();
  EXPECT_EQ(panel.Left, 300);
  EXPECT_EQ(panel.Top, 40);
  EXPECT_FALSE(panel.FMinimized);
}

TEST_F(OutcomePanel, AFightingGmFindsThePanelAtTheRoundStart) {
  const struct {
    uint32_t id;
    uint8_t role;
    bool shown;
  } cases[] = {{150, 1, true}, {150, 4, false}, {5000, 1, false}};
  // The first row meets both conditions. The second changes the role to 4 and the third the id to
  // 5000, and either change is enough to keep the panel hidden.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id * 10 + c.role);
    player_.CharId = c.id;
    player_.BattleRole = c.role;
    TFightForm1 panel;
    panel.ShowForGm();
    EXPECT_EQ(panel.Visible, c.shown);
    EXPECT_TRUE(panel.FMinimized) << "as it was left";
  }
}

TEST_F(OutcomePanel, TheSitCaptionAlternates) {
  TFightForm1 panel;
  std::vector<std::string> captions;
  // Three presses, an odd number, end on "Sit(no)" with the flag off; caption and flag have to
  // change together.
  for (int32_t i = 0; i < 3; ++i) {
    panel.SitButton->OnLeftUp();
    captions.push_back(panel.SitButton->Caption);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Sit(no)", "Sit(yes)", "Sit(no)"}));
  EXPECT_FALSE(panel.FSitEnabled);
}

TEST_F(OutcomePanel, ThePendingItemQuestionKeepsTheSlotUntilCancelled) {
  TFq_TalkMsgFormPlus box;
  MsgBox = &box;
  // Without a panel there is nowhere to keep the slot, and the call has to pass quietly.
  EXPECT_NO_THROW(AskPendingItem(9, "Tonic")) << "no panel";
  TFightForm1 panel;
  FightForm1 = &panel;
  AskPendingItem(9, "Tonic");
  EXPECT_EQ(box.Text, "Want to use Tonic ?");
  EXPECT_EQ(panel.FPendingItemSlot, 9);
  // Cancelling gives up the item: slot 0 means that nothing is pending.
  box.CancelClick();
  EXPECT_EQ(panel.FPendingItemSlot, 0);
  // The question is cut to 24 bytes, never inside a double-byte character.
  AskPendingItem(4, "Potion\xA4\xA4\xA4\xA4\xA4\xA4");
  EXPECT_EQ(box.Text, "Want to use Potion\xA4\xA4\xA4\xA4\xA4\xA4 ?");
  // "Want to use Potions" takes 19 bytes, so six more make 25. Cutting at 24 would split the third
  // double-byte character, so the text ends at 23 bytes; " ?" is added after the cut. With
  // "Potion" the whole is exactly 24 and nothing is lost.
  AskPendingItem(4, "Potions\xA4\xA4\xA4\xA4\xA4\xA4");
  EXPECT_EQ(box.Text, "Want to use Potions\xA4\xA4\xA4\xA4 ?");
  box.OkClick();
  EXPECT_EQ(panel.FPendingItemSlot, 4) << "OK uses the item; the slot stays";
  MsgBox = nullptr;
  FightForm1 = nullptr;
}

TEST_F(OutcomePanel, ThePanelGolden) {
  TFightForm1 panel;
  // The panel starts as its tab, so it is opened first; the shot then covers its open place, 220 x
  // 133 at (580, 100).
  panel.ToggleMinimized();
  panel.Show();
  Clear();
  Frame(panel);
  EXPECT_EQ(fixtures::CheckGolden("tests/battle/golden/outcome_panel.png", Shot(580, 100, 220, 133),
                                  220, 133),
            "");
}

}  // namespace
}  // namespace battle_outcome_test
