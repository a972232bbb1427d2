#include "world/end_movie.h"

#include <string>

#include "features/events/movie.h"
#include "platform/clock.h"
#include "player/player.h"
#include "shell/frame/movie_queue.h"
#include "shell/world/game_control.h"
#include "sound/music.h"
#include "world/map.h"
#include "world/world_hooks.h"

bool EndMovie() {
  if (!Movie) return false;
  try {
    const world::WorldHooks& hooks = world::Hooks();
    if (hooks.ShowGameUi) hooks.ShowGameUi(1);
    const std::string music = Movie->MusicName;
    const int32_t position = Movie->MusicPosition;
    SetMusicStreamPosition(position);
    if (MovieOwnMap) {
      MovieOwnMap = 0;
      if (SceneMap) {
        if (LocalPlayer) SceneMap->CenterView(LocalPlayer->X, LocalPlayer->Y);
        SceneMap->DrawGround();
      }
      if (!music.empty()) {
        Sleep(100);
        PlayMusic(music, false);
        SetMusicStreamPosition(position);
      }
    }
    platform::Display* display = Movie->DXDraw;
    delete Movie;
    Movie = nullptr;
    if (hooks.ZoomStep && hooks.GrowZoomRect) {
      // Bounded: a zoom that never shrinks must not hang the frame.
      for (int32_t guard = 0; hooks.ZoomStep() != 0 && guard < 1000; ++guard)
        hooks.GrowZoomRect();
    }
    if (MovieQueue && !MovieQueue->empty()) {
      if (FCtrl) FCtrl->ViewMode = 1;
      Movie = new TMovie(display);
      Movie->PlayMovie(MovieQueue->front());
      MovieQueue->pop_front();
    }
    if (hooks.PressMessageBox) hooks.PressMessageBox();
    if (FCtrl) FCtrl->ViewMode = 0;
    return true;
  } catch (...) {
    return false;
  }
}
