#include "features/pets/potential_form.h"

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "data/npc_table.h"
#include "features/crafting/forging/point_enc_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"

TPotentialForm* PotentialForm = nullptr;

namespace {

constexpr uint8_t kMaxPotential = 10;

}  // namespace

TPotentialForm::TPotentialForm() {
  ClassTag = "TPotentialForm";
  SetPicture("Form_Potential_1", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  for (TFq_FixedButton* close : {NewPictureButton(this, "Btn_Close_s_1", 245, 23, 18, 18),
                                 NewPictureButton(this, "Btn_Leave_1", 185, 503, 67, 25)}) {
    close->SetHint("[ESC]");
    close->CloseSound = true;
    close->Focusable = false;
    close->OnLeftUp = [this] { Hide(); };
  }
  UsePointButton = NewPictureButton(this, "btn_UsePoint", 102, 503, 67, 25);
  UsePointButton->Focusable = false;
  UsePointButton->OnLeftUp = [this] { UsePointClick(); };
  Visible = false;
}

TPotentialForm::~TPotentialForm() {
  if (PotentialForm == this) PotentialForm = nullptr;
}

void TPotentialForm::Show() {
  TFq_Form::Show();
}

void TPotentialForm::Hide() {
  TFq_Form::Hide();
}

void TPotentialForm::OpenWithTool(uint8_t Kind) {
  ToolKind = Kind >= 1 && Kind <= 6 ? Kind : 0;
}

void TPotentialForm::ShowFor(uint8_t PetSlot) {
  PetIndex = PetSlot <= kMaxPetSlot ? PetSlot : 0;
  Show();
}

void TPotentialForm::UsePointClick() {
  if (!LocalPlayer) return;
  const auto say = [](const char* text) { ShowTimedMessage(text, 2000); };
  if (PetIndex == 0) {
    if (LocalPlayer->Potential + 1 > kMaxPotential) return say("Reached max potential");
  } else {
    const TFollowNpc* pet = LocalPlayer->Pets[PetIndex].get();
    if (!pet || !NpcTable || NpcTable->IndexOf(pet->CharId) == 0) return;
    if (NpcTable->GetMercenaryFlag(uint16_t(pet->CharId)) != 0) return say("Mercenary can't use");
    if (pet->Caged != 0) return say("Cant upgrade pet in cage");
    if (pet->Potential + 1 > kMaxPotential) return say("Reached max potential");
  }
  THv_UsePointEncForm* points = UsePointEncForm;
  if (!points) return;
  // A running point forging keeps its target.
  if (points->Running) return say("Stop enhance");
  if (points->Visible) points->Hide();
  points->UseMode = 2;
  points->PetIndex = PetIndex;
  points->Show();
}

void RegisterWindowClasses_potential(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TPotentialForm",
                      registration::WindowClass<TPotentialForm>("features/pets", {&PotentialForm}));
}
