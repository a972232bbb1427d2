/*
 * Puts the item windows into a registry under their class names, each with the global pointer tied
 * to it, and adds the equipment manager as a plain object. A second function adds named steps that
 * bring the status window and the bank flags back in line between worlds and sessions. The steps
 * are lambdas that read the globals when they run, so they can be registered before any window
 * exists, and each one has to check its pointer for null.
 */
#include "items/register_windows.h"

#include "gui/manager/window_registry.h"
#include "items/bank_manage.h"
#include "items/equip_form.h"
#include "items/equip_manage.h"
#include "items/garage_form.h"
#include "items/item_icon.h"
#include "items/item_menu.h"
#include "items/market_forms.h"
#include "items/npc_shop.h"
#include "items/throw_num_menu.h"
#include "items/trade_item_form.h"
#include "items/trade_utensil_form.h"
#include "platform/registration.h"

void RegisterWindowClasses_items(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_EquipForm2",
                      registration::WindowClass<TFq_EquipForm2>("items", {&EquipForm}));
  Factories.AddWindow("TGy_NpcStoreForm",
                      registration::WindowClass<TGy_NpcStoreForm>("items", {&NpcStoreForm}));
  Factories.AddWindow("TGy_SaleToNpcForm",
                      registration::WindowClass<TGy_SaleToNpcForm>("items", {&SaleToNpcForm}));
  Factories.AddWindow("TGy_GarageForm",
                      registration::WindowClass<TGy_GarageForm>("items", {&GarageForm}));
  Factories.AddWindow("TGy_TradeItemForm",
                      registration::WindowClass<TGy_TradeItemForm>("items", {&TradeItemForm}));
  Factories.AddWindow("TGy_TradeUtensilForm", registration::WindowClass<TGy_TradeUtensilForm>(
                                                  "items", {&TradeUtensilForm}));
  Factories.AddWindow("TWk_SaleMenu",
                      registration::WindowClass<TWk_SaleMenu>("items", {&SaleMenu}));
  Factories.AddWindow("TWk_SaleNetMenu",
                      registration::WindowClass<TWk_SaleNetMenu>("items", {&SaleNetMenu}));
  Factories.AddWindow("TWk_ThrowThingNumMenu",
                      registration::WindowClass<TWk_ThrowThingNumMenu>("items", {&ThrowNumMenu}));
  Factories.AddWindow("TIy_BtnForm",
                      registration::WindowClass<TIy_BtnForm>("items", {&ReplenishMenu}));
  Factories.AddObject("TEquipManage", {"items",
                                       [](int32_t) {
                                         // An existing manager is kept, so running this again
                                         // neither leaks it nor loses its state. Its deletion is
                                         // registered under the same name in
                                         // RegisterStartup_items.
                                         if (!EquipManage) EquipManage = new TEquipManage();
                                       },
                                       {}});
}

void RegisterEquipFormSteps(registration::StepRegistry& WorldEntry,
                            registration::StepRegistry& Return) {
  // The window's mark for a new world: its bag is made again from the
  // inventory at once rather than at its next paint.
  WorldEntry.Register("EquipFormFlag", [] {
    if (EquipForm) EquipForm->SyncFromInventory();
  });
  WorldEntry.Register("InventoryIcons", [] {
    // An end reply of the bank lost with the last session would keep
    // withdrawals waiting for ever.
    if (BankThingManage) {
      BankThingManage->WithdrawPending = false;
      BankThingManage->DepositPending = false;
    }
    // The bank flags above are cleared even when there is no status window; only the icons below
    // need it.
    if (!EquipForm) return;
    // Icons are indexed by slot number, so the loop runs from 1 to kSlots inclusive and leaves
    // index 0 alone.
    for (int32_t i = 1; i <= TGy_ItemGridForm::kSlots; ++i)
      EquipForm->Icons[size_t(i)]->Visible = true;
  });
  Return.Register("CharacterWindow", [] {
    if (EquipForm) EquipForm->ResetForLogout();
  });
}
