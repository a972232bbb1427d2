#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the table loaders: small valid tables and their broken forms.
void WriteTableSeeds(const std::string& root);

}  // namespace fuzzseeds
