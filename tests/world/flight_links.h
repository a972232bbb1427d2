#pragma once
// The flight rule's state as the program wires it: the running mini-game and
// the local player's battle role and robot style.
#include "data/map_rules.h"
#include "minigames/sport_manage.h"
#include "player/player.h"

inline void WireFlightState() {
  MapRulesLinks().Flight = [] {
    FlightState state;
    state.MiniGameRunning = SportManage && SportManage->GameType != 0;
    if (LocalPlayer) {
      state.BattleRole = LocalPlayer->BattleRole;
      state.RobotStyleSwitch = LocalPlayer->RobotStyle != 0;
      state.WearsRobotLook = LocalPlayer->WearsRobotLook != 0;
    }
    return state;
  };
}
