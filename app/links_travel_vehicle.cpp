// The vehicle transport window and the vehicle case: the departure light's
// questions, the click on one's own character, the journey request's kind
// check, the arrival, the bag's drops on the case and the house's furniture.
#include "app/links.h"
#include "features/events/scene_change_messages.h"
#include "features/housing/utensil_manage.h"
#include "features/travel/car_case_form.h"
#include "features/travel/transmi_form.h"
#include "items/house_drop_links.h"
#include "player/player_frame.h"
#include "shell/dev/dev_panel.h"
#include "world/actor_click.h"
#include "world/world_players.h"

void WireTravelVehicleLinks() {
  TPlayerFrameLinks& frame = PlayerFrameLinks();
  frame.TransmiWaiting = [] { return TransmiForm && TransmiForm->Arrived; };
  frame.SetTransmiWaiting = [](bool on) {
    if (TransmiForm) TransmiForm->Arrived = on;
  };
  frame.TransmiDestination = [] { return TransmiForm ? TransmiForm->Destination : uint8_t(0); };
  ActorClickLinks().ShowTransport = [](uint8_t kind) {
    if (TransmiForm) TransmiForm->OpenForKind(kind);
  };
  WorldListLinks().TransportVehicleKind = [] {
    return TransmiForm ? TransmiForm->Kind : uint8_t(0);
  };
  SceneChangeLinks().RestartTravelEffects = [] { transport::RestartTravelEffects(); };
  TransmiLinks().HideMainPanel = [] { shell::TheDevPanel().Panel4Visible = false; };

  THouseDropLinks& house = HouseDropLinks();
  house.VehicleCaseFreeSlot = [] {
    return UseCarCaseForm ? UseCarCaseForm->FreeSlot() : uint8_t(0);
  };
  house.DropOnVehicleCase = [](uint8_t bagSlot, int32_t caseSlot) {
    if (UseCarCaseForm) UseCarCaseForm->DropItem(bagSlot, caseSlot);
  };
  CarCaseLinks().ObjectItem = [](uint16_t number) -> uint16_t {
    if (!UtensilManage) return 0;
    const TGdUtensil* object = UtensilManage->At(UtensilManage->IndexOfUtensil(number));
    return object ? object->ItemId : 0;
  };
}
