#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the fort editor's target: 70/8 payloads of every case (entry,
// leave, switch, one slot, a layout whole and cut, the failure flags).
void WriteFortEditorSeeds(const std::string& root);

}  // namespace fuzzseeds
