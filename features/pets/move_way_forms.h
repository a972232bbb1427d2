#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The movement-mode popups of the battle command bar's automatic button:
// one for the player's own fighter, one for a pet or partner fighter. The
// chosen mode goes into the fighter, and the fighter's member entry in the
// bar is marked automatic.
class TFieldPlayerMoveWay : public TFq_Form {
 public:
  TFieldPlayerMoveWay();
  int32_t FighterIndex = 0;                   // 1..100; 0 none
  std::array<TFq_FixedButton*, 7> Buttons{};  // by tag 1..6
  void ModeClicked(int32_t Tag);
  void Show() override;
  void Paint() override;
};

class TFieldPetMoveWay : public TFq_Form {
 public:
  TFieldPetMoveWay();
  int32_t FighterIndex = 0;
  uint8_t Placement = 1;
  std::array<TFq_FixedButton*, 6> Buttons{};  // by tag 1..5
  void ModeClicked(int32_t Tag);
  void Show() override;
  void Hide() override;
  void Paint() override;
};

extern TFieldPlayerMoveWay* FieldPlayerMoveWay;
extern TFieldPetMoveWay* FieldPetMoveWay;

// The bar's automatic button for the fighter: the player's popup for its own
// fighter, the pet popup otherwise.
void MoveWayShowFor(int32_t FighterIndex, bool ForPlayer);
void MoveWayHideBoth();

void RegisterWindowClasses_moveWay(registration::WindowRegistry& Factories);
