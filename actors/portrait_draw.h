#pragma once
#include <cstdint>

class THuman;

// Draws a character's portrait picture set by its body type at its screen
// point: the face sets of the player looks (3 and 4) and an NPC's role-show
// picture from the NPC table. The least form the dialogue boxes need:
// game-master portraits, item figures and mirroring come with the whole
// portrait drawing.
void DrawHumanPortrait(THuman& Human, uint8_t Mirror, bool UseFrameSet);
// The alternative portrait of a look type 3 or 4 figure (the player's own
// figure in a dialogue box); other looks draw nothing.
void DrawHumanPortraitSpecial(THuman& Human);
