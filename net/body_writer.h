#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

// Builds a request body: [major][minor] then little-endian fields. A body
// under 64 bytes costs one allocation, the final string.
class Body {
 public:
  // A body without a minor byte (the hello, the keep-alive).
  explicit Body(uint8_t major);
  Body(uint8_t major, uint8_t minor);

  Body& u8(uint8_t v);
  Body& i8(int8_t v) { return u8(uint8_t(v)); }
  Body& boolean(bool v) { return u8(v ? 1 : 0); }
  Body& u16(uint16_t v);
  Body& i16(int16_t v) { return u16(uint16_t(v)); }
  Body& u32(uint32_t v);
  Body& i32(int32_t v) { return u32(uint32_t(v)); }
  Body& f64(double v);
  // A length byte, then the text; RangeError (nothing written) above 255
  // bytes, where the length byte would lie.
  Body& pstr(std::string_view text);
  // The text as it stands (a raw block, or the body's last field).
  Body& bytes(std::string_view raw);
  Body& rest(std::string_view text) { return bytes(text); }
  // Exactly n bytes: the text cut or padded with Pad.
  Body& fixed(std::string_view text, size_t n, char pad = '\0');

  const std::string& str() const { return body_; }
  size_t size() const { return body_.size(); }
  std::string take() { return std::move(body_); }

 private:
  std::string body_;
};

// The bodies one request queues, in order. A body marked sensitive carries a
// secret (a password) and is never copied into a log or a capture.
class BodyList {
 public:
  struct Entry {
    std::string Body;
    bool Sensitive = false;
  };
  void add(std::string body, bool sensitive = false) {
    entries_.push_back({std::move(body), sensitive});
  }
  void add(Body& body, bool sensitive = false) { add(body.take(), sensitive); }
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace net
