#include "login/register_test_account.h"

#include "login/test_account_windows.h"
#include "shell/loading/window_factories.h"

void RegisterTestAccountWindows(shell::WindowFactoryRegistry& Factories) {
  Factories.AddWindow("THv_CBAccChangePass",
                      shell::WindowClass<THv_CBAccChangePass>(
                          "login", {&CBAccChangePass},
                          [](THv_CBAccChangePass&, int32_t) { RegisterTestAccountReplies(); }));
  Factories.AddWindow(
      "TPhoneLockForm",
      shell::WindowClass<TPhoneLockForm>("login", {&PhoneLockForm}, [](TPhoneLockForm&, int32_t) {
        RegisterTestAccountReplies();
      }));
}
