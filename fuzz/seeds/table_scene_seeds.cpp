// Seeds of the scene, building, recipe, skill menu, robot and talk loaders,
// scrambled with the keys the target uses; each starts with the byte that
// chooses the table.
#include "fuzz/seeds/table_scene_seeds.h"

#include "data/building_layout.h"
#include "data/recipe_menu_layouts.h"
#include "data/robot_talk_layouts.h"
#include "data/scene_layout.h"
#include "fixtures/table_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {
namespace {

using fixtures::Bytes;
using fixtures::TableFileWriter;

constexpr tables::TableKeys kKeys{0x5A, 0xA55A, 0x12345678, 3};
// This string is built during static initialization, so the writer must not be called from another
// file's static initializer, which could run earlier.
const std::string kTarget = "table_scene";

void Seed(const std::string& root, const std::string& name, uint8_t table, const Bytes& file) {
  // The table byte goes in front of the finished file and is not scrambled with it. The numbers
  // passed here must match the target's choice of table.
  Bytes bytes{table};
  bytes.insert(bytes.end(), file.begin(), file.end());
  WriteSeed(root, kTarget, name, bytes);
}

// The valid file, its empty, header-only, wrong-version and trailing forms.
void SeedForms(const std::string& root, const std::string& name, uint8_t table,
               const TableFileWriter& valid) {
  Seed(root, name, table, valid.Write());
  // Even the empty form is one byte long, since Seed still writes the table byte.
  Seed(root, name + "_empty", table, {});
  // Trailing bytes and version are set on separate copies, so a seed never carries both changes.
  TableFileWriter trailing = valid;
  trailing.SetTrailing(7);
  Seed(root, name + "_trailing", table, trailing.Write());
  TableFileWriter old = valid;
  old.SetVersion(0);
  Seed(root, name + "_old_version", table, old.Write());
}

// The ids are out of order on purpose of coverage: 100 comes after 20002. The type is id % 16,
// which gives 0, 4, 13, 1, 2 and 4, and only 20001 and 20002 get the instance marker.
TableFileWriter Scenes() {
  namespace f = tables::scene_field;
  TableFileWriter w(tables::kSceneLayout, kKeys);
  const uint16_t ids[] = {10000, 10500, 11197, 20001, 20002, 100};
  for (uint16_t id : ids) {
    w.Add()
        .U16(f::Id, id)
        .Str(f::Name, f::NameCapacity, "Scene")
        .Str(f::Music, f::MusicCapacity, "m1")
        .U8(f::SceneType, uint8_t(id % 16))
        .U8(f::InstanceMarker, id > 20000 ? 1 : 0);
  }
  return w;
}

// Every row names building 100 as its first prerequisite, so row 100 refers to itself. The
// exponent is given as the raw bytes of a little-endian double.
TableFileWriter Buildings() {
  namespace f = tables::building_field;
  TableFileWriter w(tables::kBuildingLayout, kKeys);
  for (uint16_t id : {100, 120, 104}) {
    w.Add()
        .U16(f::Id, id)
        .U16(f::CostGold, 100)
        .U16(f::Duration, 30)
        .U16(f::Prereq1, 100)
        .Raw(f::CostExponent, {0, 0, 0, 0, 0, 0, 0, 0x40});  // 2.0
  }
  return w;
}

TableFileWriter Recipes() {
  namespace f = tables::compound_field;
  TableFileWriter w(tables::kCompoundLayout, kKeys);
  // Only ingredient index 2 is set here, so the filled slot comes after two that are not set.
  w.Add().U16(f::RecipeId, 39198).U16(f::IngredientItem(2), 37080).U16(f::Product, 5);
  w.Add().U16(f::RecipeId, 25158).U16(f::Product, 38050).U16(f::IngredientItem(0), 25157);
  // Repeats recipe id 25158 with another product and a second id, so the two rows can be told
  // apart.
  w.Add().U16(f::RecipeId, 25158).U16(f::SecondId, 9).U16(f::Product, 7);
  return w;
}

TableFileWriter SkillMenu() {
  namespace f = tables::skill_menu_field;
  TableFileWriter w(tables::kSkillMenuLayout, kKeys);
  w.Add().U16(f::SkillId, 100).U16(f::MenuValue, 1);
  // Skill 100 again, this time hidden and with no menu value set.
  w.Add().U16(f::SkillId, 100).U8(f::Hidden, 1);
  w.Add().U16(f::SkillId, 200).U16(f::MenuValue, 2);
  return w;
}

TableFileWriter Robots() {
  namespace f = tables::robot_field;
  TableFileWriter w(tables::kRobotLayout, kKeys);
  w.Add().U16(f::Id, 7).U16(f::Figure, 500).Str(f::Name, f::NameCapacity, "Mech");
  // Shares figure 500 with robot 7, under its own id, and has no name set.
  w.Add().U16(f::Id, 8).U16(f::Figure, 500).U16(f::ThirdPart, 9);
  return w;
}

TableFileWriter Talks() {
  namespace f = tables::talk_field;
  TableFileWriter w(tables::kTalkLayout, kKeys);
  w.Add().U16(f::Id, 1).Str(f::Text, f::TextCapacity, "Pay #P 0050 /#P gold");
  // The marks stand in reverse order: a closing one with nothing open, then an opening one that is
  // never closed.
  w.Add().U16(f::Id, 2).Str(f::Text, f::TextCapacity, "a /#P b #P");
  // Id 1 returns with a different text, which shows which of the two rows a reader keeps.
  w.Add().U16(f::Id, 1).Str(f::Text, f::TextCapacity, "duplicate");
  return w;
}

}  // namespace

void WriteTableSceneSeeds(const std::string& root) {
  SeedForms(root, "scenes", 0, Scenes());
  TableFileWriter squatter = Scenes();
  // Only the id is set on this row; it joins the six regular scenes.
  squatter.Add().U16(tables::scene_field::Id, 61001);
  Seed(root, "scenes_generated_id", 0, squatter.Write());
  SeedForms(root, "buildings", 1, Buildings());
  SeedForms(root, "recipes", 2, Recipes());
  // A writer without any added row gives the header alone.
  Seed(root, "recipes_header_only", 2, TableFileWriter(tables::kCompoundLayout, kKeys).Write());
  SeedForms(root, "skill_menu", 3, SkillMenu());
  SeedForms(root, "robots", 4, Robots());
  SeedForms(root, "talk", 5, Talks());
}

}  // namespace fuzzseeds
