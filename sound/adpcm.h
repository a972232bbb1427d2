#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Microsoft ADPCM (format tag 2) decoded to 16-bit PCM, in place of the
// system's compression manager.
namespace sound {

struct AdpcmCoefficient {
  int16_t Coef1;
  int16_t Coef2;
};

// The seven predictor pairs every MS-ADPCM encoder uses.
extern const AdpcmCoefficient kStandardAdpcmCoefficients[7];

// Block layout, per channel interleaved (left, right): predictor index (1
// byte), delta (16-bit), sample 1, sample 2; then 4-bit codes, high nibble
// first (stereo: high left, low right). Sample 2 is output first, then
// sample 1, then one sample per code.
class MsAdpcmDecoder {
 public:
  // Reads a stored "fmt " record. The predictor pairs are those of the
  // record's extension (samples per block @18, pair count @20, pairs @22)
  // when it holds at least one whole pair, else the standard seven. False
  // when the record is not one this decoder handles: tag 2, 1 or 2 channels,
  // 4 bits, a block of at least one header per channel.
  bool Setup(std::span<const uint8_t> fmt);

  int32_t Channels() const { return channels_; }
  int32_t BlockAlign() const { return blockAlign_; }
  // Sample frames a whole block gives.
  int32_t SamplesPerBlock() const { return samplesPerBlock_; }
  const std::vector<AdpcmCoefficient>& Coefficients() const { return coefs_; }

  // Decodes whole blocks of src into out (interleaved samples) while they
  // fit in outCapacity bytes; with end, a last short block too (when it holds its headers).
  // Reports the source bytes used and PCM bytes made. False on a corrupt
  // block (predictor index outside the table); the blocks before it stand.
  bool Convert(const uint8_t* src, int32_t srcLength, bool end, int16_t* out, int32_t outCapacity,
               int32_t& srcUsed, int32_t& outBytes) const;

  // Decodes one block of the given length (a whole block or a shorter last
  // one) into interleaved samples; the frames made, or -1 when corrupt.
  int32_t DecodeBlock(const uint8_t* block, int32_t length, int16_t* out) const;

 private:
  int32_t FramesIn(int32_t length) const;

  int32_t channels_ = 0;
  int32_t blockAlign_ = 0;
  int32_t samplesPerBlock_ = 0;
  std::vector<AdpcmCoefficient> coefs_;
};

}  // namespace sound
