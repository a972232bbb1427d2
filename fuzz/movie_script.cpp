// The cut-scene script reader: never more than its tables hold.
#include <cstddef>
#include <cstdint>
#include <span>

#include "features/events/movie_script.h"

// Parses the input as one script, traps if a list or name outgrows its limit, then runs the ground
// name through its classifier.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TMovieScript s = ReadMovieScript(std::span<const uint8_t>(data, size));
  if (s.Actors.size() > size_t(kMovieMaxActors) || s.Pictures.size() > size_t(kMovieMaxPictures) ||
      s.Talks.size() > size_t(kMovieMaxTalk) + 1 || s.Looks.size() > s.Actors.size())
    __builtin_trap();
  for (const TMovieActorSection& a : s.Actors)
    if (a.Actions.size() > size_t(kMovieMaxStep) + 1) __builtin_trap();
  for (const TMoviePictureSection& p : s.Pictures)
    if (p.Keys.size() > size_t(kMovieMaxStep) + 1 || p.Name.size() > 17) __builtin_trap();
  if (s.Ground.Keys.size() > size_t(kMovieMaxStep) + 1 || s.Ground.Name.size() > 13)
    __builtin_trap();
  // No fixed cap here: the input's length is the bound, so an empty file must leave both empty.
  if (s.Durations.size() > size || s.Frames.size() > size) __builtin_trap();
  // The result is dropped; names of up to 13 bytes reach this call.
  ClassifyGroundName(s.Ground.Name);
  return 0;
}
