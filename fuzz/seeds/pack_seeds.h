#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the picture-pack, list-file and BMP readers.
void WritePackFirstSeeds(const std::string& root);
void WritePackSecondSeeds(const std::string& root);
void WriteListFileSeeds(const std::string& root);
void WriteBmpSeeds(const std::string& root);

}  // namespace fuzzseeds
