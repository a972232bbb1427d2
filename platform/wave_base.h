#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// Wave streams: decoded sound handed out in pieces, the readers an
// AudioStream (platform/audio.h) plays. Readers of real files (wave, ADPCM,
// Ogg) live in sound/ and derive from WaveStream.
namespace platform {

// Faults of a wave stream itself ("Stream not opend", "Wave is invalid").
class EWaveStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read that came up short where a whole record was needed.
class EReadError : public std::runtime_error {
 public:
  EReadError() : std::runtime_error("Stream read error") {}
};

constexpr uint16_t kWaveFormatPcm = 1;
constexpr uint16_t kWaveFormatAdpcm = 2;

// The fields of a WAVEFORMATEX record (18 bytes stored, little-endian).
struct WaveFormat {
  uint16_t FormatTag = 0;
  uint16_t Channels = 0;
  uint32_t SamplesPerSec = 0;
  uint32_t AvgBytesPerSec = 0;
  uint16_t BlockAlign = 0;
  uint16_t BitsPerSample = 0;
  uint16_t ExtraSize = 0;
};

// The fields of a stored record; a field the bytes do not reach reads 0.
WaveFormat ParseWaveFormat(std::span<const uint8_t> bytes);
// The 18 stored bytes of a record.
std::vector<uint8_t> WaveFormatBytes(const WaveFormat& format);
// PCM at a rate, channel count and sample size (block and byte rate derived).
WaveFormat PcmWaveFormat(uint32_t rate, uint16_t channels, uint16_t bits);

// The base of every reader. Position counts bytes of decoded sound from 0.
// Read limits itself to the size (when the size is known), then asks the
// reader's ReadWave for the bytes and advances Position by what it gave.
// Errors are thrown (EWaveStreamError, EReadError, std::runtime_error) and
// caught by whoever plays the stream.
class WaveStream {
 public:
  WaveStream() = default;
  virtual ~WaveStream() = default;
  WaveStream(const WaveStream&) = delete;
  WaveStream& operator=(const WaveStream&) = delete;

  int32_t Position() const { return position_; }
  void SetPosition(int32_t p) { Seek(p, 0); }
  // Origin 0 from the start, 1 from the current position, 2 from the end;
  // the result is limited to 0 .. size (0 .. when the size is unknown).
  virtual int32_t Seek(int64_t offset, int origin);
  // Up to count bytes of decoded sound at Position; the bytes given.
  int32_t Read(void* buffer, int32_t count);

  // Bytes of decoded sound; negative when unknown.
  virtual int32_t Size() const { return -1; }
  // The stored WAVEFORMATEX record of the decoded sound. The base owns one:
  // SetFormatSize resizes it (0 frees it) and FormatBytes fills it.
  virtual std::span<const uint8_t> Format() const { return format_; }
  virtual int32_t FormatSize() const { return int32_t(format_.size()); }
  virtual void SetFormatSize(int32_t n);
  std::span<uint8_t> FormatBytes() { return format_; }

 protected:
  virtual int32_t ReadWave(void* buffer, int32_t count) = 0;
  int32_t position_ = 0;

 private:
  std::vector<uint8_t> format_;
};

// Sound held in memory as stored bytes of a format (tests, generated sound).
class MemoryWaveStream : public WaveStream {
 public:
  MemoryWaveStream(const WaveFormat& format, std::vector<uint8_t> data);
  int32_t Size() const override { return int32_t(data_.size()); }
  // Counts ReadWave calls (tests check that a refill happened or not).
  int32_t Reads() const { return reads_; }

 protected:
  int32_t ReadWave(void* buffer, int32_t count) override;

 private:
  std::vector<uint8_t> data_;
  int32_t reads_ = 0;
};

}  // namespace platform
