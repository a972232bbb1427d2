#include "features/housing/utensil_manage.h"

#include "data/compound_table.h"
#include "data/item_table.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "features/housing/computer_form.h"
#include "features/housing/fnpc_make_form.h"
#include "features/mall/piggy_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/player.h"

TUtensilManage* UtensilManage = nullptr;

int32_t TUtensilManage::IndexOfUtensil(uint32_t number) const {
  if (number == 0) return 0;
  for (int32_t slot = 1; slot <= kSlots; ++slot)
    if (Objects[size_t(slot)].FurnitureNo == number) return slot;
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

uint8_t TUtensilManage::FindCraftJob() const {
  for (uint8_t job = 1; job <= kCraftJobs; ++job)
    if (CraftJobs[job].ItemId != 0 && CraftJobs[job].Active != 0) return job;
  return 0;
}

TUtensilLinks& UtensilLinks() {
  static TUtensilLinks links;
  return links;
}

void TUtensilManage::ObjectClick(int32_t slot) {
  const TGdUtensil* object = At(slot);
  if (!object || object->FurnitureNo == 0) return;
  CurrentObject = uint16_t(slot);
  const uint16_t item = object->ItemId;
  // Each piece's own window, then the crafting tree, which closes again for
  // a piece without recipes.
  if (PiggyForm && item == kPiggyBankItem) PiggyForm->OpenForBank(1, uint8_t(slot));
  if (PiggyForm && item == kTigerBankItem) PiggyForm->OpenForBank(2, uint8_t(slot));
  if (item == kTransfusionFurniture) links::Call(UtensilLinks().OpenBalance);
  if (item == kComputerFurniture && OwnHouse() && ComputerForm) ComputerForm->Show();
  if (ItemTable && ItemTable->IsItem39074Or39097(item) && OwnHouse()) AskUseHourglass(*object);
  if (item == kPrizeMachineFurniture || (ItemTable && ItemTable->IsSubKind112(item) != 0)) return;
  if (!MakeThingForm) return;
  // A piece without recipes only closes the tree, as its fill would at once.
  if (!Compound2Table || Compound2Table->FindById(item, 0) == 0) {
    if (MakeThingForm->Visible) MakeThingForm->Hide();
    return;
  }
  CraftFurniture = object->FurnitureNo;
  MakeThingForm->Show();
  const uint16_t ids[] = {0, item};
  MakeThingForm->ShowRecipes(ids);
}

void TUtensilManage::AskUseHourglass(const TGdUtensil& Object) {
  if (MakeThingInfoForm) MakeThingInfoForm->Hide();
  if (MakeThingForm) MakeThingForm->Hide();
  if (FNPC_MakeForm) FNPC_MakeForm->Hide();
  PendingFlag = uint8_t(Object.FurnitureNo);
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Use Hourglass to reduce time?", true, [this] { UseHourglass(); }, [] {}, false);
}

void TUtensilManage::UseHourglass() {
  if (LocalPlayer && (LocalPlayer->HouseEffectFlags & kHourglassUsedEffect) != 0) {
    ShowTimedMessage("Not reusable. Effect is not used", 2000);
    return;
  }
  HourglassFlag = 1;
  if (FConnect) FConnect->Send(62, 53, 0);
  ShowTimedMessage("Hourglass decreases time", 2000);
}
