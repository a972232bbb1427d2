#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Major 1: the login phase's replies (refusals, lock notices, the server's
// information line, the phone lock, the opening of character creation) and
// a player leaving the game.
void RegisterLoginReplies(net::Dispatcher& handlers, net::Composer& builders);

// The lock notices' text: Lead + (seconds div 86,400 + 1) + "Day ".
std::string LockNoticeText(std::string_view lead, uint32_t seconds);
// 1/10's text: "Acct locked" at exactly 250 days, else the count of days.
std::string AccountLockText(uint32_t seconds);

// What the login phase's replies (major 1 and the server's notices) reach
// outside the login windows. Every slot's neutral answer: nothing, or false.
struct TLoginReplyLinks {
  // 1/1, between the world list and the actor slot (which the reply clears
  // itself): the whisper names and the social lists.
  std::function<void(uint32_t id)> PlayerLeft;
  // 1/9: the whole payload.
  std::function<void(std::string_view payload)> RecvServerInfo;
  // The game-control flags: the character is in the world (a refusal then
  // changes nothing); the server accepted the login.
  std::function<bool()> InWorld;  // neutral: false
  std::function<void()> MarkLoggedIn;
  // The main window's screen transition of the given kind.
  std::function<void(uint8_t kind)> StartTransition;
};
TLoginReplyLinks& LoginReplyLinks();

// The login background's stage counter, raised when creation opens.
extern uint32_t GroundStage;
