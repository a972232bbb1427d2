// The developers' task getter and compound-recipe tester: progress and flag
// edits, the material check's refusals, the recipe key and ratios, and a
// result chosen with a fixed random source.
#include "tools/task_tools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"

namespace {

namespace itf = tables::item_field;

struct TaskToolsTest : ::testing::Test {
  TPlayer player;
  std::unique_ptr<TFItem> items;
  platform::ScriptedRng rng;
  TaskToolsTest() {
    LocalPlayer = &player;
    platform::SetRng(&rng);
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter writer(tables::kItemLayout, kTestKeys);
    // Ore (kind 30, group 12, grade 2), wood (kind 31, group 3, grade 4), a
    // quest item (kind 21), and the results of kind 40 in grades 1 and 3.
    AddItem(writer, 10001, "Ore").U8(itf::Kind, 30).U8(itf::Byte44, 12).U8(itf::Rank, 2);
    AddItem(writer, 17001, "Wood").U8(itf::Kind, 31).U8(itf::Byte44, 3).U8(itf::Rank, 4);
    AddItem(writer, 17002, "Seal").U8(itf::Kind, 21);
    AddItem(writer, 20001, "Steel").U8(itf::Kind, 40).U8(itf::Rank, 1);
    AddItem(writer, 20002, "Blade").U8(itf::Kind, 40).U8(itf::Rank, 3);
    items = LoadItems(writer, notices);
    ItemTable = items.get();
  }
  ~TaskToolsTest() override {
    MixRecipeTable.Entries.clear();
    ItemTable = nullptr;
    platform::SetRng(nullptr);
    LocalPlayer = nullptr;
  }
};

TEST_F(TaskToolsTest, StepsAreCappedAndTheFlagFollows) {
  Tux_GetTask getter;
  getter.StepsEdit->SetText("200");
  getter.FlagEdit->SetText("9");
  getter.AddClick();
  getter.AddClick();
  EXPECT_EQ(player.ProgressById(10001), 200);
  EXPECT_EQ(player.TestFlagBit(9), 1);
  getter.StepsEdit->SetText("256");  // refused: nothing changes
  getter.ReduceClick();
  EXPECT_EQ(player.ProgressById(10001), 200);
  EXPECT_EQ(player.TestFlagBit(9), 1);
  getter.StepsEdit->SetText("200");
  getter.ReduceClick();
  EXPECT_EQ(player.ProgressById(10001), 0);
  EXPECT_EQ(player.TestFlagBit(9), 0);
}

TEST_F(TaskToolsTest, TheMaterialCheckRefusesInItsOrder) {
  struct Case {
    std::array<TMixMaterial, 3> Materials;
    int32_t Answer;
  };
  for (const Case& c :
       {Case{{{{10001, 1}, {17001, 1}, {0, 0}}}, 0}, Case{{{{10001, 1}, {17001, 0}, {0, 1}}}, 1},
        Case{{{{10001, 1}, {9999, 1}, {0, 0}}}, 2}, Case{{{{10001, 1}, {50001, 1}, {0, 0}}}, 2},
        Case{{{{10001, 1}, {17003, 1}, {0, 0}}}, 2}, Case{{{{10001, 1}, {17002, 1}, {0, 0}}}, 3}})
    EXPECT_EQ(CheckMixMaterials(c.Materials), c.Answer) << c.Materials[1].Id;
}

TEST_F(TaskToolsTest, TheKeyJoinsTheSortedGroupsAndRatiosFollowThem) {
  EXPECT_EQ(MixKeyOf({12, 0, 3}, {1, 1, 1}).Key, 312u);
  EXPECT_EQ(MixKeyOf({1, 1, 1}, {1, 1, 1}).Key, 111u);
  EXPECT_EQ(MixKeyOf({1, 2, 3}, {2, 6, 0}).Ratios, (std::array<uint8_t, 3>{1, 3, 0}));
  EXPECT_EQ(MixKeyOf({1, 2, 3}, {2, 12, 4}).Ratios, (std::array<uint8_t, 3>{1, 5, 2}));
}

TEST_F(TaskToolsTest, TheRecipeTableNamesTheResultOfTheQuality) {
  // Ore and wood: groups 12 and 3 (and 0) give key 312, ratios 0, 1, 1.
  MixRecipeTable.Entries = {{40, 312, {1, 1, 1}}};
  // Average grade 3: quality 2 + 1 = 3 picks the blade.
  rng.Set({2, 0, 0});
  TMixMaterial result;
  EXPECT_EQ(CheckMixRecipe({{{10001, 1}, {17001, 1}, {0, 0}}}, result), 0);
  EXPECT_EQ(result.Id, 20002);
  EXPECT_EQ(result.Count, 1) << "the smallest count of a kind past 14";
  // Quality 2 has no item: the walk goes down to grade 1.
  rng.Set({1, 0, 0});
  EXPECT_EQ(CheckMixRecipe({{{10001, 1}, {17001, 1}, {0, 0}}}, result), 0);
  EXPECT_EQ(result.Id, 20001);
  // No candidate: a material's own kind, and no item of kind 30 grade 1.
  MixRecipeTable.Entries.clear();
  rng.Set({0, 0, 0});
  EXPECT_EQ(CheckMixRecipe({{{10001, 1}, {17001, 1}, {0, 0}}}, result), 3);
}

TEST_F(TaskToolsTest, TheTesterListsRefusalsAndTheResult) {
  Tux_MixItem tester;
  tester.IdEdits[1]->SetText("9999");
  tester.CompoundClick();
  ASSERT_EQ(tester.Listing->Lines.size(), 1u);
  EXPECT_EQ(tester.Listing->Lines[0], "Open message2: item doen't exist in database");
  MixRecipeTable.Entries = {{40, 312, {1, 1, 1}}};
  tester.IdEdits[1]->SetText("17001");
  tester.IdEdits[2]->SetText("0");
  rng.Set({2, 0, 0});
  tester.CompoundClick();
  EXPECT_EQ(
      tester.Listing->Lines,
      (std::vector<std::string>{"Mate kind ratA ratB", "312->40 | 1:1:1", "-------------------"}));
  EXPECT_EQ(tester.ResultList->Lines, (std::vector<std::string>{"Item:20002", "Num:1"}));
}

}  // namespace
