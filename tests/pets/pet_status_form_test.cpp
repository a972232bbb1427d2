// The pet status window: its place beside the partner window's pet row and
// the state its buttons give the pet.
#include "features/pets/pet_status_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "actors/figure_links.h"
#include "features/social/team_form.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/timed_msg_box.h"

namespace {

using Lines = std::vector<std::string>;

// Each test gets its own team window, form and player, and the globals the form works through
// point at these members. A test steers the house check through houseOwner_ and the player's
// FurnitureInUse.
class PetStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    team_.Left = 400;
    team_.Top = 100;
    team_.Visible = true;
    HvTeamForm = &team_;
    player_.CharId = 70000;
    LocalPlayer = &player_;
    // The lambda captures the fixture and reads houseOwner_ at the time of the call, so a test can
    // change the owner between cases without setting the hook again.
    ActorContextLinks().LocalRecord = [this] {
      TLocalRecord r;
      r.HouseOwnerId = houseOwner_;
      return r;
    };
    FigureLinks().Furniture = [](uint32_t number) -> std::optional<TFurnitureView> {
      if (number == 0) return std::nullopt;
      TFurnitureView v;
      v.ItemId = uint16_t(number);  // the tests number objects by their item
      return v;
    };
  }
  // The globals and hooks refer to members of this fixture, so they are reset before those members
  // are destroyed; otherwise the next test would start with dangling pointers.
  void TearDown() override {
    HvTeamForm = nullptr;
    ActorContextLinks() = {};
    FigureLinks() = {};
    LocalPlayer = nullptr;
  }

  // The partner window the pet rows belong to; without partners its
  // command does nothing, so what the buttons give shows in SlotState.
  THv_TeamForm team_;
  Pv_PetStatusForm form_;
  TPlayer player_{-1};
  uint32_t houseOwner_ = 0;
  Lines timed_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    timed_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(PetStatusTest, TheWindowSitsBesideThePetsRowOfThePartnerWindow) {
  struct Case {
    uint8_t Position;
    int32_t Top;
  };
  // The rows are 37 apart and start at 68, so position 5 gives 68 + 4 * 37 = 216. Position 6
  // starts again at 68, as the second five share the rows' heights with the first.
  const Case cases[] = {{1, 68}, {2, 105}, {5, 216}, {6, 68}, {10, 216}};
  for (const Case& c : cases) {
    form_.PetPosition = c.Position;
    form_.Show();
    form_.Paint();
    EXPECT_EQ(form_.Left, 400 + THv_TeamForm::kWidth - 130) << int(c.Position);
    EXPECT_EQ(form_.Top, c.Top) << int(c.Position);
  }
  team_.Visible = false;
  form_.Paint();
  EXPECT_FALSE(form_.Visible);
}

TEST_F(PetStatusTest, TheButtonsSetThePetsCommandAndCloseTheWindow) {
  form_.PetPosition = 4;
  for (uint8_t state = 1; state <= 3; ++state) {
    form_.Show();
    form_.StateButtons[state]->OnLeftUpTag(form_.StateButtons[state]->Tag);
    EXPECT_FALSE(form_.Visible);
    EXPECT_EQ(team_.SlotState[4], state - 1);
  }
  // No button gives 7, so finding it afterwards proves that SlotState was not written.
  team_.SlotState[4] = 7;
  form_.SetPetState(0);  // the current command again
  EXPECT_EQ(team_.SlotState[4], 7);
  EXPECT_TRUE(timed_.empty());
}

TEST_F(PetStatusTest, TrainingAtTheOwnHouseRefusesEveryState) {
  form_.PetPosition = 2;
  struct Case {
    uint32_t Owner;
    uint16_t Furniture;
    bool Refused;
  };
  // A refusal needs both halves: the house owner equals the player's CharId 70000, and the object
  // in use is 39100 or 39105. Number 0 makes the furniture hook return nothing, which counts as
  // not training.
  const Case cases[] = {{70000, 39105, true},
                        {70000, 39100, true},
                        {70000, 39101, false},
                        {70001, 39105, false},
                        {70000, 0, false}};
  for (const Case& c : cases) {
    houseOwner_ = c.Owner;
    player_.FurnitureInUse = c.Furniture;
    team_.SlotState[2] = 7;
    timed_.clear();
    form_.Show();
    form_.SetPetState(3);
    EXPECT_FALSE(form_.Visible);
    EXPECT_EQ(timed_, c.Refused ? Lines{"Training now, can't replace/1000"} : Lines{})
        << c.Owner << " " << c.Furniture;
    // The 7 set above survives exactly when the state is refused; an accepted state overwrites it.
    // The window closes in both cases.
    EXPECT_EQ(team_.SlotState[2] == 7, c.Refused);
  }
}

}  // namespace
