/*
 * Looks up placed furniture and crafting jobs in the manager's fixed arrays, and asks about and
 * uses the hourglass. Both arrays are searched from index 1, which leaves 0 free to mean "none";
 * the pointer accessors answer nullptr for it. The hourglass runs in two steps: the question
 * stores the piece's number, and its OK callback later sends the request or refuses it.
 */
#include "features/housing/utensil_manage.h"

#include <algorithm>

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
  // Without this, a search for 0 would match the first slot whose FurnitureNo is 0.
  if (number == 0) return 0;
  for (int32_t slot = 1; slot <= kSlots; ++slot)
    if (Objects[size_t(slot)].FurnitureNo == number) return slot;
  return 0;
}

int32_t TUtensilManage::HighestNumber() const {
  int32_t highest = 0;
  for (int32_t slot = 1; slot <= kSlots; ++slot)
    highest = std::max<int32_t>(highest, Objects[size_t(slot)].FurnitureNo);
  // A stored number of 200 would come back as 130.
  return std::min(highest, kSlots);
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

bool TUtensilManage::NoCraftJob() const {
  for (int32_t job = 1; job <= kCraftJobs; ++job)
    if (CraftJobs[size_t(job)].ItemId != 0) return false;
  return true;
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

void TUtensilManage::AskUseHourglass(const TGdUtensil& Object) {
  if (MakeThingInfoForm) MakeThingInfoForm->Hide();
  if (MakeThingForm) MakeThingForm->Hide();
  if (FNPC_MakeForm) FNPC_MakeForm->Hide();
  // Kept here because the OK callback receives no piece; one byte holds any number up to 130.
  PendingFlag = uint8_t(Object.FurnitureNo);
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Use Hourglass to reduce time?", true, [this] { UseHourglass(); }, [] {}, false);
}

void TUtensilManage::UseHourglass() {
  // Tested when the player answers, so an effect gained while the question was open still counts.
  if (LocalPlayer && (LocalPlayer->HouseEffectFlags & kHourglassUsedEffect) != 0) {
    ShowTimedMessage("Not reusable. Effect is not used", 2000);
    return;
  }
  // Set before Send because the request carries this flag.
  HourglassFlag = 1;
  if (FConnect) FConnect->Send(62, 53, 0);
  ShowTimedMessage("Hourglass decreases time", 2000);
}
