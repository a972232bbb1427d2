#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fixture_writers.h"

// Files of the program start: scrambled agreement files and text files.
namespace fixtures {

// One record per line: a length byte and the line's bytes XOR'd with key.
// Lines longer than 255 bytes are cut.
Bytes MakeAgreementDat(const std::vector<std::string>& lines, uint8_t key);

// Lines joined by CR LF, the last one ended too.
Bytes MakeTextLines(const std::vector<std::string>& lines);

}  // namespace fixtures
