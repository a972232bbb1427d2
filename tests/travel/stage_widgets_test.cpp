// The stage window's list (rows with their records, the page's rules on a
// release and a double click, a row chosen from code) and its tab button,
// which acts on the press without raising its window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/travel/stage_widgets.h"
#include "fixtures/sound_writers.h"
#include "gui/boxes/short_msg_panel.h"
#include "gui/forms/fixed_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "platform/audio.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/support/pic_db_fixture.h"

namespace {
namespace stage_widgets_cases {

// Written with a backslash, as the player reports the name; the fixture creates the same file with
// a forward slash.
constexpr const char* kPress = "sound\\wav0151.wav";

class StageWidgetsTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // 882 zero bytes of 16-bit mono are 441 samples, or 20 ms of silence at 22050 Hz.
    Write("sound/wav0151.wav", fixtures::MakePcmWav(22'050, 1, 16, fixtures::Bytes(882, 0)));
    // The device must be in place before the player is created. A failed assertion below ends
    // SetUp, and the test body is then not run.
    SoundDevice = &audio_;
    CreateSoundPlayer();
    ASSERT_EQ(SoundReady, 1);
    // Asked as an effect starts: noted with the time, and kept silent.
    SoundLinks().SettingsEffectsOn = [this] {
      // Cutting off the program directory leaves an entry such as "sound\wav0151.wav@" and the
      // tick count, which does not depend on where the test runs.
      const std::string& file = SoundPlayer->Streams[kFirstEffectStream]->FileName();
      events_.push_back(file.substr(ExeDir.size()) + "@" + std::to_string(GetTickCount()));
      return false;
    };
    handler_ = new TFq_UIHandler(&device_);
  }
  void TearDown() override {
    // The handler goes before the sound player, and the player before its device pointer is
    // cleared. The links are reset because their callback holds this fixture's pointer, which
    // would dangle in the next test.
    delete handler_;
    handler_ = nullptr;
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    PicDbTest::TearDown();
  }
  // A registered window, shown, at (0, 0) of 300 x 300.
  TFq_FixedForm* NewWindow() {
    auto* w = new TFq_FixedForm();
    w->SetPicture("", 0, 0, 300, 300, false, 0, 0, 0, 0);
    handler_->AddWindow(w);
    w->Show();
    return w;
  }
  THb_TabBtn* NewTab(TFq_FixedForm* window) {
    auto* tab = new THb_TabBtn(window);
    tab->SetPicture("", 10, 10, 86, 31, true, 0, 0, 86, 31);
    // Both callbacks write to the same log as the sound hook, so one comparison checks what ran
    // and in which order. Tag 7 shows up as "tag7".
    tab->OnLeftDown = [this] { events_.push_back("down"); };
    tab->OnLeftDownTag = [this](int32_t tag) { events_.push_back("tag" + std::to_string(tag)); };
    tab->Tag = 7;
    window->SetHandler(handler_);  // the tab came after the window's registration
    return tab;
  }
  // A mission list of the given kind with n rows ("r0".."r<n-1>", records
  // 101, 103, ...) in a shown window.
  THb_SelectText* NewList(uint8_t kind, int32_t n) {
    auto* list = new THb_SelectText(NewWindow(), kind);
    list->SetLineHeight(21);
    // A row takes 21 + 6 = 27 pixels; the scrolling test sizes its list by this.
    list->LineSpacing = 6;
    list->SetBounds(26, 76, 190, 264);
    // Records differ from row numbers, so mixing the two up would show: row 2 has record 101 + 2 x
    // 2 = 105.
    for (int32_t i = 0; i < n; ++i)
      list->AddRow("r" + std::to_string(i), 101 + 2 * i, "");
    list->OnRowUp = [this, list](int32_t row) {
      // The selection is read inside the callback, so the entry proves whether the highlight was
      // already set when the page's rule ran.
      events_.push_back("up" + std::to_string(row) + " sel" + std::to_string(list->SelectedIndex));
    };
    list->OnRowDblClick = [this](int32_t row) { events_.push_back("dbl" + std::to_string(row)); };
    list->OnItemSelect = [this](int32_t i) { events_.push_back("select" + std::to_string(i)); };
    list->OnItemClick = [this](int32_t i) { events_.push_back("click" + std::to_string(i)); };
    return list;
  }

  platform::NullAudioDevice audio_;
  TFq_HInputDevice device_;
  TFq_UIHandler* handler_ = nullptr;
  std::vector<std::string> events_;
};

// Both windows cover the same area and the second one is on top. Pressing the tab of the first
// must leave the second last in the window list. The sound entry must carry the tick count taken
// before the press, so it starts within the press and not on a later update.
TEST_F(StageWidgetsTest, TheTabActsOnThePressAndSoundsAtOnceWithoutRaisingItsWindow) {
  TFq_FixedForm* lower = NewWindow();
  THb_TabBtn* tab = NewTab(lower);
  TFq_FixedForm* upper = NewWindow();
  const uint32_t start = GetTickCount();
  tab->LeftButtonDown(0, 20, 20);
  EXPECT_EQ(events_,
            (std::vector<std::string>{"down", "tag7", kPress + ("@" + std::to_string(start))}));
  EXPECT_EQ(tab->Look, 2);
  EXPECT_TRUE(tab->PressedInside);
  EXPECT_EQ(handler_->Windows.back(), upper);
  EXPECT_NE(handler_->ActiveWindow, lower);
}

// In every case the two down callbacks still run; what varies is the sound and the pressed look.
// Beside the tab, which ends at x = 10 + 86 = 96, a press at 200 sounds but gives no pressed look.
// A modal panel, or a down callback that hides the tab, stops both.
TEST_F(StageWidgetsTest, TheTabStaysQuietAndUnpressedWhereTheToolkitWould) {
  struct Case {
    const char* name;
    bool closeType;
    bool silent;
    bool modal;
    bool hideOnDown;
    int32_t x;
    std::vector<std::string> events;
    uint8_t look;
  };
  const std::string press = kPress + std::string("@");
  const Case cases[] = {
      {"close type", true, false, false, false, 20, {"down", "tag7"}, 2},
      {"no click sound", false, true, false, false, 20, {"down", "tag7"}, 2},
      {"press beside it", false, false, false, false, 200, {"down", "tag7", "sound"}, 0},
      {"modal panel open", false, false, true, false, 20, {"down", "tag7"}, 0},
      {"hidden by its down event", false, false, false, true, 20, {"down", "tag7"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    TFq_FixedForm* window = NewWindow();
    THb_TabBtn* tab = NewTab(window);
    tab->CloseSound = c.closeType;
    // 255 is the click sound value that plays nothing, as the case's name says.
    if (c.silent) tab->ClickSound = 255;
    if (c.hideOnDown) {
      // Replaces the callback set by NewTab, and still logs "down" so that the expected list keeps
      // its form. The tag callback runs even though the tab is hidden by then.
      tab->OnLeftDown = [this, tab] {
        events_.push_back("down");
        tab->Visible = false;
      };
    }
    TFq_ShortMsgPanel* panel = nullptr;
    if (c.modal) {
      panel = new TFq_ShortMsgPanel();
      handler_->AddWindow(panel);
      panel->ShowModal();
    }
    tab->LeftButtonDown(0, c.x, 20);
    // The tick count differs from run to run, so an entry that starts with the press sound's name
    // is cut down to "sound" before the comparison.
    for (std::string& e : events_)
      if (e.rfind(press, 0) == 0) e = "sound";
    EXPECT_EQ(events_, c.events);
    EXPECT_EQ(tab->Look, c.look);
    // The panel must be closed before the next round, whose tab would otherwise be held back by
    // it.
    if (panel) panel->HideModal();
  }
  // A hidden tab takes no press at all.
  events_.clear();
  THb_TabBtn* hidden = NewTab(NewWindow());
  hidden->Visible = false;
  hidden->LeftButtonDown(0, 20, 20);
  EXPECT_TRUE(events_.empty());
}

// HoverRow is set by hand in place of a mouse move. The highlight comes first, so "up2 sel2"
// already sees row 2 selected. A release over no row leaves the old selection alone, and
// OnItemClick is never called.
TEST_F(StageWidgetsTest, AReleaseOverARowHighlightsItThenRunsThePagesRule) {
  THb_SelectText* list = NewList(THb_SelectText::kMissionList, 4);
  EXPECT_EQ(list->RowRecord[2], 105);
  list->HoverRow = 2;
  list->Click();
  list->LeftButtonUp(0, 0, 0);
  EXPECT_EQ(events_, (std::vector<std::string>{"select2", "up2 sel2"}));
  // Nothing under the mouse: neither runs.
  events_.clear();
  list->HoverRow = -1;
  list->LeftButtonUp(0, 0, 0);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(list->SelectedIndex, 2);
}

// Kind 2 is neither of the two stage lists, so its double click is ignored. For the other two the
// rule runs once, for the hovered row 1; the second double click has no row under it and adds
// nothing.
TEST_F(StageWidgetsTest, ADoubleClickRunsThePagesRuleForItsRowOnlyOnTheStageLists) {
  for (const uint8_t kind :
       {THb_SelectText::kTeleportList, THb_SelectText::kMissionList, uint8_t(2)}) {
    SCOPED_TRACE(int(kind));
    events_.clear();
    THb_SelectText* list = NewList(kind, 3);
    list->HoverRow = 1;
    list->DblClick();
    list->HoverRow = -1;
    list->DblClick();
    EXPECT_EQ(events_, kind == 2 ? std::vector<std::string>{} : std::vector<std::string>{"dbl1"});
  }
}

TEST_F(StageWidgetsTest, SelectRowScrollsToTheRowAndHighlightsItAsAClickWould) {
  THb_SelectText* list = NewList(THb_SelectText::kMissionList, 6);
  list->SetBounds(26, 76, 190, 3 * 27);  // three rows shown
  // A negative row is ignored: no scrolling is asked for and no select event is sent.
  list->SelectRow(-1);
  EXPECT_TRUE(events_.empty());
  list->SelectRow(4);
  EXPECT_EQ(list->SelectedIndex, 4);
  EXPECT_EQ(list->CursorIndex(), 4);
  // With three rows shown, row 4 is in view for a top row of 2, 3 or 4; the test does not fix
  // which.
  EXPECT_LE(list->TopIndex, 4);
  EXPECT_GT(list->TopIndex + list->RowCount, 4);
  // Past the last line: the last line.
  list->SelectRow(40);
  // The list has six rows, so 40 is cut down to index 5.
  EXPECT_EQ(list->SelectedIndex, 5);
  // With toggling on, the highlighted line loses its highlight.
  list->ToggleSelection = true;
  // Taking the highlight away still sends the select event, which is why "select5" is expected
  // twice.
  list->SelectRow(5);
  EXPECT_EQ(list->SelectedIndex, -1);
  EXPECT_EQ(events_, (std::vector<std::string>{"select4", "select5", "select5"}));
  // No page rule runs from code.
  EXPECT_EQ(list->SelectedRecord, -1);
}

TEST_F(StageWidgetsTest, RowsKeepTheirRecordsAndIconsUntilEmptied) {
  THb_SelectText list(nullptr, THb_SelectText::kMissionList);
  for (int32_t icon : list.RowIcon)
    EXPECT_EQ(icon, -1);
  // The bitmap has to exist before AddRow, which looks the icon up by name. An icon that is not
  // found leaves -1 but the row is still added.
  WriteBmp("menu/skins/default/icon_pass_2.bmp", Solid(12, 12, fixtures::Rgb{0, 255, 0}));
  // An empty name still takes its row, so rows and records stay in step.
  list.AddRow("", 11, "icon_pass_2");
  list.AddRow("b", 13, "missing_icon");
  for (int32_t i = 0; i < 10; ++i)
    list.AddRow("more", 15, "");
  // Twelve rows were offered, 2 + 10, and the list keeps ten; the extra ones are dropped without
  // an error.
  ASSERT_EQ(list.Count(), 10);
  EXPECT_EQ(list.RowRecord[0], 11);
  EXPECT_EQ(list.RowRecord[1], 13);
  EXPECT_NE(list.RowIcon[0], -1);
  EXPECT_EQ(list.RowIcon[1], -1);
  list.SelectedRecord = 13;
  list.Empty();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.RowIcon[0], -1);
  EXPECT_EQ(list.RowRecord[0], 0);
  // Empty clears rows, icons and records but leaves the selected record, so a refilled list can
  // still be matched against it.
  EXPECT_EQ(list.SelectedRecord, 13);
}

}  // namespace stage_widgets_cases
}  // namespace
