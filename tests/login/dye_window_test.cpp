// The dye window: only modes 56 (hair) and 57 (skin) show and apply levels;
// OK asks for 23/38 with the colour-change window's bytes; the drawing puts
// the figure (or the large view), the element and the level bars in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "actors/human.h"
#include "gui/widgets/fixed_button.h"
#include "login/change_color_form.h"
#include "login/dye_window.h"
#include "tests/login/login_paint_fixture.h"
#include "tests/login/login_world.h"
#include "tests/login/role_recorder.h"

namespace {

using nettest::B;

TEST(DyeWindow, OnlyHairAndSkinModesShowAndApplyLevels) {
  logintest::LoginWorld w{RegisterChangeColorMessages};
  w.Player.PattDigits.fill(4);
  w.Player.PattDigits[6] = 9;
  w.Player.PattDigits[5] = 0;  // hair's third level at the floor
  ActorContextLinks().LocalActor = [&w]() -> TBasePlayer* { return &w.Player; };
  const struct {
    int32_t mode;
    int32_t first;  // the part's first level; -1 none
  } cases[] = {{56, 3}, {57, 6}, {0, -1}, {58, -1}};
  for (const auto& c : cases) {
    Thairdye_Form1 window;
    window.Mode = c.mode;
    window.Show();
    window.LevelUp(0);
    window.LevelDown(1);
    window.LevelDown(2);
    if (c.first < 0) {
      EXPECT_EQ(window.Figure1->PattDigits[3], 0) << c.mode;  // nothing copied or applied
      continue;
    }
    const int32_t red = c.mode == 57 ? 9 : 5;  // skin red is already 9
    EXPECT_EQ(window.Figure1->PattDigits[size_t(c.first)], red) << c.mode;
    EXPECT_EQ(window.Figure1->PattDigits[size_t(c.first + 1)], 3) << c.mode;
    const int32_t third = c.mode == 56 ? 0 : 3;  // a level at 0 stays there
    EXPECT_EQ(window.Figure1->PattDigits[size_t(c.first + 2)], third) << c.mode;
  }
  ActorContextLinks().LocalActor = nullptr;

  // OK: the request carries the colour-change window's slot and levels.
  TZi_ChangeColorForm colours;
  ChangeColorForm = &colours;
  colours.ItemSlot = 4;
  colours.Current = {0, 1, 2, 3};
  Thairdye_Form1 window;
  window.Mode = 56;
  window.Show();
  window.ToggleZoom();
  EXPECT_EQ(window.ZoomButton->PictureName, "btn_ZoomIn");
  window.Confirm();
  EXPECT_FALSE(window.Visible);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{B({23, 38, 4, 1, 2, 3})});
  ChangeColorForm = nullptr;
}

class DyeScreen : public LoginPaintTest {
 protected:
  void SetUp() override {
    LoginPaintTest::SetUp();
    Solid("form_module", 250, 400, kGrey);
    Solid("form_NewRole_2", 100, 12, kBlue);
    Solid("icon_05", 90, 4, kRed);
    Solid("icon_06", 90, 4, kRed);
    Solid("icon_07", 90, 4, kRed);
    Solid("btn_Element3", 10, 10, kYellow);
    Solid("Icon_LV", 15, 10, kGreen);
    window_.Show();  // no mode: the figure keeps what the test gives it
    window_.Figure1->BodyType = 3;
    window_.Figure1->LookVariant = 2;
    window_.Figure1->SetAttribute(24, 3);  // element
  }

  logintest::RoleRecorder roles_;
  Thairdye_Form1 window_;  // at (400, 100)
};

TEST_F(DyeScreen, TheBarsShowTheLevelsShareAndTheElementItsIcon) {
  window_.Levels = {9, 0, 4};
  window_.Paint();
  const int32_t x = 400 + 72;
  // Row 1 full, row 2 only its background, row 3 four ninths of 90.
  EXPECT_EQ(Fb(x, 340), Rgb565(kRed));
  EXPECT_EQ(Fb(x + 89, 340), Rgb565(kRed));
  EXPECT_EQ(Fb(x, 370), Rgb565(kBlue));
  EXPECT_EQ(Fb(x + 39, 400), Rgb565(kRed));
  EXPECT_EQ(Fb(x + 40, 400), Rgb565(kBlue));
  EXPECT_EQ(Fb(400 + 69, 336), Rgb565(kBlue));
  EXPECT_EQ(Fb(400 + 165, 164), Rgb565(kYellow));
  EXPECT_EQ(Fb(400 + 20, 166), Rgb565(kGreen));
}

TEST_F(DyeScreen, ZoomedTheLargeViewDrawsElseTheFigureTurns) {
  window_.Figure1->PattDigits.fill(7);
  window_.Paint();  // zoomed at creation: the model's large picture
  ASSERT_FALSE(roles_.Calls.empty());
  EXPECT_EQ(roles_.Calls.front().rfind("004f:4603", 0), 0u) << roles_.Calls.front();
  EXPECT_EQ(roles_.Points.front(), std::make_pair(525, 260));
  EXPECT_EQ(window_.Figure2->PattDigits[3], 7);

  window_.ToggleZoom();
  window_.Turning = true;
  window_.TurnDirection = 1;
  window_.Figure1->FrameSet = 7;
  const struct {
    uint32_t waitMs;
    uint8_t facing;
  } steps[] = {{200, 0}, {100, 0}, {100, 1}};
  for (const auto& step : steps) {
    clock_.Advance(step.waitMs);
    roles_.Calls.clear();
    roles_.Points.clear();
    window_.Paint();
    EXPECT_EQ(window_.Figure1->FrameSet, step.facing) << step.waitMs;
    ASSERT_FALSE(roles_.Points.empty());
    EXPECT_EQ(roles_.Points.front(), std::make_pair(520, 260));
  }
  window_.TurnDirection = 0;
  window_.Figure1->FrameSet = 0;
  clock_.Advance(200);
  window_.Paint();
  EXPECT_EQ(window_.Figure1->FrameSet, 7);
}

}  // namespace
