#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"

namespace fuzzseeds {

// One input of the animation-set reader: u32 length of the ".jma", its
// bytes, then the ".jxa" (absent when the input ends with the ".jma").
fixtures::Bytes JoinJmaSetInput(const fixtures::Bytes& jma, const fixtures::Bytes* jxa);
// False when the input is shorter than its length field says. Inline: the
// fuzz target links no seed code.
inline bool SplitJmaSetInput(const uint8_t* data, size_t size, std::vector<uint8_t>& jma,
                             std::optional<std::vector<uint8_t>>& jxa) {
  if (size < 4) return false;
  const uint64_t length = uint64_t(data[0]) | uint64_t(data[1]) << 8 | uint64_t(data[2]) << 16 |
                          uint64_t(data[3]) << 24;
  if (length > size - 4) return false;
  jma.assign(data + 4, data + 4 + length);
  if (4 + length < size)
    jxa.emplace(data + 4 + length, data + size);
  else
    jxa.reset();
  return true;
}

// Seeds of the animation-set reader.
void WriteJmaSetSeeds(const std::string& root);

}  // namespace fuzzseeds
