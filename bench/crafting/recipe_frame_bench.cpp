// The recipe window's evaluation of one frame over a full bag and a full
// house (50 bag slots, 130 furniture entries, five materials), and the
// crafting tree's fill for a tool with 200 recipes. Headless.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "bench/support/bench_world.h"
#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/recipe_menu_layouts.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "fixtures/table_writers.h"
#include "gui/manager/ui_handler.h"
#include "player/layouts.h"
#include "player/player.h"

namespace {

constexpr uint16_t kTool = 38034;
// Ids 6001 to 6250 are the 250 part rows. Ingredients, bag items and furniture all use the first
// 35, while recipe ids start 50 higher, at 6051.
constexpr uint16_t kFirstRecipeItem = 6001;
constexpr uint16_t kHouseMap = 63600;

// The item table, the recipe table (Recipes of the tool, each of five
// materials) and a player standing in his house with a full bag and house.
struct CraftWorld : benchsupport::BenchWorld {
  // Compound2Table points at this member, so the destructor must clear that global before the
  // member goes away.
  TFCompound2 recipes;

  explicit CraftWorld(int32_t Recipes) {
    namespace f = tables::item_field;
    ItemRows.Add().Str(f::Name, f::NameCapacity, "Tool").U16(f::Id, kTool).U8(f::Kind, 29);
    for (uint16_t i = 0; i < 250; ++i)
      ItemRows.Add()
          .Str(f::Name, f::NameCapacity, "Part")
          .U16(f::Id, uint16_t(kFirstRecipeItem + i))
          .U16(f::Picture, uint16_t(kFirstRecipeItem + i))
          .U8(f::Width, 1)
          .U8(f::Height, 1);
    LoadItems();
    namespace cf = tables::compound_field;
    fixtures::TableFileWriter r(tables::kCompoundLayout);
    // Recipe ids run from 6051 to 6250 and repeat after 200 recipes, so each one names an existing
    // part row.
    for (int32_t k = 0; k < Recipes; ++k) {
      auto& rec = r.Add()
                      .U16(cf::RecipeId, uint16_t(kFirstRecipeItem + 50 + k % 200))
                      .U16(cf::Product, kTool)
                      .U8(cf::Quantity, 1)
                      .U8(cf::SlotsInUse, 5)
                      .U16(cf::CraftTime, 30);
      // The ingredients are 6001, 6008, 6015, 6022 and 6029, nine of each.
      for (int h = 0; h < 5; ++h)
        rec.U16(cf::IngredientItem(h), uint16_t(kFirstRecipeItem + h * 7))
            .U8(cf::IngredientCount(h), 9);
    }
    recipes.LoadFromBytes(r.Write(), {}, Notices);
    Compound2Table = &recipes;
    Player->MapNo = kHouseMap;
    // The 35 ids wrap around the 50 slots. Part 6001 lies in slots 1 and 36, six pieces in all,
    // while 6022 lies only in slot 22 with three, so the bag alone covers no ingredient.
    for (int32_t s = 1; s <= 50; ++s) {
      TThing& t = Player->Inventory[size_t(s)];
      t.SlotNo = uint8_t(s);
      t.ItemId = uint16_t(kFirstRecipeItem + (s - 1) % 35);
      t.Count = 3;
    }
    for (uint32_t n = 1; n <= uint32_t(TGY_FurnitureMng::kEntries); ++n) {
      TGY_FurnitureMng::TPlace place;
      // Entries fill rows of 40, so no two share a place: entry 39 stands at (39, 0) and entry 40
      // at (0, 1).
      place.X = int32_t(n % 40);
      place.Y = int32_t(n / 40);
      Player->HomeLayout->AddFurniture(n, uint16_t(kFirstRecipeItem + n % 35), place);
    }
  }
  // This body runs before recipes and the base world are destroyed, so no global still points at
  // them or at the windows during that teardown.
  ~CraftWorld() {
    MakeThingForm = nullptr;
    MakeThingInfoForm = nullptr;
    Compound2Table = nullptr;
  }
};

void BM_RecipeEvaluationFrame(benchmark::State& state) {
  CraftWorld world(1);
  auto* form = new TGy_MakeThingInfoForm();
  MakeThingInfoForm = form;
  UIHandler->AddWindow(form);
  form->SetRecipe(1);
  form->Show();
  // The evaluation and the paint are called directly, so the time leaves out the window manager's
  // pass.
  for (auto _ : state) {
    benchmark::DoNotOptimize(form->ShowRecipe(false, true));
    form->Paint();
  }
}
BENCHMARK(BM_RecipeEvaluationFrame)->Unit(benchmark::kMicrosecond);

void BM_TreeOfTwoHundredRecipes(benchmark::State& state) {
  CraftWorld world(200);
  auto* tree = new TGy_MakeThingForm();
  MakeThingForm = tree;
  UIHandler->AddWindow(tree);
  const uint16_t ids[] = {0, kTool};
  for (auto _ : state) {
    // Show is inside the loop, so its cost counts along with the fill.
    tree->Show();
    tree->ShowRecipes(ids);
  }
}
BENCHMARK(BM_TreeOfTwoHundredRecipes)->Unit(benchmark::kMicrosecond);

}  // namespace
