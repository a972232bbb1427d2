/*
 * Turns a text script into a list of input events sorted by frame, then feeds them to the input
 * translator as the frames come. Parse splits the text into lines and reads frame and verb itself,
 * leaving the other arguments to ParseArgs; a bad line adds an error and the rest still loads.
 * DeliverDue must be called with rising frame numbers, since next_ only moves forward and an event
 * is delivered once. After each delivery it may move the pointer ahead for the coming frame.
 */
#include "shell/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/sdl_input.h"

namespace shell {
namespace {

using Kind = InputScript::Kind;

constexpr int32_t kMaxWheelTurns = 100;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Cuts the next space-separated word off the front of s.
std::string_view NextWord(std::string_view& s) {
  s = Trim(s);
  // Without a separator the search gives npos, which the minimum turns into the full length, so
  // the last word is taken whole. An empty s gives an empty word, which callers read as "argument
  // missing".
  const size_t end = std::min(s.find_first_of(" \t"), s.size());
  const std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  return word;
}

bool ToInt(std::string_view word, int32_t& out) {
  if (word.empty()) return false;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // The whole word must be used up: "12x" stops at the x and fails, and so does a number too large
  // for 32 bits. A leading minus is accepted, so callers check the range themselves.
  return ec == std::errc() && end == word.data() + word.size();
}

bool ToButton(std::string_view word, uint8_t& out) {
  // A missing button means left, so "press 400 300" is complete.
  if (word.empty() || word == "left") {
    out = 0;
  } else if (word == "right") {
    out = 1;
  } else if (word == "middle") {
    out = 2;
  } else {
    return false;
  }
  return true;
}

// The arguments after the verb; an empty string when they are good, else
// what is wrong.
std::string ParseArgs(std::string_view verb, std::string_view rest, InputScript::Event& e) {
  // The && fixes the order: x is cut off first, and y is read only when x was good.
  auto point = [&]() -> bool { return ToInt(NextWord(rest), e.X) && ToInt(NextWord(rest), e.Y); };
  auto done = [&]() { return Trim(rest).empty(); };
  // A trailing "now": the press comes in its frame without the pointer
  // resting there the frame before.
  auto now = [&]() {
    const std::string_view t = Trim(rest);
    if (t != "now") return false;
    rest = {};
    return e.Now = true;
  };
  if (verb == "click" || verb == "rclick" || verb == "dblclick" || verb == "move") {
    if (!point()) return "expects x y";
    if (verb != "move") now();
    if (!done()) return "expects x y";
    e.What = verb == "move" ? Kind::Move : verb == "dblclick" ? Kind::DblClick : Kind::Click;
    e.Button = verb == "rclick" ? 1 : 0;
    return {};
  }
  if (verb == "press" || verb == "release") {
    if (!point()) return "expects x y [left|right|middle]";
    // "now" is tried on both sides of the button. In "press 400 300 now" it must go first, or
    // ToButton would refuse it as a button name; in "press 400 300 right now" the first try sees
    // "right now", leaves it alone, and the second one matches.
    if (verb == "press") now();
    if (!ToButton(NextWord(rest), e.Button)) return "unknown button";
    if (verb == "press") now();
    if (!done()) return "unknown button";
    e.What = verb == "press" ? Kind::Press : Kind::Release;
    return {};
  }
  if (verb == "wheel") {
    const std::string_view dir = NextWord(rest);
    if (dir != "up" && dir != "down") return "expects up or down";
    int32_t turns = 1;
    const std::string_view n = NextWord(rest);
    if (!n.empty() && (!ToInt(n, turns) || turns < 1 || turns > kMaxWheelTurns)) {
      return "turns must be 1..100";
    }
    if (!done()) return "too many arguments";
    e.What = Kind::Wheel;
    // Direction is folded into the sign: "wheel down 3" is stored as -3.
    e.Amount = dir == "up" ? turns : -turns;
    return {};
  }
  if (verb == "key") {
    if (!ToInt(NextWord(rest), e.Amount) || e.Amount < 1 || e.Amount > 255) {
      return "key code must be 1..255";
    }
    const std::string_view how = NextWord(rest);
    if (how.empty()) {
      e.What = Kind::Key;
    } else if (how == "down") {
      e.What = Kind::KeyDown;
    } else if (how == "up") {
      e.What = Kind::KeyUp;
    } else {
      return "expects down or up";
    }
    if (!done()) return "too many arguments";
    return {};
  }
  return "unknown event";
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::vector<std::string>& errors) {
  InputScript script;
  int32_t lineNo = 0;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = Trim(text.substr(0, end));
    // A last line without a newline has end equal to the size, so end + 1 is held to the size; the
    // text then becomes empty and the loop ends.
    text.remove_prefix(std::min(end + 1, text.size()));
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;

    auto fail = [&](const std::string& why) {
      std::ostringstream out;
      out << "input script line " << lineNo << ": " << why << ": " << line;
      errors.push_back(out.str());
    };
    Event e;
    e.Line = lineNo;
    std::string_view rest = line;
    if (!ToInt(NextWord(rest), e.Frame) || e.Frame < 0) {
      fail("expects a frame number first");
      continue;
    }
    const std::string_view verb = NextWord(rest);
    // Text is handled before comments are cut, so a # inside it is typed. Just one separator is
    // dropped after the verb: further leading spaces belong to the text, while trailing ones went
    // with the line's trim.
    if (verb == "text") {
      // The text is the rest of the line, spaces inside it kept.
      const std::string_view body = rest.empty() ? rest : rest.substr(1);
      if (body.empty()) {
        fail("expects text");
        continue;
      }
      e.What = Kind::Text;
      e.Text = std::string(body);
      script.events_.push_back(std::move(e));
      continue;
    }
    // Other events may end in a comment.
    rest = rest.substr(0, std::min(rest.find('#'), rest.size()));
    const std::string why = ParseArgs(verb, rest, e);
    if (!why.empty()) {
      fail(why);
      continue;
    }
    script.events_.push_back(std::move(e));
  }
  // Lines may stand in any frame order. The sort has to be stable, or a press and its release in
  // the same frame could change places.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& a, const Event& b) { return a.Frame < b.Frame; });
  return script;
}

int32_t InputScript::DeliverDue(int32_t frame, platform::InputTranslator& input) {
  int32_t delivered = 0;
  // At most, not equal: if frame numbers jump from 10 to 13, the events of 11 and 12 still come,
  // in order, with those of 13.
  while (next_ < events_.size() && events_[next_].Frame <= frame) {
    const Event& e = events_[next_++];
    ++delivered;
    switch (e.What) {
      case Kind::Press:
        input.ButtonDown(e.Button, e.X, e.Y, 1);
        break;
      case Kind::Release:
        input.ButtonUp(e.Button, e.X, e.Y);
        break;
      case Kind::Click:
        input.ButtonDown(e.Button, e.X, e.Y, 1);
        input.ButtonUp(e.Button, e.X, e.Y);
        break;
      case Kind::DblClick:
        input.ButtonDown(e.Button, e.X, e.Y, 1);
        input.ButtonUp(e.Button, e.X, e.Y);
        // The last argument is the click count; 2 marks this second press as the double one.
        input.ButtonDown(e.Button, e.X, e.Y, 2);
        input.ButtonUp(e.Button, e.X, e.Y);
        break;
      case Kind::Move:
        input.Motion(e.X, e.Y);
        break;
      case Kind::Wheel:
        input.Wheel(e.Amount);
        break;
      case Kind::KeyDown:
        input.KeyDown(uint16_t(e.Amount));
        break;
      case Kind::KeyUp:
        input.KeyUp(uint16_t(e.Amount));
        break;
      case Kind::Key:
        input.KeyDown(uint16_t(e.Amount));
        input.KeyUp(uint16_t(e.Amount));
        break;
      case Kind::Text:
        input.Text(e.Text);
        break;
    }
  }
  // Runs after the loop, because it compares the next press with the pointer place the delivered
  // events have left.
  PointToNextPress(frame, input);
  return delivered;
}

// The window system finds what lies under the pointer while a frame is
// drawn, and a press goes to what the last frame found. A person's pointer
// rests on a place before pressing there; a script's press would otherwise
// go to what lay under the pointer's old place.
void InputScript::PointToNextPress(int32_t frame, platform::InputTranslator& input) const {
  // Only the very next frame is looked at, and its first pointer event decides; wheel, key and
  // text events before it are passed over. The sum is made in 64 bits so that the largest frame
  // number cannot overflow.
  for (size_t i = next_; i < events_.size() && events_[i].Frame == int64_t(frame) + 1; ++i) {
    const Event& e = events_[i];
    const bool press = e.What == Kind::Press || e.What == Kind::Click || e.What == Kind::DblClick;
    const bool pointer = press || e.What == Kind::Release || e.What == Kind::Move;
    if (!pointer) continue;
    if (press && !e.Now && (e.X != input.X() || e.Y != input.Y())) input.Motion(e.X, e.Y);
    return;
  }
}

}  // namespace shell
