#pragma once
// The flight rule's state from the local player's battle role and robot style
// and a mini-game switch the test sets (the program reads the running
// mini-game).
#include "data/map_rules.h"
#include "player/player.h"

// Whether a mini-game runs, as the flight state reports it.
inline bool& FlightMiniGameRunning() {
  static bool running = false;
  return running;
}

inline void WireFlightState() {
  FlightMiniGameRunning() = false;
  MapRulesLinks().Flight = [] {
    FlightState state;
    state.MiniGameRunning = FlightMiniGameRunning();
    if (LocalPlayer) {
      state.BattleRole = LocalPlayer->BattleRole;
      state.RobotStyleSwitch = LocalPlayer->RobotStyle != 0;
      state.WearsRobotLook = LocalPlayer->WearsRobotLook != 0;
    }
    return state;
  };
}
