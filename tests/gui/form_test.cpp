// Movable windows: snapping to the screen edges, dragging, docking, the
// title-strip hint and Toggle.
#include "gui/forms/form.h"
#include "gui/base/gui_links.h"
#include "gui/boxes/short_msg_panel.h"
#include "gui/components/component.h"
#include "gui/forms/window_common.h"
#include "tests/gui/gui_fixture.h"

namespace {

constexpr fixtures::Rgb kBlue{0, 0, 0xF8};

class FormTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    AddSolid("Skin", 30, 20, kBlue);
  }
  TFq_Form* NewForm(int32_t left, int32_t top, int32_t w, int32_t h,
                    TEdgeRole role = TEdgeRole::Normal) {
    auto* form = new TFq_Form();
    form->EdgeRole = role;
    form->SetPicture("Skin", left, top, w, h, true, 0, 0, 30, 20);
    handler_->AddWindow(form);
    form->Show();
    Frame();  // the skin is found while drawing; hit tests use it from then on
    return form;
  }
};

TEST_F(FormTest, AFormSnapsToTheScreenEdgesWhenDrawn) {
  const struct {
    const char* name;
    int32_t left, top, w, h;
    TEdgeRole role;
    int32_t wantLeft, wantTop;
  } cases[] = {
      {"left 3", 3, 100, 100, 100, TEdgeRole::Normal, 0, 100},
      {"left 5 stays", 5, 100, 100, 100, TEdgeRole::Normal, 5, 100},
      {"right edge 3 from the screen's", 697, 100, 100, 100, TEdgeRole::Normal, 700, 100},
      {"right edge 5 from it stays", 695, 100, 100, 100, TEdgeRole::Normal, 695, 100},
      {"left 4", 4, 100, 100, 100, TEdgeRole::Normal, 0, 100},
      {"right edge 4 from the screen's", 696, 100, 100, 100, TEdgeRole::Normal, 700, 100},
      {"top 8", 100, 8, 100, 100, TEdgeRole::Normal, 100, 0},
      {"top 9", 100, 9, 100, 100, TEdgeRole::Normal, 100, 0},
      {"top 10 stays", 100, 10, 100, 100, TEdgeRole::Normal, 100, 10},
      {"bottom band kept free", 100, 560, 100, 100, TEdgeRole::Normal, 100, 475},
      {"taller than the screen", 100, 0, 100, 700, TEdgeRole::Normal, 100, -125},
      {"chat input bar may sit low", 100, 560, 100, 30, TEdgeRole::ChatInputBar, 100, 560},
      {"map frame keeps its top", 100, 8, 100, 100, TEdgeRole::MapFrame, 100, 8},
      {"chat log: only above the top", 100, 8, 100, 100, TEdgeRole::ChatLog, 100, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFq_Form* form = NewForm(c.left, c.top, c.w, c.h, c.role);
    EXPECT_EQ(form->Left, c.wantLeft);
    EXPECT_EQ(form->Top, c.wantTop);
    form->Hide();
  }
}

TEST_F(FormTest, ADragMovesClampsAndEndsWhenAFrameSeesTheMouseElsewhere) {
  TFq_Form* form = NewForm(100, 100, 200, 150);
  auto* field = new TFq_Image(form);
  field->SetPosition(150, 100);
  field->SetSize(30, 30);
  ASSERT_TRUE(PressAt(150, 110));  // the background
  EXPECT_TRUE(form->Grabbed);
  EXPECT_EQ((std::array{form->GrabX, form->GrabY}), (std::array{50, 10}));
  EXPECT_TRUE(sounds_.empty());  // a window's background is silent

  // Moves follow the mouse; the top stays on the screen and the bottom
  // above the band.
  const struct {
    int32_t x, y, left, top;
  } moves[] = {{60, 210, 10, 200}, {53, 5, 3, 0}, {400, 900, 350, 425}};
  for (const auto& m : moves) {
    MoveMouse(m.x, m.y);
    EXPECT_EQ((std::array{form->Left, form->Top}), (std::array{m.left, m.top})) << m.x;
  }
  MoveMouse(53, 5);
  Frame();  // drawn at Left 3: snaps to 0, and the mouse is still on it
  EXPECT_EQ(form->Left, 0);
  EXPECT_TRUE(form->Grabbed);
  // A fast move leaves the window between two frames: the drag is over.
  MoveMouse(700, 500);
  EXPECT_EQ(form->Left, 650);
  MoveMouse(700, 590);  // the window stops above the band, the mouse goes on
  Frame();
  EXPECT_EQ((std::array{form->Left, form->Top}), (std::array{600, 425}));
  EXPECT_FALSE(form->Grabbed);
  EXPECT_EQ((std::array{form->GrabX, form->GrabY}), (std::array{0, 0}));
  // So does the mouse seen over one of the window's own controls.
  ReleaseAt(0, 0);
  PressAt(610, 435);
  EXPECT_TRUE(form->Grabbed);
  device_.SetMousePos(760, 535);
  Frame();
  EXPECT_EQ(device_.FStopObject, field);
  EXPECT_FALSE(form->Grabbed);
}

TEST_F(FormTest, RightReleasesToggleDockingAndADockedWindowMayEnterTheBottomBand) {
  TFq_Form* form = NewForm(100, 100, 200, 100);
  PressAt(110, 110, mbRight);
  ReleaseAt(110, 110, mbRight);
  EXPECT_TRUE(form->Docked);
  PressAt(110, 110);
  MoveMouse(110, 700);  // docked: the top goes down to 600 - 50 - 6
  EXPECT_EQ(form->Top, 544);
  MoveMouse(12, 700);  // and snaps to the sides from 10 pixels away
  EXPECT_EQ(form->Left, 0);
  MoveMouse(708, 700);
  EXPECT_EQ(form->Left, 600);
  device_.InputMouseUp(mbLeft, 0, 708, 700);
  EXPECT_FALSE(form->Grabbed);
  EXPECT_FALSE(form->Docked);  // released with the top above 600 - 35 - 6
  form->Docked = true;
  form->Top = 559;
  form->LeftButtonUp(0, 0, 0);
  EXPECT_TRUE(form->Docked);
  form->DockingAllowed = false;
  form->RightButtonUp(0, 0, 0);
  form->Top = 100;
  form->LeftButtonUp(0, 0, 0);
  EXPECT_TRUE(form->Docked);
}

// A docked window dragged on an 800 x 600 screen (border top 6) snaps to the
// sides from 10 pixels away and stops 50 + 6 pixels above the bottom.
TEST_F(FormTest, ADockedDragSnapsToTheSidesFromTenPixels) {
  TFq_Form* form = NewForm(100, 100, 200, 100);
  const struct {
    const char* name;
    bool docked;
    int32_t left, top, wantLeft, wantTop;
  } cases[] = {
      {"left 9", true, 9, 100, 0, 100},
      {"left 10 stays", true, 10, 100, 10, 100},
      {"left 11 stays", true, 11, 100, 11, 100},
      {"right edge 9 from the screen's", true, 591, 100, 600, 100},
      {"right edge 10 from it stays", true, 590, 100, 590, 100},
      {"right edge 11 from it stays", true, 589, 100, 589, 100},
      {"top 1 below the lowest", true, 100, 545, 100, 544},
      {"top at the lowest stays", true, 100, 544, 100, 544},
      {"top 1 above the lowest stays", true, 100, 543, 100, 543},
      {"undocked: left 9 stays", false, 9, 100, 9, 100},
      {"undocked: right edge 9 from the screen's stays", false, 591, 100, 591, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form->Docked = c.docked;
    form->Grabbed = true;
    form->GrabX = 0;
    form->GrabY = 0;
    form->MouseMove(0, c.left, c.top);
    EXPECT_EQ((std::array{form->Left, form->Top}), (std::array{c.wantLeft, c.wantTop}));
  }
}

TEST_F(FormTest, AModalPanelStopsTheDragAndTheActivation) {
  TFq_Form* form = NewForm(100, 100, 200, 100);
  TFq_Form* other = NewForm(400, 100, 200, 100);
  auto* panel = new TFq_ShortMsgPanel();
  handler_->AddWindow(panel);
  panel->ShowModal();
  PressAt(110, 110);
  EXPECT_FALSE(form->Grabbed);
  EXPECT_EQ(handler_->Windows, (std::vector<TFq_Component*>{form, other, panel}));
}

TEST_F(FormTest, TheHintShowsOnlyOverTheTitleStrip) {
  TFq_Form* form = NewForm(100, 100, 200, 100);
  form->SetHint("title");
  const struct {
    int32_t y;
    bool shown;
  } cases[] = {{100, true}, {123, true}, {124, false}, {150, false}};
  for (const auto& c : cases) {
    ClearFrameBuffer();
    MoveMouse(150, c.y);
    Frame();
    ASSERT_EQ(device_.FStopObject, form);
    EXPECT_EQ(Fb(99, 74) == 0x001F, c.shown) << c.y;
  }
}

TEST_F(FormTest, ToggleIsRefusedOnTheMapWithoutWindows) {
  TFq_Form* form = NewForm(100, 100, 200, 100);
  uint16_t scene = 10701;
  TFq_TalkMsgFormPlus box;
  GuiLinks().LocalPlayerScene = [&] { return scene; };
  TimedMsgBox = &box;
  form->Toggle();
  EXPECT_TRUE(form->Visible);
  EXPECT_TRUE(box.Visible);
  EXPECT_EQ(box.Text, "Temporarily unavailable here");
  EXPECT_EQ(box.DurationMs, 1200);
  EXPECT_FALSE(box.Modal);
  scene = 10700;
  form->Toggle();
  EXPECT_FALSE(form->Visible);
  form->Toggle();
  EXPECT_TRUE(form->Visible);
  TimedMsgBox = nullptr;
}

TEST_F(FormTest, AFixedWindowIsClampedWhileDraggedAndDrawsItsTitleIcon) {
  const int32_t icon = AddSolid("Icon", 4, 4, {0xF8, 0xF8, 0});
  AddSolid("Plate", 100, 80, kBlue);
  TFq_FixedForm* window = NewWindow("Plate", 200, 200, 100, 80);
  window->TitleIcon = icon;
  MoveMouse(250, 250);
  Frame();
  EXPECT_EQ(Fb(215, 207), To565({0xF8, 0xF8, 0}));
  EXPECT_EQ(Fb(214, 207), To565(kBlue));
  PressAt(250, 250);
  EXPECT_TRUE(window->Grabbed);
  const struct {
    int32_t x, y, left, top;
  } moves[] = {{58, 250, 0, 200}, {790, 250, 700, 200}, {250, 600, 200, 495}, {250, 20, 200, 0}};
  for (const auto& m : moves) {
    MoveMouse(m.x, m.y);
    EXPECT_EQ((std::array{window->Left, window->Top}), (std::array{m.left, m.top})) << m.x;
  }
  window->ClampToScreen = false;
  MoveMouse(10, 10);
  EXPECT_EQ((std::array{window->Left, window->Top}), (std::array{-40, -40}));
  ReleaseAt(10, 10);
  EXPECT_FALSE(window->Grabbed);
}

}  // namespace

// A window opened from another stands beside it: on its left when there is
// room, else on its right, never past an edge of the 800 x 600 screen.
TEST(PlaceBesideWindow, LeftRightAndAlwaysInsideTheScreen) {
  struct Case {
    const char* Name;
    int32_t AnchorLeft, AnchorTop, AnchorWidth;
    int32_t WantLeft, WantTop;
  };
  const Case cases[] = {
      {"room on the left", 400, 50, 300, 172, 50},
      {"no room on the left", 100, 50, 300, 400, 50},
      {"no room either side", 210, 66, 380, 572, 66},
      {"low anchor", 400, 500, 300, 172, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFq_Component anchor, window;
    anchor.SetPosition(c.AnchorLeft, c.AnchorTop);
    anchor.SetSize(c.AnchorWidth, 450);
    window.SetSize(228, 400);
    PlaceBesideWindow(window, anchor);
    EXPECT_EQ(window.Left, c.WantLeft);
    EXPECT_EQ(window.Top, c.WantTop);
  }
}
