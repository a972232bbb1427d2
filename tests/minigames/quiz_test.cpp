// The two quiz events: the scheduled quiz window's answers, results,
// rankings and leave requests, and the quiz zone's question box, results and
// rankings.
#include <memory>
#include <string>
#include <vector>

#include "gui/boxes/frame_msg_box.h"
#include "gui/lists/select_text.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "minigames/quiz/conundrum_game.h"
#include "minigames/quiz/quiz_common.h"
#include "minigames/quiz/water_melon_game.h"
#include "net/body_writer.h"
#include "tests/minigames/minigame_fixture.h"
#include "world/world_players.h"

namespace minitest {
namespace {

using Lines = std::vector<std::string>;

// A 57/8 or 57/10 body: the sub-code, then the fields.
std::string QuizBody(uint8_t Minor, uint8_t Sub, std::initializer_list<std::string> Texts,
                     const std::string& Lead = "") {
  net::Body b(57, Minor);
  b.u8(Sub);
  // Lead goes in raw, without a length byte, between the sub-code and the first text.
  std::string s = b.take() + Lead;
  // Each text is a length byte followed by its characters, with no terminator, so a text must fit
  // in one byte's count.
  for (const std::string& t : Texts)
    s += char(t.size()) + t;
  return s;
}

std::string Question(uint16_t No, const std::string& Q, std::initializer_list<std::string> A) {
  std::string lead;
  // The question number travels low byte first: 0x0102 becomes 02 01.
  lead += char(No & 0xFF);
  lead += char(No >> 8);
  // The number has to stand before the question text, so it is passed as the lead; the answers
  // follow in the same length-and-text form.
  std::string s = QuizBody(8, 1, {Q}, lead);
  for (const std::string& t : A)
    s += char(t.size()) + t;
  return s;
}

std::string Ids(uint8_t Minor, uint8_t Sub, const std::vector<uint32_t>& List) {
  net::Body b(57, Minor);
  // The count is a single byte, so a list of more than 255 ids would announce too few.
  b.u8(Sub).u8(uint8_t(List.size()));
  for (const uint32_t id : List)
    b.u32(id);
  return b.take();
}

// Holds both quiz windows, the chat and the question box, with two known people: the own player
// Ann, id 900, and Ben, id 901, among the world's players. Rankings carry ids, so these two are
// the names a test can expect to see resolved; any other id stays unknown.
class QuizTest : public MiniGameTest {
 protected:
  QuizTest() {
    ConundrumGame = &quiz_;
    WaterMelonGame = &zone_;
    TalkMsgForm = &chat_;
    QuizMsgBox = &box_;
    me_.Id = 900;
    me_.Name = "Ann";
    // The player starts on the quiz map, because painting the open quiz window anywhere else sends
    // a leave request.
    me_.MapNo = TConundrumGame::kQuizMap;
    WHumManage = &world_;
    WorldPlayers[3] = std::make_unique<TWorldPlayer>();
    WorldPlayers[3]->Id = 901;
    WorldPlayers[3]->Name = "Ben";
  }
  ~QuizTest() override {
    // The player table is global and would otherwise carry Ben into the next test.
    FreeWorldPlayers();
    WHumManage = nullptr;
    QuizMsgBox = nullptr;
    TalkMsgForm = nullptr;
    WaterMelonGame = nullptr;
    ConundrumGame = nullptr;
  }
  Lines Chat() const {
    Lines lines;
    for (const Tfq_MsgData& m : chat_.ChatList->Store)
      lines.push_back(m.Text);
    return lines;
  }
  // Moves the clock and then paints both windows. The countdown, the end of a result and the leave
  // requests are worked out while painting, so a Step alone would change none of them.
  void Frame(uint32_t ms = 30) {
    Step(ms);
    quiz_.Paint();
    zone_.Paint();
  }

  TConundrumGame quiz_;
  TWaterMelonGame zone_;
  TTalkMsgForm chat_;
  TKz_TalkMsgFormPlus_2 box_;
  TWHumManage world_;
};

TEST_F(QuizTest, OneClickOnAnAnswerRowSendsTheAnswerOnce) {
  ASSERT_TRUE(Receive(QuizBody(8, 3, {})));
  EXPECT_TRUE(quiz_.Visible);
  EXPECT_EQ(quiz_.Lives, 6);
  // The two bytes of the number differ, so an answer sent back with them swapped would be noticed.
  ASSERT_TRUE(Receive(Question(0x0102, "Sky?", {"red", "blue", "green", "black"})));
  EXPECT_EQ(quiz_.CanAnswer, 1);
  net_.ClearSent();
  // Beside the rows, between two rows and over a row's right end: nothing.
  for (const auto& [x, y] : {std::pair{249, 260}, {400, 240}, {538, 260}}) {
    quiz_.MouseUpAt(x, y);
    EXPECT_TRUE(Sent().empty()) << x << "," << y;
  }
  // Row n starts at 116 + 68n: row 2 at 252, so this click at 257 is inside it. The click on row 3
  // right after must be ignored, as one answer is already chosen.
  quiz_.MouseUpAt(260, 116 + 68 * 2 + 5);
  quiz_.MouseUpAt(260, 116 + 68 * 3 + 5);
  // The answer frame holds the chosen row and then the question number, low byte first.
  EXPECT_EQ(Sent(), Lines{B({57, 8, 3, 2, 0x02, 0x01})});
  EXPECT_EQ(quiz_.Chosen, 2);
  EXPECT_TRUE(quiz_.QuestionText.empty());
  EXPECT_EQ(quiz_.PrevQuestion, "Sky?");
  EXPECT_EQ(quiz_.PrevAnswers[2], "blue");

  // The server asks again: the next click is taken.
  told_.clear();
  ASSERT_TRUE(Receive(QuizBody(8, 11, {})));
  EXPECT_EQ(told_, (Shown{{kQuizReselect, 2200}}));
  net_.ClearSent();
  // The question text was emptied by the first answer, but its number is kept, so the new choice
  // still names the right question.
  quiz_.MouseUpAt(260, 116 + 68 * 4 + 5);
  EXPECT_EQ(Sent(), Lines{B({57, 8, 3, 4, 0x02, 0x01})});

  // Once the correct answer is known nothing more is sent.
  ASSERT_TRUE(Receive(QuizBody(8, 11, {})));
  ASSERT_TRUE(Receive(B({57, 8, 5, 4, 6, 1})));
  net_.ClearSent();
  quiz_.MouseUpAt(260, 116 + 68 * 1 + 5);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(QuizTest, AQuestionCutShortKeepsWhatWasReadAndTakesNoAnswer) {
  ASSERT_TRUE(Receive(QuizBody(8, 3, {})));
  std::string cut = Question(7, "Q", {"a", "b", "c"});
  // Announces five characters, of which two follow.
  cut += char(5);
  cut += "dd";  // the fourth answer runs out of bytes
  Receive(cut);
  EXPECT_EQ(quiz_.QuestionNo, 7);
  EXPECT_EQ(quiz_.QuestionText, "Q");
  EXPECT_EQ(quiz_.AnswerTexts[3], "c");
  EXPECT_EQ(quiz_.AnswerTexts[4], "");
  // Answering and the countdown start only with a complete question; otherwise a player could
  // choose among missing answers.
  EXPECT_EQ(quiz_.CanAnswer, 0);
  EXPECT_EQ(quiz_.CountdownStart, 0);
  // Nothing but the sub-code, or only part of the number: no question.
  Receive(B({57, 8, 1}));
  Receive(B({57, 8, 1, 9}));
  // The number needs two bytes. A lone 9 must not replace the 7 read before.
  EXPECT_EQ(quiz_.QuestionNo, 7);
}

TEST_F(QuizTest, TheRankingNamesTheFirstFifteenAndLeavesUnknownIdsEmpty) {
  // Three ids and seventeen more make 20, five above the names that are kept.
  std::vector<uint32_t> ids = {901, 555, 900};
  for (uint32_t i = 0; i < 17; ++i)
    ids.push_back(901);
  ASSERT_TRUE(Receive(Ids(8, 2, ids)));
  // The count stays as the server sent it, while names are stored for places 1 to 15 only. Code
  // that walks the names must not trust the count as its limit.
  EXPECT_EQ(quiz_.RankCount, 20);
  EXPECT_EQ(quiz_.RankNames[1], "Ben");
  EXPECT_EQ(quiz_.RankNames[2], "") << "drawn as " << kQuizLeftName;
  // The own name comes from the player's own record; Ann is not in the world table.
  EXPECT_EQ(quiz_.RankNames[3], "Ann");
  EXPECT_EQ(quiz_.RankNames[15], "Ben");
  EXPECT_EQ(quiz_.RankingReceived, 0) << "outside the ranking phase";

  // In the ranking phase the own name is looked for.
  ASSERT_TRUE(Receive(QuizBody(8, 9, {})));
  EXPECT_EQ(quiz_.RankingPhase, 1);
  // The own id 900 is missing from this list and present in the next, which turns NotRanked on and
  // off again.
  ASSERT_TRUE(Receive(Ids(8, 2, {901, 555})));
  EXPECT_EQ(quiz_.RankingReceived, 1);
  EXPECT_EQ(quiz_.NotRanked, 1);
  ASSERT_TRUE(Receive(Ids(8, 2, {555, 900})));
  EXPECT_EQ(quiz_.NotRanked, 0);
  // A list cut inside an id keeps the entries before it.
  Receive(B({57, 8, 2, 3, 0x85, 3, 0, 0, 1, 2}));
  EXPECT_EQ(quiz_.RankNames[1], "Ben");
  EXPECT_EQ(quiz_.RankCount, 3);

  // The quiz zone's ranking keeps fifteen too.
  ASSERT_TRUE(Receive(Ids(10, 7, ids)));
  EXPECT_EQ(zone_.RankCount, 20);
  EXPECT_EQ(zone_.RankNames[3], "Ann");
  EXPECT_EQ(zone_.RankNames[15], "Ben");
}

TEST_F(QuizTest, AResultShowsForThreeSecondsAndTheLastLifeEliminates) {
  ASSERT_TRUE(Receive(QuizBody(8, 3, {})));
  ASSERT_TRUE(Receive(Question(1, "Q", {"a", "b", "c", "d"})));
  quiz_.MouseUpAt(260, 116 + 68 + 5);
  // The fields are the correct row 3, the lives now held, 7, and the mark for a life gained.
  ASSERT_TRUE(Receive(B({57, 8, 5, 3, 7, 1})));
  EXPECT_EQ(quiz_.Correct, 3);
  EXPECT_EQ(quiz_.Lives, 7);
  EXPECT_EQ(quiz_.LifeGained, 1);
  EXPECT_EQ(quiz_.ShowingResult, 1);
  Frame();
  EXPECT_EQ(quiz_.PortraitFrame(), 3) << "the glad face";
  // 30 + 2950 = 2980 ms, still within the three seconds; the 60 ms after it make 3040.
  Frame(2'950);
  EXPECT_EQ(quiz_.ShowingResult, 1);
  Frame(60);
  EXPECT_EQ(quiz_.ShowingResult, 0);
  EXPECT_EQ(quiz_.PortraitFrame(), 0);
  EXPECT_EQ(quiz_.Eliminated, 0);
  EXPECT_TRUE(quiz_.PrevQuestion.empty());

  // A correct answer beyond the four rows marks none; no lives left ends it.
  ASSERT_TRUE(Receive(Question(2, "Q2", {"a", "b", "c", "d"})));
  // Nobody clicked on this question, so it is the result itself that moves Q2 to the previous
  // question.
  ASSERT_TRUE(Receive(B({57, 8, 5, 9, 0, 2})));
  EXPECT_EQ(quiz_.Correct, 0);
  EXPECT_EQ(quiz_.Lives, 0);
  EXPECT_EQ(quiz_.PrevQuestion, "Q2");
  Frame();
  EXPECT_EQ(quiz_.PortraitFrame(), 4) << "the sad face";
  // The elimination is looked at once the result has had its three seconds, not when the lives
  // reach 0.
  Frame(3'100);
  EXPECT_EQ(quiz_.Eliminated, 1);
  // A result cut short keeps what it read.
  Receive(B({57, 8, 5, 2}));
  EXPECT_EQ(quiz_.Correct, 2);
  EXPECT_EQ(quiz_.Lives, 0);
}

TEST_F(QuizTest, TheCountdownRunsSixSecondsAndTicksOnlyWhileNothingIsChosen) {
  ASSERT_TRUE(Receive(QuizBody(8, 3, {})));
  ASSERT_TRUE(Receive(Question(1, "Q", {"a", "b", "c", "d"})));
  // A frame of 0 ms paints without using up any of the six seconds.
  Frame(0);
  EXPECT_EQ(quiz_.SecondsLeft(), 6);
  // Three seconds are left and nothing has ticked. The counter then falls at 2 and at 1 second
  // left, and the tick at 0 sets it back to 2 for the next question.
  Frame(3'000);
  EXPECT_EQ(quiz_.TickCounter, 2);
  Frame(1'000);  // 2 s left: the first tick
  EXPECT_EQ(quiz_.TickCounter, 1);
  Frame(1'000);
  EXPECT_EQ(quiz_.TickCounter, 0);
  Frame(1'000);  // 0 left: the last tick, and the countdown ends
  EXPECT_EQ(quiz_.TickCounter, 2);
  EXPECT_EQ(quiz_.CountdownStart, 0);

  // With an answer chosen the counter stays.
  ASSERT_TRUE(Receive(Question(2, "Q", {"a", "b", "c", "d"})));
  quiz_.MouseUpAt(260, 116 + 68 + 5);
  // By now 1 to 2 seconds are left, where the counter would have dropped had no answer been
  // chosen.
  Frame(4'500);
  EXPECT_EQ(quiz_.TickCounter, 2);

  // A slow frame that jumps over 0 leaves the countdown started.
  ASSERT_TRUE(Receive(Question(3, "Q", {"a", "b", "c", "d"})));
  // Frames at 5.5 s and 7.1 s: none is painted during the second in which the time left reads 0.
  Frame(5'500);
  Frame(1'600);
  EXPECT_NE(quiz_.CountdownStart, 0);
  EXPECT_LT(quiz_.SecondsLeft(), 0);
}

TEST_F(QuizTest, OffTheQuizMapTheLeaveIsAskedOnceThenOnceASecond) {
  ASSERT_TRUE(Receive(QuizBody(8, 3, {})));
  net_.ClearSent();
  Frame();
  EXPECT_TRUE(Sent().empty());
  me_.MapNo = 100;
  // The first request goes out at once; the one-second wait applies to the repeats.
  Frame();
  EXPECT_EQ(Sent(), Lines{B({57, 8, 2})});
  for (int i = 0; i < 32; ++i)
    Frame();  // 960 ms
  EXPECT_EQ(Sent().size(), 1u);
  // 960 + 60 = 1020 ms passes the second, so the request is sent again.
  Frame(60);
  EXPECT_EQ(Sent().size(), 2u);
  // The server's close ends the repeats even though the player is still on the wrong map.
  ASSERT_TRUE(Receive(QuizBody(8, 4, {})));
  EXPECT_FALSE(quiz_.Visible);
  Frame(2'000);
  EXPECT_EQ(Sent().size(), 2u);

  // The quiz zone likewise, off its map.
  ASSERT_TRUE(Receive(QuizBody(10, 1, {})));
  EXPECT_TRUE(zone_.Visible);
  net_.ClearSent();
  // 40 frames of 30 ms make 1200 ms: one request at the start and one after a second. The closed
  // quiz window adds none.
  for (int i = 0; i < 40; ++i)
    Frame();
  EXPECT_EQ(Sent(), (Lines{B({57, 10, 2}), B({57, 10, 2})}));
  me_.MapNo = TWaterMelonGame::kZoneMap;
  net_.ClearSent();
  Frame(2'000);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(QuizTest, ABattleClosesTheQuiz) {
  ASSERT_TRUE(Receive(QuizBody(8, 3, {})));
  me_.BattleState = 1;
  // The battle is noticed while painting, so the window closes on the next frame, not when the
  // state changes.
  Frame();
  EXPECT_FALSE(quiz_.Visible);
  EXPECT_FALSE(QuizWindowShown());
}

TEST_F(QuizTest, NoticesAndWinnersGoToTheScreenAndTheChat) {
  struct Case {
    std::string Body;
    Shown Timed;
  };
  const Case cases[] = {
      {B({57, 8, 8, 1}), {{kQuizSchedule, 3000}}},
      {B({57, 8, 8, 2}), {{kQuizBranch, 3000}}},
      {B({57, 8, 8, 3}), {}},
      {B({57, 8, 8}), {}},
      {B({57, 10, 8, 1}), {{kQuizZoneSchedule, 3000}}},
      {B({57, 10, 8, 2}), {{kQuizZoneBranch, 3000}}},
      {B({57, 8, 12}), {}},
      {B({57, 10, 9}), {}},
  };
  // An unknown notice kind, 3, or none at all shows nothing on the screen.
  for (const Case& c : cases) {
    told_.clear();
    Receive(c.Body);
    EXPECT_EQ(told_, c.Timed);
  }
  EXPECT_EQ(std::string(kQuizSchedule).find("\n"), 10u);

  ASSERT_TRUE(Receive(QuizBody(8, 6, {})));
  // Three winners are announced, but the third claims nine characters and has two. It gets no name
  // and no chat line.
  std::string winners = B({57, 8, 10, 3, 3}) + "Ann" + char(3) + "Ben" + char(9) + "Cu";
  Receive(winners);
  EXPECT_EQ(quiz_.RankNames[2], "Ben");
  EXPECT_EQ(quiz_.RankNames[3], "");
  std::string zone = B({57, 10, 5, 1, 3}) + "Cal";
  ASSERT_TRUE(Receive(zone));
  const Lines chat = Chat();
  // One line for the elimination, a heading with two ranks, and a heading with one rank: 1 + 3 + 2
  // = 6. The notices of the loop above left nothing in the chat.
  ASSERT_EQ(chat.size(), 6u);
  EXPECT_NE(chat[0].find(kQuizEliminated), std::string::npos);
  EXPECT_NE(chat[1].find(kQuizWinnersHead), std::string::npos);
  EXPECT_NE(chat[2].find("Rank1 : Ann"), std::string::npos);
  EXPECT_NE(chat[3].find("Rank2 : Ben"), std::string::npos);
  EXPECT_NE(chat[4].find(kQuizZoneWinnersHead), std::string::npos);
  EXPECT_NE(chat[5].find("Rank1 : Cal"), std::string::npos);
}

TEST(QuizZoneLinesTest, TheChoiceLinesAreCentredInFiftySixColumns) {
  struct Case {
    std::array<std::string, 5> Answers;
    std::string Line1, Line2;
  };
  const std::string longer(40, 'x');
  const Case cases[] = {
      // 42 columns: a lead of 7 before the five of each part.
      {{"", "Cat", "Dog", "Cow", "Pig"},
       std::string(12, ' ') + "(1) Cat" + std::string(23, ' ') + "(2) Dog",
       std::string(12, ' ') + "(3) Cow" + std::string(23, ' ') + "(4) Pig"},
      // An answer past the column adds no filler; the second line takes the
      // first one's lead.
      {{"", longer, "B", "C", "D"},
       std::string(6, ' ') + "(1) " + longer + "(2) B",
       std::string(6, ' ') + "(3) C" + std::string(25, ' ') + "(4) D"},
  };
  // The first choice is filled up to 30 columns: 7 for (1) Cat and 23 spaces. With five before it
  // and 7 for the second choice that is 42, the lead is (56 - 42) / 2 = 7, and 7 + 5 gives the 12
  // spaces. In the second case 5 + 44 + 5 = 54 leaves a lead of 1, hence 6 spaces.
  for (const Case& c : cases) {
    const auto lines = TWaterMelonGame::ChoiceLines(c.Answers);
    EXPECT_EQ(lines[0], c.Line1);
    EXPECT_EQ(lines[1], c.Line2);
  }
  // (56 - 4) / 2 = 26 spaces on either side; a question of the full 56 columns gets none.
  EXPECT_EQ(TWaterMelonGame::CentredQuestion("Why?"),
            std::string(26, ' ') + "Why?" + std::string(26, ' '));
  const std::string wide(56, 'q');
  EXPECT_EQ(TWaterMelonGame::CentredQuestion(wide), wide);
}

TEST_F(QuizTest, TheQuizZoneAsksInItsBoxAndTellsTheResult) {
  me_.MapNo = TWaterMelonGame::kZoneMap;
  ASSERT_TRUE(Receive(QuizBody(10, 1, {})));
  EXPECT_TRUE(QuizZoneShown());
  EXPECT_EQ(zone_.Lives, 3);
  EXPECT_NE(Chat().back().find(kQuizZoneMoveHint), std::string::npos);
  ASSERT_TRUE(Receive(QuizBody(10, 3, {"Pick", "Cat", "Dog", "Cow", "Pig"})));
  EXPECT_EQ(zone_.QuestionText, "Pick");
  ASSERT_TRUE(box_.ChoiceList);
  // The two choice lines carry the same data, 0, so the box cannot tell one answer from another
  // and a click in it must send nothing.
  EXPECT_EQ(box_.ChoiceList->LineData, (std::vector<std::string>{"0", "0"}));
  net_.ClearSent();
  box_.ChoiceClick(0);
  EXPECT_TRUE(Sent().empty()) << "a choice in the box sends nothing";
  Frame(0);
  EXPECT_EQ(box_.Countdown, 6);

  // The target differs from the position, so the player is walking when the result arrives and the
  // stop can be seen.
  me_.PosX = 300;
  me_.PosY = 200;
  me_.DestX = 500;
  // After the sub-code come the answer number and the lives, which go from the opening 3 to 2.
  ASSERT_TRUE(Receive(B({57, 10, 4, 2, 2})));
  EXPECT_EQ(zone_.Lives, 2);
  EXPECT_EQ(me_.FrameSet, 27) << "the sad action";
  EXPECT_EQ(me_.Action, 26);
  EXPECT_EQ(me_.DestX, 300) << "the player stops";
  EXPECT_EQ(me_.ActionFlag, 1) << "the pose is the game's own";
  ASSERT_TRUE(Receive(B({57, 10, 4, 1, 2})));
  EXPECT_EQ(me_.FrameSet, 58) << "the glad action";
  EXPECT_EQ(me_.Action, 54);
  // An answer number outside 1..4 shows the text without an answer.
  ASSERT_TRUE(Receive(B({57, 10, 4, 7, 2})));
  // An answer that runs out of bytes leaves it and the rest empty.
  ASSERT_TRUE(Receive(QuizBody(10, 3, {"Q", "a", "b"}) + char(9) + "cc" + char(1) + "d"));
  // The length 9 reaches past the four bytes that remain, so the last answer is not read even
  // though its own bytes are there.
  EXPECT_EQ(zone_.AnswerTexts[2], "b");
  EXPECT_EQ(zone_.AnswerTexts[3], "");
  EXPECT_EQ(zone_.AnswerTexts[4], "");
  ASSERT_TRUE(Receive(QuizBody(10, 2, {})));
  EXPECT_FALSE(zone_.Visible);
  // The question box belongs to the zone's visit and has to go with it, or it would stay on the
  // screen after leaving.
  EXPECT_FALSE(box_.Visible);
}

}  // namespace
}  // namespace minitest
