// The water duel's hall window and its stake window.
#include "minigames/water/water_form.h"

#include "gui/manager/window_registry.h"
#include "minigames/frame/stake_requests.h"

// Builds the duel's hall window by filling a layout record and passing it to the shared
// TDuelHallForm, and registers the window class together with its global pointer.
TWaterForm* WaterForm = nullptr;

namespace water {

TAnteForm* AnteForm = nullptr;

TDuelHallLayout WaterHallLayout() {
  TDuelHallLayout l;
  l.ClassTag = "TWaterForm";
  l.AnteClassTag = "TAnteForm";
  l.Minor = 11;
  l.Fields = &WaterFields();
  l.SeatPicture = "btn_Water_t";
  l.ReturnPicture = "Btn_ExitGuest_1";
  l.ReturnX = 643;
  l.ReturnY = 474;
  l.ClosePicture = "btn_Gobang_Exit";
  l.CloseFromPacks = true;
  l.OwnNameY = 180;
  l.OpponentY = 130;
  l.NextAndReady = true;
  // Passes the address of the pointer, so what AnteForm holds at this moment does not matter.
  l.AnteGlobal = &AnteForm;
  return l;
}

}  // namespace water

TWaterForm::TWaterForm() : TDuelHallForm(water::WaterHallLayout()) {}

TWaterForm::~TWaterForm() {
  // Clears only its own entry, so the global keeps pointing to another instance if it holds one.
  if (WaterForm == this) WaterForm = nullptr;
}

void RegisterWindowClasses_water(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TWaterForm",
                      registration::WindowClass<TWaterForm>("minigames", {&WaterForm}));
}
