#include "app/links.h"

#include "features/events/movie.h"
#include "platform/hook_calls.h"
#include "shell/frame/in_game_hooks.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

void WireEventsLinks() {
  TMovieLinks& movie = MovieLinks();
  movie.ShowGameUi = [](int32_t kind, int32_t arg) {
    links::Call(shell::InGame().ShowGameUi, kind, arg);
  };
  // No zoom to grow back while the frame has no zoom step of its own.
  movie.ZoomStep = [] { return Form1 && shell::InGame().GrowZoomRect ? Form1->ZoomStep : 0; };
  movie.GrowZoomRect = [] { links::Call(shell::InGame().GrowZoomRect); };
  movie.SetViewMode = [](uint8_t mode) {
    if (FCtrl) FCtrl->ViewMode = mode;
  };
}
