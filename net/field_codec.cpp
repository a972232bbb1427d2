#include "net/field_codec.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr int64_t kBufToStrLimit = 60'200;

uint8_t Byte(std::string_view s, size_t i) {
  return uint8_t(s[i]);
}

// The part of S from the 1-based position Pos on (empty past the end).
std::string_view From(std::string_view s, int64_t pos) {
  if (pos < 1 || pos > int64_t(s.size())) return {};
  return s.substr(size_t(pos - 1));
}

void Advance(int32_t& pos, int64_t by) {
  const int64_t next = int64_t(pos) + by;
  pos = int32_t(std::min<int64_t>(next, std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::string TBasicConnect::EncodeInt(uint32_t Value, int32_t Size) {
  std::string out;
  const int count = Size == 4 ? 4 : Size == 2 ? 2 : 1;
  for (int i = 0; i < count; ++i)
    out.push_back(char(uint8_t(Value >> (8 * i))));
  return out;
}

std::string TBasicConnect::EncodeIntCached(uint32_t Value, int32_t Size) {
  return EncodeInt(Value, Size);
}

std::string TBasicConnect::EncodeWord(uint16_t Value) {
  return EncodeInt(Value, 2);
}

std::string TBasicConnect::EncodeDWord(uint32_t Value) {
  return EncodeInt(Value, 4);
}

std::string TBasicConnect::EncodeInt32(int32_t Value) {
  return EncodeInt(uint32_t(Value), 4);
}

std::string TBasicConnect::EncodeBool(bool Value) {
  return std::string(1, Value ? '\x01' : '\x00');
}

std::string TBasicConnect::EncodeDouble(double Value) {
  std::string out(sizeof(double), '\0');
  std::memcpy(out.data(), &Value, sizeof(double));
  return out;
}

std::string TBasicConnect::BufToStr(const void* Block, int32_t Count) {
  if (Count <= 0) return {};
  if (int64_t(Count) > kBufToStrLimit) throw net::RangeError("BufToStr: block too large");
  return std::string(static_cast<const char*>(Block), size_t(Count));
}

uint16_t TBasicConnect::DecodeWord(std::string_view S) {
  if (S.size() < 2) return 0;
  return uint16_t(Byte(S, 0) | (Byte(S, 1) << 8));
}

uint32_t TBasicConnect::DecodeDWord(std::string_view S) {
  if (S.size() < 4) return 0;
  return uint32_t(Byte(S, 0)) | (uint32_t(Byte(S, 1)) << 8) | (uint32_t(Byte(S, 2)) << 16) |
         (uint32_t(Byte(S, 3)) << 24);
}

int32_t TBasicConnect::DecodeInt32(std::string_view S) {
  return int32_t(DecodeDWord(S));
}

bool TBasicConnect::DecodeBool(std::string_view S) {
  if (S.empty()) throw net::RangeError("DecodeBool: no byte");
  return Byte(S, 0) == 1;
}

double TBasicConnect::DecodeDouble(std::string_view S) {
  unsigned char bytes[sizeof(double)] = {};
  if (!S.empty()) std::memcpy(bytes, S.data(), std::min(S.size(), sizeof(double)));
  double value = 0;
  std::memcpy(&value, bytes, sizeof(double));
  return value;
}

void TBasicConnect::StrToBuf(std::string_view S, void* Block, size_t BlockSize) {
  if (S.size() > BlockSize) throw net::RangeError("StrToBuf: text longer than the block");
  if (!S.empty()) std::memcpy(Block, S.data(), S.size());
}

net::FieldValue TBasicConnect::ReadField(std::string_view S, uint8_t FieldType, int32_t& Pos,
                                         int32_t Len) {
  const int64_t at = Pos;
  switch (FieldType) {
    case 0:
    case 1: {
      Advance(Pos, 1);
      if (at < 1 || at > int64_t(S.size())) throw net::RangeError("ReadField: byte past the end");
      const uint8_t b = Byte(S, size_t(at - 1));
      if (FieldType == 0) return b;
      return b == 1;
    }
    case 2:
      Advance(Pos, 2);
      return DecodeWord(From(S, at));
    case 3:
      Advance(Pos, 4);
      return DecodeInt32(From(S, at));
    case 4:
      Advance(Pos, 4);
      return DecodeDWord(From(S, at));
    case 5:
      Advance(Pos, 8);
      return DecodeDouble(From(S, at));
    case 6: {
      if (Len <= 0) return std::string();
      Advance(Pos, Len);
      const std::string_view rest = From(S, at);
      return std::string(rest.substr(0, size_t(Len)));
    }
    case 7:
      Advance(Pos, 8);
      return uint8_t(0);
    default:
      return std::monostate();
  }
}
