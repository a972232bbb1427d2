// The skill tree pages' outside bytes: the first input byte picks the menu
// line file reader or the companion levels reply (15/34, from the minor on);
// the rest is the file or the reply.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "features/skills/partner_skill_view.h"
#include "features/skills/skill_tree_view.h"
#include "net/field_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    static TSkillMenuLines lines;
    lines = {};
    const int32_t count = ParseSkillMenuLines(bytes, lines);
    if (count != int32_t(bytes.size() / 16)) __builtin_trap();
    for (int32_t n = count + 1; n <= kSkillMenuLineSlots; ++n)
      if (lines[size_t(n)].Kind != 0) __builtin_trap();
  } else {
    static TSkillNpcViewForm form;
    try {
      form.RevSkillPages(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::out_of_range&) {
    }
  }
  return 0;
}
