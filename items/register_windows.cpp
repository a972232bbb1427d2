#include "items/register_windows.h"

#include "gui/manager/window_registry.h"
#include "items/equip_form.h"
#include "items/equip_manage.h"
#include "items/item_icon.h"
#include "items/item_menu.h"
#include "items/throw_num_menu.h"
#include "platform/registration.h"

void RegisterWindowClasses_items(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_EquipForm2",
                      registration::WindowClass<TFq_EquipForm2>("items", {&EquipForm}));
  Factories.AddWindow("TWk_ThrowThingNumMenu",
                      registration::WindowClass<TWk_ThrowThingNumMenu>("items", {&ThrowNumMenu}));
  Factories.AddWindow("TIy_BtnForm",
                      registration::WindowClass<TIy_BtnForm>("items", {&ReplenishMenu}));
  Factories.AddObject("TEquipManage", {"items",
                                       [](int32_t) {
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
    if (!EquipForm) return;
    for (int32_t i = 1; i <= TGy_ItemGridForm::kSlots; ++i)
      EquipForm->Icons[size_t(i)]->Visible = true;
  });
  Return.Register("CharacterWindow", [] {
    if (EquipForm) EquipForm->ResetForLogout();
  });
}
