#pragma once
#include <cstdint>

// The installed content level (3 to 6), found once at the start of loading
// from the size of "jma\001.jma", and the installed flags numbered 1 to 6
// (only 4, 5 and 6 are ever set). Written before any window is created and
// read everywhere after.
extern uint8_t ExpansionLevel;
extern uint8_t ExpansionInstalled[7];  // index = flag number; [0] unused

// The level a "jma\001.jma" of Size bytes stands for (-1: no size).
uint8_t ExpansionLevelOfSize(int64_t Size);
