#pragma once
#include <cstdint>

class TFollowNpc;

// A pet standing in a service window: the figure takes the look of the NPC
// record `NpcId` (its four look numbers) and is drawn at (X, Y) in the
// standing pose, greyed when the pet's loyalty is gone. Nothing for an id
// the NPC table lacks.
void DrawServicePetFigure(TFollowNpc& Figure, uint32_t NpcId, const TFollowNpc& Pet, int32_t X,
                          int32_t Y);
