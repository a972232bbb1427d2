// The developer's module bar: the right that opens it and its buttons, the
// keypad's arithmetic, the NPC list with its debug teleport and the global
// map's markers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/map_npc.h"
#include "data/attribute_codes.h"
#include "features/events/event_manage.h"
#include "features/events/scene_change_messages.h"
#include "features/events/task_view.h"
#include "features/travel/module_forms.h"
#include "features/travel/stage_aux_forms.h"
#include "graphics/mouse_info.h"
#include "gui/components/button.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "login/teleport_target.h"
#include "platform/clipboard.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {
namespace module_forms_cases {

using Bodies = std::vector<std::string>;

// The developer right hangs on the character id: 7 has it, 5000 does not. Tests swap the id on a
// live player, so the right has to be checked at each use and not once at the start.
constexpr uint32_t kDeveloperId = 7;
constexpr uint32_t kPlayerId = 5'000;  // an ordinary account
constexpr uint16_t kScene = 10'001;

// Builds a message body from its byte range, so a zero byte would be kept instead of ending the
// string.
std::string B(std::initializer_list<uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// A one-line memo's text.
std::string MemoText(const TFq_Memo& memo) {
  // Without a carriage return find gives npos, and substr then returns the whole text.
  return memo.Text.substr(0, memo.Text.find('\r'));
}

// Runs the click handler directly, whether or not the button is visible or under the mouse. A
// failed assertion leaves only this helper; the calling test goes on.
void Press(TFq_GrBasic* b) {
  ASSERT_NE(b, nullptr);
  if (b->OnLeftUp) b->OnLeftUp();
}

// Fixture that wires the module windows, the player and the event tables into their globals.
// Actions are judged by what they leave behind: message bodies in session_, timed notices in
// texts_, the global MouseMode and the windows' own fields.
class ModuleTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    session_ = std::make_unique<nettest::NetSession>(std::initializer_list<nettest::Family>{
        RegisterModuleMessages, RegisterSceneChangeMessages});
    player_.CharId = kDeveloperId;
    player_.SceneNumber = kScene;
    LocalPlayer = &player_;
    Vu_Twinkle = &twinkle_;
    EventManage = &events_;
    ModuleBar = &bar_;
    ComputeForm = &keypad_;
    SendtoNpcForm = &npcs_;
    GlobaForm = &globe_;
    StageTestPanel = &panel_;
    // A plain global that outlives the test, so it is reset here and again in TearDown.
    MouseMode = 0;
  }
  void TearDown() override {
    // The NPC table is global and owns its entries; anything left would show up in the next test's
    // list.
    ClearMapNpcs();
    StageTestPanel = nullptr;
    GlobaForm = nullptr;
    SendtoNpcForm = nullptr;
    ComputeForm = nullptr;
    ModuleBar = nullptr;
    EventManage = nullptr;
    Vu_Twinkle = nullptr;
    LocalPlayer = nullptr;
    MouseMode = 0;
    session_.reset();
    PicDbTest::TearDown();
  }
  // Replaces whatever NPC had this number. It does not grow the event tables, so callers set the
  // NPC count as well.
  void PlaceNpc(uint16_t n, const char* name, int32_t x, int32_t y, bool shown = true) {
    MapNpcs[n] = std::make_unique<TMapNpc>(int32_t(n));
    MapNpcs[n]->Name = name;
    MapNpcs[n]->PosX = x;
    MapNpcs[n]->PosY = y;
    MapNpcs[n]->Visible = shown ? 1 : 0;
  }
  // The event tables hold Count NPCs (role 0 is the placeholder).
  void SetNpcCount(size_t count) { events_.Tables.Roles.resize(count + 1); }

  // Declared before timed_, whose callback appends to it, so it is built earlier and destroyed
  // later.
  std::vector<std::pair<std::string, int32_t>> texts_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { texts_.emplace_back(text, ms); }};
  TPlayer player_;
  TVu_Twinkle twinkle_;
  TEventManage events_;
  std::unique_ptr<nettest::NetSession> session_;
  TMq_TestForm1 bar_;
  TMq_Compute keypad_;
  TSendtoNpcForm npcs_;
  TGlobaForm globe_;
  THb_MenuForm panel_;
};

// --- Keypad ------------------------------------------------------------------------------

TEST_F(ModuleTest, KeypadShowsEachStepAndNeverDividesByZeroOrLeaves32Bits) {
  struct Case {
    std::vector<const char*> Keys;
    std::vector<std::string> Shown;  // the display after each key
  };
  // Each key has one expected display. In the first row "+" leaves 12 standing, 3 starts a new
  // number and "=" gives 15, which the next "+" carries on to 16. An operator also completes a
  // pending one: in 0 - 7 / 2 the "/" shows -7 before the division. In the last row 65536 * 65536
  // is 2 to the 32nd, which wraps to 0.
  const Case cases[] = {
      {{"1", "2", "+", "3", "=", "+", "1", "="}, {"1", "12", "12", "3", "15", "15", "1", "16"}},
      {{"5", "/", "2", "="}, {"5", "5", "2", "2"}},
      {{"7", "-", "9", "="}, {"7", "7", "9", "-2"}},
      {{"="}, {"0"}},
      {{"6", "*", "7", "=", "C", "="}, {"6", "6", "7", "42", "0", "0"}},
      // -7 / 2 truncates towards zero.
      {{"0", "-", "7", "/", "2", "="}, {"0", "0", "7", "-7", "2", "-3"}},
      // Division by 0 keeps the accumulator, and it goes on from there.
      {{"8", "/", "0", "=", "+", "1", "="}, {"8", "8", "0", "8", "8", "1", "9"}},
      // Past the signed 32-bit range the value wraps.
      {{"2", "1", "4", "7", "4", "8", "3", "6", "4", "7", "+", "1", "="},
       {"2", "21", "214", "2147", "21474", "214748", "2147483", "21474836", "214748364",
        "2147483647", "2147483647", "1", "-2147483648"}},
      {{"6", "5", "5", "3", "6", "*", "6", "5", "5", "3", "6", "="},
       {"6", "65", "655", "6553", "65536", "65536", "6", "65", "655", "6553", "65536", "0"}},
  };
  EXPECT_EQ(keypad_.Display->Text, "0");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Keys));
    // One keypad serves all rows, so operands and operator left by a row would leak into the next.
    keypad_.State = TComputeState{};
    keypad_.State.Operator = 0;
    std::vector<std::string> shown;
    for (const char* key : c.Keys) {
      Press(keypad_.Key(key));
      shown.push_back(keypad_.Display->Text);
    }
    EXPECT_EQ(shown, c.Shown);
  }
}

// After C the 5 counts as a fresh first operand, so the result is 5 - 2 = 3. Keeping the 9 would
// give 2, and subtracting from 0 would give -7.
TEST_F(ModuleTest, KeypadClearKeepsThePendingOperator) {
  for (const char* key : {"9", "-", "C", "5", "-", "2", "="})
    Press(keypad_.Key(key));
  EXPECT_EQ(keypad_.Display->Text, "3");
  EXPECT_EQ(keypad_.State.Operator, 1);
}

// --- Module bar --------------------------------------------------------------------------

TEST_F(ModuleTest, OnlyADeveloperOpensTheBarAndUsesItsWindowButtons) {
  using M = TMq_TestForm1;
  struct Case {
    M::TButton Button;
    TFq_Component* Window;
  };
  const Case cases[] = {{M::kComputer, &keypad_},
                        {M::kGlobe, &globe_},
                        {M::kMarkNpc, &npcs_},
                        {M::kEventUse, &panel_}};
  for (uint32_t id : {kPlayerId, kDeveloperId}) {
    SCOPED_TRACE(id);
    player_.CharId = id;
    bar_.Visible = false;
    bar_.Show();
    EXPECT_EQ(bar_.Visible, id == kDeveloperId);
    for (const Case& c : cases) {
      c.Window->Visible = false;
      // Press also reaches the buttons of a bar that stayed hidden, so this shows that each button
      // checks the right itself, not just the bar.
      Press(bar_.Buttons[c.Button]);
      EXPECT_EQ(c.Window->Visible, id == kDeveloperId) << bar_.Buttons[c.Button]->Caption;
    }
  }
  // "EventUse" toggles the test panel.
  Press(bar_.Buttons[M::kEventUse]);
  // The developer's pass came last and left the panel open, so one more press closes it.
  EXPECT_FALSE(panel_.Visible);
}

TEST_F(ModuleTest, GuildButtonsSendDissolveAndArmTheAllianceInviteWhileClearDoesNothing) {
  Press(bar_.Buttons[TMq_TestForm1::kClear]);
  EXPECT_EQ(MouseMode, 0);
  EXPECT_TRUE(session_->Sent().empty());
  Press(bar_.Buttons[TMq_TestForm1::kAllied]);
  EXPECT_EQ(MouseMode, 21);
  Press(bar_.Buttons[TMq_TestForm1::kDissolve]);
  // The list holds this one body, so arming the invite has sent nothing by itself; it only changed
  // the mouse mode.
  EXPECT_EQ(session_->Sent(), Bodies{B({43, 3})});
}

// Job 7 is refused even at level 200, where the level alone would do. Levels 119 and 120 sit on
// either side of the limit.
TEST_F(ModuleTest, TransferRefusesTheRebornAndThoseBelowLevel120) {
  struct Case {
    int32_t Job, Level;
    const char* Text;  // nullptr: the career window opens
  };
  for (const Case& c :
       {Case{7, 200, "Applied"}, Case{1, 119, "Have to be LV120"}, Case{1, 120, nullptr}}) {
    SCOPED_TRACE(c.Level);
    texts_.clear();
    player_.SetAttribute(attr::kJob, c.Job);
    player_.SetAttribute(attr::kLevel, c.Level);
    Press(bar_.Buttons[TMq_TestForm1::kTransfer]);
    if (c.Text) {
      EXPECT_EQ(texts_, (std::vector<std::pair<std::string, int32_t>>{{c.Text, 1'500}}));
    } else {
      EXPECT_TRUE(texts_.empty());
    }
  }
}

// --- NPC list ----------------------------------------------------------------------------

TEST_F(ModuleTest, NpcListHoldsTheShownAndEventNpcsInPagesOfItsRows) {
  // With no NPCs the page number stays 1 while the page count is 0, hence "1/0".
  npcs_.Show();
  EXPECT_TRUE(npcs_.Npcs.empty());
  EXPECT_EQ(npcs_.PageCount, 0);
  EXPECT_EQ(MemoText(*npcs_.PageMemo), "1/0");

  SetNpcCount(12);
  for (uint16_t n = 1; n <= 12; ++n)
    PlaceNpc(n, ("npc" + std::to_string(n)).c_str(), 100, 100, n != 3);
  // The shown NPCs come first, in number order: eleven of them without number 3. The one held by
  // the event is appended, which makes twelve with 3 at the end.
  events_.EventNpcs[2].NpcIndex = 3;  // the hidden one, held by an event
  npcs_.Show();
  ASSERT_EQ(npcs_.Npcs.size(), 12u);
  EXPECT_EQ(npcs_.Npcs.back(), 3);
  EXPECT_EQ(npcs_.NameList->Lines.back(), "npc3");
  EXPECT_EQ(npcs_.NameList->Lines.front(), "npc1");
  const int32_t rows = npcs_.NameList->Height / npcs_.NameList->LineHeight;
  // Rounds up, so a partly filled last page counts: 12 entries at 5 rows would give (12 + 4) / 5 =
  // 3 pages.
  EXPECT_EQ(npcs_.PageCount, (12 + rows - 1) / rows);
  EXPECT_EQ(MemoText(*npcs_.PageMemo), "1/" + std::to_string(npcs_.PageCount));
  // The page buttons stop at either end.
  const int32_t last = npcs_.PageCount;
  // Starting on page 1, last - 1 presses reach the end; the loop makes two more to show that the
  // page stays put.
  for (int32_t i = 0; i <= last; ++i)
    Press(npcs_.NextButton);
  EXPECT_EQ(npcs_.Page, last);
  // TopIndex counts lines, not pages: it is the first entry of the current page.
  EXPECT_EQ(npcs_.NameList->TopIndex, (last - 1) * rows);
  EXPECT_EQ(MemoText(*npcs_.PageMemo), std::to_string(last) + "/" + std::to_string(last));
  for (int32_t i = 0; i <= last; ++i)
    Press(npcs_.PrevButton);
  EXPECT_EQ(npcs_.Page, 1);
  EXPECT_EQ(npcs_.NameList->TopIndex, 0);

  // At most 100 entries.
  SetNpcCount(100);
  // Number 3 is now shown and still held by the event, and the list must stop at its limit all the
  // same.
  for (uint16_t n = 1; n <= 100; ++n)
    PlaceNpc(n, "x", 1, 1);
  npcs_.Show();
  EXPECT_EQ(npcs_.Npcs.size(), TSendtoNpcForm::kMaxEntries);
}

TEST_F(ModuleTest, NpcLineTeleportsBelowTheNpcOnlyForADeveloper) {
  SetNpcCount(2);
  PlaceNpc(1, "keeper", 0x0120, 0x0200);
  PlaceNpc(2, "far", 70'000, 10);  // beyond what the request carries
  npcs_.Show();
  for (uint32_t id : {kPlayerId, kDeveloperId}) {
    SCOPED_TRACE(id);
    session_->ClearSent();
    player_.CharId = id;
    // Indexes count list entries from 0. Only this click can send: entry 1 has an x above 65535,
    // and 2 and -1 lie outside the list.
    npcs_.NameList->OnItemClick(0);
    npcs_.GoToNpc(1);
    npcs_.GoToNpc(2);
    npcs_.GoToNpc(-1);
    // After the leading 7 come three 16-bit values, low byte first: scene 10001 is 0x2711, x is
    // 0x0120, and y is 0x0200 plus 30, or 0x021E, which puts the player below the NPC.
    EXPECT_EQ(session_->Sent(),
              id == kDeveloperId ? Bodies{B({7, 0x11, 0x27, 0x20, 0x01, 0x1E, 0x02})} : Bodies{});
  }
}

// The window notices the change while painting: the first paint, in the same scene, leaves it
// open, and the first one after the scene number changed closes it.
TEST_F(ModuleTest, NpcListHidesWhenTheSceneChanges) {
  npcs_.Show();
  TFq_HInputDevice device;
  npcs_.PaintTree(device);
  EXPECT_TRUE(npcs_.Visible);
  player_.SceneNumber = kScene + 1;
  npcs_.PaintTree(device);
  EXPECT_FALSE(npcs_.Visible);
}

// --- Global map --------------------------------------------------------------------------

TEST_F(ModuleTest, GlobalMapPlacesAMarkerPerPlaceWithItsNameAndPosition) {
  // Must hold before going on, since the cases index up to place 32.
  ASSERT_EQ(globe_.Markers.size(), 33u);
  struct Case {
    size_t Place;
    int32_t Left, Top;
    const char* Hint;
  };
  // 6900 / 24 = 287.5 rounds up; 1300 / 24 = 54.17 rounds down.
  for (const Case& c : {Case{0, 293, 132, "Fish Village (6900,3050)"},
                        Case{16, 59, 136, "Egypt (1300,3135)"}, Case{32, 328, 112, nullptr}}) {
    SCOPED_TRACE(c.Place);
    // Each coordinate is divided by 24, rounded and moved by 5: 6900 gives 288 + 5 = 293, and 3050
    // gives 127 + 5 = 132.
    const TFq_FixedButton& m = *globe_.Markers[c.Place];
    EXPECT_EQ(m.Left, c.Left);
    EXPECT_EQ(m.Top, c.Top);
    if (c.Hint) {
      EXPECT_EQ(m.Hint, c.Hint);
    }
  }
  // The last place's name is the system's own Big5 text.
  EXPECT_EQ(
      globe_.Markers[32]->Hint,
      platform::Utf8ToCodePage("\xE9\x82\xAA\xE9\xA6\xAC\xE5\x8F\xB0", "BIG5") + " (7750,2570)");
}

}  // namespace module_forms_cases
}  // namespace
