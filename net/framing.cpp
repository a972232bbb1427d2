#include "net/framing.h"

#include "platform/settings.h"

namespace net {
namespace {

// Consumed bytes are dropped once they are at least this many and at least
// half the buffer: each byte is moved a bounded number of times.
constexpr size_t kCompactAt = 4096;

}  // namespace

uint8_t ConnectionKey() {
  return uint8_t(platform::ClientSettings().GetInt(kConnectionKeySetting) & 0xFF);
}

void XorInPlace(char* bytes, size_t size, uint8_t key) {
  if (key == 0) return;
  for (size_t i = 0; i < size; ++i)
    bytes[i] = char(uint8_t(bytes[i]) ^ key);
}

std::string XorScrambleIn(std::string_view Text, uint8_t Key) {
  std::string out(Text);
  XorInPlace(out.data(), out.size(), Key != 0 ? Key : ConnectionKey());
  return out;
}

std::string XorScrambleOut(std::string_view Text, uint8_t Key) {
  return XorScrambleIn(Text, Key);
}

bool FrameBody(std::string_view body, std::string& out) {
  if (body.size() > kMaxBodySize) return false;
  out.clear();
  out.reserve(kFrameHeaderSize + body.size());
  out += char(kFrameMarker1);
  out += char(kFrameMarker2);
  out += char(body.size() & 0xFF);
  out += char(body.size() >> 8);
  out += body;
  return true;
}

void TReceiveBuffer::AppendScrambled(std::string_view bytes, uint8_t key) {
  const size_t at = bytes_.size();
  bytes_ += bytes;
  XorInPlace(bytes_.data() + at, bytes.size(), key);
}

void TReceiveBuffer::Append(std::string_view unscrambled) {
  bytes_ += unscrambled;
}

void TReceiveBuffer::Clear() {
  bytes_.clear();
  head_ = 0;
}

void TReceiveBuffer::Compact() {
  if (head_ == bytes_.size()) {
    Clear();  // keeps the capacity for the next burst
  } else if (head_ >= kCompactAt && head_ * 2 >= bytes_.size()) {
    bytes_.erase(0, head_);
    head_ = 0;
  }
}

}  // namespace net
