// Seeds of the animated cursor reader: each colour depth, a sequenced file
// and a few that lie.
#include "fixtures/cursor_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteAniSeeds(const std::string& root) {
  fixtures::CursorImage frame;
  frame.Pic = fixtures::Picture(32, 32, {200, 30, 10});
  for (int32_t x = 0; x < 32; ++x)
    frame.Pic.At(x, x) = {0, 0, 0};
  // The clear colour equals the black of the diagonal drawn above, so exactly those 32 pixels
  // match it.
  frame.Clear = fixtures::Rgb{0, 0, 0};
  frame.HotX = 5;
  frame.HotY = 6;
  for (int bits : {1, 4, 8, 24, 32}) {
    frame.BitsPerPixel = bits;
    WriteSeed(root, "ani", "bits" + std::to_string(bits), fixtures::MakeAni({frame}));
  }
  // The loop leaves the depth at 32, so it is set again for the files below.
  frame.BitsPerPixel = 8;
  fixtures::AniOptions options;
  options.Rates = {4, 8, 4};
  options.Sequence = {0, 1, 0};
  const fixtures::Bytes good = fixtures::MakeAni({frame, frame}, options);
  WriteSeed(root, "ani", "sequenced", good);
  WriteSeed(root, "ani", "truncated", fixtures::Truncated(good, good.size() / 2));
  fixtures::Bytes frames = good;
  // Two frames are stored but the count says 9. Each lying file starts from a fresh copy of the
  // good one, so a single field differs.
  fixtures::SetLe32(frames, fixtures::AniFrameCount, 9);
  WriteSeed(root, "ani", "frame_count_lies", frames);
  fixtures::Bytes steps = good;
  // The count becomes 1048576 against a sequence of three.
  fixtures::SetLe32(steps, fixtures::AniStepCount, 1u << 20);
  WriteSeed(root, "ani", "step_count_lies", steps);
}

}  // namespace fuzzseeds
