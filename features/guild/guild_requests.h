#pragma once
// The guild requests the guild pages and the permission windows send, with
// the values they read.
#include <cstdint>
#include <functional>

namespace net {
class Composer;
}

// What 39/57 carries besides the own id: the stronghold scene word (the
// alliance window's copy) and the social window's two mode bytes; and the
// local player's inside-a-stronghold flag, which the stronghold subsystem
// sets.
struct TStrongholdRequest {
  uint16_t Scene = 0;
  uint8_t ModeA = 0;
  uint8_t ModeB = 0;
  bool InsideStronghold = false;
};
TStrongholdRequest& StrongholdRequest();

// The refusal while the player stands inside a stronghold already.
inline constexpr const char* kLeaveStrongholdFirst = "Leave the stronghold first";

// 39/2, 39/6, 39/7, 39/8, 39/11, 39/12, 39/14, 39/16 and 39/57.
void RegisterGuildPageRequests(net::Composer& Builders);
