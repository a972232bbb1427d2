/*
 * Runs a one-byte heartbeat on the game connection. CheckKeepAlive sends major 201 and marks it
 * pending, the registered handler clears the mark through KeepAliveAnswered, and a mark still set
 * when the interval ends closes the socket. Tick and mark live in TForm1, which both sides share.
 */
#include "shell/net/keep_alive.h"

#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "platform/clock.h"
#include "shell/main_form.h"
#include "text/helpers.h"

namespace {
constexpr const char* kOwner = "keep-alive";
constexpr uint8_t kKeepAliveMajor = 201;
}  // namespace

KeepAliveAction CheckKeepAlive(TForm1& form, const std::function<void()>& closeSocket) {
  if (form.KeepAliveTick != 0 && !TicksPassed(uint32_t(kKeepAliveIntervalMs), form.KeepAliveTick))
    return KeepAliveAction::None;
  if (form.KeepAlivePending) {
    // Cleared before the close, so the next connection starts unmarked; the old tick stays, so its
    // first check sends at once.
    form.KeepAlivePending = 0;
    if (closeSocket) closeSocket();
    return KeepAliveAction::Closed;
  }
  if (FConnect) FConnect->Send(kKeepAliveMajor, 0, 0);
  form.KeepAliveTick = GetTickCount();
  form.KeepAlivePending = 1;
  return KeepAliveAction::Sent;
}

void KeepAliveAnswered(TForm1& form) {
  form.KeepAlivePending = 0;
  form.KeepAliveTick = GetTickCount();
}

void RegisterKeepAliveMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // No minor byte goes out, and none is read of the answer.
  builders.onMajor(
      kKeepAliveMajor,
      [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(kKeepAliveMajor).take()); },
      kOwner);
  handlers.onMajor(
      kKeepAliveMajor,
      [](std::string_view) {
        if (Form1) KeepAliveAnswered(*Form1);
      },
      kOwner);
}
