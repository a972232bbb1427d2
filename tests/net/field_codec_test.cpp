/*
 * Pins the byte format of protocol fields at three layers: the static encoders and decoders, the
 * positional ReadField, and the Body writer paired with the Reader. Tables compare exact bytes and
 * values, and one round trip sends a single body through writer and reader in the same order, so
 * their field sizes must agree. Two answers to running out of input are kept apart: multi-byte
 * numbers give zero and texts give what is left, while one-byte reads and need() throw
 * net::RangeError. Positions count from 1 at the minor byte, so the first field sits at 2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "net/body_writer.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "tests/support/net_session.h"

namespace {

using nettest::B;
using TB = TBasicConnect;

TEST(FieldCodec, EncodersGiveLittleEndianBytes) {
  struct Case {
    const char* name;
    std::string got;
    std::string want;
  };
  // The sized encoders keep the low bytes and drop the rest: 300 is 0x012C, so size 1 gives 2C,
  // and 70000 is 0x11170, so size 2 gives 70 11. A size of 3 does not write three bytes but falls
  // back to one.
  const Case cases[] = {
      {"word 1163", TB::EncodeWord(1163), B({0x8B, 0x04})},
      {"dword", TB::EncodeDWord(0x12345678), B({0x78, 0x56, 0x34, 0x12})},
      {"int32 -1", TB::EncodeInt32(-1), B({0xFF, 0xFF, 0xFF, 0xFF})},
      {"cached 300 size 1", TB::EncodeIntCached(300, 1), B({0x2C})},
      {"cached 70000 size 2", TB::EncodeIntCached(70'000, 2), B({0x70, 0x11})},
      {"int size 3 is one byte", TB::EncodeInt(0x1234, 3), B({0x34})},
      {"bool", TB::EncodeBool(true) + TB::EncodeBool(false), B({1, 0})},
      {"double 1.0", TB::EncodeDouble(1.0), B({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(FieldCodec, DecodersOfShortInputGiveZero) {
  EXPECT_EQ(TB::DecodeWord(B({0x8B, 0x04})), 1163);
  // Half a word reads as 0, not as the partial value 0x8B.
  EXPECT_EQ(TB::DecodeWord(B({0x8B})), 0);
  EXPECT_EQ(TB::DecodeWord(""), 0);
  EXPECT_EQ(TB::DecodeDWord(B({1, 2, 3})), 0u);
  EXPECT_EQ(TB::DecodeDWord(B({0xFF, 0xFF, 0xFF, 0xFF})), 4'294'967'295u);
  EXPECT_EQ(TB::DecodeInt32(B({0xFF, 0xFF, 0xFF, 0xFF})), -1);
  // A nonzero byte is not enough for true: 2 reads as false. With no byte at all there is no zero
  // fallback, and the call throws.
  EXPECT_FALSE(TB::DecodeBool(B({2})));
  EXPECT_TRUE(TB::DecodeBool(B({1})));
  EXPECT_THROW(TB::DecodeBool(""), net::RangeError);
  EXPECT_EQ(TB::DecodeDouble(TB::EncodeDouble(-2.5)), -2.5);
  // A short double keeps the bytes it has and zero-fills the rest.
  EXPECT_EQ(TB::DecodeDouble(B({0, 0, 0, 0, 0, 0xF0, 0x3F})),
            TB::DecodeDouble(B({0, 0, 0, 0, 0, 0xF0, 0x3F, 0})));
  EXPECT_EQ(TB::DecodeDouble(""), 0.0);
}

TEST(FieldCodec, BlockCopiesStayInsideTheirLimits) {
  // One byte longer than the limit, so the refused size of 60'201 still describes memory that
  // exists.
  std::vector<char> block(60'201, 'x');
  EXPECT_EQ(TB::BufToStr(block.data(), 60'200).size(), 60'200u);
  EXPECT_THROW(TB::BufToStr(block.data(), 60'201), net::RangeError);
  // A negative count means an empty copy; it must not turn into a huge unsigned size.
  EXPECT_EQ(TB::BufToStr(block.data(), -5), "");

  char dest[4] = {'.', '.', '.', '.'};
  // Text that exactly fills the target is accepted. No terminator fits, which is why the checks
  // build their string with an explicit length of 4.
  TB::StrToBuf("abcd", dest, sizeof dest);
  EXPECT_EQ(std::string(dest, 4), "abcd");
  EXPECT_THROW(TB::StrToBuf("abcde", dest, sizeof dest), net::RangeError);
  EXPECT_EQ(std::string(dest, 4), "abcd");  // nothing copied
}

TEST(FieldCodec, ReadFieldTypesAndPositions) {
  // Position 1 is the minor; fields start at 2.
  const std::string s = B({9, 0xFE, 1, 0x8B, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'});
  struct Case {
    uint8_t type;
    int32_t pos;
    int32_t len;
    net::FieldValue want;
    int32_t nextPos;
  };
  // Position p is byte p - 1 of s, so the word at 4 is 8B 04, which is 1163. A number cut off by
  // the end gives 0 but still moves by its full width (11 to 13), and a cut text moves by the
  // length asked for (11 + 5 = 16). The byte 0xFE is not 1, so it reads as false.
  const Case cases[] = {
      {0, 2, 0, uint8_t(0xFE), 3},
      {1, 3, 0, true, 4},
      {1, 2, 0, false, 3},
      {2, 4, 0, uint16_t(1163), 6},
      {2, 11, 0, uint16_t(0), 13},  // one byte left
      {3, 6, 0, int32_t(-1), 10},
      {4, 6, 0, uint32_t(0xFFFFFFFF), 10},
      {4, 9, 0, uint32_t(0), 13},  // three bytes left
      {6, 10, 2, std::string("ab"), 12},
      {6, 11, 5, std::string("b"), 16},  // cut at the end
      {6, 10, 0, std::string(), 10},     // length 0 leaves the position
      {6, 10, -3, std::string(), 10},
      {7, 2, 0, uint8_t(0), 10},
      {9, 2, 0, std::monostate(), 2},  // unknown type
  };
  for (const Case& c : cases) {
    // ReadField moves the position it is given, so it works on a copy and the table's start stays
    // available for the message.
    int32_t pos = c.pos;
    // FieldValue equality compares the held type as well as the value, so an int32 of -1 would not
    // pass for a uint32 of 0xFFFFFFFF. The type is cast to int because a uint8_t prints as a
    // character.
    EXPECT_EQ(TB::ReadField(s, c.type, pos, c.len), c.want) << int(c.type) << " at " << c.pos;
    EXPECT_EQ(pos, c.nextPos) << int(c.type) << " at " << c.pos;
  }
  for (const uint8_t type : {0, 1}) {
    // The first position past the last byte, 12 here; 0 below is the one before the first byte.
    // One-byte types throw at both.
    int32_t pos = int32_t(s.size()) + 1;
    EXPECT_THROW(TB::ReadField(s, type, pos), net::RangeError);
    pos = 0;
    EXPECT_THROW(TB::ReadField(s, type, pos), net::RangeError);
  }
  // Adding the length of 100 would overflow int32_t, so the position has to stop at the maximum.
  int32_t far = std::numeric_limits<int32_t>::max() - 1;
  EXPECT_EQ(TB::ReadField(s, 6, far, 100), net::FieldValue(std::string()));
  EXPECT_EQ(far, std::numeric_limits<int32_t>::max());
}

// Every field kind written by the body writer reads back the same, at the
// positions the layouts give.
TEST(FieldCodec, RoundTripsThroughWriterAndReader) {
  struct Field {
    const char* name;
    std::function<void(net::Body&)> write;
    std::function<void(net::Reader&)> check;
    // Bytes the field takes on the wire, including the length byte of a pstr: the four bytes of
    // big5 make 5 and an empty text makes 1.
    size_t size;
  };
  const std::string big5 = "\xB3\xE6\xA4\x40";
  const std::vector<Field> fields = {
      {"u8", [](net::Body& b) { b.u8(200); }, [](net::Reader& r) { EXPECT_EQ(r.u8(), 200); }, 1},
      {"i8", [](net::Body& b) { b.i8(-3); }, [](net::Reader& r) { EXPECT_EQ(r.i8(), -3); }, 1},
      {"bool", [](net::Body& b) { b.boolean(true); },
       [](net::Reader& r) { EXPECT_TRUE(r.boolean()); }, 1},
      {"u16", [](net::Body& b) { b.u16(65'535); },
       [](net::Reader& r) { EXPECT_EQ(r.u16(), 65'535); }, 2},
      {"i16", [](net::Body& b) { b.i16(-2); }, [](net::Reader& r) { EXPECT_EQ(r.i16(), -2); }, 2},
      {"u32", [](net::Body& b) { b.u32(4'000'000'000u); },
       [](net::Reader& r) { EXPECT_EQ(r.u32(), 4'000'000'000u); }, 4},
      {"i32", [](net::Body& b) { b.i32(-123'456); },
       [](net::Reader& r) { EXPECT_EQ(r.i32(), -123'456); }, 4},
      {"f64", [](net::Body& b) { b.f64(46'000.75); },
       [](net::Reader& r) { EXPECT_EQ(r.f64(), 46'000.75); }, 8},
      {"pstr", [&](net::Body& b) { b.pstr(big5); },
       [&](net::Reader& r) { EXPECT_EQ(r.pstr(), big5); }, 5},
      {"empty pstr", [](net::Body& b) { b.pstr(""); },
       [](net::Reader& r) { EXPECT_EQ(r.pstr(), ""); }, 1},
      {"bytes[6] padded", [](net::Body& b) { b.fixed("abc", 6, ' '); },
       [](net::Reader& r) { EXPECT_EQ(r.bytes(6), "abc   "); }, 6},
      {"bytes[2] cut", [](net::Body& b) { b.fixed("abc", 2); },
       [](net::Reader& r) { EXPECT_EQ(r.bytes(2), "ab"); }, 2},
  };
  net::Body body(23, 7);
  for (const Field& f : fields)
    f.write(body);
  // rest() carries no length, so it can only be the last field.
  body.rest("tail");
  const std::string wire = body.take();
  ASSERT_EQ(uint8_t(wire[0]), 23);
  net::Reader r(std::string_view(wire).substr(1));  // payload: from the minor on
  EXPECT_EQ(r.minor(), 7);
  size_t pos = 2;
  for (const Field& f : fields) {
    // Asserted before each read, because once one field has the wrong size the later ones would be
    // read from the wrong place.
    ASSERT_EQ(r.pos(), pos) << f.name;
    f.check(r);
    pos += f.size;
  }
  EXPECT_EQ(r.rest(), "tail");
  EXPECT_TRUE(r.atEnd());
}

TEST(FieldCodec, ReaderPastTheEnd) {
  const std::string payload = B({5, 0x11});  // minor 5, one field byte
  {
    net::Reader r(payload);
    EXPECT_EQ(r.u16(), 0);  // one byte left: 0, and the position moves by 2
    EXPECT_EQ(r.pos(), 4u);
    // The position is already past the end, and the multi-byte reads still answer zero or empty.
    // At the same place u8, boolean and pstr throw, the last because its length byte is missing.
    EXPECT_EQ(r.u32(), 0u);
    EXPECT_EQ(r.f64(), 0.0);
    EXPECT_EQ(r.bytes(3), "");
    EXPECT_EQ(r.rest(), "");
    EXPECT_THROW(r.u8(), net::RangeError);
    EXPECT_THROW(r.boolean(), net::RangeError);
    EXPECT_THROW(r.pstr(), net::RangeError);
  }
  {
    // The last byte taken by rest() is gone: the next read is past the end.
    net::Reader r(payload);
    EXPECT_EQ(r.rest(), "\x11");
    EXPECT_TRUE(r.atEnd());
    EXPECT_THROW(r.u8(), net::RangeError);
  }
  {
    // need: a whole record or a range error, whatever the position.
    net::Reader r(payload);
    EXPECT_NO_THROW(r.need(1));
    EXPECT_THROW(r.need(2), net::RangeError);
    EXPECT_EQ(r.u8(), 0x11);
    EXPECT_NO_THROW(r.need(0));
    EXPECT_THROW(r.need(1), net::RangeError);
    // Skipping past the end is allowed, but the count of bytes left must not wrap round to a huge
    // number, or need(1) would pass.
    r.skip(5);  // beyond the end
    EXPECT_THROW(r.need(1), net::RangeError);
  }
  {
    const std::string cut = B({5, 10, 'a', 'b'});  // a text of 10 bytes with 2 present
    net::Reader r(cut);
    EXPECT_EQ(r.pstr(), "ab");
    // The position moves by the announced length, not by what was there: 2 + 1 + 10 = 13.
    EXPECT_EQ(r.pos(), 13u);
  }
  {
    net::Reader r(payload, 0);  // before the start reads nothing
    EXPECT_THROW(r.u8(), net::RangeError);
    // Start plus count would wrap round size_t and seem to lie inside the payload. The second read
    // checks that the position left behind is still past the end.
    net::Reader huge(payload, std::numeric_limits<size_t>::max() - 1);
    EXPECT_EQ(huge.bytes(std::numeric_limits<size_t>::max()), "");
    EXPECT_EQ(huge.u16(), 0);
  }
  EXPECT_THROW(net::Reader("").minor(), net::RangeError);
}

TEST(FieldCodec, TextFieldLongerThan255Raises) {
  net::Body b(35, 1);
  EXPECT_NO_THROW(b.pstr(std::string(255, 'p')));
  // The length travels in one byte, so 255 is the longest text; 256 would be written as 0.
  EXPECT_THROW(b.pstr(std::string(256, 'p')), net::RangeError);
  // Major and minor, the length byte and the 255 bytes of the first text: 258.
  EXPECT_EQ(b.size(), 2u + 1 + 255);  // the refused text left nothing behind
}

}  // namespace
