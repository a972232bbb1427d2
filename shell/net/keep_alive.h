#pragma once
#include <functional>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
class TForm1;

// The keep-alive: the single byte 201 once a minute while the game socket is
// connected; any message of major 201 answers it.
void RegisterKeepAliveMessages(net::Dispatcher& handlers, net::Composer& builders);

// Milliseconds between keep-alives, and the time an unanswered one is given.
constexpr double kKeepAliveIntervalMs = 60'000;

enum class KeepAliveAction { None, Sent, Closed };

// The frame's keep-alive check, once per frame while the game socket is
// connected: when a minute has passed since the last keep-alive was sent or
// answered, either closes the socket (the last one is unanswered) or sends a
// new one. A stored tick of 0 means never, so the first goes out at once.
KeepAliveAction CheckKeepAlive(TForm1& form, const std::function<void()>& closeSocket);

// A keep-alive answer: the pending mark is cleared and the minute restarts.
void KeepAliveAnswered(TForm1& form);
