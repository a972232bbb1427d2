#include "panels/register_windows.h"

#include "gui/manager/window_registry.h"
#include "panels/player_rb_form.h"
#include "panels/trade_rb_form.h"

void RegisterWindowClasses_panels(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TPlayerRBForm", registration::WindowClass<TPlayerRBForm>(
                                           "panels", {&PlayerRBForm, &PlayerRBForm2}));
  Factories.AddWindow("TTradeRBForm",
                      registration::WindowClass<TTradeRBForm>("panels", {&TradeRBForm}));
}
