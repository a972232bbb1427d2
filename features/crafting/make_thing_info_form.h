#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TGy_ImgListItem;

namespace registration {
class WindowRegistry;
}

// One recipe of the crafting tree: the product, up to five materials with
// the pieces had and needed and an enough or lack mark each, the time and
// the quantity. Every frame it weighs the recipe against the bag and the
// house's furniture and keeps the result staged for the craft request.
class TGy_MakeThingInfoForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 314;
  static constexpr int32_t kHeight = 440;
  static constexpr int32_t kMaterials = 5;
  static constexpr int32_t kLineStep = 64;

  TGy_MakeThingInfoForm();
  ~TGy_MakeThingInfoForm() override;

  struct TPointItem {
    uint16_t ItemId = 0;
    int32_t Missing = 0;
  };

  uint16_t Recipe = 0;
  // The evaluation part of the craft request: the quantity, the bag
  // (slot, pieces) pairs and the furniture entries, each list led by its
  // count.
  std::string StagedRequest;
  std::string AcquireRequest;  // the purchase request's body
  std::array<int32_t, kMaterials + 1> HaveCounts{};
  std::array<TPointItem, kMaterials + 1> PointItems{};
  int32_t QuantityMachine = 0;
  int32_t EnoughIcon = -1;
  int32_t LackIcon = -1;
  int32_t GridIcon = -1;
  int32_t PlusIcon = -1;
  int32_t QuantIcon1 = -1;
  int32_t QuantIcon2 = -1;
  int32_t SecondIcon = -1;
  int32_t SemicolonIcon = -1;
  int32_t PieceIcon = -1;
  TGy_ImgListItem* MaterialList = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* AcquireButton = nullptr;
  TFq_Editor* QuantityEdit = nullptr;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  void SetRecipe(uint16_t R);
  bool ShowRecipe(bool ShowLackMessage, bool MarkEnough);
  void ClearStaged();
  void MaterialClick(int32_t Line);
  // The quantity the field holds (0 when empty or not a number).
  int32_t Quantity() const;
  // Extra pieces that tools 39075 and 39082 make with their partners near.
  static int32_t MachineBonus(uint16_t ItemId, bool IsTool);
  static bool IsHourglassJob(uint16_t ItemId);

  // --- The craft and the purchase (make_thing_request.cpp) ---------------
  void MakeClick();
  void AcquireClick();
  void AcquireConfirmed();
  void AcquireCancelled() {}
  // 88/30 sub-code 4: the points spent and what they bought, as a chat line.
  static void RevPointsSpent(std::string_view Payload);

 private:
  void FindQuantityMachine();
};

extern TGy_MakeThingInfoForm* MakeThingInfoForm;

void RegisterWindowClasses_craftRecipe(registration::WindowRegistry& Factories);
