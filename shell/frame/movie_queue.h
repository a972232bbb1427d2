#pragma once
#include <deque>
#include <string>

// Cut-scene files waiting to be played; the in-game frame takes them.
extern std::deque<std::string>* MovieQueue;
