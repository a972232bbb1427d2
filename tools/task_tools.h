#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_Button;
class TFq_SelectText;

namespace registration {
class WindowRegistry;
}  // namespace registration

// The developers' task getter: adds steps to or removes them from a task of
// the local player's progress, and sets or clears a completion flag, with
// nothing sent.
class Tux_GetTask : public TFq_Form {
 public:
  Tux_GetTask();
  TFq_Editor* TaskEdit = nullptr;   // "10001", 0..65535
  TFq_Editor* StepsEdit = nullptr;  // "0", 0..255
  TFq_Editor* FlagEdit = nullptr;   // "0": none, else 1..4000
  void AddClick();
  void ReduceClick();
  void Paint() override;

 private:
  void Change(bool Add);
};

// One entry of the recipe table: the result kind, its key and three ratios.
struct TMixRecipe {
  uint16_t ResultKind = 0;
  uint32_t Key = 0;
  std::array<uint8_t, 3> Ratios{};
};

// The recipe table the tester reads, in ascending key order (at most 3000).
// Nothing in the game fills it.
struct TMixRecipeTable {
  static constexpr size_t kMost = 3000;
  std::vector<TMixRecipe> Entries;
};
extern TMixRecipeTable MixRecipeTable;

// A material: an item id and a count.
struct TMixMaterial {
  int32_t Id = 0;
  uint8_t Count = 0;
};

// 0 accepted, 1 too few materials, 2 an id outside the item ids, 3 an item of
// a kind that cannot be compounded.
int32_t CheckMixMaterials(const std::array<TMixMaterial, 3>& Materials);
// 0 with Result, 2 a result of a kind that cannot be made, 3 no item of the
// result kind; -1 when the grades add up past a byte (no result).
int32_t CheckMixRecipe(const std::array<TMixMaterial, 3>& Materials, TMixMaterial& Result);
// The key and ratios of three materials: their groups in ascending order as
// decimal digits, and each count over the smallest count (at most 5).
struct TMixKey {
  uint32_t Key = 0;
  std::array<uint8_t, 3> Ratios{};
};
TMixKey MixKeyOf(std::array<uint8_t, 3> Groups, std::array<uint8_t, 3> Counts);

// The developers' compound-recipe tester: three materials, the recipe table
// and the item that would result, with nothing sent.
class Tux_MixItem : public TFq_Form {
 public:
  Tux_MixItem();
  std::array<TFq_Editor*, 3> IdEdits{};
  std::array<TFq_Editor*, 3> CountEdits{};
  TFq_SelectText* Listing = nullptr;
  TFq_SelectText* ResultList = nullptr;
  void CompoundClick();
};

extern Tux_GetTask* Ux_GetTask;
extern Tux_MixItem* Ux_MixItem;

void RegisterWindowClasses_taskTools(registration::WindowRegistry& Factories);
