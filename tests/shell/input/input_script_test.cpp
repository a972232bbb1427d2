// The scripted input of headless runs: the line format, bad lines, and the
// delivery of each frame's events through the desktop's translation.
#include "shell/input/input_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl_input.h"
#include "tests/shell/input/input_fixture.h"

namespace {

using shell::InputScript;
using Log = std::vector<std::string>;

struct Recorder : platform::WindowInputSink {
  void MouseDown(uint8_t b, uint8_t s, int32_t x, int32_t y) override { Add("down", b, s, x, y); }
  void MouseUp(uint8_t b, uint8_t s, int32_t x, int32_t y) override { Add("up", b, s, x, y); }
  void MouseMove(uint8_t s, int32_t x, int32_t y) override { Add("move", 0, s, x, y); }
  void Click() override { log.push_back("click"); }
  void DblClick() override { log.push_back("dblclick"); }
  void Wheel(bool up, uint8_t s, int32_t x, int32_t y) override {
    Add(up ? "wheelup" : "wheeldown", 0, s, x, y);
  }
  void KeyDown(uint16_t k, uint8_t s) override { Add("keydown", 0, s, k, 0); }
  void KeyUp(uint16_t k, uint8_t s) override { Add("keyup", 0, s, k, 0); }
  void Char(uint8_t c) override { log.push_back("char " + std::to_string(c)); }
  void Add(const char* what, int b, int s, int32_t x, int32_t y) {
    log.push_back(std::string(what) + " " + std::to_string(b) + " " + std::to_string(s) + " " +
                  std::to_string(x) + "," + std::to_string(y));
  }
  Log log;
};

TEST(InputScript, ParsesEveryEventKindAndSortsByFrameKeepingLineOrder) {
  std::vector<std::string> errors;
  InputScript script = InputScript::Parse(
      "# a session\n"
      "\n"
      "  20 key 37 down   # walk left\n"
      "10 click 400 300\r\n"
      "10 rclick -5 7\n"
      "10 dblclick 1 2\n"
      "11 press 3 4 middle\n"
      "11 release 3 4\n"
      "12 move 9 9\n"
      "13 wheel down 3\n"
      "13 wheel up\n"
      "20 key 37 up\n"
      "21 key 13\n"
      "22 text a b # not a comment\n",
      errors);
  EXPECT_TRUE(errors.empty());
  const auto& e = script.Events();
  ASSERT_EQ(e.size(), 12u);
  using K = InputScript::Kind;
  const struct {
    int32_t frame;
    K kind;
    int line;
  } expected[] = {
      {10, K::Click, 4},   {10, K::Click, 5},  {10, K::DblClick, 6}, {11, K::Press, 7},
      {11, K::Release, 8}, {12, K::Move, 9},   {13, K::Wheel, 10},   {13, K::Wheel, 11},
      {20, K::KeyDown, 3}, {20, K::KeyUp, 12}, {21, K::Key, 13},     {22, K::Text, 14},
  };
  for (size_t i = 0; i < e.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e[i].Frame, expected[i].frame);
    EXPECT_EQ(e[i].What, expected[i].kind);
    EXPECT_EQ(e[i].Line, expected[i].line);
  }
  EXPECT_EQ(e[1].Button, 1);
  EXPECT_EQ(e[1].X, -5);
  EXPECT_EQ(e[3].Button, 2);
  EXPECT_EQ(e[4].Button, 0);
  EXPECT_EQ(e[6].Amount, -3);
  EXPECT_EQ(e[7].Amount, 1);
  EXPECT_EQ(e[10].Amount, 13);
  EXPECT_EQ(e[11].Text, "a b # not a comment");
}

TEST(InputScript, BadLinesAreReportedWithTheirNumberAndSkipped) {
  const char* bad[] = {
      "click 1 2",      // no frame
      "-1 click 1 2",   // negative frame
      "5 click 1",      // missing y
      "5 click 1 2 3",  // extra argument
      "5 click x 2",    // not a number
      "5 press 1 2 sideways",
      "5 wheel left",
      "5 wheel up 0",
      "5 key 0 down",
      "5 key 256",
      "5 key 37 sideways",
      "5 text",
      "5 jump 1 2",
      "99999999999 move 1 2",  // frame out of range
  };
  std::string text = "1 move 1 1\n";
  for (const char* line : bad)
    text += std::string(line) + "\n";
  text += "2 move 2 2\n";
  std::vector<std::string> errors;
  const InputScript script = InputScript::Parse(text, errors);
  ASSERT_EQ(errors.size(), std::size(bad));
  EXPECT_EQ(errors[0], "input script line 2: expects a frame number first: click 1 2");
  EXPECT_NE(errors.back().find("line 15"), std::string::npos);
  ASSERT_EQ(script.Events().size(), 2u);
  EXPECT_EQ(script.Events()[1].Line, 16);
}

TEST(InputScript, DeliversEachFramesEventsOnceInOrderThroughTheTranslation) {
  std::vector<std::string> errors;
  InputScript script = InputScript::Parse(
      "1 click 10 20\n"
      "3 dblclick 10 20\n"
      "3 text \xe4\xb8\xad\n"
      "5 key 17 down\n"
      "5 key 86\n"
      "5 key 17 up\n"
      "5 wheel up\n",
      errors);
  Recorder sink;
  platform::InputTranslator in(sink, "BIG5");
  EXPECT_EQ(script.DeliverDue(0, in), 0);
  EXPECT_EQ(script.DeliverDue(2, in), 1);
  EXPECT_EQ(sink.log, (Log{"move 0 0 10,20", "down 0 8 10,20", "click", "up 0 0 10,20"}));
  EXPECT_EQ(script.DeliverDue(2, in), 0);  // once only
  sink.log.clear();
  EXPECT_EQ(script.DeliverDue(4, in), 2);
  EXPECT_EQ(sink.log, (Log{"down 0 8 10,20", "click", "up 0 0 10,20", "dblclick", "down 0 72 10,20",
                           "up 0 0 10,20", "char 164", "char 164"}));
  sink.log.clear();
  EXPECT_FALSE(script.Finished());
  EXPECT_EQ(script.DeliverDue(100, in), 4);
  EXPECT_EQ(sink.log, (Log{"keydown 0 4 17,0", "keydown 0 4 86,0", "char 22", "keyup 0 4 86,0",
                           "keyup 0 0 17,0", "wheelup 0 0 10,20"}));
  EXPECT_TRUE(script.Finished());
}

// The frame before a press draws with the pointer on the press's place, so
// the press goes to what lies there; only a frame's first pointer event
// leads the pointer, and a move or a press where the pointer is needs none.
TEST(InputScript, ThePointerRestsOnAPressesPlaceTheFrameBefore) {
  std::vector<std::string> errors;
  InputScript script = InputScript::Parse(
      "2 click 10 20\n"
      "3 key 13\n"
      "3 dblclick 30 40\n"
      "3 click 50 60\n"
      "5 move 70 80\n"
      "6 click 70 80\n",
      errors);
  Recorder sink;
  platform::InputTranslator in(sink);
  const auto frame = [&](int32_t n) {
    sink.log.clear();
    script.DeliverDue(n, in);
    return sink.log;
  };
  EXPECT_EQ(frame(1), (Log{"move 0 0 10,20"}));
  EXPECT_EQ(frame(2), (Log{"down 0 8 10,20", "click", "up 0 0 10,20", "move 0 0 30,40"}));
  const Log third = frame(3);
  const auto seen = [&third](const char* entry) {
    return std::count(third.begin(), third.end(), std::string(entry));
  };
  EXPECT_EQ(seen("down 0 8 30,40"), 1);
  EXPECT_EQ(seen("move 0 0 30,40"), 0);
  EXPECT_EQ(third.back(), "up 0 0 50,60");
  EXPECT_EQ(frame(4), Log{});
  EXPECT_EQ(frame(5), (Log{"move 0 0 70,80"}));
  EXPECT_EQ(frame(6), (Log{"down 0 8 70,80", "click", "up 0 0 70,80"}));
}

// A sink that finds what lies under the pointer only when a frame is drawn,
// as the interface does, and notes where each press lands.
struct HitTestingSink : Recorder {
  void MouseMove(uint8_t s, int32_t x, int32_t y) override {
    Recorder::MouseMove(s, x, y);
    pointer = {x, y};
  }
  void MouseDown(uint8_t b, uint8_t s, int32_t x, int32_t y) override {
    Recorder::MouseDown(b, s, x, y);
    landed.push_back(hovered);
  }
  std::pair<int32_t, int32_t> pointer{0, 0};
  std::pair<int32_t, int32_t> hovered{0, 0};
  std::vector<std::pair<int32_t, int32_t>> landed;
};

// A press that comes with its move lands on what is under the pointer then,
// and what follows it keeps its place behind it.
TEST(InputScript, APressInTheFrameOfItsMoveLandsWhereThePointerIs) {
  const struct {
    const char* name;
    const char* script;
    size_t presses;
  } cases[] = {
      {"click", "1 move 10 10\n3 click 400 300 now\n3 key 13\n", 1},
      {"press, release later", "1 move 10 10\n3 press 400 300 left now\n4 release 400 300\n", 1},
      {"double click", "1 move 10 10\n3 dblclick 400 300 now\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> errors;
    InputScript script = InputScript::Parse(c.script, errors);
    ASSERT_TRUE(errors.empty());
    HitTestingSink sink;
    platform::InputTranslator in(sink);
    for (int32_t n = 1; n <= 6; ++n) {
      script.DeliverDue(n, in);
      sink.hovered = sink.pointer;  // the frame is drawn
      in.FrameDrawn();
      // "now" keeps the pointer off the press's place until its frame.
      if (n == 2) {
        EXPECT_EQ(sink.hovered, (std::pair<int32_t, int32_t>{10, 10}));
      }
    }
    EXPECT_EQ(sink.landed, (std::vector<std::pair<int32_t, int32_t>>(c.presses, {400, 300})));
    if (std::string(c.name) == "click") {
      const auto up = std::find(sink.log.begin(), sink.log.end(), "up 0 0 400,300");
      const auto key = std::find(sink.log.begin(), sink.log.end(), "keydown 0 0 13,0");
      EXPECT_LT(up, key);
      EXPECT_NE(key, sink.log.end());
    }
  }
}

// A scripted click on open ground reaches the world as a desktop click does.
TEST_F(MainInputTest, ScriptedClickWalksTheLocalPlayer) {
  std::vector<std::string> errors;
  InputScript script = InputScript::Parse("1 click 100 60\n", errors);
  script.DeliverDue(1, input_);
  EXPECT_TRUE(Walked());
  EXPECT_EQ(ArrowX, 700);
  EXPECT_EQ(ArrowY, 560);
}

}  // namespace
