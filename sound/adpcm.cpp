/*
 * Turns blocks of 4-bit codes into interleaved 16-bit samples. Setup has to succeed first, because
 * it fills in the channel count, block size and predictor table that the decoding methods read.
 * Convert then walks the source block by block and hands each one to DecodeBlock, which seeds a
 * ChannelState per channel from the block's header and feeds it the codes. No decoding state
 * outlives a block, so blocks can be decoded independently and the decoding methods are const.
 */
#include "sound/adpcm.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/wave_base.h"

namespace sound {
namespace {

constexpr int32_t kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                     768, 614, 512, 409, 307, 230, 230, 230};
constexpr int32_t kMinDelta = 16;
// Keeps delta x 768 inside 32 bits on hostile input.
constexpr int32_t kMaxDelta = INT_MAX / 768;
constexpr int32_t kHeaderBytes = 7;  // per channel

int16_t Get16(const uint8_t* p) {
  return int16_t(uint16_t(p[0] | p[1] << 8));
}

struct ChannelState {
  int32_t coef1 = 0, coef2 = 0, delta = 0, sample1 = 0, sample2 = 0;

  // The prediction uses the step from before this code. With coef1 256, coef2 0, sample1 100 and
  // delta 16, code 15 means -1 and gives 100 - 16 = 84; delta becomes 230 * 16 / 256 = 14 and is
  // raised to 16.
  int16_t Next(int32_t code) {
    const int32_t signedCode = code >= 8 ? code - 16 : code;
    // Microsoft's published MS-ADPCM decoder shifts the sum right by 8, which
    // floors a negative prediction; the Windows converter gives that output.
    int64_t predicted = (int64_t(sample1) * coef1 + int64_t(sample2) * coef2) >> 8;
    predicted += int64_t(signedCode) * delta;
    // The clamped value, not the raw sum, becomes the history for the next prediction.
    const auto s = int16_t(std::clamp<int64_t>(predicted, INT16_MIN, INT16_MAX));
    sample2 = sample1;
    sample1 = s;
    delta = std::clamp(kAdaptation[code] * delta / 256, kMinDelta, kMaxDelta);
    return s;
  }
};

}  // namespace

const AdpcmCoefficient kStandardAdpcmCoefficients[7] = {
    {256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232},
};

bool MsAdpcmDecoder::Setup(std::span<const uint8_t> fmt) {
  const platform::WaveFormat f = platform::ParseWaveFormat(fmt);
  if (f.FormatTag != platform::kWaveFormatAdpcm || (f.Channels != 1 && f.Channels != 2) ||
      f.BitsPerSample != 4 || f.BlockAlign < kHeaderBytes * f.Channels)
    return false;
  channels_ = f.Channels;
  blockAlign_ = f.BlockAlign;
  // FramesIn reads channels_, so this has to follow its assignment.
  samplesPerBlock_ = FramesIn(blockAlign_);
  coefs_.assign(std::begin(kStandardAdpcmCoefficients), std::end(kStandardAdpcmCoefficients));
  if (fmt.size() >= 22) {
    const int32_t declared = uint16_t(Get16(fmt.data() + 18));
    // The declared count may only lower the computed one, since a larger count would read codes
    // past the block. Two is the least, as the header alone carries two samples.
    if (declared >= 2 && declared < samplesPerBlock_) samplesPerBlock_ = declared;
    const size_t count = uint16_t(Get16(fmt.data() + 20));
    if (count >= 1 && fmt.size() >= 22 + 4 * count) {
      coefs_.resize(count);
      for (size_t i = 0; i < count; ++i)
        coefs_[i] = {Get16(fmt.data() + 22 + 4 * i), Get16(fmt.data() + 24 + 4 * i)};
    }
  }
  return true;
}

int32_t MsAdpcmDecoder::FramesIn(int32_t length) const {
  if (channels_ == 0 || length < kHeaderBytes * channels_) return 0;
  // Each byte holds two codes shared among the channels: 20 stereo bytes give 2 + 6 * 2 / 2 = 8
  // frames.
  return 2 + (length - kHeaderBytes * channels_) * 2 / channels_;
}

int32_t MsAdpcmDecoder::DecodeBlock(const uint8_t* block, int32_t length, int16_t* out) const {
  const int32_t frames = std::min(FramesIn(std::min(length, blockAlign_)), samplesPerBlock_);
  if (frames == 0) return 0;
  const int32_t c = channels_;
  ChannelState ch[2];
  for (int32_t i = 0; i < c; ++i) {
    const size_t predictor = block[i];
    // In stereo the left channel's header samples may already be in out when the right index
    // fails.
    if (predictor >= coefs_.size()) return -1;
    ch[i].coef1 = coefs_[predictor].Coef1;
    ch[i].coef2 = coefs_[predictor].Coef2;
    ch[i].delta = Get16(block + c + 2 * i);
    ch[i].sample1 = Get16(block + 3 * c + 2 * i);
    ch[i].sample2 = Get16(block + 5 * c + 2 * i);
    out[i] = int16_t(ch[i].sample2);
    out[c + i] = int16_t(ch[i].sample1);
  }
  const uint8_t* codes = block + kHeaderBytes * c;
  const int32_t samples = (frames - 2) * c;
  int16_t* o = out + 2 * c;
  for (int32_t n = 0; n < samples; ++n) {
    const uint8_t byte = codes[n / 2];
    const int32_t code = (n % 2 == 0) ? byte >> 4 : byte & 0x0F;
    // In stereo, n picks nibble and channel together: even n is the high nibble and the left
    // channel.
    o[n] = ch[n % c].Next(code);
  }
  return frames;
}

bool MsAdpcmDecoder::Convert(const uint8_t* src, int32_t srcLength, bool end, int16_t* out,
                             int32_t outCapacity, int32_t& srcUsed, int32_t& outBytes) const {
  srcUsed = 0;
  outBytes = 0;
  if (blockAlign_ == 0) return false;
  const int32_t frameBytes = 2 * channels_;
  while (srcUsed < srcLength) {
    const int32_t length = std::min(blockAlign_, srcLength - srcUsed);
    // The partial block is not counted in srcUsed, so the caller can offer it again with more
    // data.
    if (length < blockAlign_ && !end) break;
    const int32_t frames = std::min(FramesIn(length), samplesPerBlock_);
    // DecodeBlock knows nothing of the capacity, so room has to be checked before it writes.
    if (int64_t(outBytes) + int64_t(frames) * frameBytes > outCapacity) break;
    const int32_t made = DecodeBlock(src + srcUsed, length, out + outBytes / 2);
    if (made < 0) return false;
    outBytes += made * frameBytes;
    srcUsed += length;
  }
  return true;
}

}  // namespace sound
