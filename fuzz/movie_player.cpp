// A cut-scene script of any bytes plays a few dozen frames without a fault:
// the values the file gives (positions, frames, counts, codes) at any size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "features/events/event_links.h"
#include "features/events/movie.h"
#include "platform/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::SteppedClock clock;
  platform::SetClock(&clock);
  static uint8_t mode = 1;
  mode = 1;
  EventLinks().MovieMode = [] { return mode; };
  EventLinks().SetMovieMode = [](uint8_t m) { mode = m; };
  const TMovieScript script = ReadMovieScript(std::span<const uint8_t>(data, size));
  TMovie movie;
  movie.TakeScript(script);
  movie.Playing = 1;
  movie.Start();
  for (int i = 0; i < 40 && movie.Playing; ++i) {
    clock.Advance(i % 2 == 0 ? 30 : 700);
    movie.Update();
    movie.Draw();
    movie.Resort();
  }
  if (movie.CurrentFrame < 0) __builtin_trap();
  return 0;
}
