#pragma once
// The main window in the world for the input tests: a stepped clock, the
// game-control object, the local player, the actor set, the main router, the
// mouse objects and a translator into the form's handlers. Collaborators not
// built yet are hooks recording their calls; every global is put back after
// each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/mouse_info.h"
#include "gui/base/gr_basic.h"
#include "gui/input/input_device.h"
#include "platform/clock.h"
#include "platform/sdl_input.h"
#include "player/player.h"
#include "shell/frame/in_game_links.h"
#include "shell/input/form_input.h"
#include "shell/input/input_links.h"
#include "shell/input/main_mouse.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "world/actor_click.h"
#include "world/actor_set.h"
#include "world/map.h"

// A control that records what the router gives it.
struct RecordingControl : TFq_GrBasic {
  void KeyChar(uint16_t c) override { Typed.push_back(char(c)); }
  void KeyDown(uint16_t& key, TShiftState) override { Keys.push_back(key); }
  void LeftButtonDown(TShiftState, int32_t, int32_t) override { ++Presses; }
  std::string Typed;
  std::vector<uint16_t> Keys;
  int Presses = 0;
};

class MainInputTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kOwnId = 4711;

  void SetUp() override;
  void TearDown() override;

  bool Logged(const std::string& entry) const {
    return std::find(log_.begin(), log_.end(), entry) != log_.end();
  }
  // A press at a point on open ground: the router's mouse moves there first.
  void Click(int32_t x, int32_t y, uint8_t button = 0) {
    input_.ButtonDown(button, x, y, 1);
    input_.ButtonUp(button, x, y);
  }
  bool Walked() const { return ArrowActive != 0; }
  // The player rides the vehicle of a bag slot.
  void RideInSlot(uint8_t slot) {
    player_.VehicleState = 2;
    player_.VehicleSlot = slot;
    player_.VehicleItemId = 48001;
    player_.Inventory[slot].ItemId = 48001;
    player_.Inventory[slot].VehicleState = 2;
  }

  std::vector<std::string> log_;
  platform::SteppedClock clock_;
  TForm1 form_;
  TFCtrl ctrl_;
  TPlayer player_;
  TFq_HInputDevice router_;
  TMouseInfo mouseInfo_;
  TfMouse mouse_;
  THumManage* hum_ = nullptr;
  TMap map_;
  shell::FormInputSink sink_{form_};
  platform::InputTranslator input_{sink_, "BIG5"};
};
