#include "login/register_windows.h"

#include "gui/manager/window_registry.h"
#include "login/login_windows.h"
#include "login/register_test_account.h"
#include "login/teleport_target.h"

void RegisterWindowClasses_login(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_SelectServer",
                      registration::WindowClass<TFq_SelectServer>("login", {&SelectServerForm}));
  Factories.AddWindow("TFq_IDPassored",
                      registration::WindowClass<TFq_IDPassored>("login", {&IDPassoredForm}));
  Factories.AddWindow("TFq_SelectCharacter", registration::WindowClass<TFq_SelectCharacter>(
                                                 "login", {&SelectCharacterForm}));
  Factories.AddWindow("TVu_Twinkle",
                      registration::WindowClass<TVu_Twinkle>("login", {&Vu_Twinkle}));
  RegisterTestAccountWindows(Factories);
}
