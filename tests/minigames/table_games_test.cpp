// The table games' requests carry what their windows keep, and their
// windows stay hidden whatever the server sends.
#include <string>
#include <vector>

#include "minigames/table_games/table_game_windows.h"
#include "net/connect.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

// Checks the table games from both directions: requests are built from values kept in the windows,
// and server messages are taken without showing a window. The send path finds the windows through
// global pointers, which the fixture aims at its own members. A test therefore sets a value on a
// member, sends, and reads the recorded body.
class TableGamesTest : public MiniGameTest {
 protected:
  TableGamesTest() {
    GY_BackGround = &bigSmall_;
    ShiBaDoMain = &dice_;
    GY_KxChessBackGrd = &board_;
    LottoMain = &lotto_;
  }
  ~TableGamesTest() override {
    // The windows are members and go away with the fixture, so the global pointers must not keep
    // their addresses.
    GY_BackGround = nullptr;
    ShiBaDoMain = nullptr;
    GY_KxChessBackGrd = nullptr;
    LottoMain = nullptr;
  }

  TGY_BackGround bigSmall_;
  TShiBaDoMain dice_;
  TGY_KxChessBackGrd board_;
  TLottoMain lotto_;
};

TEST_F(TableGamesTest, TheRequestsCarryTheValuesTheGamesKeep) {
  bigSmall_.BetChoice = 2;
  bigSmall_.Stake = 0x01020304;
  // 500 is 0x01F4 and goes out as 0xF4, 1, 0, 0.
  dice_.Stake = 500;
  board_.RequestText = "seat3";
  lotto_.Numbers = {7, 14, 21, 28, 42};
  // This value belongs to the frame and not to a window; it goes out with 57/4 in the last case.
  frame_.PlayerValue = 0xA0B0C0D0;
  struct Case {
    uint8_t Major, Minor;
    std::vector<std::string> Bodies;
  };
  const Case cases[] = {
      // The bet's choice stands where a minor would, whatever minor is asked.
      {58, 0, {B({58, 2, 4, 3, 2, 1})}},
      {58, 9, {B({58, 2, 4, 3, 2, 1})}},
      {59, 1, {B({59, 1, 0xF4, 1, 0, 0})}},
      {59, 6, {B({59, 6, 0xF4, 1, 0, 0})}},
      {60, 1, {B({60, 1, 's', 'e', 'a', 't', '3'})}},
      {60, 2, {B({60, 2})}},
      {60, 3, {B({60, 3})}},
      {60, 4, {}},
      {60, 0, {}},
      {61, 1, {B({61, 1, 7, 14, 21, 28, 42})}},
      {61, 10, {B({61, 10, 7, 14, 21, 28, 42})}},
      {57, 4, {B({57, 4, 0xD0, 0xC0, 0xB0, 0xA0})}},
  };
  // The third argument is 0 throughout, so everything after the first bytes comes from the kept
  // values. An empty list means that nothing may be sent.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Major) + "/" + std::to_string(c.Minor));
    net_.ClearSent();
    FConnect->Send(c.Major, c.Minor, 0);
    EXPECT_EQ(Sent(), c.Bodies);
  }
}

TEST_F(TableGamesTest, WithoutItsWindowAGameSendsNothingButTheBoardsPlainRequests) {
  GY_BackGround = nullptr;
  ShiBaDoMain = nullptr;
  GY_KxChessBackGrd = nullptr;
  LottoMain = nullptr;
  // One request for each game that needs its window. 60/1 is among them because it carries the
  // board's text, while 60/2 is just its two bytes and still goes out.
  for (const auto& [major, minor] : {std::pair{58, 0}, {59, 1}, {60, 1}, {61, 1}})
    FConnect->Send(uint8_t(major), uint8_t(minor), 0);
  EXPECT_TRUE(Sent().empty());
  FConnect->Send(60, 2, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({60, 2})});
}

TEST_F(TableGamesTest, TheirWindowsStayHiddenWhateverTheServerSends) {
  // Receive must return true for each body, so the messages count as handled even though nothing
  // appears.
  for (const std::string& body :
       {B({58, 1, 3, 4, 5}), B({59, 1, 1}), B({59, 2, 1, 7, 2}), B({59, 3, 2}), B({60, 1}),
        B({60, 2, 1}), B({60, 3, 1, 2, 3}), B({60, 4, 1}), B({61, 1}), B({61, 2, 1, 0, 0, 0}),
        B({61, 3, 3}), B({61, 7}), B({61, 8, 1}), B({61, 9, 1, 2, 3, 4, 5, 6})})
    EXPECT_TRUE(Receive(body));
  for (const TTableGameWindow* w :
       std::vector<const TTableGameWindow*>{&bigSmall_, &dice_, &board_, &lotto_})
    EXPECT_FALSE(w->Visible);
  // Nor does any of these messages draw an answer.
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace minitest
