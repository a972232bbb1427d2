#pragma once
#include <string>

// Writes a small installation (pictures in a pack, loose skin pictures, a list
// file) into Folder through the fixture writers, unless it is there already.
void WriteSampleInstallation(const std::string& Folder);
