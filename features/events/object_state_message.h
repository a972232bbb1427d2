#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace net {
class Dispatcher;
}

// Message 22/12: the server sets the state byte of a map NPC (kind 1, slot
// 1..100) or of an event object (kind 2, list 1..300; kind 3, list 1..30).
// The payload runs from the minor code on: minor, kind byte, 16-bit index,
// value byte. An index outside its list (0 included) or another kind does
// nothing; a body too short to hold the value raises net::RangeError.
void RevObjectStateByte(std::string_view payload);

// Where an event object's byte goes (a map NPC's is set here). Each writer is
// handed an index already checked against its list and skips an empty entry
// itself; neutral: nothing.
struct TObjectStateLinks {
  std::function<void(uint16_t index, uint8_t value)> EventObjectState;
  std::function<void(uint16_t index, uint8_t value)> SmallEventObjectState;
};
TObjectStateLinks& ObjectStateLinks();

// Routes 22/12 to RevObjectStateByte.
void RegisterObjectStateMessages(net::Dispatcher& handlers);
