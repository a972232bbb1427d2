/*
 * Points the game's globals at the fixture's own members before each test and clears them
 * afterwards, so none is left pointing into a destroyed fixture.
 */
#include "tests/shell/input/input_fixture.h"

#include "shell/frame/auto_use_links.h"
#include "shell/frame/display_helpers.h"
#include "world/world_links.h"

void MainInputTest::SetUp() {
  platform::SetClock(&clock_);
  shell::ResetInputLinks();
  shell::ResetInGameLinks();
  shell::ResetAutoUseLinks();
  shell::ShortcutKeyTable().Reset();
  ResetActorSetLinks();
  ResetActorClickLinks();
  Form1 = &form_;
  form_.LoadingDone = 1;
  ctrl_.InWorld = 1;
  FCtrl = &ctrl_;
  // Reads ctrl_ at each call, so a test can leave the world midway by setting InWorld to 0.
  world::WorldLinks().InWorld = [this] { return ctrl_.InWorld != 0; };
  player_.Id = kOwnId;
  player_.X = 1000;
  player_.Y = 800;
  player_.SceneNumber = 10001;
  LocalPlayer = &player_;
  InputDevice = &router_;
  MouseInfo = &mouseInfo_;
  fMouse = &mouse_;
  hum_ = new THumManage();
  // The view origin is added to a click: window (100, 60) becomes map point (700, 560).
  map_.ViewX = 600;
  map_.ViewY = 500;
  SceneMap = &map_;
  platform::SetMainInput(&input_);
  MouseMode = 0;
  ArrowActive = 0;
  ArrowFrame = 1;
  // TearDown leaves this as it is, so a picture from an earlier test would otherwise show before
  // the arrow's first step.
  ArrowPicture = -1;
  BattleArrowActive = 0;
}

void MainInputTest::TearDown() {
  platform::SetMainInput(nullptr);
  SceneMap = nullptr;
  delete hum_;
  fMouse = nullptr;
  MouseInfo = nullptr;
  InputDevice = nullptr;
  LocalPlayer = nullptr;
  FCtrl = nullptr;
  Form1 = nullptr;
  MouseMode = 0;
  ArrowActive = 0;
  BattleArrowActive = 0;
  shell::ResetInputLinks();
  shell::ResetInGameLinks();
  shell::ResetAutoUseLinks();
  shell::ShortcutKeyTable().Reset();
  ResetActorSetLinks();
  ResetActorClickLinks();
  world::ResetWorldLinks();
  platform::SetClock(nullptr);
}
