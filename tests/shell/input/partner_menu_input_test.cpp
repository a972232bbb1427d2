// The partner command menu holds map presses while it waits for an answer,
// and lets them go once it is hidden, however it was hidden.
#include "features/social/partner_menus.h"
#include "features/social/team_form_fields.h"
#include "tests/shell/input/input_fixture.h"

namespace {

TEST_F(MainInputTest, TheWaitingPartnerMenuKeepsPressesOffTheMap) {
  TWk_FNpcTeamMenu menu;
  FNpcTeamMenuForm = &menu;
  menu.Show();
  FNpcTeamMenu.OpenFlag = 1;
  Click(300, 200);
  EXPECT_FALSE(Walked());
  // Hidden by the hide-everything of a scene change, which skips its Hide.
  menu.SetVisible(false);
  Click(300, 200);
  EXPECT_TRUE(Walked());
  EXPECT_EQ(FNpcTeamMenu.OpenFlag, 0);
  FNpcTeamMenuForm = nullptr;
  ResetTeamFormFields();
}

}  // namespace
