/*
 * Adds two windows to the registry with the tag "login", pairing each name with its class and the
 * address of its global pointer.
 */
#include "login/register_test_account.h"

#include "gui/manager/window_registry.h"
#include "login/test_account_windows.h"

void RegisterTestAccountWindows(registration::WindowRegistry& Factories) {
  Factories.AddWindow("THv_CBAccChangePass",
                      registration::WindowClass<THv_CBAccChangePass>("login", {&CBAccChangePass}));
  Factories.AddWindow("TPhoneLockForm",
                      registration::WindowClass<TPhoneLockForm>("login", {&PhoneLockForm}));
}
