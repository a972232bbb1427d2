#pragma once
#include <cstdint>
#include <string_view>

#include "actors/figure_links.h"

class THuman;

// The drawing of an actor: the one entry that puts a character of any kind
// on the screen, and the pieces other drawing code asks about a figure.
namespace figure {

// Hit 1 in scene drawing (hover detection), 0 for figures that must not
// react; blend 1 normal; alpha 0..255; tint 0 none.
void Draw(THuman& actor, uint8_t hit, uint8_t blend, int32_t alpha, int32_t tint);
// The after-image copies of after-image mode 7.
void DrawTrailCopies(THuman& actor);

// --- Shifts of one drawing (draw_offsets.cpp) -------------------------------
// Called by the layer drawing before (true) and after (false) it draws the
// actor: the jump arc, the after-images of trail modes 3..6, the two battle
// lifts and mode 7's copies; after drawing it takes the shifts back. Nothing
// while an after-image is being drawn.
void ApplyDrawOffsets(THuman& actor, bool before);
inline void DrawAttachments(THuman& actor, bool before) {
  ApplyDrawOffsets(actor, before);
}
// The lift of a jump with `distanceLeft` pixels still to go: 0 at both ends,
// 83 half way.
int32_t JumpLift(int32_t distanceLeft, uint16_t jumpDistance);
void JumpArc(THuman& actor);
void DrawTrailFade(THuman& actor);               // mode 3
void DrawTrailPair(THuman& actor, bool before);  // mode 4
void DrawTrailBlink(THuman& actor);              // mode 5
void DrawTrailDash(THuman& actor);               // mode 6
void HoldScreenY(THuman& actor, bool before);
void LiftScreenY(THuman& actor, bool before);

// --- Body (figure.cpp) ------------------------------------------------------
void DrawFigure(THuman& actor, const TDrawParams& p);
void DrawBody(THuman& actor, const TDrawParams& p);
void DrawBodyByType(THuman& actor, const TDrawParams& p);
// The actor standing on a window, its feet at (X + 110, Y + 205), or at
// (X + 115, Y + 205) in the other pose; no hover.
void DrawWindowFigure(THuman& actor, int32_t x, int32_t y, bool altPose);
// The body in the robot costume's motions: the frame set remapped for this
// drawing only; a drawing error ends this body, not the frame.
void DrawRemappedBody(THuman& actor);
void DrawNpcFigure(THuman& actor, uint16_t recordIndex, uint16_t robotKey, const TDrawParams& p,
                   int32_t picture);
void DrawRobotParts(THuman& actor, uint16_t robotKey, const TDrawParams& p);
// Pose class 0, 1, 2 or 6 of an item for this actor.
uint8_t WeaponPoseOf(const THuman& actor, uint16_t item);
void DrawPortrait(THuman& actor, int32_t x, int32_t y, bool firearm);
// A creature alone, from the member of the "002" sets that holds the picture;
// nothing when none holds it. True when the mouse hit it.
bool DrawCreature(THuman& actor, int32_t picture, uint8_t frameSet, const TDrawParams& p);
// The fishing rod picture of the actor's rod grade.
int32_t RodPicture(const THuman& actor);

// --- Metrics and overlays (figure_metrics.cpp) --------------------------------
int32_t FrameHeight(THuman& actor);
int32_t FrameWidth(THuman& actor);
bool RobotFlag(const THuman& actor, uint8_t flag);
bool HasFullFigure(const THuman& actor, uint8_t flag);
void DrawHpBar(THuman& actor, int32_t dx, int32_t dy);
void DrawExpGain(THuman& actor, int32_t dx, int32_t dy);
// Message 11/6 (payload from the minor on): another player in view shows
// emoticon 118.
void RevEmoticon118(std::string_view payload);

// --- Lights over the figure (figure_lights.cpp) -------------------------------
// In a battle, for players, class-4000 NPCs and turn-ready fighters: the
// stance light (Light3, started by the battle) over the stance frame sets
// 40..43, rewound in any other pose.
void DrawBattleStanceLight(THuman& actor);
// The equipment glow: a turn-ready fighter's look light, else the special
// look light of the shown weapon, else the glow of GlowLevel (kept from the
// forge levels of the worn slots 1..6, or as the server set it). Players,
// pets and partners only, none of them while bathing, in a marriage action,
// in a castle figure or a view mode.
void DrawEquipGlow(THuman& actor);
// The level aura of Potential 1..10, under the same rules; a special look
// light takes its place.
void DrawLevelAura(THuman& actor);

}  // namespace figure

namespace net {
class Dispatcher;
}
// The handler of message 11/6.
void RegisterFigureMessages(net::Dispatcher& handlers);
