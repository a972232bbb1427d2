#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "net/framing.h"

// Received message bodies waiting to be dispatched, and outgoing messages
// waiting to be sent, oldest first. A received body still starts with its
// major code; an outgoing item is a whole unscrambled frame, or the unsent
// tail of one at the head.
using StringQueue = std::deque<std::string>;

extern StringQueue* ReceiveQueue;
extern StringQueue* SendQueue;

// The body the developer panel's protocol button sends again.
extern std::string CapturedProtocolBody;

// What the receive queue asks of the game it feeds.
struct TReceiveQueueLinks {
  // A scene is being changed: nothing more is dispatched until it stands.
  std::function<bool()> DispatchPaused;  // neutral: false
};
TReceiveQueueLinks& ReceiveQueueLinks();

namespace net {

inline constexpr uint32_t kSendIntervalMs = 100;
inline constexpr size_t kMaxDispatchPerFrame = 50;
// What received bodies waiting for dispatch may hold, each counted with its
// queue entry's overhead so a flood of tiny frames counts too. Real play
// keeps far less queued; past it the connection is closed.
inline constexpr size_t kMaxReceiveQueueBytes = 8 * 1024 * 1024;

// What the game connection keeps between socket events and frames.
struct TConnectionState {
  TReceiveBuffer ReceiveBuffer;
  uint32_t LastSendTick = 0;  // tick of the last send attempt
  // Shown by the disconnect notice; the server's notice fills it.
  std::string DisconnectReason;
  // Dotted addresses of the two ends, taken at connect.
  std::string ServerAddress;
  std::string LocalAddress;
  // The developer panel's protocol tick: the next body queued that is not
  // sensitive is copied into CapturedProtocolBody and the tick cleared.
  bool CaptureProtocol = false;
  // What the receive queue holds, as kMaxReceiveQueueBytes counts it.
  size_t ReceiveQueueBytes = 0;
  // The receive queue overflowed: the connection was closed and received
  // bodies are dropped until the queue has been emptied.
  bool ReceiveOverflow = false;
};

TConnectionState& Connection();
// Empties the state; the last send is "now", as when the game-control object
// is made.
void ResetConnection();

// Where Wk_DelSedQueue hands its scrambled bytes; answers the count taken.
// Empty: the game socket.
using SendTextFunction = std::function<int32_t(std::string_view bytes)>;
void SetSendTarget(SendTextFunction send);

// Scrambled bytes from the game socket: unscrambled into the receive buffer,
// which is cut into frames whose bodies are queued. Answers the bodies queued.
size_t ReceiveGameBytes(std::string_view scrambled);

// Appends a received body. Past kMaxReceiveQueueBytes the body is dropped,
// a developer-log line is written once and the game socket is closed as a
// lost connection closes it; bodies are dropped until the queue is empty.
void Wk_AddRevQueue(std::string Body);
// Hands up to 50 bodies (no more than were queued when it started) to the
// connection object's dispatcher (FConnect->DispatchBody, which logs a
// failed message and survives it), unless the dispatch is paused; stops
// early when a message pauses it. Without a connection object bodies are
// dropped.
void Wk_DelRevQueue();

// Frames a body and queues it; nothing is sent or scrambled here. A body too
// long for a frame is refused with a developer-log line (false). Sensitive
// bodies (passwords) are never captured for the developer panel.
bool Wk_AddSedQueue(std::string_view Body, bool Sensitive = false);
bool NoPv_AddSedQueue(std::string_view Body, bool Sensitive = false);
// Sends the head frame (or its tail), scrambled, when 100 ms have passed
// since the last attempt; what the socket did not take stays unscrambled at
// the head for the next attempt.
void Wk_DelSedQueue();
// Sends every queued frame now, without the pacing, as far as the socket
// takes them (the leave requests before the connection closes).
void FlushSendQueue();
// The send queue made anew, empty: frames not yet sent are dropped.
void DropUnsentFrames();

}  // namespace net
