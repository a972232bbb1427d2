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
struct TCraftJobInfo {
  uint16_t ProductId = 0;  // 0 an empty job slot
  uint16_t ToolId = 0;
  bool Running = false;
};
struct TCraftObjectInfo {
  uint16_t ItemId = 0;  // 0 no object in use
  uint16_t Number = 0;  // its furniture number
};
struct TCraftTreeLinks {
  // A job slot crafts this product under an hourglass; empty: false.
  std::function<bool(uint16_t productId)> HourglassJob;
  // Job slot 1..5 of the house; empty: an empty slot.
  std::function<TCraftJobInfo(int32_t job)> Job;
  // The first free job slot; empty: 0 (none).
  std::function<int32_t()> FreeJobSlot;
  // The placed object showing a layout entry holds goods; empty: false.
  std::function<bool(uint16_t record)> RecordHasGoods;
  // The placed object in use; empty: none.
  std::function<TCraftObjectInfo()> CurrentObject;
  // A job of the product waits: the house asks about it; empty: false.
  std::function<bool(uint16_t productId, uint16_t firstMaterial)> OfferWaitingJob;
  // The crafter choice: shown; empty: false. Shown, proceeding with the
  // player himself, hidden; empty: nothing.
  std::function<bool()> CrafterShown;
  std::function<void()> ShowCrafter;
  std::function<void()> ProceedCrafter;
  std::function<void()> HideCrafter;
  // Sends the craft request (64/1) of a recipe at a tool's layout entry
  // with the recipe window's staged part; empty: nothing.
  std::function<void(uint16_t furniture, uint16_t recipe, const std::string& staged)> SendCraft;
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
  uint16_t LastRecipe = 0;  // the recipe of the last click, for the crafter choice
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
  // The recipe's blueprint in the bag, the bank, the bookcase or the book
  // desk, in that order: its place (1..4) and slot; false when none holds it.
  static bool FindBlueprint(uint16_t Id, uint8_t& Place, uint8_t& Slot);
  // The tree's label of a recipe's product under a tool with Bonus pieces.
  static std::string ProductLabel(uint16_t Recipe, uint16_t ToolId, int32_t Bonus);

 private:
  bool AddProductLine(uint16_t Recipe, uint16_t ToolId, int32_t Group, int32_t Bonus);
};

extern TGy_MakeThingForm* MakeThingForm;

void RegisterWindowClasses_craftTree(registration::WindowRegistry& Factories);
