#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace net {
class Dispatcher;
}

// The player state rows the actor set owns: 32/1 (emoticons, routed by the
// local player's battle state), 32/2 (pose lists), 5/10 (level-up word),
// 5/18 and 5/23 (another player's level and job) and the item counters
// 15/14, 15/29, 15/30, 15/31 and 15/35 (THumManage's Recv... handlers).
void RegisterPlayerStateRows(net::Dispatcher& handlers);

// The largest fuel of a vehicle whose item record byte 45 is g:
// ceil(g^1.3) x 1800.
uint32_t VehicleFuelCap(uint8_t g);

// What these rows reach above the world; an unset slot does nothing.
struct TPlayerStateLinks {
  // 32/1 while the local player is in a battle state other than 0 and 4:
  // the battle field shows it on the fighter (payload from the minor on).
  std::function<void(std::string_view payload)> FightEmoticon;
  // 5/23 for the friends window: the first friend (of at most 50) and the
  // first guild member (of at most 101) with the id take the job.
  std::function<void(uint32_t id, uint8_t job)> SetFriendJob;
  std::function<void(uint32_t id, uint8_t job)> SetGuildMemberJob;
};
TPlayerStateLinks& PlayerStateLinks();
