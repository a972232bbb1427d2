// The recipe window's evaluation of one frame over a full bag and a full
// house (50 bag slots, 130 furniture entries, five materials), and the
// crafting tree's fill for a tool with 200 recipes. Headless.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/recipe_menu_layouts.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "items/thing_manage.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "player/layouts.h"
#include "player/player.h"

namespace {

constexpr uint16_t kTool = 38034;
constexpr uint16_t kFirstItem = 6001;
constexpr uint16_t kHouseMap = 63600;

// The item table, the recipe table (Recipes of the tool, each of five
// materials) and a player standing in his house with a full bag and house.
struct CraftWorld {
  platform::SteppedClock clock;
  platform::NullDisplay display;
  tables::ListNoticeSink notices;
  TFItem items;
  TFCompound2 recipes;
  std::unique_ptr<TPlayer> player = std::make_unique<TPlayer>();
  TThingManage things;
  TFq_HInputDevice device;

  explicit CraftWorld(int32_t Recipes) {
    platform::SetClock(&clock);
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB;
    PicDB->SetDXDraw(&display);
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout);
    w.Add().Str(f::Name, f::NameCapacity, "Tool").U16(f::Id, kTool).U8(f::Kind, 29);
    for (uint16_t i = 0; i < 250; ++i)
      w.Add()
          .Str(f::Name, f::NameCapacity, "Part")
          .U16(f::Id, uint16_t(kFirstItem + i))
          .U16(f::Picture, uint16_t(kFirstItem + i))
          .U8(f::Width, 1)
          .U8(f::Height, 1);
    items.LoadFromBytes(w.Write(), {}, notices);
    ItemTable = &items;
    namespace cf = tables::compound_field;
    fixtures::TableFileWriter r(tables::kCompoundLayout);
    for (int32_t k = 0; k < Recipes; ++k) {
      auto& rec = r.Add()
                      .U16(cf::RecipeId, uint16_t(kFirstItem + 50 + k % 200))
                      .U16(cf::Product, kTool)
                      .U8(cf::Quantity, 1)
                      .U8(cf::SlotsInUse, 5)
                      .U16(cf::CraftTime, 30);
      for (int h = 0; h < 5; ++h)
        rec.U16(cf::IngredientItem(h), uint16_t(kFirstItem + h * 7)).U8(cf::IngredientCount(h), 9);
    }
    recipes.LoadFromBytes(r.Write(), {}, notices);
    Compound2Table = &recipes;
    LocalPlayer = player.get();
    player->MapNo = kHouseMap;
    ThingManage = &things;
    for (int32_t s = 1; s <= 50; ++s) {
      TThing& t = player->Inventory[size_t(s)];
      t.SlotNo = uint8_t(s);
      t.ItemId = uint16_t(kFirstItem + (s - 1) % 35);
      t.Count = 3;
    }
    for (uint32_t n = 1; n <= uint32_t(TGY_FurnitureMng::kEntries); ++n) {
      TGY_FurnitureMng::TPlace place;
      place.X = int32_t(n % 40);
      place.Y = int32_t(n / 40);
      player->HomeLayout->AddFurniture(n, uint16_t(kFirstItem + n % 35), place);
    }
    InputDevice = &device;
    UIHandler = new TFq_UIHandler(&device);
  }
  ~CraftWorld() {
    delete UIHandler;
    UIHandler = nullptr;
    MakeThingForm = nullptr;
    MakeThingInfoForm = nullptr;
    InputDevice = nullptr;
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    Compound2Table = nullptr;
    ItemTable = nullptr;
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
    platform::SetClock(nullptr);
  }
};

void BM_RecipeEvaluationFrame(benchmark::State& state) {
  CraftWorld world(1);
  auto* form = new TGy_MakeThingInfoForm();
  MakeThingInfoForm = form;
  UIHandler->AddWindow(form);
  form->SetRecipe(1);
  form->Show();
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
    tree->Show();
    tree->ShowRecipes(ids);
  }
}
BENCHMARK(BM_TreeOfTwoHundredRecipes)->Unit(benchmark::kMicrosecond);

}  // namespace
