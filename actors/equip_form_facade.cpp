/*
 * Keeps one form and one stat snapshot as statics created on first use, and records slot picture
 * requests in call order.
 */
#include "actors/equip_form_facade.h"

namespace {
TEquipFormFacade& Form() {
  static TEquipFormFacade form;
  return form;
}
}  // namespace

void TEquipFormFacade::SetEquipSlotPicture(int32_t slot, int32_t picture) {
  EquipSlotPictures.push_back({slot, picture});
}

void TEquipFormFacade::SetCostumeSlotPicture(int32_t position, int32_t picture) {
  CostumeSlotPictures.push_back({position, picture});
}

TEquipFormFacade& EquipForm() {
  return Form();
}

void ResetEquipForm() {
  // Assigning keeps the object's address, so references from EquipForm stay valid.
  Form() = TEquipFormFacade{};
  EquipStatSnapshot().fill(0);
}

TEquipStatSnapshot& EquipStatSnapshot() {
  static TEquipStatSnapshot snapshot{};
  return snapshot;
}
