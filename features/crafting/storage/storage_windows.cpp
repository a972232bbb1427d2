#include "features/crafting/storage/storage_windows.h"

#include "features/crafting/storage/extra_pack_form.h"
#include "features/crafting/storage/tactics_bag.h"
#include "gui/manager/window_registry.h"

void RegisterWindowClasses_storage(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGy_MiniThingGridForm", registration::WindowClass<TGy_MiniThingGridForm>(
                                                   "features/crafting", {&ExtraPackForm}));
  // The manager and its windows, which join the window manager in the
  // window table's order; the start-up's free row ends the manager.
  Factories.AddObject("TOq_TacticsBagManage", {"features/crafting",
                                               [](int32_t) {
                                                 if (!TacticsBagManage)
                                                   TacticsBagManage = new TOq_TacticsBagManage();
                                                 TacticsBagManage->CreateWindows();
                                               },
                                               {}});
}
