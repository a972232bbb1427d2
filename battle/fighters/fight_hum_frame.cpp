// The fighter's own steps of the battle frame and of its placement; each
// that later battle work fills is empty here and says which.
#include "battle/fighters/fight_hum.h"

// Filled with walking along a path.
void TFightHum::StepAutoWalk() {}

// Filled with the head texts of fighters.
void TFightHum::UpdateHeadTextFlags() {}

// Filled with the NPC fighters' extra picture (from the NPC record and the
// block's first word, already in FLookNpcId).
void TFightHum::InitNpcExtras() {}
