#pragma once
// The connection's session with the local player and the timed message box,
// for the tests of the player's message families; both are put back
// afterwards.
#include <initializer_list>

#include "gui/boxes/talk_msg_form.h"
#include "player/player.h"
#include "tests/support/net_session.h"

namespace nettest {

class NetWorld : public NetSession {
 public:
  explicit NetWorld(std::initializer_list<Family> families = {}) : NetSession(families) {
    LocalPlayer = &Player;
    TimedMsgBox = &Timed;
  }
  ~NetWorld() {
    TimedMsgBox = nullptr;
    LocalPlayer = nullptr;
  }

  TPlayer Player;
  TFq_TalkMsgFormPlus Timed;
};

}  // namespace nettest
