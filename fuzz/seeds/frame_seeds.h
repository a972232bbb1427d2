#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the frame splitter: scrambled streams of the connection.
void WriteFrameSplitterSeeds(const std::string& root);

}  // namespace fuzzseeds
