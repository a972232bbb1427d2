// The house's pastimes: the piano stops with the player's leaving, the
// teleport pad's arrival follows the scene message, and the bag's drops on
// the garage's slots park vehicles.
#include "app/links.h"
#include "features/events/scene_change_messages.h"
#include "features/housing/park_form.h"
#include "features/housing/piano_form.h"
#include "features/housing/transmit_fur_form.h"
#include "items/house_drop_links.h"
#include "player/walk_requests.h"

void WireHousePastimeLinks() {
  WalkLinks().StopPiano = [] {
    if (PianoWindow) PianoWindow->StopPlaying();
  };
  SceneChangeLinks().PlayTransmitArrival = [] {
    if (TransmitFurForm && TransmitFurForm->EffectState == 1) TransmitFurForm->StartArrival();
  };
  THouseDropLinks& house = HouseDropLinks();
  house.ParkFreeSlot = [] { return ParkForm ? ParkForm->FreeSlot() : uint8_t(0); };
  house.DropOnPark = [](uint8_t bagSlot, int32_t parkSlot) {
    if (ParkForm) ParkForm->DropItem(bagSlot, parkSlot);
  };
}
