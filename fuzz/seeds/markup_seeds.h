/*
 * Declares the writer of the markup parser's sample inputs under root.
 */
#pragma once
#include <string>

namespace fuzzseeds {

void WriteMarkupSeeds(const std::string& root);

}  // namespace fuzzseeds
