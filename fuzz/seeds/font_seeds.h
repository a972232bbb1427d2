#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the font loader: whole, cut and empty font files.
void WriteFontSeeds(const std::string& root);

}  // namespace fuzzseeds
