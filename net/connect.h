#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"

namespace registration {
class StartupRegistry;
}

// Set by the login windows when they open a socket; requests are queued only
// while it is set. Nothing clears it while the program runs.
extern uint8_t SocketOpenedFlag;

// The connection object: the codec, the request table through which every
// request is composed and queued, and the reply table through which every
// received message is routed. The message families fill both tables at
// start-up.
class TFConnect : public TBasicConnect {
 public:
  // A whole-request stand-in that replaces the request table (tests of other
  // folders): builds the body of (Major, Minor, Arg); an empty body sends
  // nothing.
  using Composer = std::function<std::string(uint8_t Major, uint8_t Minor, int32_t Arg)>;
  static void SetComposer(Composer composer);

  // Both tables start with the organised battles' standing rule: a request
  // minor that no family builds sends its bare codes, and a reply reads its
  // minor.
  TFConnect();

  net::Composer Builders;
  net::Dispatcher Handlers;

  // Composes the request and queues its bodies on the send queue
  // (net::Wk_AddSedQueue, sensitive bodies marked), one call per body, in
  // order. Nothing while
  // SocketOpenedFlag is 0, for a kind without a builder, or when the builder
  // refuses. A builder's exception reaches the caller and nothing is queued.
  void Send(uint8_t Major, uint8_t Minor, uint32_t Arg);

  // Routes one received message (Payload: the body from the minor on).
  // Exceptions pass through.
  void DispatchMessage(uint8_t Major, std::string_view Payload) const {
    Handlers.DispatchMessage(Major, Payload);
  }

  // The receive loop's call for one whole body (major byte first). A failure
  // of the message (a short body, a handler's exception) is logged to the
  // main window's developer log and survived; false then. An empty body is
  // dropped quietly.
  bool DispatchBody(std::string_view Body) const;

  // The pending scene change: the player arrival fills it, the scene change
  // reads it.
  uint32_t SceneChangeMap = 0;
  uint32_t SceneChangeX = 0;
  uint32_t SceneChangeY = 0;
  uint32_t SceneChangePlayerId = 0;
  uint32_t SceneChangeRoom = 0;
};

extern TFConnect* FConnect;

namespace net {
// The developer-log line for a message that failed. Bodies of majors marked
// sensitive are described by code and length only.
std::string DispatchErrorLine(const Dispatcher& handlers, std::string_view body,
                              std::string_view reason);
}  // namespace net

// Fills both tables of a new connection object with every message family.
using MessageFamilies = std::function<void(net::Dispatcher& handlers, net::Composer& builders)>;

// The connection object's rows of the start-up and free order. Creating it
// registers the message families; a clash between two families fails the
// start-up with a developer-log line naming both.
void RegisterStartup_net(registration::StartupRegistry& tables, MessageFamilies families);
