// Speech bubbles: the line layout (faces, Big5 wraps, the 60-byte cap), the
// frame's geometry and lifetime on a recording picture database, who gets a
// chat line's bubble, and the seven frame pieces' pixels on the real one.
#include "actors/speech_bubble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/human_draw.h"
#include "actors/players_array.h"
#include "tests/actors/figure_fixture.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using Strings = std::vector<std::string>;

const std::string kBig5Char = "\xA7\x41";  // one double-byte character

// The lines laid out for a text, faces as "face<code>@<column>".
Strings Lines(const std::string& text, int32_t lineCount) {
  TBubbleLayout layout;
  Strings out;
  // The returned count, not lineCount, says how many layout entries to read. It can be the
  // smaller: 100 bytes with five lines asked for give four entries.
  const int32_t n = LayOutBubble(text, lineCount, layout);
  for (int32_t j = 0; j < n; ++j) {
    std::string line(layout[size_t(j)].Text());
    for (int32_t f = 0; f < layout[size_t(j)].FaceCount; ++f) {
      const TBubbleFace& face = layout[size_t(j)].Faces[size_t(f)];
      // Column counts from one, and a face leaves two blanks in the text. So "hi:)" gives "hi"
      // with two blanks, then the separator added here, then face13@3.
      line += " face" + std::to_string(face.Code) + "@" + std::to_string(face.Column);
    }
    out.push_back(line);
  }
  return out;
}

TEST(BubbleLayout, LinesWrapAtTwentyColumnsAndStopAtSixtyBytes) {
  const std::string a20(20, 'a');
  struct Case {
    std::string What;
    std::string Text;
    int32_t LineCount;
    Strings Expected;
  };
  const Case cases[] = {
      {"25 bytes", std::string(25, 'a'), 2, {a20, "aaaaa"}},
      {"100 bytes: the cap leaves the fourth line empty",
       std::string(100, 'a'),
       5,
       {a20, a20, a20, ""}},
      {"double-byte at column 20 wraps",
       std::string(19, 'a') + kBig5Char + "bc",
       2,
       {std::string(19, 'a'), kBig5Char + "bc"}},
      {"double-byte at column 19 stays",
       std::string(18, 'a') + kBig5Char + "c",
       2,
       {std::string(18, 'a') + kBig5Char, "c"}},
      {"a face takes two blank columns", "hi:)", 1, {"hi   face13@3"}},
      {"faces by code", "@|@#-\"\"_", 1, {"         face1@1 face30@3 face4@5 face24@7"}},
      {"a lead byte cut off at the end", "ab\xA7", 1, {"ab\xA7"}},
      {"a lone face byte at the end", "ab:", 1, {"ab:"}},
      {"words stay whole", "Thanks for the parcel, Ann!", 2, {"Thanks for the ", "parcel, Ann!"}},
      {"the blank at a break goes", std::string(20, 'a') + " b", 2, {a20, "b"}},
      {"a face at the line's end is taken whole",
       std::string(19, 'a') + ":)b",
       2,
       {std::string(19, 'a') + "   face13@20", "b"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lines(c.Text, c.LineCount), c.Expected) << c.What;
}

// Dividing the length by 20 is not enough: 39 bytes would give two lines, but a second 15-letter
// word does not fit behind the first 16 bytes, so three are needed.
TEST(BubbleLayout, WordsCanNeedALineMoreThanTwentyBytesALine) {
  EXPECT_EQ(BubbleLinesNeeded("Thanks for the parcel, Ann!"), 2);
  // 39 bytes, three lines: 16, 16 and 7.
  EXPECT_EQ(BubbleLinesNeeded(std::string(15, 'a') + " " + std::string(15, 'b') + " " +
                              std::string(7, 'c')),
            3);
  EXPECT_EQ(BubbleLinesNeeded(std::string(100, 'a')), 3);  // the 60-byte cap
  EXPECT_EQ(BubbleLinesNeeded(""), 1);
}

TEST(BubbleLayout, EveryCodeIsItsOwnFace) {
  const char* codes[] = {"@|", ":$", ">|", "-\"", "XD", "TT", ":D", ":S", "==", "8D",
                         "%#", "8(", ":)", "^T",  ">@", ":(", ":!", "JL", "8o", ":[",
                         ":m", ":o", "|T", "\"_", "*:", "j-", ":P", "|E", "zZ", "@#"};
  // The table stands in code order, entry k - 1 for code k. For example ":)" is the thirteenth
  // entry, which is why the drawing tests below register icon_expre_13.
  for (int k = 1; k <= kBubbleFaceCodes; ++k)
    EXPECT_EQ(BubbleFaceCode(uint8_t(codes[k - 1][0]), uint8_t(codes[k - 1][1])), k) << k;
  // Zero means that the pair is no face. The order of the two bytes counts, so ")" before ":" does
  // not match.
  EXPECT_EQ(BubbleFaceCode(':', ' '), 0);
  EXPECT_EQ(BubbleFaceCode(')', ':'), 0);
}

// Records the keyed rectangles and texts of the bubble.
class BubblePictures : public figuretest::FakePictures {
 public:
  // A record holds the picture name, the target position and then the source rectangle as left,
  // top, right, bottom. The tests compare these strings whole, so a change of format here breaks
  // their expectations.
  void DrawRect(int32_t i, int32_t x, int32_t y, const TRect& r) override {
    Draws.push_back("keyed " + PicName(i) + " " + std::to_string(x) + "," + std::to_string(y) +
                    " " + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                    std::to_string(r.Right) + "," + std::to_string(r.Bottom));
  }
};

// Draws the bubble of one player into a recorder, with positions measured from centre_. Tests set
// text and state on player_, call Draw or Texts, and compare the recorded strings.
class SpeechBubbleTest : public actortest::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    SetFigurePictures(&pictures_);
    pictures_.Add("Bubble_Form", 324, 185);
    // Two 16 x 16 blink frames stacked on top of each other, hence 32 high.
    pictures_.Add("icon_expre_13", 16, 32);
    player_.Kind = 2;
    player_.CharId = 5000;
    player_.ScreenX = 400;
    player_.ScreenY = 300;
    player_.HeadTop = 200;
    // The middle of the bubble's text. Going through FrameWidth keeps the expected positions right
    // if the figure's frame width changes.
    centre_ = 400 - figure::FrameWidth(player_) / 2 + 15;
  }
  void TearDown() override {
    // The global picture pointer refers to a member of this fixture, so it must be cleared before
    // the fixture is destroyed.
    SetFigurePictures(nullptr);
    FreePlayersArray();
    ActorTest::TearDown();
  }
  // One call stands for one frame. It also moves the face blink on, so a test that counts frames
  // must count the calls made through Texts as well.
  Strings Draw() {
    pictures_.Draws.clear();
    player_.DrawSpeechBubble();
    return pictures_.Draws;
  }
  // The texts drawn, as "text at y".
  Strings Texts() {
    Strings out;
    for (const std::string& d : Draw())
      if (d.rfind("text ", 0) == 0) out.push_back(d);
    return out;
  }
  // The expected record of one text line. The width is 8 pixels a byte, so "hello" ends in w40.
  static std::string Text(const std::string& s, int32_t x, int32_t y) {
    return "text " + s + " " + std::to_string(x) + "," + std::to_string(y) + " c0 s0 l12 w" +
           std::to_string(8 * s.size());
  }

  BubblePictures pictures_;
  TPlayers player_{3};
  int32_t centre_ = 0;
};

TEST_F(SpeechBubbleTest, AShortLineSitsInTheBaseFrame) {
  player_.SetBubbleText("hello", 0);
  // Text and frame are both centred on centre_: five letters of 8 pixels are 40 wide, so the text
  // starts 20 to the left, and the base frame is 95 + 15 = 110 wide, so it starts 55 to the left.
  const int32_t left = centre_ - 20, fx = centre_ - 55;
  const std::string at = std::to_string(fx) + ",";
  // The order is checked too. The tail comes last because it overlaps the bottom edge: that edge
  // covers rows 216 to 225, and the tail starts at 223.
  EXPECT_EQ(Draw(), (Strings{
                        "keyed Bubble_Form " + at + "190 0,0,95,10",
                        "keyed Bubble_Form " + std::to_string(fx + 95) + ",190 309,0,324,10",
                        "keyed Bubble_Form " + std::to_string(fx + 95) + ",216 309,158,324,168",
                        "keyed Bubble_Form " + at + "200 0,10,15,26",
                        "keyed Bubble_Form " + std::to_string(fx + 15) + ",200 15,10,95,26",
                        "keyed Bubble_Form " + std::to_string(fx + 95) + ",200 309,10,324,26",
                        "keyed Bubble_Form " + at + "216 0,158,95,168",
                        "keyed Bubble_Form " + std::to_string(centre_ - 5) + ",223 188,168,233,185",
                        Text("hello", left, 200),
                    }));
  EXPECT_EQ(std::tuple(player_.BubbleExtraWidth, player_.BubbleExtraHeight, player_.BubbleLeft),
            std::tuple(0, 0, left));
}

TEST_F(SpeechBubbleTest, LongLinesWidenByEightyAndGrowALineEvery23Px) {
  player_.SetBubbleText(std::string(25, 'a'), 0);
  // The longest line has 20 columns, 160 pixels, so it starts 80 left of the centre. The base
  // frame has room for 80 pixels of text, which leaves an extra width of 80.
  const int32_t left = centre_ - 80;
  // The last line keeps the y of a single line, 200, and earlier lines stack upwards in steps of
  // 23. The frame's top moves up with them, from 190 to 167.
  EXPECT_EQ(Texts(), (Strings{Text(std::string(20, 'a'), left, 177), Text("aaaaa", left, 200)}));
  EXPECT_EQ(std::tuple(player_.BubbleExtraWidth, player_.BubbleExtraHeight), std::tuple(80, 23));
  EXPECT_EQ(Draw()[0], "keyed Bubble_Form " + std::to_string(left - 15) + ",167 0,0,175,10");

  // 100 bytes: five lines, the last two empty (nothing drawn there).
  player_.SetBubbleText(std::string(100, 'b'), 0);
  const std::string b20(20, 'b');
  EXPECT_EQ(Texts(), (Strings{Text(b20, left, 108), Text(b20, left, 131), Text(b20, left, 154)}));
  // The frame is sized for 100 / 20 = five lines although the layout fills only three. The first
  // line therefore starts at 200 - 4 x 23 = 108.
  EXPECT_EQ(player_.BubbleExtraHeight, 4 * 23);

  // 39 bytes whose words need three lines: the frame grows to hold them.
  player_.SetBubbleText(std::string(15, 'd') + " " + std::string(15, 'e') + " fffffff", 0);
  EXPECT_EQ(Texts(),
            (Strings{Text(std::string(15, 'd') + " ", left, 154),
                     Text(std::string(15, 'e') + " ", left, 177), Text("fffffff", left, 200)}));
  // By length alone 39 bytes would make two lines. Here the word wrap asks for more, and the
  // height follows it.
  EXPECT_EQ(player_.BubbleExtraHeight, 2 * 23);

  // 15 bytes: only wider.
  player_.SetBubbleText(std::string(15, 'c'), 0);
  Draw();
  // Fifteen columns are 120 pixels, 40 more than the base frame holds, and half of 120 puts the
  // text 60 left of the centre.
  EXPECT_EQ(std::tuple(player_.BubbleExtraWidth, player_.BubbleExtraHeight, player_.BubbleLeft),
            std::tuple(40, 0, centre_ - 60));
}

TEST_F(SpeechBubbleTest, AFaceBlinksBetweenItsTwoFramesEverySevenFrames) {
  player_.SetBubbleText("ok:)", 0);
  // "ok:)" is four columns or 32 pixels wide, so it starts at centre_ - 16. The face stands behind
  // two letters, another 16 pixels on.
  const std::string face = "keyed icon_expre_13 " + std::to_string(centre_ - 16 + 16) + ",200 ";
  std::vector<int32_t> tops;
  for (int frame = 1; frame <= 14; ++frame) {
    for (const std::string& d : Draw())
      if (d.rfind(face, 0) == 0) tops.push_back(d == face + "0,0,16,16" ? 0 : 16);
  }
  // The picture changes on the 7th and the 14th draw, so the first run is only six long. The clock
  // stands still here: draws drive the blink, not time. Fourteen entries also show that no frame
  // missed its face.
  EXPECT_EQ(tops, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 16, 16, 16, 16, 16, 16, 16, 0}));
}

TEST_F(SpeechBubbleTest, TheBubbleLastsFiveSecondsAndSomeSpeakersShowNone) {
  player_.SetBubbleText("hi", 0xFF);
  // The limit is exact: at 4999 the line still shows, at 5000 it is gone. The draw itself clears
  // the text and its time.
  clock_.Advance(4999);
  EXPECT_EQ(Texts().size(), 1u);
  clock_.Advance(1);
  EXPECT_EQ(Draw(), Strings{});
  EXPECT_EQ(std::tuple(player_.BubbleText, player_.BubbleTime), std::tuple("", 0.0));

  // A game master of kind 105 or 106 and a battling team member of role 2
  // keep their line but show nothing.
  player_.CharId = 150;
  // The expired draw emptied the text, so a new line is needed. The gates that follow hide it
  // without clearing it, which is why the same line shows again once TeamRole is 1.
  player_.SetBubbleText("hi", 0);
  EXPECT_EQ(Draw(), Strings{});
  EXPECT_EQ(player_.BubbleText, "hi");
  player_.CharId = 5000;
  player_.BattleState = 1;
  player_.TeamRole = 2;
  EXPECT_EQ(Draw(), Strings{});
  player_.TeamRole = 1;
  EXPECT_EQ(Texts().size(), 1u);

  // The open guide book empties the bubble.
  local_->GuideBookOpen = 1;
  // The flag belongs to the local actor, not to the speaker. Unlike the gates above, this draw
  // drops the line for good.
  EXPECT_EQ(Draw(), Strings{});
  EXPECT_EQ(player_.BubbleText, "");
}

TEST_F(SpeechBubbleTest, FilteredWordsShowOnlyInBattleAndTheGuideBookRefusesNewLines) {
  FigureLinks().IsTextClean = [](const std::string& t) {
    return t.find("bad") == std::string::npos;
  };
  player_.SetBubbleText("bad word", 0);
  EXPECT_EQ(player_.BubbleText, "");
  player_.BattleState = 1;
  player_.SetBubbleText("bad word", 0);
  EXPECT_EQ(player_.BubbleText, "bad word");
  local_->GuideBookOpen = 1;
  player_.SetBubbleText("fine", 7);
  // The refused line also removes the old text, while the colour 7 passed with it is still stored.
  EXPECT_EQ(std::tuple(player_.BubbleText, player_.BubbleColour), std::tuple("", 7u));
  FigureLinks().IsTextClean = [](const std::string&) -> bool { throw std::runtime_error("x"); };
  // Both flags go back first. An open guide book would empty the text by itself, and in battle
  // filtered words pass, so either one could hide what the throwing filter does.
  local_->GuideBookOpen = 0;
  player_.BattleState = 0;
  player_.SetBubbleText("fine", 0);  // a failing filter is swallowed
  EXPECT_EQ(player_.BubbleText, "");
}

TEST_F(SpeechBubbleTest, AChatLineGoesToItsSenderInViewUnlessAWarRuleHidesIt) {
  PlayersArray[4] = std::make_unique<TPlayers>(4);
  TPlayers& other = *PlayersArray[4];
  other.CharId = 6000;
  bool enemy = false, inWar = false;
  // The stubs hold references to the two locals, so changing enemy and inWar below changes their
  // answers at once. They must not be called after this test ends.
  FigureLinks().IsWarEnemy = [&](uint32_t) { return enemy; };
  FigureLinks().InCastleWar = [&] { return inWar; };

  ShowChatBubble(6000, "hello");
  ShowChatBubble(6001, "nobody");  // not in view
  EXPECT_EQ(other.BubbleText, "hello");
  ShowChatBubble(kLocalId, "mine");
  EXPECT_EQ(local_->BubbleText, "mine");

  // With both answers true a new line is dropped and the old one stays, for the local player too.
  // The stub ignores the id and calls everyone an enemy.
  enemy = true;
  inWar = true;
  ShowChatBubble(6000, "foe");
  ShowChatBubble(kLocalId, "at war");
  EXPECT_EQ(other.BubbleText, "hello");
  EXPECT_EQ(local_->BubbleText, "mine");
}

// The frame's seven pieces from a picture whose regions have their own
// colours, drawn by the real picture database.
class BubblePixelTest : public PicDbTest {
 protected:
  // Each region has its own colour, so a probe tells which piece painted a pixel. Only the upper
  // and lower corners share one.
  static constexpr fixtures::Rgb kTop{200, 0, 0}, kCorner{0, 200, 0}, kLeft{0, 0, 200},
      kMiddle{200, 200, 0}, kRight{0, 200, 200}, kBottom{200, 0, 200}, kTail{248, 248, 248};

  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::Picture form(324, 185);
    for (int32_t y = 0; y < 185; ++y)
      for (int32_t x = 0; x < 324; ++x) {
        // The limits repeat the source rectangles of the base frame test: the right-hand pieces
        // start at column 309, and rows 10, 158 and 168 part top, sides, bottom and tail.
        const bool edge = x >= 309;
        fixtures::Rgb c{};
        if (y < 10)
          c = edge ? kCorner : kTop;
        else if (y < 158)
          c = edge ? kRight : (x < 15 ? kLeft : kMiddle);
        else if (y < 168)
          c = edge ? kCorner : kBottom;
        else if (x >= 188 && x < 233)
          c = kTail;
        form.At(x, y) = c;
      }
    Write("Pic/bubble.Bmg",
          fixtures::MakePackFirstFormat({{"Bubble_Form.bmp", fixtures::MakeBmp(form)}}));
    // The pack was written under "Pic/" and is opened as "pic\", so on a case-sensitive system
    // this relies on the path lookup to bridge case and separator.
    Db().OpenPack(ExeDir + "pic\\bubble.Bmg");
  }
  static uint16_t C(fixtures::Rgb c) { return P565(c.R, c.G, c.B); }
};

TEST_F(BubblePixelTest, TheSevenPiecesMeetAroundTheFrame) {
  TPlayers p(3);
  p.ScreenX = 300;
  const int32_t form = FigurePictures().IndexOfName("Bubble_Form");
  // A missing picture gives a negative index, and the draws below would have nothing to show, so
  // the test stops here.
  ASSERT_GE(form, 0);
  p.BubbleExtraWidth = 100;  // wide enough for the bottom edge's second run
  p.BubbleExtraHeight = 23;
  // ew and eh must repeat the two fields set above: the draw methods read the fields, the probes
  // use these. The bottom becomes 95 + 100 = 195 wide, so its second run, starting at 188, covers
  // the last 7 pixels.
  const int32_t x = 100, y = 200, ew = 100, eh = 23;
  p.DrawBubbleTop(form, x, y);
  p.DrawBubbleCorners(form, x, y);
  p.DrawBubbleLeft(form, x, y);
  p.DrawBubbleMiddle(form, x, y);
  p.DrawBubbleRight(form, x, y);
  p.DrawBubbleBottom(form, x, y);
  p.DrawBubbleTail(form, x, y);
  // y is the frame's top without extra height. The frame grows upwards, so its real top is 200 -
  // 23 = 177, and its right-hand pieces start at 100 + 95 + 100 = 295.
  const int32_t right = x + 95 + ew, top = y - eh;
  // The tail follows the actor's ScreenX, not the frame's x, so it keeps its place when the frame
  // widens.
  const int32_t tail = 300 - figure::FrameWidth(p) / 2 + 10;
  struct Probe {
    const char* What;
    int32_t X, Y;
    fixtures::Rgb Colour;
  };
  // Probes sit on the first and last pixels of the pieces, so a gap or a shift by one shows up.
  // The tail is 185 - 168 = 17 rows high: from y + 33 its last row is y + 49, and y + 50 must be
  // empty.
  const Probe probes[] = {
      {"top left", x, top, kTop},
      {"top's end", right - 1, top + 9, kTop},
      {"upper corner", right, top, kCorner},
      {"left edge", x, top + 10, kLeft},
      {"left edge's foot", x + 14, y + 25, kLeft},
      {"middle", x + 15, top + 10, kMiddle},
      {"middle's far corner", right - 1, y + 25, kMiddle},
      {"right edge", right, top + 10, kRight},
      {"right edge's foot", right + 14, y + 25, kRight},
      {"bottom", x, y + 26, kBottom},
      {"bottom's second run", x + 188, y + 35, kBottom},
      {"bottom's last pixel", right - 1, y + 26, kBottom},
      {"lower corner", right + 14, y + 35, kCorner},
      {"tail", tail, y + 33, kTail},
      {"tail's end", tail + 44, y + 49, kTail},
  };
  for (const Probe& pr : probes)
    EXPECT_EQ(Fb(pr.X, pr.Y), C(pr.Colour)) << pr.What;
  // Nothing beyond the frame's right edge and the tail's foot.
  EXPECT_EQ(Fb(right + 15, top), 0);
  EXPECT_EQ(Fb(tail, y + 50), 0);
  EXPECT_EQ(Fb(x, top - 1), 0);
}

}  // namespace
