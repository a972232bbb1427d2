#pragma once
#include "minigames/frame/duel_hall_form.h"

namespace registration {
class WindowRegistry;
}

// The jewel duel's stake window: five amounts, OK and Cancel.
using TTouchAnte = TDuelAnteForm;
extern TTouchAnte* TouchAnte;

// The jewel duel's hall window (type 44). The match shows the two names;
// the opponent is the other seat of the player's table, not placed.
class TTouchForm : public TDuelHallForm {
 public:
  TTouchForm();
  ~TTouchForm() override;
  void PrepareMatchFigures() override;
};

extern TTouchForm* TouchForm;

void RegisterWindowClasses_touch(registration::WindowRegistry& Factories);
