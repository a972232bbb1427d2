// The second claw machine's control window.
#include "minigames/claw2/catch_doll2_form.h"

#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/claw/catcher.h"
#include "minigames/claw/claw_window.h"
#include "minigames/claw2/catch_doll2_game.h"

// Turns the control window's buttons into claw states for the second machine. The shared builder
// wires the buttons to ButtonDown, ButtonUp and CloseClick, and the first two act only while the
// round is playing and a claw exists.
TCatchDollForm2* CatchDollForm2 = nullptr;

namespace {

bool Claw2Playing() {
  const TSportCatchDoll2* m = RunningCatchDoll2();
  return m && m->Round.State == TScoreRound::kPlaying && Catcher;
}

}  // namespace

TCatchDollForm2::TCatchDollForm2() {
  ClassTag = "TCatchDollForm2";
  catch_doll::BuildClawWindow(*this);
}

TCatchDollForm2::~TCatchDollForm2() {
  // Another window may already be in the global, so only its own pointer is cleared.
  if (CatchDollForm2 == this) CatchDollForm2 = nullptr;
}

void TCatchDollForm2::ButtonDown(int32_t Tag) {
  // Tags 1, 2 and 3 equal kLeft, kRight and kGrabbing, so the tag serves as the state.
  if (Claw2Playing()) Catcher->SetState(Tag);
}

void TCatchDollForm2::ButtonUp(int32_t) {
  // Stops a sideways move; during a grab SetState refuses it.
  if (Claw2Playing()) Catcher->SetState(0);
}

void TCatchDollForm2::CloseClick() {
  if (TSportCatchDoll2* m = RunningCatchDoll2()) m->Quit(0);
}

void RegisterWindowClasses_catchDoll2(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TCatchDollForm2",
                      registration::WindowClass<TCatchDollForm2>("minigames", {&CatchDollForm2}));
}
