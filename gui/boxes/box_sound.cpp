#include "gui/boxes/box_sound.h"

#include "gui/base/gui_links.h"
#include "platform/display_globals.h"
#include "sound/sound_player.h"

void PlayBoxSound(const std::string& File) {
  if (File.empty()) return;
  const std::string file = ExeDir + File;
  const TGuiLinks& s = GuiLinks();
  if (s.PlaySound) {
    s.PlaySound(file);
  } else {
    PlaySoundByName(file);
  }
}
