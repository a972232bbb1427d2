#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the message-body harness: rests of bodies after the kind codes.
void WriteFieldReaderSeeds(const std::string& root);

}  // namespace fuzzseeds
