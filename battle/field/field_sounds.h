#pragma once
#include <cstdint>
#include <string>

// The battle's music and the sounds each played once (fight_field.cpp,
// skill_sounds.cpp, fighter_changes.cpp, field_draw.cpp).
struct TFieldSounds {
  uint8_t BattleCryPending = 0;
  std::string BattleMusic;
  uint8_t EntrySoundPlayed = 0;
  uint8_t ShatterSoundPlayed = 0;
  uint8_t EscapeSoundPlayed = 0;
  // The countdown value whose sound the result presentation started last
  // (0: none yet), so each sound starts once.
  int32_t ResultSoundStage = 0;
};
