#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the alliance target: 43/4 lists (three guilds, one cut inside
// its names, a negative id), 43/1, 43/2, 43/3 and 43/8 bodies, and the
// stronghold state 39/65.
void WriteAllianceMessagesSeeds(const std::string& root);

}  // namespace fuzzseeds
