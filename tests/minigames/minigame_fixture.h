#pragma once
// The mini-game frame over a real dispatcher and composer: the frame with
// the landed games registered, its two windows and the machines' button
// window, the timed box and the cursor recorded, a scripted random source
// and the local player.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "graphics/mouse_info.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/minigame_messages.h"
#include "minigames/register_minigames.h"
#include "minigames/sport_manage.h"
#include "minigames/turn_egg/trun_egg_form.h"
#include "net/body_writer.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace minitest {

using nettest::B;
using Shown = std::vector<std::pair<std::string, int32_t>>;

class MiniGameTest : public ::testing::Test {
 protected:
  MiniGameTest() {
    RegisterSportGames();
    SportManage = &frame_;
    GameStartForm = &start_;
    GameExplain = &explain_;
    TrunEggForm = &egg_;
    MouseInfo = &mouse_;
    LocalPlayer = &me_;
    platform::SetRng(&rng_);
  }
  ~MiniGameTest() override {
    platform::SetRng(nullptr);
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    TrunEggForm = nullptr;
    GameExplain = nullptr;
    GameStartForm = nullptr;
    SportManage = nullptr;
    ResetSportTable();
  }

  // As the receive loop: a failing handler is logged and survived.
  bool Receive(const std::string& body) {
    try {
      net_.Connect.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  std::vector<std::string> Sent() const { return net_.Sent(); }
  void Step(uint32_t ms) { net_.Clock.Advance(ms); }

  // The balance request as the system menu composes it.
  static void PointsRequest(net::Dispatcher&, net::Composer& builders) {
    builders.on(
        34, 1,
        [](uint8_t, uint32_t arg, net::BodyList& out) {
          out.add(net::Body(34, 1).u8(uint8_t(arg)).take());
        },
        "test");
  }
  nettest::NetSession net_{RegisterSportMessages, PointsRequest};
  TSportManage frame_;
  Pv_GameStartForm start_;
  Pv_GameExplain explain_;
  TTrunEggForm egg_;
  TMouseInfo mouse_;
  TPlayer me_{0};
  platform::ScriptedRng rng_;
  Shown told_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { told_.emplace_back(text, ms); }};
};

}  // namespace minitest
