#pragma once
#include <cstdint>

class THuman;
class TFq_TalkMsgFormPlus;

// The speaking character of a dialogue box: a display copy of the figure
// per box, drawn as the box's head portrait.

// Human nil clears the speaker. Mode asks for a full figure (never on
// MsgBox; an NPC needs a full-figure picture in its table entry); Flag is
// kept for the box's layout.
void SetBoxSpeaker(TFq_TalkMsgFormPlus& Box, THuman* Human, int32_t Mode, bool Flag);
// Draws Box's speaker copy at (X, Y); nothing without one.
void DrawBoxSpeaker(const TFq_TalkMsgFormPlus& Box, int32_t X, int32_t Y);
// Draws Box's speaker as a full figure at (X, Y): its face pose, its blink
// and, on the right, the mirrored second figure; nothing without one.
void DrawBoxFullFigure(const TFq_TalkMsgFormPlus& Box, int32_t X, int32_t Y);
// Frees every copy (program end, tests).
void ForgetBoxSpeakers();
