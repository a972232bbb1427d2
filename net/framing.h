#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The game connection's byte stream: frames of F4 44, a 16-bit little-endian
// body length and the body, every byte XORed with one key both ways.
namespace net {

inline constexpr uint8_t kFrameMarker1 = 0xF4;
inline constexpr uint8_t kFrameMarker2 = 0x44;
inline constexpr size_t kFrameHeaderSize = 4;
inline constexpr size_t kMaxBodySize = 65'535;
// The setting holding the key; it must match the server's.
inline constexpr std::string_view kConnectionKeySetting = "connection.key";

// The key in force (the setting's low byte).
uint8_t ConnectionKey();

// XOR with Key, or with the connection key when Key is 0. Byte by byte, so
// any slice of the stream can be scrambled on its own.
std::string XorScrambleIn(std::string_view Text, uint8_t Key);
std::string XorScrambleOut(std::string_view Text, uint8_t Key);
void XorInPlace(char* bytes, size_t size, uint8_t key);

// F4 44, the length and the body, unscrambled. False (out untouched) when
// the body is longer than a length field can say.
bool FrameBody(std::string_view body, std::string& out);

// Unscrambled received bytes not yet cut into frames. Consumed bytes are
// skipped by an offset and dropped in one move now and then, so a burst of
// small frames costs linear time.
class TReceiveBuffer {
 public:
  // Appends scrambled bytes, unscrambling them with key.
  void AppendScrambled(std::string_view bytes, uint8_t key);
  void Append(std::string_view unscrambled);

  // Cuts frames in rounds while at least a header's worth is held, at most
  // 65,536 rounds: a frame whose body has fully arrived is taken (Take gets
  // its body; an empty body is dropped unseen); bytes that do not start with
  // the marker are dropped two at a time; a frame still arriving ends the
  // cutting. Answers the number of bodies taken.
  template <typename Take>
  size_t Cut(Take&& take);

  std::string_view Pending() const { return std::string_view(bytes_).substr(head_); }
  size_t Size() const { return bytes_.size() - head_; }
  void Clear();

 private:
  void Compact();

  std::string bytes_;
  size_t head_ = 0;  // bytes before it are consumed
};

inline constexpr uint32_t kMaxCutRounds = 65'536;

template <typename Take>
size_t TReceiveBuffer::Cut(Take&& take) {
  size_t taken = 0;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes_.data());
  for (uint32_t round = 0; round < kMaxCutRounds && bytes_.size() - head_ >= kFrameHeaderSize;
       ++round) {
    const uint8_t* p = data + head_;
    if (p[0] != kFrameMarker1 || p[1] != kFrameMarker2) {
      head_ += 2;  // two, not one: a marker at an odd distance is not found
      continue;
    }
    const size_t length = size_t(p[2]) | size_t(p[3]) << 8;
    if (bytes_.size() - head_ - kFrameHeaderSize < length) break;
    const std::string_view body(bytes_.data() + head_ + kFrameHeaderSize, length);
    head_ += kFrameHeaderSize + length;
    if (!body.empty()) {
      take(body);
      ++taken;
    }
  }
  Compact();
  return taken;
}

}  // namespace net
