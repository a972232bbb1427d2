#pragma once
#include <string>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The quest family (major 24): the server's changes to the local player's
// progress table and flag set (24/1 add, 24/2 reduce, 24/3 "Quest is full ",
// 24/4 delete, 24/5 one flag with the matchmaking prompts, 24/6 entries,
// 24/7 flag bytes) and the requests of the mission window and the quest log
// (24/1, 24/2, 24/3, 24/6 with the two number boxes; 24/5 without fields).
void RegisterQuestMessages(net::Dispatcher& handlers, net::Composer& builders);

// The mission window's two number boxes, read as decimal numbers by the
// requests: a quest id (16-bit) and a count (8-bit). The window and the quest
// log write them before they send; a box that is no number in range sends
// nothing.
struct TMissionBoxes {
  std::string QuestId;
  std::string Count;
};
TMissionBoxes& MissionBoxes();
