// The percentage slider's hint: a share of the player's or the current
// partner's maximum HP or SP.
#include "player/attr_percent_text.h"

#include <gtest/gtest.h>

#include "actors/follow_npc.h"
#include "platform/arith_errors.h"
#include "player/player.h"
#include "player_fixture.h"

namespace {

class AttrPercentTextTest : public PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    LocalPlayer = &player_;
    player_.StoreAttribute(205, 500);
    // An odd maximum, as is the partner's 45 below, so that 50 and 10 percent end in a half and
    // show the rounding.
    player_.StoreAttribute(206, 301);
    TFollowNpc& pet = MakePet(player_, 3, 9001);
    pet.StoreAttribute(205, 80);
    pet.StoreAttribute(206, 45);
  }

  TPlayer player_{0};
};

TEST_F(AttrPercentTextTest, KindsNameTheMaximumOfThePlayerOrTheCurrentPartner) {
  player_.CurrentPetSlot = 3;
  const struct {
    int32_t Kind, Percent;
    const char* Text;
  } cases[] = {
      {1, 50, "250(50%)"}, {2, 50, "150(50%)"},  // 150.5 halves to even
      {3, 25, "20(25%)"},  {4, 10, "4(10%)"},    // 4.5 halves to even
      {1, 0, "0(0%)"},     {2, 100, "301(100%)"}, {0, 50, ""}, {5, 50, ""}, {-1, 50, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AttrPercentText(c.Kind, c.Percent), c.Text) << c.Kind << " " << c.Percent;
}

TEST_F(AttrPercentTextTest, WithoutAPartnerThePartnerKindsLeaveTheNumberOut) {
  // Slot 0 means no partner, 11 is the first value past the ten slots and 255 the largest the byte
  // holds. The slot must be checked before it indexes the pets; kind 1 ignores it and still gives
  // 40% of 500.
  for (const uint8_t slot : {0, 11, 255}) {
    player_.CurrentPetSlot = slot;
    EXPECT_EQ(AttrPercentText(3, 40), "(40%)") << int(slot);
    EXPECT_EQ(AttrPercentText(4, 40), "(40%)") << int(slot);
    EXPECT_EQ(AttrPercentText(1, 40), "200(40%)") << int(slot);
  }
  // With no local player even kind 1 has no maximum to take a share of.
  LocalPlayer = nullptr;
  EXPECT_EQ(AttrPercentText(1, 40), "(40%)");
}

TEST_F(AttrPercentTextTest, AShareBeyond32BitsIsARangeError) {
  // 200% of this is 4,000,000,000, past the 32-bit limit of 2,147,483,647, so the call throws
  // instead of wrapping.
  player_.StoreAttribute(205, 2'000'000'000);
  EXPECT_THROW(AttrPercentText(1, 200), ERangeError);
}

}  // namespace
