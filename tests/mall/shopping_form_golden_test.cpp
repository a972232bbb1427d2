// The opened mall window on the normal goods' front page, drawn from the
// sample installation's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "fixtures/sample_mall_window.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_skill_picker.h"
#include "gui/input/input_device.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// Prepares a picture database that holds what the mall window draws with, so the test can paint
// the window and compare it with a stored picture. The pictures are written to the test's
// directory as files and then loaded from there one by one.
class ShoppingFormGolden : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleSkillPickerPictures(dir_.Path());
    fixtures::WriteSampleMallWindowPictures(dir_.Path());
    // These come from the screen and skill picker samples; the mall window's own names are added
    // below.
    std::vector<std::string> names = {"Btn_Close_s_1", "Btn_ArrowUp_BS", "Btn_ArrowDn_BS",
                                      "Btn_ExchangeLockSet", "btn_ReFill_1"};
    for (const fixtures::NamedPicture& p : fixtures::SampleMallWindowPictures())
      names.push_back(p.Name);
    for (const std::string& name : names) {
      std::ifstream in(dir_.Path() + "/menu/skins/default/" + name + ".bmp", std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
      // A missing file ends the setup with its name, instead of showing up later as an unexplained
      // difference in the picture.
      ASSERT_FALSE(bytes.empty()) << name;
      PicDB->AddPicture(bytes, name, "", 0, true);
    }
  }
  TFq_HInputDevice device_;
};

TEST_F(ShoppingFormGolden, NormalGoodsFrontPage) {
  // Declared outside the inner block, so it outlives the window that uses it.
  TKz_ShoppingManager manager;
  ShoppingManager = &manager;
  {
    TKz_ShoppingForm window;
    ShoppingForm = &window;
    window.Show();
    ASSERT_TRUE(window.Visible);
    ASSERT_EQ(window.CurrentSection, 2);
    ASSERT_EQ(window.CurrentTab, 1);
    std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
    // Keeps the pointer off the window, so no button is painted as hovered.
    device_.MouseX = -100;
    window.PaintTree(device_);
    // The window's pixels row by row, the order in which the picture is compared.
    std::vector<uint16_t> shot;
    for (int32_t y = window.Top; y < window.Top + TKz_ShoppingForm::kHeight; ++y)
      for (int32_t x = window.Left; x < window.Left + TKz_ShoppingForm::kWidth; ++x)
        shot.push_back(Fb(x, y));
    EXPECT_EQ(fixtures::CheckGolden("tests/mall/golden/shopping_form.png", shot,
                                    TKz_ShoppingForm::kWidth, TKz_ShoppingForm::kHeight),
              "");
  }
  ShoppingForm = nullptr;
  ShoppingManager = nullptr;
}

}  // namespace
