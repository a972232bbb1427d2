#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the mail box file harness: the file's bytes.
void WriteMailDataSeeds(const std::string& root);

}  // namespace fuzzseeds
