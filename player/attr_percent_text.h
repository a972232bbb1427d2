#pragma once
#include <cstdint>
#include <string>

// The hint of a percentage slider: PercentOf the maximum that Kind names and
// Percent, then "(", Percent and "%)" ("250(50%)"). Kind 1 the local
// player's maximum HP, 2 its maximum SP, 3 and 4 the same of the current
// partner; with no such figure (no partner chosen) the number is left out
// ("(50%)"). Other kinds give an empty text.
std::string AttrPercentText(int32_t Kind, int32_t Percent);
