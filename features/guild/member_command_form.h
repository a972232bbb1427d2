#pragma once
// The member command window: for one member of the guild's table, the
// task-master mark switched on and off and the army type stepped 1..4 and
// back to none, each sent as the guild model's member command.

#include <array>
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

class TFq_ArmyCommand : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 150;
  static constexpr int32_t kHeight = 240;

  TFq_ArmyCommand();

  int32_t Entry = 0;  // the member-table entry worked on
  std::array<TFq_FixedButton*, 2> Commands{};
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void Paint() override;
  void ShowFor(int32_t M);
  void Refresh();
  void CommandClick(int32_t N);
};

extern TFq_ArmyCommand* ArmyCommand;

void RegisterWindowClasses_armyCommand(registration::WindowRegistry& Factories);
