#include "sound/adpcm.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <cstdlib>

#include "fixtures/sound_writers.h"

namespace {

using fixtures::Bytes;
using sound::MsAdpcmDecoder;

MsAdpcmDecoder Decoder(uint16_t channels, uint16_t blockAlign, Bytes fmt = {}) {
  if (fmt.empty()) fmt = fixtures::WavFmtAdpcm(22'050, channels, blockAlign);
  MsAdpcmDecoder d;
  EXPECT_TRUE(d.Setup(fmt));
  return d;
}

std::vector<int16_t> Decode(const MsAdpcmDecoder& d, const Bytes& block) {
  std::vector<int16_t> out(size_t(d.SamplesPerBlock() * d.Channels()));
  const int32_t frames = d.DecodeBlock(block.data(), int32_t(block.size()), out.data());
  if (frames < 0) return {};
  out.resize(size_t(frames * d.Channels()));
  return out;
}

// Blocks worked out by hand from the MS-ADPCM rules: prediction (s1 c1 + s2
// c2) shifted right by 8 (floored), plus code x delta, clamped to 16 bits; delta :=
// adaptation[code] x delta / 256, at least 16.
TEST(MsAdpcm, DecodesHandComputedBlocks) {
  struct Case {
    const char* what;
    uint16_t channels;
    Bytes block;
    std::vector<int16_t> pcm;
  } cases[] = {
      // Predictor 0 (256, 0), delta 16, s1 100, s2 50; codes 1 7 8 F 0 0.
      // Deltas after each: 16 (14 raised), 38, 114, 102, 91.
      {"mono",
       1,
       {0x00, 0x10, 0x00, 0x64, 0x00, 0x32, 0x00, 0x17, 0x8F, 0x00},
       {50, 100, 116, 228, -76, -190, -190, -190}},
      // Left: predictor 1 (512, -256), delta 1000, s1 30000, s2 29000: 31000 +
      // 7 x 1000 saturates, then 35534 + 2 x 2398 saturates. Right: predictor
      // 0, delta 16, s1 -5, s2 -6: -5 - 7 x 16 = -117, delta 38; -117 - 76.
      {"stereo",
       2,
       {0x01, 0x00, 0xE8, 0x03, 0x10, 0x00, 0x30, 0x75, 0xFB, 0xFF, 0x48, 0x71, 0xFA, 0xFF, 0x79,
        0x2E},
       {29000, -6, 30000, -5, 32767, -117, 32767, -193}},
      // Predictor 3 (192, 64), s1 -1, s2 0: -192 floors to -1 (a division
      // would truncate to 0), then -256 to -1.
      {"flooring", 1, {0x03, 0x10, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00}, {0, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    const MsAdpcmDecoder d = Decoder(c.channels, uint16_t(c.block.size()));
    EXPECT_EQ(d.SamplesPerBlock(), int32_t(c.pcm.size() / c.channels)) << c.what;
    EXPECT_EQ(Decode(d, c.block), c.pcm) << c.what;
  }
}

TEST(MsAdpcm, UsesThePredictorPairsOfTheFormat) {
  // One pair (128, 0): each prediction is half the last sample.
  Bytes fmt = fixtures::WavFmtAdpcm(22'050, 1, 8, false);
  fmt.insert(fmt.end(), {0x01, 0x00, 0x80, 0x00, 0x00, 0x00});
  const MsAdpcmDecoder own = Decoder(1, 8, fmt);
  ASSERT_EQ(own.Coefficients().size(), 1u);
  EXPECT_EQ(Decode(own, {0x00, 0x10, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00}),
            (std::vector<int16_t>{0, 100, 50, 25}));
  // Predictor 1 is outside a one-pair table.
  EXPECT_TRUE(Decode(own, {0x01, 0x10, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00}).empty());

  // No pairs, a count of 0, or a count the record cannot hold: the standard
  // seven.
  Bytes noPairs = fixtures::WavFmtAdpcm(22'050, 1, 8, false);
  Bytes zero = noPairs;
  zero.insert(zero.end(), {0x00, 0x00});
  Bytes tooMany = fixtures::WavFmtAdpcm(22'050, 1, 8);
  fixtures::SetLe16(tooMany, 20, 8);
  for (const Bytes& f : {noPairs, zero, tooMany}) {
    const MsAdpcmDecoder d = Decoder(1, 8, f);
    ASSERT_EQ(d.Coefficients().size(), 7u);
    EXPECT_EQ(d.Coefficients()[5].Coef1, 460);
    EXPECT_EQ(d.Coefficients()[5].Coef2, -208);
  }
}

TEST(MsAdpcm, RefusesFormatsItCannotDecode) {
  Bytes pcm = fixtures::WavFmtPcm(22'050, 1, 16);
  Bytes threeChannels = fixtures::WavFmtAdpcm(22'050, 1, 256);
  fixtures::SetLe16(threeChannels, 2, 3);
  Bytes eightBits = fixtures::WavFmtAdpcm(22'050, 1, 256);
  fixtures::SetLe16(eightBits, 14, 8);
  Bytes tinyBlock = fixtures::WavFmtAdpcm(22'050, 2, 256);
  fixtures::SetLe16(tinyBlock, 12, 13);  // less than two 7-byte headers
  for (const Bytes& f : {pcm, threeChannels, eightBits, tinyBlock, Bytes{2, 0}}) {
    MsAdpcmDecoder d;
    EXPECT_FALSE(d.Setup(f));
  }
}

TEST(MsAdpcm, RoundTripsAcrossBlockBoundaries) {
  for (uint16_t channels : {1, 2}) {
    const uint16_t align = channels == 1 ? 256 : 512;
    const auto pcm = fixtures::SineSamples(5000, channels, 440, 22'050, 12'000);
    std::vector<int16_t> expected;
    const Bytes blocks = fixtures::EncodeMsAdpcm(pcm, channels, align, false, &expected);
    const MsAdpcmDecoder d = Decoder(channels, align);
    std::vector<int16_t> out(expected.size());
    int32_t used = 0, made = 0;
    ASSERT_TRUE(d.Convert(blocks.data(), int32_t(blocks.size()), false, out.data(),
                          int32_t(out.size() * 2), used, made));
    EXPECT_EQ(used, int32_t(blocks.size()));
    ASSERT_EQ(made, int32_t(expected.size() * 2));
    EXPECT_EQ(out, expected);  // exactly what the encoder tracked
    int maxError = 0;
    for (size_t i = 0; i < pcm.size(); ++i)
      maxError = std::max(maxError, std::abs(out[i] - pcm[i]));
    EXPECT_LT(maxError, 600) << channels;  // 5% of the amplitude
  }
}

TEST(MsAdpcm, ConvertsWholeBlocksUnlessAtTheEnd) {
  const uint16_t align = 64;  // mono: 116 samples a block
  const auto pcm = fixtures::SineSamples(300, 1, 300, 22'050, 8000);
  const Bytes blocks = fixtures::EncodeMsAdpcm(pcm, 1, align, true);
  ASSERT_EQ(blocks.size(), 64u + 64u + 7u + 33u);  // the last holds the 68 samples left
  const MsAdpcmDecoder d = Decoder(1, align);
  std::vector<int16_t> out(1000);
  int32_t used = 0, made = 0;
  ASSERT_TRUE(
      d.Convert(blocks.data(), int32_t(blocks.size()), false, out.data(), 2000, used, made));
  EXPECT_EQ(used, 128);
  EXPECT_EQ(made, 2 * 116 * 2);
  ASSERT_TRUE(d.Convert(blocks.data() + 128, int32_t(blocks.size()) - 128, true, out.data(), 2000,
                        used, made));
  EXPECT_EQ(used, 40);
  EXPECT_EQ(made, 2 * 68);
  // Output that does not fit stops before the block.
  ASSERT_TRUE(d.Convert(blocks.data(), int32_t(blocks.size()), true, out.data(), 300, used, made));
  EXPECT_EQ(used, 64);
  EXPECT_EQ(made, 232);
  // A block with a bad predictor fails the conversion.
  Bytes bad = blocks;
  bad[64] = 7;
  EXPECT_FALSE(d.Convert(bad.data(), int32_t(bad.size()), true, out.data(), 2000, used, made));
}

}  // namespace
