#pragma once
#include <functional>
#include <utility>
#include <vector>

// The program's global objects that start-up creates and shutdown frees,
// each listed by the file that defines it, so that a test run can tell which
// ones a test left behind. A program that does not link an owner lists
// nothing for it.
namespace platform {

struct TrackedSingleton {
  const char* Name;
  std::function<bool()> IsSet;
  // Empties the global without freeing the object: a test may have pointed
  // it at an object of its own.
  std::function<void()> Forget;
};

// Returns true, so that a namespace-scope constant can run it at start.
bool TrackSingleton(const char* Name, std::function<bool()> IsSet, std::function<void()> Forget);

template <typename T>
bool TrackSingleton(const char* Name, T*& Global) {
  return TrackSingleton(
      Name, [&Global] { return Global != nullptr; }, [&Global] { Global = nullptr; });
}

// A fixed array of slots, set while any slot holds an object.
template <typename Slots>
bool TrackSingletonSlots(const char* Name, Slots& Global, std::function<void()> Forget) {
  return TrackSingleton(
      Name,
      [&Global] {
        for (const auto& slot : Global)
          if (slot != nullptr) return true;
        return false;
      },
      std::move(Forget));
}

const std::vector<TrackedSingleton>& TrackedSingletons();

}  // namespace platform
