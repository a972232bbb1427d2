/*
 * Picks the own player's hurt sound by body type, 1 taking the first entry and 4 the last; a
 * missing player counts as type 0 and gets null.
 */
#include "minigames/frame/player_sounds.h"

#include <cstdint>

#include "player/local_player.h"
#include "player/player.h"

const char* PlayerHurtSound() {
  static constexpr const char* kSounds[4] = {"Sound\\SEB0173.wav", "Sound\\SEB0221.wav",
                                             "Sound\\SEB0156.wav", "Sound\\SEB0199.wav"};
  const uint8_t body = LocalPlayer ? LocalPlayer->BodyType : 0;
  return body >= 1 && body <= 4 ? kSounds[body - 1] : nullptr;
}
