#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>

// The failures of checked arithmetic: a value outside the range of its type
// or index, an integer sum or product that overflows, and a real operation
// with no result (a negative base to a fractional power). The frame function
// and the message dispatcher catch them; a table loader reports them.
struct ERangeError : std::out_of_range {
  ERangeError() : std::out_of_range("Range check error") {}
};

struct EIntOverflow : std::overflow_error {
  EIntOverflow() : std::overflow_error("Integer overflow") {}
};

struct EInvalidOp : std::domain_error {
  EInvalidOp() : std::domain_error("Invalid floating point operation") {}
};

// a + b, a - b and a * b of 32-bit integers; EIntOverflow when the result
// does not fit.
inline int32_t CheckedAdd32(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

inline int32_t CheckedSub32(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_sub_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

inline int32_t CheckedMul32(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

// An integer result stored in a byte; ERangeError when it does not fit.
inline uint8_t CheckedByte(int64_t v) {
  if (v < 0 || v > 255) throw ERangeError();
  return uint8_t(v);
}

// A 64-bit integer result stored in 32 bits; EIntOverflow when it does not
// fit.
inline int32_t CheckedNarrow32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw EIntOverflow();
  return int32_t(v);
}

// An index taken from outside (a message, a file), checked against the
// bounds low..high of the table it addresses; ERangeError when outside.
inline size_t CheckedIndex(int64_t v, int64_t low, int64_t high) {
  if (v < low || v > high) throw ERangeError();
  return size_t(v);
}

// Rounded half to even into 32 bits where no error may stop the caller:
// NaN gives 0 and what no int holds the nearest bound.
inline int32_t RoundEvenSaturated(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (r <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(r);
}

// A real rounded half to even (the game's rounding) into 32 bits;
// EInvalidOp when it is not a number, ERangeError when it does not fit.
inline int32_t RoundEven(double v) {
  if (std::isnan(v)) throw EInvalidOp();
  const double r = std::nearbyint(v);
  if (r < double(std::numeric_limits<int32_t>::min()) ||
      r > double(std::numeric_limits<int32_t>::max()))
    throw ERangeError();
  return int32_t(r);
}
