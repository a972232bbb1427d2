#pragma once
#include <cstdint>
#include <string_view>

namespace net {
class Dispatcher;
}

// The battle royale, a timed free-for-all held in one scene: whether it
// runs, whether the local player is in it, and who counts as a foe there.
// It turns the server's announcements into chat lines and screen messages,
// prints the ranking and keeps the local player's win count. It sends
// nothing.
class TBrManage {
 public:
  // Set by the start announcement, cleared by the end one; nothing else
  // changes it.
  bool EventActive = false;

  // The local player stands in the event's scene while it runs.
  bool InBattleRoyale() const;
  // Fights between players are allowed exactly where the event runs.
  bool CanPkHere() const { return InBattleRoyale(); }
  // Only a member (not the leader) of another team who is not fighting.
  bool IsFoe(uint32_t PlayerId) const;

  // --- Replies (payloads from the minor on) --------------------------------------
  void RecvEvent(std::string_view Payload);     // 77/1
  void ShowRanking(std::string_view Payload);   // 77/2
  void RecvWinCount(std::string_view Payload);  // 77/3
};

extern TBrManage* BrManage;

// Replies 77/1-77/3.
void RegisterBattleRoyaleMessages(net::Dispatcher& Handlers);
