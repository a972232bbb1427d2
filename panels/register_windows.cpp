/*
 * Ties window class names, held as strings, to the classes that implement them and to the global
 * pointers that name the live windows. One function fills the registry it is given: most entries
 * are built in place by WindowClass from the class, the owner tag "panels" and the addresses of
 * the globals, and the rest are added by helper functions called with that same registry.
 * Addresses are passed instead of values, so the globals may still be null when this runs.
 */
#include "panels/register_windows.h"

#include "gui/manager/window_registry.h"
#include "panels/announce_form.h"
#include "panels/balance_form.h"
#include "panels/black_name_list_form.h"
#include "panels/donate_forms.h"
#include "panels/inn_forms.h"
#include "panels/leave_word_form.h"
#include "panels/look_for_group_form.h"
#include "panels/lucky_star_forms.h"
#include "panels/magic_bottle_forms.h"
#include "panels/money_account_form.h"
#include "panels/org_storehouse_forms.h"
#include "panels/partner_cage_forms.h"
#include "panels/pet_egg_forms.h"
#include "panels/player_rb_form.h"
#include "panels/service_panels2.h"
#include "panels/skill_mission_info.h"
#include "panels/top100_detail.h"
#include "panels/top100_form.h"
#include "panels/trade_code_forms.h"
#include "panels/trade_lock_forms.h"
#include "panels/trade_rb_form.h"

// A window added here needs the header that declares both its class and its global, since an entry
// names the two together.
void RegisterWindowClasses_panels(registration::WindowRegistry& Factories) {
  // The string key and the template argument are written separately and the compiler does not
  // compare them, so renaming a class leaves its key as it was.
  Factories.AddWindow("TKz_BlackNameListForm", registration::WindowClass<TKz_BlackNameListForm>(
                                                   "panels", {&BlackNameListForm}));
  // Two globals share this entry because two popups of the class can exist at once; a method of
  // the class must therefore not take itself for the one behind PlayerRBForm.
  Factories.AddWindow("TPlayerRBForm", registration::WindowClass<TPlayerRBForm>(
                                           "panels", {&PlayerRBForm, &PlayerRBForm2}));
  Factories.AddWindow("TXe_AnnounceForm",
                      registration::WindowClass<TXe_AnnounceForm>("panels", {&Xe_AnnounceForm}));
  Factories.AddWindow("TINNAskForm",
                      registration::WindowClass<TINNAskForm>("panels", {&INNAskForm}));
  Factories.AddWindow("TINNAnsForm",
                      registration::WindowClass<TINNAnsForm>("panels", {&INNAnsForm}));
  Factories.AddWindow("TMoneyAccountForm",
                      registration::WindowClass<TMoneyAccountForm>("panels", {&MoneyAccountForm}));
  Factories.AddWindow("TOq_Top100Form",
                      registration::WindowClass<TOq_Top100Form>("panels", {&Oq_Top100Form}));
  // The loading table's second rankings row is the equipment detail.
  Factories.AddWindow("TOq_Top100Form_Ly",
                      registration::WindowClass<TOq_Top100Form_IV>("panels", {&Oq_Top100Form_IV}));
  Factories.AddWindow("TTradeRBForm",
                      registration::WindowClass<TTradeRBForm>("panels", {&TradeRBForm}));
  Factories.AddWindow("TExchangeLockForm",
                      registration::WindowClass<TExchangeLockForm>("panels", {&ExchangeLockForm}));
  Factories.AddWindow("TExchangeLockChangForm", registration::WindowClass<TExchangeLockChangForm>(
                                                    "panels", {&ExchangeLockChangForm}));
  Factories.AddWindow("TExchangeLockCancelForm", registration::WindowClass<TExchangeLockCancelForm>(
                                                     "panels", {&ExchangeLockCancelForm}));
  Factories.AddWindow(
      "TRz_SaveTradePassSetForm",
      registration::WindowClass<TRz_SaveTradePassSetForm>("panels", {&SaveTradePassSetForm}));
  Factories.AddWindow("TRz_SaveTradeUnLockForm", registration::WindowClass<TRz_SaveTradeUnLockForm>(
                                                     "panels", {&SaveTradeUnLockForm}));
  // These windows keep their entries beside their own code; the helper gets the same registry, so
  // the result is the same as an entry written here.
  RegisterBalanceWindow(Factories);
  RegisterLuckyStarWindows(Factories);
  RegisterDonateWindows(Factories);
  Factories.AddWindow("TXe_LeaveWordForm",
                      registration::WindowClass<TXe_LeaveWordForm>("panels", {&Xe_LeaveWordForm}));
  Factories.AddWindow("THv_LookForGroupForm", registration::WindowClass<THv_LookForGroupForm>(
                                                  "panels", {&Hv_LookForGroupForm}));
  Factories.AddWindow("THv_LFGMsgForm",
                      registration::WindowClass<THv_LFGMsgForm>("panels", {&Hv_LFGMsgForm}));
  RegisterPartnerCageWindows(Factories);
  RegisterMagicBottleWindows(Factories);
  RegisterPetEggWindows(Factories);
  RegisterSkillMissionInfoWindow(Factories);
  // This goes one level deeper: the helper calls seven further registration functions, the
  // ride-pet EXP transfer among them, so look there before adding such a window here.
  RegisterServicePanel2Windows(Factories);
  RegisterOrgStoreHouseWindows(Factories);
}
