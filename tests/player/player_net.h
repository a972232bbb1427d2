#pragma once
// The connection the player's message families talk through, set up for one
// test: the network session with the local player, the actors' world around
// it and the timed message box; everything is put back afterwards.
#include "gui/boxes/talk_msg_form.h"
#include "player/player.h"
#include "tests/player/player_fixture.h"
#include "tests/support/net_session.h"

class PlayerNet : public nettest::NetSession {
 public:
  PlayerNet() {
    LocalPlayer = &Player;
    TimedMsgBox = &Timed;
    InstallLocalPlayer(World);
  }
  ~PlayerNet() {
    actortest::ActorWorld::Remove();
    TimedMsgBox = nullptr;
    LocalPlayer = nullptr;
  }

  TPlayer Player;
  TFq_TalkMsgFormPlus Timed;
  actortest::ActorWorld World;
};

using nettest::B;
