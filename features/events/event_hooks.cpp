/*
 * Holds the one set of services behind EventHooks, filled by default with the real music, sound,
 * file and network calls. Callers get a reference to the shared object, and ResetEventHooks
 * assigns fresh defaults into it, so references stay valid.
 */
#include "features/events/event_hooks.h"

#include "net/connect.h"
#include "platform/files.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

EventServices MakeDefaults() {
  EventServices s;
  s.PlayMusic = [](const std::string& file, uint8_t mode) { ::PlayMusic(file, mode != 0); };
  s.StopMusic = [] { ::StopMusic(); };
  s.StopAmbient = [] { ::StopAmbient(-1, -1); };
  s.StopEffects = [] { ::StopEffects(0); };
  s.FileExists = [](const std::string& file) { return platform::FileExists(file); };
  s.Send = [](uint8_t major, uint8_t minor, uint32_t arg) {
    // Looked up at each call; without a connection the message is dropped.
    if (FConnect) FConnect->Send(major, minor, arg);
  };
  return s;
}

EventServices& Services() {
  static EventServices services = MakeDefaults();
  return services;
}

}  // namespace

EventServices& EventHooks() {
  return Services();
}

void ResetEventHooks() {
  Services() = MakeDefaults();
}
