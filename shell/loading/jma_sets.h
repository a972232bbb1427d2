#pragma once
#include <string>
#include <vector>

namespace shell {

// The names of the animation sets the loading routine makes, in order.
std::vector<std::string> JmaSetNames();

}  // namespace shell
