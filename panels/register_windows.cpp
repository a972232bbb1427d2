#include "panels/register_windows.h"

#include "gui/manager/window_registry.h"
#include "panels/black_name_list_form.h"
#include "panels/player_rb_form.h"
#include "panels/trade_rb_form.h"

void RegisterWindowClasses_panels(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TKz_BlackNameListForm", registration::WindowClass<TKz_BlackNameListForm>(
                                                   "panels", {&BlackNameListForm}));
  Factories.AddWindow("TPlayerRBForm", registration::WindowClass<TPlayerRBForm>(
                                           "panels", {&PlayerRBForm, &PlayerRBForm2}));
  Factories.AddWindow("TTradeRBForm",
                      registration::WindowClass<TTradeRBForm>("panels", {&TradeRBForm}));
}
