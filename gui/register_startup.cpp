/*
 * Puts lambdas that create and free the global objects into the start-up tables; registering
 * builds nothing itself. The UIHandler lambda reads InputDevice when it runs, so the InputDevice
 * one has to run before it.
 */
#include "gui/register_startup.h"

#include "gui/input/input_device.h"
#include "gui/manager/all_form_manager.h"
#include "gui/manager/ui_handler.h"
#include "platform/registration.h"

namespace {

template <typename T>
void FreeGlobal(T*& global) {
  // Deleting null does nothing, so a global that was not created, or was freed before, passes
  // through.
  delete global;
  global = nullptr;
}

}  // namespace

void RegisterStartup_gui(registration::StartupRegistry& tables) {
  tables.RegisterCreate("InputDevice", [] { InputDevice = new TFq_HInputDevice(); });
  tables.RegisterCreate("UIHandler", [] { UIHandler = new TFq_UIHandler(InputDevice); });
  tables.RegisterCreate("TAllFormManager", [] { AllFormManager = new TAllFormManager(); });
  tables.RegisterFree("InputDevice", [] { FreeGlobal(InputDevice); });
  tables.RegisterFree("UIHandler", [] { FreeGlobal(UIHandler); });
  tables.RegisterFree("TAllFormManager", [] { FreeGlobal(AllFormManager); });
  tables.RegisterFree("UIHandler2", [] { FreeGlobal(UIHandler2); });
  tables.RegisterFree("InputDevice2", [] { FreeGlobal(InputDevice2); });
}
