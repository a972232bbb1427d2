/*
 * Checks two tables loaded from encoded files, one of recipes and one of skill menu positions. The
 * tests build a file image with a writer, load it with the same keys, then compare records,
 * lookups and notices. A successful recipe load adds four fixed recipes behind those of the file.
 * A skill menu reload also rebuilds the global SkillMenuList and SkillMenuCount, so its fixture
 * resets those globals after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/compound_table.h"
#include "data/recipe_menu_layouts.h"
#include "data/skill_menu_table.h"
#include "fixtures/table_writers.h"
#include "platform/files.h"

namespace {

using fixtures::TableFileWriter;
using fixtures::TableRecord;
using Notices = std::vector<std::string>;
namespace C = tables::compound_field;
namespace M = tables::skill_menu_field;

constexpr tables::TableKeys kKeys{0x66, 0x9966, 0x55AA55AA, 1};

// Returns the new record so that a test can chain further fields onto it. Ingredient slots count
// from 0, so item1 and count1 go into slot 0.
TableRecord& AddRecipe(TableFileWriter& w, uint16_t recipe, uint16_t product, uint16_t item1 = 0,
                       uint8_t count1 = 0) {
  return w.Add()
      .U16(C::RecipeId, recipe)
      .U16(C::Product, product)
      .U16(C::IngredientItem(0), item1)
      .U8(C::IngredientCount(0), count1);
}

std::unique_ptr<TFCompound2> LoadRecipes(const TableFileWriter& w, tables::NoticeSink& notices) {
  auto table = std::make_unique<TFCompound2>();
  table->LoadFromBytes(w.Write(), kKeys, notices);
  return table;
}

TEST(CompoundTable, HeaderOnlyFileHoldsTheFourFixedRecipes) {
  tables::ListNoticeSink notices;
  auto recipes = LoadRecipes(TableFileWriter(tables::kCompoundLayout, kKeys), notices);
  EXPECT_TRUE(notices.Notices.empty());
  ASSERT_EQ(recipes->Count(), 4);
  // All four fixed recipes share id 25191; a product of 0 accepts any of them, so the first record
  // answers.
  EXPECT_EQ(recipes->FindRecipe(25191, 0), 1);
  struct Expected {
    uint16_t items[3];
    uint8_t slots;
  };
  const Expected expected[] = {
      {{25170, 25171, 25172}, 3},
      {{25188, 25172, 0}, 2},
      {{25189, 25171, 0}, 2},
      {{25190, 25170, 0}, 2},
  };
  for (uint16_t n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    const tables::RecordView r = recipes->Record(n);
    EXPECT_EQ(r.U16(C::RecipeId), 25191);
    EXPECT_EQ(r.U16(C::Product), 38069);
    EXPECT_EQ(r.U8(C::Quantity), 1);
    EXPECT_EQ(r.U16(C::CraftTime), 5);
    EXPECT_EQ(r.U8(C::SlotsInUse), expected[n - 1].slots);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(r.U16(C::IngredientItem(i)), expected[n - 1].items[i]);
      // Item 0 marks an unused slot and its count must be 0 as well: record 2 holds 25188, 25172,
      // 0, so its counts are 1, 1, 0 and two slots are in use.
      EXPECT_EQ(r.U8(C::IngredientCount(i)), expected[n - 1].items[i] ? 1 : 0);
    }
  }
}

TEST(CompoundTable, FixedRecipesNeedFourFreeRecords) {
  // The table holds 1000 records. 996 + 4 fills it exactly; 997 + 4 would need 1001, and then none
  // of the four is added, rather than the three that would fit.
  for (const int fileRecipes : {996, 997}) {
    SCOPED_TRACE(fileRecipes);
    TableFileWriter w(tables::kCompoundLayout, kKeys);
    for (int i = 1; i <= fileRecipes; ++i)
      AddRecipe(w, uint16_t(i), 1);
    tables::ListNoticeSink notices;
    auto recipes = LoadRecipes(w, notices);
    EXPECT_TRUE(notices.Notices.empty());
    EXPECT_EQ(recipes->FindRecipe(25191, 0), fileRecipes == 996 ? 997 : 0);
    EXPECT_EQ(recipes->Count(), fileRecipes == 996 ? 1000 : 997);
  }
}

TEST(CompoundTable, CorrectionsOfKnownRecipes) {
  TableFileWriter w(tables::kCompoundLayout, kKeys);
  // These two recipes differ in the item of their third slot. Both end with two slots in use, but
  // the item and count are wiped just for 37080, so the second record keeps 37081 in a slot beyond
  // those in use.
  AddRecipe(w, 39198, 1).U16(C::IngredientItem(2), 37080).U8(C::IngredientCount(2), 4);
  AddRecipe(w, 39112, 1).U16(C::IngredientItem(2), 37081).U8(C::IngredientCount(2), 4);
  // Same recipe id and ingredient, different product: the count rises from 1 to 2 for product
  // 38050 and stays 1 for 38051, so the correction has to match on both ids.
  AddRecipe(w, 25158, 38050, 25157, 1);
  AddRecipe(w, 25158, 38051, 25157, 1);
  tables::ListNoticeSink notices;
  auto recipes = LoadRecipes(w, notices);
  const tables::RecordView first = recipes->Record(1);
  EXPECT_EQ(first.U8(C::SlotsInUse), 2);
  EXPECT_EQ(first.U16(C::IngredientItem(2)), 0);
  EXPECT_EQ(first.U8(C::IngredientCount(2)), 0);
  const tables::RecordView second = recipes->Record(2);
  EXPECT_EQ(second.U8(C::SlotsInUse), 2);
  EXPECT_EQ(second.U16(C::IngredientItem(2)), 37081) << "only item 37080 is cleared";
  EXPECT_EQ(recipes->Record(3).U8(C::IngredientCount(0)), 2);
  EXPECT_EQ(recipes->Record(4).U8(C::IngredientCount(0)), 1) << "another product";
}

TEST(CompoundTable, LookupsByRecipeProductAndSecondId) {
  TableFileWriter w(tables::kCompoundLayout, kKeys);
  AddRecipe(w, 500, 10).U16(C::SecondId, 77);
  AddRecipe(w, 600, 20);
  AddRecipe(w, 500, 30).U16(C::SecondId, 77);
  AddRecipe(w, 700, 30).U16(C::SecondId, 78);
  tables::ListNoticeSink notices;
  auto recipes = LoadRecipes(w, notices);
  EXPECT_TRUE(notices.Notices.empty()) << "repeated recipe ids are alternatives";
  EXPECT_EQ(recipes->FindRecipe(500, 0), 1);
  // A nonzero product must match along with the recipe id, so the search passes record 1, which
  // makes product 10, and stops at record 3.
  EXPECT_EQ(recipes->FindRecipe(500, 30), 3);
  EXPECT_EQ(recipes->FindRecipe(500, 20), 0) << "scans to record 1000 and finds none";
  EXPECT_EQ(recipes->FindRecipe(501, 0), 0);
  // Translates a second id into the recipe id of a record that carries it: 77 stands on records 1
  // and 3, both of recipe 500.
  EXPECT_EQ(recipes->GroupOfId(77), 500);
  EXPECT_EQ(recipes->GroupOfId(78), 700);
  EXPECT_EQ(recipes->GroupOfId(79), 0);
  // The second argument is the record to start at, itself included. Product 30 is on records 3 and
  // 4, so a start at 4 still finds 4, while a start at 5 finds nothing.
  EXPECT_EQ(recipes->FindById(30, 0), 3);
  EXPECT_EQ(recipes->FindById(30, 4), 4);
  EXPECT_EQ(recipes->FindById(30, 5), 0);
  EXPECT_EQ(recipes->FindById(38069, 1), 5) << "the fixed recipes follow the file's";

  TFCompound2::TRecipeRecord record;
  record.fill(0xEE);
  recipes->GetRecipe(500, record);
  EXPECT_EQ(record[C::Product], 10);
  // The buffer still holds recipe 500 here, so the zeros expected next prove that a failed lookup
  // overwrites it instead of leaving the old recipe in place.
  recipes->GetRecipe(501, record);
  EXPECT_EQ(record, TFCompound2::TRecipeRecord{});
}

TEST(CompoundTable, FailuresLeaveOutTheFixedRecipes) {
  TableFileWriter wrongVersion(tables::kCompoundLayout, kKeys);
  wrongVersion.SetVersion(5);
  // Record 2 stored as zeros but for a product equal to the key, which
  // decodes below 0.
  TableFileWriter badWord(tables::kCompoundLayout, kKeys);
  AddRecipe(badWord, 500, 10).U16(C::SecondId, 77);
  AddRecipe(badWord, 600, 20).U16(C::SecondId, 88);
  badWord.StoreRaw(2);
  badWord.At(2) = TableRecord(65);
  badWord.At(2).U16(C::RecipeId, 600).U16(C::Product, kKeys.K16).U16(C::SecondId, 88);
  // A version mismatch gives one notice, not two: the read error is appended to the version text.
  const std::string versionText =
      tables::VersionMismatchText("Compound2.dat") + "<Error read Compound2.Dat>";
  struct Case {
    const char* what;
    fixtures::Bytes bytes;
    Notices notices;
  };
  const Case cases[] = {
      {"empty", {}, {"Range check error<Error read Compound2.Dat>"}},
      {"wrong version", wrongVersion.Write(), {versionText}},
      {"value out of range", badWord.Write(), {"Range check error<Error read Compound2.Dat>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tables::ListNoticeSink notices;
    TFCompound2 recipes;
    recipes.LoadFromBytes(c.bytes, kKeys, notices);
    EXPECT_EQ(notices.Notices, c.notices);
    EXPECT_EQ(recipes.FindRecipe(25191, 0), 0);
    EXPECT_EQ(recipes.FindById(38069, 0), 0);
    EXPECT_EQ(recipes.GroupOfId(88), 0) << "a scrambled record is never found";
  }
}

TEST(CompoundTable, MissingFile) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  tables::ListNoticeSink notices;
  TFCompound2 recipes;
  recipes.LoadFromFile(kKeys, notices);
  EXPECT_EQ(notices.Notices, Notices{"Compound2.Dat missing"});
  // The fixed recipes depend on a successful load, so a missing file leaves the table at 0
  // records, not 4.
  EXPECT_EQ(recipes.Count(), 0);
  EXPECT_EQ(recipes.FindRecipe(25191, 0), 0);
}

// ---- skill menu ----

TableRecord& AddPosition(TableFileWriter& w, uint16_t skill, uint16_t menuValue,
                         uint8_t hidden = 0) {
  // The fields after the skill id get the distinct values 1 to 12, so two fields swapped on the
  // way into the list would show up in the comparison.
  return w.Add()
      .U16(M::SkillId, skill)
      .U8(M::Row, 1)
      .U8(M::Column, 2)
      .U8(M::Page, 3)
      .U8(M::CharType, 4)
      .U16(M::NotShown, 5)
      .U16(M::Prereq1, 6)
      .U16(M::Prereq2, 7)
      .U8(M::Row2, 8)
      .U8(M::Column2, 9)
      .U8(M::Page2, 10)
      .U8(M::TreeKind, 11)
      .U16(M::RangePicture, 12)
      .U8(M::Hidden, hidden)
      .U16(M::MenuValue, menuValue);
}

class SkillMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    SkillMenuTable = &menu_;
  }
  // The globals outlive the fixture: SkillMenuTable would be left pointing at a destroyed menu_,
  // and old entries would carry over into the next test.
  void TearDown() override {
    SkillMenuTable = nullptr;
    SkillMenuList = {};
    SkillMenuCount = 0;
    platform::ForgetDirectoryCache();
  }
  void Write(const TableFileWriter& w) {
    dir_.Write("Data/SkMenu.Dat", w.Write());
    // Drops cached directory contents so that the next load sees the file just written.
    platform::ForgetDirectoryCache();
  }

  fixtures::TempDir dir_;
  tables::ListNoticeSink notices_;
  TFSkillMenu menu_;
};

TEST_F(SkillMenuTest, ReloadBuildsTheListFromVisiblePositions) {
  TableFileWriter w(tables::kSkillMenuLayout, kKeys);
  AddPosition(w, 100, 1);
  AddPosition(w, 200, 2, 1);  // hidden
  AddPosition(w, 100, 3);     // the same skill again
  AddPosition(w, 300, 4, 1);
  AddPosition(w, 300, 5);
  Write(w);
  menu_.Reload(kKeys, notices_);
  EXPECT_TRUE(notices_.Notices.empty());

  // Records 2 and 4 are hidden, which leaves records 1, 3 and 5 as list entries 1, 2 and 3, in
  // file order. A skill may appear twice.
  ASSERT_EQ(SkillMenuCount, 3);
  // Element 0 of an entry stays 0; the skill id is element 1 and the other fields follow.
  const TSkillMenuEntry expected{0, 100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_EQ(SkillMenuList[1], expected);
  EXPECT_EQ(SkillMenuList[2][1], 100);
  EXPECT_EQ(SkillMenuList[3][1], 300);
  EXPECT_EQ(SkillMenuList[4], TSkillMenuEntry{});
  EXPECT_EQ(SkillMenuList[0], TSkillMenuEntry{});

  EXPECT_EQ(menu_.IndexOf(100), 3) << "the later record wins the index";
  EXPECT_EQ(menu_.IndexOf(200), 2) << "hidden positions are indexed";
  // This answers with the menu value, not the record number. The two agree in this file, where
  // both run from 1 to 5, but after the reload below skill 300 is record 1 and the answer is 9.
  EXPECT_EQ(SkillMenuIndexOfKey(100), 1) << "the earlier visible record";
  EXPECT_EQ(SkillMenuIndexOfKey(200), 0);
  EXPECT_EQ(SkillMenuIndexOfKey(300), 5);
  EXPECT_EQ(SkillMenuIndexOfKey(0), 0);
  EXPECT_EQ(SkillMenuIndexOfKey(400), 0);

  // A reload after the file changed starts from scratch.
  TableFileWriter smaller(tables::kSkillMenuLayout, kKeys);
  AddPosition(smaller, 300, 9);
  Write(smaller);
  menu_.Reload(kKeys, notices_);
  EXPECT_EQ(SkillMenuCount, 1);
  // The list held three entries before, so a reload has to blank those beyond the new count.
  EXPECT_EQ(SkillMenuList[2], TSkillMenuEntry{});
  EXPECT_EQ(menu_.IndexOf(100), 0);
  EXPECT_EQ(SkillMenuIndexOfKey(300), 9);
}

TEST_F(SkillMenuTest, FailuresEmptyTheList) {
  TableFileWriter wrongVersion(tables::kSkillMenuLayout, kKeys);
  AddPosition(wrongVersion, 100, 1);
  wrongVersion.SetVersion(2);
  struct Case {
    const char* what;
    bool write;
    fixtures::Bytes bytes;
    Notices notices;
  };
  // The order matters: the first case needs a directory without the file, and the later cases each
  // overwrite it.
  const Case cases[] = {
      {"missing", false, {}, {"SkMenu.Dat missing"}},
      {"empty", true, {}, {"Range check error<Error read SkMenu.Dat>"}},
      {"wrong version",
       true,
       wrongVersion.Write(),
       {"SkMenu.dat wrong ver. Update now<Error read SkMenu.Dat>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.write) {
      dir_.Write("Data/SkMenu.Dat", c.bytes);
      platform::ForgetDirectoryCache();
    }
    // Plants a stale count and entry, so that the checks below fail if a failed reload leaves the
    // list alone.
    SkillMenuCount = 7;
    SkillMenuList[1][1] = 100;
    // The sink collects notices across loads, so those of the previous case must go first.
    notices_.Notices.clear();
    menu_.Reload(kKeys, notices_);
    EXPECT_EQ(notices_.Notices, c.notices);
    EXPECT_EQ(SkillMenuCount, 0);
    EXPECT_EQ(SkillMenuList[1], TSkillMenuEntry{});
    EXPECT_EQ(menu_.IndexOf(100), 0);
    EXPECT_EQ(SkillMenuIndexOfKey(100), 0);
  }
}

}  // namespace
