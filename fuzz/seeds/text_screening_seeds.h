/*
 * Declares the function that writes the text screening seeds under root.
 */
#pragma once
#include <string>

namespace fuzzseeds {

void WriteTextScreeningSeeds(const std::string& root);

}  // namespace fuzzseeds
