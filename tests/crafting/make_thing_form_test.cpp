// The crafting tree: its groups and product lines from the recipe table,
// the craft time rule and the checks of a recipe click.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/compound_table.h"
#include "data/recipe_menu_layouts.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/crafting/make_thing_form.h"
#include "fixtures/table_writers.h"
#include "gui/lists/tree_list.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

constexpr uint16_t kSaw = 38034;       // a tool
constexpr uint16_t kLoom = 38035;      // a second tool
constexpr uint16_t kChair = 38100;     // made by the saw
constexpr uint16_t kStool = 38101;     // made two at a time
constexpr uint16_t kHidden = 38102;    // held back from the players
constexpr uint16_t kSawPlus = 38103;   // named like the saw
constexpr uint16_t kBench = 38104;     // upgrades the saw
constexpr uint16_t kRope = 38105;      // made by the loom
constexpr uint16_t kPlan = 38200;      // the chair's blueprint
constexpr uint16_t kRing = 25193;      // bound to the player
constexpr uint16_t kNoTool = 38999;    // not in the item table
constexpr uint16_t kHouseMap = 63600;  // a house
constexpr uint16_t kTownMap = 1000;

// Recipe records 1..7 in this order.
enum Recipe : uint16_t { kChairR = 1, kStoolR, kHiddenR, kSawPlusR, kBenchR, kRopeR, kRingR };

// Each test gets small item, recipe and skill tables built in memory, the global table pointers
// set to them, and a new tree window handed to UIHandler. A test calls Open to fill the tree, then
// reads lines back through Group and Label, or clicks a recipe and looks in shown_ for the
// messages it raised.
class MakeThingTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    AddItem(items, kSaw, "Saw").U8(f::Kind, 29);
    AddItem(items, kLoom, "Loom").U8(f::Kind, 29);
    AddItem(items, kChair, "Chair");
    AddItem(items, kStool, "Stool");
    AddItem(items, kHidden, "Hidden").U8(f::HeldBack, 1);
    AddItem(items, kSawPlus, "Saw");
    AddItem(items, kBench, "Bench");
    AddItem(items, kRope, "Rope");
    AddItem(items, kPlan, "Plan");
    AddItem(items, kRing, "Ring");
    items_ = LoadItems(items, notices_);
    ItemTable = items_.get();

    namespace cf = tables::compound_field;
    fixtures::TableFileWriter recipes(tables::kCompoundLayout);
    // The made item goes into RecipeId and its tool into Product, so the tree's groups follow
    // Product. The returned row lets a call add fields or write one again: the stool's Quantity of
    // 1 becomes 2.
    const auto recipe = [&](uint16_t product, uint16_t tool, uint16_t minutes) -> auto& {
      return recipes.Add()
          .U16(cf::RecipeId, product)
          .U16(cf::Product, tool)
          .U8(cf::Quantity, 1)
          .U16(cf::CraftTime, minutes);
    };
    // A record's number is its place in these calls, counted from 1, and has to match enum Recipe.
    // A call put in the middle would shift the later numbers, and with them the "1" and "2" that
    // the click tests pass.
    recipe(kChair, kSaw, 30).U16(cf::SecondId, kPlan);
    recipe(kStool, kSaw, 0).U8(cf::Quantity, 2);
    recipe(kHidden, kSaw, 10);
    recipe(kSawPlus, kSaw, 10);
    // Word35 holding the tool's own id marks an upgrade, which gives the label "Update Bench" in
    // place of "Bench".
    recipe(kBench, kSaw, 10).U16(cf::Word35, kSaw);
    recipe(kRope, kLoom, 1);
    recipe(kRing, kLoom, 1);
    recipes_.LoadFromBytes(recipes.Write(), {}, notices_);
    Compound2Table = &recipes_;

    namespace sf = tables::skill_field;
    fixtures::TableFileWriter skills(tables::kSkillLayout);
    skills.Add().Str(sf::Name, sf::NameCapacity, "Craft").U16(sf::Id, 15901).U16(sf::Key, 30);
    skills_.LoadFromBytes(skills.Write(), {}, notices_);
    SkillTable = &skills_;

    // The tree closes itself when the player is not in a house, so the map must be set before a
    // test opens it.
    player_.MapNo = kHouseMap;
    tree_ = new TGy_MakeThingForm();
    UIHandler->AddWindow(tree_);
  }
  void TearDown() override {
    // The links are global and a test's hook may capture its locals by reference, so they are
    // emptied before the next test runs.
    CraftTreeLinks() = {};
    SkillTable = nullptr;
    Compound2Table = nullptr;
    ItemWindowTest::TearDown();
  }

  // The tests put 0 at index 0 of ids; it makes no group and does not end the fill, so the tools
  // begin at index 1.
  void Open(std::vector<uint16_t> ids) {
    tree_->Show();
    tree_->ShowRecipes(ids);
  }
  // Groups and their lines count from 1, here and in Label.
  TGy_TreeLine& Group(int32_t n) { return *tree_->TreeList->Root->Child(n); }
  std::string Label(int32_t group, int32_t line) {
    return std::string(Group(group).Child(line)->Data.Texts[1].Text());
  }

  std::unique_ptr<TFItem> items_;
  TFCompound2 recipes_;
  TFSkill skills_;
  TGy_MakeThingForm* tree_ = nullptr;
  std::vector<std::pair<std::string, int32_t>> shown_;
  // Declared after shown_ because its callback appends there: members are destroyed in reverse
  // order, so the list outlives the box.
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

TEST_F(MakeThingTest, OneToolListsItsReleasedProductsUnfolded) {
  Open({0, kSaw, kSaw});
  ASSERT_EQ(tree_->TreeList->Root->ChildCount(), 1);  // the repeated id is skipped
  TGy_TreeLine& saw = Group(1);
  EXPECT_TRUE(saw.Expanded);
  EXPECT_EQ(saw.Data.Texts[1].Text(), "Saw");
  EXPECT_EQ(saw.Data.Texts[1].Value, 0x00FFFF);
  // The held-back product is left out.
  ASSERT_EQ(saw.ChildCount(), 4);
  EXPECT_EQ(Label(1, 1), "Chair");
  EXPECT_EQ(Label(1, 2), "Stoolx2");
  // This product has the same name as its tool, so its label carries a suffix that tells the two
  // apart.
  EXPECT_EQ(Label(1, 3), "Saw\xA4\xC9\xAF\xC5");
  EXPECT_EQ(Label(1, 4), "Update Bench");
  const TLineItem& chair = saw.Child(1)->Data;
  // The record's 30 minutes are halved to 15, with no skill grade or hourglass in play; the
  // leading space is part of the text.
  EXPECT_EQ(chair.Texts[2].Text(), " 15");
  EXPECT_EQ(chair.Texts[3].Text(), "1");  // the recipe's record, the click's key
  EXPECT_EQ(chair.Pictures[2].PictureIndex, tree_->MinuteIcon);
  EXPECT_EQ(saw.Child(1)->OffsetX, 20);
}

// A group starts unfolded when it is the only one; with two or more they all start folded.
TEST_F(MakeThingTest, ToolsGiveFoldedGroupsAndAnUnknownIdEndsTheFill) {
  Open({0, kSaw, kLoom});
  ASSERT_EQ(tree_->TreeList->Root->ChildCount(), 2);
  EXPECT_FALSE(Group(1).Expanded);
  EXPECT_FALSE(Group(2).Expanded);
  EXPECT_EQ(Label(2, 1), "Rope");

  // kNoTool has no item record, so the fill stops there and the loom behind it gets no group. The
  // saw is then alone and unfolded.
  Open({0, kSaw, kNoTool, kLoom});
  ASSERT_EQ(tree_->TreeList->Root->ChildCount(), 1);
  EXPECT_TRUE(Group(1).Expanded);
  EXPECT_TRUE(tree_->Visible);

  // kPlan is a known item but no recipe names it as the tool, so no group is made and the window
  // hides.
  Open({0, kPlan, kNoTool});  // no id has a recipe
  EXPECT_FALSE(tree_->Visible);
}

// The reductions are applied first and the halving last. Each skill grade takes 4 % off: grade 5
// leaves 24 of 30 minutes, halved to 12. One minute at grade 5 is 60000 ms * 0.8 = 48 seconds,
// halved to 24 and flagged as seconds.
TEST_F(MakeThingTest, CraftTimeAfterHourglassSkillAndHalving) {
  struct Case {
    int32_t minutes;
    uint8_t hourglassBits;
    bool jobHourglass;
    uint8_t skill;
    int32_t number;
    bool seconds;
  } cases[] = {
      {30, 0, false, 0, 15, false},    // half the time
      {31, 0, false, 0, 16, false},    // rounded up
      {0, 0, false, 5, 0, false},      // instant
      {30, 0x20, false, 0, 2, false},  // a tenth rounded up, then half
      {30, 0, true, 0, 2, false},      // the job slot's hourglass
      {30, 0, false, 5, 12, false},    // 80 % of 30 is 24
      {1, 0, false, 5, 24, true},      // 48 seconds
      {1, 0, false, 25, 0, true},      // (60000 - 60000) / 1000
      {1, 0, false, 26, -1, true},     // the formula runs past zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.minutes) + " min, skill " + std::to_string(c.skill));
    player_.HourglassBits = c.hourglassBits;
    player_.SkillGrades[30] = c.skill;
    CraftTreeLinks().HourglassJob = [&](uint16_t id) { return c.jobHourglass && id == kChair; };
    // CraftTime is static and reads the hourglass bits, the grade and the hook when it is called,
    // so these are set first and no tree has to be open.
    const TCraftTime t = TGy_MakeThingForm::CraftTime(c.minutes, kChair);
    EXPECT_EQ(t.Number, c.number);
    EXPECT_EQ(t.Seconds, c.seconds);
  }
}

TEST_F(MakeThingTest, SecondsShowTheSecondsPicture) {
  // Index 30 is the Key of the "Craft" row written in SetUp; the grade is looked up by that key,
  // not by the skill's id 15901.
  player_.SkillGrades[30] = 5;
  // Two different values let the check tell the pictures apart, and they are set before Open
  // because the lines take their picture during the fill.
  tree_->MinuteIcon = 7;
  tree_->SecondIcon = 8;
  Open({0, kLoom});
  const TLineItem& rope = Group(1).Child(1)->Data;
  EXPECT_EQ(rope.Texts[2].Text(), " 24");
  EXPECT_EQ(rope.Pictures[2].PictureIndex, tree_->SecondIcon);
}

// The chair needs kPlan through its SecondId. Each step adds a copy without removing the earlier
// one, so the results show the precedence: bag (1), then bookcase (3), then book desk (4), with 0
// for none found.
TEST_F(MakeThingTest, RecipeClickLooksForTheBlueprint) {
  Open({0, kSaw});
  tree_->RecipeClick("1");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], std::make_pair(std::string("Craft Chairneed\" Plan\" "), 2500));
  EXPECT_EQ(tree_->BlueprintPlace, 0);

  player_.BookDeskItems[4] = kPlan;
  tree_->RecipeClick("1");
  EXPECT_EQ(tree_->BlueprintPlace, 4);
  EXPECT_EQ(tree_->BlueprintSlot, 4);
  player_.BookcaseItems[7] = kPlan;
  tree_->RecipeClick("1");
  EXPECT_EQ(tree_->BlueprintPlace, 3);
  EXPECT_EQ(tree_->BlueprintSlot, 7);
  Put(9, kPlan, 1);
  tree_->RecipeClick("1");
  EXPECT_EQ(tree_->BlueprintPlace, 1);
  EXPECT_EQ(tree_->BlueprintSlot, 9);
  EXPECT_EQ(shown_.size(), 1u);

  // The earlier find is cleared, so a recipe without a blueprint does not keep the bag's place.
  tree_->RecipeClick("2");  // no blueprint needed
  EXPECT_EQ(tree_->BlueprintPlace, 0);
  // Keys that are not a number, or are empty, raise no message.
  tree_->RecipeClick("x");
  tree_->RecipeClick("");
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(MakeThingTest, BoundProductWaitsForItsQuestion) {
  Open({0, kLoom});
  EXPECT_TRUE(TGy_MakeThingForm::IsBoundProduct(kRingR));
  EXPECT_FALSE(TGy_MakeThingForm::IsBoundProduct(kRopeR));
  // The click only parks the record number, 7, in PendingRecipe.
  tree_->RecipeClick(std::to_string(kRingR));
  EXPECT_EQ(tree_->PendingRecipe, kRingR);
}

TEST_F(MakeThingTest, OutsideTheHouseTheTreeCloses) {
  Open({0, kSaw});
  player_.FloorKind = 2;  // a special house floor
  // The stool needs no blueprint, so the floor alone decides this click.
  tree_->RecipeClick("2");
  EXPECT_FALSE(tree_->Visible);

  player_.FloorKind = 0;
  Open({0, kSaw});
  // Painting repeats the house check, so a tree left open closes once the player is on another
  // map.
  tree_->PaintTree(device_);
  EXPECT_TRUE(tree_->Visible);
  player_.MapNo = kTownMap;
  tree_->PaintTree(device_);
  EXPECT_FALSE(tree_->Visible);
}

}  // namespace
