#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class InputTranslator;
}

namespace shell {

// A scripted session for headless runs: one event per line, led by the
// frame it belongs to (frames after loading count from 1). The events of
// frame N are delivered just before frame N runs, through the same
// translation as the desktop's events.
//
//   120 click 400 300      left press and release (down, click, up)
//   125 dblclick 400 300   a double click (the second press is the double)
//   130 rclick 400 300     right press and release
//   131 press 400 300 left   / release 400 300 right   (one half only)
//   132 click 400 300 now    a press ending in "now" comes in its frame
//                            without the pointer resting there before
//   140 move 410 305
//   145 wheel up [N]       / wheel down [N]
//   150 key 37 down        / key 37 up / key 37 (down and up)
//   160 text abc           UTF-8, the rest of the line
//   # a comment; blank lines are skipped
//
// Bad lines are reported with their line number and skipped. The pointer
// comes to rest on the place of a frame's first pointer event the frame
// before, when that event presses, as a person's does: the window system
// finds what lies under the pointer while a frame is drawn.
class InputScript {
 public:
  enum class Kind : uint8_t {
    Press,
    Release,
    Click,
    DblClick,
    Move,
    Wheel,
    KeyDown,
    KeyUp,
    Key,
    Text
  };
  struct Event {
    int32_t Frame = 0;
    Kind What = Kind::Move;
    uint8_t Button = 0;  // 0 left, 1 right, 2 middle
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Amount = 0;  // wheel turns (negative down), key code
    std::string Text;
    int32_t Line = 0;
    bool Now = false;  // no rest of the pointer on the press the frame before
  };

  // Parses a whole script; the events keep their order within a frame.
  static InputScript Parse(std::string_view text, std::vector<std::string>& errors);

  // Delivers every event not yet delivered whose frame is at most `frame`,
  // then moves the pointer to the next frame's press. Answers how many
  // events were delivered.
  int32_t DeliverDue(int32_t frame, platform::InputTranslator& input);

  const std::vector<Event>& Events() const { return events_; }
  bool Finished() const { return next_ >= events_.size(); }

 private:
  void PointToNextPress(int32_t frame, platform::InputTranslator& input) const;

  std::vector<Event> events_;
  size_t next_ = 0;
};

}  // namespace shell
