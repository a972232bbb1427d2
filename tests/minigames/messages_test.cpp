// The families of the frame: the refusals and the table games' texts, the
// frame's requests, and the prize machines' minor table.
#include <cstring>
#include <string>
#include <vector>

#include "minigames/turn_egg/trun_egg_game.h"
#include "net/connect.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

using MessagesTest = MiniGameTest;

TEST_F(MessagesTest, RefusalsAndTableGameRepliesShowTheirTexts) {
  // Told is the exact list of timed boxes, each a text and its milliseconds. An empty list means
  // that the message is accepted and nothing is shown, as for an unlisted code or for 60/4 without
  // its code byte.
  struct Case {
    std::string Body;
    Shown Told;
  };
  const Case cases[] = {
      {B({57, 3, 1}), {{"Disabled for now", 1200}}},
      {B({57, 3, 2}), {{"Player currently busy", 1200}}},
      {B({57, 3, 3}), {}},
      {B({60, 4, 1}), {{"Reg. success", 1500}}},
      {B({60, 4, 6}), {{"Chess suspended", 1500}}},
      {B({60, 4, 7}), {}},
      {B({60, 4, 11}), {{"Team should be 4", 1500}}},
      {B({60, 4, 16}), {{"Can't join team", 1500}}},
      {B({60, 4, 255}), {{"Reg. failed", 1500}}},
      {B({60, 4}), {}},
      {B({61, 3, 1}), {{"Blessing is over, come again!", 1200}}},
      {B({61, 3, 2}), {{"Bet failed", 1200}}},
      {B({61, 3, 3}), {}},
      {B({61, 5, 1}), {{"Time to redeem from 20:00 to 18:00 next day", 2200}}},
      {B({61, 5, 9}), {{"Reissue tomorrow", 1200}}},
      {B({61, 5, 0}), {}},
      {B({61, 5, 10}), {}},
      {B({60, 3, 1, 2, 3}), {}},
      {B({58, 1, 4}), {}},
      {B({59, 2, 7}), {}},
      {B({61, 9, 1, 2, 3, 4, 5, 6}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Body));
    // The recorded boxes outlast a message, so they are emptied before each case. The sent bodies
    // are not, so the check at the end of the loop covers all the replies so far.
    told_.clear();
    EXPECT_TRUE(Receive(c.Body));
    EXPECT_EQ(told_, c.Told);
    EXPECT_TRUE(Sent().empty());
  }
}

TEST_F(MessagesTest, TheFramesRequestsCarryTheArgumentAsTheirFirstField) {
  // An empty Bodies means that the request composes nothing. The 57/6 row is the exception to the
  // test's name: its body ends after the two header bytes.
  struct Case {
    uint8_t Major, Minor;
    uint32_t Arg;
    std::vector<std::string> Bodies;
  };
  const Case cases[] = {
      {57, 11, 0, {B({57, 11, 0})}},
      {57, 11, 1, {B({57, 11, 1})}},
      {57, 11, 3, {B({57, 11, 3, 0, 0})}},  // table 0, stake code 0 until a game sets them
      {57, 11, 7, {}},
      {106, 10, 1, {B({106, 10, 1})}},
      {106, 10, 9, {}},
      {106, 11, 1, {B({106, 11, 1})}},
      {106, 11, 8, {}},
      {57, 13, 1, {B({57, 13, 1})}},
      {57, 13, 5, {B({57, 13, 5})}},
      {57, 13, 3, {}},  // no shoot-bird game to report
      {57, 13, 6, {}},
      {57, 12, 0, {B({57, 12, 0})}},
      {57, 12, 3, {}},  // no dodge game
      {57, 12, 4, {}},
      {57, 6, 0, {B({57, 6})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Major) + "/" + std::to_string(c.Minor) + " " +
                 std::to_string(c.Arg));
    // Without this, the bodies of earlier rows would count towards the next one.
    net_.ClearSent();
    FConnect->Send(c.Major, c.Minor, c.Arg);
    EXPECT_EQ(Sent(), c.Bodies);
  }
  // The shoot-bird start carries the tick count as a double: 11 bytes.
  net_.ClearSent();
  // The clock is set by hand so that the tick value is known. The body is three single bytes and
  // an eight-byte double, and a whole number of this size is exact in a double, so comparing for
  // equality is sound.
  net_.Clock.SetTicks(123'456);
  FConnect->Send(57, 13, 2);
  ASSERT_EQ(Sent().size(), 1u);
  const std::string body = Sent()[0];
  ASSERT_EQ(body.size(), 11u);
  EXPECT_EQ(body.substr(0, 3), B({57, 13, 2}));
  double tick = 0;
  // Copied out byte by byte because offset 3 is not aligned for a double.
  std::memcpy(&tick, body.data() + 3, 8);
  EXPECT_EQ(tick, 123'456.0);
}

TEST_F(MessagesTest, ThePrizeTableRoutesByMinorAndTellsTheBoardsNotice) {
  // Code 5 brings the notice on these three minors only. The bodies further down show that the
  // same code on minor 13, or code 1 on minor 12, says nothing.
  for (int minor : {11, 12, 14}) {
    told_.clear();
    EXPECT_TRUE(Receive(B({71, minor, 5})));
    EXPECT_EQ(told_, (Shown{{"Clear at least 1 inv cell to get reward!", 1300}}));
  }
  told_.clear();
  for (const std::string& body :
       {B({71, 13, 5}), B({71, 5, 1, 1}), B({71, 38, 1, 1}), B({71, 12, 1}), B({71, 6, 1, 3})})
    EXPECT_TRUE(Receive(body));
  EXPECT_TRUE(told_.empty());
  // Minors 38 and 6 were both received above. Registering another handler for either throws
  // instead of replacing the first.
  EXPECT_THROW(RegisterPrizeReply(38, [](std::string_view) {}), std::logic_error);
  EXPECT_THROW(RegisterPrizeReply(6, [](std::string_view) {}), std::logic_error);
  net_.ClearSent();
  // No game has been started in this test, and the requests 71/5 and 71/33 then send nothing.
  FConnect->Send(71, 5, 0);
  FConnect->Send(71, 33, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MessagesTest, AnEggPrizeOutsideTheListIsDroppedWithALogLine) {
  ASSERT_TRUE(Receive(B({57, 1, 6, 0, 0, 0})));
  auto* egg = frame_.Game<TTrunEggGame>(6);
  ASSERT_NE(egg, nullptr);
  // 0 and 13 lie just outside the accepted range, whose upper end, 12, is tried below. Receive
  // still returns true: a bad index is a handled message, unlike the cut one at the end, whose
  // exception makes Receive return false.
  for (int index : {0, 13}) {
    // Cleared for each index, so that exactly one line belongs to this message.
    net_.Log.Clear();
    EXPECT_TRUE(Receive(B({71, 6, 1, index})));
    EXPECT_FALSE(egg->Turning);
    ASSERT_EQ(net_.Log.Lines().size(), 1u);
    EXPECT_NE(net_.Log.Lines()[0].find("71/6"), std::string::npos);
  }
  // The last valid index starts the machine, which proves that the two refusals above came from
  // the index and not from the game's state.
  EXPECT_TRUE(Receive(B({71, 6, 1, 12})));
  EXPECT_TRUE(egg->Turning);
  EXPECT_EQ(egg->HandleFrame, 2);
  EXPECT_EQ(egg->PrizeId, 25045);
  // A result without its index fails as a cut message and changes nothing.
  egg->Turning = false;
  EXPECT_FALSE(Receive(B({71, 6, 1})));
  EXPECT_FALSE(egg->Turning);
}

}  // namespace
}  // namespace minitest
