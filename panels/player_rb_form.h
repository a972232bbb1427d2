#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

// The column of picture buttons that opens beside the mouse on a player, a
// map NPC, an own pet, a chat sender, the scene-EXP icon or some inventory
// items. MenuKind (0..9) chooses the buttons; each button starts its action
// through MouseMode and the request routine of its owner.
class TPlayerRBForm : public TFq_FixedForm {
 public:
  TPlayerRBForm();

  std::array<TFq_FixedButton*, 17> Buttons{};  // 1..16, owned as children
  int32_t MenuKind = 0;
  bool Active = false;  // false: hidden at the next paint
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  uint32_t TargetId = 0;  // 0 for item and icon menus
  uint8_t ItemSlot = 0;   // 1..50 for kinds 7..9
  bool InClick = false;

  void SetMenuOrigin(int32_t X, int32_t Y);
  void SetMenuKind(int32_t Kind) { MenuKind = Kind; }
  bool IsButtonShown(int32_t No) const;
  void Hide() override;
};

// The main window's popup and the detachable chat window's.
extern TPlayerRBForm* PlayerRBForm;
extern TPlayerRBForm* PlayerRBForm2;
