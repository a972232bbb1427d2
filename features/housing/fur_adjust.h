#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace net {
class Composer;
}  // namespace net

// The house layout tool: turns (62/3) and gathers (62/2) the selected
// piece of furniture, which the furniture right-click box offers with its
// button pictures while the window stays hidden, switches decor mode, and
// sets up floor 5. The developer panel shows it.
class TGY_FurAdjust : public TFq_Form {
 public:
  TGY_FurAdjust();
  ~TGY_FurAdjust() override;

  void Close() { Hide(); }
  void Rotate();
  void Gather();
  void ToggleDecor();
  void CycleModeNumber();
  // Clears the pieces of every floor on the client only; sends nothing.
  void ClearPiecesLocally();
  void ApplyEmptyChanges();
  void SendFloorRequest();
  void DecorNone();
  void DecorAdd();
  void DecorDel();
  void DecorMove();
  void SetupFloor5();

  TFq_FixedButton* RotateButton = nullptr;
  TFq_FixedButton* GatherButton = nullptr;
  TFq_FixedButton* ModeButton = nullptr;
};

extern TGY_FurAdjust* FurAdjustForm;
// The tool window; one kept for the right-click box while the window table
// has not made it (headless checks).
TGY_FurAdjust& FurAdjust();

// 62/2 (the manager's pending number) and 65/5; 62/3 is the furniture
// drop's, with the same body.
void RegisterFurnitureLayoutRequests(net::Composer& Builders);
