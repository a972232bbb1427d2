#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the guild pages' target: 39/68 payloads (whole, five records,
// cut inside a record, the minor alone) and emblem files (good, short,
// longer than an emblem, empty).
void WriteGuildPagesSeeds(const std::string& root);

}  // namespace fuzzseeds
