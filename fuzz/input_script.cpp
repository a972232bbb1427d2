// The headless input script: the input is the script's text. Every line is
// either an event or an error naming its line; the events come out ordered
// by frame with their fields in range, and are then delivered frame by frame
// (the first 64 frames that have events) through the desktop's translation
// into a window that takes everything.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl_input.h"
#include "shell/input/input_script.h"

namespace {

struct Sink : platform::WindowInputSink {
  void MouseDown(uint8_t, uint8_t, int32_t, int32_t) override {}
  void MouseUp(uint8_t, uint8_t, int32_t, int32_t) override {}
  void MouseMove(uint8_t, int32_t, int32_t) override {}
  void Click() override {}
  void DblClick() override {}
  void Wheel(bool, uint8_t, int32_t, int32_t) override {}
  void KeyDown(uint16_t, uint8_t) override {}
  void KeyUp(uint16_t, uint8_t) override {}
  void Char(uint8_t) override {}
};

using Kind = shell::InputScript::Kind;

// What the parser promises of each event it keeps.
bool Sound(const shell::InputScript::Event& e, int32_t lines) {
  if (e.Frame < 0 || e.Line < 1 || e.Line > lines || e.Button > 2) return false;
  switch (e.What) {
    case Kind::Wheel:
      return e.Amount != 0 && e.Amount >= -100 && e.Amount <= 100;
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::Key:
      return e.Amount >= 1 && e.Amount <= 255;
    case Kind::Text:
      return !e.Text.empty();
    default:
      return true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int32_t lines = 0;
  for (size_t at = 0; at < text.size(); at = std::min(text.find('\n', at), text.size()) + 1)
    ++lines;
  std::vector<std::string> errors;
  shell::InputScript script = shell::InputScript::Parse(text, errors);
  const auto& events = script.Events();
  if (events.size() + errors.size() > size_t(lines)) __builtin_trap();
  for (size_t i = 0; i < events.size(); ++i) {
    if (!Sound(events[i], lines)) __builtin_trap();
    if (i > 0 && events[i - 1].Frame > events[i].Frame) __builtin_trap();
  }

  Sink sink;
  platform::InputTranslator input(sink);
  size_t delivered = 0;
  int32_t framesRun = 0;
  for (size_t i = 0; i < events.size() && framesRun < 64; ++framesRun) {
    const int32_t frame = events[i].Frame;
    // The frame before rests the pointer on the frame's first press.
    if (frame > 0) delivered += size_t(script.DeliverDue(frame - 1, input));
    input.FrameDrawn();
    delivered += size_t(script.DeliverDue(frame, input));
    while (i < events.size() && events[i].Frame == frame)
      ++i;
  }
  if (framesRun < 64 && (delivered != events.size() || !script.Finished())) __builtin_trap();
  return 0;
}
