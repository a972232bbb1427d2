#pragma once
#include <functional>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"

namespace fuzzseeds {

// Writes one seed file as <root>/<target>/<name>.
void WriteSeed(const std::string& root, const std::string& target, const std::string& name,
               const fixtures::Bytes& bytes);

// Every seed writer, one per target; defined in registry.cpp.
std::vector<std::function<void(const std::string& root)>> Writers();

}  // namespace fuzzseeds
