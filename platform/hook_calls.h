#pragma once
#include <functional>
#include <utility>

// Hooks of subsystems not built yet are empty std::functions: a call does
// nothing and a question gets its neutral answer.
namespace links {

template <class F, class... A>
void Call(const F& hook, A&&... args) {
  if (hook) hook(std::forward<A>(args)...);
}

template <class R, class... P, class... A>
R Ask(const std::function<R(P...)>& hook, R neutral, A&&... args) {
  return hook ? hook(std::forward<A>(args)...) : neutral;
}

}  // namespace links
