#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Bytes of the game connection as the server writes and reads them, built
// here independently of the client's own framing: message bodies with
// little-endian fields, frames (F4 44, u16 little-endian body length, body)
// and the one-byte XOR scrambling.
namespace fixtures {

// A message body: the major code, usually a minor code, then fields.
//   BodyWriter(23, 66).u32(7).pstr("name").take()
class BodyWriter {
 public:
  explicit BodyWriter(uint8_t major);
  BodyWriter(uint8_t major, uint8_t minor);
  BodyWriter& u8(uint8_t v);
  BodyWriter& boolean(bool v);
  BodyWriter& u16(uint16_t v);
  BodyWriter& u32(uint32_t v);
  BodyWriter& i32(int32_t v);
  BodyWriter& f64(double v);
  BodyWriter& pstr(std::string_view text);  // length byte (text cut at 255), text
  BodyWriter& bytes(std::string_view raw);
  const std::string& str() const { return body_; }
  std::string take() { return std::move(body_); }

 private:
  std::string body_;
};

// F4 44, the body's length and the body (the length field takes the low 16
// bits of the size).
std::string Frame(std::string_view body);
// A frame whose length field says `declared`, whatever the body's size.
std::string FrameWithLength(std::string_view body, uint16_t declared);
// Every byte XORed with key.
std::string Xor(std::string_view bytes, uint8_t key);
// Frame(body), scrambled.
std::string ScrambledFrame(std::string_view body, uint8_t key);
// Several bodies framed back to back, scrambled.
std::string ScrambledFrames(const std::vector<std::string>& bodies, uint8_t key);

// Hex text "F4 44 01 00" <-> bytes, for tables of cases.
std::string Hex(std::string_view bytes);
std::string FromHex(std::string_view hex);  // blanks ignored

// Cuts one frame off the start of an unscrambled stream, strictly: the
// stream must start with the marker. Frame: the body is moved out and the
// frame removed from the stream. Incomplete: nothing happens. BadMarker:
// the stream does not start with F4 44.
enum class FrameCut : uint8_t { Frame, Incomplete, BadMarker };
FrameCut TakeFrame(std::string& stream, std::string& body);

}  // namespace fixtures
