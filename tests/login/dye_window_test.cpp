// The dye window: only modes 56 (hair) and 57 (skin) show and apply levels;
// OK asks for 23/38 with the colour-change window's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "actors/human.h"
#include "gui/widgets/fixed_button.h"
#include "login/change_color_form.h"
#include "login/dye_window.h"
#include "tests/login/login_world.h"

namespace {

using nettest::B;

TEST(DyeWindow, OnlyHairAndSkinModesShowAndApplyLevels) {
  logintest::LoginWorld w{RegisterChangeColorMessages};
  w.Player.PattDigits.fill(4);
  w.Player.PattDigits[6] = 9;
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
    if (c.first < 0) {
      EXPECT_EQ(window.Figure1->PattDigits[3], 0) << c.mode;  // nothing copied or applied
      continue;
    }
    const int32_t red = c.mode == 57 ? 9 : 5;  // skin red is already 9
    EXPECT_EQ(window.Figure1->PattDigits[size_t(c.first)], red) << c.mode;
    EXPECT_EQ(window.Figure1->PattDigits[size_t(c.first + 1)], 3) << c.mode;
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

}  // namespace
