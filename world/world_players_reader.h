#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/arith_errors.h"

// A reader of the world list's records that refuses to read past the end:
// a record cut short raises ERangeError (the dispatcher logs it) instead of
// reading zeros. Positions count from 1 as the message layouts are written.
class WorldRecordReader {
 public:
  WorldRecordReader(std::string_view payload, size_t pos) : payload_(payload), at_(pos - 1) {}

  uint8_t U8() { return uint8_t(Take(1)[0]); }
  uint16_t U16() {
    const std::string_view b = Take(2);
    return uint16_t(uint8_t(b[0]) | uint8_t(b[1]) << 8);
  }
  uint32_t U32() {
    const std::string_view b = Take(4);
    return uint32_t(uint8_t(b[0])) | uint32_t(uint8_t(b[1])) << 8 | uint32_t(uint8_t(b[2])) << 16 |
           uint32_t(uint8_t(b[3])) << 24;
  }
  int32_t I32() { return int32_t(U32()); }
  // A length byte, then that many bytes.
  std::string Text() {
    const uint8_t n = U8();
    return std::string(Take(n));
  }
  void Skip(size_t n) { Take(n); }

 private:
  std::string_view Take(size_t n) {
    if (at_ > payload_.size() || payload_.size() - at_ < n) throw ERangeError();
    const std::string_view out = payload_.substr(at_, n);
    at_ += n;
    return out;
  }

  std::string_view payload_;
  size_t at_;
};
