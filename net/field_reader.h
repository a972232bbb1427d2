#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/field_codec.h"

namespace net {

// The one way handlers read a received payload. Positions count from 1 and
// position 1 is the minor, as the message layouts are written; a reader
// starts at 2, the first field. Nothing is ever read outside the payload:
// single bytes and booleans raise RangeError past the end, 16- and 32-bit
// values too short give 0, a short double is zero-filled, texts are cut at
// the end. Every read advances by its full size, even past the end.
class Reader {
 public:
  explicit Reader(std::string_view payload, size_t pos = 2) : payload_(payload), pos_(pos) {}

  uint8_t u8();
  int8_t i8() { return int8_t(u8()); }
  bool boolean() { return u8() == 1; }
  uint16_t u16();
  int16_t i16() { return int16_t(u16()); }
  uint32_t u32();
  int32_t i32() { return int32_t(u32()); }
  double f64();
  // A length byte (which may raise), then that many bytes of text.
  std::string pstr();
  // N bytes of text (fewer when the payload ends first).
  std::string bytes(size_t n);
  // Every byte from here to the end; the reader is then at the end.
  std::string rest();
  std::string_view restView() const;

  // RangeError when fewer than n bytes are left: a record that must be read
  // whole (its 16- and 32-bit fields would otherwise read as 0) ends the
  // handler, with what was applied before kept.
  void need(size_t n) const;

  // The minor (position 1); RangeError on an empty payload.
  uint8_t minor() const;
  size_t pos() const { return pos_; }
  void seek(size_t pos) { pos_ = pos; }
  void skip(size_t n) { advance(n); }
  size_t remaining() const;
  bool atEnd() const { return remaining() == 0; }
  std::string_view payload() const { return payload_; }

 private:
  // The bytes from the current position on, at most n of them.
  std::string_view take(size_t n) const;
  void advance(size_t n);

  std::string_view payload_;
  size_t pos_;
};

}  // namespace net
