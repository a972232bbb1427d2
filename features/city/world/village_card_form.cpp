/*
 * Shows the chosen bag card and hands its slot on to the card manager. UseCard opens the window
 * and marks the slot, and Paint looks the face up from whatever item lies in that slot now. Either
 * button ends in Hide, which zeroes ChosenSlot, so both handlers use the slot before they call it.
 */
#include "features/city/world/village_card_form.h"

#include <string>

#include "data/lookups.h"
#include "features/city/map/strategic_map.h"
#include "features/city/world/village_card_manage.h"
#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"

TVillageCardForm* VillageCardForm = nullptr;

TVillageCardForm::TVillageCardForm() {
  ClassTag = "TVillageCardForm";
  SetPicture("Form_CityCard", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  SmallCloseButton = NewPictureButton(this, "Btn_close_s_1", 189, 23, 17, 17);
  CloseButton = NewPictureButton(this, "Btn_Close_2", 111, 299, 67, 25);
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton}) {
    b->CloseSound = true;
    b->OnLeftUp = [this] { CloseClick(); };
  }
  UseButton = NewPictureButton(this, "Btn_Use", 39, 299, 67, 25);
  UseButton->OnLeftUp = [this] { UseClick(); };
}

TVillageCardForm::~TVillageCardForm() {
  // Cleared only when it still points at this window, so a newer one stays reachable.
  if (VillageCardForm == this) VillageCardForm = nullptr;
}

void TVillageCardForm::UseCard(uint8_t Slot) {
  if (!VillageStrategicMap || !TRz_VillageCardManage::MayPlay()) return;
  // Frees the slot of an earlier choice; with ChosenSlot 0 this does nothing.
  TRz_VillageCardManage::UnmarkSlot(ChosenSlot);
  ChosenSlot = Slot;
  TRz_VillageCardManage::MarkSlot(Slot);
  Show();
}

void TVillageCardForm::Hide() {
  ChosenSlot = 0;
  TFq_FixedForm::Hide();
}

void TVillageCardForm::CloseClick() {
  TRz_VillageCardManage::UnmarkSlot(ChosenSlot);
  Hide();
}

void TVillageCardForm::UseClick() {
  // Must come before Hide: targeting needs ChosenSlot, and the manager checks the card again
  // itself.
  if (VillageCardManage) VillageCardManage->BeginTargeting(ChosenSlot);
  Hide();
}

void TVillageCardForm::Paint() {
  TFq_FixedForm::Paint();
  // The range check guards the Inventory index; a hidden window holds slot 0 and stops here.
  if (!PicDB || !LocalPlayer || ChosenSlot < 1 || ChosenSlot > 50) return;
  const uint8_t kind = CityCardKind(LocalPlayer->Inventory[ChosenSlot].ItemId);
  // Kind 0 has no face, as when the slot's item is no city card.
  if (kind == 0) return;
  FacePicture = PicDB->IndexOfName("CityCard_" + std::to_string(kind));
  if (FacePicture < 0) return;
  const TPoint at = AbsolutePos();
  PicDB->Draw(FacePicture, at.X + 28, at.Y + 53, true, 0);
}

void RegisterWindowClasses_villageCard(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TVillageCardForm", registration::WindowClass<TVillageCardForm>(
                                              "features/city", {&VillageCardForm}));
}
