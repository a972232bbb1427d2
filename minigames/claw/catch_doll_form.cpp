// The claw machine's control window.
#include "minigames/claw/catch_doll_form.h"

#include <string>

#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/claw/catch_doll_game.h"
#include "minigames/claw/catcher.h"
#include "minigames/claw/claw_window.h"

// Passes the claw machine's buttons to the shared Catcher while a play runs, and otherwise to the
// running machine, which asks for payment.
TCatchDollForm* CatchDollForm = nullptr;

TCatchDollForm::TCatchDollForm() {
  ClassTag = "TCatchDollForm";
  catch_doll::BuildClawWindow(*this);
}

TCatchDollForm::~TCatchDollForm() {
  // Clears the global only if it still points here, so a newer window keeps its place.
  if (CatchDollForm == this) CatchDollForm = nullptr;
}

void TCatchDollForm::ButtonDown(int32_t Tag) {
  TSportCatchDoll* m = RunningCatchDoll();
  if (!m) return;
  if (m->Playing == 1) {
    // The tag goes to the claw unchanged, so button tags and claw states must stay in step.
    if (Catcher) Catcher->SetState(Tag);
    return;
  }
  m->AskPayment();
}

void TCatchDollForm::ButtonUp(int32_t) {
  if (Catcher) Catcher->SetState(0);
}

void TCatchDollForm::CloseClick() {
  if (TSportCatchDoll* m = RunningCatchDoll()) m->CloseClick();
}

void RegisterWindowClasses_catchDoll(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TCatchDollForm",
                      registration::WindowClass<TCatchDollForm>("minigames", {&CatchDollForm}));
}
