#include "features/events/event_links.h"

#include "net/connect.h"
#include "platform/files.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

TEventLinks MakeDefaults() {
  TEventLinks s;
  s.PlayMusic = [](const std::string& file, uint8_t mode) { ::PlayMusic(file, mode != 0); };
  s.StopMusic = [] { ::StopMusic(); };
  s.StopAmbient = [] { ::StopAmbient(-1, -1); };
  s.StopEffects = [] { ::StopEffects(0); };
  s.FileExists = [](const std::string& file) { return platform::FileExists(file); };
  s.Send = [](uint8_t major, uint8_t minor, uint32_t arg) {
    if (FConnect) FConnect->Send(major, minor, arg);
  };
  return s;
}

TEventLinks& Links() {
  static TEventLinks services = MakeDefaults();
  return services;
}

}  // namespace

TEventLinks& EventLinks() {
  return Links();
}

void ResetEventLinks() {
  Links() = MakeDefaults();
}
