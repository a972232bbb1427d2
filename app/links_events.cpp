#include "app/links.h"

#include <cstdint>
#include <string>

#include "features/events/event_links.h"
#include "features/events/movie.h"
#include "features/events/scene_change_messages.h"
#include "features/guild/guild_manage.h"
#include "platform/hook_calls.h"
#include "shell/frame/in_game_links.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

void WireEventsLinks() {
  TEventLinks& events = EventLinks();
  events.MovieMode = [] { return FCtrl ? FCtrl->ViewMode : uint8_t(0); };
  events.SetMovieMode = [](uint8_t mode) {
    if (FCtrl) FCtrl->ViewMode = mode;
  };
  events.StillFrame = [] { return Form1 && Form1->MovieFrozen; };
  events.SetStillFrame = [](bool held) {
    if (Form1) Form1->MovieFrozen = held ? 1 : 0;
  };
  events.GuildLevel = [] { return OrganManage ? OrganManage->GuildLevel : uint8_t(0); };

  TSceneChangeLinks& scene = SceneChangeLinks();
  scene.SetDispatchPause = [](bool paused) {
    if (FCtrl) FCtrl->DispatchPause = paused ? 1 : 0;
  };
  scene.EndFrozenMovie = [] {
    if (Form1 && Form1->MovieFrozen && FCtrl && FCtrl->ViewMode == 2) {
      Form1->MovieFrozen = 0;
      FCtrl->ViewMode = 0;
    }
  };

  TMovieLinks& movie = MovieLinks();
  movie.ShowGameUi = [](int32_t kind, int32_t arg) {
    links::Call(shell::InGameLinks().ShowGameUi, kind, arg);
  };
  movie.ZoomStep = [] { return Form1 ? Form1->ZoomStep : 0; };
  movie.GrowZoomRect = [] {
    if (Form1) Form1->GrowZoomRect();
  };
  movie.SetViewMode = [](uint8_t mode) {
    if (FCtrl) FCtrl->ViewMode = mode;
  };
}
