#pragma once
#include <string>

// Writes a small installation into Folder through the fixture writers, unless
// it is there already: the start options ("Sinfo.txt"), the single pictures
// of the start-up and loading screen, the web-shop button, the packs and
// list files the loading routine opens, the character figures' sets, and
// the rain map dressed with weather, clouds, scene elements and camps.
// An installation written before the battle-ground files existed gets them.
void WriteSampleInstallation(const std::string& Folder);

// "sample-install" beside the running program, never in the folder it was
// started from; "" when the program's own file is unknown.
std::string SampleInstallationFolder();

// The identity of this program's build that a sample it wrote is stamped
// with: its build id, else its file's size and time; "" when neither is known.
std::string SampleStampOfThisProgram();

// Writes the sample installation into Folder as above, unless this very
// program stamped it before. A first one is
// written beside it and moved into place whole, so copies of the program
// started together never play a half-written one. False when Folder is not
// an installation folder afterwards.
bool PrepareSampleInstallation(const std::string& Folder);
