// Seeds of the Ogg path: clips of each layout, and clips cut or damaged.
#include "fuzz/seeds/ogg_seeds.h"

#include "fixtures/ogg_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteOggSeeds(const std::string& root) {
  const std::string t = "ogg_clip";
  const fixtures::Bytes clip = fixtures::MakeOggSineClip();
  WriteSeed(root, t, "mono_22050", clip);
  WriteSeed(root, t, "stereo_44100", fixtures::MakeOggSine(2'000, 44'100, 2));
  WriteSeed(root, t, "one_frame", fixtures::MakeOggSine(1, 8'000, 1));
  WriteSeed(root, t, "corrupt", fixtures::MakeCorruptOgg());
  WriteSeed(root, t, "cut_headers", fixtures::Truncated(clip, clip.size() / 2));
  WriteSeed(root, t, "cut_last_page", fixtures::Truncated(clip, clip.size() - 5));
}

}  // namespace fuzzseeds
