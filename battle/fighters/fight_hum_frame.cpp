// The fighter's own steps of the battle frame and of its placement; each
// that later battle work fills is empty here and says which.
#include "battle/fighters/fight_hum.h"

// One frame of the walk along the path (battle/presentation/walk_path.cpp).
void TFightHum::StepAutoWalk() {
  WalkStep(false);
}

// Filled with the head texts of fighters.
void TFightHum::UpdateHeadTextFlags() {}

// Filled with the NPC fighters' extra picture (from the NPC record and the
// block's first word, already in FLookNpcId).
void TFightHum::InitNpcExtras() {}
