// The animated cursor reader: every accepted file must describe frames and
// steps that lie inside what was decoded.
#include <cstddef>
#include <cstdint>

#include "platform/cursors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::AnimatedCursor c;
  if (!platform::ParseAni(data, size, c)) return 0;
  if (c.Sequence.empty() || c.Sequence.size() != c.StepMs.size()) __builtin_trap();
  for (uint32_t frame : c.Sequence)
    if (frame >= c.Frames.size()) __builtin_trap();
  for (const platform::CursorFrame& f : c.Frames) {
    if (f.Argb.size() != size_t(f.Width) * size_t(f.Height)) __builtin_trap();
    if (f.HotX < 0 || f.HotX >= f.Width || f.HotY < 0 || f.HotY >= f.Height) __builtin_trap();
  }
  return 0;
}
