#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"

namespace fuzzseeds {

// Writes one seed file as <root>/<target>/<name>.
void WriteSeed(const std::string& root, const std::string& target, const std::string& name,
               const fixtures::Bytes& bytes);

// One part of a message-body input as the fuzz targets split it: a mode
// byte (where the bytes go), a length byte, the bytes.
struct SeedChunk {
  uint8_t Mode;
  std::string Bytes;  // a body from the minor on, or the mode's own bytes
};
inline fixtures::Bytes SeedInput(const std::vector<SeedChunk>& chunks) {
  fixtures::Bytes b;
  for (const SeedChunk& c : chunks) {
    b.push_back(c.Mode);
    b.push_back(uint8_t(c.Bytes.size()));
    b.insert(b.end(), c.Bytes.begin(), c.Bytes.end());
  }
  return b;
}

// Every seed writer, one per target; defined in registry.cpp.
std::vector<std::function<void(const std::string& root)>> Writers();

}  // namespace fuzzseeds
