// Seeds of the wave reader: PCM of each layout, ADPCM with and without
// "fact", and the files it refuses.
#include "fixtures/sound_writers.h"
#include "fuzz/seeds/seeds.h"
#include "fuzz/seeds/sound_seeds.h"

namespace fuzzseeds {

void WriteWaveSeeds(const std::string& root) {
  using fixtures::Bytes;
  const std::string t = "wave";
  const auto mono = fixtures::SineSamples(600, 1, 440, 22'050, 8000);
  const auto stereo = fixtures::SineSamples(600, 2, 440, 22'050, 8000);
  WriteSeed(root, t, "pcm16_stereo",
            fixtures::MakePcmWav(44'100, 2, 16, fixtures::SampleBytes(stereo)));
  // RIFF follows a chunk of odd size with a pad byte that the size leaves out. A reader must step
  // four bytes past the three of "LIST" to find the "data" header, and "data" itself is odd at 301
  // bytes.
  WriteSeed(root, t, "pcm8_mono_odd_chunk",
            fixtures::MakeWav({{"fmt ", fixtures::WavFmtPcm(11'025, 1, 8)},
                               {"LIST", Bytes{1, 2, 3}},
                               {"data", Bytes(301, 200)}}));
  WriteSeed(root, t, "adpcm_mono", fixtures::MakeAdpcmWav(22'050, 1, 256, mono));
  WriteSeed(root, t, "adpcm_stereo_short_last",
            fixtures::MakeAdpcmWav(22'050, 2, 512, stereo, {true, 4, true}));
  WriteSeed(root, t, "adpcm_no_fact", fixtures::MakeAdpcmWav(22'050, 1, 64, mono, {false}));
  WriteSeed(root, t, "adpcm_fact_8", fixtures::MakeAdpcmWav(22'050, 1, 64, mono, {true, 8}));
  // Offset 12 of the "fmt " body is the block align, after the tag (2), channels (2), sample rate
  // (4) and byte rate (4). It is 2 for 16-bit mono; the zero catches a reader that divides the
  // data size by it.
  Bytes blockZero = fixtures::WavFmtPcm(22'050, 1, 16);
  fixtures::SetLe16(blockZero, 12, 0);
  WriteSeed(root, t, "block_zero", fixtures::MakeWav({{"fmt ", blockZero}, {"data", Bytes(8)}}));
  WriteSeed(root, t, "no_fmt", fixtures::MakeWav({{"data", Bytes(8)}}));
}

}  // namespace fuzzseeds
