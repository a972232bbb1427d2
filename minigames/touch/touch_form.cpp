// The jewel duel's hall window and its stake window.
#include "minigames/touch/touch_form.h"

#include "actors/human.h"
#include "gui/manager/window_registry.h"
#include "minigames/frame/duel_hall.h"
#include "minigames/frame/stake_requests.h"
#include "player/local_player.h"
#include "player/player.h"

// Describes the jewel duel's windows to the shared hall frame through one layout record of names,
// pictures and coordinates, and chooses which seated figure stands as the opponent when a match is
// prepared.
TTouchForm* TouchForm = nullptr;
TTouchAnte* TouchAnte = nullptr;

namespace touch {

TDuelHallLayout TouchHallLayout() {
  TDuelHallLayout l;
  l.ClassTag = "TTouchForm";
  l.AnteClassTag = "TTouchAnte";
  l.Minor = 10;
  l.Fields = &JewelFields();
  l.SeatPicture = "Btn_Touch_t";
  l.ReturnPicture = "MiniGame_Exit_Btn";
  l.ReturnX = 470;
  l.ReturnY = 360;
  l.ClosePicture = "Btn_Gobang_Exit";
  l.OwnNameY = 160;
  l.OpponentY = 260;
  // The global's address is handed over, not its present value, which is null until the window
  // exists.
  l.AnteGlobal = &TouchAnte;
  return l;
}

}  // namespace touch

TTouchForm::TTouchForm() : TDuelHallForm(touch::TouchHallLayout()) {}

TTouchForm::~TTouchForm() {
  // Cleared only while it still points here, so a window registered later keeps its entry.
  if (TouchForm == this) TouchForm = nullptr;
}

void TTouchForm::PrepareMatchFigures() {
  OwnFigure->CopyLocalPlayerLook();
  Opponent = nullptr;
  TDuelHallGame* game = Game();
  if (!game || SelectedTable < 1 || SelectedTable > kTables) return;
  const uint32_t own = LocalPlayer ? LocalPlayer->Id : 0;
  THuman& seat1 = game->Figure(SelectedTable, 1);
  THuman& seat2 = game->Figure(SelectedTable, 2);
  // With the player on seat 2, seat 1 is the opponent, and the reverse. The pointer borrows the
  // game's own figure.
  if (seat1.CharId != own)
    Opponent = &seat1;
  else if (seat2.CharId != own)
    Opponent = &seat2;
}

void RegisterWindowClasses_touch(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TTouchForm",
                      registration::WindowClass<TTouchForm>("minigames", {&TouchForm}));
}
