#pragma once
#include <cstdint>
#include <string_view>

class THuman;
class TFollowNpc;

// Drawing the pet training windows share: their glyph-strip numbers, the
// class room's large backdrop and the display figure the training windows
// copy their pet into.

// A number in the "Num_MainInfo" strip, digit k (from 0) at
// X + k x (strip width - 4). Negative numbers draw nothing.
void DrawTrainingNumber(int32_t X, int32_t Y, int32_t Number);
// A share 0..1 as whole per cent after an EXP bar at Left: the digits from
// Left + 26, the per-cent glyph at Left + 28 + (strip width - 4) x digits.
void DrawTrainingPercent(int32_t Left, int32_t Y, double Share);
// A level in the ten white digits of "Num_White3_1", digit j (from 1) at
// X + (j + 1) x (strip width - 1).
void DrawTrainingLevel(int32_t X, int32_t Y, int32_t Level);
// The large JPEG picture of that name at the screen point: looked up, and
// loaded from the packs when absent. False when no pack holds it.
bool DrawTrainingBackdrop(std::string_view Name, int32_t X, int32_t Y);

// The shared display figure of the training windows: the class room makes
// it and frees it; the period lights take the pet's id from it and the
// class result its name. Null until the class room exists.
extern THuman* DisplayFigure2;
// Busy while a class plays, idle otherwise.
extern bool DisplayFigure2Busy;
// Copies the pet's basic look, id and name into it and marks it idle.
void CopyPetToDisplayFigure2(const TFollowNpc& Pet);
