/*
 * Declares the writer of the memo target's scripted inputs under root.
 */
#pragma once
#include <string>

namespace fuzzseeds {

void WriteMemoTypingSeeds(const std::string& root);

}  // namespace fuzzseeds
