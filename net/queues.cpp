/*
 * Carries message bodies between the game socket and the dispatcher. Incoming bytes are
 * unscrambled, cut into frames and queued by ReceiveGameBytes, then handed on in batches by
 * Wk_DelRevQueue; outgoing bodies are framed by Wk_AddSedQueue and sent by Wk_DelSedQueue or
 * FlushSendQueue. The single TConnectionState holds the byte count, the overflow flag and the send
 * tick that these steps share. The queues are reached through global pointers that may be null, so
 * each use tests them first.
 */
#include "net/queues.h"

#include <algorithm>

#include "net/connect.h"
#include "net/game_sockets.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"

StringQueue* ReceiveQueue = nullptr;
StringQueue* SendQueue = nullptr;
[[maybe_unused]] const bool kTrackedReceiveQueue =
    platform::TrackSingleton("ReceiveQueue", ReceiveQueue);
[[maybe_unused]] const bool kTrackedSendQueue = platform::TrackSingleton("SendQueue", SendQueue);
std::string CapturedProtocolBody;

TReceiveQueueLinks& ReceiveQueueLinks() {
  static TReceiveQueueLinks links;
  return links;
}

namespace net {
namespace {

SendTextFunction& SendTarget() {
  static SendTextFunction send;
  return send;
}

bool DispatchPaused() {
  return links::Ask(ReceiveQueueLinks().DispatchPaused, false);
}

// Where sizeof(std::string) is 32, a 10-byte body costs 42. Adding and removing must use this same
// sum or the count drifts.
size_t QueuedCost(const std::string& body) {
  return body.size() + sizeof(std::string);
}

// The queue may have been emptied by others (a return to the server list):
// the count starts again, and so does the overflow.
void ForgetDrainedQueue(TConnectionState& state) {
  if (ReceiveQueue && !ReceiveQueue->empty()) return;
  state.ReceiveQueueBytes = 0;
  state.ReceiveOverflow = false;
}

void Overflow(TConnectionState& state, size_t held) {
  if (state.ReceiveOverflow) return;
  // Set before the close, so that the log line and the close happen once per overflow.
  state.ReceiveOverflow = true;
  platform::DeveloperLogLine("receive queue full (" + std::to_string(held) +
                             " bytes): connection closed");
  // The disconnect event shows the lost-connection notice as usual.
  if (ClientSocket1) ClientSocket1->Close();
}

}  // namespace

TConnectionState& Connection() {
  static TConnectionState state;
  return state;
}

void ResetConnection() {
  // This also discards a partly received frame and the overflow flag, but leaves both queues as
  // they are.
  Connection() = TConnectionState{};
  Connection().LastSendTick = GetTickCount();
}

void SetSendTarget(SendTextFunction send) {
  SendTarget() = std::move(send);
}

size_t ReceiveGameBytes(std::string_view scrambled) {
  TReceiveBuffer& buffer = Connection().ReceiveBuffer;
  // The flag has to be reconsidered here: while it is set the bytes are refused below and never
  // reach Wk_AddRevQueue, which would otherwise clear it.
  if (Connection().ReceiveOverflow) ForgetDrainedQueue(Connection());
  if (Connection().ReceiveOverflow) return 0;
  buffer.AppendScrambled(scrambled, ConnectionKey());
  const size_t taken = buffer.Cut([](std::string_view body) { Wk_AddRevQueue(std::string(body)); });
  // Bytes left uncut count against the same bound.
  if (!Connection().ReceiveOverflow && buffer.Size() > kMaxReceiveQueueBytes)
    Overflow(Connection(), buffer.Size());
  // Done after Cut has returned, because the bodies it hands out are views into this buffer.
  if (Connection().ReceiveOverflow) buffer.Clear();
  return taken;
}

void Wk_AddRevQueue(std::string Body) {
  if (!ReceiveQueue) return;
  TConnectionState& state = Connection();
  ForgetDrainedQueue(state);
  if (state.ReceiveOverflow) return;
  const size_t cost = QueuedCost(Body);
  if (state.ReceiveQueueBytes + cost > kMaxReceiveQueueBytes) {
    Overflow(state, state.ReceiveQueueBytes + cost);
    return;
  }
  state.ReceiveQueueBytes += cost;
  ReceiveQueue->push_back(std::move(Body));
}

void Wk_DelRevQueue() {
  if (!ReceiveQueue || ReceiveQueue->empty() || DispatchPaused()) return;
  const size_t count = std::min(kMaxDispatchPerFrame, ReceiveQueue->size());
  for (size_t i = 0; i < count; ++i) {
    // A handler may clear the queue (a return to the server list); the body
    // is taken off before it runs.
    if (!ReceiveQueue || ReceiveQueue->empty()) break;
    const std::string body = std::move(ReceiveQueue->front());
    ReceiveQueue->pop_front();
    size_t& held = Connection().ReceiveQueueBytes;
    // The min keeps the unsigned count from wrapping when it was reset while bodies were still
    // queued, as ResetConnection can do.
    held -= std::min(held, QueuedCost(body));
    if (FConnect) FConnect->DispatchBody(body);
    if (DispatchPaused()) break;
  }
}

bool Wk_AddSedQueue(std::string_view Body, bool Sensitive) {
  std::string frame;
  // FrameBody refuses only bodies above 65,535 bytes, so Body[0] exists in the log line below.
  if (!FrameBody(Body, frame)) {
    // Its length would wrap and corrupt the stream for the server.
    platform::DeveloperLogLine("send refused: major " + std::to_string(uint8_t(Body[0])) +
                               ", body of " + std::to_string(Body.size()) + " bytes");
    return false;
  }
  if (SendQueue) SendQueue->push_back(std::move(frame));
  TConnectionState& state = Connection();
  if (state.CaptureProtocol && !Sensitive) {
    CapturedProtocolBody.assign(Body);
    state.CaptureProtocol = false;
  }
  return true;
}

bool NoPv_AddSedQueue(std::string_view Body, bool Sensitive) {
  return Wk_AddSedQueue(Body, Sensitive);
}

namespace {

// Hands the head frame (or its tail) to the socket; true when all of it went.
bool SendQueuedHeadFrame(TConnectionState& state, uint32_t now) {
  // Works on a copy: the queued frame stays unscrambled, since a second XOR on a retry would undo
  // the first.
  std::string scrambled = SendQueue->front();
  XorInPlace(scrambled.data(), scrambled.size(), ConnectionKey());
  int32_t taken = 0;
  if (SendTarget()) {
    taken = SendTarget()(scrambled);
  } else if (ClientSocket1) {
    taken = ClientSocket1->SendText(scrambled);
  }
  // Counts as an attempt even when nothing was taken, so a blocked socket is retried at the paced
  // rate.
  state.LastSendTick = now;
  // Tested again because the queue may have been emptied during the send, and front or pop_front
  // on an empty deque is undefined.
  if (!SendQueue || SendQueue->empty()) return false;
  // A negative answer counts as nothing sent. If 4 bytes of a 10-byte frame were taken, the other
  // 6 stay at the head.
  const size_t took = size_t(std::clamp<int32_t>(taken, 0, int32_t(scrambled.size())));
  if (took == scrambled.size()) {
    SendQueue->pop_front();
    return true;
  }
  SendQueue->front().erase(0, took);  // the tail is scrambled afresh next time
  return false;
}

}  // namespace

void Wk_DelSedQueue() {
  if (!SendQueue || SendQueue->empty()) return;
  TConnectionState& state = Connection();
  const uint32_t now = GetTickCount();
  // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x54 gives 100,
  // which is enough to send.
  if (uint32_t(now - state.LastSendTick) < kSendIntervalMs) return;
  SendQueuedHeadFrame(state, now);
}

void FlushSendQueue() {
  TConnectionState& state = Connection();
  const uint32_t now = GetTickCount();
  while (SendQueue && !SendQueue->empty()) {
    // Stops at the first frame not fully taken; going on would spin on a socket that accepts
    // nothing.
    if (!SendQueuedHeadFrame(state, now)) return;
  }
}

void DropUnsentFrames() {
  // Assigns into the existing object, so the SendQueue pointer itself does not change.
  if (SendQueue) *SendQueue = StringQueue();
}

}  // namespace net
