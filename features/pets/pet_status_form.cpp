/*
 * Puts three command buttons beside a pet's row in the partner window and hands the clicked
 * command over to that window. A click carries the button's number into SetPetState, which writes
 * it to HvTeamForm and lets that form act on it. PetPosition has to be set before SetPetState
 * runs, since both the target slot and this window's place come from it.
 */
#include "features/pets/pet_status_form.h"

#include <optional>
#include <string>

#include "actors/actor_context.h"
#include "actors/figure_links.h"
#include "features/social/team_form.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/hook_calls.h"
#include "player/player.h"

Pv_PetStatusForm* PetStatusForm = nullptr;

namespace {

constexpr int32_t kTrainingNoticeMs = 1000;

struct StateButton {
  const char* Picture;
  int32_t Top;
  const char* Hint;
};
// Index, button Tag and state number are the same here, so entry 0 is only a filler that keeps
// rest at 1.
constexpr StateButton kButtons[4] = {{"", 0, ""},
                                     {"Btn_Await", 2, "Rest"},
                                     {"Btn_MainPet", 32, "Follow"},
                                     {"Btn_AssignRide_1", 62, "Ride"}};

// A picture's size, loaded on first use; 0 x 0 when it is missing.
void PictureSize(const std::string& name, int32_t& width, int32_t& height) {
  width = height = 0;
  if (!PicDB) return;
  int32_t i = PicDB->IndexOfName(name);
  if (i == -1) {
    PicDB->LoadFromPacks(name, 0, 0, false);
    i = PicDB->IndexOfName(name);
  }
  if (i == -1) return;
  width = PicDB->PicWidth(i);
  height = PicDB->PicHeight(i);
}

// The player trains a pet at the training furniture of his own house.
bool TrainingAtOwnHouse() {
  // A CharId of 0 is refused first; otherwise it would match a house owner id of 0.
  if (!LocalPlayer || LocalPlayer->CharId == 0) return false;
  if (LocalRecord().HouseOwnerId != LocalPlayer->CharId) return false;
  const std::optional<TFurnitureView> used = links::Ask(
      FigureLinks().Furniture, std::optional<TFurnitureView>(), LocalPlayer->FurnitureInUse);
  return used && (used->ItemId == 39105 || used->ItemId == 39100);
}

// The riding feature's vehicle menu, a message box with three hints.
class Pv_TTrafficMenu : public TFq_TalkMsgFormPlus {
 public:
  Pv_TTrafficMenu() {
    if (OkButton) OkButton->SetHint("Ride");
    if (CancelButton) CancelButton->SetHint("Recycle");
    if (CloseButton) CloseButton->SetHint("Turn off");
  }
};

}  // namespace

Pv_PetStatusForm::Pv_PetStatusForm() {
  ClassTag = "Pv_PetStatusForm";
  int32_t w = 0, h = 0;
  PictureSize("Form_PetStatus_1", w, h);
  SetPicture("Form_PetStatus_1", 0, 0, w, h, true, 0, 0, w, h);
  for (uint8_t i = 1; i <= 3; ++i) {
    const StateButton& b = kButtons[i];
    auto* button = new TFq_FixedButton(this);
    PictureSize(b.Picture, w, h);
    // The picture holds the button's three looks one above the other.
    button->SetPicture(b.Picture, 3, b.Top, w, h / 3, false, 0, 0, 0, 0);
    button->Tag = i;
    button->SetHint(b.Hint);
    button->OnLeftUpTag = [this](int32_t state) { SetPetState(uint8_t(state)); };
    StateButtons[i] = button;
  }
}

void Pv_PetStatusForm::SetPetState(uint8_t state) {
  // Tested before the slot state is written, so a refusal leaves the pet's command unchanged.
  if (TrainingAtOwnHouse()) {
    Hide();
    ShowTimedMessage(kTrainingText, kTrainingNoticeMs);
    return;
  }
  if (HvTeamForm && PetPosition >= 1 && PetPosition <= THv_TeamForm::kPositions) {
    // The slot state counts from 0, so follow (2) is stored as 1. State 0 leaves the stored value
    // alone and only triggers the action below.
    if (state >= 1 && state <= 3) HvTeamForm->SlotState[PetPosition] = uint8_t(state - 1);
    HvTeamForm->ActOnPartnerSlot(PetPosition);
  }
  Hide();
}

void Pv_PetStatusForm::Paint() {
  if (!HvTeamForm) return;
  if (!HvTeamForm->Visible) {
    Hide();
    return;
  }
  // The partner window shows five rows a page. Position 7 gives row 2 and a top of Top + 37 - 32,
  // which is Top + 5; positions 5 and 10 give row 5 rather than 0.
  const int32_t row = PetPosition % 5 == 0 ? 5 : PetPosition % 5;
  SetPosition(HvTeamForm->Left + HvTeamForm->Width - 130, HvTeamForm->Top + 37 * (row - 1) - 32);
  TFq_panel::Paint();
}

void RegisterWindowClasses_petStatus(registration::WindowRegistry& Factories) {
  Factories.AddWindow("Pv_PetStatusForm", registration::WindowClass<Pv_PetStatusForm>(
                                              "features/pets", {&PetStatusForm}));
  Factories.AddWindow("Pv_TTrafficMenu",
                      registration::WindowClass<Pv_TTrafficMenu>("features/pets", {}));
}
