/*
 * Converts wave format records to and from their stored little-endian bytes and keeps the position
 * arithmetic that readers share. Read trims a request to what is left, lets the derived ReadWave
 * fill the buffer, and alone moves the position on afterwards. The memory stream is the simplest
 * such reader: it copies from its vector at the current position and leaves that position
 * untouched.
 */
#include "platform/wave_base.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform {
namespace {

uint16_t Get16(std::span<const uint8_t> b, size_t at) {
  if (at + 2 > b.size()) return 0;
  return uint16_t(b[at] | b[at + 1] << 8);
}

uint32_t Get32(std::span<const uint8_t> b, size_t at) {
  if (at + 4 > b.size()) return 0;
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

// Unlike the getters, the two writers check no bounds; the caller must have sized the vector
// first.
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

}  // namespace

WaveFormat ParseWaveFormat(std::span<const uint8_t> bytes) {
  WaveFormat f;
  f.FormatTag = Get16(bytes, 0);
  f.Channels = Get16(bytes, 2);
  f.SamplesPerSec = Get32(bytes, 4);
  f.AvgBytesPerSec = Get32(bytes, 8);
  f.BlockAlign = Get16(bytes, 12);
  f.BitsPerSample = Get16(bytes, 14);
  f.ExtraSize = Get16(bytes, 16);
  return f;
}

std::vector<uint8_t> WaveFormatBytes(const WaveFormat& f) {
  std::vector<uint8_t> b(18);
  Put16(b, 0, f.FormatTag);
  Put16(b, 2, f.Channels);
  Put32(b, 4, f.SamplesPerSec);
  Put32(b, 8, f.AvgBytesPerSec);
  Put16(b, 12, f.BlockAlign);
  Put16(b, 14, f.BitsPerSample);
  Put16(b, 16, f.ExtraSize);
  return b;
}

WaveFormat PcmWaveFormat(uint32_t rate, uint16_t channels, uint16_t bits) {
  WaveFormat f;
  f.FormatTag = kWaveFormatPcm;
  f.Channels = channels;
  f.SamplesPerSec = rate;
  // Stereo at 16 bits gives 2 * 2 = 4 bytes a block, and at a rate of 44100 that makes 176400
  // bytes a second.
  f.BlockAlign = uint16_t(channels * (bits / 8));
  f.AvgBytesPerSec = rate * f.BlockAlign;
  f.BitsPerSample = bits;
  return f;
}

int32_t WaveStream::Seek(int64_t offset, int origin) {
  // Worked out in 64 bits so that a large offset cannot wrap before the clamp. With a size of
  // 1000, offset -200 from origin 2 lands on 800, and offset 50 is held at 1000.
  int64_t p = offset;
  if (origin == 1) p = int64_t(position_) + offset;
  if (origin == 2) p = int64_t(Size()) + offset;
  const int32_t size = Size();
  const int64_t high = size >= 0 ? size : std::numeric_limits<int32_t>::max();
  position_ = int32_t(std::clamp<int64_t>(p, 0, high));
  return position_;
}

int32_t WaveStream::Read(void* buffer, int32_t count) {
  if (count < 0) count = 0;
  const int32_t size = Size();
  if (size >= 0) {
    // With size 1000 and position 900, a request for 300 shrinks to 100. Limiting the position
    // first keeps the remainder from going negative.
    position_ = std::min(position_, size);
    count = std::min(count, size - position_);
  }
  const int32_t given = ReadWave(buffer, count);
  // A reader's answer outside 0 to count is not taken at its word, so the position never moves
  // back or beyond the request.
  const int32_t advance = std::clamp(given, 0, count);
  position_ =
      int32_t(std::min<int64_t>(int64_t(position_) + advance, std::numeric_limits<int32_t>::max()));
  return advance;
}

void WaveStream::SetFormatSize(int32_t n) {
  // Assigning zeroes the whole record, so earlier format bytes do not survive a resize.
  format_.assign(size_t(std::max(n, 0)), 0);
  if (n <= 0) format_.shrink_to_fit();
}

MemoryWaveStream::MemoryWaveStream(const WaveFormat& format, std::vector<uint8_t> data)
    : data_(std::move(data)) {
  const std::vector<uint8_t> bytes = WaveFormatBytes(format);
  // The record must be sized before the copy, which writes straight into the span.
  SetFormatSize(int32_t(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), FormatBytes().begin());
}

int32_t MemoryWaveStream::ReadWave(void* buffer, int32_t count) {
  ++reads_;
  const int64_t left = int64_t(data_.size()) - position_;
  const int32_t n = int32_t(std::clamp<int64_t>(count, 0, std::max<int64_t>(left, 0)));
  if (n > 0) std::memcpy(buffer, data_.data() + position_, size_t(n));
  return n;
}

}  // namespace platform
