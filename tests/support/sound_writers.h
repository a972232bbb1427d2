#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fixture_writers.h"

// Writers of sound files: archives with a trailing index, wave files (PCM and
// Microsoft ADPCM) and an MS-ADPCM encoder.
namespace fixtures {

// One entry of a trailing-index archive.
struct ArchiveEntry {
  std::string Name;  // the first 20 bytes are stored
  Bytes Data;
  int NameLength = -1;  // the stored length byte; -1: the name's length
};

// Entry data one after the other from offset 0, then one 29-byte index entry
// per entry in the given order (length byte, 20 name bytes zero-padded,
// offset@21, size@25), then the entry count as 16 bits.
Bytes MakeTrailingIndexArchive(const std::vector<ArchiveEntry>& entries);

// One chunk of a RIFF WAVE file.
struct WavChunk {
  std::string Id;  // four characters
  Bytes Data;
};

// "RIFF", the size, "WAVE", then each chunk's header and data. Chunks of odd
// size get no pad byte: the next header follows the last byte directly.
Bytes MakeWav(const std::vector<WavChunk>& chunks);

// "fmt " contents: PCM (16 bytes), or MS ADPCM (20 bytes + the seven standard
// predictor pairs, 50 bytes, unless withCoefficients is false: 20 bytes).
Bytes WavFmtPcm(uint32_t rate, uint16_t channels, uint16_t bits);
Bytes WavFmtAdpcm(uint32_t rate, uint16_t channels, uint16_t blockAlign,
                  bool withCoefficients = true);
// "fact" contents: the sample count per channel.
Bytes WavFact(uint32_t samples);

// A PCM wave file: "fmt " then "data".
Bytes MakePcmWav(uint32_t rate, uint16_t channels, uint16_t bits, const Bytes& data);

// Sample frames a whole MS-ADPCM block holds.
int32_t AdpcmSamplesPerBlock(uint16_t blockAlign, uint16_t channels);

// Encodes interleaved 16-bit samples as MS-ADPCM blocks, each block's
// predictor and first delta chosen to fit best. The last block is padded to
// a whole block with silence, or, with shortLastBlock, cut after its last
// real sample. When reconstruction is given it receives what a decoder
// following the MS-ADPCM rules makes of the blocks (the encoder tracks it),
// padding included.
Bytes EncodeMsAdpcm(const std::vector<int16_t>& samples, uint16_t channels, uint16_t blockAlign,
                    bool shortLastBlock = false, std::vector<int16_t>* reconstruction = nullptr);

struct AdpcmWavOptions {
  bool Fact = true;
  uint32_t FactSize = 4;  // a size other than 4 makes the chunk that long
  bool ShortLastBlock = false;
};
// An ADPCM wave file: "fmt " (with the standard pairs), "fact" with the
// sample count per channel, "data".
Bytes MakeAdpcmWav(uint32_t rate, uint16_t channels, uint16_t blockAlign,
                   const std::vector<int16_t>& samples, const AdpcmWavOptions& options = {});

// Interleaved 16-bit sine sound (every channel alike).
std::vector<int16_t> SineSamples(int32_t frames, uint16_t channels, double hz, uint32_t rate,
                                 int32_t amplitude);
// Interleaved samples as little-endian bytes.
Bytes SampleBytes(const std::vector<int16_t>& samples);

}  // namespace fixtures
