#include "platform/singletons.h"

#include <utility>

namespace platform {
namespace {

// Filled during static initialisation, so it must exist before any owner's
// constant asks for it.
std::vector<TrackedSingleton>& List() {
  static std::vector<TrackedSingleton> list;
  return list;
}

}  // namespace

bool TrackSingleton(const char* Name, std::function<bool()> IsSet, std::function<void()> Forget) {
  List().push_back(TrackedSingleton{Name, std::move(IsSet), std::move(Forget)});
  return true;
}

const std::vector<TrackedSingleton>& TrackedSingletons() {
  return List();
}

}  // namespace platform
