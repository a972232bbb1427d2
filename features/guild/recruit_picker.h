#pragma once
// The recruit picker: a title, a list of troop lines and, for the line under
// the mouse, the troop's picture and its cost in the five guild resources.
// A chosen line calls the owner back and closes the window; closing it calls
// the cancel callback.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_panel;
class TFq_ScrollButton;
class TFq_SelectText;
namespace registration {
class WindowRegistry;
}

inline constexpr uint8_t kGuildTroopKinds = 11;
inline constexpr int32_t kGuildTroopCosts = 5;
// The labels of the five costs, in cost order.
extern const std::array<const char*, kGuildTroopCosts> kGuildTroopCostLabels;
// Cost I (1..5) of troop kind K (1..11); 0 outside them.
int32_t GuildTroopCost(int32_t K, int32_t I);

class TFq_ArmyRecruit : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 228, kHeight = 430;

  TFq_ArmyRecruit();
  ~TFq_ArmyRecruit() override;

  std::string Title;
  std::vector<uint8_t> Options;     // troop kind of each line
  std::vector<int32_t> PictureIds;  // picture of each line
  std::function<void(int32_t Index)> OnChoose;
  std::function<void()> OnCancel;
  uint8_t TextStyle = 0;

  TFq_panel* ListPanel = nullptr;
  TFq_SelectText* List = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void SetColor(uint32_t Colour) override;
  void Paint() override;
  void Show() override;
  void ListSelect(int32_t Index);
  void CloseClick();
  // The owner's filling: lines, options and pictures together.
  void ClearOptions();
  void AddOption(const std::string& Line, uint8_t Kind, const std::string& Picture);
};

extern TFq_ArmyRecruit* ArmyRecruit;

void RegisterWindowClasses_recruitPicker(registration::WindowRegistry& Factories);
