#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace net {

// A read past the end of a message body, or a write beyond a block: the
// receive loop logs and drops the message, the composer queues nothing.
struct RangeError : std::out_of_range {
  using std::out_of_range::out_of_range;
};

// One field read by TBasicConnect::ReadField. The empty kind is what an
// unknown field type gives.
using FieldValue =
    std::variant<std::monostate, uint8_t, bool, uint16_t, int32_t, uint32_t, double, std::string>;

}  // namespace net

// Conversions between values and the little-endian byte strings message bodies
// are made of. Bodies are byte strings (std::string used as bytes, text in
// Big5). Positions handed to ReadField count from 1, as the message layouts
// do. Small results fit the string's inline storage, so encoding a byte or a
// word allocates nothing.
class TBasicConnect {
 public:
  // Size 4: four bytes, low first; size 2: the low two bytes; any other size:
  // the low byte.
  static std::string EncodeInt(uint32_t Value, int32_t Size);
  static std::string EncodeIntCached(uint32_t Value, int32_t Size);
  static std::string EncodeWord(uint16_t Value);
  static std::string EncodeDWord(uint32_t Value);
  static std::string EncodeInt32(int32_t Value);
  static std::string EncodeBool(bool Value);
  static std::string EncodeDouble(double Value);
  // The first Count bytes of a block; RangeError above 60,200 bytes (the
  // largest block the callers have).
  static std::string BufToStr(const void* Block, int32_t Count);

  // Decoders take the bytes from the field on. Words and 32-bit values are 0
  // when fewer bytes are left; a double is zero-filled.
  static uint16_t DecodeWord(std::string_view S);
  static uint32_t DecodeDWord(std::string_view S);
  static int32_t DecodeInt32(std::string_view S);
  // True only for the byte 1; RangeError when S is empty.
  static bool DecodeBool(std::string_view S);
  static double DecodeDouble(std::string_view S);
  // Copies S to the start of a block of BlockSize bytes; RangeError (nothing
  // copied) when S does not fit.
  static void StrToBuf(std::string_view S, void* Block, size_t BlockSize);

  // Reads one field of S at the 1-based position Pos and moves Pos past it.
  // Types: 0 u8, 1 bool, 2 u16, 3 i32, 4 u32, 5 f64, 6 Len bytes of text,
  // 7 eight bytes skipped (the value stays the byte 0). Types 0 and 1 raise
  // RangeError past the end; the others give 0 or the shorter text. An
  // unknown type leaves Pos and gives the empty value.
  static net::FieldValue ReadField(std::string_view S, uint8_t FieldType, int32_t& Pos,
                                   int32_t Len = 0);
};
