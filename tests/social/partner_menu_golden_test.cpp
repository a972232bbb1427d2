// The partner command menu drawn from the sample installation's pictures,
// opened on the follower: the form, its text line and Leave, Fight and No.
#include <gtest/gtest.h>

#include <vector>

#include "actors/follow_npc.h"
#include "features/social/partner_menus.h"
#include "features/social/team_form_fields.h"
#include "fixtures/sample_screens.h"
#include "gui/input/input_device.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"

namespace partner_menu_golden {
namespace {

// Paints the partner menu into the frame buffer and compares its rectangle with a stored picture.
// The fixture writes the sample pictures and makes its own player the local one, with a single
// partner in slot 2 who is also the follower, which decides the buttons shown.
class PartnerMenuPicture : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    LocalPlayer = &player_;
    player_.Pets[2]->CharId = 3001;
    player_.Pets[2]->Name = "Rex";
    player_.PetCount = 1;
    player_.CurrentPetSlot = 2;
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    ResetTeamFormFields();
    PicDbTest::TearDown();
  }
  // Copies the pixels row by row from the top left, the order and size the golden check is given.
  std::vector<uint16_t> Shot(const TFq_Form& w) {
    std::vector<uint16_t> shot;
    for (int32_t y = w.Top; y < w.Top + w.Height; ++y)
      for (int32_t x = w.Left; x < w.Left + w.Width; ++x)
        shot.push_back(Fb(x, y));
    return shot;
  }
  TPlayer player_;
};

TEST_F(PartnerMenuPicture, TheMenuOnTheFollowerMatchesGolden) {
  TWk_FNpcTeamMenu menu;
  menu.OpenForPartner(2);
  // The menu opens centred on the point 400, 300.
  EXPECT_EQ(menu.Left, 400 - TWk_FNpcTeamMenu::kWidth / 2);
  EXPECT_EQ(menu.Top, 300 - TWk_FNpcTeamMenu::kHeight / 2);
  TFq_HInputDevice device;
  // A pointer left of the screen keeps any button from being drawn as hovered.
  device.MouseX = -100;
  menu.PaintTree(device);
  EXPECT_EQ(fixtures::CheckGolden("tests/social/golden/partner_menu.png", Shot(menu),
                                  TWk_FNpcTeamMenu::kWidth, TWk_FNpcTeamMenu::kHeight),
            "");
}

}  // namespace
}  // namespace partner_menu_golden
