// The skill table's loader through the shared table reader, a sweep of the
// lookups and grade curves over whatever it indexed, and the same bytes read
// as the sound-correction text.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string_view>

#include "data/skill_table.h"
#include "data/table_file.h"

namespace {

// The seeds are scrambled with these (tests/support's table writers).
constexpr tables::TableKeys kSeedKeys{0xC3, 0x3CC3, 0x0F1E2D3C, 2};

void Sweep(const TFSkill& skills) {
  for (uint32_t n = 0; n <= skills.RecordCount() + 1u; ++n) {
    const uint16_t id = skills.Record(n).U16(22);
    (void)skills.GetName(id);
    (void)skills.IdOfKey(skills.GetKey(id));
    (void)skills.IsPassive(id);
    (void)skills.IsByte52Skill(id);
    (void)skills.SoundSlotOf(id);
    try {
      (void)skills.GetSpCost(id, 65535);
      (void)skills.GradeOfExp(id, 1'000'000);
      (void)skills.GetTotalFibExp(id, 60);
    } catch (const std::exception&) {
      // Overflows and range failures are the callers' to catch.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto* skills = new TFSkill();
  tables::ListNoticeSink notices;
  const std::span<const uint8_t> bytes(data, size);
  for (const tables::TableKeys& keys : {kSeedKeys, tables::TableKeys{}}) {
    skills->LoadFromBytes(bytes, keys, notices);
    Sweep(*skills);
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  skills->LoadSkillSounds(text, [](std::string_view name) { return name.size() % 2 == 1; });
  Sweep(*skills);
  return 0;
}
