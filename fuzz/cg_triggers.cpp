// The help-mode trigger text: read or refused, never past its 600 areas.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "features/events/cg_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TCgTriggers triggers{};
  try {
    ReadCgEveTriggers(std::string_view(reinterpret_cast<const char*>(data), size), triggers);
  } catch (const ECgEveError&) {
    return 0;
  }
  for (const T_CgEve& t : triggers)
    (void)t.Contains(t.Left + 1, t.Top + 1);
  return 0;
}
