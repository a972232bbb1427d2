#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the world map's city replies: the payload from the minor on of
// a founded, moved, removed city, its status and guild, the occupation
// list and cell, the protection list cut short and the point notices.
void WriteWorldVillageSeeds(const std::string& root);

}  // namespace fuzzseeds
