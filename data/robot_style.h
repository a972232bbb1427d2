#pragma once
#include <cstdint>

// The robot-style window's item table: rows 1 to 5 of columns 1 to 6 (row 0
// and column 0 hold 0 and are not searched).
extern const uint16_t RobotStyleItems[6][7];
