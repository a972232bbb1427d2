// The shop ticker: announcement pieces joined at "#end", the scroll pace
// on a stepped clock (3 pixels a step, 40 or 30 ms), the pauses, the band's
// shift, the band and the text on pixels, and the blessing line of 88/104.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/battle_view.h"
#include "battle/ui/battle_main_form.h"
#include "features/events/avg_manage.h"
#include "features/mall/mall_links.h"
#include "features/mall/shop_sys_msg_form.h"
#include "fixtures/sample_font.h"
#include "fixtures/ticker_writers.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/main_buttons.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace shop_ticker_test {
namespace {

using Texts = std::deque<std::string>;

// --- Queueing --------------------------------------------------------------------------

TEST(ShopTickerLines, PiecesJoinAtEndAndAPlainTextDropsAnUnfinishedOne) {
  // Kind 11 collects in PendingText until "#end", while kinds 0 and 7 are queued at once and empty
  // PendingText. The pace belongs to the form and not to a queued text: a completed announcement
  // sets 30, a plain text sets 40, and an unfinished piece leaves the starting 40 alone.
  struct Case {
    const char* Name;
    std::vector<std::pair<std::string, uint8_t>> Lines;
    Texts Queued;
    std::string Pending;
    int32_t Interval;
  } cases[] = {
      {"two pieces, text after #end dropped",
       {{"Castle war ", 11}, {"starts at nine#end and more", 11}},
       {"Castle war starts at nine"},
       "",
       30},
      {"a plain text between pieces drops the first piece",
       {{"Half an ", 11}, {"Server restarts soon", 0}, {"announcement#end", 11}},
       {"Server restarts soon", "announcement"},
       "",
       30},
      {"the first #end counts", {{"a#endb#endc", 11}}, {"a"}, "", 30},
      {"a piece without #end waits", {{"Mall sale ", 11}}, {}, "Mall sale ", 40},
      {"a plain text after an announcement steps at 40 again",
       {{"Done#end", 11}, {"Plain", 7}},
       {"Done", "Plain"},
       "",
       40},
  };
  // A new form for each row, because PendingText and StepInterval carry over from one AddLine to
  // the next.
  for (const Case& c : cases) {
    TShopSysMsgForm form;
    for (const auto& [text, kind] : c.Lines)
      form.AddLine(text, kind);
    EXPECT_EQ(form.Queue, c.Queued) << c.Name;
    EXPECT_EQ(form.PendingText, c.Pending) << c.Name;
    EXPECT_EQ(form.StepInterval, c.Interval) << c.Name;
  }
}

// --- Scrolling ---------------------------------------------------------------------------

class ShopTicker : public ::testing::Test {
 protected:
  // The form finds its surroundings through globals, so the members are published here. Scene
  // 10001 lies outside a city, which puts the band at its -17 shift.
  ShopTicker() {
    player_.SceneNumber = 10001;
    LocalPlayer = &player_;
    AvgManage = &avg_;
    FuncBtnForm = &funcButtons_;
    ShopSysMsgForm = &form_;
  }
  // Runs before the members are destroyed, so these globals do not outlive what they point at. It
  // also clears what single tests set: BattleMainForm, which one test points at its own local, and
  // the link callbacks, which capture test locals by reference.
  ~ShopTicker() override {
    ShopSysMsgForm = nullptr;
    FuncBtnForm = nullptr;
    BattleMainForm = nullptr;
    AvgManage = nullptr;
    LocalPlayer = nullptr;
    MallLinks() = {};
    BattleViewLinks() = {};
  }

  // One PaintTree call loads a waiting text, steps the scroll if the interval is up and drops a
  // text that has left. Tests advance the clock themselves.
  void Frame() { form_.PaintTree(device_); }
  // Frames Interval ms apart until the first text has gone; the frames taken.
  int32_t FramesUntilGone(int32_t interval) {
    // The text on screen stays at the front of Queue until it has scrolled out, so a shorter queue
    // marks the frame in which it left.
    const size_t before = form_.Queue.size();
    // The cap lies far above the 200 or so frames needed here; a text that never leaves gives -1
    // instead of an endless loop.
    for (int32_t frame = 1; frame <= 1000; ++frame) {
      net_.Clock.Advance(uint32_t(interval));
      Frame();
      if (form_.Queue.size() < before) return frame;
    }
    return -1;
  }

  nettest::NetSession net_;  // the stepped clock
  TPlayer player_;
  TAvgManage avg_;
  TGY_FuncBtnForm funcButtons_;
  TFq_HInputDevice device_;
  TShopSysMsgForm form_;
};

// A text has left once the offset exceeds its full width, padding included. 75 characters of 8
// pixels make 600: step 200 reaches exactly 600 and still counts as showing, step 201 reaches 603.
// The interval changes the time between steps and not their size, so the count is the same at 30
// and 40 ms.
TEST_F(ShopTicker, ATenCharacterTextLeavesAtThe201stStepAtEitherPace) {
  for (const auto& [kind, text, interval] :
       {std::tuple{uint8_t(0), std::string("0123456789"), 40},
        std::tuple{uint8_t(11), std::string("0123456789#end"), 30}}) {
    form_.AddLine(text, kind);
    form_.AddLine("next", 0);
    form_.StepInterval = interval;  // the second line set it back to 40
    // This frame only loads the text at offset 0, so the frames counted below are all steps.
    Frame();
    // 65 spaces fill the 520 pixels before the text comes in from the right.
    EXPECT_EQ(form_.TickerText, std::string(65, ' ') + "0123456789");
    EXPECT_EQ(form_.TickerLength, 75);
    EXPECT_EQ(form_.ScrollOffset, 0);
    EXPECT_EQ(FramesUntilGone(interval), 201) << interval;
    EXPECT_EQ(form_.Queue, Texts{"next"});
    // The frame that drops a text does not load its successor; that waits for the following frame.
    EXPECT_TRUE(form_.TickerText.empty());
    // The next text starts from the right edge.
    Frame();
    EXPECT_EQ(form_.TickerText, std::string(65, ' ') + "next");
    // "next" is still queued here and would stand ahead of the second round's text.
    form_.Clear();
  }
}

TEST_F(ShopTicker, OneStepAFrameAndNoneBeforeTheIntervalIsUp) {
  form_.AddLine("Hello", 0);
  Frame();
  // 39 ms falls one short of the interval. The single millisecond added later completes it, so a
  // frame that does not step must leave the waiting time running.
  net_.Clock.Advance(39);
  Frame();
  EXPECT_EQ(form_.ScrollOffset, 0);
  net_.Clock.Advance(1);
  Frame();
  EXPECT_EQ(form_.ScrollOffset, 3);
  // A slow frame still moves three pixels only.
  net_.Clock.Advance(400);
  // 400 ms spans ten intervals, yet the offset goes from 3 to 6 and not to 33.
  Frame();
  EXPECT_EQ(form_.ScrollOffset, 6);
}

TEST_F(ShopTicker, ViewModesCutScenesAndMiniGamesHoldTheQueueUntilTheyEnd) {
  bool viewMode = false;
  uint8_t game = 0;
  // The callbacks read the locals by reference, so flipping a local acts on the next frame without
  // installing the callback again.
  MallLinks().ViewModeActive = [&] { return viewMode; };
  MallLinks().MiniGameType = [&] { return game; };
  const std::vector<std::pair<const char*, std::function<void(bool)>>> pauses = {
      {"view mode", [&](bool on) { viewMode = on; }},
      {"cut-scene", [&](bool on) { avg_.Presentation = on ? 1 : 0; }},
      {"mini-game", [&](bool on) { game = on ? 7 : 0; }},
  };
  for (const auto& [name, pause] : pauses) {
    pause(true);
    form_.AddLine("first", 0);
    form_.AddLine("second", 0);
    // Fifty frames of a full interval would be ample for an unpaused form to load "first" and
    // scroll it.
    for (int32_t i = 0; i < 50; ++i) {
      net_.Clock.Advance(40);
      Frame();
    }
    EXPECT_TRUE(form_.TickerText.empty()) << name;
    EXPECT_EQ(form_.ScrollOffset, 0) << name;
    EXPECT_EQ(form_.Queue, (Texts{"first", "second"})) << name;
    pause(false);
    // Paused time is not made up: the text is loaded now and starts at the right edge.
    Frame();
    EXPECT_EQ(form_.TickerText, std::string(65, ' ') + "first") << name;
    // Step 186 stands at 558 pixels, step 187 at 561.
    EXPECT_EQ(FramesUntilGone(40), 187) << name;  // past (65 + 5) x 8 = 560 pixels
    EXPECT_EQ(form_.Queue, Texts{"second"}) << name;
    // Drops "second", which would otherwise come first in the next pause's round.
    form_.Clear();
  }
}

TEST_F(ShopTicker, ClearDropsAHalfScrolledTextAndTheWindowStaysShown) {
  EXPECT_FALSE(form_.Visible);
  Frame();
  EXPECT_FALSE(form_.Visible);  // nothing queued: still hidden
  form_.AddLine("Going", 0);
  // Without "#end" this stays in PendingText, so Clear has an unfinished piece to drop besides the
  // queued text.
  form_.AddLine("Piece", 11);
  Frame();
  EXPECT_TRUE(form_.Visible);
  for (int32_t i = 0; i < 10; ++i) {
    net_.Clock.Advance(40);
    Frame();
  }
  EXPECT_EQ(form_.ScrollOffset, 30);
  form_.Clear();
  EXPECT_TRUE(form_.Queue.empty());
  EXPECT_TRUE(form_.PendingText.empty());
  EXPECT_TRUE(form_.TickerText.empty());
  EXPECT_EQ(std::tuple(form_.ScrollOffset, form_.TickerLength, form_.LastStep, form_.StepInterval),
            std::tuple(0, 0, 0u, 40));
  // An empty queue does not hide the window again; it was hidden at the start because no text had
  // been shown yet.
  Frame();
  EXPECT_TRUE(form_.Visible);
}

TEST_F(ShopTicker, TheBandShiftsForTheCityTheSettledBattleBarAndTheWarListButton) {
  TGY_BattleMainForm bar;
  BattleMainForm = &bar;
  bool field = false;
  BattleViewLinks().FieldExists = [&] { return field; };
  // The rows fix which condition wins. The war list button gives 5 both in a city and in battle.
  // Without it, roles 1 and 4 cancel the city's 27. The shift of 0 appears with a field and bar
  // mode 2, while bar mode 1 or a missing field leaves -17.
  struct Case {
    const char* Name;
    uint16_t Scene;
    uint8_t Role;
    bool Field;
    uint8_t BarMode;
    bool WarList;
    int32_t Shift;
  } cases[] = {
      {"outside a city", 10001, 0, false, 0, false, -17},
      {"in a city", 61001, 0, false, 0, false, 27},
      {"watching a battle in a city", 61001, 4, false, 0, false, -17},
      {"in battle, bar sliding in", 61001, 1, true, 1, false, -17},
      {"in battle, bar sliding out", 10001, 1, true, 2, false, 0},
      {"in battle, bar settled, no field", 10001, 1, false, 3, false, -17},
      {"war list shown in a city", 61001, 0, false, 0, true, 5},
      {"war list shown in battle", 10001, 1, true, 3, true, 5},
  };
  // Each row sets all five inputs, so nothing carries over, and VerticalShift answers from the
  // present state without a paint.
  for (const Case& c : cases) {
    player_.SceneNumber = c.Scene;
    player_.BattleRole = c.Role;
    field = c.Field;
    bar.FBarMode = c.BarMode;
    funcButtons_.BattleListButton->Visible = c.WarList;
    EXPECT_EQ(form_.VerticalShift(), c.Shift) << c.Name;
  }
}

// --- The blessing announcement --------------------------------------------------------

TEST_F(ShopTicker, ABlessingGoesToTheChatLogAndTheTicker) {
  // The expected line ends in the item's name, so the table is loaded and published before the
  // message is dispatched.
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 35048, "Angel Wings");
  tables::ListNoticeSink notices;
  const std::unique_ptr<TFItem> items = LoadItems(w, notices);
  ItemTable = items.get();
  TTalkMsgForm chat;
  TalkMsgForm = &chat;
  RegisterShopTickerMessages(net_.Connect.Handlers, net_.Connect.Builders);
  EXPECT_TRUE(net_.Connect.DispatchBody(fixtures::BlessingAnnouncementBody("Mira")));
  const std::string line = "Grats [Mira ] received blessed Angel Wings";
  ASSERT_FALSE(chat.ChatList->Store.empty());
  // The chat entry may hold more than the line, so it is searched; the ticker's entry must equal
  // the line exactly.
  EXPECT_EQ(chat.ChatList->Store.back().Text.find(line) != std::string::npos, true);
  EXPECT_EQ(form_.Queue, Texts{line});
  // An empty name still makes its line.
  EXPECT_TRUE(net_.Connect.DispatchBody(fixtures::BlessingAnnouncementBody("")));
  EXPECT_EQ(form_.Queue.back(), "Grats [ ] received blessed Angel Wings");
  // Both globals point at objects local to this test and are cleared before those go out of scope.
  TalkMsgForm = nullptr;
  ItemTable = nullptr;
}

// --- Pixels ------------------------------------------------------------------------------

class ShopTickerPixels : public PicDbTest {
 protected:
  // The base goes first because dir_ comes from it, and the font files must be on disk before
  // TDrawFont is built from their folder. The even ground colour lets a test tell painted pixels
  // from untouched ones.
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleFonts(dir_.Path());
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    player_.SceneNumber = 10001;
    LocalPlayer = &player_;
    std::fill_n(FrameBuffer, 800 * 600, kGround);
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    PicDbTest::TearDown();
  }
  // The buffer is stored row by row, 800 pixels each: (264, 37) is index 37 x 800 + 264 = 29864.
  uint16_t At(int32_t x, int32_t y) const { return FrameBuffer[size_t(y) * 800 + size_t(x)]; }
  // The ground under black at alpha 120, as the fill primitive blends it.
  static uint16_t Shaded() {
    uint16_t pixel = kGround;
    FillRectARGB16(1, 1, &pixel, 2, 0, 0, 1, 1, 0x78000000);
    return pixel;
  }

  static constexpr uint16_t kGround = P565(200, 120, 40);
  TPlayer player_;
  TFq_HInputDevice device_;
  TShopSysMsgForm form_;
};

TEST_F(ShopTickerPixels, TheBandCoversItsRectangleAtTheShiftAndTheTextScrollsInsideIt) {
  const uint16_t shaded = Shaded();
  // If shading left the ground colour unchanged, the checks inside and outside the band could not
  // be told apart.
  ASSERT_NE(shaded, kGround);
  form_.AddLine("WWWWWWWWWW", 0);
  form_.PaintTree(device_);
  // Shift -17: the band runs from (264, 37) to (799, 56); only spaces show.
  for (const auto& [x, y, inside] : {std::tuple{264, 37, true},
                                     {799, 37, true},
                                     {264, 56, true},
                                     {799, 56, true},
                                     {263, 37, false},
                                     {264, 36, false},
                                     {264, 57, false},
                                     {400, 70, false}}) {
    EXPECT_EQ(At(x, y), inside ? shaded : kGround) << x << "," << y;
  }
  // A full row of plain shade shows that the padding spaces leave no ink and that no letter has
  // entered yet.
  for (int32_t x = 264; x < 800; ++x)
    ASSERT_EQ(At(x, 45), shaded) << x;

  // After 100 steps (300 pixels) the text's first letters stand at
  // 273 + 520 - 300 = 493 onward, in the rows of the band's text.
  for (int32_t i = 0; i < 100; ++i) {
    // The band is blended onto what is already there, so without a new ground each frame would
    // darken it further and it would no longer match the shaded colour.
    std::fill_n(FrameBuffer, 800 * 600, kGround);
    clock_.Advance(40);
    form_.PaintTree(device_);
  }
  ASSERT_EQ(form_.ScrollOffset, 300);
  // Both start beyond the range searched, so a band without any ink fails the lower bound on
  // lastInk's partner: firstInk would stay 800, above 495.
  int32_t firstInk = 800, lastInk = -1;
  for (int32_t y = 37; y <= 56; ++y) {
    for (int32_t x = 264; x < 800; ++x) {
      const uint16_t p = At(x, y);
      if (p == shaded) continue;
      firstInk = std::min(firstInk, x);
      lastInk = std::max(lastInk, x);
    }
  }
  // Two pixels either way allow for where the ink begins within a letter's cell; ten cells of 8
  // pixels end at 573.
  EXPECT_GE(firstInk, 491);
  EXPECT_LE(firstInk, 495);
  EXPECT_LE(lastInk, 493 + 10 * 8);

  // In a city the band moves down to 27 below the window's top.
  player_.SceneNumber = 61001;
  std::fill_n(FrameBuffer, 800 * 600, kGround);
  // The unshifted top is 54: 54 - 17 gave 37 before, and 54 + 27 gives 81 now.
  form_.PaintTree(device_);
  EXPECT_EQ(At(264, 81), shaded);
  EXPECT_EQ(At(264, 80), kGround);
  EXPECT_EQ(At(264, 37), kGround);
}

}  // namespace
}  // namespace shop_ticker_test
