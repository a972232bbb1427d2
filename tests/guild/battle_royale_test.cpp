// The battle royale: its announcements (77/1) with their chat lines, screen
// messages and cursor resets, the ranking lines (77/2), the win count (77/3)
// and the foe, event and PK questions.
#include "features/guild/battle_royale.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/players_array.h"
#include "data/map_rules.h"
#include "fixtures/frame_writer.h"
#include "graphics/mouse_info.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "net/field_codec.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using fixtures::BodyWriter;

// Sends 77/x bodies through the session's dispatcher and checks what the handlers leave in the
// royale model, the chat log, the cursor and the local player. SetUp points the globals at the
// fixture's own members, so handlers and predicates work on objects a test can read; TearDown
// clears those pointers before the members are destroyed. A test sends with Dispatch and then
// drains the text with Said, so each expectation sees only the output since the last drain.
class BattleRoyale : public ::testing::Test {
 protected:
  void SetUp() override {
    BrManage = &royale_;
    TalkMsgForm = &log_;
    MouseInfo = &mouse_;
    me_.CharId = 1;
    me_.SceneNumber = kBattleRoyaleScene;
    me_.TeamLeaderId = 50;
    LocalPlayer = &me_;
  }
  void TearDown() override {
    BrManage = nullptr;
    TalkMsgForm = nullptr;
    MouseInfo = nullptr;
    LocalPlayer = nullptr;
    // PlayersArray is global, so a player left in it would still be found by id in the next test;
    // slots 1 to 5 are the ones the foe test fills.
    for (int s = 1; s <= 5; ++s)
      PlayersArray[size_t(s)].reset();
  }
  // The first byte, 77, picks the handler; the rest, starting with the sub number, is handed on.
  // The body must not be empty, or substr(1) throws.
  void Dispatch(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  // Joins wrapped chat lines: one that starts with four spaces loses them and is added to the line
  // before, so expectations hold whole sentences. Screen messages follow all chat lines, whatever
  // order they came in.
  std::vector<std::string> Said() {
    std::vector<std::string> out;
    for (const std::string& line : log_.ChatList->Lines)
      if (!out.empty() && line.rfind("    ", 0) == 0)
        out.back() += line.substr(4);
      else
        out.push_back(line);
    for (const std::string& s : shown_)
      out.push_back("screen: " + s);
    // Both text stores are emptied here but durations_ is not; a test that checks it clears it
    // itself.
    log_.ClearAll();
    shown_.clear();
    return out;
  }
  void Player(int32_t slot, uint32_t id, uint32_t team, uint8_t battle) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    TPlayers& p = *PlayersArray[size_t(slot)];
    p.CharId = id;
    p.TeamLeaderId = team;
    p.BattleState = battle;
  }

  nettest::NetSession net_{
      {[](net::Dispatcher& h, net::Composer&) { RegisterBattleRoyaleMessages(h); }}};
  TBrManage royale_;
  TTalkMsgForm log_;
  TMouseInfo mouse_;
  TPlayer me_;
  std::vector<std::string> shown_;
  std::vector<int32_t> durations_;
  // The callback writes to shown_ and durations_, which are declared earlier and so outlive the
  // box.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& t, int32_t ms) {
    shown_.push_back(t);
    durations_.push_back(ms);
  }};
};

TEST_F(BattleRoyale, TheAnnouncementsSwitchTheEventAndSayTheirTexts) {
  Dispatch(BodyWriter(77, 1).u8(1).take());
  EXPECT_TRUE(royale_.EventActive);
  EXPECT_EQ(Said(), (std::vector<std::string>{
                        "Battle Royale even has begun. Players LV10+ go to 4th floor of Mill "
                        "Village Activity Center and register at NPC."}));
  // Code 2 only warns: the event stays on until code 3.
  Dispatch(BodyWriter(77, 1).u8(2).take());
  EXPECT_EQ(Said(), (std::vector<std::string>{"Battle Royale will end in 10 min!"}));
  EXPECT_TRUE(royale_.EventActive);
  Dispatch(BodyWriter(77, 1).u8(3).take());
  EXPECT_FALSE(royale_.EventActive);
  EXPECT_EQ(Said(),
            (std::vector<std::string>{"Battle Royale has ended. Thanks for participation!"}));
  for (uint8_t code : {0, 16, 200}) {
    Dispatch(BodyWriter(77, 1).u8(code).take());
    EXPECT_TRUE(Said().empty()) << int(code);
  }
}

TEST_F(BattleRoyale, ScreenMessagesResetTheCursorOnlyForTheRefusals) {
  const struct {
    uint8_t Code;
    const char* Text;
    bool Resets;
  } cases[] = {
      {4, "Go to branch 1 for event", false},
      {5, "Battle Royale time:\nTues 7:00 to 8:00 PM", false},
      {6, "B.R. is going", false},
      {7, "Can't register in last 10min", false},
      {8, "Can't spectate", true},
      {9, "Loser can't PK", true},
      {10, "Loser cant fight", true},
      {11, "Loser cant team", true},
      {12, "Cant team with loser", true},
      {13, "Teammate inventory full", false},
      {14, "Teammate opened chest", false},
      {15, "No activity this week", false},
  };
  for (const auto& c : cases) {
    // 7 differs from the reset value 0, so a reset cursor can be told from an untouched one.
    mouse_.NormalKind = 7;
    durations_.clear();
    Dispatch(BodyWriter(77, 1).u8(c.Code).take());
    EXPECT_EQ(Said(), (std::vector<std::string>{std::string("screen: ") + c.Text})) << int(c.Code);
    EXPECT_EQ(durations_, (std::vector<int32_t>{3'000})) << int(c.Code);
    EXPECT_EQ(mouse_.NormalKind, c.Resets ? 0 : 7) << int(c.Code);
  }
  EXPECT_FALSE(royale_.EventActive);
}

TEST_F(BattleRoyale, TheRankingWritesThreeSystemLinesEvenForEmptyGroups) {
  // Counts 2, 0 and 1 each head a group. Every name gets a comma, then come "(" and the count, so
  // the empty group reads "(0 ".
  Dispatch(BodyWriter(77, 2).i32(2).pstr("Ann").pstr("Ben").i32(0).i32(1).pstr("Cal").take());
  EXPECT_EQ(Said(), (std::vector<std::string>{"(System):First place: Ann,Ben,(2 ",
                                              "(System):Second place: (0 ",
                                              "(System):Third place: Cal,(1 "}));
  // A count far beyond the body ends at the body's end; nothing is written.
  EXPECT_THROW(Dispatch(BodyWriter(77, 2).i32(0x7FFF'FFFF).pstr("Ann").take()), net::RangeError);
  EXPECT_THROW(Dispatch(BodyWriter(77, 2).i32(-5).i32(0).take()), net::RangeError);
  // Ann was readable before the first body ran out, yet no partial line may appear.
  EXPECT_TRUE(Said().empty());
}

TEST_F(BattleRoyale, TheWinCountIsStoredAndAShortBodyStoresZero) {
  // 513 is 0x0201: swapped bytes would give 258, a single byte 1 or 2.
  Dispatch(BodyWriter(77, 3).u16(513).take());
  EXPECT_EQ(me_.RoyaleWins, 513);
  // One byte is too short for the count; the handler does not throw but overwrites 513 with 0.
  Dispatch(BodyWriter(77, 3).u8(9).take());
  EXPECT_EQ(me_.RoyaleWins, 0);
}

TEST_F(BattleRoyale, OnlyAFightFreeMemberOfAnotherTeamIsAFoe) {
  Player(1, 20, 60, 0);  // a member of another team
  Player(2, 60, 60, 0);  // that team's leader
  Player(3, 21, 0, 0);   // no team
  Player(4, 22, 60, 1);  // another team's member, fighting
  Player(5, 23, 50, 0);  // a member of the own team
  const struct {
    uint32_t Id;
    bool Foe;
  } cases[] = {{20, true},  {60, false}, {21, false}, {22, false},
               {23, false}, {1, false},  {99, false}};
  // Player 20 meets every other condition, so only the event being off can refuse here.
  EXPECT_FALSE(royale_.IsFoe(20)) << "the event is off";
  royale_.EventActive = true;
  for (const auto& c : cases)
    EXPECT_EQ(royale_.IsFoe(c.Id), c.Foe) << c.Id;
  // The event is still on and player 20 was a foe just now; only the scene has changed.
  me_.SceneNumber = 10065;
  EXPECT_FALSE(royale_.IsFoe(20)) << "outside the event's scene";
}

TEST_F(BattleRoyale, TheEventAndPkQuestionsNeedTheSceneAndTheEvent) {
  const struct {
    uint16_t Scene;
    bool Active;
    bool In;
  } cases[] = {{10072, false, false}, {10072, true, true}, {10071, true, false}};
  for (const auto& c : cases) {
    me_.SceneNumber = c.Scene;
    royale_.EventActive = c.Active;
    EXPECT_EQ(royale_.InBattleRoyale(), c.In) << c.Scene << c.Active;
    EXPECT_EQ(royale_.CanPkHere(), c.In) << c.Scene << c.Active;
  }
}

}  // namespace
