#include "net/body_writer.h"

#include <cstring>

#include "net/field_codec.h"

namespace net {

namespace {
constexpr size_t kReserve = 64;
}  // namespace

Body::Body(uint8_t major) {
  body_.reserve(kReserve);
  body_.push_back(char(major));
}

Body::Body(uint8_t major, uint8_t minor) : Body(major) {
  body_.push_back(char(minor));
}

Body& Body::u8(uint8_t v) {
  body_.push_back(char(v));
  return *this;
}

Body& Body::u16(uint16_t v) {
  body_.push_back(char(uint8_t(v)));
  body_.push_back(char(uint8_t(v >> 8)));
  return *this;
}

Body& Body::u32(uint32_t v) {
  for (int i = 0; i < 4; ++i)
    body_.push_back(char(uint8_t(v >> (8 * i))));
  return *this;
}

Body& Body::f64(double v) {
  char raw[sizeof(double)];
  std::memcpy(raw, &v, sizeof(double));
  body_.append(raw, sizeof(double));
  return *this;
}

Body& Body::pstr(std::string_view text) {
  if (text.size() > 255) throw RangeError("text field longer than 255 bytes");
  body_.push_back(char(uint8_t(text.size())));
  body_.append(text);
  return *this;
}

Body& Body::bytes(std::string_view raw) {
  body_.append(raw);
  return *this;
}

Body& Body::fixed(std::string_view text, size_t n, char pad) {
  const std::string_view cut = text.substr(0, n < text.size() ? n : text.size());
  body_.append(cut);
  body_.append(n - cut.size(), pad);
  return *this;
}

}  // namespace net
