#pragma once
// The actors' view of the world, filled for the world's tests from the
// local player and the scene map the test sets; the frame loop's and the
// game control's flags stay at their neutral answers.
#include <cstdint>

#include "actors/actor_context.h"
#include "actors/human.h"
#include "platform/display.h"
#include "player/player.h"
#include "world/actor_view.h"
#include "world/map.h"

inline void WireWorldActorContext() {
  TActorContextLinks& context = ActorContextLinks();
  context.LocalActor = []() -> TBasePlayer* { return LocalPlayer; };
  context.LocalRecord = [] { return LocalRecordOf(LocalPlayer); };
  context.ViewFrame = [] { return ViewFrameOf(SceneMap); };
  context.SceneCells = [] { return SceneMap ? SceneMap->Cells() : TSceneCells{}; };
  context.CenterView = [](int32_t x, int32_t y) {
    if (SceneMap) SceneMap->CenterView(x, y);
  };
  ActorLinks().ScrollWithPlayer = [] { return SceneMap ? SceneMap->FollowScroll() : uint8_t(0); };
}

inline void ResetWorldActorContext() {
  ActorContextLinks() = {};
  ActorLinks().ScrollWithPlayer = {};
}
