#pragma once
#include <cstdint>

// The status bar of one fighter, every frame of a battle after the field is
// drawn. Without the hover mode it is the fighter standing on the cell under
// the mouse (shown, no move pending); with it the hovered fighter of the
// manager (shown), which a fighting player sees only while the round runs or
// the command countdown does.
void DrawHoverFighterInfo();
// The slot whose status bar that draws; 0 none.
int32_t HoverInfoSlot();
