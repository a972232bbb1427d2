#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The chat lines of what a prize game's paid play earned, told by the value
// that may follow the 35/4 balance: the mall bonus won, or that the bonus
// already stands at its ceiling. Nothing for another game, none running, or a
// value that is not a positive count.
std::vector<std::string> PointsWonLines(uint8_t GameType, double Won, int32_t MallBonus);
// Writes those lines for the running game to the chat log.
void TellPointsWon(double Won);
