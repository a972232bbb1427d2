/*
 * Checks the pop-up's recipe and building variants. The fixture links three tables: a list line's
 * text leads to a recipe, the recipe to its product and the product to an item record. Hover sets
 * the list's hover fields and shows the form, whose text is rebuilt only when the hovered line
 * changes. Buildings skip the list and come in as a hover record with an id and a position.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/recipe_menu_layouts.h"
#include "fixtures/table_writers.h"
#include "gui/lists/tree_list.h"
#include "hud/popups/pop_info_form.h"
#include "tests/support/item_fixture.h"

namespace recipe_popup_test {

namespace itf = tables::item_field;
using Lines = std::vector<std::string>;

class RecipePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, 2001, "Chair")
        .U8(itf::Kind, 30)
        .U8(itf::Width, 2)
        .U8(itf::Height, 3)
        .U16(itf::BonusAttr1, 207)
        .I32(itf::BonusValue1, 95)
        .U16(itf::BonusAttr2, 36)
        .I32(itf::BonusValue2, 112)
        .U8(itf::SubKind, 113)
        .U8(itf::RequiredLevel, 9)
        .U8(itf::Rank, 2)
        .U16(itf::RestrictFlags, 2)
        .Str(itf::Description, itf::DescriptionCapacity, "Sit");
    AddItem(w, 2002, "Nail").U8(itf::Kind, 28);
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();

    namespace cf = tables::compound_field;
    fixtures::TableFileWriter recipes(tables::kCompoundLayout);
    // Line texts are positions in this table counted from 1, not recipe ids: "1" finds the chair
    // although its id is 500.
    recipes.Add().U16(cf::RecipeId, 500).U16(cf::Product, 2001);
    recipes.Add().U16(cf::RecipeId, 501).U16(cf::Product, 2002);
    recipes_.LoadFromBytes(recipes.Write(), {}, notices);
    Compound2Table = &recipes_;

    namespace bf = tables::building_field;
    fixtures::TableFileWriter buildings(tables::kBuildingLayout);
    // Buildings are found by id instead: this lone record answers to 3.
    buildings.Add()
        .U16(bf::Id, 3)
        .Str(bf::Name, bf::NameCapacity, "Mill")
        .Str(bf::Description, bf::DescriptionCapacity, std::string(19, 'm'));
    buildings_.LoadFromBytes(buildings.Write(), {}, notices);
    BuildingTable = &buildings_;

    list_.SetLayout(100, 50, 150, 200, 18, 2);
    // Rows 1 and 2 are good; 3 is empty, 4 is no number and 5 is past the end of the recipes.
    // Tests name rows by these positions, so add new texts at the end.
    for (const char* text : {"1", "2", "", "x7", "1001"}) {
      list_.AddLine(TLineItem{}, 1, 0, 0, 0);
      // Rows count from 1, so the visible count is the index of the line just added.
      list_.LineAt(list_.VisibleCount())->LineName = text;
    }
  }
  void TearDown() override {
    ItemTable = nullptr;
    Compound2Table = nullptr;
    BuildingTable = nullptr;
  }

  // Sets both hover fields to the same row, as they must agree; row 0 means no line is under the
  // pointer.
  void Hover(int32_t row) {
    list_.HoverRow = uint8_t(row);
    list_.HoverNumber = row;
    form_.ShowRecipeInfo(list_);
  }

  std::unique_ptr<TFItem> items_;
  TFCompound2 recipes_;
  TFBuilding buildings_;
  TGy_TreeList list_;
  TFq_PopInfoForm form_;
};

TEST_F(RecipePopupTest, DescribesTheProductOfTheHoveredLine) {
  for (int i = 0; i < 10; ++i)
    Hover(1);
  EXPECT_EQ(form_.BuildCount, 1u);
  EXPECT_EQ(form_.Lines, (Lines{"[ Chair ]", "<Furniture>", "Inv dimentions: 2x3", "MaxHp: -5",
                                "EXP: +12%", "Req. LV:9", "Rank: 2", "Can't be traded", "Sit"}));
  // List left 100, list width 150 and a gap of 2.
  EXPECT_EQ(form_.Left, 100 + 150 + 2);
  EXPECT_EQ(form_.Top, 50);
  // Here the description counts as one of the nine lines, giving 200.
  EXPECT_EQ(form_.Height, 9 * 20 + 20);

  Hover(2);
  EXPECT_EQ(form_.BuildCount, 2u);
  // The nail sets no restriction flag, so the trade line is absent.
  EXPECT_EQ(form_.Lines, (Lines{"[ Nail ]", "<Parts>", "Rank: 0", ""}));
  EXPECT_EQ(form_.Top, 50 + 20);
}

TEST_F(RecipePopupTest, BlankOrUnreadableLinesHideWithoutStaleText) {
  struct Case {
    const char* what;
    int32_t row;
  };
  const Case cases[] = {
      {"a blank part of the list", 0},
      {"an empty line text", 3},
      {"a text that is not a number", 4},
      {"a number beyond the recipe table", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fills the pop-up again before each bad row, so that hiding and emptying it are real changes.
    Hover(1);
    ASSERT_TRUE(form_.Visible);
    Hover(c.row);
    EXPECT_FALSE(form_.Visible);
    EXPECT_TRUE(form_.Lines.empty());
    // Forgetting the line is what makes the return to row 1 build anew.
    EXPECT_EQ(form_.ShownTreeLine, nullptr);
  }
  // Back on the first line, the text is built again.
  Hover(1);
  EXPECT_EQ(form_.Lines.front(), "[ Chair ]");
}

TEST_F(RecipePopupTest, BuildingTextIsBuiltOncePerBuilding) {
  TBuildingHover hover{true, 3, 500, 300, 40};
  for (int i = 0; i < 10; ++i)
    form_.ShowBuildingInfo(hover);
  EXPECT_EQ(form_.BuildCount, 1u);
  EXPECT_EQ(form_.Lines, (Lines{"[ Mill ]", std::string(19, 'm')}));
  EXPECT_EQ(form_.Width, 164);
  EXPECT_EQ(form_.Height, 2 * 20 + 20 + 20);  // 19 bytes wrap at 144 pixels
  // Position 500 less the 40 passed in and a gap of 20.
  EXPECT_EQ(form_.Left, 500 - 40 - 20);
  EXPECT_EQ(form_.Top, 300);

  form_.ShowBuildingInfo({false, 3, 0, 0, 0});  // off the building area
  EXPECT_FALSE(form_.Visible);
  // With the id back at 0, the next hover over building 3 counts as new, hence the second build
  // below.
  EXPECT_EQ(form_.ShownBuildingId, 0);
  form_.ShowBuildingInfo({true, 3, 700, 590, 10});
  EXPECT_EQ(form_.BuildCount, 2u);
  EXPECT_EQ(form_.Left, 700 - 10 - 2);  // 20 to the left would pass the right edge
  // 590 plus the height of 80 would pass 600, so the top moves up to 520.
  EXPECT_EQ(form_.Top, 600 - form_.Height);
  form_.ShowBuildingInfo({true, 0, 100, 590, 10});
  EXPECT_FALSE(form_.Visible);
}

}  // namespace recipe_popup_test
