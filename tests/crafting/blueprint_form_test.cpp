// The blueprint window: the product and material places of each layout,
// the title picture's name, the captions and a blueprint no recipe names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/recipe_menu_layouts.h"
#include "features/crafting/blueprint_form.h"
#include "fixtures/fixture_writers.h"
#include "gui/widgets/fixed_button.h"
#include "tests/items/item_window_fixture.h"

namespace crafttest {
namespace {

// A blueprint and its product are separate items: the window is given the 52xx id, and the recipe
// leads from it to the product whose size sets the product panel.
constexpr uint16_t kBpThree = 5201;  // blueprints of products with 3, 1, 2, 4 materials
constexpr uint16_t kBpOne = 5202;
constexpr uint16_t kBpTwo = 5203;
constexpr uint16_t kBpFour = 5204;
constexpr uint16_t kBpLost = 5205;     // no recipe names it
constexpr uint16_t kBpCart = 48012;    // 2 x 3
constexpr uint16_t kBpKnife = 48013;   // 1 x 1
constexpr uint16_t kBpShield = 48014;  // 2 x 2
constexpr uint16_t kBpBanner = 48015;  // 1 x 1
constexpr uint16_t kBpIron = 5301;     // "Iron" (4 bytes)
constexpr uint16_t kBpWood = 5302;     // "Oak wood" (8 bytes)
constexpr uint16_t kBpGlue = 5303;     // "Glue"

class BlueprintTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    // These five differ only in their id, so whatever the window lays out for one of them comes
    // from the recipe that names it.
    for (uint16_t id : {kBpThree, kBpOne, kBpTwo, kBpFour, kBpLost})
      AddItem(w, id, "Plan").U8(f::SubKind, 103);
    // Panels measure 34 pixels per cell, so 2 x 3 gives 68 x 102 below; items that set no size
    // come out as 34 x 34.
    AddItem(w, kBpCart, "Cart").U8(f::Width, 2).U8(f::Height, 3);
    AddItem(w, kBpKnife, "Knife");
    AddItem(w, kBpShield, "Shield").U8(f::Width, 2).U8(f::Height, 2);
    AddItem(w, kBpBanner, "Banner");
    AddItem(w, kBpIron, "Iron");
    AddItem(w, kBpWood, "Oak wood");
    AddItem(w, kBpGlue, "Glue");
    items2_ = LoadItems(w, notices_);
    ItemTable = items2_.get();

    namespace cf = tables::compound_field;
    fixtures::TableFileWriter recipes(tables::kCompoundLayout);
    // Ingredient fields count from 0 while the window's MaterialPanels count from 1, so the first
    // pair listed here is checked as panel 1.
    const auto recipe = [&](uint16_t product, uint16_t blueprint,
                            std::initializer_list<std::pair<uint16_t, uint8_t>> parts) {
      fixtures::TableRecord& r =
          recipes.Add().U16(cf::RecipeId, product).U16(cf::SecondId, blueprint);
      int i = 0;
      for (const auto& [id, count] : parts) {
        r.U16(cf::IngredientItem(i), id).U8(cf::IngredientCount(i), count);
        ++i;
      }
    };
    // Glue has an id but count 0: it still takes the third place, which separates "has a panel"
    // from "has a caption".
    recipe(kBpCart, kBpThree, {{kBpIron, 5}, {kBpWood, 2}, {kBpGlue, 0}});
    recipe(kBpKnife, kBpOne, {{kBpIron, 1}});
    recipe(kBpShield, kBpTwo, {{kBpWood, 3}, {kBpIron, 2}});
    recipe(kBpBanner, kBpFour, {{kBpIron, 1}, {kBpWood, 1}, {kBpGlue, 1}, {kBpIron, 2}});
    recipes_.LoadFromBytes(recipes.Write(), {}, notices_);
    // The global borrows a member of this fixture, so TearDown clears it before the member is
    // destroyed.
    Compound2Table = &recipes_;
    for (const char* name : {"Form_blueprint_1", "Form_blueprint_2", "Form_blueprint_3"})
      Solid(name, 20, 20, {20, 40, 90});
    Solid("icon_blueprint12_1", 121, 22, {90, 90, 20});
    form_blue_ = new TZi_blueprintForm();
    UIHandler->AddWindow(form_blue_);
  }
  void TearDown() override {
    Compound2Table = nullptr;
    ItemWindowTest::TearDown();
  }
  // Sets the id and runs Layout directly, without ToggleFor, so the layout checks do not depend on
  // the open and close rule tested at the end.
  void ShowFor(uint16_t blueprint) {
    form_blue_->BlueprintItemId = blueprint;
    form_blue_->Layout();
  }
  // Joins place and size into one string such as "281,49 68x102", so a single comparison covers
  // all four values and a failure prints them together.
  static std::string At(const TFq_GrBasic& c) {
    return std::to_string(c.Left) + "," + std::to_string(c.Top) + " " + std::to_string(c.Width) +
           "x" + std::to_string(c.Height);
  }

  std::unique_ptr<TFItem> items2_;
  TFCompound2 recipes_;
  TZi_blueprintForm* form_blue_ = nullptr;
};

TEST_F(BlueprintTest, ThreeMaterialsUseTheFiveMaterialLayout) {
  ShowFor(kBpThree);
  EXPECT_EQ(form_blue_->TitleIcon->PictureIndex, Db().IndexOfName("icon_blueprint12_1"));
  EXPECT_EQ(form_blue_->PictureName, "Form_blueprint_1");
  // The product square is 170 wide: 230 + (170 - 68) / 2 = 281 and 15 + (170 - 102) / 2 = 49,
  // which puts the centre at (315, 100).
  EXPECT_EQ(form_blue_->Width, 619);
  // The 2 x 3 cart is centred in the square from (230, 15).
  EXPECT_EQ(At(*form_blue_->ProductPanel), "281,49 68x102");
  EXPECT_EQ(At(*form_blue_->MaterialPanels[2]), "128,263 34x34");
  EXPECT_FALSE(form_blue_->MaterialPanels[4]->Visible);
  EXPECT_FALSE(form_blue_->MaterialPanels[5]->Visible);
  // "Iron x 5" is 8 bytes at Xc 315; glue of count 0 has no caption.
  EXPECT_EQ(form_blue_->CaptionText(1), "Iron x 5");
  // The caption moves left by 9 for every two bytes of text: 8 bytes give 4 * 9 = 36, hence 279.
  EXPECT_EQ(form_blue_->CaptionLeft(1), 315 - 9 * 4);
  EXPECT_EQ(form_blue_->CaptionText(3), "");
  // A count of 0 drops the caption only; the panel stays.
  EXPECT_TRUE(form_blue_->MaterialPanels[3]->Visible);
  // The halving rounds down: 9 bytes shift by 36 just as 8 do, and 10 bytes shift by 45 to reach
  // 270.
  EXPECT_EQ(TZi_blueprintForm::CaptionX(315, 9), 279);
  EXPECT_EQ(TZi_blueprintForm::CaptionX(315, 10), 270);
}

TEST_F(BlueprintTest, EachCountOfMaterialsHasItsSheet) {
  // Four materials share sheet and width with three, but the product's centre moves from x 315 to
  // x 245 (228 + 17), so the sheet name alone does not fix the places.
  const struct {
    uint16_t blueprint;
    const char* sheet;
    int32_t width;
    const char* product;
    const char* close;
  } cases[] = {
      {kBpOne, "Form_blueprint_3", 316, "147,91 34x34", "141,329"},
      {kBpTwo, "Form_blueprint_2", 471, "168,74 68x68", "218,329"},
      {kBpFour, "Form_blueprint_1", 619, "228,83 34x34", "295,365"},
  };
  for (const auto& c : cases) {
    // One form serves all rows without a reset, so each Layout must also replace what the previous
    // row left.
    ShowFor(c.blueprint);
    EXPECT_EQ(form_blue_->PictureName, c.sheet) << c.blueprint;
    EXPECT_EQ(form_blue_->Width, c.width) << c.blueprint;
    EXPECT_EQ(At(*form_blue_->ProductPanel), c.product) << c.blueprint;
    EXPECT_EQ(std::to_string(form_blue_->CloseButton->Left) + "," +
                  std::to_string(form_blue_->CloseButton->Top),
              c.close)
        << c.blueprint;
  }
  // Relies on kBpFour being the last row: its fourth material is still on show after the loop.
  EXPECT_EQ(At(*form_blue_->MaterialPanels[4]), "433,83 34x34");
}

TEST_F(BlueprintTest, ABlueprintWithoutRecipeKeepsTheLastSheet) {
  // Gives the form a sheet to keep and two filled material panels, so the hiding checked below is
  // a real change.
  ShowFor(kBpTwo);
  ShowFor(kBpLost);
  EXPECT_EQ(form_blue_->PictureName, "Form_blueprint_2");
  EXPECT_FALSE(form_blue_->ProductPanel->Visible);
  EXPECT_EQ(form_blue_->TitleIcon->PictureIndex, -1);
  for (int k = 1; k <= 5; ++k)
    EXPECT_FALSE(form_blue_->MaterialPanels[size_t(k)]->Visible) << k;
  // A second use of the same blueprint closes the window.
  form_blue_->ToggleFor(kBpThree);
  EXPECT_TRUE(form_blue_->Visible);
  form_blue_->ToggleFor(kBpThree);
  EXPECT_FALSE(form_blue_->Visible);
}

}  // namespace
}  // namespace crafttest
