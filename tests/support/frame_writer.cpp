/*
 * Builds message bodies, wraps them in frames and scrambles them, and cuts frames back off a
 * received stream. BodyWriter appends fields to one string, Frame adds the marker and length, and
 * Xor covers the finished frame, header included. TakeFrame works on bytes that are already
 * unscrambled.
 */
#include "tests/support/frame_writer.h"

#include <cstring>

namespace fixtures {
namespace {

// Appends the low bytes of v, lowest first: 0x1234 with 2 bytes gives 34 12.
void PutLe(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out += char((v >> (8 * i)) & 0xFF);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

BodyWriter::BodyWriter(uint8_t major) {
  body_ += char(major);
}

BodyWriter::BodyWriter(uint8_t major, uint8_t minor) {
  body_ += char(major);
  body_ += char(minor);
}

BodyWriter& BodyWriter::u8(uint8_t v) {
  body_ += char(v);
  return *this;
}

BodyWriter& BodyWriter::boolean(bool v) {
  return u8(v ? 1 : 0);
}

BodyWriter& BodyWriter::u16(uint16_t v) {
  PutLe(body_, v, 2);
  return *this;
}

BodyWriter& BodyWriter::u32(uint32_t v) {
  PutLe(body_, v, 4);
  return *this;
}

BodyWriter& BodyWriter::i32(int32_t v) {
  return u32(uint32_t(v));
}

BodyWriter& BodyWriter::f64(double v) {
  uint64_t bits = 0;
  // Copies the bit pattern unchanged; going through an integer makes the byte order independent of
  // the host.
  std::memcpy(&bits, &v, sizeof bits);
  PutLe(body_, bits, 8);
  return *this;
}

BodyWriter& BodyWriter::pstr(std::string_view text) {
  // The cut comes before the length is written, so the length byte always matches the text that
  // follows.
  text = text.substr(0, 255);
  body_ += char(text.size());
  body_ += text;
  return *this;
}

BodyWriter& BodyWriter::bytes(std::string_view raw) {
  body_ += raw;
  return *this;
}

std::string FrameWithLength(std::string_view body, uint16_t declared) {
  std::string out = "\xF4\x44";
  PutLe(out, declared, 2);
  out += body;
  return out;
}

std::string Frame(std::string_view body) {
  return FrameWithLength(body, uint16_t(body.size()));
}

// The same call unscrambles, since XOR with the same key twice restores each byte.
std::string Xor(std::string_view bytes, uint8_t key) {
  std::string out(bytes);
  for (char& c : out)
    c = char(uint8_t(c) ^ key);
  return out;
}

std::string ScrambledFrame(std::string_view body, uint8_t key) {
  return Xor(Frame(body), key);
}

std::string ScrambledFrames(const std::vector<std::string>& bodies, uint8_t key) {
  std::string out;
  for (const std::string& body : bodies)
    out += Frame(body);
  // The key does not depend on position, so scrambling the joined frames equals joining scrambled
  // ones.
  return Xor(out, key);
}

std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    out += kDigits[uint8_t(bytes[i]) >> 4];
    out += kDigits[uint8_t(bytes[i]) & 15];
  }
  return out;
}

// Skips any character that is not a hex digit, even inside a pair, so "F 4" reads as F4. A lone
// last digit is dropped.
std::string FromHex(std::string_view hex) {
  std::string out;
  int high = -1;
  for (char c : hex) {
    const int v = HexValue(c);
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      out += char(high << 4 | v);
      high = -1;
    }
  }
  return out;
}

FrameCut TakeFrame(std::string& stream, std::string& body) {
  // Each marker byte is judged as soon as it is there, so a bad stream is reported from its first
  // byte. An empty stream is Incomplete.
  if (stream.size() >= 1 && uint8_t(stream[0]) != 0xF4) return FrameCut::BadMarker;
  if (stream.size() >= 2 && uint8_t(stream[1]) != 0x44) return FrameCut::BadMarker;
  if (stream.size() < 4) return FrameCut::Incomplete;
  const size_t length = size_t(uint8_t(stream[2])) | size_t(uint8_t(stream[3])) << 8;
  // The check above guarantees 4 bytes, so this subtraction cannot wrap. F4 44 02 00 07 stays
  // Incomplete until one more byte arrives.
  if (stream.size() - 4 < length) return FrameCut::Incomplete;
  body = stream.substr(4, length);
  // Removes only this frame; bytes of the next one stay for a later call. A length of 0 yields an
  // empty body and still counts as a frame.
  stream.erase(0, 4 + length);
  return FrameCut::Frame;
}

}  // namespace fixtures
