// The system menus and the debug menu as the sample installation draws
// them: their frames, button faces and captions.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/sample_screens.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "hud/menus/debug_menu.h"
#include "hud/menus/system_menus.h"
#include "tests/hud/chat_fixture.h"
#include "tests/support/golden_image.h"

namespace menus_golden_test {
namespace {

// Loads the sample pictures into PicDB so that the menus paint with real faces, and compares
// regions of the frame buffer with stored images.
class MenusGoldenTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    // Has to come first, since the loop below reads the files this writes.
    fixtures::WriteSampleScreenPictures(dir_.Path());
    for (const char* name : {"Panel3", "form_module", "form_module_1", "btn_module_1", "editorBG",
                             "Btn_Close_s_1", "btn_SwitchForm"}) {
      std::ifstream in(dir_.Path() + "/menu/skins/default/" + name + ".bmp", std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
      // A file that cannot be opened also gives no bytes. The failure names the picture and ends
      // SetUp, and the test body is then skipped.
      ASSERT_FALSE(bytes.empty()) << name;
      PicDB->AddPicture(bytes, name, "", 0, true);
    }
    UseFonts();
    // Keeps the pointer left of the screen, so no button is painted as hovered.
    device_.MouseX = -100;
  }
  std::vector<uint16_t> Shot(int32_t x0, int32_t y0, int32_t w, int32_t h) {
    std::vector<uint16_t> shot;
    // Pixels go row by row, so the width and height given to CheckGolden must match those given
    // here.
    for (int32_t y = y0; y < y0 + h; ++y)
      for (int32_t x = x0; x < x0 + w; ++x)
        shot.push_back(Fb(x, y));
    return shot;
  }
  TFq_HInputDevice device_;
};

// The pop-up menu in the middle of the screen with the battle menu over it.
TEST_F(MenusGoldenTest, PopupAndBattleMenus) {
  TXe_GamePopupMenu popup;
  TXe_GameFight fight;
  // Shifts the battle menu so that it leaves part of the popup uncovered; being painted second, it
  // lies on top.
  fight.Left += 120;
  popup.Show();
  fight.Show();
  ClearFrameBuffer();
  popup.PaintTree(device_);
  fight.PaintTree(device_);
  EXPECT_EQ(fixtures::CheckGolden("tests/hud/golden/system_menus.png", Shot(340, 220, 300, 160),
                                  300, 160),
            "");
}

TEST_F(MenusGoldenTest, DebugMenu) {
  TQo_DebugMenu menu;
  menu.Show();
  // Clears earlier pixels, since the compared region, 220 wide and covering rows 30 to 539, may
  // include background around the menu.
  ClearFrameBuffer();
  menu.PaintTree(device_);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/hud/golden/debug_menu.png", Shot(0, 30, 220, 510), 220, 510),
      "");
}

}  // namespace
}  // namespace menus_golden_test
