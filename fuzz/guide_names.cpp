// The guide book's name file: whatever the text, reading stops at a bad line
// or a 43rd entry naming that entry, and keeps only the entries before it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "features/travel/first_book_form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TGuideNames names =
      ParseGuideNames(std::string_view(reinterpret_cast<const char*>(data), size));
  if (names.BadEntry < 0 || names.BadEntry > kGuideMaps + 1) __builtin_trap();
  if ((names.BadEntry == 0) != names.Error.empty()) __builtin_trap();
  if (!names.Entries[0].Caption.empty() || names.Entries[0].Number != 0) __builtin_trap();
  if (names.BadEntry != 0)
    for (size_t n = size_t(names.BadEntry); n <= size_t(kGuideMaps); ++n)
      if (!names.Entries[n].Caption.empty() || names.Entries[n].Number != 0) __builtin_trap();
  return 0;
}
