#pragma once
#include <string>
#include <vector>

#include "hud/gm_target.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tools/gm_console.h"
#include "tools/gm_form.h"
#include "tools/gm_manage.h"

using nettest::B;
using Strings = std::vector<std::string>;

// A text constant as a string, to join with +.
inline std::string S(const char* text) {
  return text;
}

// The connection with the console's families, and the local player, the
// target window, the console window and the managers the requests read.
struct GmWorld : nettest::NetSession {
  GmWorld() : NetSession{RegisterGmConsoleMessages, RegisterMonitorMessages} {
    LocalPlayer = &Player;
    Vu_GMForm = &GmTarget;
    GmManage = &Gm;
    GmForm = &GmConsole;
  }
  ~GmWorld() {
    GmForm = nullptr;
    GmManage = nullptr;
    Vu_GMForm = nullptr;
    LocalPlayer = nullptr;
  }
  TPlayer Player;
  TVu_GMForm GmTarget;
  TGmManage Gm;
  TGmForm GmConsole;
};
