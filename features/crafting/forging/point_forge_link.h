#pragma once
#include <cstdint>

// What the forging window asks of the point forging window: whether it is
// open and running continuous tries, hiding it, and opening it on the
// forging window's target (mode 1, forging equipment).
bool PointForgeWindowVisible();
bool PointForgeRunning();
void HidePointForgeWindow();
void OpenPointForgeWindow(uint8_t Owner, bool FromInventory, uint8_t Position);
