// The partner potential window as far as the other windows reach it: the
// tool kind it keeps, the character it is shown for, and its points button,
// which hands the character to point forging unless a run is under way.
#include "features/pets/potential_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/crafting/forging/point_enc_form.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/timed_msg_box.h"

namespace {

class PotentialFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalPlayer = &player_;
    UsePointEncForm = &points_;
  }
  void TearDown() override {
    UsePointEncForm = nullptr;
    LocalPlayer = nullptr;
  }

  TPlayer player_{-1};
  TPotentialForm form_;
  THv_UsePointEncForm points_;
  std::vector<std::string> timed_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    timed_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(PotentialFormTest, OnlyTheSixToolKindsAreKeptAndAPartnerSlotAboveTenIsThePlayer) {
  form_.OpenWithTool(3);
  EXPECT_EQ(form_.ToolKind, 3);
  form_.OpenWithTool(7);
  EXPECT_EQ(form_.ToolKind, 0);
  form_.ShowFor(4);
  EXPECT_EQ(form_.PetIndex, 4);
  form_.ShowFor(11);
  EXPECT_EQ(form_.PetIndex, 0);
}

TEST_F(PotentialFormTest, ThePointsButtonOpensPointForgingForTheShownCharacter) {
  player_.Potential = 3;
  form_.ShowFor(0);
  form_.UsePointButton->OnLeftUp();
  EXPECT_TRUE(points_.Visible);
  EXPECT_EQ(points_.UseMode, 2);
  EXPECT_EQ(points_.PetIndex, 0);
  // A run keeps its target; a maximum potential is refused.
  points_.Running = true;
  form_.UsePointButton->OnLeftUp();
  points_.Running = false;
  player_.Potential = 10;
  form_.UsePointButton->OnLeftUp();
  EXPECT_EQ(timed_, (std::vector<std::string>{"Stop enhance/2000", "Reached max potential/2000"}));
  // A partner slot without a partner does nothing.
  player_.Potential = 0;
  form_.ShowFor(5);
  points_.Hide();
  form_.UsePointButton->OnLeftUp();
  EXPECT_FALSE(points_.Visible);
}

}  // namespace
