#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <utility>

#include "platform/bytes.h"

namespace platform {

// Little-endian fields read in order from a file's bytes. A field the bytes
// do not hold in full throws the reader's own failure (a copy of `onShort`),
// so each format keeps the way it reports a short file.
template <typename ShortRead>
class ByteCursor {
 public:
  explicit ByteCursor(std::span<const uint8_t> bytes, ShortRead onShort = {})
      : bytes_(bytes), onShort_(std::move(onShort)) {}

  size_t Position() const { return pos_; }
  size_t Left() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }

  const uint8_t* Take(size_t n) {
    if (n > Left()) throw onShort_;
    const uint8_t* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
  }
  void Skip(size_t n) { Take(n); }
  // Checked before a list is allocated: count records of size bytes must fit.
  void Need(size_t count, size_t size) const {
    if (size != 0 && count > Left() / size) throw onShort_;
  }

  uint8_t U8() { return *Take(1); }
  uint16_t U16() { return LoadLE16(Take(2)); }
  int16_t I16() { return int16_t(U16()); }
  uint32_t U32() { return LoadLE32(Take(4)); }
  int32_t I32() { return int32_t(U32()); }
  float F32() {
    const uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double F64() {
    const uint8_t* p = Take(8);
    const uint64_t bits = uint64_t(LoadLE32(p)) | uint64_t(LoadLE32(p + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  std::span<const uint8_t> Bytes(size_t n) { return {Take(n), n}; }
  void CopyTo(uint8_t* out, size_t n) { std::memcpy(out, Take(n), n); }
  std::string Text(size_t n) { return std::string(reinterpret_cast<const char*>(Take(n)), n); }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  ShortRead onShort_;
};

}  // namespace platform
