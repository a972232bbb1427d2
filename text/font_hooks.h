#pragma once
#include <cstdint>

// What the shell calls of the text renderer at start-up, per frame and at
// shutdown.

// Creates DrawFont from ExeDir + "Font" and points it at the 800 x 600
// FrameBuffer.
void CreateDrawFont();
// Frees DrawFont (its fonts and the glyph cells).
void FreeDrawFont();
// Per frame and on resize: the display's current size over FrameBuffer.
void SetTextTarget(int32_t Width, int32_t Height);
// Per frame: while in the game world, frees the glyph caches when more than
// 60,000 ms have passed since the last time.
void FreeGlyphCachesWhenDue(bool InGameWorld);
