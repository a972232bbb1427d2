#pragma once
#include <cstdint>

class THuman;

// The portrait and head pictures of a figure, drawn wherever a window shows
// a character outside the map. Every draw goes through the role drawer with
// the figure and its two animation counters, so its animation advances as
// on the map; Mirror flips the picture for that draw.

// The portrait: a game master's (picture 8099 of "008", look digits all 4),
// an NPC's role-show picture, the face of a body type 3 or 4 figure, or the
// picture of an item shown as a figure (body type 250).
void DrawHumanPortrait(THuman& Human, uint8_t Mirror, bool UseFrameSet);
// One part 1..13 of an NPC figure from set "008un"; nothing for other
// parts, body types or ids.
void DrawNpcPart(THuman& Human, uint8_t Part, uint8_t Mirror);
// The standing "001" picture 1000 + style word in the frame set of the
// action of the figure's frame-set byte.
void DrawHumanAltFigure(THuman& Human);
// The head picture of body types 3, 4 (faces) and 0 (the NPC's picture).
void DrawHumanHead(THuman& Human);
// As DrawHumanHead, the faces unmirrored and body type 4 in the frame set
// of action 0.
void DrawHumanHeadAlt(THuman& Human);
// The alternative portrait of a look type 3 or 4 figure (the player's own
// figure in a dialogue box); other looks draw nothing.
void DrawHumanPortraitSpecial(THuman& Human);
// The picture an item shown as a figure draws, by its list number.
int32_t ItemFigurePicture(uint8_t ListNumber);
