#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the emblem file reader: whole, short, long and empty files.
void WriteEnsignSeeds(const std::string& root);

}  // namespace fuzzseeds
