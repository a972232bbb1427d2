#pragma once
#include <string>

namespace platform {

// Zeroes the whole buffer of a password or key, also what a move or a shorter
// value left behind in it, then empties it.
inline void WipeSecret(std::string& secret) {
  secret.resize(secret.capacity());
  volatile char* p = secret.data();
  for (size_t i = 0; i < secret.size(); ++i)
    p[i] = 0;
  secret.clear();
}

}  // namespace platform
