#include "features/housing/utensil_manage.h"

#include "data/compound_table.h"
#include "features/crafting/make_thing_form.h"
#include "features/housing/computer_form.h"
#include "features/mall/piggy_form.h"
#include "platform/hook_calls.h"

TUtensilManage* UtensilManage = nullptr;

int32_t TUtensilManage::IndexOfUtensil(uint32_t number) const {
  if (number == 0) return 0;
  for (int32_t slot = 1; slot <= kSlots; ++slot)
    if (Objects[size_t(slot)].Number == number) return slot;
  return 0;
}

TGdUtensil* TUtensilManage::At(int64_t slot) {
  if (slot < 1 || slot > kSlots) return nullptr;
  return &Objects[size_t(slot)];
}

TCraftJobRecord* TUtensilManage::CraftJobAt(int64_t job) {
  if (job < 1 || job > kCraftJobs) return nullptr;
  return &CraftJobs[size_t(job)];
}

int32_t TUtensilManage::FreeCraftJobSlot() const {
  for (int32_t job = 1; job <= kCraftJobs; ++job)
    if (CraftJobs[size_t(job)].ItemId == 0) return job;
  return 0;
}

TUtensilLinks& UtensilLinks() {
  static TUtensilLinks links;
  return links;
}

void TUtensilManage::ObjectClick(int32_t slot) {
  const TGdUtensil* object = At(slot);
  if (!object || object->Number == 0) return;
  if (object->ItemId == kTransfusionFurniture) return links::Call(UtensilLinks().OpenBalance);
  // The computer lists the house's crafting jobs to its owner; a tool that
  // crafts lists its recipes.
  if (object->ItemId == kComputerFurniture) {
    if (OwnHouse() && ComputerForm) {
      CurrentObject = uint16_t(slot);
      ComputerForm->Show();
    }
    return;
  }
  if (Compound2Table && Compound2Table->FindById(object->ItemId, 0) != 0) {
    CurrentObject = uint16_t(slot);
    CraftFurniture = object->Number;
    if (!MakeThingForm) return;
    MakeThingForm->Show();
    const uint16_t ids[] = {0, object->ItemId};
    MakeThingForm->ShowRecipes(ids);
    return;
  }
  if (!PiggyForm) return;
  if (object->ItemId == kPiggyBankItem) PiggyForm->OpenForBank(1, uint8_t(slot));
  if (object->ItemId == kTigerBankItem) PiggyForm->OpenForBank(2, uint8_t(slot));
}
