// What a prize game's paid play won, told after the balance: the chat lines
// by the running game.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "minigames/frame/points_won.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

using Lines = std::vector<std::string>;

TEST(PointsWonLinesTest, OnlyAPrizeGamesPositiveCountIsTold) {
  struct Case {
    uint8_t Type;
    double Won;
    int32_t Bonus;
    Lines Told;
  };
  // The count is cut to a whole number, so 12.9 tells 12 and 0.5 tells nothing. The limit applies
  // to bonus and win together: 9,999,998 + 1 just fits, one more gives the other text. 1e12
  // exceeds a 32-bit integer, so it has to be compared before it is converted.
  const Case cases[] = {
      {6, 40, 0, {"Obtain 40divided"}},
      {37, 12.9, 100, {"Obtain 12divided"}},
      {20, 1, 9'999'998, {"Obtain 1divided"}},
      {20, 2, 9'999'998, {"Mall bonus at max.."}},
      {6, 1e12, 0, {"Mall bonus at max.."}},
      {6, 0, 0, {}},
      {6, 0.5, 0, {}},
      {6, -5, 0, {}},
      {6, std::numeric_limits<double>::quiet_NaN(), 0, {}},
      {6, std::numeric_limits<double>::infinity(), 0, {}},
      {3, 40, 0, {}},  // the hit-mouse game is not paid
      {0, 40, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Type) + " " + std::to_string(c.Won));
    EXPECT_EQ(PointsWonLines(c.Type, c.Won, c.Bonus), c.Told);
  }
}

TEST_F(MiniGameTest, TheWonLinesOfTheRunningGameGoToTheChatLog) {
  TTalkMsgForm chat;
  TalkMsgForm = &chat;
  // Clears the global pointer however the test ends, also when the ASSERT below returns early.
  // Declared after chat, it is destroyed first, so the pointer never outlives the form.
  const std::unique_ptr<TTalkMsgForm*, void (*)(TTalkMsgForm**)> unset(
      &TalkMsgForm, [](TTalkMsgForm** p) { *p = nullptr; });
  me_.MallBonus = 9'999'999;
  TellPointsWon(40);
  EXPECT_TRUE(chat.ChatList->Store.empty()) << "no game runs";
  ASSERT_TRUE(Receive(B({57, 1, 6, 0, 0, 0})));
  // The bonus is already at its maximum, so this call gives the first line. The next, with a bonus
  // of 5, gives the second.
  TellPointsWon(40);
  me_.MallBonus = 5;
  TellPointsWon(40);
  Lines lines;
  for (const Tfq_MsgData& m : chat.ChatList->Store)
    lines.push_back(m.Text);
  EXPECT_EQ(lines, (Lines{"(System):Mall bonus at max..", "(System):Obtain 40divided"}));
  EXPECT_EQ(me_.MallBonus, 5) << "the bonus itself is the bonus messages' to set";
}

}  // namespace
}  // namespace minitest
