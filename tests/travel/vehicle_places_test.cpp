// The frame of the vehicle windows: where the window and its four places
// stand, what each place takes, the hidden place 0 of the garage, and the
// close buttons.
#include <gtest/gtest.h>

#include <memory>

#include "features/travel/vehicle_places.h"
#include "gui/forms/fixed_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "tests/travel/vehicle_fixture.h"

namespace vehicle_test {
namespace {

class VehiclePlacesTest : public VehicleTest {};

TEST_F(VehiclePlacesTest, TheWindowIsCentredAndItsPlacesStandTwoByTwo) {
  TFq_FixedForm form;
  const vehicle_places::TFrame frame = vehicle_places::LayFrame(form, "CarCase", 16);
  EXPECT_EQ(form.PictureName, "Form_CarCase");
  EXPECT_EQ(form.Left, 210);
  EXPECT_EQ(form.Top, 74);
  EXPECT_EQ(form.Width, 380);
  EXPECT_EQ(form.Height, 451);
  EXPECT_EQ(frame.Places[0], nullptr);
  struct Place {
    int32_t Left, Top;
  };
  // 1 top-left, 2 bottom-left, 3 top-right, 4 bottom-right.
  const Place places[5] = {{}, {19, 64}, {19, 235}, {190, 64}, {190, 235}};
  for (int32_t n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    const TWk_EquipImage& icon = *frame.Places[size_t(n)];
    EXPECT_EQ(icon.Parent, &form);
    EXPECT_EQ(icon.Left, places[n].Left);
    EXPECT_EQ(icon.Top, places[n].Top);
    EXPECT_EQ(icon.Width, 167);
    EXPECT_EQ(icon.Height, 167);
    EXPECT_EQ(icon.Tag, n);
    EXPECT_EQ(icon.SourceKind, 16);
    EXPECT_EQ(icon.ClassTag, "CarCase");
    EXPECT_EQ(icon.Draggable, 0);
    EXPECT_TRUE(icon.Visible);
  }
  // Both buttons hide the window.
  for (TFq_FixedButton* button : {frame.CloseCross, frame.CloseButton}) {
    form.Visible = true;
    button->OnLeftUp();
    EXPECT_FALSE(form.Visible);
  }
}

TEST_F(VehiclePlacesTest, TheGaragesPlaceZeroComesFirstHiddenOverPlaceOne) {
  TFq_FixedForm form;
  const vehicle_places::TFrame frame = vehicle_places::LayFrame(form, "ParkCase", 19, true);
  const TWk_EquipImage& zero = *frame.Places[0];
  EXPECT_EQ(form.Children.front(), &zero);
  EXPECT_FALSE(zero.Visible);
  EXPECT_EQ(zero.Tag, 0);
  EXPECT_EQ(zero.Left, frame.Places[1]->Left);
  EXPECT_EQ(zero.Top, frame.Places[1]->Top);
  EXPECT_EQ(zero.SourceKind, 19);
}

}  // namespace
}  // namespace vehicle_test
