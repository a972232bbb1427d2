/*
 * Joins the program folder to a file name and plays it.
 */
#include "gui/boxes/box_sound.h"

#include "platform/display_globals.h"
#include "sound/sound_player.h"

void PlayBoxSound(const std::string& File) {
  if (File.empty()) return;
  PlaySoundByName(ExeDir + File);
}
