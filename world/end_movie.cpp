/*
 * Closes the playing cut-scene and starts the next one waiting. EndMovie brings back the game
 * windows and the music position, then ReturnFromCutScene restores the map if needed, deletes
 * Movie and takes names from MovieQueue until one can be played.
 */
#include "world/end_movie.h"

#include <string>

#include "features/events/movie.h"
#include "platform/clock.h"
#include "player/player.h"
#include "shell/frame/in_game_hooks.h"
#include "shell/frame/movie_queue.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "sound/music.h"
#include "world/map.h"
#include "world/world_hooks.h"

void ReturnFromCutScene(TForm1* form, platform::Display* display) {
  // Copied now because Movie is deleted further down. With no Movie the name stays empty, so the
  // music step is skipped.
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
  const shell::InGameHooks& frameHooks = shell::InGame();
  if (form && frameHooks.GrowZoomRect) {
    // Bounded: a zoom that never shrinks must not hang the caller.
    for (int32_t guard = 0; form->ZoomStep != 0 && guard < 1000; ++guard)
      frameHooks.GrowZoomRect();
  }
  // A queued name that is not a plain file name is dropped; the next plays.
  while (MovieQueue && !MovieQueue->empty()) {
    const std::string name = MovieQueue->front();
    MovieQueue->pop_front();
    if (!IsPlainMovieName(name)) continue;
    if (FCtrl) FCtrl->ViewMode = 1;
    Movie = new TMovie(display);
    Movie->PlayMovie(MovieFilePath(name));
    break;
  }
}

bool EndMovie() {
  if (!Movie) return false;
  try {
    const shell::InGameHooks& frameHooks = shell::InGame();
    if (frameHooks.ShowGameUi) frameHooks.ShowGameUi(1, 0);
    SetMusicStreamPosition(Movie->MusicPosition);
    // DXDraw is read from Movie before the call deletes it, and the next TMovie is built on that
    // same display.
    ReturnFromCutScene(Form1, Movie->DXDraw);
    if (world::Hooks().PressMessageBox) world::Hooks().PressMessageBox();
    if (FCtrl) FCtrl->ViewMode = 0;
    return true;
  } catch (...) {
    // Whatever a step throws ends here, so the caller sees only false.
    return false;
  }
}
