// Seeds of the skill table loader, scrambled with the keys the target uses.
#include "fuzz/seeds/table_skill_seeds.h"

#include "data/skill_layout.h"
#include "fixtures/table_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteTableSkillSeeds(const std::string& root) {
  namespace f = tables::skill_field;
  using fixtures::Bytes;
  using fixtures::TableFileWriter;
  const std::string t = "table_skill";
  constexpr tables::TableKeys keys{0xC3, 0x3CC3, 0x0F1E2D3C, 2};

  // Each call starts a fresh table with keys counted from 1, so the five rows get keys 1 to 5 in
  // the order of the ids.
  auto skills = [&] {
    TableFileWriter w(tables::kSkillLayout, keys);
    const uint16_t ids[] = {10050, 10006, 14020, 20001, 60047};
    uint16_t key = 1;
    // The remainders spread the values: growth kinds are 0, 1, 1, 0, 2 and SP percents 0, 50, 0,
    // 50, 100. The percent can reach 4 * 50 = 200 at most, which fits the byte. Odd ids get no
    // grade experience.
    for (uint16_t id : ids) {
      w.Add()
          .Str(f::Name, f::NameCapacity, "Skill")
          .U16(f::Id, id)
          .U16(f::Key, key++)
          .U8(f::MaxGrade, 20)
          .U8(f::GrowthKind, uint8_t(id % 3))
          .U8(f::SpPercent, uint8_t(id % 5 * 50))
          .I32(f::GradeExp, id % 2 ? 0 : 1000)
          .Str(f::Description, f::DescriptionCapacity, "Description");
    }
    return w;
  };
  WriteSeed(root, t, "five_skills", skills().Write());
  WriteSeed(root, t, "header_only", TableFileWriter(tables::kSkillLayout, keys).Write());
  TableFileWriter old = skills();
  old.SetVersion(10);
  WriteSeed(root, t, "old_version", old.Write());
  TableFileWriter dupe = skills();
  dupe.Add().U16(f::Id, 10050);
  WriteSeed(root, t, "duplicate_id", dupe.Write());
  TableFileWriter highKey = skills();
  highKey.Add().U16(f::Id, 3).U16(f::Key, 501);
  // Key 1 already belongs to skill 10050, while id 4 is new, so only the key repeats.
  highKey.Add().U16(f::Id, 4).U16(f::Key, 1);
  WriteSeed(root, t, "key_beyond_and_duplicate", highKey.Write());
  WriteSeed(root, t, "empty", Bytes{});
  // Plain text, not a table: the second data row has a negative number and ends in a bare LF, and
  // the last row stops after one field.
  const std::string sounds = "header\r\n10001 W012345 00100 001\r\n10002 W0999   -0001 255\n1\r\n";
  WriteSeed(root, t, "sound_text", Bytes(sounds.begin(), sounds.end()));
}

}  // namespace fuzzseeds
