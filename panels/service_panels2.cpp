/*
 * Passes one registration call on to a group of panel modules, once for their window classes and
 * once for their message rows. The halves are separate because they need different objects, so a
 * panel with both kinds has to appear in both functions.
 */
#include "panels/service_panels2.h"

#include "panels/equip_tool_forms.h"
#include "panels/exchange_exp_forms.h"
#include "panels/gift_form.h"
#include "panels/magic_spar_form.h"
#include "panels/pet_ticket.h"
#include "panels/ride_pet_exp_form.h"
#include "panels/service_rows.h"
#include "panels/status_icons.h"

void RegisterServicePanel2Windows(registration::WindowRegistry& Factories) {
  RegisterEquipToolWindows(Factories);
  RegisterPetTicketWindow(Factories);
  RegisterExchangeExpWindows(Factories);
  RegisterMagicSparWindow(Factories);
  RegisterRidePetExpWindow(Factories);
  RegisterStatusIconWindows(Factories);
  RegisterGiftWindow(Factories);
}

void RegisterServicePanel2Messages(net::Dispatcher& Handlers, net::Composer& Builders) {
  RegisterEquipToolMessages(Handlers, Builders);
  RegisterPetTicketMessages(Handlers, Builders);
  RegisterExchangeExpMessages(Handlers, Builders);
  RegisterMagicSparMessages(Handlers, Builders);
  RegisterRidePetExpMessages(Handlers, Builders);
  RegisterStatusIconMessages(Handlers, Builders);
  RegisterGiftMessages(Handlers, Builders);
  // This module has message rows but no window, so it has no counterpart above.
  RegisterServiceRows(Handlers, Builders);
}
