#pragma once
#include <cstdint>

class THuman;
class TFq_TalkMsgFormPlus;

// The speaking character of a dialogue box: a display copy of the figure
// per box, drawn as the box's head portrait.

// Human nil clears the speaker. Mode asks for a full figure (never on
// MsgBox); Flag is kept for the box's layout.
void SetBoxSpeaker(TFq_TalkMsgFormPlus& Box, THuman* Human, int32_t Mode, bool Flag);
// Draws Box's speaker copy at (X, Y); nothing without one.
void DrawBoxSpeaker(const TFq_TalkMsgFormPlus& Box, int32_t X, int32_t Y);
// Frees every copy (program end, tests).
void ForgetBoxSpeakers();
