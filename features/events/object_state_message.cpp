/*
 * Passes the server's one-byte state updates on to their targets: a map NPC's byte is written
 * here, an event object's goes through the writers held in ObjectStateLinks.
 */
#include "features/events/object_state_message.h"

#include "actors/map_npc.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"

TObjectStateLinks& ObjectStateLinks() {
  static TObjectStateLinks links;
  return links;
}

void RevObjectStateByte(std::string_view payload) {
  // All three fields are read before the switch, so a short body raises before any state changes,
  // even for a kind that would be ignored.
  net::Reader reader(payload);
  const uint8_t kind = reader.u8();
  const uint16_t index = reader.u16();
  const uint8_t value = reader.u8();
  const TObjectStateLinks& links = ObjectStateLinks();
  // The index comes from the server: one outside its list names no entry.
  switch (kind) {
    case 1:
      if (index >= 1 && index <= kMaxMapNpcs && MapNpcs[index]) MapNpcs[index]->State = value;
      break;
    case 2:
      if (index >= 1 && index <= 300) links::Call(links.EventObjectState, index, value);
      break;
    case 3:
      if (index >= 1 && index <= 30) links::Call(links.SmallEventObjectState, index, value);
      break;
    default:
      break;
  }
}

void RegisterObjectStateMessages(net::Dispatcher& handlers) {
  handlers.on(22, 12, RevObjectStateByte, "object state");
}
