#pragma once
#include <string>
#include <vector>

#include "tests/support/fixture_writers.h"

// The server list file "SERVER.INI".
namespace fixtures {

// Lines joined by CR LF, the last one ended too; bytes kept as given (Big5).
Bytes MakeServerIni(const std::vector<std::string>& lines);

// Writes <Folder>/SERVER.INI with the given lines.
void WriteServerIni(const std::string& Folder, const std::vector<std::string>& lines);

// One group with one server on 127.0.0.1, for the sample installation.
void WriteSampleServerIni(const std::string& Folder);

}  // namespace fixtures
