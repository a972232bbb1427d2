// The forging window's questions to the point forging window.
#include "features/crafting/forging/point_forge_link.h"

#include "features/crafting/forging/point_enc_form.h"

bool PointForgeWindowVisible() {
  return UsePointEncForm && UsePointEncForm->Visible;
}

bool PointForgeRunning() {
  return UsePointEncForm && UsePointEncForm->Running;
}

// The window may stay open: its Hide refuses while a run is under way, so check PointForgeRunning
// first.
void HidePointForgeWindow() {
  if (UsePointEncForm) UsePointEncForm->Hide();
}

// The target fields must be filled before Show, which checks the mode and reads the target's level
// for its first goal.
void OpenPointForgeWindow(uint8_t Owner, bool FromInventory, uint8_t Position) {
  if (!UsePointEncForm) return;
  UsePointEncForm->UseMode = 1;
  UsePointEncForm->PetIndex = Owner;
  UsePointEncForm->FromInventory = FromInventory ? 1 : 0;
  UsePointEncForm->EquipSlot = Position;
  UsePointEncForm->Show();
}
