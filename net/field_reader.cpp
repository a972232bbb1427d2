/*
 * Walks a received payload by a 1-based position: a read gets a view clipped to the bytes left,
 * and the position moves by the full size asked for. The bounds check sits in remaining, on which
 * take and need rely.
 */
#include "net/field_reader.h"

#include <limits>

namespace net {

namespace {
// Positions stop growing here, far beyond any payload.
constexpr size_t kPosLimit = std::numeric_limits<size_t>::max() / 2;
}  // namespace

size_t Reader::remaining() const {
  // With 5 bytes, position 5 leaves 1 and position 6 leaves 0; position 0 also counts as nothing
  // left.
  if (pos_ < 1 || pos_ > payload_.size()) return 0;
  return payload_.size() - (pos_ - 1);
}

void Reader::need(size_t n) const {
  if (remaining() < n) throw RangeError("record cut short");
}

std::string_view Reader::take(size_t n) const {
  const size_t left = remaining();
  if (left == 0) return {};
  return payload_.substr(pos_ - 1, n < left ? n : left);
}

void Reader::advance(size_t n) {
  // Compared by subtraction, since pos_ + n could wrap for a huge n and land back inside the
  // payload.
  pos_ = n >= kPosLimit - pos_ ? kPosLimit : pos_ + n;
}

uint8_t Reader::u8() {
  const std::string_view b = take(1);
  advance(1);
  if (b.empty()) throw RangeError("byte read past the end of the message");
  return uint8_t(b[0]);
}

uint16_t Reader::u16() {
  const uint16_t v = TBasicConnect::DecodeWord(take(2));
  advance(2);
  return v;
}

uint32_t Reader::u32() {
  const uint32_t v = TBasicConnect::DecodeDWord(take(4));
  advance(4);
  return v;
}

double Reader::f64() {
  const double v = TBasicConnect::DecodeDouble(take(8));
  advance(8);
  return v;
}

std::string Reader::pstr() {
  // A length byte of 9 with 4 bytes left gives 4 bytes of text, yet the position moves on by 9.
  return bytes(u8());
}

std::string Reader::bytes(size_t n) {
  std::string out(take(n));
  advance(n);
  return out;
}

std::string Reader::rest() {
  std::string out(restView());
  if (remaining() > 0) pos_ = payload_.size() + 1;
  return out;
}

std::string_view Reader::restView() const {
  return take(remaining());
}

uint8_t Reader::minor() const {
  if (payload_.empty()) throw RangeError("message without a minor");
  return uint8_t(payload_[0]);
}

}  // namespace net
