#include "app/links.h"
#include "features/pets/body_off_form.h"
#include "features/pets/pet_chose_form.h"
#include "features/pets/pet_class_menu.h"
#include "features/trade/partner_panel.h"
#include "items/item_icon.h"
#include "items/item_use.h"
#include "player/player_links.h"
#include "player/walk_requests.h"
#include "world/actor_click.h"

namespace {

// The class room or its pet choice holds the screen: no walking and no
// clicks on the map's actors.
bool PetTrainingHoldsScreen() {
  return (PetChoseForm && PetChoseForm->Visible) || (PetClsMenu && PetClsMenu->Visible);
}

}  // namespace

// The pet training windows reached from the items, the partner table, the
// walk and the actor clicks.
void WirePetTrainingLinks() {
  PlayerPetLinks().ReshowPetTrainingMenu = [] {
    if (PetClsMenu && PetClsMenu->Visible) PetClsMenu->Show();
  };
  WalkLinks().PetChoiceShown = PetTrainingHoldsScreen;
  ActorClickLinks().PetWindowShown = PetTrainingHoldsScreen;
  ItemImageLinks().PetTrainingMark = [] { return PetClsMenu ? PetClsMenu->ForbidIcon : -1; };
  TItemUseLinks& use = ItemUseLinks();
  use.OpenExtraTraining = [](uint8_t) {
    if (PetChoseForm2) PetChoseForm2->Show();
  };
  use.OpenModelChange = [](uint8_t slot) {
    if (BodyOffForm) BodyOffForm->OpenFor(slot);
  };
  PartnerPanelLinks().DrawModelMark = [](int32_t x, int32_t y) {
    if (BodyOffForm) BodyOffForm->DrawMarkPicture(x, y);
  };
}
