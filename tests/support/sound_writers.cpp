/*
 * Builds sound files in memory: WAV files with PCM or Microsoft ADPCM data, and an archive whose
 * index follows its data. The ADPCM path cuts the samples into blocks, tries several encodings for
 * each channel of a block and keeps the one with the least squared error. While encoding it also
 * decodes, so a test can get the exact samples a decoder should produce. The chunk builders return
 * bare contents, and MakeWav adds the ids and sizes.
 */
#include "tests/support/sound_writers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace fixtures {
namespace {

// Low byte first, whatever the host's byte order.
void Put16(Bytes& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    b.push_back(uint8_t(v >> (8 * i)));
}

// Exactly four bytes: a shorter id is filled with blanks and a longer one is cut.
void PutId(Bytes& b, const std::string& id) {
  for (size_t i = 0; i < 4; ++i)
    b.push_back(i < id.size() ? uint8_t(id[i]) : uint8_t(' '));
}

// Factors in 256ths for the next delta, indexed by the code's four bits: 230 shrinks it, 768
// triples it. The negative codes -8 to -1 use entries 8 to 15.
constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                 768, 614, 512, 409, 307, 230, 230, 230};
// Weights in 256ths of the last two decoded samples: {512, -256} continues a straight line through
// them.
constexpr int kCoef[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                             {240, 0}, {460, -208}, {392, -232}};

// One channel of one block, encoded with a given predictor and first delta.
struct ChannelCode {
  int predictor = 0;
  int delta = 16;
  int16_t sample1 = 0, sample2 = 0;  // the header's (second and first frame)
  std::vector<uint8_t> codes;        // 4-bit
  std::vector<int16_t> decoded;      // every frame of the block
  int64_t error = 0;
};

// With keep false only the error is worked out (the trial runs).
ChannelCode EncodeChannel(const std::vector<int16_t>& x, int predictor, int firstDelta, bool keep) {
  ChannelCode c;
  c.predictor = predictor;
  c.delta = firstDelta;
  // The first two frames go into the block header uncoded, the older one as sample2. Missing
  // frames count as 0.
  c.sample2 = x.empty() ? 0 : x[0];
  c.sample1 = x.size() < 2 ? 0 : x[1];
  if (keep) c.decoded = {c.sample2, c.sample1};
  int s1 = c.sample1, s2 = c.sample2, delta = firstDelta;
  for (size_t i = 2; i < x.size(); ++i) {
    // With predictor 1, s1 = 100 and s2 = 80 the prediction is 200 - 80 = 120. For a sample of 150
    // and delta 16, 30 / 16 rounds to code 2, which decodes to 152.
    const int predicted = (s1 * kCoef[predictor][0] + s2 * kCoef[predictor][1]) / 256;
    const double wanted = double(x[i] - predicted) / delta;
    const int code = std::clamp(int(std::lround(wanted)), -8, 7);
    const int value = std::clamp(predicted + code * delta, -32768, 32767);
    const int nibble = code & 0x0F;
    if (keep) {
      c.codes.push_back(uint8_t(nibble));
      c.decoded.push_back(int16_t(value));
    }
    c.error += int64_t(value - x[i]) * (value - x[i]);
    // The history holds decoded values, not the input, because a decoder has only those.
    // Predicting from the input would let the two drift apart.
    s2 = s1;
    s1 = value;
    // The upper limit keeps the next product within int, as the largest factor is 768. In the
    // example above, 230 * 16 / 256 = 14 is raised to 16.
    delta = std::clamp(kAdaptation[nibble] * delta / 256, 16, INT_MAX / 768);
  }
  return c;
}

ChannelCode BestChannel(const std::vector<int16_t>& x) {
  // The jump after the two header frames hints at a good first delta. It is at most 65,535, so
  // half of it still fits the header's 16-bit field.
  const int step = x.size() < 3 ? 0 : std::abs(x[2] - x[1]);
  int bestPredictor = 0, bestDelta = 16;
  int64_t bestError = -1;
  for (int p = 0; p < 7; ++p) {
    for (int d : {16, std::max(16, step / 2)}) {
      const int64_t e = EncodeChannel(x, p, d, false).error;
      // A negative bestError means nothing has been tried yet. On a tie the earlier trial stays,
      // so silence gets predictor 0 and delta 16.
      if (bestError < 0 || e < bestError) {
        bestError = e;
        bestPredictor = p;
        bestDelta = d;
      }
    }
  }
  return EncodeChannel(x, bestPredictor, bestDelta, true);
}

}  // namespace

// Layout: all data, then 29 bytes for each entry (name length, 20 name bytes, offset, size), then
// a 16-bit count at the very end. A reader has to start from the end to find the index.
Bytes MakeTrailingIndexArchive(const std::vector<ArchiveEntry>& entries) {
  Bytes out;
  std::vector<uint32_t> offsets;
  for (const ArchiveEntry& e : entries) {
    offsets.push_back(uint32_t(out.size()));
    out.insert(out.end(), e.Data.begin(), e.Data.end());
  }
  for (size_t k = 0; k < entries.size(); ++k) {
    const ArchiveEntry& e = entries[k];
    const size_t stored = std::min<size_t>(e.Name.size(), 20);
    // A NameLength of zero or more replaces the real length, so a test can store one that
    // disagrees with the name. The real length is stored uncut: a name of 25 characters gives 25
    // beside 20 stored bytes.
    out.push_back(uint8_t(e.NameLength >= 0 ? e.NameLength : int(e.Name.size())));
    for (size_t i = 0; i < 20; ++i)
      out.push_back(i < stored ? uint8_t(e.Name[i]) : 0);
    Put32(out, offsets[k]);
    Put32(out, uint32_t(e.Data.size()));
  }
  Put16(out, uint16_t(entries.size()));
  return out;
}

Bytes MakeWav(const std::vector<WavChunk>& chunks) {
  Bytes body;
  PutId(body, "WAVE");
  for (const WavChunk& c : chunks) {
    PutId(body, c.Id);
    Put32(body, uint32_t(c.Data.size()));
    body.insert(body.end(), c.Data.begin(), c.Data.end());
  }
  Bytes out;
  PutId(out, "RIFF");
  // The RIFF size counts "WAVE" and the chunks, but not the eight bytes of id and size before
  // them.
  Put32(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes WavFmtPcm(uint32_t rate, uint16_t channels, uint16_t bits) {
  Bytes b;
  // Bytes in one frame: 16-bit stereo gives 4, so a rate of 44,100 means 176,400 bytes a second.
  const uint16_t block = uint16_t(channels * bits / 8);
  Put16(b, 1);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * block);
  Put16(b, block);
  Put16(b, bits);
  return b;
}

int32_t AdpcmSamplesPerBlock(uint16_t blockAlign, uint16_t channels) {
  // Each channel spends 7 header bytes (predictor 1, delta 2, two samples 4), and the rest holds
  // two codes to a byte. The leading 2 counts the header's frames: 256 bytes of mono give 2 + 249
  // * 2 = 500.
  return 2 + (int32_t(blockAlign) - 7 * channels) * 2 / channels;
}

Bytes WavFmtAdpcm(uint32_t rate, uint16_t channels, uint16_t blockAlign, bool withCoefficients) {
  const int32_t perBlock = AdpcmSamplesPerBlock(blockAlign, channels);
  Bytes b;
  Put16(b, 2);
  Put16(b, channels);
  Put32(b, rate);
  // The 64-bit product avoids overflow, and the max avoids dividing by zero for a tiny block.
  Put32(b, uint32_t(uint64_t(rate) * blockAlign / uint64_t(std::max(perBlock, 1))));
  Put16(b, blockAlign);
  Put16(b, 4);
  // Size of the extra fields: 2 for the samples per block, or 32 with the coefficient count (2)
  // and seven pairs of 4 bytes.
  Put16(b, withCoefficients ? 32 : 2);
  Put16(b, uint16_t(perBlock));
  if (withCoefficients) {
    Put16(b, 7);
    for (const auto& c : kCoef) {
      Put16(b, uint16_t(int16_t(c[0])));
      Put16(b, uint16_t(int16_t(c[1])));
    }
  }
  return b;
}

Bytes WavFact(uint32_t samples) {
  Bytes b;
  Put32(b, samples);
  return b;
}

Bytes MakePcmWav(uint32_t rate, uint16_t channels, uint16_t bits, const Bytes& data) {
  return MakeWav({{"fmt ", WavFmtPcm(rate, channels, bits)}, {"data", data}});
}

// Samples are interleaved by channel, and an incomplete last frame is dropped. channels must not
// be 0 and blockAlign must be at least 7 for each channel, or the loop could not advance by whole
// blocks.
Bytes EncodeMsAdpcm(const std::vector<int16_t>& samples, uint16_t channels, uint16_t blockAlign,
                    bool shortLastBlock, std::vector<int16_t>* reconstruction) {
  const size_t perBlock = size_t(AdpcmSamplesPerBlock(blockAlign, channels));
  const size_t frames = samples.size() / channels;
  Bytes out;
  if (reconstruction) reconstruction->clear();
  for (size_t start = 0; start < frames; start += perBlock) {
    const size_t real = std::min(perBlock, frames - start);
    // The last block is either filled up with silence or cut short, but it keeps at least the two
    // frames its header holds.
    const size_t count = shortLastBlock ? std::max<size_t>(real, 2) : perBlock;
    std::vector<ChannelCode> code(channels);
    for (size_t c = 0; c < channels; ++c) {
      std::vector<int16_t> x(count, 0);
      for (size_t i = 0; i < real; ++i)
        x[i] = samples[(start + i) * channels + c];
      code[c] = BestChannel(x);
    }
    // The header is grouped by field, not by channel: every predictor, then every delta, then the
    // later frames (sample1), then the first ones (sample2).
    for (const ChannelCode& c : code)
      out.push_back(uint8_t(c.predictor));
    for (const ChannelCode& c : code)
      Put16(out, uint16_t(c.delta));
    for (const ChannelCode& c : code)
      Put16(out, uint16_t(c.sample1));
    for (const ChannelCode& c : code)
      Put16(out, uint16_t(c.sample2));
    // Codes interleaved by channel, two to a byte, high nibble first.
    std::vector<uint8_t> nibbles;
    // Written as i + 2 < count because a block has two fewer codes than frames.
    for (size_t i = 0; i + 2 < count; ++i)
      for (size_t c = 0; c < channels; ++c)
        nibbles.push_back(code[c].codes[i]);
    // A short mono block can have an odd number of codes: 5 frames give 3, and a zero fills the
    // last byte.
    if (nibbles.size() % 2) nibbles.push_back(0);
    for (size_t i = 0; i < nibbles.size(); i += 2)
      out.push_back(uint8_t(nibbles[i] << 4 | nibbles[i + 1]));
    // Includes the silent filling frames, so the reconstruction can be longer than the input.
    if (reconstruction)
      for (size_t i = 0; i < count; ++i)
        for (size_t c = 0; c < channels; ++c)
          reconstruction->push_back(code[c].decoded[i]);
  }
  return out;
}

Bytes MakeAdpcmWav(uint32_t rate, uint16_t channels, uint16_t blockAlign,
                   const std::vector<int16_t>& samples, const AdpcmWavOptions& options) {
  std::vector<WavChunk> chunks = {{"fmt ", WavFmtAdpcm(rate, channels, blockAlign)}};
  if (options.Fact) {
    // Counts the real frames, without the filling of the last block. The resize then cuts the
    // chunk or extends it with zeros to the size the test asks for.
    Bytes fact = WavFact(uint32_t(samples.size() / channels));
    fact.resize(options.FactSize, 0);
    chunks.push_back({"fact", fact});
  }
  chunks.push_back({"data", EncodeMsAdpcm(samples, channels, blockAlign, options.ShortLastBlock)});
  return MakeWav(chunks);
}

std::vector<int16_t> SineSamples(int32_t frames, uint16_t channels, double hz, uint32_t rate,
                                 int32_t amplitude) {
  std::vector<int16_t> out;
  out.reserve(size_t(frames) * channels);
  for (int32_t i = 0; i < frames; ++i) {
    // Every channel gets the same value, and amplitude must fit 16 bits. At 441 Hz and a rate of
    // 44,100 a wave takes 100 frames, with its peak at frame 25.
    const double v = amplitude * std::sin(2 * std::numbers::pi * hz * i / rate);
    for (uint16_t c = 0; c < channels; ++c)
      out.push_back(int16_t(std::lround(v)));
  }
  return out;
}

Bytes SampleBytes(const std::vector<int16_t>& samples) {
  Bytes b;
  b.reserve(samples.size() * 2);
  for (int16_t s : samples)
    Put16(b, uint16_t(s));
  return b;
}

}  // namespace fixtures
