// The pet status window: its place beside the partner window's pet row and
// the state its buttons give the pet.
#include "features/pets/pet_status_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "actors/figure_links.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/timed_msg_box.h"

namespace {

using Lines = std::vector<std::string>;

class PetStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TPetStatusLinks& team = PetStatusLinks();
    team.TeamFormPlace = [this](int32_t& left, int32_t& top, int32_t& width, bool& visible) {
      left = 400;
      top = 100;
      width = 250;
      visible = teamShown_;
      return true;
    };
    team.SetPartnerCommand = [this](uint8_t position, uint8_t command) {
      calls_.push_back("command " + std::to_string(position) + "=" + std::to_string(command));
    };
    team.ActOnPartnerSlot = [this](uint8_t position) {
      calls_.push_back("act " + std::to_string(position));
    };
    player_.CharId = 70000;
    LocalPlayer = &player_;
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
  void TearDown() override {
    PetStatusLinks() = {};
    ActorContextLinks() = {};
    FigureLinks() = {};
    LocalPlayer = nullptr;
  }

  Pv_PetStatusForm form_;
  TPlayer player_{-1};
  bool teamShown_ = true;
  uint32_t houseOwner_ = 0;
  Lines calls_;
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
  const Case cases[] = {{1, 68}, {2, 105}, {5, 216}, {6, 68}, {10, 216}};
  for (const Case& c : cases) {
    form_.PetPosition = c.Position;
    form_.Show();
    form_.Paint();
    EXPECT_EQ(form_.Left, 520) << int(c.Position);
    EXPECT_EQ(form_.Top, c.Top) << int(c.Position);
  }
  teamShown_ = false;
  form_.Paint();
  EXPECT_FALSE(form_.Visible);
}

TEST_F(PetStatusTest, TheButtonsSetThePetsCommandAndCloseTheWindow) {
  form_.PetPosition = 4;
  for (uint8_t state = 1; state <= 3; ++state) {
    form_.Show();
    form_.StateButtons[state]->OnLeftUpTag(form_.StateButtons[state]->Tag);
    EXPECT_FALSE(form_.Visible);
  }
  form_.SetPetState(0);  // the current command again
  EXPECT_EQ(calls_, (Lines{"command 4=0", "act 4", "command 4=1", "act 4", "command 4=2", "act 4",
                           "act 4"}));
  EXPECT_TRUE(timed_.empty());
}

TEST_F(PetStatusTest, TrainingAtTheOwnHouseRefusesEveryState) {
  form_.PetPosition = 2;
  struct Case {
    uint32_t Owner;
    uint16_t Furniture;
    bool Refused;
  };
  const Case cases[] = {{70000, 39105, true},
                        {70000, 39100, true},
                        {70000, 39101, false},
                        {70001, 39105, false},
                        {70000, 0, false}};
  for (const Case& c : cases) {
    houseOwner_ = c.Owner;
    player_.FurnitureInUse = c.Furniture;
    calls_.clear();
    timed_.clear();
    form_.Show();
    form_.SetPetState(3);
    EXPECT_FALSE(form_.Visible);
    EXPECT_EQ(timed_, c.Refused ? Lines{"Training now, can't replace/1000"} : Lines{})
        << c.Owner << " " << c.Furniture;
    EXPECT_EQ(calls_.empty(), c.Refused);
  }
}

}  // namespace
