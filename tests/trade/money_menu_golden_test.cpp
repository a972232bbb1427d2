// The business menu as the sample installation draws it: the panel, its
// nine buttons in their places and the player's gold in the well.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "features/trade/money_menu.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_money_menu.h"
#include "fixtures/sample_screens.h"
#include "gui/input/input_device.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace {

// Paints the business menu once into an 800 by 600 frame and compares its pixels with a stored
// picture. SetUp writes the sample pictures and fonts to disk before loading them, and points
// LocalPlayer at a player owned by the fixture, from whom the menu takes the gold. TearDown clears
// these globals before the base goes down.
class MoneyMenuGolden : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleMoneyMenuPictures(dir_.Path());
    for (const char* name :
         {"Form_Business_1", "Btn_Close_s_1", "Btn_Abandon_1", "Btn_TradeThing_1", "Btn_TradePet_1",
          "Btn_TradeUtensil_1", "Btn_StallThing_1", "Btn_StallPet_1", "Btn_StallUtensil_1",
          "Btn_AucSys_1", "Btn_Close_1"}) {
      std::ifstream in(dir_.Path() + "/menu/skins/default/" + name + ".bmp", std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
      // A missing picture stops the set-up by name, rather than showing up later as a vague pixel
      // difference.
      ASSERT_FALSE(bytes.empty()) << name;
      PicDB->AddPicture(bytes, name, "", 0, true);
    }
    fixtures::WriteSampleFonts(dir_.Path());
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    LocalPlayer = &player_;
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    PicDbTest::TearDown();
  }

  TPlayer player_;
  TFq_HInputDevice device_;
};

TEST_F(MoneyMenuGolden, TheMenuWithItsButtonsAndTheGold) {
  // Seven digits, so the drawn amount is a long one.
  player_.Gold = 1234567;
  TWk_MoneyMenu menu;
  menu.Show();
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  // Keeps the pointer off the menu, so no button is drawn as pointed at.
  device_.MouseX = -100;
  menu.PaintTree(device_);
  // The menu sits against the right edge of the screen. Asserting this first keeps the copy below
  // inside the frame.
  ASSERT_EQ(menu.Left, 800 - TWk_MoneyMenu::kWidth);
  ASSERT_EQ(menu.Top, 180);
  std::vector<uint16_t> shot;
  for (int32_t y = menu.Top; y < menu.Top + TWk_MoneyMenu::kHeight; ++y)
    for (int32_t x = menu.Left; x < menu.Left + TWk_MoneyMenu::kWidth; ++x)
      shot.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/trade/golden/money_menu.png", shot, TWk_MoneyMenu::kWidth,
                                  TWk_MoneyMenu::kHeight),
            "");
}

}  // namespace
