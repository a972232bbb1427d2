#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the city messages' target: a major byte (92 or 89) and the
// payload from the minor on: the demo city's layout whole and cut inside a
// record, its task queue and entry, times, a task state change, removals,
// a disaster of each kind, an event record and the view's start.
void WriteCityMessagesSeeds(const std::string& root);

}  // namespace fuzzseeds
