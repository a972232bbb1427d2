#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_ScrollButton;
class TGy_TreeLine;
class TGy_TreeList;

namespace registration {
class WindowRegistry;
}

// What the crafting tree asks of the house's crafting jobs, which lie above
// this folder. The program's wiring (app/) fills them.
struct TCraftTreeLinks {
  // A job slot crafts this product under an hourglass; empty: false.
  std::function<bool(uint16_t productId)> HourglassJob;
};
TCraftTreeLinks& CraftTreeLinks();

// A crafting time as the lists show it.
struct TCraftTime {
  int32_t Number = 0;
  bool Seconds = false;
};

// The crafting tree of the player's house: one folding group per tool
// furniture item, under it one line per recipe the tool makes (picture,
// label, time). A click on a recipe checks its blueprint and asks about a
// bound product before the recipe is shown.
class TGy_MakeThingForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 287;
  static constexpr int32_t kHeight = 456;
  static constexpr int32_t kMaxLines = 199;
  static constexpr uint16_t kBoundProduct = 25193;
  static constexpr uint16_t kCraftSkill = 15901;

  TGy_MakeThingForm();
  ~TGy_MakeThingForm() override;

  uint8_t BlueprintPlace = 0;  // 1 bag, 2 bank, 3 bookcase, 4 book desk
  uint8_t BlueprintSlot = 0;
  uint16_t PendingRecipe = 0;
  int32_t MinuteIcon = -1;
  int32_t SecondIcon = -1;
  TGy_TreeList* TreeList = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;

  void Show() override;
  void Hide() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  // Element 0 is ignored; the others are tool item ids.
  void ShowRecipes(std::span<const uint16_t> Ids);
  void LineClick(TGy_TreeLine& Line);
  void RecipeClick(const std::string& RecipeText);
  void ClearTree();
  void OpenPendingRecipe();
  void CancelPendingRecipe() {}

  static bool IsHourglassJob(uint16_t ItemId);
  static bool IsBoundProduct(uint16_t Recipe);
  // The time of a craft of Minutes (0: instant) for the product, after the
  // hourglass, the crafting skill and the house's halving.
  static TCraftTime CraftTime(int32_t Minutes, uint16_t ProductId);
  // The player stands in a house on one of its floors.
  static bool InHouse();
  // The tree's label of a recipe's product under a tool with Bonus pieces.
  static std::string ProductLabel(uint16_t Recipe, uint16_t ToolId, int32_t Bonus);

 private:
  bool AddProductLine(uint16_t Recipe, uint16_t ToolId, int32_t Group, int32_t Bonus);
};

extern TGy_MakeThingForm* MakeThingForm;

void RegisterWindowClasses_craftTree(registration::WindowRegistry& Factories);
