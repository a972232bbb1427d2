#include "login/test_account_windows.h"

TPhoneLockForm* PhoneLockForm = nullptr;
THv_CBAccChangePass* CBAccChangePass = nullptr;
