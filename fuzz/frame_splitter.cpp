// The receive side of the game connection: scrambled bytes arriving in
// pieces of varying size, unscrambled and cut into frames whose bodies are
// queued. Input: the key byte, a byte seeding the piece sizes, then the
// scrambled stream.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/framing.h"
#include "net/queues.h"

namespace {

// Every byte is either cut into a body, dropped, or still pending; bodies
// are never empty and never longer than a frame can carry.
void CutInPieces(std::string_view stream, uint8_t key, uint8_t sizeSeed) {
  net::TReceiveBuffer buffer;
  size_t consumed = 0;
  uint32_t rng = sizeSeed * 2654435761u + 1;
  size_t at = 0;
  while (at < stream.size() || buffer.Size() >= net::kFrameHeaderSize) {
    rng = rng * 1103515245u + 12345u;
    const size_t n = std::min<size_t>(stream.size() - at, 1 + (rng >> 16) % 97);
    const size_t before = buffer.Size() + n;
    buffer.AppendScrambled(stream.substr(at, n), key);
    at += n;
    size_t bodies = 0;
    buffer.Cut([&](std::string_view body) {
      if (body.empty() || body.size() > net::kMaxBodySize) std::abort();
      bodies += body.size() + net::kFrameHeaderSize;
    });
    if (bodies > before - buffer.Size()) std::abort();
    consumed += before - buffer.Size();
    if (n == 0 && before == buffer.Size()) break;  // waiting for bytes that never come
  }
  if (consumed + buffer.Size() != stream.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view stream(reinterpret_cast<const char*>(data) + 2, size - 2);
  CutInPieces(stream, data[0], data[1]);

  // The same bytes through the connection's own path into the queue.
  StringQueue queue;
  ReceiveQueue = &queue;
  net::ResetConnection();
  net::ReceiveGameBytes(net::XorScrambleIn(stream, 0));
  net::ReceiveGameBytes({});
  for (const std::string& body : queue)
    if (body.empty()) std::abort();
  ReceiveQueue = nullptr;
  net::ResetConnection();
  return 0;
}
