// The command-button layout file's reader: whatever the bytes, it takes at
// most fourteen whole places and tells the fast-move byte only when the
// places before it were whole.
#include <cstddef>
#include <cstdint>

#include "battle/ui/method_btn_form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TMethodButtonFile f = ReadMethodButtonFile(data, size);
  if (f.HasLayout != (size > 0)) __builtin_trap();
  if (f.HasLayout && f.Layout != data[0]) __builtin_trap();
  if (f.Places.size() > 14 || 1 + 8 * f.Places.size() > size + (size == 0 ? 1 : 0))
    __builtin_trap();
  if (f.FastMove > 1 || f.FastMove < -1) __builtin_trap();
  if (f.FastMove == 1 && (size <= 1 + 8 * f.Places.size() || data[1 + 8 * f.Places.size()] != 1))
    __builtin_trap();
  return 0;
}
