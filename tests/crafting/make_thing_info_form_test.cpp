// The recipe window: the evaluation of a recipe against the bag and the
// house's furniture, the craft's refusals and staged request, the points
// purchase and its chat line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/compound_table.h"
#include "data/recipe_menu_layouts.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "fixtures/table_writers.h"
#include "gui/lists/editor.h"
#include "gui/lists/img_list_item.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/layouts.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {
namespace recipe_window_cases {

constexpr uint16_t kSaw = 38034;      // the tool
constexpr uint16_t kTable = 38110;    // made of planks and nails
constexpr uint16_t kCrate = 38111;    // stacks, two a craft, needs 20 planks
constexpr uint16_t kPlank = 38120;    // a material
constexpr uint16_t kNail = 38121;     // a material bought with points (kind 31)
constexpr uint16_t kStool = 38122;    // a furniture piece used as a material
constexpr uint16_t kClock = 38123;    // timed
constexpr uint16_t kMachine = 39117;  // lets the quantity be chosen
constexpr uint16_t kHouseMap = 63600;

// The values are record numbers and must follow the order of the recipes.Add() calls in SetUp.
enum Recipe : uint16_t { kTableR = 1, kCrateR, kClockR };

// Runs the recipe window against a bag, a furniture layout and hooks that record calls. Put and
// Place set up the stock, Open chooses the recipe, and ShowRecipe or MakeClick evaluates it. What
// leaves the window lands in sent_, crafter_ or shown_, while freeJob_, job_ and crafterShown_ are
// answers a test can change between clicks.
class MakeThingInfoTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    AddItem(items, kSaw, "Saw").U8(f::Kind, 29);
    AddItem(items, kTable, "Table").U16(f::PlaceWord1, 1);
    AddItem(items, kCrate, "Crate").U16(f::PlaceWord1, 1);
    AddItem(items, kPlank, "Plank");
    AddItem(items, kNail, "Nail").U8(f::Kind, 31);
    AddItem(items, kStool, "Stool").U8(f::Kind, 29);
    AddItem(items, kClock, "Clock");
    AddItem(items, kMachine, "Press").U8(f::Kind, 29);
    items_ = LoadItems(items, notices_);
    ItemTable = items_.get();

    namespace cf = tables::compound_field;
    fixtures::TableFileWriter recipes(tables::kCompoundLayout);
    // One table takes 50 planks, 3 nails and 1 stool. With no CraftTime it is made at once, unlike
    // the clock below.
    recipes.Add()
        .U16(cf::RecipeId, kTable)
        .U16(cf::Product, kSaw)
        .U8(cf::Quantity, 1)
        .U16(cf::IngredientItem(0), kPlank)
        .U8(cf::IngredientCount(0), 50)
        .U16(cf::IngredientItem(1), kNail)
        .U8(cf::IngredientCount(1), 3)
        .U16(cf::IngredientItem(2), kStool)
        .U8(cf::IngredientCount(2), 1)
        .U8(cf::SlotsInUse, 3);
    // Quantity 2 means each craft yields two crates for 20 planks, so the number of crafts and the
    // number of pieces differ.
    recipes.Add()
        .U16(cf::RecipeId, kCrate)
        .U16(cf::Product, kSaw)
        .U8(cf::Quantity, 2)
        .U16(cf::IngredientItem(0), kPlank)
        .U8(cf::IngredientCount(0), 20)
        .U8(cf::SlotsInUse, 1);
    recipes.Add()
        .U16(cf::RecipeId, kClock)
        .U16(cf::Product, kSaw)
        .U8(cf::Quantity, 1)
        .U16(cf::IngredientItem(0), kPlank)
        .U8(cf::IngredientCount(0), 1)
        .U8(cf::SlotsInUse, 1)
        .U16(cf::CraftTime, 30);
    recipes_.LoadFromBytes(recipes.Write(), {}, notices_);
    Compound2Table = &recipes_;

    player_.MapNo = kHouseMap;
    tree_ = new TGy_MakeThingForm();
    UIHandler->AddWindow(tree_);
    // The windows are also reached through these global pointers, which TearDown sets back to null
    // so that none is left pointing at this test's windows.
    MakeThingForm = tree_;
    form = new TGy_MakeThingInfoForm();
    UIHandler->AddWindow(form);
    MakeThingInfoForm = form;
    // A request is kept as "tool entry/recipe record/body bytes", so one string comparison covers
    // all three.
    CraftTreeLinks().SendCraft = [this](uint16_t f, uint16_t r, const std::string& staged) {
      sent_.push_back(std::to_string(f) + "/" + std::to_string(r) + "/" + Hex(staged));
    };
    CraftTreeLinks().FreeJobSlot = [this] { return freeJob_; };
    // Only index 3 reports job_; the others give an empty job, so the window has to look through
    // the slots to find it.
    CraftTreeLinks().Job = [this](int32_t d) { return d == 3 ? job_ : TCraftJobInfo{}; };
    CraftTreeLinks().CrafterShown = [this] { return crafterShown_; };
    CraftTreeLinks().ShowCrafter = [this] { crafter_.push_back("show"); };
    CraftTreeLinks().ProceedCrafter = [this] { crafter_.push_back("proceed"); };
    CraftTreeLinks().HideCrafter = [this] { crafter_.push_back("hide"); };
  }
  void TearDown() override {
    CraftTreeLinks() = {};
    MakeThingInfoForm = nullptr;
    MakeThingForm = nullptr;
    Compound2Table = nullptr;
    ItemWindowTest::TearDown();
  }

  // Despite its name this writes decimal bytes parted by spaces: the bytes 0x04 0x1E give "4 30".
  // The cast to uint8_t keeps bytes above 127 from printing as negative numbers.
  static std::string Hex(const std::string& s) {
    std::string out;
    for (const char c : s)
      out += (out.empty() ? "" : " ") + std::to_string(uint8_t(c));
    return out;
  }
  // A layout entry standing on the ground floor at a cell.
  void Place(uint16_t number, uint16_t item, int32_t x = 0, int32_t y = 0,
             TGY_FurnitureMng::TPlace place = {}) {
    // x and y overwrite the position in place, so a caller passes place only for other fields such
    // as Retained or BaseRecord.
    place.X = x;
    place.Y = y;
    player_.HomeLayout->AddFurniture(number, item, place);
  }
  void Open(uint16_t recipe) {
    // The recipe is set before the window is shown.
    form->SetRecipe(recipe);
    form->Show();
  }

  std::unique_ptr<TFItem> items_;
  TFCompound2 recipes_;
  TGy_MakeThingForm* tree_ = nullptr;
  TGy_MakeThingInfoForm* form = nullptr;
  std::vector<std::string> sent_;
  std::vector<std::string> crafter_;
  int32_t freeJob_ = 1;
  TCraftJobInfo job_{};
  bool crafterShown_ = false;
  std::vector<std::pair<std::string, int32_t>> shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

// Stacks are used in slot order until the need is met: of 50 planks, 30 come from slot 4 and 20 of
// the 40 in slot 6. A stool counts only if it is not in the depot and nothing stands on it, which
// leaves entry 12 of the three.
TEST_F(MakeThingInfoTest, StacksAndFurnitureAreTakenInOrderAndCounted) {
  Put(4, kPlank, 30);
  Put(6, kPlank, 40);
  Put(8, kPlank, 5);
  // form_ is the base fixture's window with the bag's icons, not the recipe window, which is form.
  form_->Icons[8]->LockFlags[3] = 1;  // a locked stack is neither counted nor taken
  Put(9, kNail, 1);
  Place(12, kStool);
  Place(13, kStool, 0, 0, {.Retained = 1});  // in the depot
  Place(14, kStool);
  Place(15, kSaw, 0, 0, {.BaseRecord = 14});  // stands on entry 14
  Open(kTableR);
  ASSERT_EQ(form->MaterialList->Count(), 3);
  ASSERT_TRUE(form->ShowRecipe(false, true));
  // HaveCounts and PointItems count materials from 1, while LineItems and CheckMarks start at 0.
  // The 70 is the whole unlocked stock, not just the 50 that will be taken.
  EXPECT_EQ(form->HaveCounts[1], 70);
  EXPECT_EQ(form->HaveCounts[2], 1);
  EXPECT_EQ(form->HaveCounts[3], 1);
  // Q, the bag pairs (4, 30) (6, 20) (9, 1), the furniture entry 12.
  EXPECT_EQ(Hex(form->StagedRequest), "1 3 4 30 6 20 9 1 1 12 0");
  EXPECT_EQ(form->MaterialList->LineItems[0].Texts[2].Text(), " 70");
  EXPECT_EQ(form->MaterialList->LineItems[0].Texts[3].Text(), " 50");
  EXPECT_EQ(form->MaterialList->CheckMarks, (std::vector<bool>{true, false, true}));
  // Two nails missing, of a kind bought with points.
  EXPECT_EQ(form->PointItems[2].Missing, 2);
  EXPECT_TRUE(form->AcquireButton->Visible);
}

// The limit counts pieces, not crafts: at two crates a craft, 30 crafts would give 60, so the
// field is cut to 25. An empty field becomes 0.
TEST_F(MakeThingInfoTest, TheQuantityIsHeldToFiftyPiecesAndTheQuantityMachineShowsIt) {
  Place(20, kMachine);
  Open(kCrateR);
  struct Case {
    const char* typed;
    const char* held;
  } cases[] = {{"30", "25"}, {"", "0"}, {"7", "7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    form->QuantityEdit->SetText(c.typed);
    form->ShowRecipe(false, true);
    EXPECT_EQ(form->QuantityEdit->Text, c.held);
  }
  // The last case leaves 7 in the field, so the line asks for 7 * 20 = 140 planks.
  EXPECT_EQ(form->MaterialList->LineItems[0].Texts[3].Text(), "140");
  // The machine stands in the house: the field is shown.
  form->Paint();
  EXPECT_TRUE(form->QuantityEdit->Visible);
  // This is the machine's entry number in the layout, not its item id.
  EXPECT_EQ(form->QuantityMachine, 20);
  // With the machine gone, the next evaluation and paint hide the field and put the quantity back
  // to 1, so the 7 typed before does not stay in force.
  player_.HomeLayout->ClearFurniture();
  form->ShowRecipe(false, true);
  form->Paint();
  EXPECT_FALSE(form->QuantityEdit->Visible);
  EXPECT_EQ(form->QuantityEdit->Text, "1");
}

// Each step removes the previous obstacle and adds the next, so the text shown last names the
// check that stopped the click. The stock and the hooks are read again on each click; the window
// is not reopened in between.
TEST_F(MakeThingInfoTest, TheCraftRefusesInOrderAndSendsTheStagedBody) {
  Put(7, kPlank, 60);
  // Entry number 5 comes back as the first part of the sent request.
  Place(5, kSaw);
  Open(kCrateR);
  // A job of the house works on the saw itself.
  job_ = {kTable, kPlank, false};
  form->MakeClick();
  EXPECT_EQ(shown_.back().first, "Table already upgrading");
  job_ = {};
  // Every slot is taken.
  freeJob_ = 0;
  form->MakeClick();
  EXPECT_EQ(shown_.back().first, "Max 5 craft tasks simultaneously");
  freeJob_ = 2;
  // A shortage, then a quantity of none.
  player_.Inventory[7].Count = 10;
  // Ten planks are fewer than the 20 of a single craft.
  form->MakeClick();
  EXPECT_EQ(shown_.back(), std::make_pair(std::string("Lack of mats"), 2000));
  player_.Inventory[7].Count = 60;
  form->QuantityEdit->SetText("0");
  form->MakeClick();
  EXPECT_EQ(shown_.back().first, "Times can't be 0");
  EXPECT_TRUE(sent_.empty());

  form->QuantityEdit->SetText("1");
  // The body "1 1 7 20 0" reads as one craft, one bag pair, slot 7 with 20 planks, and a furniture
  // count of 0. Sending also closes the window.
  form->MakeClick();
  // Tool entry 5, recipe 2: once, 20 planks from slot 7, no furniture.
  EXPECT_EQ(sent_, std::vector<std::string>{"5/2/1 1 7 20 0"});
  EXPECT_FALSE(form->Visible);
}

// The clock's CraftTime of 30 sends the click to the crafter hooks. The first click finds no
// crafter window and shows it; the second finds it open, so it proceeds and then hides it.
TEST_F(MakeThingInfoTest, ATimedRecipeGoesToTheCrafterChoiceAndIsNeverSentHere) {
  Put(7, kPlank, 5);
  Place(5, kSaw);
  Open(kClockR);
  form->MakeClick();
  crafterShown_ = true;
  form->MakeClick();
  EXPECT_EQ(crafter_, (std::vector<std::string>{"show", "proceed", "hide"}));
  EXPECT_TRUE(sent_.empty());
}

TEST_F(MakeThingInfoTest, ThePurchaseAsksForTheMissingPointsAndTheReplyIsOneChatLine) {
  Put(4, kPlank, 50);
  Place(12, kStool);
  Open(kTableR);
  form->ShowRecipe(false, true);
  form->AcquireConfirmed();
  EXPECT_EQ(Hex(form->AcquireRequest), "1 0 1 0");

  TTalkMsgForm log;
  TalkMsgForm = &log;
  // The explicit lengths keep the zero bytes, at which a plain literal would end. After two
  // leading bytes come the points as 32 bits, low byte first (8), and a count of 2, then an item
  // and an amount of 16 bits each: 0x94E8 is 38120, the plank, with 3, and 0x94E9 is the nail with
  // 5.
  const std::string reply = std::string("\x1E\x04", 2) + std::string("\x08\0\0\0\x02", 5) +
                            std::string("\xE8\x94\x03\0\xE9\x94\x05\0", 8);
  TGy_MakeThingInfoForm::RevPointsSpent(reply);
  // One line of the log (wrapped to its width).
  std::string text;
  // The log may break the line anywhere, even inside a searched piece, so its parts are joined
  // before the search.
  for (const std::string& line : log.ChatList->Lines)
    text += line;
  for (const char* piece : {"Get resource now", "Plank3pcs", "Nail5pcs", "Spent", "points8pts"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece;
  // A count past the body drops the message.
  const size_t before = log.ChatList->Lines.size();
  // Ten bytes hold the seven before the items and only three of the eight that two items need. The
  // call throws before anything reaches the log.
  EXPECT_ANY_THROW(TGy_MakeThingInfoForm::RevPointsSpent(reply.substr(0, 10)));
  EXPECT_EQ(log.ChatList->Lines.size(), before);
  // log is a local, so the global pointer is cleared before it goes out of scope.
  TalkMsgForm = nullptr;
}

// The tools two and four cells from the bench give 20 together, while the one 20 cells off on both
// axes adds nothing. An item with no such tools, here the saw, gets 0.
TEST_F(MakeThingInfoTest, ToolsNearTheBenchAddPieces) {
  Place(1, 39075, 10, 10);
  Place(2, 39082, 12, 10);
  Place(3, 39098, 10, 14);
  Place(4, 39077, 30, 30);  // too far
  EXPECT_EQ(TGy_MakeThingInfoForm::MachineBonus(39075, true), 20);
  EXPECT_EQ(TGy_MakeThingInfoForm::MachineBonus(kSaw, true), 0);
}

}  // namespace recipe_window_cases
}  // namespace
