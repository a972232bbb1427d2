/*
 * Holds the one table of links to other subsystems and plays the press and close sounds from files
 * under ExeDir.
 */
#include "gui/base/gui_links.h"

#include "platform/clock.h"
#include "platform/display_globals.h"
#include "sound/sound_player.h"

uint8_t TipAlpha = 200;
uint8_t PanelAlpha = 200;

namespace {

TGuiLinks& Links() {
  static TGuiLinks services;
  return services;
}

void Play(const char* name) {
  PlaySoundByName(ExeDir + name);
}

}  // namespace

TGuiLinks& GuiLinks() {
  return Links();
}

void ResetGuiLinks() {
  // Assigning a fresh table empties it in place, so references from GuiLinks stay valid.
  Links() = TGuiLinks{};
}

void PlayPressSound() {
  Play("sound\\wav0151.wav");
}

void PlayCloseSound() {
  Play("sound\\wav0154.wav");
}

void PlayPressSoundAfterPause() {
  Sleep(50);
  PlayPressSound();
}

void PlayCloseSoundAfterPause() {
  Sleep(50);
  PlayCloseSound();
}
