// The stake games' requests: the sub-command with the prepared fields of
// sub-commands 3 and 5, byte by byte.
#include <string>
#include <vector>

#include "minigames/frame/stake_requests.h"
#include "net/connect.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

// Checks what the two stake games send for a sub-command. A test fills the shared field objects,
// asks the connection to send by major, minor and argument, and compares the recorded bodies byte
// for byte. The fields are not passed along with the call, so they have to be set before it.
class StakeRequestsTest : public MiniGameTest {
 protected:
  StakeRequestsTest() {
    // Both objects outlive a test, so they are cleared before and after each one to keep its
    // values from reaching another.
    GobangFields().Clear();
    WaterFields().Clear();
  }
  ~StakeRequestsTest() override {
    GobangFields().Clear();
    WaterFields().Clear();
  }
  std::vector<std::string> SendOnly(uint8_t Major, uint8_t Minor, uint32_t Arg) {
    net_.ClearSent();
    FConnect->Send(Major, Minor, Arg);
    return Sent();
  }
};

TEST_F(StakeRequestsTest, TheSeatAndMoveFieldsFollowTheSubCommand) {
  TStakeFields& g = GobangFields();
  g.Seat = 16;
  // 0x104 is cut to its low byte, 4.
  g.SeatValue[16] = 0x104;  // only the low byte goes
  g.Cell = 224;
  TStakeFields& w = WaterFields();
  w.Seat = 5;
  w.SeatValue[5] = 3;
  // The row and the column go as four bytes each, lowest first: 4, 3, 2, 1 and then 8, 0, 0, 0.
  w.PlaceRow = 0x01020304;
  w.PlaceCol = 8;
  struct Case {
    uint8_t Major, Minor;
    uint32_t Arg;
    std::vector<std::string> Bodies;
  };
  const Case cases[] = {
      {57, 11, 0, {B({57, 11, 0})}},
      {57, 11, 3, {B({57, 11, 3, 16, 4})}},
      {57, 11, 5, {B({57, 11, 5, 224})}},
      {57, 11, 6, {B({57, 11, 6})}},
      {57, 11, 7, {}},
      {106, 11, 0, {B({106, 11, 0})}},
      {106, 11, 3, {B({106, 11, 3, 5, 3})}},
      // 11 bytes: the action and two u32.
      {106, 11, 5, {B({106, 11, 5, 4, 3, 2, 1, 8, 0, 0, 0})}},
      {106, 11, 7, {B({106, 11, 7})}},
      {106, 11, 8, {}},
  };
  // An empty list of bodies means that the request must not go out at all, as with 7 for major 57
  // and 8 for major 106.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Major) + "/" + std::to_string(c.Minor) + " " +
                 std::to_string(c.Arg));
    EXPECT_EQ(SendOnly(c.Major, c.Minor, c.Arg), c.Bodies);
  }
}

TEST_F(StakeRequestsTest, ASeatOutsideTheHallSendsNothing) {
  // Seat 16 is accepted in the test above, so 17 is the first one refused.
  GobangFields().Seat = 17;
  WaterFields().Seat = 200;
  EXPECT_TRUE(SendOnly(57, 11, 3).empty());
  EXPECT_TRUE(SendOnly(106, 11, 3).empty());
  // The other sub-commands do not read the seat.
  EXPECT_EQ(SendOnly(106, 11, 4), std::vector<std::string>{B({106, 11, 4})});
}

}  // namespace
}  // namespace minitest
