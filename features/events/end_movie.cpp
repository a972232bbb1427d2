#include "features/events/end_movie.h"

#include <string>

#include "features/events/movie.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "sound/music.h"
#include "world/map.h"

void ReturnFromCutScene(platform::Display* display) {
  const TMovieLinks& hooks = MovieLinks();
  const std::string music = Movie ? Movie->MusicName : std::string();
  const int32_t position = Movie ? Movie->MusicPosition : 0;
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
  delete Movie;
  Movie = nullptr;
  if (hooks.GrowZoomRect) {
    // Bounded: a zoom that never shrinks must not hang the caller.
    for (int32_t guard = 0; links::Ask(hooks.ZoomStep, 0) != 0 && guard < 1000; ++guard)
      links::Call(hooks.GrowZoomRect);
  }
  // A one-off close-up shrinks by more than its steps give back: unzoomed is
  // the whole screen.
  if (links::Ask(hooks.ZoomStep, 0) == 0) ZoomRect = TRect{0, 0, ScreenWidth, ScreenHeight};
  // A queued name that is not a plain file name is dropped; the next plays.
  while (MovieQueue && !MovieQueue->empty()) {
    const std::string name = MovieQueue->front();
    MovieQueue->pop_front();
    if (!IsPlainMovieName(name)) continue;
    links::Call(hooks.SetViewMode, uint8_t(1));
    Movie = new TMovie(display);
    Movie->PlayMovie(MovieFilePath(name));
    break;
  }
}

bool EndMovie() {
  if (!Movie) return false;
  try {
    const TMovieLinks& hooks = MovieLinks();
    links::Call(hooks.ShowGameUi, 1, 0);
    SetMusicStreamPosition(Movie->MusicPosition);
    ReturnFromCutScene(Movie->DXDraw);
    links::Call(hooks.PressMessageBox);
    // A queued cut-scene that started keeps its view mode, so it plays now
    // and not after the next one asked for.
    if (!Movie) links::Call(hooks.SetViewMode, uint8_t(0));
    return true;
  } catch (...) {
    return false;
  }
}
