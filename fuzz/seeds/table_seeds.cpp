// Seeds of the item table loader, scrambled with the keys the target uses.
#include "fuzz/seeds/table_seeds.h"

#include "data/item_layout.h"
#include "fixtures/table_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteTableSeeds(const std::string& root) {
  namespace f = tables::item_field;
  using fixtures::Bytes;
  using fixtures::TableFileWriter;
  const std::string t = "table_item";
  constexpr tables::TableKeys keys{0x5A, 0xA55A, 0x12345678, 3};

  // Builds a new writer on each call, so a change made for one seed can't reach the next.
  auto items = [&] {
    TableFileWriter w(tables::kItemLayout, keys);
    const uint16_t ids[] = {7, 39019, 60009, 34253, 25154};
    // Fields are derived from the id to vary the rows. Only 60009 is divisible by 3 and gets skill
    // 900; only 25154 is even and gets height 1, the others 2. Kind stays within 0 to 30 and the
    // equip position within 0 to 18.
    for (uint16_t id : ids) {
      w.Add()
          .Str(f::Name, f::NameCapacity, "Drink")
          .U16(f::Id, id)
          .U16(f::LookWord1, 1000)
          .U16(f::SkillId, uint16_t(id % 3 ? 0 : 900))
          .U8(f::Kind, uint8_t(id % 31))
          .U8(f::EquipPos, uint8_t(id % 19))
          .U8(f::HeldBack, 1)
          .Str(f::Description, f::DescriptionCapacity, "A Drink")
          .U8(f::Width, 1)
          .U8(f::Height, uint8_t(id % 2 + 1));
    }
    return w;
  };
  WriteSeed(root, t, "five_items", items().Write());
  WriteSeed(root, t, "header_only", TableFileWriter(tables::kItemLayout, keys).Write());
  TableFileWriter trailing = items();
  trailing.SetTrailing(100);
  WriteSeed(root, t, "trailing_partial", trailing.Write());
  TableFileWriter old = items();
  old.SetVersion(8);
  WriteSeed(root, t, "old_version", old.Write());
  TableFileWriter dupe = items();
  // Id 7 is already the first row's id; no other field is set here.
  dupe.Add().U16(f::Id, 7);
  WriteSeed(root, t, "duplicate", dupe.Write());
  TableFileWriter range = items();
  // 0x5A is 90, far above the 30 that items() can produce. Both calls must use the same index, so
  // that StoreRaw applies to the changed row.
  range.At(3).U8(f::Kind, 0x5A);
  range.StoreRaw(3);
  WriteSeed(root, t, "range_failure", range.Write());
  WriteSeed(root, t, "empty", Bytes{});
}

}  // namespace fuzzseeds
