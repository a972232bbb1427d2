#pragma once
#include <string>

// Plays a sound file of the installation (a name relative to the program
// folder) the way the toolkit's own sounds go; an empty name plays nothing.
void PlayBoxSound(const std::string& File);
