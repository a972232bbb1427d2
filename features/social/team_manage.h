#pragma once
#include <cstdint>
#include <string_view>

class TBasePlayer;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

namespace registration {
class StartupRegistry;
class WindowRegistry;
}  // namespace registration

// The party model: the server decides who is in which team, and every
// player-type actor the client knows keeps a copy of its team (leader, marked
// id, up to three member entries, role). This manager checks the local
// player's own join and invite requests before they go out and turns the
// team replies (major 13) into those copies, texts, vehicle seating and the
// followers' visibility. One instance, made at loading.
class TWk_TeamManage {
 public:
  // The player the pending join (13/1) or invitation (13/7) names; 0 none.
  // Reply 13/3 is taken only for it.
  uint32_t TargetId = 0;
  // The player whose join request or invitation the ask box shows; requests
  // 13/3 and 13/10 carry it.
  uint32_t AskerId = 0;

  // The local player asks to join the team of the selected player (mouse
  // mode 2) or invites it (mouse mode 16): the refusal checks in order, the
  // walk towards it, then 13/1 or 13/7. Each refusal is a timed text and
  // sends nothing.
  void RequestJoinTeam();
  void InviteToTeam();

  // A player leaves its team (13/4, and a player leaving the game): a
  // leader's team ends for every actor known; a member's entry goes and the
  // others close up. Announce shows the leave texts to the team's own.
  void RemoveMember(uint32_t id, bool announce);
  // The actor of a slot (0 the local player, 1..1500 another player) is in
  // no team any more; a negative or empty slot does nothing.
  void ClearTeam(int32_t slot);

  // Replies, payload from the minor on. A list cut inside a record raises
  // net::RangeError with the records before it applied.
  void RevJoinAnswer(std::string_view payload);    // 13/3
  void RevLeaveTeam(std::string_view payload);     // 13/4
  void RevMemberJoined(std::string_view payload);  // 13/5
  // 13/6; a record of more than three members raises ERangeError.
  void RevTeamList(std::string_view payload);
  void RevInviteAnswer(std::string_view payload);   // 13/10
  void RevTeamMarks(std::string_view payload);      // 13/11
  void RevClearTeamMark(std::string_view payload);  // 13/12
  void RevTeamRefusal(std::string_view payload);    // 13/13

  // 22/1 (payload from the minor on: u16 map NPC index, state byte): the
  // NPC's state byte; an NPC that comes forth (0 to 1) says its greeting
  // when its record names a voice. An index without an NPC changes nothing.
  static void SetMapNpcState(std::string_view payload);

 private:
  void EndTeam(TBasePlayer& leader, bool announce);
  void DropMember(TBasePlayer& holder, uint32_t id, bool announce);
  void ClearActor(TBasePlayer* actor);
};

extern TWk_TeamManage* TeamManage;

// Every reply and request of major 13, and 22/1. The replies that need the
// manager do nothing while it is missing.
void RegisterTeamMessages(net::Dispatcher& handlers, net::Composer& builders);

// The manager's loading row and its place in the free order.
void RegisterStartup_teamManage(registration::StartupRegistry& tables,
                                registration::WindowRegistry& windows);
