// The colour-change window: levels between 0 and 9, restoring, choosing a
// companion pet, and the dye requests it confirms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "gui/widgets/fixed_button.h"
#include "login/change_color_form.h"
#include "tests/login/login_world.h"

namespace {

using nettest::B;

// The fixture points the ChangeColorForm global at its own window and lets LocalActor return its
// own player, so the window reads whatever colours a test sets on that player.
class ChangeColor : public ::testing::Test {
 protected:
  ChangeColor() {
    ChangeColorForm = &window_;
    ActorContextLinks().LocalActor = [this]() -> TBasePlayer* { return &w_.Player; };
    w_.Player.PattDigits.fill(4);
    w_.Player.PattDigits[3] = 9;  // hair red at the top
    w_.Player.PattDigits[5] = 0;  // hair blue at the bottom
  }
  // Both globals refer to members of this fixture, so they are cleared before those members go;
  // left set, they would dangle into the next test.
  ~ChangeColor() override {
    ActorContextLinks().LocalActor = nullptr;
    ChangeColorForm = nullptr;
  }

  // A pet in a slot: a companion (12002, 12004, ...) or another NPC.
  void Pet(int32_t slot, uint32_t npc, uint8_t hairRed = 4) {
    auto pet = std::make_unique<TFollowNpc>(-1, 0);
    pet->CharId = npc;
    pet->PattDigits.fill(4);
    pet->PattDigits[3] = hairRed;
    w_.Player.Pets[size_t(slot)] = std::move(pet);
  }

  // Members are built in this order and destroyed in reverse, so the world with its message
  // handlers outlives the window.
  logintest::LoginWorld w_{RegisterChangeColorMessages};
  TZi_ChangeColorForm window_;
};

TEST_F(ChangeColor, LevelsStopAtTheEndsAndRestoreBringsBackTheOpeningOnes) {
  SetChangeColorMode(1, 0);  // hair of the own character
  window_.ItemSlot = 7;
  window_.Toggle();
  ASSERT_TRUE(window_.Visible);
  EXPECT_EQ(window_.PartIcon, "Icon_hair");
  EXPECT_FALSE(window_.NextPetButton->Visible);
  EXPECT_EQ(window_.Current[1], 9);
  window_.LevelUp(1);    // already 9
  window_.LevelDown(3);  // already 0
  window_.LevelUp(2);
  window_.LevelUp(3);
  window_.LevelDown(1);
  // Red 9 refuses the rise and then drops to 8, green goes from 4 to 5, and blue 0 refuses the
  // drop and then rises to 1. Current counts from 1, so its entries 1 to 3 stand for hair digits 3
  // to 5.
  EXPECT_EQ((std::vector<int32_t>{window_.Current[1], window_.Current[2], window_.Current[3]}),
            (std::vector<int32_t>{8, 5, 1}));
  EXPECT_EQ(window_.Figure->PattDigits[4], 5);
  EXPECT_EQ(window_.Portrait->PattDigits[3], 8);
  window_.RestoreLevels();
  EXPECT_EQ((std::vector<int32_t>{window_.Current[1], window_.Current[2], window_.Current[3]}),
            (std::vector<int32_t>{9, 4, 0}));
  EXPECT_EQ(window_.Figure->PattDigits[3], 9);
  // Toggling the open window closes it without sending.
  window_.Toggle();
  EXPECT_FALSE(window_.Visible);
  EXPECT_TRUE(w_.Sent().empty());
}

TEST_F(ChangeColor, OkSendsTheSlotAndLevelsEvenUnchanged) {
  SetChangeColorMode(3, 0);  // eyes: levels 39..41
  window_.ItemSlot = 12;
  window_.Show();
  window_.Confirm();
  EXPECT_FALSE(window_.Visible);
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{B({23, 38, 12, 4, 4, 4})});
}

TEST_F(ChangeColor, PetModeTakesCompanionsInTurnAndRefusesWithoutOne) {
  SetChangeColorMode(1, 1);
  window_.Show();
  EXPECT_FALSE(window_.Visible);
  EXPECT_EQ(w_.Timed.Text, "Unable to change color");

  Pet(1, 3001);  // not a companion
  Pet(2, 12002, 7);
  Pet(5, 12004, 2);
  Pet(9, 12007, 6);
  window_.Show();
  ASSERT_TRUE(window_.Visible);
  // Slot 1 is filled but holds no companion, so the search passes over it and stops at slot 2.
  EXPECT_EQ(window_.PetSlot, 2);
  EXPECT_EQ(window_.Current[1], 7);
  EXPECT_TRUE(window_.NextPetButton->Visible);
  const struct {
    bool next;
    // Forward goes 2, 5, 9 and wraps to 2; backward wraps first, to 9. Each pet has its own hair
    // red, so the opening level shows that the colours were read again from the pet in that slot.
    int32_t slot, red;
  } steps[] = {{true, 5, 2},  {true, 9, 6},  {true, 2, 7},
               {false, 9, 6}, {false, 5, 2}, {false, 2, 7}};
  for (const auto& s : steps) {
    if (s.next)
      window_.NextPet();
    else
      window_.PrevPet();
    EXPECT_EQ(window_.PetSlot, s.slot);
    EXPECT_EQ(window_.OpeningLevels[1], s.red);
  }
  window_.ItemSlot = 3;
  window_.LevelUp(1);
  window_.Confirm();
  // The steps end on slot 2, whose red 7 was raised to 8. After the item slot 3 and the three
  // levels, pet mode adds the pet's slot as the last byte.
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{B({23, 150, 3, 8, 4, 4, 2})});
}

}  // namespace
