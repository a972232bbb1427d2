// The developers' city test window: its list keeps one of each entry, the
// route button walks step 3 (nothing without such a step) and the close
// button hides it.
#include <gtest/gtest.h>

#include <memory>

#include "features/city/windows/dev_test_panel.h"
#include "gui/components/button.h"
#include "gui/lists/combo_box.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "tests/city/city_fixture.h"

namespace {

TEST(DevTestPanel, ListRouteStepAndClose) {
  citytest::CityFixture city;
  TYb_TestForm1 form;
  EXPECT_FALSE(form.Visible);
  ASSERT_TRUE(form.List && form.List->List);
  EXPECT_EQ(form.List->List->Count(), 4);

  city.player_.GpsStep = 1;
  form.PowDownButton->OnLeftUp();
  EXPECT_EQ(city.player_.GpsStep, 3) << "the step stays even with no such step stored";

  form.ComputerButton->OnLeftUp();
  EXPECT_TRUE(city.Sent().empty());

  form.Show();
  form.CloseButton->OnLeftUp();
  EXPECT_FALSE(form.Visible);
}

}  // namespace
