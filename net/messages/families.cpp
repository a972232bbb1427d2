/*
 * Hands one dispatcher and one composer to the registration function of each message family listed
 * here, after marking the majors whose content must stay out of logs. A family that handles
 * received messages gets the dispatcher, one that builds outgoing messages gets the composer, and
 * many get both.
 */
#include "net/messages/families.h"

#include <cstdint>

#include "actors/human_draw.h"
#include "actors/map_npc_messages.h"
#include "data/object_state_message.h"
#include "features/events/event_messages.h"
#include "net/dispatcher.h"
#include "net/messages/character_messages.h"
#include "net/messages/enter_world_messages.h"
#include "net/messages/gm_console.h"
#include "net/messages/keep_alive.h"
#include "net/messages/login_messages.h"
#include "net/messages/login_replies.h"
#include "net/messages/map_enter_messages.h"
#include "net/messages/scene_arrived_messages.h"
#include "net/messages/scene_change_messages.h"
#include "net/messages/server_notice.h"
#include "net/messages/status_messages.h"
#include "net/messages/walk_messages.h"
#include "net/messages/world_entry_requests.h"
#include "net/messages/world_list_messages.h"
#include "player/player_messages.h"
#include "world/map_requests.h"

// Both objects are only passed on by reference; a new family needs its call added here, and its
// major in the list below if its bodies can hold accounts or passwords.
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
  // The map and world-entry requests get the composer alone, so they register no handler for
  // received messages.
  RegisterMapRequests(builders);
  RegisterWorldEntryRequests(builders);
  RegisterEventMessages(handlers, builders);
  RegisterPlayerMessages(handlers);
  RegisterFigureMessages(handlers);
  RegisterEnterWorldMessages(handlers, builders);
  RegisterStatusMessages(handlers, builders);
  RegisterMapEnterMessages(handlers, builders);
  RegisterSceneChangeMessages(handlers, builders);
  // This call also fills hooks of the login replies, the enter-world code and the map presence
  // code, so those depend on it too.
  RegisterWorldListMessages(handlers, builders);
  RegisterObjectStateMessages(handlers);
  RegisterMapNpcMessages(handlers);
  RegisterSceneArrivedMessages(handlers);
  RegisterWalkMessages(handlers, builders);
}
