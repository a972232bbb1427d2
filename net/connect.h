#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace shell {
class StartupTables;
}

// Set by the login windows when they open the game socket; requests are
// queued only while it is set.
extern uint8_t SocketOpenedFlag;

// The connection object through which the client's requests are composed and
// queued. For now it has no composer of its own: until the message composer
// is registered, a request is not queued.
class TFConnect {
 public:
  // Builds the body of request (Major, Minor, Arg).
  using Composer = std::function<std::string(uint8_t Major, uint8_t Minor, int32_t Arg)>;
  static void SetComposer(Composer composer);

  // Composes the request and queues it with the main window
  // (TForm1::Wk_AddSedQueue); nothing while the socket is not open.
  void Send(uint8_t Major, uint8_t Minor, int32_t Arg);
};

extern TFConnect* FConnect;

// The connection object's rows of the start-up and free order.
void RegisterStartup_net(shell::StartupTables& tables);
