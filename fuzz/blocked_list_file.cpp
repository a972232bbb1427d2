// The blocked-players list file: any bytes read as the list, with either key.
// Reading never throws or reads outside the input, and what is written back
// reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "features/social/blocked_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t key = data[0];
  const auto entries = ReadBlockedFile(data + 1, size - 1, key);
  const auto first = WriteBlockedFile(entries, key);
  const auto once = ReadBlockedFile(first.data(), first.size(), key);
  const auto bytes = WriteBlockedFile(once, key);
  const auto twice = ReadBlockedFile(bytes.data(), bytes.size(), key);
  if (twice.size() != once.size()) std::abort();
  for (size_t i = 0; i < once.size(); ++i)
    if (twice[i].Name != once[i].Name || twice[i].Id != once[i].Id) std::abort();
  return 0;
}
