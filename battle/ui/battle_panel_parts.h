#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rect.h"

class THuman;
class TFightHum;

// What the partner panels, the mini panels and the team heads draw alike:
// pictures cut to a bar's share, digit strips, effect icons with their tips
// and an NPC's small figure.
namespace battle_panels {

// The picture's index; -1 when it is missing or there is no database.
int32_t Picture(std::string_view name);
int32_t PictureWidth(int32_t picture);
int32_t PictureHeight(int32_t picture);
void Draw(int32_t picture, int32_t x, int32_t y);
// The picture's left part of the width (its whole height); nothing for a
// width of 0 or less; a width past the picture is cut to the picture.
void DrawCut(int32_t picture, int32_t x, int32_t y, int64_t width);

// The filled width of a bar: width x value / max truncated, 0 for a
// maximum of 0 or less (the rail alone shows) and never past the picture.
int64_t TruncBarWidth(int64_t width, int64_t value, int64_t max);
// The share in per cent rounded up and kept within 0..100; 0 for a
// maximum of 0 or less.
int32_t CeilPercent(int64_t value, int64_t max);

// The digits of the text, glyph d of the strip being the source rectangle
// (0, d x rowStep, width, height / rows), digit k at x + step x (k - 1).
void DrawStripDigits(int32_t picture, int32_t rows, int32_t rowStep, int32_t x, int32_t y,
                     int32_t step, const std::string& digits);

bool MouseIn(const TRect& r);
TPoint MousePoint();
// The tip box of the battle windows with its bottom right at (x, y).
void Tip(int32_t x, int32_t y, std::string_view text);

// The EXP tip of the partner panels and the status panel: the text in a
// box 8 x length + 7 wide and 17 high whose top-left corner is 1 pixel left
// of and 23 above the mouse, filled translucently (alpha 200) with the tips'
// fill and framed in navy.
void DrawMouseTipBox(int32_t mouseX, int32_t mouseY, std::string_view text);

// The icon of an effect (the item's picture for the item-borne skills,
// else the skill's icon) stretched from its 26 x 26 corner into the
// rectangle, with the item's or the skill's name as a tip beside the mouse
// while the mouse is over it. False when the icon is missing; a failure in
// the drawing is logged and counts as missing.
bool DrawEffectIcon(uint16_t skill, const TRect& at);
// "Icon_DieOverTime" from its 32 x 32 corner, with the tip "Died 3 times".
bool DrawDieOverTimeIcon(const TRect& at);

// The figure's frame of the NPC table's small figure of the NPC, drawn at
// the figure's screen point with the tint; false when the record or its
// picture is missing.
bool DrawNpcFigure(THuman& figure, uint32_t npcId, int32_t tint);

// The local player's id; 0 without one.
uint32_t LocalId();
// The local player takes part in a battle that has a field.
bool InBattle();
// Its battle role (0 none, 4 spectator).
uint8_t LocalRole();

}  // namespace battle_panels
