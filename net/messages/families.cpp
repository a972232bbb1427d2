#include "net/messages/families.h"

#include <cstdint>

#include "net/dispatcher.h"
#include "net/messages/character_messages.h"
#include "net/messages/gm_console.h"
#include "net/messages/keep_alive.h"
#include "net/messages/login_messages.h"
#include "net/messages/login_replies.h"
#include "net/messages/server_notice.h"
#include "net/messages/world_entry_requests.h"
#include "world/map_requests.h"

void RegisterMessageFamilies(net::Dispatcher& handlers, net::Composer& builders) {
  // Login, character creation, the event-prize account form and the password
  // messages may carry accounts and passwords: never dumped into a log.
  for (const uint8_t major : {1, 9, 21, 35, 63})
    handlers.markSensitive(major);

  RegisterHelloMessages(handlers, builders);
  RegisterLoginReplies(handlers, builders);
  RegisterLoginMessages(handlers, builders);
  RegisterGmConsoleMessages(handlers, builders);
  RegisterMonitorMessages(handlers, builders);
  RegisterKeepAliveMessages(handlers, builders);
  RegisterCharacterMessages(handlers, builders);
  RegisterMapRequests(builders);
  RegisterWorldEntryRequests(builders);
}
